#include "core/painting/StackBlur.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Channel sums reach 255 x (radius + 1)^2: 32 bits hold them up to this radius.
constexpr int MaxRadiusForIntSums = 2000;

// Division by the kernel weight: a table for the usual small radii, plain
// division beyond (the table would grow with the square of the radius).
template <typename Sum>
class Divider
{
public:
    explicit Divider(Sum divisor)
        : m_divisor(divisor)
    {
        const qint64 size = 256 * qint64(divisor);
        if (size <= (1 << 20)) {
            m_table.resize(size_t(size));
            for (qint64 i = 0; i < size; ++i)
                m_table[size_t(i)] = quint8(i / divisor);
        }
    }
    quint32 operator()(Sum sum) const
    {
        return m_table.empty() ? quint32(sum / m_divisor) : m_table[size_t(sum)];
    }

private:
    Sum m_divisor;
    std::vector<quint8> m_table;
};

// Alpha, red, green, blue; or, for a grey image, alpha and the grey (red,
// which green and blue repeat).
template <typename Sum, int N>
struct Channels : std::array<Sum, N>
{
};

template <typename Sum, int N>
inline Channels<Sum, N> channelsOf(quint32 word)
{
    if constexpr (N == 4)
        return {{Sum(word >> 24), Sum((word >> 16) & 0xff), Sum((word >> 8) & 0xff), Sum(word & 0xff)}};
    else
        return {{Sum(word >> 24), Sum((word >> 16) & 0xff)}};
}

template <typename Sum, int N>
struct Sums
{
    Channels<Sum, N> sum{};
    Channels<Sum, N> in{};
    Channels<Sum, N> out{};

    void reset() { sum = in = out = Channels<Sum, N>{}; }
};

template <typename Sum, int N>
inline void add(Channels<Sum, N> &to, const Channels<Sum, N> &value)
{
    for (int c = 0; c < N; ++c)
        to[c] += value[c];
}

template <typename Sum, int N>
inline void subtract(Channels<Sum, N> &from, const Channels<Sum, N> &value)
{
    for (int c = 0; c < N; ++c)
        from[c] -= value[c];
}

template <typename Sum, int N>
void stackBlur(QImage &image, int radius)
{
    using Ch = Channels<Sum, N>;
    const int w = image.width();
    const int h = image.height();
    const int lastX = w - 1;
    const int lastY = h - 1;
    const int div = 2 * radius + 1;
    const int r1 = radius + 1;
    const Divider<Sum> divide(Sum(r1) * r1);

    const size_t pixelCount = size_t(w) * size_t(h);
    std::array<std::vector<quint8>, N> planes;
    for (auto &plane : planes)
        plane.resize(pixelCount);
    std::vector<int> vmin(static_cast<size_t>(std::max(w, h)));
    std::vector<Ch> stack(static_cast<size_t>(div));
    Sums<Sum, N> s;

    // Horizontal pass, from the image into the planes.
    size_t yi = 0;
    for (int y = 0; y < h; ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        s.reset();
        for (int i = -radius; i <= radius; ++i) {
            const Ch value = channelsOf<Sum, N>(row[std::min(lastX, std::max(i, 0))]);
            stack[size_t(i + radius)] = value;
            const int weight = r1 - std::abs(i);
            for (int c = 0; c < N; ++c)
                s.sum[c] += value[c] * weight;
            add(i > 0 ? s.in : s.out, value);
        }
        int pointer = radius;
        for (int x = 0; x < w; ++x) {
            for (int c = 0; c < N; ++c)
                planes[c][yi] = quint8(divide(s.sum[c]));
            subtract(s.sum, s.out);
            Ch &slot = stack[size_t((pointer - radius + div) % div)];
            subtract(s.out, slot);
            if (y == 0)
                vmin[size_t(x)] = std::min(x + radius + 1, lastX);
            slot = channelsOf<Sum, N>(row[vmin[size_t(x)]]);
            add(s.in, slot);
            add(s.sum, s.in);
            pointer = (pointer + 1) % div;
            const Ch &next = stack[size_t(pointer)];
            add(s.out, next);
            subtract(s.in, next);
            ++yi;
        }
    }

    // Vertical pass, from the planes back into the image.
    auto planeValue = [&](size_t index) {
        Ch value;
        for (int c = 0; c < N; ++c)
            value[c] = Sum(planes[c][index]);
        return value;
    };
    uchar *bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (int x = 0; x < w; ++x) {
        s.reset();
        for (int i = -radius; i <= radius; ++i) {
            const int rowIndex = std::min(std::max(i, 0), lastY);
            const Ch value = planeValue(size_t(rowIndex) * size_t(w) + size_t(x));
            stack[size_t(i + radius)] = value;
            const int weight = r1 - std::abs(i);
            for (int c = 0; c < N; ++c)
                s.sum[c] += value[c] * weight;
            add(i > 0 ? s.in : s.out, value);
        }
        int pointer = radius;
        for (int y = 0; y < h; ++y) {
            auto *pixel = reinterpret_cast<quint32 *>(bits + y * bytesPerLine) + x;
            if constexpr (N == 4) {
                *pixel = (divide(s.sum[0]) << 24) | (divide(s.sum[1]) << 16)
                    | (divide(s.sum[2]) << 8) | divide(s.sum[3]);
            } else {
                const quint32 grey = divide(s.sum[1]);
                *pixel = (divide(s.sum[0]) << 24) | (grey << 16) | (grey << 8) | grey;
            }
            subtract(s.sum, s.out);
            Ch &slot = stack[size_t((pointer - radius + div) % div)];
            subtract(s.out, slot);
            if (x == 0)
                vmin[size_t(y)] = std::min(y + r1, lastY);
            slot = planeValue(size_t(vmin[size_t(y)]) * size_t(w) + size_t(x));
            add(s.in, slot);
            add(s.sum, s.in);
            pointer = (pointer + 1) % div;
            const Ch &next = stack[size_t(pointer)];
            add(s.out, next);
            subtract(s.in, next);
        }
    }
}

} // namespace

void blurImage(QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return;
    if (image.depth() != 32)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius <= MaxRadiusForIntSums)
        stackBlur<int, 4>(image, radius);
    else
        stackBlur<qint64, 4>(image, radius);
}

void blurGreyImage(QImage &image, int radius)
{
    if (radius < 1 || image.isNull())
        return;
    if (image.depth() != 32) {
        blurImage(image, radius);
        return;
    }
    if (radius <= MaxRadiusForIntSums)
        stackBlur<int, 2>(image, radius);
    else
        stackBlur<qint64, 2>(image, radius);
}
