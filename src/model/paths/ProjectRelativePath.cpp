#include "model/paths/ProjectRelativePath.h"

#include <QStringView>

bool ProjectRelativePath::isSafe(const QString &name)
{
    if (name.isEmpty())
        return true;
    const auto separator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); };
    if (separator(name.front()) || name.contains(QChar(0)))
        return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return false; // a drive letter
    // Read in place, one component at a time: every name of a publication
    // state passes here, and copies of each would cost more than the check.
    const QStringView path(name);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !separator(path.at(i)))
            continue;
        if (path.sliced(start, i - start) == QLatin1String(".."))
            return false;
        start = i + 1;
    }
    return true;
}
