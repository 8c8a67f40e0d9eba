#pragma once

#include <QString>

// Names that a user types and that become one file or folder name (profiles,
// pages): refused when empty, "." or "..", when they start with "~" (the mark
// of a removed profile), or hold a "/", a "\", ":" or a control character.
bool isSafeFileName(const QString &name);
