#include "core/files/FolderSwap.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/files/TemporaryNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>

namespace FolderSwap {

namespace {

std::function<void()> betweenRenames;

QString swapFolderPath(QString path)
{
    path = QDir::cleanPath(path);
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString swapParentOf(const QString &folder)
{
    return QFileInfo(folder).absolutePath();
}

QString journalPath(const QString &target)
{
    return swapParentOf(target) + QLatin1Char('/') + TemporaryNames::swapJournalName(QFileInfo(target).fileName());
}

QString besideName(const QString &target, TemporaryNames::SwapCopy copy)
{
    return TemporaryNames::swapBesideName(QFileInfo(target).fileName(), copy);
}

// A name read from the journal: one name in the target's parent, nothing else.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// False when the disk reported an error as the removal was synced.
bool removeJournal(const QString &target)
{
    QFile::remove(journalPath(target));
    return CheckedSave::syncFolder(swapParentOf(target));
}

// The old folder, once the new one stands: removed, or kept under its name.
// False when it still stands aside: the journal, which names it, is then
// kept, so that the next recovery lets it go (a hidden copy of a whole site
// is never left for good).
bool letGoOfOld(Steps &steps, const QString &aside, const QString &keepName)
{
    if (keepName.isEmpty()) {
        if (steps.removeFolder(aside))
            return true;
        qWarning("folder swap: can't remove the old copy %s", qPrintable(aside));
        return !nameTaken(aside);
    }
    const QString kept = swapParentOf(aside) + QLatin1Char('/') + keepName;
    if (steps.renameFolder(aside, kept) || (!nameTaken(aside) && nameTaken(kept)))
        return true;
    qWarning("folder swap: the old copy %s keeps its name, %s could not be given", qPrintable(aside),
             qPrintable(kept));
    return false;
}

} // namespace

bool Steps::renameFolder(const QString &from, const QString &to)
{
    return CheckedSave::renameSynced(from, to);
}

bool Steps::copyFolder(const QString &from, const QString &to)
{
    return FileSystemUtil::copyFolder(from + QLatin1Char('/'), to + QLatin1Char('/'), QString());
}

bool Steps::removeFolder(const QString &folder)
{
    return FileSystemUtil::removeFolder(folder, true);
}

void setBetweenRenamesHook(std::function<void()> hook)
{
    betweenRenames = std::move(hook);
}

Result replace(const QString &incomingFolder, const QString &targetFolder, Steps *given, const QString &keepOldAs)
{
    Steps real;
    Steps &steps = given ? *given : real;
    const QString incoming = swapFolderPath(QFileInfo(incomingFolder).absoluteFilePath());
    const QString target = swapFolderPath(QFileInfo(targetFolder).absoluteFilePath());
    const QString parent = swapParentOf(target);
    if (!QFileInfo(incoming).isDir() || incoming == target)
        return CannotPrepare;
    if (!keepOldAs.isEmpty() && (!isPlainName(keepOldAs) || nameTaken(parent + QLatin1Char('/') + keepOldAs)))
        return CannotPrepare;

    // 1. The new tree, whole on the disk, beside the target.
    const QString newName = besideName(target, TemporaryNames::SwapCopy::New);
    const QString beside = parent + QLatin1Char('/') + newName;
    if (!CheckedSave::syncTree(incoming))
        return CannotPrepare;
    if (!steps.renameFolder(incoming, beside)) {
        // Only another file system calls for a copy. A rename the disk
        // refused, or could not confirm (an error of the disk itself), is a
        // failure: a copy on the same disk would hide it.
        if (errno != EXDEV)
            return CannotPrepare;
        // A copy, synced, and the original kept until the end.
        if (!steps.copyFolder(incoming, beside) || !CheckedSave::syncTree(beside)
            || !CheckedSave::syncFolder(parent)) {
            steps.removeFolder(beside);
            return CannotPrepare;
        }
    }
    const bool copied = nameTaken(incoming);

    // 2. The journal, before anything of the target moves.
    const bool hadTarget = nameTaken(target);
    const QString asideName = besideName(target, TemporaryNames::SwapCopy::Old);
    const QString aside = parent + QLatin1Char('/') + asideName;
    QByteArray journal = "aside=" + QFile::encodeName(hadTarget ? asideName : QString()) + "\nnew="
                         + QFile::encodeName(newName) + '\n';
    if (!keepOldAs.isEmpty())
        journal += "keep=" + QFile::encodeName(keepOldAs) + '\n';
    const auto giveBack = [&] {
        // The new folder goes back where it came from (or, copied, away).
        if (copied || !steps.renameFolder(beside, incoming))
            steps.removeFolder(beside);
    };
    if (!CheckedSave::writeFile(journalPath(target), journal)) {
        giveBack();
        return CannotPrepare;
    }

    // 3. The two renames. A rename whose sync the disk refused is taken
    // back, but the taking back can be refused too: what stands on the disk
    // decides what happened, not the answer.
    if (hadTarget && !steps.renameFolder(target, aside)) {
        if (!nameTaken(target) && !steps.renameFolder(aside, target) && !nameTaken(target))
            return Interrupted; // the journal undoes or finishes it
        giveBack();
        removeJournal(target);
        return CannotSetAside;
    }
    if (betweenRenames)
        betweenRenames();
    const bool movedIn = steps.renameFolder(beside, target) || (nameTaken(target) && !nameTaken(beside));
    if (!movedIn) {
        if (hadTarget && !nameTaken(target) && !steps.renameFolder(aside, target) && !nameTaken(target))
            return Interrupted; // the new folder is whole: the journal puts it in
        giveBack();
        removeJournal(target);
        return CannotMoveIn;
    }

    // 4. The old folder goes (or takes the name it is kept under) only now,
    // then the journal. An old folder the disk would not let go keeps the
    // journal: the next recovery lets it go, and the disk's error is told.
    const bool letGo = !hadTarget || letGoOfOld(steps, aside, keepOldAs);
    if (copied)
        steps.removeFolder(incoming);
    if (!letGo)
        return DoneUnconfirmed;
    return removeJournal(target) ? Done : DoneUnconfirmed;
}

void removeLeftovers(const QString &targetFolder)
{
    const QFileInfo target(swapFolderPath(QFileInfo(targetFolder).absoluteFilePath()));
    const QString parent = target.absolutePath();
    if (target.fileName().isEmpty() || QFileInfo::exists(journalPath(target.absoluteFilePath())))
        return;
    const QFileInfoList entries =
        QDir(parent).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString path = entry.absoluteFilePath();
        bool removed = false;
        // Without a journal, an old copy set aside is one whose replacement
        // ended (the journal goes last) but whose removal was cut.
        if (!TemporaryNames::isSwapLeftover(entry.fileName(), target.fileName()))
            continue;
        if (entry.isFile())
            removed = QFile::remove(path);
        else if (entry.isDir())
            removed = FileSystemUtil::removeFolder(path, true);
        else
            continue;
        if (removed)
            qInfo("removed what an interrupted replacement of %s left: %s", qPrintable(target.absoluteFilePath()),
                  qPrintable(path));
        else
            qWarning("what an interrupted replacement of %s left could not be removed: %s",
                     qPrintable(target.absoluteFilePath()), qPrintable(path));
    }
}

Recovery recoverInterrupted(const QString &targetFolder, Steps *given)
{
    const QString target = swapFolderPath(QFileInfo(targetFolder).absoluteFilePath());
    const QString parent = swapParentOf(target);
    QFile file(journalPath(target));
    if (!file.open(QIODevice::ReadOnly))
        return NothingToDo;
    QString asideName;
    QString newName;
    QString keepName;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("aside="))
            asideName = QFile::decodeName(line.mid(6));
        else if (line.startsWith("new="))
            newName = QFile::decodeName(line.mid(4));
        else if (line.startsWith("keep="))
            keepName = QFile::decodeName(line.mid(5));
    }
    if (!isPlainName(keepName))
        keepName.clear();
    Steps real;
    Steps &steps = given ? *given : real;
    file.close();
    const QString aside = isPlainName(asideName) ? parent + QLatin1Char('/') + asideName : QString();
    const QString beside = isPlainName(newName) ? parent + QLatin1Char('/') + newName : QString();
    const bool hasAside = !aside.isEmpty() && QFileInfo(aside).isDir();
    const bool hasNew = !beside.isEmpty() && QFileInfo(beside).isDir();
    const bool hasTarget = nameTaken(target);

    Recovery outcome = NothingToDo;
    if (!hasTarget && hasNew) {
        // Stopped between the renames: the new folder was whole, it goes in.
        if (!CheckedSave::renameSynced(beside, target) && !nameTaken(target))
            return Unsettled; // journal kept: tried again at the next start
        outcome = hasAside && !letGoOfOld(steps, aside, keepName) ? OldCopyLeft : Finished;
    } else if (!hasTarget && hasAside) {
        if (!CheckedSave::renameSynced(aside, target) && !nameTaken(target))
            return Unsettled;
        outcome = Undone;
    } else if (hasTarget && hasAside) {
        // Stopped after both renames: only the old folder was left to let go.
        outcome = letGoOfOld(steps, aside, keepName) ? Finished : OldCopyLeft;
        if (hasNew)
            FileSystemUtil::removeFolder(beside, true);
    } else if (hasTarget && hasNew) {
        // Stopped before the target moved: it is as it was.
        FileSystemUtil::removeFolder(beside, true);
        outcome = Undone;
    }
    // The journal names an old copy the disk would not let go: it stays,
    // and the next recovery tries again.
    if (outcome != OldCopyLeft)
        removeJournal(target);
    return outcome;
}

} // namespace FolderSwap
