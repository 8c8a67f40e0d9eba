/*
 * Appends text to a log file while an atomic switch is on; with it off, appendToLog returns before
 * touching the disk. Each call opens and closes the file itself, so no handle stays open between
 * calls.
 */
#include "core/log/DiagnosticLog.h"

#include "core/files/FileSystemUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <atomic>

namespace {

std::atomic<bool> logEnabled{false};

} // namespace

void setLogEnabled(bool on)
{
    logEnabled = on;
}

bool isLogEnabled()
{
    return logEnabled;
}

void appendToLog(const QString &text, const QString &fileName, bool truncate)
{
    if (!logEnabled)
        return;
    // A bare name resolves to the current folder, so only a name with a slash may need folders
    // created.
    const QString name = fileName.isEmpty() ? QStringLiteral("log.txt") : fileName;
    const QString path = QFileInfo(name).absoluteFilePath();
    QFile file(path);
    // No folder, no log: there is nowhere to tell it.
    if (!file.exists() && name.contains(QLatin1Char('/')) && !FileSystemUtil::createPathFolders(path))
        return;
    if (file.exists() && truncate && text.isEmpty()) {
        file.remove();
        return;
    }
    const QIODevice::OpenMode mode = QIODevice::WriteOnly
                                     | (truncate ? QIODevice::Truncate : QIODevice::Append);
    if (!file.open(mode))
        return;
    QTextStream stream(&file);
    stream << text;
}
