/*
 * Copies the fixture tree file by file, keeping each file's path relative to the fixture's root,
 * and gives up at the first failure.
 */
#include "ManualFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace ManualFixture {

bool copyTo(const QString &folder)
{
    const QDir source(QStringLiteral(PAVOLINE_HELP_FIXTURE_DIR));
    QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = QDir(folder).filePath(source.relativeFilePath(path));
        // QFile::copy never overwrites, so a target that already exists fails the copy.
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(path, target))
            return false;
    }
    return QDir().mkpath(QDir(folder).filePath(QStringLiteral("generated")));
}

} // namespace ManualFixture
