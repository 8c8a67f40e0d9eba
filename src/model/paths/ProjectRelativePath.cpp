#include "model/paths/ProjectRelativePath.h"

#include <QStringList>

bool ProjectRelativePath::isSafe(const QString &name)
{
    if (name.isEmpty())
        return true;
    QString path = name;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return false;
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return false; // a drive letter
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}
