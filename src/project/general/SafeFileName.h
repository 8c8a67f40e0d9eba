#pragma once

#include <QString>

// Names that a user types and that become one file or folder name (profiles,
// pages): refused when empty, "." or "..", when they start with "~" (the mark
// of a removed profile), or hold a "/", a "\", ":" or a control character.
bool isSafeFileName(const QString &name);

// What a profile's name may hold while it is typed: words of letters (any
// script), digits, marks, "_", "-", "." and "@", separated by single spaces.
// The name is shown as typed ("Lena Photo") and is its folder's name, which
// these characters keep safe on every system we run on.
QString profileNamePattern();
