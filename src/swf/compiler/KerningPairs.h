#pragma once

#include <QFont>
#include <QHash>
#include <QList>

// The ordered character pairs whose two-character width the font engine may
// measure differently from the sum of the two single widths. Measuring only these
// gives the kerning that measuring every pair gives, in time that grows with the
// pairs a font can change rather than with the square of its character count.
//
// A pair is a candidate when:
// - the font that draws both characters (the requested one, or the engine's
//   fallback for characters it lacks; for a character that takes its
//   neighbour's script, also the font that draws the neighbour) names their
//   glyphs together in its layout tables (kerning, pair adjustment, cursive
//   attachment, ligatures, contextual rules);
// - the engine's normalisation changes the pair: the two compose, reorder, or a
//   character that only stays itself when it stands alone follows a mark;
// - a mark that is not drawn with zero width on its own comes second (it loses its
//   width after another character), or comes first before a character of no
//   script, a mark, or a character of a group (script, direction, category, font)
//   whose first member changes its width (it takes the script of what follows);
// - a character that no font draws stands on either side, unless it keeps a
//   script of its own beside any neighbour and has no decomposition whose parts
//   what follows could join (Hangul syllables decompose by rule and are kept),
//   and is not one that the shaper joins to the consonant after it (the
//   Malayalam dot reph):
//   the engine's stand-in for the others depends on their neighbour. One that
//   keeps its script pairs as the characters of its script do, and marks of any
//   script and unassigned or private characters take its script as punctuation
//   does;
// - a character of no script of its own (punctuation, symbols, spaces) takes the
//   script of its neighbour, and its width next to one character of that script
//   shows that the script changes it (fallback fonts and font features depend on
//   the script); so do a mark of another script and an unassigned or private
//   character (the script chooses the font that draws them and its shaping).
//   The characters of a script are grouped by the font that actually draws
//   them, one sample per group;
// - a bracket or sign whose mirror image has another width stands next to a
//   right-to-left character;
// - both join in a joining script (Arabic, Syriac, N'Ko, Mongolian...): their
//   contextual forms have other advances; Hangul jamo compose into syllables;
// - the engine measures the text only up to the first U+009C (its separator of
//   length variants), or the two halves form one surrogate pair.
namespace KerningPairs {

// For each distinct first code, the distinct second codes worth measuring, in
// ascending order. The codes come sorted ascending (as GlyphImport::codesOf gives
// them); each is drawn as its 16-bit code unit, as the import draws it.
QHash<int, QList<int>> candidates(const QFont &font, const QList<int> &codes);

} // namespace KerningPairs
