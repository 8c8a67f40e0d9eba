/*
 * Deletes what an earlier build left in an output folder and the current site no longer has. Both
 * forms of run() start with isAllowed() and touch nothing when it refuses. One then takes its
 * candidates from the disk; the other takes them from a list of names, so it tests each name and
 * the folders leading to it against the disk before deleting. The two paths are cleaned once, at
 * construction, and every later comparison relies on that form.
 */
#include "generation/build/OutputFolderCleanup.h"

#include "core/files/FileSystemUtil.h"
#include "model/paths/ProjectRelativePath.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// The size test keeps a lone "/" whole, while "/site/" becomes "/site".
QString withoutTrailingSlash(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

} // namespace

OutputFolderCleanup::OutputFolderCleanup(const QString &projectFolder, const QString &outputFolder)
    : m_projectFolder(withoutTrailingSlash(QDir::cleanPath(projectFolder)))
    , m_outputFolder(withoutTrailingSlash(QDir::cleanPath(outputFolder)))
{
}

bool OutputFolderCleanup::isAllowed() const
{
    if (m_projectFolder.isEmpty() || m_outputFolder.isEmpty())
        return false;
    // fileName() gives what follows the last slash, so a path still ending in "/" would give an
    // empty name and be refused.
    const QString name = QFileInfo(m_outputFolder).fileName();
    if (name != QLatin1String("$preview") && name != QLatin1String("$distant"))
        return false;
    const QFileInfo output(m_outputFolder);
    if (output.isSymLink() || !output.isDir())
        return false;
    // The output folder must be the project folder's own child as given (no
    // other way to it, no link in between), and resolve to that child.
    if (QFileInfo(m_outputFolder).absolutePath() != QFileInfo(m_projectFolder).absoluteFilePath())
        return false;
    const QString project = QFileInfo(m_projectFolder).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist, hence the test on project
    // before the comparison.
    return !project.isEmpty() && output.canonicalFilePath() == project + QLatin1Char('/') + name;
}

bool OutputFolderCleanup::run(const QSet<QString> &kept,
                              const std::function<void(const QString &)> &removed)
{
    if (!isAllowed()) {
        qDebug() << "output clean-up refused outside the project's output folders:"
                 << m_outputFolder;
        return false;
    }
    QStringList files;
    FileSystemUtil::listFiles(m_outputFolder, files, true, nullptr);
    const QString root = m_outputFolder + QLatin1Char('/');
    for (const QString &name : std::as_const(files)) {
        if (kept.contains(name))
            continue;
        if (removed)
            removed(name);
        QFile::remove(root + name); // a link goes, its target stays
    }
    FileSystemUtil::removeEmptyFolders(m_outputFolder, true);
    // True says that the folder was allowed and the pass ran; the outcome of single deletions is
    // not part of it.
    return true;
}

bool OutputFolderCleanup::run(const QSet<QString> &lastFiles, const QSet<QString> &kept,
                              const std::function<void(const QString &)> &removed)
{
    if (!isAllowed()) {
        qDebug() << "output clean-up refused outside the project's output folders:"
                 << m_outputFolder;
        return false;
    }
    const QString root = m_outputFolder + QLatin1Char('/');
    QStringList gone;
    for (const QString &name : lastFiles) {
        if (!kept.contains(name))
            gone.append(name);
    }
    // A QSet has no fixed order; sorting makes the removed() calls come in name order.
    std::sort(gone.begin(), gone.end());
    QSet<QString> folders;
    for (const QString &name : std::as_const(gone)) {
        if (!ProjectRelativePath::isSafe(name))
            continue;
        // Every folder on the way must be a real folder of the output.
        bool linked = false;
        // For "a/b/c.png" this checks "a", then "a/b", and stops when indexOf() gives -1. The
        // folders are noted even if the file itself is already gone, so they are still removed
        // when empty.
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash > 0 && !linked;
             slash = name.indexOf(QLatin1Char('/'), slash + 1)) {
            const QFileInfo folder(root + name.left(slash));
            linked = folder.isSymLink() || !folder.isDir();
            if (!linked)
                folders.insert(name.left(slash));
        }
        if (linked)
            continue;
        const QFileInfo file(root + name);
        // exists() follows links and is false for one whose target is missing; isSymLink() keeps
        // such a link among the names to delete.
        if (!file.exists() && !file.isSymLink())
            continue;
        if (file.isDir() && !file.isSymLink())
            continue;
        if (removed)
            removed(name);
        QFile::remove(root + name); // a link goes, its target stays
    }
    // Deepest first: a folder emptied by its sub-folder's removal goes too.
    QStringList emptied(folders.begin(), folders.end());
    std::sort(emptied.begin(), emptied.end(), [](const QString &a, const QString &b) {
        // More slashes means deeper: "a/b/c" (2) comes before "a/b" (1).
        return a.count(QLatin1Char('/')) != b.count(QLatin1Char('/')) ? a.count(QLatin1Char('/')) > b.count(QLatin1Char('/'))
                                                                      : a > b;
    });
    for (const QString &folder : std::as_const(emptied))
        QDir(root).rmdir(folder); // only an empty folder goes
    return true;
}
