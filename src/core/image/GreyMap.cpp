/*
 * Stores grey values in one buffer and offers conversion from and to QImage, per-byte operations
 * between maps and a blur in two one-dimensional passes. A map without a buffer has size 0 by 0,
 * so the byte loops do nothing on it. Operations on two maps leave the target unchanged when the
 * sizes differ, except copying and blurring, which reallocate it.
 */
#include "core/image/GreyMap.h"

#include "core/image/ImageLimits.h"

#include <cmath>
#include <cstring>
#include <vector>

bool GreyMap::allocate(int width, int height)
{
    // Released first, so every failure below leaves a null map of size 0 by 0.
    release();
    if (!ImageLimits::allows(QSize(width, height), 1))
        return false;
    m_data.reset(new (std::nothrow) uchar[size_t(width) * size_t(height)]);
    if (!m_data)
        return false;
    m_width = width;
    m_height = height;
    return true;
}

void GreyMap::release()
{
    m_data.reset();
    m_width = 0;
    m_height = 0;
}

void GreyMap::copyTo(GreyMap &other) const
{
    if (isNull()) {
        other.release();
        return;
    }
    // A buffer of the right size is reused; if a new one cannot be had, other ends up null and
    // nothing is copied.
    if (other.m_width != m_width || other.m_height != m_height || other.isNull())
        other.allocate(m_width, m_height);
    if (!other.isNull())
        std::memcpy(other.m_data.get(), m_data.get(), size_t(m_width) * size_t(m_height));
}

bool GreyMap::fillFromAlpha(const QImage &image)
{
    if (image.isNull() || !allocate(image.width(), image.height()))
        return false;
    // Gives every source format the 32-bit pixels that the QRgb cast below relies on.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < m_height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < m_width; ++x)
            setValue(x, y, uchar(255 - qAlpha(line[x])));
    }
    return true;
}

QImage GreyMap::toImage(QImage::Format format) const
{
    if (isNull())
        return QImage();
    QImage image(m_width, m_height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < m_height; ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        // The product repeats the value in red, green and blue: 0x80 becomes 0x808080, and with
        // the top byte 0xff808080.
        for (int x = 0; x < m_width; ++x)
            line[x] = 0xff000000u + value(x, y) * 0x010101u;
    }
    return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

void GreyMap::invert()
{
    const size_t count = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < count; ++i)
        m_data[i] = uchar(255 - m_data[i]);
}

void GreyMap::averageWith(const GreyMap &other)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return;
    const size_t count = size_t(m_width) * size_t(m_height);
    // The sum is formed as int, so it cannot overflow a byte; halves round down, 255 and 0 giving
    // 127.
    for (size_t i = 0; i < count; ++i)
        m_data[i] = uchar((m_data[i] + other.m_data[i]) / 2);
}

void GreyMap::maskWith(const GreyMap &other, uchar v)
{
    if (other.m_width != m_width || other.m_height != m_height)
        return;
    const size_t count = size_t(m_width) * size_t(m_height);
    for (size_t i = 0; i < count; ++i)
        if (other.m_data[i] == 255)
            m_data[i] = v;
}

void GreyMap::blurInto(GreyMap &destination, int radius) const
{
    if (isNull() || radius < 1) {
        copyTo(destination);
        return;
    }
    // Solves exp(-radius² / (2 sigma²)) = 0.01 for sigma; radius 3 gives about 0.99. Radius 0
    // would give sigma 0 and a division by zero, hence the early return above.
    const double sigma = std::sqrt(-double(radius) * radius / (2 * std::log(0.01)));
    std::vector<double> kernel(size_t(2 * radius + 1));
    for (int i = -radius; i <= radius; ++i)
        kernel[size_t(i + radius)] = std::exp(-double(i) * i / (2 * sigma * sigma)) / (2 * M_PI * sigma * sigma);
    const double centre = kernel[size_t(radius)];
    double divisor = 0;
    for (double &k : kernel) {
        // Scales the centre weight to 255 and the end weights to 2.55, which cancels the constant
        // factor of the Gaussian. For radius 1 the divisor is 260.1.
        k = k * 255 / centre;
        divisor += k;
    }

    // Horizontal pass into a temporary map, vertical pass into the destination;
    // neighbours beyond an edge repeat the edge pixel.
    GreyMap temporary;
    // If this fails, the destination is left as it was.
    if (!temporary.allocate(m_width, m_height))
        return;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            double sum = 0;
            // The sum is cut to a whole number after each step, so results lean downwards: with
            // radius 1, an even map of 255 leaves this pass as 254 and the next as 253. Changing
            // the order or the truncation changes the output.
            for (int i = -radius; i <= radius; ++i)
                sum = std::trunc(sum + kernel[size_t(i + radius)]
                                           * value(std::clamp(x + i, 0, m_width - 1), y));
            temporary.setValue(x, y, uchar(qint64(sum / divisor) & 0xff));
        }
    if (destination.m_width != m_width || destination.m_height != m_height || destination.isNull())
        if (!destination.allocate(m_width, m_height))
            return;
    // Reads the temporary map alone, so this pass never sees values it has already written.
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            double sum = 0;
            for (int i = -radius; i <= radius; ++i)
                sum = std::trunc(sum + kernel[size_t(i + radius)]
                                           * temporary.value(x, std::clamp(y + i, 0, m_height - 1)));
            destination.setValue(x, y, uchar(qint64(sum / divisor) & 0xff));
        }
}

void GreyMap::blur(int radius)
{
    // Blurred into a separate map, so a failed allocation leaves this one unchanged.
    GreyMap result;
    blurInto(result, radius);
    if (!result.isNull())
        result.copyTo(*this);
}
