#pragma once

#include <QRect>
#include <QSize>
#include <QString>

// Turning a zone's box on the custom layout editor back into the zone text
// of a layout, and choosing how each zone is anchored when the dialog reads
// the zones back. Pure functions of whole-pixel boxes, so the editor, the
// dialog and the tests share one reading.

struct PhotoAlbumZoneTextRequest
{
    bool relative = false;     // the box is given relative to an alignment
    int align = -1;            // 0..8 row by row from the top-left, -1 none
    bool alignX = false;
    bool alignY = false;
    bool widthInPixels = false;
    bool heightInPixels = false;
};

// "x:..;y:..;lx:..;ly:..;align:..;" for a box (x, y relative to the area's
// top-left corner) inside an area of the given size.
QString photoAlbumZoneText(const QSize &area, const QRect &box, const PhotoAlbumZoneTextRequest &request);

// On which side of the image zone a selector that keeps its size lies.
enum class PhotoAlbumSelectorSide { None, Top, Bottom, Left, Right };

PhotoAlbumSelectorSide photoAlbumSelectorSide(const QRect &selector, const QRect &image, bool keepsSize);

// The reading of the selector (zone 0) and image (zone 1) for a side.
PhotoAlbumZoneTextRequest photoAlbumSelectorRequest(PhotoAlbumSelectorSide side);
PhotoAlbumZoneTextRequest photoAlbumImageRequest(PhotoAlbumSelectorSide side);
