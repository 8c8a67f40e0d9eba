#include "core/painting/Shadows.h"

#include "core/painting/StackBlur.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int PlacedShadowRadius = 6;
constexpr int ShadowGrey = 50;

} // namespace

QImage makeShadowImage(const QImage &image, int radius)
{
    const int pad = 2 * radius;
    const QSize size(image.width() + pad, image.height() + pad);
    if (size.width() < 1 || size.height() < 1)
        return QImage();

    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return QImage();
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.drawImage(QPoint(radius, radius), image);
    }

    // The silhouette keeps the canvas's alpha on an opaque grey.
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(canvas.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            to[x] = qPremultiply(qRgba(ShadowGrey, ShadowGrey, ShadowGrey, qAlpha(from[x])));
    }
    blurGreyImage(shadow, radius / 2);
    return shadow;
}

QRect placeShadow(const QRect &rect, const QImage &image, QImage &shadow, int lightAngle)
{
    shadow = makeShadowImage(image, PlacedShadowRadius);
    const double t = (45 - lightAngle) * 2 * M_PI / 360;
    const int dx = int(std::cos(t) * 3);
    const int dy = int(std::sin(t) * 3);
    return QRect(QPoint(rect.left() + dx - PlacedShadowRadius, rect.top() + dy - PlacedShadowRadius),
                 QPoint(rect.right() + dx + PlacedShadowRadius,
                        rect.bottom() + dy + PlacedShadowRadius));
}
