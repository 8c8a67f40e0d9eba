#pragma once

#include <QString>
#include <QStringList>

// Files of settings (the program's settings, a profile) that exist but cannot
// be read are not silently replaced by defaults: the damaged file is renamed
// aside ("name.damaged-<date and time>", its permissions kept, since a
// profile holds passwords), and a note for the user is kept until the main
// window can show it (settings are read before any window exists).
namespace DamagedFiles {

// Renames the file aside and notes it; returns the new path, empty when the
// file could not be moved (then nothing is to replace it either).
QString keepAside(const QString &path, const QString &reason);

// The notes not shown yet, in the user's language; emptied.
QStringList takeNotes();

} // namespace DamagedFiles
