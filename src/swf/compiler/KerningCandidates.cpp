/*
 * Collects candidate pairs by decoding a font's binary layout tables directly, without laying out
 * any text. The entry point at the bottom hands each table and one shared map to a walker for that
 * table; the GPOS and GSUB walkers go through the lookup list and pass each subtable to a reader
 * chosen by its type. The readers turn coverage and class tables into sets limited to the
 * requested glyphs, then join those sets into pairs. They only add to the map, so the order of
 * tables and lookups does not affect the result. Scripts and features are not consulted, so a pair
 * found here may still be inactive in a given text.
 */
#include "swf/compiler/KerningCandidates.h"

#include <QByteArray>
#include <QRawFont>


namespace KerningCandidates {

namespace {

// Bounds-checked big-endian reads over a font table.
struct Table
{
    QByteArray data;
    // Takes an offset and a byte count; the end may coincide with the end of the data. With 10
    // bytes, ok(8, 2) holds and ok(9, 2) does not.
    bool ok(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= data.size(); }
    quint16 u16(qsizetype at) const
    {
        // Reading past the end gives 0 instead of failing. The readers rely on this: a count that
        // lies outside the data becomes 0 and its loop does not run.
        if (!ok(at, 2))
            return 0;
        // The casts to uchar matter where char is signed, since a byte of 0x80 or more would
        // otherwise widen to a negative number. The bytes 0x01 0x2C give 300.
        return quint16((uchar(data[at]) << 8) | uchar(data[at + 1]));
    }
    quint32 u32(qsizetype at) const { return (quint32(u16(at)) << 16) | u16(at + 2); }
};

using PairMap = QHash<quint32, QSet<quint32>>;

// Coverage table: glyph -> coverage index, for the glyphs of the set only.
// Calls f for each glyph of the set within [start, end], walking whichever of the
// two is shorter.
template<typename F>
void forEachIn(quint32 start, quint32 end, const QSet<quint32> &glyphs, F f)
{
    // A reversed range holds no glyph. Leaving here also keeps the unsigned subtraction below from
    // wrapping round.
    if (end < start)
        return;
    // With 100 glyphs in the set, the range 10 to 12 is walked directly in three steps, while the
    // range 0 to 65535 is answered by testing the 100 glyphs. A damaged or very wide range
    // therefore costs no more than the set's size.
    if (end - start < quint32(glyphs.size())) {
        for (quint32 g = start; g <= end; ++g) {
            if (glyphs.contains(g))
                f(g);
        }
    } else {
        for (quint32 g : glyphs) {
            if (g >= start && g <= end)
                f(g);
        }
    }
}

// Glyphs the table does not cover are absent from the result, so callers can iterate over it
// without testing for a missing index. The index selects the glyph's record in the arrays of the
// subtable that owns the coverage. It comes from the font unchecked, so callers compare it with
// their own record count.
QHash<quint32, int> coverage(const Table &t, qsizetype at, const QSet<quint32> &glyphs)
{
    QHash<quint32, int> result;
    const quint16 format = t.u16(at);
    if (format == 1) {
        // Format 1 is a plain list of glyphs, and the position in the list is the coverage index.
        const int count = t.u16(at + 2);
        for (int i = 0; i < count && t.ok(at + 4 + 2 * i, 2); ++i) {
            const quint32 g = t.u16(at + 4 + 2 * i);
            if (glyphs.contains(g))
                result.insert(g, i);
        }
    } else if (format == 2) {
        const int ranges = t.u16(at + 2);
        for (int r = 0; r < ranges && t.ok(at + 4 + 6 * r, 6); ++r) {
            const qsizetype rec = at + 4 + 6 * r;
            const quint32 start = t.u16(rec);
            const quint32 end = t.u16(rec + 2);
            const int startIndex = t.u16(rec + 4);
            // Indexes run on through a range from its start index: for a range 40 to 50 starting
            // at index 7, glyph 43 gets 10.
            forEachIn(start, end, glyphs, [&](quint32 g) { result.insert(g, int(startIndex + (g - start))); });
        }
    }
    return result;
}

// For rules that need only membership and have no records to look up by coverage index.
QSet<quint32> covered(const Table &t, qsizetype at, const QSet<quint32> &glyphs)
{
    const QHash<quint32, int> found = coverage(t, at, glyphs);
    return QSet<quint32>(found.keyBegin(), found.keyEnd());
}

// Looks up a single glyph, where classes() below groups the whole set in one pass. A glyph that
// the table does not list is in class 0, which is a real class that rules and pair values can
// refer to, not an error.
int classOf(const Table &t, qsizetype at, quint32 glyph)
{
    const quint16 format = t.u16(at);
    if (format == 1) {
        const quint32 start = t.u16(at + 2);
        const quint32 count = t.u16(at + 4);
        // Format 1 is an array of classes for consecutive glyphs from start on. With start 20 and
        // count 5, glyph 22 reads the third entry, at offset 6 + 4.
        if (glyph >= start && glyph < start + count)
            return t.u16(at + 6 + 2 * qsizetype(glyph - start));
    } else if (format == 2) {
        const int ranges = t.u16(at + 2);
        for (int r = 0; r < ranges && t.ok(at + 4 + 6 * r, 6); ++r) {
            const qsizetype rec = at + 4 + 6 * r;
            if (glyph >= t.u16(rec) && glyph <= t.u16(rec + 2))
                return t.u16(rec + 4);
        }
    }
    return 0;
}

// Class definition table: class -> the glyphs of the set in it.
QHash<int, QSet<quint32>> classes(const Table &t, qsizetype at, const QSet<quint32> &glyphs)
{
    QHash<int, QSet<quint32>> result;
    QSet<quint32> classified;
    const quint16 format = t.u16(at);
    if (format == 1) {
        const quint32 start = t.u16(at + 2);
        const quint32 count = t.u16(at + 4);
        // With start and count both 0, start + count - 1 would wrap to the largest quint32 and the
        // range would take in every glyph.
        if (count > 0) {
            forEachIn(start, start + count - 1, glyphs, [&](quint32 g) {
                const qsizetype value = at + 6 + 2 * qsizetype(g - start);
                // Entries of 0 and entries beyond the data are left unclassified here, so the last
                // loop puts those glyphs in class 0.
                if (t.ok(value, 2) && t.u16(value) != 0) {
                    result[t.u16(value)].insert(g);
                    classified.insert(g);
                }
            });
        }
    } else if (format == 2) {
        const int ranges = t.u16(at + 2);
        for (int r = 0; r < ranges && t.ok(at + 4 + 6 * r, 6); ++r) {
            const qsizetype rec = at + 4 + 6 * r;
            const int value = t.u16(rec + 4);
            if (value == 0)
                continue;
            forEachIn(t.u16(rec), t.u16(rec + 2), glyphs, [&](quint32 g) {
                // The first range naming a glyph decides, as classOf reads it.
                if (!classified.contains(g)) {
                    result[value].insert(g);
                    classified.insert(g);
                }
            });
        }
    }
    // Every other glyph is in class 0.
    for (quint32 g : glyphs) {
        if (!classified.contains(g))
            result[0].insert(g);
    }
    return result;
}

// Adds the full product: each first glyph is paired with each second one.
void addAll(const QSet<quint32> &firsts, const QSet<quint32> &seconds, PairMap &out)
{
    // Without this test, out[f] would create entries with no second glyphs.
    if (seconds.isEmpty())
        return;
    for (quint32 f : firsts)
        out[f].unite(seconds);
}

// The size in bytes of a value record. Each bit set in the low byte of the format stands for one
// 16-bit field that is present, so format 0x0005 has two bits set and takes 4 bytes, and format 0
// takes none.
int valueSize(quint16 format)
{
    return 2 * __builtin_popcount(format & 0xFF);
}

// Expects an even size. A size of 0 gives false, so pairs whose value formats are both empty are
// never recorded.
bool nonZero(const Table &t, qsizetype at, int size)
{
    for (int i = 0; i < size; i += 2) {
        if (t.u16(at + i) != 0)
            return true;
    }
    return false;
}

// Pair adjustment. Format 1 lists second glyphs one by one for each covered first glyph; format 2
// holds a matrix of values indexed by the classes of the two glyphs. In both, a pair counts as
// soon as any field of either glyph's value is non-zero.
void pairPos(const Table &t, qsizetype sub, const QSet<quint32> &glyphs, PairMap &out)
{
    const quint16 format = t.u16(sub);
    const QHash<quint32, int> firsts = coverage(t, sub + t.u16(sub + 2), glyphs);
    if (firsts.isEmpty())
        return;
    const int size1 = valueSize(t.u16(sub + 4));
    const int size2 = valueSize(t.u16(sub + 6));
    if (format == 1) {
        const int setCount = t.u16(sub + 8);
        for (auto it = firsts.constBegin(); it != firsts.constEnd(); ++it) {
            // Sets are stored by coverage index, so an index at or beyond the count has no set to
            // read.
            if (it.value() >= setCount)
                continue;
            const qsizetype set = sub + t.u16(sub + 10 + 2 * it.value());
            const int count = t.u16(set);
            // A record is the second glyph's 2 bytes followed by both values. With a 2-byte first
            // value and an empty second one it takes 4 bytes, and the third record starts at set +
            // 10.
            const int record = 2 + size1 + size2;
            for (int i = 0; i < count && t.ok(set + 2 + qsizetype(record) * i, record); ++i) {
                const qsizetype rec = set + 2 + qsizetype(record) * i;
                const quint32 second = t.u16(rec);
                if (glyphs.contains(second) && nonZero(t, rec + 2, size1 + size2))
                    out[it.key()].insert(second);
            }
        }
    } else if (format == 2) {
        const qsizetype class1 = sub + t.u16(sub + 8);
        const qsizetype class2 = sub + t.u16(sub + 10);
        const int class1Count = t.u16(sub + 12);
        const int class2Count = t.u16(sub + 14);
        const int record = size1 + size2;
        // The seconds grouped by class, and per first class the seconds it moves:
        // walking every first against every glyph would grow with their product.
        QHash<int, QSet<quint32>> secondsOfClass;
        for (quint32 g : glyphs) {
            const int c2 = classOf(t, class2, g);
            // A class at or beyond the count has no column in the matrix; reading it would land in
            // the next row.
            if (c2 < class2Count)
                secondsOfClass[c2].insert(g);
        }
        QHash<int, QSet<quint32>> movedBy;
        for (auto it = firsts.constBegin(); it != firsts.constEnd(); ++it) {
            const int c1 = classOf(t, class1, it.key());
            if (c1 >= class1Count)
                continue;
            // First glyphs of one class share a matrix row, so the row is read for the first of
            // them and reused for the rest. The set is stored even when it is empty, so that a row
            // without values is not read again either.
            auto moved = movedBy.constFind(c1);
            if (moved == movedBy.constEnd()) {
                QSet<quint32> seconds;
                for (auto s = secondsOfClass.constBegin(); s != secondsOfClass.constEnd(); ++s) {
                    // Rows are first classes, columns second classes. With 3 columns and 4-byte
                    // records, first class 2 and second class 1 give cell 2 * 3 + 1 = 7, which
                    // lies 28 bytes past the start of the matrix at sub + 16.
                    const qsizetype rec = sub + 16 + (qsizetype(c1) * class2Count + s.key()) * record;
                    if (t.ok(rec, record) && nonZero(t, rec, record))
                        seconds.unite(s.value());
                }
                moved = movedBy.insert(c1, seconds);
            }
            if (!moved->isEmpty())
                out[it.key()].unite(*moved);
        }
    }
}


// Cursive attachment moves the second glyph to the first one's exit point, which
// changes the pair's width: glyphs with an exit anchor before those with an entry.
void cursive(const Table &t, qsizetype sub, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.u16(sub) != 1)
        return;
    const QHash<quint32, int> found = coverage(t, sub + t.u16(sub + 2), glyphs);
    const int count = t.u16(sub + 4);
    QSet<quint32> exits;
    QSet<quint32> entries;
    for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
        if (it.value() >= count)
            continue;
        // Each record is two offsets, the entry anchor and then the exit anchor; 0 means that the
        // glyph has no such anchor. A glyph may have both and so appear on either side of a pair.
        const qsizetype rec = sub + 6 + 4 * qsizetype(it.value());
        if (t.u16(rec) != 0)
            entries.insert(it.key());
        if (t.u16(rec + 2) != 0)
            exits.insert(it.key());
    }
    addAll(exits, entries, out);
}

// Contextual rules (GSUB 5 and 6, GPOS 7 and 8, one layout for both tables). A rule
// reads a sequence of backtrack, input and lookahead glyphs; in a two-character text
// only sequences of two can match, and then the two positions are the pair.
void contextual(const Table &t, qsizetype sub, bool chained, const QSet<quint32> &glyphs, PairMap &out)
{
    const quint16 format = t.u16(sub);
    if (format == 1 || format == 2) {
        const QHash<quint32, int> firstIndex = coverage(t, sub + t.u16(sub + 2), glyphs);
        if (firstIndex.isEmpty())
            return;
        const QSet<quint32> firsts(firstIndex.keyBegin(), firstIndex.keyEnd());
        // Format 2 names classes; format 1 glyphs. Both give one set per position.
        QHash<int, QSet<quint32>> backClasses, inputClasses, aheadClasses;
        qsizetype setsAt;
        if (format == 2) {
            if (chained) {
                backClasses = classes(t, sub + t.u16(sub + 4), glyphs);
                inputClasses = classes(t, sub + t.u16(sub + 6), glyphs);
                aheadClasses = classes(t, sub + t.u16(sub + 8), glyphs);
                setsAt = sub + 10;
            } else {
                inputClasses = classes(t, sub + t.u16(sub + 4), glyphs);
                backClasses = aheadClasses = inputClasses;
                setsAt = sub + 6;
            }
        } else {
            setsAt = sub + 4;
        }
        // The glyphs that a rule's value stands for at one position. A glyph outside the requested
        // set gives an empty set, from which addAll makes no pairs.
        auto members = [&](const QHash<int, QSet<quint32>> &byClass, quint16 value) {
            if (format == 2)
                return byClass.value(value);
            return glyphs.contains(value) ? QSet<quint32>{value} : QSet<quint32>{};
        };
        QHash<int, QSet<quint32>> byIndex; // format 1: coverage index -> glyphs
        if (format == 1) {
            for (auto it = firstIndex.constBegin(); it != firstIndex.constEnd(); ++it)
                byIndex[it.value()].insert(it.key());
        }
        const int setCount = t.u16(setsAt);
        for (int s = 0; s < setCount && t.ok(setsAt + 2 + 2 * s, 2); ++s) {
            const quint16 setOffset = t.u16(setsAt + 2 + 2 * s);
            // A zero offset means that no rules start with this class or glyph. Following it would
            // read the subtable's own header as a rule set.
            if (setOffset == 0)
                continue;
            // The glyphs that start the input of this set's rules.
            const QSet<quint32> starts = format == 2 ? inputClasses.value(s) & firsts : byIndex.value(s);
            if (starts.isEmpty())
                continue;
            const qsizetype set = sub + setOffset;
            const int ruleCount = t.u16(set);
            for (int r = 0; r < ruleCount && t.ok(set + 2 + 2 * r, 2); ++r) {
                qsizetype at = set + t.u16(set + 2 + 2 * r);
                int back = 0;
                quint16 backFirst = 0;
                if (chained) {
                    back = t.u16(at);
                    backFirst = t.u16(at + 2);
                    // Steps over the backtrack count and its glyphs to the input count. Only the
                    // first backtrack value is kept, since a rule with more than one cannot pass
                    // the length test below.
                    at += 2 + 2 * qsizetype(back);
                }
                const int input = t.u16(at);
                // The first input glyph is not stored in the rule, because the set already implies
                // it, so the array begins with the second. In an unchained rule a count of
                // substitutions or adjustments comes before that array, hence 4 instead of 2.
                const quint16 inputSecond = t.u16(at + (chained ? 2 : 4));
                at += (chained ? 2 : 4) + 2 * qsizetype(qMax(0, input - 1));
                const int ahead = chained ? t.u16(at) : 0;
                const quint16 aheadFirst = chained ? t.u16(at + 2) : 0;
                // The test on input is needed besides the sum: one backtrack glyph, no input and
                // one lookahead glyph also add up to 2.
                if (input < 1 || back + input + ahead != 2)
                    continue;
                // Three splits remain: backtrack 1 with input 1, input 2 alone, or input 1 with
                // lookahead 1. A backtrack glyph stands before the input in the text, so there it
                // becomes the first of the pair.
                if (back == 1)
                    addAll(members(backClasses, backFirst), starts, out);
                else if (input == 2)
                    addAll(starts, members(inputClasses, inputSecond), out);
                else
                    addAll(starts, members(aheadClasses, aheadFirst), out);
            }
        }
    } else if (format == 3) {
        // Coverage per position.
        QList<QSet<quint32>> sequence;
        if (chained) {
            qsizetype at = sub + 2;
            const int back = t.u16(at);
            // Longer sequences cannot match two glyphs. Leaving before the loop also avoids
            // reading a coverage table for each entry of a large count.
            if (back > 2)
                return;
            QList<QSet<quint32>> backward;
            // Backtrack positions are stored from the input outwards, nearest first; prepending
            // puts them back into text order.
            for (int i = 0; i < back; ++i)
                backward.prepend(covered(t, sub + t.u16(at + 2 + 2 * i), glyphs));
            sequence += backward;
            at += 2 + 2 * qsizetype(back);
            const int input = t.u16(at);
            if (input > 2)
                return;
            for (int i = 0; i < input; ++i)
                sequence.append(covered(t, sub + t.u16(at + 2 + 2 * i), glyphs));
            at += 2 + 2 * qsizetype(input);
            const int ahead = t.u16(at);
            if (ahead > 2)
                return;
            for (int i = 0; i < ahead; ++i)
                sequence.append(covered(t, sub + t.u16(at + 2 + 2 * i), glyphs));
        } else {
            const int input = t.u16(sub + 2);
            if (input > 2)
                return;
            for (int i = 0; i < input; ++i)
                sequence.append(covered(t, sub + t.u16(sub + 6 + 2 * i), glyphs));
        }
        // Each part may hold up to two positions by itself, so only the total shows whether the
        // rule spans exactly one pair.
        if (sequence.size() == 2)
            addAll(sequence.at(0), sequence.at(1), out);
    }
}

// Reverse chained single substitution (GSUB 8): a coverage-based rule.
void reverseChained(const Table &t, qsizetype sub, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.u16(sub) != 1)
        return;
    const QSet<quint32> input = covered(t, sub + t.u16(sub + 2), glyphs);
    const int back = t.u16(sub + 4);
    // The lookahead count follows the backtrack offsets, so it is at sub + 6 without backtrack and
    // at sub + 8 with one.
    const qsizetype aheadAt = sub + 6 + 2 * qsizetype(back);
    const int ahead = t.u16(aheadAt);
    // The input is always a single glyph, so exactly one context glyph, on either side, makes a
    // pair.
    if (back + ahead != 1)
        return;
    if (back == 1)
        addAll(covered(t, sub + t.u16(sub + 6), glyphs), input, out);
    else
        addAll(input, covered(t, sub + t.u16(aheadAt + 2), glyphs), out);
}

// Walks the whole lookup list, whose offset is at byte 8 of the header, and sends each subtable to
// its reader. Lookup types without a branch here add no pairs.
void gpos(const Table &t, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.data.size() < 10)
        return;
    const qsizetype lookups = t.u16(8);
    const int count = t.u16(lookups);
    for (int l = 0; l < count; ++l) {
        const qsizetype lookup = lookups + t.u16(lookups + 2 + 2 * l);
        const quint16 type = t.u16(lookup);
        const int subCount = t.u16(lookup + 4);
        for (int s = 0; s < subCount; ++s) {
            qsizetype sub = lookup + t.u16(lookup + 6 + 2 * s);
            quint16 subType = type;
            // Type 9 is an extension: its subtable holds the real type and a 32-bit offset,
            // counted from the extension subtable itself, for data beyond the reach of 16-bit
            // offsets.
            if (type == 9) {
                subType = t.u16(sub + 2);
                sub = sub + t.u32(sub + 4);
            }
            if (subType == 2)
                pairPos(t, sub, glyphs, out);
            else if (subType == 3)
                cursive(t, sub, glyphs, out);
            else if (subType == 7 || subType == 8)
                contextual(t, sub, subType == 8, glyphs, out);
        }
    }
}

// Two-glyph ligatures (GSUB type 4) change a pair's width as kerning does.
void ligatures(const Table &t, qsizetype sub, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.u16(sub) != 1)
        return;
    const QHash<quint32, int> firsts = coverage(t, sub + t.u16(sub + 2), glyphs);
    const int setCount = t.u16(sub + 4);
    for (auto it = firsts.constBegin(); it != firsts.constEnd(); ++it) {
        if (it.value() >= setCount)
            continue;
        const qsizetype set = sub + t.u16(sub + 6 + 2 * it.value());
        const int count = t.u16(set);
        for (int i = 0; i < count && t.ok(set + 2 + 2 * i, 2); ++i) {
            const qsizetype ligature = set + t.u16(set + 2 + 2 * i);
            // The component count includes the first glyph, which is known from the coverage table
            // and not stored again. A count of 2 therefore leaves one stored component, the second
            // glyph, at offset 4.
            if (t.u16(ligature + 2) != 2)
                continue;
            const quint32 second = t.u16(ligature + 4);
            if (glyphs.contains(second))
                out[it.key()].insert(second);
        }
    }
}

// The counterpart of gpos() for substitutions: the list is laid out alike, but the type numbers
// differ, with 7 as the extension type.
void gsub(const Table &t, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.data.size() < 10)
        return;
    const qsizetype lookups = t.u16(8);
    const int count = t.u16(lookups);
    for (int l = 0; l < count; ++l) {
        const qsizetype lookup = lookups + t.u16(lookups + 2 + 2 * l);
        const quint16 type = t.u16(lookup);
        const int subCount = t.u16(lookup + 4);
        for (int s = 0; s < subCount; ++s) {
            qsizetype sub = lookup + t.u16(lookup + 6 + 2 * s);
            quint16 subType = type;
            if (type == 7) {
                subType = t.u16(sub + 2);
                sub = sub + t.u32(sub + 4);
            }
            if (subType == 4)
                ligatures(t, sub, glyphs, out);
            else if (subType == 5 || subType == 6)
                contextual(t, sub, subType == 6, glyphs, out);
            else if (subType == 8)
                reverseChained(t, sub, glyphs, out);
        }
    }
}

// Reads the version 0 layout of the table, a 4-byte header followed by subtables one after
// another. A table of another version adds nothing.
void kern(const Table &t, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.data.size() < 4 || t.u16(0) != 0)
        return;
    const int tables = t.u16(2);
    qsizetype at = 4;
    for (int i = 0; i < tables && t.ok(at, 14); ++i) {
        const int length = t.u16(at + 2);
        const quint16 coverageBits = t.u16(at + 4);
        // The high byte of the coverage field is the subtable's format. Only format 0, a plain
        // list of pairs, is read; others are stepped over by their length.
        if ((coverageBits >> 8) == 0) {
            const int pairs = t.u16(at + 6);
            // The list begins 14 bytes into the subtable, after its 6-byte header and 8 bytes that
            // hold the pair count and binary search values. Each entry is left glyph, right glyph
            // and value, 2 bytes each.
            for (int p = 0; p < pairs && t.ok(at + 14 + 6 * p, 6); ++p) {
                const qsizetype rec = at + 14 + 6 * p;
                const quint32 left = t.u16(rec);
                const quint32 right = t.u16(rec + 2);
                if (t.u16(rec + 4) != 0 && glyphs.contains(left) && glyphs.contains(right))
                    out[left].insert(right);
            }
        }
        // A length of 0 would leave the position unchanged and read the same subtable again for
        // each remaining count.
        if (length <= 0)
            break;
        at += length;
    }
}

} // namespace

QHash<quint32, QSet<quint32>> pairs(const QRawFont &font, const QSet<quint32> &glyphs)
{
    PairMap out;
    // Qt returns an empty array for a table that the font lacks, and the size test at the top of
    // each walker then returns without adding anything.
    kern(Table{font.fontTable("kern")}, glyphs, out);
    gpos(Table{font.fontTable("GPOS")}, glyphs, out);
    gsub(Table{font.fontTable("GSUB")}, glyphs, out);
    return out;
}

} // namespace KerningCandidates
