#include "project/virtualdir/VirtualDir.h"

VirtualFileEntry VirtualDir::entryForFile(const QString &fileName) const
{
    for (const VirtualFileEntry &entry : m_entries) {
        if (entry.name() == fileName)
            return entry;
    }
    return VirtualFileEntry();
}
