#pragma once

#include <QGraphicsRectItem>
#include <QPoint>
#include <QRect>
#include <array>

class GraphicViewItemMovementManager;
struct GraphicViewItemInfo;

// The frame around the selected item of a GraphicViewItemMovementManager.
// Resizing works by letting the toolkit move this movable frame with the
// mouse: every proposed frame position becomes a new box for the item, so
// the dragged edges follow the mouse exactly and the other edges stay. The
// eight handles are invisible hit areas that only carry cursors; a press on
// one reaches the frame.
//
// Handles: 0 top-left, 1 top, 2 top-right, 3 right, 4 bottom-right,
// 5 bottom, 6 bottom-left, 7 left.
class GraphicViewItemResizeFrame : public QGraphicsRectItem
{
public:
    explicit GraphicViewItemResizeFrame(GraphicViewItemMovementManager *manager);

    void attach(GraphicViewItemInfo *info);
    GraphicViewItemInfo *attachedItem() const { return m_attached; }
    void followItem(const QRectF &itemBox);
    void layoutHandles(const QRect &itemBox);
    // -1 outside the frame or in its middle.
    int handleAt(const QPointF &point) const;
    // How far the box's size passes the attached item's limits: negative
    // below the minimum, positive above the maximum.
    QPoint checkSizeLimits(const QRect &box) const;

    int activeHandle() const { return m_activeHandle; }
    int handleSize() const { return m_handleSize; }
    QGraphicsRectItem *handle(int index) const { return m_handles[size_t(index)]; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QRect sceneBox() const;
    QPointF resizeTo(const QPoint &proposed);

    int m_activeHandle = -1;
    int m_handleSize = 15;
    GraphicViewItemMovementManager *m_manager = nullptr;
    GraphicViewItemInfo *m_attached = nullptr;
    QRect m_startBox{0, 0, -1, -1};
    std::array<QGraphicsRectItem *, 8> m_handles{};
};
