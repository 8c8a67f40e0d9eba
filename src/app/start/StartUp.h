#pragma once

#include <QString>

// Steps of the program's start that do not need the main window.
namespace StartUp {

// The identifier of the single instance: "/application." and the application name.
QString instanceIdentifier();

// Makes the program's folder current and adds its "bin" folder to the
// library path.
void setupWorkingFolder();

// Copies "settings.xml" from the Documents folder when the data folder has
// none, then loads the application settings.
void loadSettings();

// Finishes or undoes a replacement of the data folder that a crash cut
// (then reads the settings again). Removes what interrupted saves left in
// the data folder and the profiles'
// folders (temporary files of settings and profiles), and the unfinished
// files and folders of killed backups and restores (beside the profiles'
// sites, in the restore's work folder, and beside the archives in the
// folders the profiles' backups went to). Only once this process is the
// user's one instance.
void removeStaleTemporaries();

// Applies the stored widget style, else the platform's, and stores the name.
void applyStyle(const QString &storedStyle);

} // namespace StartUp
