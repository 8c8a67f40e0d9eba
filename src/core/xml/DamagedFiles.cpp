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

} // namespace

QString keepAside(const QString &path, const QString &reason)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    QString aside = path + QStringLiteral(".damaged-") + stamp;
    for (int i = 1; QFileInfo::exists(aside) && i < 100; ++i)
        aside = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(i);
    if (!CheckedSave::renameSynced(path, aside)) {
        qWarning("damaged file %s could not be kept aside", qPrintable(path));
        return QString();
    }
    qWarning("damaged file %s kept as %s: %s", qPrintable(path), qPrintable(aside), qPrintable(reason));
    const QString note = QCoreApplication::translate("DamagedFiles", "msg_damaged_file_kept_aside %1 %2 %3")
                             .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside));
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
