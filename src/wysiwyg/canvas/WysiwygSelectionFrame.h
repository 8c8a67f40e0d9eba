#pragma once

#include <QGraphicsRectItem>
#include <QPointF>
#include <QPolygonF>

class QGraphicsScene;
class WysiwygComponent;

// One of the eight handles around a single selected component. Dragging it
// resizes the component with the opposite corner or edge kept in place; in the
// scene's rotation mode (Ctrl held) it turns a component that can turn about
// its centre instead. Every step is recorded as a geometry change that the
// undo stack merges into one entry.
//
// A step works on the point the handle stands for (a corner or the middle of
// an edge), not on the handle's own corner, so the size and the angle change
// smoothly from the first step of a drag.
class WysiwygSelectionFrame : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 2 };
    static constexpr int handleSize = 8;

    WysiwygSelectionFrame(QGraphicsScene *scene, WysiwygComponent *component, int index);

    int type() const override { return Type; }
    int index() const { return m_index; }
    WysiwygComponent *component() const { return m_component; }
    bool isPressed() const { return m_pressed; }
    bool isRotating() const { return m_rotating; }
    bool rotationMode() const { return m_rotationMode; }
    void setRotationMode(bool on) { m_rotationMode = on; }
    // The offset of the handle's corner from the point it stands for.
    QPointF layoutOffset() const { return m_layoutOffset; }

    void updateCursor();
    // Resizes or turns the component for the dragged point (scene coordinates).
    void applyDrag(const QPointF &dragged);

    // Positions, raises and shows the handles of a selected component.
    static void layout(WysiwygComponent *component, const QList<WysiwygSelectionFrame *> &handles);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void resizeTo(const QPointF &dragged);
    void rotateTo(const QPointF &dragged);
    bool isGrabbed() const;

    WysiwygComponent *m_component;
    int m_index;
    QPointF m_pressPoint;    // the point the handle stood for at the press
    QPolygonF m_pressPolygon;
    QPointF m_pressPosition; // the component's position at the press
    bool m_pressed = false;
    bool m_rotating = false;
    bool m_rotationMode = false;
    int m_pressRotation = 0;
    QPointF m_centre;
    QPointF m_layoutOffset;
    // What the cursor shown was made from (picture, turn, mode): a cursor
    // made from a picture costs a conversion of it, and each click lays the
    // handles out again.
    qint64 m_cursorPicture = -1;
    int m_cursorRotation = 0;
    bool m_cursorRotationMode = false;
};
