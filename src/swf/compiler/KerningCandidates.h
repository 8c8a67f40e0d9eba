#pragma once

#include <QHash>
#include <QList>
#include <QSet>

class QRawFont;

// The glyph pairs whose width a font can change: the pairs of its legacy "kern"
// table, of the pair-adjustment lookups of its "GPOS" table and the two-glyph
// ligatures of its "GSUB" table. Measuring only these pairs
// gives the same kerning as measuring every pair, in time that grows with the
// font's kerning data rather than with the square of the glyph count.
namespace KerningCandidates {

// For each first glyph of the given set, the second glyphs of the set it may kern with.
QHash<quint32, QSet<quint32>> pairs(const QRawFont &font, const QSet<quint32> &glyphs);

} // namespace KerningCandidates
