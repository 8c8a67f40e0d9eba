#include "legacy/album/LegacyAlbumImageAdder.h"

#include "components/photoalbum/PhotoAlbumImageCollection.h"

LegacyAlbumImageAdder::LegacyAlbumImageAdder(PhotoAlbumImageCollection &collection)
    : m_collection(collection)
{
    m_names.reserve(collection.count());
    for (int i = 0; i < collection.count(); ++i)
        m_names.insert(collection.imageNameAt(i));
}

bool LegacyAlbumImageAdder::add(const QString &name)
{
    // A reference without a name is no picture (a page file may also hold
    // one whose path left the project, which reading emptied).
    if (name.isEmpty() || m_names.contains(name))
        return false;
    PhotoAlbumImage image;
    image.setImageName(name);
    m_collection.append(image);
    m_names.insert(name);
    return true;
}
