#include "core/files/ConfinedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ConfinedPath {

Verdict check(const QString &root, const QString &path, bool withLast, QString *offending)
{
    const QString base = QDir::cleanPath(QDir::fromNativeSeparators(root));
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(path));
    if (offending)
        offending->clear();
    if (cleaned == base)
        return Verdict::Inside;
    const QString prefix = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
    if (base.isEmpty() || !cleaned.startsWith(prefix)) {
        if (offending)
            *offending = cleaned;
        return Verdict::Outside;
    }
    const QStringList parts = cleaned.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString walked = base;
    const qsizetype checked = withLast ? parts.size() : parts.size() - 1;
    for (qsizetype i = 0; i < checked; ++i) {
        walked = walked.endsWith(QLatin1Char('/')) ? walked + parts.at(i) : walked + QLatin1Char('/') + parts.at(i);
        const QFileInfo info(walked);
        if (info.isSymLink()) {
            if (offending)
                *offending = walked;
            return Verdict::LinkOnTheWay;
        }
        if (!info.exists())
            break; // nothing deeper exists yet: what is made there is ours
    }
    return Verdict::Inside;
}

} // namespace ConfinedPath
