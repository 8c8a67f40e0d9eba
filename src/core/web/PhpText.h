#pragma once

#include <QString>

// The inside of a double-quoted PHP string literal that reads back as the
// text: backslash, dollar sign and double quote are escaped, so that no text
// from a page file or an editor field can end the literal, expand a variable
// ("$x", "{$x}", "${x}") or form an escape sequence. Everything else is kept
// as it is; line ends stay part of the text (callers that write header values
// remove them first).
QString phpDoubleQuotedText(const QString &text);
