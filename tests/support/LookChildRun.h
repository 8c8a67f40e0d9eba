#pragma once

// A test that checks windows at several screen looks runs its own executable
// again for each look, with the look's name in an environment variable: each
// child starts its application with the look's scale on an X server of its
// own. This is the parent's side: the child's run and what it printed.

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

struct LookChildRun
{
    bool finished = false;   // ended within the bound, on its own
    bool passed = false;     // ended normally, with exit code 0
    bool noScreen = false;   // the child found no X server to start
    QString out;             // what the child printed

    // Runs this executable with variable=look; at most ten minutes.
    static LookChildRun of(const char *variable, const char *look)
    {
        LookChildRun result;
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(variable), QString::fromLatin1(look));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(), {});
        result.finished = run.waitForFinished(600000);
        result.out = QString::fromLocal8Bit(run.readAllStandardOutput());
        result.noScreen = result.out.contains(QLatin1String("SKIP Xvfb"));
        result.passed = result.finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
        return result;
    }
};
