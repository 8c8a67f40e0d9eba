#pragma once

#include "components/photoalbum/PhotoAlbumZoneValue.h"

#include <QMap>
#include <QRect>
#include <QRectF>

// One zone of an album layout (thumbnail selector, preview or comment): an
// offset, a size and a place on a 3 x 3 grid (0 top left ... 8 bottom right,
// read row by row; -1 places nothing).
//
// The container the zone lies in is an argument of rect(), never kept: a
// zone is copied freely (layouts are values), and a remembered rectangle
// would outlive the one it was taken from.
class PhotoAlbumLayoutZone : public XmlMapping
{
public:
    PhotoAlbumLayoutZone() = default;
    explicit PhotoAlbumLayoutZone(const QString &text) { fromString(text); }
    PhotoAlbumLayoutZone(const PhotoAlbumLayoutZone &) = default;
    PhotoAlbumLayoutZone &operator=(const PhotoAlbumLayoutZone &) = default;
    ~PhotoAlbumLayoutZone() override = default;

    PhotoAlbumZoneValue x;
    PhotoAlbumZoneValue y;
    PhotoAlbumZoneValue lx;
    PhotoAlbumZoneValue ly;
    int align = 4;

    // The zone in pixels inside container (right and bottom inclusive);
    // the unrounded box is kept for lastExactRect().
    QRect rect(const QRect &container) const;
    // The unrounded box of a container.
    QRectF exactRect(const QRect &container) const;
    // The unrounded box of the last rect() call.
    QRectF lastExactRect() const { return m_last; }

    // "x:0;y:0;lx:90%;ly:30%;align:1;"
    QString toString() const;
    // "x:'0',y:'0',lx:'90%',ly:'30%',align:1"
    QString toJsObject() const;
    void fromString(const QString &text);
    // Items split at itemSeparator (default ","), each at pairSeparator
    // (default "="); items that are not exactly one pair are ignored.
    static QMap<QString, QString> parsePairs(const QString &text, const QString &itemSeparator,
                                             const QString &pairSeparator);

    bool operator==(const PhotoAlbumLayoutZone &other) const
    {
        return x == other.x && y == other.y && lx == other.lx && ly == other.ly
               && align == other.align;
    }
    bool operator!=(const PhotoAlbumLayoutZone &other) const { return !(*this == other); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    mutable QRectF m_last;
};
