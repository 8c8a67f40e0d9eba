/*
 * Looks up and runs the outside programs that tests check against, and gives tests a harmless
 * browser. requireTool asks hasProgram first; for a missing program, inContinuousIntegration
 * decides whether the test is recorded as failed or skipped. run stands apart from that check and
 * blocks until the child has ended or been killed.
 */
#include "TestTools.h"

#include "project/settings/ApplicationSettings.h"

#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace TestTools {

QString python3()
{
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStringLiteral("python3");
}

bool hasProgram(const QString &program)
{
    // An absolute path skips the PATH search, but the file must be executable, not merely present.
    if (QFileInfo(program).isAbsolute())
        return QFileInfo(program).isExecutable();
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool inContinuousIntegration()
{
    if (!qEnvironmentVariableIsSet("CI"))
        return false;
    // " False " counts as off; a variable that is set but empty counts as on.
    const QString value = qEnvironmentVariable("CI").trimmed().toLower();
    return value != QLatin1String("0") && value != QLatin1String("false");
}

bool requireTool(const QString &program, const char *file, int line)
{
    if (hasProgram(program))
        return true;
    if (inContinuousIntegration()) {
        const QByteArray message = QStringLiteral("%1 is not installed: every oracle must be installed in CI "
                                                  "(scripts/install-deps)")
                                       .arg(program)
                                       .toLocal8Bit();
        // qFail only records the result and returns, so the false below must still end the
        // caller's test.
        QTest::qFail(message.constData(), file, line);
    } else {
        const QByteArray message = QStringLiteral("%1 is not installed (scripts/install-deps)").arg(program).toLocal8Bit();
        QTest::qSkip(message.constData(), file, line);
    }
    return false;
}

RunResult run(const QString &program, const QStringList &arguments, const QByteArray &input,
              int timeoutMs)
{
    RunResult r;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(10000))
        return r;
    r.started = true;
    if (!input.isEmpty())
        p.write(input);
    // Gives the child end of file; without it, a program reading its input to the end would wait
    // until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(5000);
    }
    // A killed or crashed program gives -1, as does one that never started; r.started tells them
    // apart.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

void useQuietBrowser(const QString &folder)
{
    const QString browser = folder + QStringLiteral("/quiet-browser.sh");
    QFile script(browser);
    if (script.open(QIODevice::WriteOnly)) {
        script.write("#!/bin/sh\nexit 0\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }
    ApplicationSettings::instance().setInternetBrowser(browser);
}

} // namespace TestTools
