#pragma once

// The logs of the publishing windows (publisher console, web-space log,
// redirection log) show what the program, the server and the user's names
// say, as plain text: a server reply with "<", "&" or quotes is shown as it
// came, never read as mark-up and never shown as character references.

class QPlainTextEdit;
class QString;
class QTextEdit;

namespace ConsoleLog {

// Adds text at the end of the log: on a new line, or on the current one.
void append(QTextEdit *log, const QString &text, bool newLine = true);
// The same for a log that may grow long: a plain text view lays out only
// what it shows, so a long log costs nothing more to add to or resize.
void append(QPlainTextEdit *log, const QString &text, bool newLine = true);

} // namespace ConsoleLog
