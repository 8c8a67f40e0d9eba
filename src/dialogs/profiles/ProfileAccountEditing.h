#pragma once

// Editing a profile's hosting account from the profile chooser or the main
// window: the account dialogs, then the profile written, and the user told
// when it could not be, so that an accepted dialog never stands for settings
// that are not on the disk.

class QWidget;
class UserSettings;

namespace ProfileAccountEditing {

// True when the user accepted the dialogs (the profile holds the edit, even
// when the disk refused it: closing writes it again).
bool edit(QWidget *parent, UserSettings &user);

} // namespace ProfileAccountEditing
