#include "dialogs/profiles/ProfileFolders.h"

#include "core/general/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

namespace {

QDate &fixedToday()
{
    static QDate date;
    return date;
}

} // namespace

namespace ProfileFolders {

QDate today()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate &date)
{
    fixedToday() = date;
}

QString removedName(const QString &login, const QDate &date)
{
    return QStringLiteral("~removed_") + login + date.toString(QStringLiteral("_yyyy-MM-dd"));
}

QString freeName(const QString &folder, const QString &base)
{
    const QStringList taken =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return uniqueFileName(taken, base, QString());
}

QString moveAside(const QString &folder, const QDate &date)
{
    QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    const QString parent = info.absolutePath();
    const QString name = freeName(parent, QStringLiteral("~") + info.fileName()
                                              + date.toString(QStringLiteral("_yyyy-MM-dd")));
    const QString target = parent + QLatin1Char('/') + name;
    if (!QDir().rename(path, target))
        return QString();
    return target;
}

} // namespace ProfileFolders
