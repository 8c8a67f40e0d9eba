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


} // namespace TestTools
