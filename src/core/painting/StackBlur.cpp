#include "core/painting/StackBlur.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

using Channels = std::array<qint64, 4>; // alpha, red, green, blue

inline Channels channelsOf(quint32 word)
{
    return {qint64(word >> 24), qint64((word >> 16) & 0xff), qint64((word >> 8) & 0xff),
            qint64(word & 0xff)};
}

// Division by the kernel weight: a table for the usual small radii, plain
// division beyond (the table would grow with the square of the radius).
class Divider
{
public:
    explicit Divider(qint64 divisor)
        : m_divisor(divisor)
    {
        const qint64 size = 256 * divisor;
        if (size <= (1 << 20)) {
            m_table.resize(size_t(size));
            for (qint64 i = 0; i < size; ++i)
                m_table[size_t(i)] = quint8(i / divisor);
        }
    }
    quint32 operator()(qint64 sum) const
    {
        return m_table.empty() ? quint32(sum / m_divisor) : m_table[size_t(sum)];
    }

private:
    qint64 m_divisor;
    std::vector<quint8> m_table;
};

struct Sums
{
    Channels sum{};
    Channels in{};
    Channels out{};

    void reset() { sum = in = out = Channels{}; }
};

inline void add(Channels &to, const Channels &value)
{
    for (int c = 0; c < 4; ++c)
        to[c] += value[c];
}

inline void subtract(Channels &from, const Channels &value)
{
    for (int c = 0; c < 4; ++c)
        from[c] -= value[c];
}

} // namespace

void blurImage(QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return;
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    const int w = image.width();
    const int h = image.height();
    const int lastX = w - 1;
    const int lastY = h - 1;
    const int div = 2 * radius + 1;
    const int r1 = radius + 1;
    const Divider divide(qint64(r1) * r1);

    const size_t pixelCount = size_t(w) * size_t(h);
    std::array<std::vector<quint8>, 4> planes;
    for (auto &plane : planes)
        plane.resize(pixelCount);
    std::vector<int> vmin(static_cast<size_t>(std::max(w, h)));
    std::vector<Channels> stack(static_cast<size_t>(div));
    Sums s;

    // Horizontal pass, from the image into the planes.
    size_t yi = 0;
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        s.reset();
        for (int i = -radius; i <= radius; ++i) {
            const Channels value = channelsOf(row[std::min(lastX, std::max(i, 0))]);
            stack[size_t(i + radius)] = value;
            const int weight = r1 - std::abs(i);
            for (int c = 0; c < 4; ++c)
                s.sum[c] += value[c] * weight;
            add(i > 0 ? s.in : s.out, value);
        }
        int pointer = radius;
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < 4; ++c)
                planes[c][yi] = quint8(divide(s.sum[c]));
            subtract(s.sum, s.out);
            Channels &slot = stack[size_t((pointer - radius + div) % div)];
            subtract(s.out, slot);
            if (y == 0)
                vmin[size_t(x)] = std::min(x + radius + 1, lastX);
            slot = channelsOf(row[vmin[size_t(x)]]);
            add(s.in, slot);
            add(s.sum, s.in);
            pointer = (pointer + 1) % div;
            const Channels &next = stack[size_t(pointer)];
            add(s.out, next);
            subtract(s.in, next);
            ++yi;
        }
    }

    // Vertical pass, from the planes back into the image.
    auto planeValue = [&](size_t index) {
        return Channels{planes[0][index], planes[1][index], planes[2][index], planes[3][index]};
    };
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int x = 0; x < w; ++x) {
        s.reset();
        for (int i = -radius; i <= radius; ++i) {
            const int rowIndex = std::min(std::max(i, 0), lastY);
            const Channels value = planeValue(size_t(rowIndex) * size_t(w) + size_t(x));
            stack[size_t(i + radius)] = value;
            const int weight = r1 - std::abs(i);
            for (int c = 0; c < 4; ++c)
                s.sum[c] += value[c] * weight;
            add(i > 0 ? s.in : s.out, value);
        }
        int pointer = radius;
        for (int y = 0; y < h; ++y) {
            auto *pixel = reinterpret_cast<quint32 *>(bits + y * bytesPerLine) + x;
            *pixel = (divide(s.sum[0]) << 24) | (divide(s.sum[1]) << 16)
                | (divide(s.sum[2]) << 8) | divide(s.sum[3]);
            subtract(s.sum, s.out);
            Channels &slot = stack[size_t((pointer - radius + div) % div)];
            subtract(s.out, slot);
            if (x == 0)
                vmin[size_t(y)] = std::min(y + r1, lastY);
            slot = planeValue(size_t(vmin[size_t(y)]) * size_t(w) + size_t(x));
            add(s.in, slot);
            add(s.sum, s.in);
            pointer = (pointer + 1) % div;
            const Channels &next = stack[size_t(pointer)];
            add(s.out, next);
            subtract(s.in, next);
        }
    }
}
