/*
 * Paints gradient boxes by copying a cached picture where the painter's transform allows it, and
 * by drawing them otherwise. paintCanvasBox() makes that choice; boxPicture() fills the cache
 * through drawCanvasBox(), so both ways share one drawing.
 */
#include "wysiwyg/canvas/CanvasBoxPicture.h"

#include "core/painting/RoundedPaths.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmapCache>

#include <cmath>

void drawCanvasBox(QPainter &painter, const QRect &box, const CanvasBoxLook &look)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, look.top);
    fill.setColorAt(1, look.bottom);
    painter.setBrush(fill);
    painter.setPen(look.outline);
    drawRoundedRect(painter, box, look.radius);
}

namespace {

bool movesByWholePixels(const QPainter &painter)
{
    // Under scaling, rotation or a shift such as 12.5 a copied picture would be resampled and
    // could blur.
    const QTransform &placed = painter.worldTransform();
    return placed.type() <= QTransform::TxTranslate && placed.dx() == std::floor(placed.dx())
           && placed.dy() == std::floor(placed.dy());
}

// A pixel of room around the box for its outline's antialiasing.
QPixmap boxPicture(const QSize &size, const CanvasBoxLook &look, qreal ratio)
{
    // The key names all that shapes the pixels; a field added to CanvasBoxLook belongs here too,
    // or different looks would share one picture.
    const QString key = QStringLiteral("pavoline-canvas-box-%1x%2-%3-%4-%5-%6@%7")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(look.top.rgba())
                            .arg(look.bottom.rgba())
                            .arg(look.outline.rgba())
                            .arg(look.radius)
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // In device pixels: a 10 x 8 box at ratio 2 takes 24 x 20.
    picture = QPixmap((QSizeF(size + QSize(2, 2)) * ratio).toSize());
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawCanvasBox(painter, QRect(QPoint(1, 1), size), look);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace

void paintCanvasBox(QPainter &painter, const QRect &box, const CanvasBoxLook &look)
{
    if (!movesByWholePixels(painter)) {
        drawCanvasBox(painter, box, look);
        return;
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The shift makes up for the one-pixel margin inside the picture.
    painter.drawPixmap(box.topLeft() - QPoint(1, 1), boxPicture(box.size(), look, ratio));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
}
