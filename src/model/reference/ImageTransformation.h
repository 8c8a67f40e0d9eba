#pragma once

#include "core/xml/XmlMapping.h"

#include <QRectF>
#include <QSize>

// How the published copy of a source image is made: crop (percent of the
// image, a null rectangle for none), size (negative: no scaling), ratio and
// upper-limit flags, rotation, output quality, and a discriminant that keeps
// otherwise equal transformations apart.
class ImageTransformation : public XmlMapping
{
public:
    ImageTransformation() = default;
    ImageTransformation(const ImageTransformation &) = default;
    ImageTransformation &operator=(const ImageTransformation &) = default;

    QRectF crop() const { return m_crop; }
    void setCrop(const QRectF &crop) { m_crop = crop; }
    QSize size() const { return m_size; }
    void setSize(const QSize &size) { m_size = size; }
    bool keepRatio() const { return m_keepRatio; }
    void setKeepRatio(bool on) { m_keepRatio = on; }
    bool limitMaxIsRealSize() const { return m_limitMaxIsRealSize; }
    void setLimitMaxIsRealSize(bool on) { m_limitMaxIsRealSize = on; }
    QString discriminant() const { return m_discriminant; }
    void setDiscriminant(const QString &text) { m_discriminant = text; }
    int rotation() const { return m_rotation; }
    // The remainder of the division by 360, with the sign of the angle.
    void setRotation(int degrees) { m_rotation = degrees % 360; }
    bool biggerThanOriginal() const { return m_biggerThanOriginal; }
    void setBiggerThanOriginal(bool on) { m_biggerThanOriginal = on; }
    int quality() const { return m_quality; }
    void setQuality(int quality) { m_quality = quality; }

    // Whether both give the same published image: crops to a hundredth of a
    // percent, then rotation and quality, then the discriminants when either
    // has one, else sizes and ratio flags (any sizes when both are limited
    // to a source they exceed).
    bool operator==(const ImageTransformation &other) const;
    bool operator!=(const ImageTransformation &other) const { return !(*this == other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    QRectF m_crop{0, 0, 0, 0};
    QSize m_size{-1, -1};
    bool m_keepRatio = false;
    bool m_limitMaxIsRealSize = true;
    QString m_discriminant;
    int m_rotation = 0;
    bool m_biggerThanOriginal = false;
    int m_quality = -1;
};
