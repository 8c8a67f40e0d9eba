/*
 * Keeps a translucent round handle on whole pixels within its scene, whether it is dragged or
 * placed by code. Callers work with centres while the item stores its top-left position, so
 * center() and setCenter() convert by half the bounding size. Moves then pass through
 * itemChange(), which settles the final position.
 */
#include "widgets/gradient/GradientHandleItem.h"

#include <QGraphicsScene>
#include <QPainter>
#include <cmath>

GradientHandleItem::GradientHandleItem(QGraphicsScene *scene)
{
    if (scene)
        scene->addItem(this);
    setRect(0, 0, 15, 15);
    // Without ItemSendsGeometryChanges, itemChange() would not be told of new positions and
    // nothing would be clamped.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    setBrush(QColor(150, 150, 150, 100));
    setPen(QPen(Qt::white, 0));
    setZValue(10);
}

void GradientHandleItem::setColor(const TmsrlColor &color)
{
    m_color = color;
    if (!m_color.isValid())
        m_color.setColor(QColor(0, 0, 0, 0));
}

QPointF GradientHandleItem::center() const
{
    const double h = boundingRect().width() / 2.0;
    return pos() + QPointF(h, h);
}

// The centre read back can differ from the one asked for: 50 gives position 42.5, which
// itemChange() rounds to 43, so center() returns 50.5.
void GradientHandleItem::setCenter(const QPointF &point)
{
    const double h = boundingRect().width() / 2.0;
    setPos(point - QPointF(h, h));
}

void GradientHandleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                               QWidget *widget)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    QGraphicsEllipseItem::paint(painter, option, widget);
    const QPointF middle = rect().center();
    painter->setPen(QPen(Qt::black));
    painter->drawLine(middle - QPointF(4, 0), middle + QPointF(4, 0));
    painter->drawLine(middle - QPointF(0, 4), middle + QPointF(0, 4));
}

QVariant GradientHandleItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && scene()) {
        const QPointF proposed = value.toPointF();
        const double h = boundingRect().width() / 2.0;
        const QRect r = scene()->sceneRect().toRect();
        // With an extent of 100 and h = 7.5, positions run from -7 to 90: -8 becomes -7, and 91
        // becomes 90 because the limit 90.5 is truncated.
        auto clamp = [h](double v, int extent) {
            v = std::floor(v + 0.5);
            if (v < -h)
                return std::trunc(-h);
            const double limit = extent - h - 2;
            if (v >= limit)
                return std::trunc(limit);
            return v;
        };
        return QPointF(clamp(proposed.x(), r.width()), clamp(proposed.y(), r.height()));
    }
    return QGraphicsEllipseItem::itemChange(change, value);
}
