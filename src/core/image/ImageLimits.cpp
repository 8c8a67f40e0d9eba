/*
 * Checks image dimensions against one byte budget, shrinks those that exceed it, and gives Qt's
 * reader the same budget.
 */
#include "core/image/ImageLimits.h"

#include <QImageReader>

#include <cmath>
#include <mutex>

namespace ImageLimits {

bool allows(const QSize &size, int bytesPerPixel)
{
    if (size.width() < 1 || size.height() < 1)
        return false;
    // Widened before multiplying, since 65500 x 65500 overflows an int.
    return qint64(size.width()) * qint64(size.height()) * bytesPerPixel <= MaxImageBytes;
}

QSize clamped(const QSize &size, int bytesPerPixel)
{
    if (size.width() < 1 || size.height() < 1 || allows(size, bytesPerPixel))
        return size;
    const double pixels = double(size.width()) * double(size.height());
    const double allowedPixels = double(MaxImageBytes / bytesPerPixel);
    // 20000 x 10000 at 4 bytes gives 0.8192, so about 16384 x 8192.
    double factor = std::sqrt(allowedPixels / pixels);
    QSize result(std::max(1, int(size.width() * factor)), std::max(1, int(size.height() * factor)));
    // Raising a very thin side to 1 can put the product over the budget again.
    while (!allows(result, bytesPerPixel))
        result = QSize(std::max(1, result.width() - 1), std::max(1, result.height() - 1));
    return result;
}

void applyReaderLimit()
{
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(int(MaxImageBytes / (1024 * 1024))); });
}

} // namespace ImageLimits
