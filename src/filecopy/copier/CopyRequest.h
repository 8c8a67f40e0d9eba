#pragma once

#include "filecopy/copier/QtFileCopier.h"

#include <QList>
#include <QString>

// One request of the file copier, passed by value between the copier and its worker.
struct CopyRequest
{
    QList<int> children;     // ids of a folder's direct entries: subfolders, links, other files
    QString source;
    QString destination;     // always absolute
    bool move = false;
    bool folder = false;
    QtFileCopier::CopyFlags flags;
};
