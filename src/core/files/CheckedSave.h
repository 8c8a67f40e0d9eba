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

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QSaveFile;

class CheckedSaveFile;

namespace ConfinedPath {
class Handle;
}

namespace CheckedSave {
bool commit(CheckedSaveFile &file);
}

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
    friend bool CheckedSave::commit(CheckedSaveFile &file);

    QString m_target;
    // Inside a batch: the open folder the file is written in, and the
    // temporary's and the target's names there. Null: written by path.
    std::shared_ptr<ConfinedPath::Handle> m_folder;
    QByteArray m_temporaryName;
    QByteArray m_targetName;
};

namespace CheckedSave {

// Commits the open save file; false (the file cancelled, or removed when
// found short after the rename) unless all the bytes written to it are there.
bool commit(QSaveFile &file);
bool commit(CheckedSaveFile &file);

// What a batch asks the system to push to the disk through a descriptor it
// holds: one file, one folder's entries, or the whole file system that
// holds a folder.
enum class SyncScope { File, Folder, FileSystem };
// Pushes what the descriptor stands for to the disk: 0 once there, the
// system's error number otherwise. systemSync is the system's own.
using DiskSync = std::function<int(int fd, SyncScope scope)>;
int systemSync(int fd, SyncScope scope);

// A build that writes many files: while a batch is open on a thread, that
// thread's commits of CheckedSaveFile (and writeFile) do not wait for the
// disk, each file still checked whole before it counts as written; the
// batch's finish() waits once, when a commit inside it left that wait to
// it: for the files committed and their folders when they were few, for the
// file system that holds folder otherwise. A file counts as saved only once
// finish() said so: a write-back error shows only there, and a build that
// records its files as written before asking would record files the disk
// may not hold.
//
// What is synced is what was written: each file and folder through the
// descriptor it was written by (taken at its commit), the file system
// through the folder opened when the batch opens. A folder removed or
// replaced by another meanwhile makes finish() fail, as the files are then
// not where they were meant to be.
//
// The folders of the files written inside a batch are reached from the
// batch's folder, one name at a time through the open folder above, never
// following a link, made when missing, and kept open for the next files: a
// build of thousands of files neither checks nor walks the same folder path
// again for each file, and a folder swapped for a link meanwhile is never
// entered. Such a folder moved or swapped before finish() makes it fail, as
// the files are then not where they were meant to be.
//
// A batch opened inside another on the same thread leaves the waiting to
// the outer one: its finish() is true and says nothing of its files.
class SyncBatch
{
public:
    // sync: how descriptors are pushed to the disk; empty: systemSync.
    explicit SyncBatch(const QString &folder, DiskSync sync = DiskSync());
    // Finishes when finish() was not called; a failure can only be logged
    // then, so every caller whose files count asks finish() itself.
    ~SyncBatch();
    SyncBatch(const SyncBatch &) = delete;
    SyncBatch &operator=(const SyncBatch &) = delete;

    // Waits for the disk once; false, with the system's reason and what it
    // was about in error, when anything committed inside the batch may not
    // be on it. Only the first call waits; later ones give its answer.
    // Commits after it wait for the disk each, as outside a batch.
    bool finish(QString *error = nullptr);

    // Called by the commits on this thread: the committed file, still open.
    void noteCommitted(int fd, const QString &target);

    // The open folder folder (an absolute path), walked to from the
    // batch's folder and made when missing; kept for the next files. Null
    // with the system's reason and the level that failed in error when it
    // cannot be reached; null with error empty when folder is not below the
    // batch's folder (or that folder could not be opened): then it is
    // reached by its path as outside a batch.
    std::shared_ptr<ConfinedPath::Handle> folderHandle(const QString &folder, QString *error);

private:
    friend bool commit(CheckedSaveFile &file);
    friend std::optional<bool> writeInBatchFolder(const QString &, const std::function<qint64(int)> &, qint64, bool,
                                                  QString *);
    // As noteCommitted, the file's folder open at openFolder (-1: by path).
    void noteCommittedIn(int fd, const QString &target, int openFolder);
    void closeDescriptors();
    // Whether each folder kept open is still where it was reached, the
    // first one that is not recorded for finish(); then they are let go.
    void checkAndDropFolders();

    QString m_folder;
    DiskSync m_sync;
    SyncBatch *m_enclosing = nullptr;
    int m_folderFd = -1;
    int m_folderError = 0; // why the folder could not be opened
    int m_commits = 0;
    std::vector<std::pair<QString, int>> m_fileFds; // by file path
    std::vector<std::pair<QString, int>> m_folderFds; // by folder path
    std::optional<QString> m_result; // empty: finished and synced
    // Folders reached below m_folder, by absolute path.
    QHash<QString, std::shared_ptr<ConfinedPath::Handle>> m_folders;
    QString m_folderMoved; // the first kept folder found moved or swapped
    QString m_closeFailure; // the first file kept whose close failed, and why
};
// Whether commits on this thread wait for the disk now.
bool syncsEachFile();
// The batch that waits for the disk for this thread's commits; null when
// they wait each.
SyncBatch *currentBatch();

// Inside a batch open on this thread, with path below its folder: writes
// the file path through the batch's open folder (see SyncBatch), write
// handing the bytes to the new file's descriptor and returning how many it
// wrote (-1 with errno set on failure), checked against meant like any
// commit; error as writeFile tells it. Empty when no batch is open or path
// is not below its folder: the caller writes by path then.
std::optional<bool> writeInBatchFolder(const QString &path, const std::function<qint64(int fd)> &write, qint64 meant,
                                       bool ownerOnly, QString *error);


// Writes bytes as the whole file path, atomically and checked as above;
// missing folders are made. False for an empty path. With ownerOnly the new
// file is readable by its owner only from its first byte on.
bool writeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr, bool ownerOnly = false);

// Pushes a folder's entries (names created, renamed or removed in it) onto
// the disk. False when the folder cannot be opened or synced.
bool syncFolder(const QString &folder);
// Pushes a file's bytes onto the disk, the file reached by its path without
// following a link. False, errno set, when it cannot be opened or synced.
bool syncFile(const QString &path);
// Syncs every file and folder below root and root itself, without following
// links: what was written there is on the disk before it replaces anything.
bool syncTree(const QString &root);
// Renames a file or folder (never over an existing one) and syncs the
// folders of both names. False, with errno set, when either fails: a rename
// whose folders could not be synced is taken back.
bool renameSynced(const QString &from, const QString &to);

// Removes what interrupted saves of ours left in the folder: QSaveFile's
// temporaries ("name.ext.XXXXXX") and our ".part~" files of files with one
// of the extensions (".xml", ".wpml"...). Returns the number removed. Only
// for folders nobody else writes at that moment (a site being opened).
int removeStaleTemporaries(const QString &folder, const QStringList &extensions);

// What the writers do, step by step, for tests that check the order of a
// save (file opened and nothing written yet, synced, renamed, folder synced)
// or hold a writer at one of its steps, as a slow disk would. Each step is
// reported on the writing thread with the target's path. Null: nothing is
// reported.
enum class Step { Opened, FileSynced, Renamed, FolderSynced, TreeSynced };
using StepObserver = std::function<void(Step step, const QString &path)>;
void setStepObserver(StepObserver observer);

} // namespace CheckedSave
