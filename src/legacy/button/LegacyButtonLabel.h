#pragma once

#include <QString>

// The label of a previous-format simple button, from the text it stored in the
// old text markup: "&nbsp;" and the soft line break "<br w>" become blanks and
// decimal character references ("&#233;") become their characters. Any other
// markup is left as it stands, because the old button showed it so.
//
// Page files are input we did not write: a reference whose number is not a
// character XML can hold (none, 0, above 65535, or half of a surrogate pair)
// is copied as it stands rather than decoded, and a digit run of any length
// reads in time linear in its length without overflowing.
QString legacyButtonLabel(const QString &text);
