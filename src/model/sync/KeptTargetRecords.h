#pragma once

// The publication records of one open site's targets, as the site last read
// or wrote each file. A publication whose record file still stands as the
// site left it (the same file, size and times) takes the kept copy instead
// of reading and parsing the file again: a site republished with nothing
// changed costs no reading of a record that grows with the site. A record
// written or replaced by anyone else since (a restore, an import, another
// copy of the program) is read from its file again.
//
// Kept by the open site (it goes with it on close); publications run in a
// worker thread, so it is locked.

#include "model/sync/SynchroElement.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QString>

class WebSiteSynchronizationStatus;

class KeptTargetRecords
{
public:
    // Gives the state the kept copy of the record at path, as reading the
    // file would give it (elements, folder counts, the project modification
    // id): false, the state left alone, when none is kept or the file changed.
    bool load(const QString &path, WebSiteSynchronizationStatus &state) const;
    // Keeps what reading the file at path, as it stands now, gives: the
    // state just read from it, or just written to it (its present elements).
    void keepRead(const QString &path, const WebSiteSynchronizationStatus &state);
    void keepWritten(const QString &path, const WebSiteSynchronizationStatus &state);
    void forget(const QString &path);
    void clear();

private:
    struct Kept
    {
        QByteArray file; // what tells the file as it stood then
        QString modificationId;
        QMap<QString, SynchroElement> elements;
        QMap<QString, int> folderCounts;
    };

    void keep(const QString &path, const WebSiteSynchronizationStatus &state);

    mutable QMutex m_mutex;
    QHash<QString, Kept> m_records;
};
