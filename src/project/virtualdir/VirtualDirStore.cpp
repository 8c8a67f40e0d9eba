/*
 * Reads and writes the entries of a virtual tree as one XML file; load() has to come before
 * save(), because it sets the path save() writes to.
 */
#include "project/virtualdir/VirtualDirStore.h"

#include "core/xml/DamagedFiles.h"

#include <QFileInfo>

#include <algorithm>

void VirtualDirStore::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("virtual_files"), entries);
}

bool VirtualDirStore::load(const QString &path)
{
    m_path = path;
    entries.clear();
    QString error;
    const bool read = loadFile(path, rootTag(), &error);
    // A damaged file is kept aside and told, not saved over with an empty list.
    if (!read && QFileInfo::exists(path))
        DamagedFiles::keepAside(path, error);
    // A stable sort: names that differ only in case, and folder entries, whose names are empty,
    // keep their file order.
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
