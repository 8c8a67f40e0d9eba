#pragma once

// The publication account of a test profile: a folder on this computer, as a
// user sets it up in the account dialog. Saved with the profile; with
// `selectNow`, the profile's publication in this run uses it at once (the
// main window read the profile's account when it started).

#include <QString>

namespace FolderAccount {

bool publishInto(const QString &login, const QString &folder, bool selectNow);

} // namespace FolderAccount
