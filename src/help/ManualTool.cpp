/*
 * Starts an external program, waits for it within fixed limits and reduces the outcome to one
 * result value; it also works out which help generator to start. Output is logged only when the
 * program ran to its end and failed.
 */
#include "help/ManualTool.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>

namespace ManualTool {

namespace {
constexpr int toolTimeoutMs = 30000;
}

Result run(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    // Error output is merged in, so the single readAll() below gets both streams in order.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(toolTimeoutMs))
        return NotStarted;
    if (!process.waitForFinished(toolTimeoutMs)) {
        process.kill();
        // Gives the killed process a moment to end before the QProcess is destroyed.
        process.waitForFinished(1000);
        return NotFinished;
    }
    // The exit code means something only after a normal exit, so the status is tested first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QByteArray output = process.readAll().trimmed();
        if (!output.isEmpty())
            qWarning().noquote() << QFileInfo(program).fileName() << ":" << QString::fromLocal8Bit(output);
        return Failed;
    }
    return Succeeded;
}

QString generatorFor(const QString &documentationSourceFolder)
{
    const QString own = QDir(documentationSourceFolder).filePath(QStringLiteral("bin/qhelpgenerator"));
    if (QFileInfo(own).isFile())
        return own;
    return QDir(QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath))
        .filePath(QStringLiteral("qhelpgenerator"));
}

} // namespace ManualTool
