#pragma once

// The publication account of a test profile: a folder on this computer (or a
// server), as a user sets it up in the account dialog. Saved with the profile; with
// `selectNow`, the profile's publication in this run uses it at once (the
// main window read the profile's account when it started).

#include <QString>

class PublicationSettings;

namespace FolderAccount {

bool publishInto(const QString &login, const QString &folder, bool selectNow);
// The same with an account of any kind (a server's).
bool publishWith(const QString &login, const PublicationSettings &account, bool selectNow);

} // namespace FolderAccount
