#pragma once

#include <QByteArray>
#include <QFont>
#include <QList>
#include <QString>
#include <memory>

namespace swfml {
class DefineFont2;
}

// Builds an embedded font (DefineFont2) from a system font through Qt's font
// engine at 1024 pixels, the 1024-unit em square of SWF fonts: outlines, advances,
// bounds, kerning pairs, ascent, descent and leading.
namespace GlyphImport {

struct Request
{
    QByteArray style;   // "b" anywhere: bold; "i" anywhere: italic
    QString glyphs;     // the characters to embed
    QByteArray name;    // percent-encoded family; kept as the record's name
    int offset = 0;     // subtracted from each character before the lookup (symbol fonts)
};

struct KerningPair
{
    int first;
    int second;
    int adjustment;
    bool operator==(const KerningPair &o) const = default;
};

QFont requestedFont(const Request &request);

// Character codes (already minus the offset), sorted, duplicates kept. Characters
// beyond 16 bits and those XML cannot hold are skipped.
QList<int> codesOf(const Request &request);

std::unique_ptr<swfml::DefineFont2> importFont(const Request &request, int *ascent = nullptr);

// Kerning of every ordered pair of the codes (sorted ascending, as codesOf gives
// them; i outer, j inner), pairs with a
// non-zero two-character width difference only. The quick form measures only
// the pairs whose width the engine may change (KerningPairs) and gives the same
// list; the exhaustive one measures all, in time that grows with the square of
// the code count.
// At most maxKerningPairs pairs are returned (the table counts them in a word);
// total, when given, receives how many pairs there are in all.
QList<KerningPair> kerning(const QFont &font, const QList<int> &codes, bool exhaustive = false,
                           qsizetype *total = nullptr);

// The most glyphs and kerning pairs a font record can count (16-bit fields).
constexpr int maxGlyphs = 0xFFFF;
constexpr int maxKerningPairs = 0xFFFF;

} // namespace GlyphImport
