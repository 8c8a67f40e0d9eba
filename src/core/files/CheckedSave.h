#pragma once

// Commits of save files that are believed only when the disk holds every
// byte, and that survive a power cut once confirmed. QSaveFile::commit() can
// return true after a short final write (a full disk, a file-size limit),
// which would leave a cut file in place of the good one and let it be
// recorded as written. Here the file is flushed and synced, its size on the
// disk compared with what was written before and after the rename, and a file
// found short is removed, so that nothing takes it for the real one and the
// next attempt writes it again. After the rename the folder is synced too:
// without it a power cut can bring back the previous version of a confirmed
// save, or lose a new file altogether.

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

class QSaveFile;

namespace CheckedSave {

// Commits the open save file; false (the file cancelled, or removed when
// found short after the rename) unless all the bytes written to it are there.
bool commit(QSaveFile &file);

// Writes bytes as the whole file path, atomically and checked as above;
// missing folders are made. False for an empty path. With ownerOnly the new
// file is readable by its owner only from its first byte on.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr, bool ownerOnly = false);

// Pushes a folder's entries (names created, renamed or removed in it) onto
// the disk. False when the folder cannot be opened or synced.
bool syncFolder(const QString &folder);
// Syncs every file and folder below root and root itself, without following
// links: what was written there is on the disk before it replaces anything.
bool syncTree(const QString &root);
// Renames a file or folder (never over an existing one) and syncs the
// folders of both names.
bool renameSynced(const QString &from, const QString &to);

// Removes what interrupted saves of ours left in the folder: QSaveFile's
// temporaries ("name.ext.XXXXXX") and our ".part~" files of files with one
// of the extensions (".xml", ".wpml"...). Returns the number removed. Only
// for folders nobody else writes at that moment (a site being opened).
int removeStaleTemporaries(const QString &folder, const QStringList &extensions);

// What the writers do, step by step, for tests that check the order of a
// save (file synced, renamed, folder synced). Null: nothing is reported.
enum class Step { FileSynced, Renamed, FolderSynced, TreeSynced };
using StepObserver = std::function<void(Step step, const QString &path)>;
void setStepObserver(StepObserver observer);

} // namespace CheckedSave
