/*
 * Changes images in place, either scaling their opacity or turning them grey. Both work on 32-bit
 * pixels, converting other formats where needed, except that toGrayscale() edits only the colour
 * table of indexed images.
 */
#include "core/painting/ImageTones.h"

#include <QImage>

bool setImageOpacity(QImage &image, int opacityPercent)
{
    if (opacityPercent >= 100 || image.isNull())
        return true;
    // 50 percent gives 127, and a negative value counts as 0, fully transparent.
    const quint32 factor = quint32(qMax(0, opacityPercent) * 255 / 100);

    // The opacity multiplies what each pixel has: transparent corners stay
    // transparent, and a half-transparent pixel becomes more so. In
    // premultiplied form the colour channels scale with the alpha.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Adding 127 rounds to nearest: channel 200 with factor 127 gives 25527 / 255 = 100.
    auto scale = [factor](quint32 channel) { return (channel * factor + 127) / 255; };
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(int(scale(qRed(p))), int(scale(qGreen(p))), int(scale(qBlue(p))), int(scale(qAlpha(p))));
        }
    }
    return true;
}

namespace {

inline int greyOf(int red, int green, int blue)
{
    // The weights add up to 32, so the shift by 5 keeps white at 255; pure red gives 2805 >> 5 =
    // 87.
    return (11 * red + 16 * green + 5 * blue) >> 5;
}

bool isWordFormat(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32
        || format == QImage::Format_ARGB32_Premultiplied;
}

} // namespace

void toGrayscale(QImage &image)
{
    if (image.isNull())
        return;

    if (image.depth() > 8) {
        // The loop reads each pixel as a 32-bit QRgb, so other layouts must be converted first.
        if (!isWordFormat(image.format()))
            image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                   : QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                const int g = greyOf(qRed(p), qGreen(p), qBlue(p));
                line[x] = qRgba(g, g, g, qAlpha(p));
            }
        }
        return;
    }

    // The pixels are indices into this table, so changing its entries recolours the image without
    // touching them.
    QList<QRgb> table = image.colorTable();
    if (table.isEmpty())
        return; // 8-bit grey or alpha formats are already grey levels
    const QRgb opaqueBlack = qRgb(0, 0, 0);
    const QRgb darkGrey = QColor(Qt::darkGray).rgb();
    for (QRgb &entry : table) {
        // Only exact opaque black is lifted, to grey 128; an entry of 1, 1, 1 stays nearly black.
        if (entry == opaqueBlack)
            entry = darkGrey;
        const int g = greyOf(qRed(entry), qGreen(entry), qBlue(entry));
        entry = qRgb(g, g, g);
    }
    image.setColorTable(table);
}
