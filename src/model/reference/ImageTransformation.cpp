/*
 * Compares transformations by the image they produce and maps them to XML. Crop, rotation and
 * quality are compared first; the discriminants, size and ratio flag count only in some cases, so
 * the order of the tests matters.
 */
#include "model/reference/ImageTransformation.h"
#include "core/xml/XmlRangedFields.h"

#include <cmath>

namespace {

bool isNullCrop(const QRectF &crop)
{
    return crop.width() == 0.0 && crop.height() == 0.0;
}

// Hundredths of a percent, halves away from zero.
qint64 hundredths(double value)
{
    // 33.333 and 33.334 both give 3333 and so compare equal, while 33.336 gives 3334.
    return qint64(std::round(value * 100.0));
}

} // namespace

bool ImageTransformation::operator==(const ImageTransformation &other) const
{
    // Keeps a tiny crop from equalling no crop: 0.001 by 0.001 would round to zero in the next
    // test.
    if (isNullCrop(m_crop) != isNullCrop(other.m_crop))
        return false;
    if (hundredths(m_crop.x()) != hundredths(other.m_crop.x())
        || hundredths(m_crop.y()) != hundredths(other.m_crop.y())
        || hundredths(m_crop.width()) != hundredths(other.m_crop.width())
        || hundredths(m_crop.height()) != hundredths(other.m_crop.height()))
        return false;
    if (m_rotation != other.m_rotation || m_quality != other.m_quality)
        return false;
    // One discriminant is enough to decide; sizes and ratio flags are then ignored.
    if (!m_discriminant.isEmpty() || !other.m_discriminant.isEmpty())
        return m_discriminant == other.m_discriminant;
    if (m_biggerThanOriginal && m_limitMaxIsRealSize && other.m_biggerThanOriginal
        && other.m_limitMaxIsRealSize)
        return true;
    return m_size == other.m_size && m_keepRatio == other.m_keepRatio;
}

void ImageTransformation::map(XmlMappingContext &ctx)
{
    const bool reading = ctx.isReading();
    if (reading || !m_discriminant.isEmpty())
        mapString(ctx, QStringLiteral("discriminant"), m_discriminant);
    if (reading || (m_crop.width() > 0 && m_crop.height() > 0))
        XmlRanged::mapRectF(ctx, QStringLiteral("crop"), m_crop, -1e6, 1e6);
    XmlRanged::mapSize(ctx, QStringLiteral("size"), m_size, -1, 10000);
    mapBool(ctx, QStringLiteral("keep_ratio"), m_keepRatio);
    mapBool(ctx, QStringLiteral("limit_max_is_real_size"), m_limitMaxIsRealSize);
    mapBool(ctx, QStringLiteral("bigger_than_original"), m_biggerThanOriginal);
    // The range matches the remainders setRotation() can store: -450 becomes -90. Zero is the
    // default and is not written.
    if (reading || m_rotation != 0)
        mapInt(ctx, QStringLiteral("rotation"), m_rotation, -359, 359);
    if (reading || m_quality != -1)
        mapInt(ctx, QStringLiteral("quality"), m_quality, -1, 100);
}
