#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Small helpers for tests that use outside programs as independent oracles.
namespace TestTools {

// Debian's python3 (its modules, such as pyftpdlib, belong to that interpreter).
QString python3();

// True when the program can be found on PATH (or is an absolute existing path).
bool hasProgram(const QString &program);

// True in continuous integration: the variable CI is set (and not "0" or "false").
bool inContinuousIntegration();

// True when the oracle 'program' can be run. When it cannot, the calling test
// is recorded as skipped; in continuous integration, where every oracle is
// installed on purpose, as failed, so that a half-installed machine never
// turns strong checks into skips. The caller returns at once on false:
// REQUIRE_TOOL does both.
bool requireTool(const QString &program, const char *file, int line);

struct RunResult
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool started = false;
};

// Runs a program to its end (with an optional standard input), at most timeoutMs.
RunResult run(const QString &program, const QStringList &arguments,
              const QByteArray &input = QByteArray(), int timeoutMs = 60000);

// Makes the program open sites in a "browser" that does nothing (a script
// written in folder), so that a test's preview never starts a real one.
void useQuietBrowser(const QString &folder);

} // namespace TestTools

// Ends the calling test function (skipped, or failed in CI) unless 'program' can be run.
#define REQUIRE_TOOL(program)                                                                      \
    do {                                                                                           \
        if (!TestTools::requireTool((program), __FILE__, __LINE__))                                \
            return;                                                                                \
    } while (false)
