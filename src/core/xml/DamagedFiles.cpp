/*
 * Moves an unreadable settings file out of the way and queues a message about it. keepAside()
 * renames first and queues a note only when that worked, so a failed move leaves just a warning in
 * the log. takeNotes() hands the queue over and empties it; a mutex guards the queue, so the two
 * may run on different threads.
 */
#include "core/xml/DamagedFiles.h"

#include "core/files/CheckedSave.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace DamagedFiles {

namespace {

QMutex notesMutex;
QStringList notes;

// A parser's report ("error parsing:"<path>"#<message>#line <n>#column <m>")
// told the way a user reads it: "<message> (line <n>, column <m>)".
QString readableReason(const QString &reason)
{
    const QStringList parts = reason.split(QLatin1Char('#'));
    // Any other shape, such as a message that itself holds a "#", is shown unchanged.
    if (parts.size() != 4 || !parts.at(0).startsWith(QLatin1String("error parsing:")))
        return reason;
    QString message = parts.at(1).trimmed();
    if (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return QStringLiteral("%1 (%2, %3)").arg(message, parts.at(2), parts.at(3));
}

} // namespace

QString keepAside(const QString &path, const QString &reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    // The stamp counts whole seconds: when its name is taken, "-1" is tried, then "-2".
    for (int i = 1; QFileInfo::exists(aside) && i < 100; ++i)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(i);
    if (!CheckedSave::renameSynced(path, aside)) {
        qWarning("damaged file %s could not be kept aside", qPrintable(path));
        return QString();
    }
    qWarning("damaged file %s kept as %s: %s", qPrintable(path), qPrintable(aside), qPrintable(reason));
    const QString note = QCoreApplication::translate("DamagedFiles", "msg_damaged_file_kept_aside %1 %2 %3")
                             .arg(QDir::toNativeSeparators(path), readableReason(reason), QDir::toNativeSeparators(aside));
    QMutexLocker lock(&notesMutex);
    notes.append(note);
    return aside;
}

QStringList takeNotes()
{
    QMutexLocker lock(&notesMutex);
    return std::exchange(notes, QStringList());
}

} // namespace DamagedFiles
