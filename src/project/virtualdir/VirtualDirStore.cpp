#include "project/virtualdir/VirtualDirStore.h"

#include <algorithm>

void VirtualDirStore::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("virtual_files"), entries);
}

bool VirtualDirStore::load(const QString &path)
{
    m_path = path;
    entries.clear();
    const bool read = loadFile(path, rootTag());
    std::stable_sort(entries.begin(), entries.end(), [](const VirtualFileEntry &a, const VirtualFileEntry &b) {
        if (a.isFolderEntry() != b.isFolderEntry())
            return !a.isFolderEntry();
        return a.name().toLower() < b.name().toLower();
    });
    return read;
}

bool VirtualDirStore::save()
{
    return saveFile(m_path, rootTag());
}
