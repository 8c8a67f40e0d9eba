#include "generation/build/OutputFolderCleanup.h"

#include "core/files/FileSystemUtil.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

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
    return true;
}
