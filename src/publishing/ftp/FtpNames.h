#pragma once

// The rules for names and paths that cross the FTP connection. Names that a
// server lists, and the login folder it announces, are untrusted: they must
// name one entry, inside the space. Paths that we send must not carry line
// breaks or other control characters, which would end an FTP command early
// and start another.

#include <QString>

namespace FtpNames {

// A listed name that names one entry: no "/", "\", NUL, CR, LF or other
// control character. ("." and ".." are dropped before this check.)
bool isSafeListedName(const QString &name);

// A path that may go into an FTP command: no control character, no "\" and
// no ".." component.
bool isSafeCommandPath(const QString &path);

// The text with control characters shown as "\xNN", for messages.
QString printable(const QString &text);

} // namespace FtpNames
