#pragma once

#include <QString>

// A text style's alignment as its stored form keeps it. Memory may hold an
// unset alignment (every bit) or several bits at once; the stored form holds
// one of left, centre, right and justify, and copies made in memory settle
// the value the same way.
namespace StoredTextAlignment {

// The stored text of an alignment.
QString toStored(int align);
// The alignment a stored text gives (older pages stored numbers).
int fromStored(const QString &stored);
// What an alignment becomes once stored and read back.
inline int settled(int align)
{
    return fromStored(toStored(align));
}

} // namespace StoredTextAlignment
