/*
 * Turns a zone's pixel box into the zone text of a layout, and finds the side on which one box
 * reaches past another. The side leads to a request, which says the axis to anchor and whether its
 * length is in pixels; photoAlbumZoneText then runs zoneAxis once per axis with it.
 */
#include "components/photoalbum/ui/PhotoAlbumZoneCapture.h"

namespace {

// Six significant digits without trailing zeros: 33.33333333 becomes 33.3333 and 50.0 becomes 50.
QString zoneNumber(double value)
{
    return QString::number(value, 'g', 6);
}

QString zonePercent(double value)
{
    return zoneNumber(value) + QLatin1Char('%');
}

// The column (0 left, 1 centre, 2 right) or row of an alignment code; -1
// for a code outside the 3 x 3 grid.
int alignColumn(int align)
{
    return align >= 0 && align <= 8 ? align % 3 : -1;
}

int alignRow(int align)
{
    return align >= 0 && align <= 8 ? align / 3 : -1;
}

// One axis: offset text and length text. The area's half is truncated and
// the zone's half is real, as the zone's own placement reads them, so a
// zone read back lands where it was.
void zoneAxis(int areaLength, int offset, int length, bool aligned, int cell, bool lengthInPixels,
              QString &offsetText, QString &lengthText)
{
    const double A = areaLength;
    // An empty area gives 0 percent instead of a division by zero.
    offsetText = zonePercent(A > 0 ? offset * 100.0 / A : 0.0);
    lengthText = zonePercent(A > 0 ? length * 100.0 / A : 0.0);
    if (aligned && cell >= 0) {
        double pixelOffset = offset;
        // Distance between the two centres: in an area of 401, offset 150 and length 75 give 150 -
        // 200 + 37.5 = -12.5.
        if (cell == 1)
            pixelOffset = offset - (areaLength / 2) + length / 2.0;
        else if (cell == 2)
            pixelOffset = offset - areaLength + length;
        offsetText = zoneNumber(pixelOffset);
        if (!lengthInPixels) {
            if (cell == 0) {
                // Percent of the room from the offset to the far edge: in an area of 400, offset
                // 100 and length 150 give 50%.
                const double room = areaLength - offset;
                lengthText = zonePercent(room > 0 ? length * 100.0 / room : 0.0);
            } else if (cell == 2) {
                // Mirrored for the far edge: the same zone has a room of 250 and gives 60%.
                const double room = offset + length;
                lengthText = zonePercent(room > 0 ? length * 100.0 / room : 0.0);
            }
        }
    }
    // Last, so that pixels replace whichever percentage was worked out above.
    if (lengthInPixels)
        lengthText = zoneNumber(length);
}

} // namespace

QString photoAlbumZoneText(const QSize &area, const QRect &box, const PhotoAlbumZoneTextRequest &request)
{
    QString x, y, lx, ly;
    zoneAxis(area.width(), box.x(), box.width(), request.relative && request.alignX,
             alignColumn(request.align), request.widthInPixels, x, lx);
    zoneAxis(area.height(), box.y(), box.height(), request.relative && request.alignY,
             alignRow(request.align), request.heightInPixels, y, ly);
    return QStringLiteral("x:%1;y:%2;lx:%3;ly:%4;align:%5;").arg(x, y, lx, ly, QString::number(request.align));
}

PhotoAlbumSelectorSide photoAlbumSelectorSide(const QRect &S, const QRect &I, bool keepsSize)
{
    if (!keepsSize)
        return PhotoAlbumSelectorSide::None;
    if (S.width() > S.height()) {
        if (I.y() > S.y())
            return PhotoAlbumSelectorSide::Top;
        if (S.y() + S.height() > I.y() + I.height())
            return PhotoAlbumSelectorSide::Bottom;
        return PhotoAlbumSelectorSide::None;
    }
    if (I.x() > S.x())
        return PhotoAlbumSelectorSide::Left;
    if (S.x() + S.width() > I.x() + I.width())
        return PhotoAlbumSelectorSide::Right;
    return PhotoAlbumSelectorSide::None;
}

namespace {

PhotoAlbumZoneTextRequest anchoredRequest(PhotoAlbumSelectorSide side, bool lengthInPixels)
{
    PhotoAlbumZoneTextRequest request;
    switch (side) {
    case PhotoAlbumSelectorSide::Top:
    case PhotoAlbumSelectorSide::Bottom:
        request.relative = true;
        // Codes count row by row: 1 and 7 are the middle of the top and bottom rows, 3 and 5 the
        // ends of the middle row. Only the axis across the side is anchored; the other keeps plain
        // percentages.
        request.align = side == PhotoAlbumSelectorSide::Top ? 1 : 7;
        request.alignY = true;
        request.heightInPixels = lengthInPixels;
        break;
    case PhotoAlbumSelectorSide::Left:
    case PhotoAlbumSelectorSide::Right:
        request.relative = true;
        request.align = side == PhotoAlbumSelectorSide::Left ? 3 : 5;
        request.alignX = true;
        request.widthInPixels = lengthInPixels;
        break;
    case PhotoAlbumSelectorSide::None:
        break;
    }
    return request;
}

} // namespace

PhotoAlbumZoneTextRequest photoAlbumSelectorRequest(PhotoAlbumSelectorSide side)
{
    return anchoredRequest(side, true);
}

PhotoAlbumZoneTextRequest photoAlbumImageRequest(PhotoAlbumSelectorSide side)
{
    // In percent, so the length follows the room left beside the anchored offset.
    return anchoredRequest(side, false);
}
