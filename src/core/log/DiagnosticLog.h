#pragma once

#include <QString>

// A switchable text log for diagnostic builds. Off at start; nothing in the
// program turns it on, so normally no log file is ever written.
void setLogEnabled(bool on);
bool isLogEnabled();

// Appends the text, as it is, to the log file ("log.txt" when the name is
// empty, relative to the current folder). With truncate the file is emptied
// first, and an empty text then removes the file. Failures leave no trace.
void appendToLog(const QString &text, const QString &fileName = QString(), bool truncate = false);
