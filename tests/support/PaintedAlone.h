#pragma once

// A canvas item painted alone on white, as the canvas paints it: its own
// bounding rectangle, without the items around it.
#include <QGraphicsItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

inline QImage paintedAlone(QGraphicsItem *item)
{
    const QRectF area = item->boundingRect();
    QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    option.exposedRect = area;
    item->paint(&painter, &option, nullptr);
    return image;
}
