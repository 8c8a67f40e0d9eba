#pragma once

#include "project/virtualdir/VirtualFileEntry.h"

#include <QList>

// A virtual folder tree over real files (the site's images, files, pages and
// templates), seen here as the list of its file entries.
class VirtualDir
{
public:
    VirtualDir() = default;

    void addEntry(const VirtualFileEntry &entry) { m_entries.append(entry); }
    void clear() { m_entries.clear(); }
    const QList<VirtualFileEntry> &entries() const { return m_entries; }

    // The entry of a real file name; an empty entry when the tree has none.
    VirtualFileEntry entryForFile(const QString &fileName) const;

private:
    QList<VirtualFileEntry> m_entries;
};
