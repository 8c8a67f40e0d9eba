#pragma once

#include <QString>

// The text of a standard dialog button ("OK", "Cancel", "Close", "&No"…) in
// the interface language: Qt 6 keeps these texts in the "QPlatformTheme"
// context, Qt 5 kept them in "QDialogButtonBox"; the source text when neither
// translates it.
QString standardButtonText(const char *source);
