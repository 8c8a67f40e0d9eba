/*
 * Chooses the folder installation data is read from and turns program-relative names into paths.
 * The root is worked out again at each call: the folder given to setDataRoot() first, then the
 * environment variable, then "datas/" under the program folder. Each of these folders passes
 * through folderWithSlash() or is built on one that did, so path() can append a name directly.
 */
#include "core/installation/InstallationData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString &overriddenRoot()
{
    static QString root;
    return root;
}

QString folderWithSlash(const QString &folder)
{
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

} // namespace

namespace InstallationData {

QString programFolder()
{
    QString dir = QCoreApplication::applicationDirPath();
    if (dir.isEmpty())
        dir = QDir::currentPath();
    return folderWithSlash(dir);
}

QString dataRoot()
{
    if (!overriddenRoot().isEmpty())
        return overriddenRoot();
    const QString env = qEnvironmentVariable("PAVOLINE_DATA_ROOT");
    if (!env.isEmpty())
        return folderWithSlash(env);
    return programFolder() + QStringLiteral("datas/");
}

void setDataRoot(const QString &folder)
{
    overriddenRoot() = folder.isEmpty() ? QString() : folderWithSlash(folder);
}

QString path(const QString &relative)
{
    const QString rel = QDir::fromNativeSeparators(relative);
    if (QFileInfo(rel).isAbsolute())
        return rel;
    static const QString prefix = QStringLiteral("datas/");
    if (rel.startsWith(prefix))
        return dataRoot() + rel.mid(prefix.size());
    // The bare name has no slash and so misses the prefix test above. A name such as
    // "datasheet.txt" fails both tests and stays in the program folder.
    if (rel == QLatin1String("datas"))
        return dataRoot();
    return programFolder() + rel;
}

} // namespace InstallationData
