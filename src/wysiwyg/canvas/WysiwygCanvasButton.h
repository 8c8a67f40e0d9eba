#pragma once

#include <QGraphicsRectItem>
#include <QIcon>
#include <QPointer>

class QObject;

// A hover button in the column beside a single selected component; a click
// calls a slot of the component's module by name (remove, properties, and for
// some kinds in-place editing). Its icon grows a little under the mouse. Like
// a push button it acts only when released over itself; it never takes a
// press over another component, which the press is then meant for.
class WysiwygCanvasButton : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 3 };

    // slotName must outlive the button (the modules pass string literals).
    WysiwygCanvasButton(QObject *module, const char *slotName, QGraphicsScene *scene);

    int type() const override { return Type; }
    void setIcon(const QIcon &icon) { m_icon = icon; update(); }
    bool isHovered() const { return m_hovered; }
    const char *slotName() const { return m_slotName; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool coversOtherComponent(const QPointF &scenePoint) const;

    QPointer<QObject> m_module;
    bool m_hovered = false;
    const char *m_slotName;
    QIcon m_icon;
};
