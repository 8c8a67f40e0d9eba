#include "model/component/WysiwygGeometry.h"
#include "core/xml/XmlRangedFields.h"

#include "core/geometry/RotatedBoundingRect.h"

#include "core/general/GeometryFunctions.h"

bool WysiwygGeometry::operator==(const WysiwygGeometry &other) const
{
    return kp_ratio == other.kp_ratio && pos == other.pos && size == other.size
           && rot == other.rot && z == other.z && size_kp_ratio == other.size_kp_ratio;
}

void WysiwygGeometry::setRotation(int angle)
{
    const int newAngle = (angle + 360) % 360;
    const QRectF oldBox = rotatedBoundingRect(size.width(), size.height(), rot);
    const QRectF newBox = rotatedBoundingRect(size.width(), size.height(), newAngle);
    pos.setX(roundHalfUpToInt(pos.x() + 0.5 * (oldBox.width() - newBox.width())));
    pos.setY(roundHalfUpToInt(pos.y() + 0.5 * (oldBox.height() - newBox.height())));
    rot = newAngle;
}

void WysiwygGeometry::map(XmlMappingContext &ctx)
{
    // The geometry sheet's bounds: a larger component is none a user made,
    // and painting one would take gigabytes. Positions as far as pages of
    // the previous format placed them (a component may be dragged off the
    // page); -1 is the size of a component not laid out yet.
    XmlRanged::mapPoint(ctx, QStringLiteral("pos"), pos, -100000, 100000);
    XmlRanged::mapSize(ctx, QStringLiteral("size"), size, -1, 3000);
    mapInt(ctx, QStringLiteral("rot"), rot, 0, 359);
    mapInt(ctx, QStringLiteral("z"), z, -1000000, 1000000);
    mapBool(ctx, QStringLiteral("kp_ratio"), kp_ratio);
    XmlRanged::mapSize(ctx, QStringLiteral("size_kp_ratio"), size_kp_ratio, 0, 3000);
}
