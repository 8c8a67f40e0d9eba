/*
 * Turns a list of characters into an embedded font record by asking Qt's font engine for each
 * glyph's outline, advance and box. importFont drives it: it makes the font, gets the sorted
 * codes, trims them to what the record can count, fills outlines, advances and bounds under one
 * shared index, and last adds the kerning pairs. The codes must stay sorted from codesOf to
 * kerning, which finds them by binary search. At 1024 pixels one pixel is one font unit, so
 * measured values are truncated but not scaled.
 */
#include "swf/compiler/GlyphImport.h"

#include "swf/compiler/GlyphFilter.h"
#include "swf/compiler/KerningPairs.h"
#include "swf/compiler/ShapeMaker.h"
#include "swf/core/SwfMessages.h"
#include "swf/records/FontTextTags.h"
#include "swf/records/TextStructures.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <cmath>

using namespace swfml;

namespace GlyphImport {

namespace {
// Cuts towards zero on both sides: 12.9 gives 12 and -12.9 gives -12.
int truncated(double v)
{
    return int(std::trunc(v));
}
} // namespace

QFont requestedFont(const Request &request)
{
    // The lookup uses the decoded family, "My%20Font" as "My Font"; the record keeps the encoded
    // name.
    const QString family = QUrl::fromPercentEncoding(request.name);
    QFont font(family);
    font.setPixelSize(1024);
    font.setWeight(request.style.contains('b') ? QFont::Bold : QFont::Normal);
    font.setStyle(request.style.contains('i') ? QFont::StyleItalic : QFont::StyleNormal);
    font.setKerning(true);
    return font;
}

QList<int> codesOf(const Request &request)
{
    QList<int> codes;
    const QList<uint> ucs4 = request.glyphs.toUcs4();
    for (uint c : ucs4) {
        // toUcs4 joins a surrogate pair into one value above 0xFFFF, so such a character is
        // dropped whole rather than as two halves.
        if (c > 0xFFFF || !GlyphFilter::allowedInXml(c))
            continue;
        codes.append(int(c) - request.offset);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

QList<KerningPair> kerning(const QFont &font, const QList<int> &codes, bool exhaustive, qsizetype *total)
{
    QList<KerningPair> result;
    qsizetype counted = 0;
    // Runs at each return, so total is also set, to 0, when there are no codes.
    const auto report = qScopeGuard([&] {
        if (total)
            *total = counted;
    });
    if (codes.isEmpty())
        return result;
    const QFontMetricsF metrics(font);
    QHash<int, double> widths;
    auto unit = [](int c) { return QString(QChar(char16_t(c & 0xFFFF))); };
    auto width = [&](int c) {
        auto it = widths.constFind(c);
        if (it != widths.constEnd())
            return it.value();
        const double w = metrics.horizontalAdvance(unit(c));
        widths.insert(c, w);
        return w;
    };
    // One two-character text, rewritten in place for each pair.
    QString pair(2, QChar());
    auto adjustmentOf = [&](int a, int b) {
        pair[0] = QChar(char16_t(a & 0xFFFF));
        pair[1] = QChar(char16_t(b & 0xFFFF));
        // Single widths of 700 and 650 with a pair width of 1300 give -50: the pair is set 50
        // units closer.
        return metrics.horizontalAdvance(pair) - width(a) - width(b);
    };
    // A pair is kept while the table can count it; the others are only counted.
    auto keep = [&](int a, int b, double adjustment, qsizetype times) {
        if (adjustment == 0)
            return;
        // With 65530 pairs held and 10 more to add, room is 5: five are appended, yet counted
        // grows by 10.
        const qsizetype room = qMax<qsizetype>(0, maxKerningPairs - result.size());
        for (qsizetype k = 0; k < qMin(times, room); ++k)
            result.append({a, b, truncated(adjustment)});
        counted += times;
    };
    auto measure = [&](int a, int b) { keep(a, b, adjustmentOf(a, b), 1); };

    if (exhaustive) {
        for (int a : codes) {
            for (int b : codes)
                measure(a, b);
        }
        return result;
    }

    // Only the pairs whose width the engine may measure differently from the sum
    // of the single widths, in the order of the exhaustive walk: i outer, j inner,
    // each code as often as it occurs in the list.
    // A repeated code repeats its pairs: each pair is measured once.
    const QHash<int, QList<int>> candidates = KerningPairs::candidates(font, codes);
    QHash<quint32, double> measured;
    for (int a : codes) {
        const auto seconds = candidates.constFind(a);
        if (seconds == candidates.constEnd())
            continue;
        for (int b : *seconds) {
            // The span of b in the sorted codes tells how often it occurs. For codes 65, 65, 86
            // and the pair 65, 86 the span is 1 and the outer loop comes twice, so the pair is
            // listed twice, as in the exhaustive walk.
            const auto [from, to] = std::equal_range(codes.begin(), codes.end(), b);
            if (from == to)
                continue;
            // Both 16-bit codes fit in one key: 0x41 and 0x56 make 0x00410056.
            const quint32 key = (quint32(a & 0xFFFF) << 16) | quint32(b & 0xFFFF);
            auto known = measured.constFind(key);
            if (known == measured.constEnd())
                known = measured.insert(key, adjustmentOf(a, b));
            keep(a, b, known.value(), to - from);
        }
    }
    return result;
}

std::unique_ptr<DefineFont2> importFont(const Request &request, int *ascentOut)
{
    auto record = std::make_unique<DefineFont2>();
    const QFont font = requestedFont(request);
    const QFontMetricsF metrics(font);
    QList<int> codes = codesOf(request);
    // The font counts its glyphs in a word: those it cannot count are left out,
    // as the glyph list read from a description leaves them out, never counted
    // modulo 65536.
    if (codes.size() > maxGlyphs) {
        SwfMessages::outf("WARNING: font %s has %lli glyphs, only %i kept\n", request.name.constData(),
                          qint64(codes.size()), maxGlyphs);
        // The codes are sorted, so the highest ones go.
        codes.resize(maxGlyphs);
    }
    const int count = int(codes.size());

    // The glyph slots must exist before the loop, which reaches them by index.
    record->glyphs.setGlyphCount(count);
    record->glyphCount = uint16_t(count);
    record->hasLayout = true;
    record->ascent = uint16_t(truncated(metrics.ascent()));
    record->descent = uint16_t(truncated(metrics.descent()));
    record->leading = uint16_t(truncated(metrics.leading()));
    record->wideGlyphOffsets = true;
    record->wideMap = true;
    if (request.style.contains('i'))
        record->italic = font.style() != QFont::StyleNormal;
    if (request.style.contains('b'))
        record->bold = font.weight() > QFont::Normal;
    record->name = request.name;

    for (int k = 0; k < count; ++k) {
        const int c = codes[k];
        const QChar unit(char16_t(c & 0xFFFF));
        auto advance = std::make_unique<Short>();
        advance->value = int16_t(truncated(metrics.horizontalAdvance(QString(unit))));
        record->advance.append(std::move(advance));
        // Gives back the offset codesOf took off: 0xF041 with offset 0xF000 is drawn as 0x41 and
        // mapped as 0xF041.
        record->glyphs.setMap(k, (c & 0xFFFF) + request.offset);

        // The two factors are the inverses of the 64 and -64 applied to each point below; they
        // must change together.
        ShapeMaker maker(record->glyphs.glyph(k)->edges, 1.0 / 64, -1.0 / 64);
        maker.setStyle(1, -1, -1);
        QPainterPath path;
        // The text starts at the origin on the baseline, so what rises above the baseline has a
        // negative y.
        path.addText(0, 0, font, QString(unit));

        const int elements = path.elementCount();
        int i = 0;
        while (i < elements) {
            // One contour: from a move to the next move.
            int end = i + 1;
            while (end < elements && path.elementAt(end).type != QPainterPath::MoveToElement)
                ++end;
            for (int e = i; e < end; ++e) {
                const QPainterPath::Element el = path.elementAt(e);
                switch (el.type) {
                case QPainterPath::MoveToElement:
                    maker.moveTo(64 * el.x, -64 * el.y);
                    break;
                case QPainterPath::LineToElement:
                    maker.lineTo(64 * el.x, -64 * el.y);
                    break;
                case QPainterPath::CurveToElement:
                    // A curve takes three elements: el and c2 are its control points, a its end.
                    // Advancing e by 2 steps over the two data elements; a curve cut short by the
                    // contour's end is left out.
                    if (e + 2 < end) {
                        const QPainterPath::Element c2 = path.elementAt(e + 1);
                        const QPainterPath::Element a = path.elementAt(e + 2);
                        maker.cubicTo(64 * el.x, -64 * el.y, 64 * c2.x, -64 * c2.y, 64 * a.x, -64 * a.y);
                        e += 2;
                    }
                    break;
                default:
                    break;
                }
            }
            maker.close();
            i = end;
        }
        // A blank: the engine's path holds at most its first move.
        if (elements == 0)
            maker.moveTo(0, 0);
        maker.finish();

        auto bounds = std::make_unique<Rectangle>();
        // A glyph without bounds still appends its rectangle, so that index k means the same glyph
        // in bounds, advance and glyphs.
        if (maker.hasBounds())
            bounds->setBounds(truncated(maker.minX()), truncated(maker.maxX()), truncated(maker.minY()), truncated(maker.maxY()));
        record->bounds.append(std::move(bounds));
    }

    if (font.kerning()) {
        qsizetype total = 0;
        // codes is already trimmed here, so no pair names a character that was left out.
        const QList<KerningPair> pairs = kerning(font, codes, false, &total);
        // The pair count is a 16-bit field.
        if (total > pairs.size())
            SwfMessages::errf("WARNING: %lli kerning pairs, only %i kept\n", qint64(total), int(pairs.size()));
        for (const KerningPair &pair : pairs) {
            auto k = std::make_unique<WideKerning>();
            k->a = uint16_t(pair.first);
            k->b = uint16_t(pair.second);
            k->adjustment = int16_t(pair.adjustment);
            record->wideKerning.append(std::move(k));
        }
        // Fits the 16-bit field because kerning returns at most 65535 pairs.
        record->kerningCount = uint16_t(record->wideKerning.size());
    }
    if (ascentOut)
        *ascentOut = truncated(metrics.ascent());
    return record;
}

} // namespace GlyphImport
