#pragma once

// The publication account of a test profile: a folder on this computer (or a
// server), as a user sets it up in the account dialog. Saved with the profile; with
// a window to select it in, that window's publication uses it at once (the
// window read the profile's account when it started).

#include <QString>

class MainWindow;
class PublicationSettings;

namespace FolderAccount {

bool publishInto(const QString &login, const QString &folder, MainWindow *selectIn);
// The same with an account of any kind (a server's).
bool publishWith(const QString &login, const PublicationSettings &account, MainWindow *selectIn);

} // namespace FolderAccount
