// The search index's information entry for a picture of an album: the
// picture's name in the site's image library after the page title, type 2
// and the picture's published file.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "generation/sitefiles/SearchItemEntries.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"

namespace {

bool describeAlbumPicture(const TmsrlDataGeneric &component, const WebProject &project, const QString &language,
                          int index, SearchItemEntry &entry)
{
    const auto *album = dynamic_cast<const TmsrlDataPhotoAlbum *>(&component);
    // Read only: the index must not add language entries to the album.
    if (!album || !album->findLanguageData(language))
        return false;
    const PhotoAlbumImage image = album->imageAt(index);
    QString name = image.ref_img.ref();
    if (const VirtualDir *images = project.imagesVirtualDir()) {
        if (const VirtualDir *node = images->findFile(image.ref_img.ref()))
            name = node->name();
    }
    entry.titleSuffix = name;
    entry.type = 2;
    entry.image = image.ref_img.synchroPublication();
    return true;
}

const bool albumSearchEntriesRegistered = (SearchItemEntries::add(&describeAlbumPicture), true);

} // namespace
