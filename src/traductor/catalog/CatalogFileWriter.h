#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole catalogue file at once through a temporary file renamed over
// the target, so that a failed write leaves the previous file intact and a
// file the running program has mapped (release files) is never truncated.
// Missing folders are created. False with *error set on any failure.
bool writeCatalogFile(const QString &fileName, const QByteArray &bytes, QString *error);
