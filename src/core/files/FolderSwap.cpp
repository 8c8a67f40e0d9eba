#include "core/files/FolderSwap.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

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
    return swapParentOf(target) + QLatin1String("/.") + QFileInfo(target).fileName() + QLatin1String(".swap");
}

QString besideName(const QString &target, const char *kind)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + QLatin1Char('.') + QLatin1String(kind) + QLatin1Char('-')
           + QString::number(QRandomGenerator::global()->generate(), 36);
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

void removeJournal(const QString &target)
{
    QFile::remove(journalPath(target));
    CheckedSave::syncFolder(swapParentOf(target));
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

Result replace(const QString &incomingFolder, const QString &targetFolder, Steps *given)
{
    Steps real;
    Steps &steps = given ? *given : real;
    const QString incoming = swapFolderPath(QFileInfo(incomingFolder).absoluteFilePath());
    const QString target = swapFolderPath(QFileInfo(targetFolder).absoluteFilePath());
    const QString parent = swapParentOf(target);
    if (!QFileInfo(incoming).isDir() || incoming == target)
        return CannotPrepare;

    // 1. The new tree, whole on the disk, beside the target.
    const QString newName = besideName(target, "new");
    const QString beside = parent + QLatin1Char('/') + newName;
    if (!CheckedSave::syncTree(incoming))
        return CannotPrepare;
    if (!steps.renameFolder(incoming, beside)) {
        // Another file system: a copy, synced, and the original kept until the end.
        if (!steps.copyFolder(incoming, beside) || !CheckedSave::syncTree(beside)) {
            steps.removeFolder(beside);
            return CannotPrepare;
        }
        CheckedSave::syncFolder(parent);
    }
    const bool copied = nameTaken(incoming);

    // 2. The journal, before anything of the target moves.
    const bool hadTarget = nameTaken(target);
    const QString asideName = besideName(target, "old");
    const QString aside = parent + QLatin1Char('/') + asideName;
    const QByteArray journal = "aside=" + QFile::encodeName(hadTarget ? asideName : QString()) + "\nnew="
                               + QFile::encodeName(newName) + '\n';
    const auto giveBack = [&] {
        // The new folder goes back where it came from (or, copied, away).
        if (copied || !steps.renameFolder(beside, incoming))
            steps.removeFolder(beside);
    };
    if (!CheckedSave::writeFile(journalPath(target), journal)) {
        giveBack();
        return CannotPrepare;
    }

    // 3. The two renames.
    if (hadTarget && !steps.renameFolder(target, aside)) {
        giveBack();
        removeJournal(target);
        return CannotSetAside;
    }
    if (betweenRenames)
        betweenRenames();
    if (!steps.renameFolder(beside, target)) {
        if (hadTarget)
            steps.renameFolder(aside, target);
        giveBack();
        removeJournal(target);
        return CannotMoveIn;
    }

    // 4. The old folder goes only now, then the journal.
    if (hadTarget && !steps.removeFolder(aside))
        qWarning("folder swap: can't remove the old copy %s", qPrintable(aside));
    if (copied)
        steps.removeFolder(incoming);
    removeJournal(target);
    return Done;
}

Recovery recoverInterrupted(const QString &targetFolder)
{
    const QString target = swapFolderPath(QFileInfo(targetFolder).absoluteFilePath());
    const QString parent = swapParentOf(target);
    QFile file(journalPath(target));
    if (!file.open(QIODevice::ReadOnly))
        return NothingToDo;
    QString asideName;
    QString newName;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("aside="))
            asideName = QFile::decodeName(line.mid(6));
        else if (line.startsWith("new="))
            newName = QFile::decodeName(line.mid(4));
    }
    file.close();
    const QString aside = isPlainName(asideName) ? parent + QLatin1Char('/') + asideName : QString();
    const QString beside = isPlainName(newName) ? parent + QLatin1Char('/') + newName : QString();
    const bool hasAside = !aside.isEmpty() && QFileInfo(aside).isDir();
    const bool hasNew = !beside.isEmpty() && QFileInfo(beside).isDir();
    const bool hasTarget = nameTaken(target);

    Recovery outcome = NothingToDo;
    if (!hasTarget && hasNew) {
        // Stopped between the renames: the new folder was whole, it goes in.
        if (!CheckedSave::renameSynced(beside, target))
            return NothingToDo; // journal kept: tried again at the next start
        if (hasAside)
            FileSystemUtil::removeFolder(aside, true);
        outcome = Finished;
    } else if (!hasTarget && hasAside) {
        if (!CheckedSave::renameSynced(aside, target))
            return NothingToDo;
        outcome = Undone;
    } else if (hasTarget && hasAside) {
        // Stopped after both renames: only the old folder was left to remove.
        FileSystemUtil::removeFolder(aside, true);
        if (hasNew)
            FileSystemUtil::removeFolder(beside, true);
        outcome = Finished;
    } else if (hasTarget && hasNew) {
        // Stopped before the target moved: it is as it was.
        FileSystemUtil::removeFolder(beside, true);
        outcome = Undone;
    }
    removeJournal(target);
    return outcome;
}

} // namespace FolderSwap
