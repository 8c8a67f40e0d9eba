#pragma once

#include <QHash>
#include <QSet>

class QRawFont;

// The glyph pairs whose joint width a font's own tables can make differ from the
// sum of the two single widths: the pairs of its legacy "kern" table, of the
// pair-adjustment and cursive-attachment lookups of its "GPOS" table, the
// two-glyph ligatures of its "GSUB" table, and the pairs that a contextual rule
// of either table (at most two glyphs long, since nothing longer fits in a pair)
// matches. Reading these tables costs time that grows with the font's layout
// data rather than with the square of the glyph count.
namespace KerningCandidates {

// For each first glyph of the given set, the second glyphs of the set it may
// change the width of. Damaged tables give fewer pairs, never a read out of bounds.
QHash<quint32, QSet<quint32>> pairs(const QRawFont &font, const QSet<quint32> &glyphs);

} // namespace KerningCandidates
