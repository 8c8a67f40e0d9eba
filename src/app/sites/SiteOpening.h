#pragma once

#include <QString>

#include <memory>

class QLockFile;
class QWidget;

// What is done to a site folder before the site is opened: a replacement of
// the folder (restore, model, import) that a crash cut is finished or undone,
// and the user told; temporary files of interrupted saves are removed; and
// the site is locked against a second editor. The lock lives beside the
// folder (".<name>.lock"), so that it never goes into a backup and stays
// where it is when the folder is replaced.
namespace SiteOpening {

// The folder of the site a path names (a folder, or the project file in it).
QString siteFolderOf(const QString &path);

// Finishes or undoes an interrupted swap of the folder (telling the user),
// then removes the temporaries our interrupted saves left in it. False when
// a swap is still under way because the disk refused to settle it (the user
// is told): the folder is not to be opened, nor a site made in its place.
bool recover(const QString &siteFolder, QWidget *parent);

// The lock of the site: taken when free or left by a process that ended;
// when another editor seems to hold it, the user is asked whether to take it
// over. Null when the site is not to be opened. The opening takes the lock
// file in a worker (takeLock, writing it waits for the disk) and settles it
// here (settleLock, the question); lock() does both at once.
std::unique_ptr<QLockFile> lock(const QString &siteFolder, QWidget *parent);

// A lock file taken as the editor's locks are: free, left by a process that
// ended on this machine, naming no editor (cut while it was written), or
// naming this process while nothing holds it. A lock file this process made
// through takeLock and still holds, as an opening being let go does, is
// waited for a moment: it is never another editor's, and the site opens
// unlocked if it stays held. A held file that merely names this process's
// pid is not taken for its own. When another editor
// holds it, heldElsewhere is set with that editor's process and host, and
// the lock is not held. A folder where no lock can be made gives a lock not
// held, and heldElsewhere unset.
struct LockTaking
{
    std::unique_ptr<QLockFile> lock;
    bool heldElsewhere = false;
    qint64 pid = 0;
    QString host;
};
// Any thread: it only touches the file.
LockTaking takeLock(const QString &lockFile);
// On the interface thread: the lock taken for the site folder, or, when
// another editor holds it, the user's answer whether to take it over.
std::unique_ptr<QLockFile> settleLock(LockTaking taking, const QString &siteFolder, QWidget *parent);

// The lock file's path for a site folder.
QString lockFilePath(const QString &siteFolder);

// Shows the notes of damaged settings files kept aside, if any.
void showDamagedFileNotes(QWidget *parent);

} // namespace SiteOpening
