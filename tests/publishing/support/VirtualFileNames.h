#pragma once

// The names of a listing, sorted: listings come in the server's order, the
// tests compare sets of names. Header-only: the publishing tests include it by
// path.

#include "publishing/vfs/VirtualFileSystem.h"

#include <QStringList>

inline QStringList names(const VirtualFileList &list)
{
    QStringList out;
    for (const VirtualFile &file : list)
        out << file.name();
    out.sort();
    return out;
}
