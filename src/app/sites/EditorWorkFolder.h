#pragma once

#include <QString>
#include <QStringList>

// The folder below the data folder's "~temp" where this editor works (a
// restore unpacks its archive there). Every editor running on one home
// folder has its own, held by a lock for as long as the editor runs: the
// start-up clean-up of a second editor removes only the folders of editors
// that no longer run, never the one a restore is working in.
namespace EditorWorkFolder {

// This editor's folder, ending with "/"; made, and its lock taken, at the
// first call. Empty, with the system's reason in error, when it cannot be
// made.
QString path(QString *error = nullptr);

// Removes the work folders (and their locks) of the editors that no longer
// run; those whose lock a running editor holds are left alone. The names
// of what could not be removed.
QStringList removeUnheld();

} // namespace EditorWorkFolder
