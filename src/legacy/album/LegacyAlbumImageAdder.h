#pragma once

#include <QSet>
#include <QString>

class PhotoAlbumImageCollection;

// Adds pictures by name to an album's collection, each name once, in list
// order. The collection's own test for a name scans the whole list, so old
// slide shows and galleries with many slides would convert in quadratic time;
// the names already present are kept in a set instead.
//
// The collection must not change by other means while the adder is in use.
class LegacyAlbumImageAdder
{
public:
    explicit LegacyAlbumImageAdder(PhotoAlbumImageCollection &collection);

    // False, nothing added, for an empty name or when a picture of that name
    // is already there.
    bool add(const QString &name);

private:
    PhotoAlbumImageCollection &m_collection;
    QSet<QString> m_names;
};
