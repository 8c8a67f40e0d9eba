#pragma once

#include <QString>

// Names that a user types and that become one file or folder name (profiles,
// pages): refused when empty, "." or "..", when they start with "~" (the mark
// of a removed profile), or hold a "/", a "\", ":" or a control character.
bool isSafeFileName(const QString &name);

// A profile is shown by the name the user typed ("Émilie's Bakery", "Smith &
// Sons") and kept in a folder of the data folder named after it. The folder
// name keeps letters (any script), digits, marks, blanks, "_", "-", "." and
// "@" as they are, and writes every other character as "%" and the two hex
// digits of each of its UTF-8 bytes ("Émilie%27s Bakery"), as well as a
// leading "." or "~": safe on every system we run on, and read back to the
// name. Profiles made when names could hold only those characters keep
// their folders: both names are the same.
QString profileFolderName(const QString &name);
// The name a profile's folder stands for; a folder that no name gives (made
// by hand) is shown by its own name.
QString profileDisplayName(const QString &folder);
