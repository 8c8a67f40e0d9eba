#pragma once

#include <QString>

// Text safe between single quotes of a JavaScript literal, also inside an
// HTML script element: backslash, both quotes, carriage return, line feed,
// the line and paragraph separators escaped, and "</" written "<\/". For
// identifiers, folders, stamps and codes that are otherwise written as they are.
QString escapeJsSingleQuoted(const QString &text);
