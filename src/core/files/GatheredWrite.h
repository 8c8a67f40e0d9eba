#pragma once

// A file written whole, atomically and checked as CheckedSave writes one,
// from parts that stay where they are: a site-wide file of many megabytes
// kept as blocks (the search index, the sitemap) is handed to the system
// block by block in a few calls, instead of being copied into one buffer
// first at every build that writes it.

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace GatheredWrite {

// Writes the parts one after the other as the whole file path; missing
// folders are made. False (the previous file left as it was) when any
// byte could not be written, and for an empty path. With ownerOnly the new
// file is readable by its owner only from its first byte on.
bool writeFile(const QString &path, const QList<QByteArrayView> &parts, QString *error = nullptr,
               bool ownerOnly = false);

} // namespace GatheredWrite
