#pragma once

#include "model/color/TmsrlColor.h"

#include <QGraphicsEllipseItem>

class QGraphicsScene;

// A draggable circular handle for one end of a gradient. Its position stays
// on whole pixels and its centre inside the scene rectangle.
class GradientHandleItem : public QGraphicsEllipseItem
{
public:
    explicit GradientHandleItem(QGraphicsScene *scene);

    void setColor(const TmsrlColor &color);
    QColor color() const { return m_color.toQColor(); }
    QPointF center() const;
    void setCenter(const QPointF &point);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    TmsrlColor m_color;
};
