#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// A short token of lower-case base-36 digits made from the local clock: the
// time identity of modification stamps and component identifiers.
//
// The clock text "yyMdhmsz" (fields without leading zeros) is split in two
// halves, each written in base 36. That form alone repeats within a
// millisecond and is ambiguous between fields, so the process remembers the
// last token it gave out: a token is always greater (as a base-36 number)
// than the one before, and therefore never given twice in one process.
QString uniqueTimeName();

// The clock-derived token for one moment, without the uniqueness rule.
QString timeNameOf(const QDateTime &moment);

// Replaces the clock that uniqueTimeName reads (tests); an empty function
// restores the system clock. Also forgets the last token given out.
void setUniqueTimeNameClock(std::function<QDateTime()> clock);
