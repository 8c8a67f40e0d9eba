// The search index's information entry for a picture of an album.

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"

bool TmsrlDataPhotoAlbum::searchIndexItem(const QString &language, int index, OpenSite *project,
                                          ProjectGeneration *, SearchIndexItem *item) const
{
    // Read only: the index must not add language entries to the album.
    if (!findLanguageData(language))
        return false;
    const PhotoAlbumImage image = imageAt(index);
    QString name = image.ref_img.ref();
    if (const auto *site = dynamic_cast<const WebProject *>(project)) {
        if (const VirtualDir *images = site->imagesVirtualDir()) {
            if (const VirtualDir *node = images->findFile(image.ref_img.ref()))
                name = node->name();
        }
    }
    item->titleSuffix = name;
    item->type = 2;
    item->image = image.ref_img.synchroPublication();
    return true;
}
