#pragma once

#include <QImage>

#include <memory>

// An 8-bit map, one byte per pixel row by row, with a separable Gaussian blur.
class GreyMap
{
public:
    GreyMap() = default;
    GreyMap(const GreyMap &) = delete;
    GreyMap &operator=(const GreyMap &) = delete;

    // Contents undefined after allocate; the previous buffer is released.
    bool allocate(int width, int height);
    void release();

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isNull() const { return !m_data; }

    uchar value(int x, int y) const { return m_data[size_t(y) * size_t(m_width) + size_t(x)]; }
    void setValue(int x, int y, uchar v) { m_data[size_t(y) * size_t(m_width) + size_t(x)] = v; }

    void copyTo(GreyMap &other) const;
    // Value = 255 - alpha of each pixel.
    bool fillFromAlpha(const QImage &image);
    // Each value v becomes the opaque grey v; a null image without a buffer.
    QImage toImage(QImage::Format format = QImage::Format_RGB32) const;
    void invert();
    void averageWith(const GreyMap &other);
    // Where other holds 255, this map takes value.
    void maskWith(const GreyMap &other, uchar value);

    // Gaussian blur whose kernel ends are 1% of its centre.
    void blurInto(GreyMap &destination, int radius) const;
    void blur(int radius);

private:
    int m_width = 0;
    int m_height = 0;
    std::unique_ptr<uchar[]> m_data;
};
