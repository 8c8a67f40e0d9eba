#pragma once

#include <QString>

// Escaping shared by the menu's writers.
namespace DynMenuText {

// Text for a single-quoted JavaScript string: the shared JavaScript escaping
// (backslash, line ends, quotes, "<", non-ASCII) and the apostrophe.
QString jsSingleQuoted(const QString &text);

// A menu label in the form the menu script shows: entities, blanks as
// non-breaking spaces, apostrophes as "&lsquo;".
QString scriptLabel(const QString &label);

} // namespace DynMenuText
