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
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

class QSaveFile;

// A save file like QSaveFile (written beside its target under a temporary
// name, renamed over it on commit, discarded when cancelled or abandoned)
// whose commit waits for the disk unless a CheckedSave::SyncBatch is open
// on the committing thread. fileName() is the temporary file's name while
// it is open; targetName() the file it replaces.
class CheckedSaveFile : public QFile
{
public:
    explicit CheckedSaveFile(const QString &target);
    ~CheckedSaveFile() override;

    bool open(OpenMode mode) override;
    QString targetName() const { return m_target; }
    // Closes and removes the temporary file; the target stays as it was.
    void cancelWriting();

private:
    QString m_target;
};

namespace CheckedSave {

// Commits the open save file; false (the file cancelled, or removed when
// found short after the rename) unless all the bytes written to it are there.
bool commit(QSaveFile &file);
bool commit(CheckedSaveFile &file);

// A build that writes many files: while a batch is open on a thread, that
// thread's commits of CheckedSaveFile (and writeFile) do not wait for the
// disk, each file still checked whole before it counts as written; the
// batch's end waits once, when a commit inside it left that wait to it:
// for the files committed and their folders when they were few, for the
// file system that holds folder otherwise.
class SyncBatch
{
public:
    explicit SyncBatch(const QString &folder);
    ~SyncBatch();
    SyncBatch(const SyncBatch &) = delete;
    SyncBatch &operator=(const SyncBatch &) = delete;

private:
    QString m_folder;
};
// Whether commits on this thread wait for the disk now.
bool syncsEachFile();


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
