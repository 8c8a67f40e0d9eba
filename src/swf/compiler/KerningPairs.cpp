#include "swf/compiler/KerningPairs.h"

#include "swf/compiler/KerningCandidates.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <algorithm>

namespace KerningPairs {

namespace {

QString unit(int code)
{
    return QString(QChar(char16_t(code & 0xFFFF)));
}

bool isMark(QChar c)
{
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        // Thai and Lao AM are letters that the engine splits into a mark and a vowel.
        return c.unicode() == 0x0E33 || c.unicode() == 0x0EB3;
    }
}

bool joinsForward(QChar c)
{
    const QChar::JoiningType type = c.joiningType();
    return type == QChar::Joining_Dual || type == QChar::Joining_Left || type == QChar::Joining_Causing;
}

bool joinsBackward(QChar c)
{
    const QChar::JoiningType type = c.joiningType();
    return type == QChar::Joining_Dual || type == QChar::Joining_Right || type == QChar::Joining_Causing;
}

// A character that is drawn in its own script whatever stands next to it: one
// of a script of its own (not common, inherited or unassigned, which take their
// neighbour's) that is drawn as a character (not a mark, separator, control,
// format, surrogate, private-use or unassigned code point).
bool keepsItsOwnScript(QChar c)
{
    static_assert(QChar::Other_NotAssigned - QChar::Separator_Space == 7, "separators and others are one run of categories");
    const QChar::Script script = c.script();
    const bool ownScript = script != QChar::Script_Common && script != QChar::Script_Inherited && script != QChar::Script_Unknown;
    const bool drawnAsACharacter = c.category() < QChar::Separator_Space || c.category() > QChar::Other_NotAssigned;
    return ownScript && drawnAsACharacter && !isMark(c);
}

// A precomposed Hangul syllable; those without a final consonant (LV) compose
// with a trailing consonant jamo that follows them, the others (LVT) do not.
bool isHangulSyllable(int code)
{
    return code >= 0xAC00 && code <= 0xD7A3;
}
bool isHangulLV(int code)
{
    return isHangulSyllable(code) && (code - 0xAC00) % 28 == 0;
}

// Conjoining vowel and trailing consonant jamo: they compose with what precedes.
bool isJamoFollower(char16_t c)
{
    return (c >= 0x1160 && c <= 0x11FF) || (c >= 0xD7B0 && c <= 0xD7FF);
}

// The characters that begin a canonical composition (the first of the two
// characters a composite decomposes into), over all of Unicode.
const QSet<char32_t> &compositionFirsts()
{
    static const QSet<char32_t> firsts = [] {
        QSet<char32_t> found;
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            if (QChar::decompositionTag(c) != QChar::Canonical)
                continue;
            const QList<uint> parts = QChar::decomposition(c).toUcs4();
            if (parts.size() == 2)
                found.insert(char32_t(parts.first()));
        }
        return found;
    }();
    return firsts;
}

// Whether normalisation may change the character followed by a mark. It
// cannot for a starter without decomposition that begins no composition: the
// pair's decomposition is the character and the mark's, nothing reorders
// across a starter, and nothing composes with it, so the pair normalises to
// the character and the mark normalised alone.
bool mayJoinAFollowingMark(QChar c)
{
    return c.isSurrogate() || c.decompositionTag() != QChar::NoDecomposition || c.combiningClass() != 0
           || compositionFirsts().contains(c.unicode());
}

// A glyph of a given font; the same index in two fonts is two glyphs.
struct Glyph
{
    int font;
    quint32 index;
    bool operator==(const Glyph &o) const = default;
};
size_t qHash(const Glyph &g, size_t seed = 0)
{
    return ::qHash(quint64(g.font) << 32 | g.index, seed);
}

// The glyphs the engine draws one character with, and the fonts they come from.
struct Drawing
{
    QList<QRawFont> fonts;
    QHash<int, QList<Glyph>> glyphsOf; // code -> glyphs

    int fontIndex(const QRawFont &raw)
    {
        const qsizetype at = fonts.indexOf(raw);
        if (at >= 0)
            return int(at);
        fonts.append(raw);
        return int(fonts.size() - 1);
    }
};

Drawing draw(const QFont &font, const QList<int> &distinct)
{
    Drawing drawing;
    for (int code : distinct) {
        QTextLayout layout(unit(code), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QList<Glyph> glyphs;
        const QList<QGlyphRun> runs = layout.glyphRuns();
        for (const QGlyphRun &run : runs) {
            // The engine's stand-in for missing characters has no font tables.
            const QRawFont raw = run.rawFont();
            if (!raw.isValid() || raw.fontTable("cmap").isEmpty()) {
                glyphs.append({-1, 0});
                continue;
            }
            const int f = drawing.fontIndex(raw);
            for (quint32 index : run.glyphIndexes())
                glyphs.append({f, index});
        }
        drawing.glyphsOf.insert(code, glyphs);
    }
    return drawing;
}

} // namespace

QHash<int, QList<int>> candidates(const QFont &font, const QList<int> &codes)
{
    QList<int> distinct = codes;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    QHash<int, QSet<int>> pairs;
    if (distinct.isEmpty())
        return {};

    const QFontMetricsF metrics(font);
    const Drawing drawing = draw(font, distinct);
    QList<int> everything, marks, widthLosers, joiningSeconds, unstable, lowSurrogates;
    QStringList markForms; // each mark in composed form
    QSet<int> anyNeighbour; // pairs with everything, on either side
    QSet<int> missing; // drawn by no font
    for (int code : distinct) {
        const QChar c(char16_t(code & 0xFFFF));
        everything.append(code);
        // What no font draws is shown as a stand-in chosen for the script it is
        // drawn in. A character of a script of its own keeps that script beside
        // any neighbour, so it keeps the stand-in it has alone and pairs as the
        // drawn characters of its script do. Any other may change with any
        // neighbour: one that takes its neighbour's script (no script of its own,
        // a mark), one not drawn as a character (controls, separators, unassigned
        // code points), one drawn as the stand-ins of its decomposition (what
        // follows can join the parts). Hangul syllables decompose by rule alike.
        const QList<Glyph> glyphs = drawing.glyphsOf.value(code);
        const bool drawn = !glyphs.isEmpty() && std::none_of(glyphs.begin(), glyphs.end(), [](const Glyph &g) { return g.font < 0 || g.index == 0; });
        if (!drawn)
            missing.insert(code);
        // The shaper joins a Malayalam dot reph to the consonant after it, into
        // one cluster drawn as one stand-in.
        const bool joinsTheNextConsonant = code == 0x0D4E;
        if (!drawn && (joinsTheNextConsonant
                       || !(keepsItsOwnScript(c) && (c.decompositionTag() == QChar::NoDecomposition || isHangulSyllable(code)))))
            anyNeighbour.insert(code);
        if (isMark(c)) {
            marks.append(code);
            markForms.append(unit(code).normalized(QString::NormalizationForm_C));
            if (metrics.horizontalAdvance(unit(code)) != 0)
                widthLosers.append(code);
        }
        if (joinsBackward(c))
            joiningSeconds.append(code);
        if (unit(code).normalized(QString::NormalizationForm_C) != unit(code))
            unstable.append(code);
        if (c.isLowSurrogate())
            lowSurrogates.append(code);
    }

    // Pairs that the layout tables of the font drawing both characters name.
    // A character that takes its neighbour's script (no script of its own, a
    // mark, an unassigned or private one) may be drawn beside it by the font
    // that draws the neighbour, where that font has it: its glyph in each
    // font that has it counts in that font's tables too.
    QHash<int, QList<Glyph>> glyphsBeside = drawing.glyphsOf;
    for (int code : distinct) {
        const QChar c(char16_t(code & 0xFFFF));
        const QChar::Script script = c.script();
        if (!(script == QChar::Script_Common || script == QChar::Script_Inherited || script == QChar::Script_Unknown || isMark(c)))
            continue;
        QList<Glyph> &glyphs = glyphsBeside[code];
        for (qsizetype f = 0; f < drawing.fonts.size(); ++f) {
            if (std::any_of(glyphs.begin(), glyphs.end(), [f](const Glyph &g) { return g.font == f; }))
                continue;
            const QList<quint32> indexes = drawing.fonts.at(f).glyphIndexesForString(unit(code));
            if (indexes.size() == 1 && indexes.first() != 0)
                glyphs.append({int(f), indexes.first()});
        }
    }
    QList<QSet<quint32>> glyphSets(drawing.fonts.size());
    QHash<Glyph, QList<int>> codesOf;
    for (auto it = glyphsBeside.constBegin(); it != glyphsBeside.constEnd(); ++it) {
        for (const Glyph &g : it.value()) {
            if (g.font < 0)
                continue;
            glyphSets[g.font].insert(g.index);
            codesOf[g].append(it.key());
        }
    }
    QList<QHash<quint32, QSet<quint32>>> tables;
    for (qsizetype f = 0; f < drawing.fonts.size(); ++f)
        tables.append(KerningCandidates::pairs(drawing.fonts.at(f), glyphSets.at(f)));
    QHash<int, QSet<int>> tablePairs;
    for (int first : distinct) {
        for (const Glyph &g : glyphsBeside.value(first)) {
            if (g.font < 0)
                continue;
            const auto seconds = tables.at(g.font).constFind(g.index);
            if (seconds == tables.at(g.font).constEnd())
                continue;
            for (quint32 second : *seconds) {
                for (int code : codesOf.value(Glyph{g.font, second}))
                    tablePairs[first].insert(code);
            }
        }
    }
    auto named = [&tablePairs](int first, int second) {
        const auto seconds = tablePairs.constFind(first);
        return seconds != tablePairs.constEnd() && seconds->contains(second);
    };

    auto add = [&pairs](int first, const QSet<int> &seconds) {
        if (!seconds.isEmpty())
            pairs[first].unite(seconds);
    };
    // A character of no script of its own (punctuation, symbols, spaces, marks of
    // several scripts) takes its neighbour's script, which can change the font
    // that draws it (the fallback fonts depend on the script) or the font's
    // features that apply to it. One neighbour per script shows whether it does.
    // The neighbour is one whose pairs with the character the tables do not name,
    // so that what it shows is the script's doing and not the pair's kerning (the
    // named pairs are measured anyway), and of the direction of the script's
    // first plain character, drawn by its font.
    QHash<int, double> widths;
    auto width = [&](const QString &text) { return metrics.horizontalAdvance(text); };
    auto widthOf = [&](int code) {
        auto it = widths.constFind(code);
        if (it == widths.constEnd())
            it = widths.insert(code, width(unit(code)));
        return it.value();
    };
    auto drawnBy = [&drawing](int code) {
        const QList<Glyph> glyphs = drawing.glyphsOf.value(code);
        return glyphs.isEmpty() ? -1 : glyphs.first().font;
    };
    auto sameKind = [&](int a, int b) {
        return QChar(char16_t(a & 0xFFFF)).direction() == QChar(char16_t(b & 0xFFFF)).direction() && drawnBy(a) == drawnBy(b);
    };
    // Beside a character of a script of its own, a mark of any script and an
    // unassigned or private character take its script too. The script chooses
    // the fallback font that draws them where the requested font does not
    // (the one that draws the letter, another, or none: then the script's
    // stand-in), and the shaping of the font that does, so they are tried
    // against each script as punctuation is. Characters are grouped by script
    // and by the font that draws them (two fonts drawing one script are two
    // groups, whatever fonts the machine has); those that no font draws also by
    // how they are drawn (direction, stand-ins, a Hangul syllable that can take
    // a final consonant).
    QHash<QByteArray, QList<int>> byScript;
    QList<int> takers; // what takes the script of its neighbour
    for (int code : distinct) {
        const QChar c(char16_t(code & 0xFFFF));
        const QChar::Script script = c.script();
        if (script == QChar::Script_Common || script == QChar::Script_Inherited) {
            takers.append(code);
            continue;
        }
        if (script == QChar::Script_Unknown || isMark(c))
            takers.append(code);
        QByteArray key = QByteArray::number(int(script)) + ' ' + QByteArray::number(drawnBy(code));
        if (missing.contains(code) && !anyNeighbour.contains(code)) {
            key += ' ' + QByteArray::number(int(c.direction())) + (isHangulLV(code) ? " LV" : "");
            for (const Glyph &g : drawing.glyphsOf.value(code))
                key += ' ' + QByteArray::number(g.font) + ':' + QByteArray::number(g.index);
        }
        byScript[key].append(code);
    }
    for (auto it = byScript.constBegin(); it != byScript.constEnd(); ++it) {
        const QList<int> &members = it.value();
        auto plain = [&](int code) { return !anyNeighbour.contains(code) && !isMark(QChar(char16_t(code & 0xFFFF))); };
        const auto firstPlain = std::find_if(members.begin(), members.end(), plain);
        for (int other : takers) {
            auto neighbour = std::find_if(firstPlain, members.end(), [&](int code) {
                return plain(code) && sameKind(code, *firstPlain) && !named(code, other) && !named(other, code);
            });
            if (neighbour == members.end())
                neighbour = firstPlain;
            const bool changes = neighbour == members.end()
                                 || width(unit(*neighbour) + unit(other)) != widthOf(*neighbour) + widthOf(other)
                                 || width(unit(other) + unit(*neighbour)) != widthOf(*neighbour) + widthOf(other);
            if (!changes)
                continue;
            for (int member : members) {
                pairs[member].insert(other);
                pairs[other].insert(member);
            }
        }
    }

    // Next to a right-to-left character a neutral bracket or sign is drawn
    // mirrored, with its mirror's width.
    QList<int> rightToLeft, mirrored;
    for (int code : distinct) {
        const QChar c(char16_t(code & 0xFFFF));
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            rightToLeft.append(code);
            break;
        default:
            break;
        }
        if (c.hasMirrored() && widthOf(code) != width(QString(c.mirroredChar())))
            mirrored.append(code);
    }
    const QSet<int> rightToLeftSet(rightToLeft.begin(), rightToLeft.end());
    for (int code : mirrored) {
        add(code, rightToLeftSet);
        for (int other : rightToLeft)
            pairs[other].insert(code);
    }

    // The second characters of each rule, as sets made once.
    const auto setOf = [](const QList<int> &codes) { return QSet<int>(codes.begin(), codes.end()); };
    const QSet<int> everythingSet = setOf(everything), marksSet = setOf(marks), unstableSet = setOf(unstable);
    const QSet<int> joiningSet = setOf(joiningSeconds), lowSurrogateSet = setOf(lowSurrogates);
    const QSet<int> widthLoserSet = setOf(widthLosers);
    QSet<int> followers = widthLoserSet + anyNeighbour;
    for (int code : distinct) {
        if (isJamoFollower(char16_t(code & 0xFFFF)))
            followers.insert(code);
    }

    // A mark at the start of the text takes the script of the character after it
    // (a mark never begins a script run of its own), and that script's features
    // may change the mark's width. The followers are grouped by what their own
    // drawing depends on (script, direction, category, font); one member of a
    // group shows whether the group changes the mark, as one neighbour per script
    // does for characters of no script above. What has no script of its own,
    // marks, characters no font draws and surrogate halves follow it anyway.
    QSet<int> afterAMark;
    QHash<quint64, QList<int>> groups;
    for (int code : distinct) {
        const QChar c(char16_t(code & 0xFFFF));
        const QChar::Script script = c.script();
        if (script == QChar::Script_Common || script == QChar::Script_Inherited || isMark(c) || anyNeighbour.contains(code)
            || c.isSurrogate()) {
            afterAMark.insert(code);
            continue;
        }
        const quint64 key = quint64(script) << 40 | quint64(c.direction()) << 32 | quint64(c.category()) << 24 | quint32(drawnBy(code) + 1);
        groups[key].append(code);
    }
    auto afterWidthLoser = [&](int mark) {
        QSet<int> seconds = afterAMark;
        for (const QList<int> &members : std::as_const(groups)) {
            const int sample = members.first();
            if (width(unit(mark) + unit(sample)) != widthOf(mark) + widthOf(sample))
                seconds.unite(setOf(members));
        }
        return seconds;
    };

    QString pair(2, QChar());
    for (int first : distinct) {
        const QChar c(char16_t(first & 0xFFFF));
        if (c.unicode() == 0x009C || anyNeighbour.contains(first)) {
            add(first, everythingSet);
            continue;
        }
        if (widthLoserSet.contains(first))
            add(first, afterWidthLoser(first));
        add(first, followers);
        if (joinsForward(c))
            add(first, joiningSet);
        if (c.isHighSurrogate())
            add(first, lowSurrogateSet);
        // A character that normalisation replaces (a singleton, an excluded
        // composite) is only kept as itself when no mark stands next to it.
        if (isMark(c))
            add(first, unstableSet);
        if (unstableSet.contains(first))
            add(first, marksSet);
        // Composition and canonical reordering with a following mark.
        if (!mayJoinAFollowingMark(c))
            continue;
        const QString alone = unit(first).normalized(QString::NormalizationForm_C);
        pair[0] = c;
        for (qsizetype m = 0; m < marks.size(); ++m) {
            pair[1] = QChar(char16_t(marks.at(m) & 0xFFFF));
            const QString normalized = pair.normalized(QString::NormalizationForm_C);
            const QString &form = markForms.at(m);
            const bool apart = normalized.size() == alone.size() + form.size() && QStringView(normalized).first(alone.size()) == alone
                               && QStringView(normalized).sliced(alone.size()) == form;
            if (!apart)
                pairs[first].insert(marks.at(m));
        }
    }

    for (auto it = tablePairs.constBegin(); it != tablePairs.constEnd(); ++it)
        add(it.key(), it.value());

    QHash<int, QList<int>> result;
    for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it) {
        QList<int> seconds(it.value().begin(), it.value().end());
        std::sort(seconds.begin(), seconds.end());
        result.insert(it.key(), seconds);
    }
    return result;
}

} // namespace KerningPairs
