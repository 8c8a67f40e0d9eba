#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Helpers for tests that build and inspect small file trees in a temporary folder.
namespace FileFixture {

// Writes a file, creating its parent folders; a failure fails the calling test.
void writeFile(const QString &path, const QByteArray &data);

// The file's content, or "<missing>" when it cannot be read.
QByteArray readFile(const QString &path);

// Every path under a folder, relative and sorted (links and dot-files included).
QStringList tree(const QString &folder);

} // namespace FileFixture
