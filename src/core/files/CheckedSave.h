#pragma once

// Commits of save files that are believed only when the disk holds every
// byte. QSaveFile::commit() can return true after a short final write (a
// full disk, a file-size limit), which would leave a cut file in place of
// the good one and let it be recorded as written. Here the file is flushed,
// its size on the disk compared with what was written before and after the
// rename, and a file found short is removed, so that nothing takes it for
// the real one and the next attempt writes it again.

#include <QByteArray>
#include <QFile>
#include <QString>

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
// batch's end waits once for the file system that holds folder.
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
// missing folders are made. False for an empty path.
bool writeFile(const QString &path, const QByteArray &bytes);

} // namespace CheckedSave
