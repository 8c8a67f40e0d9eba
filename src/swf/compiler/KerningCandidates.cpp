#include "swf/compiler/KerningCandidates.h"

#include <QByteArray>
#include <QRawFont>


namespace KerningCandidates {

namespace {

// Bounds-checked big-endian reads over a font table.
struct Table
{
    QByteArray data;
    bool ok(qsizetype at, qsizetype n) const { return at >= 0 && n >= 0 && at + n <= data.size(); }
    quint16 u16(qsizetype at) const
    {
        if (!ok(at, 2))
            return 0;
        return quint16((uchar(data[at]) << 8) | uchar(data[at + 1]));
    }
    quint32 u32(qsizetype at) const { return (quint32(u16(at)) << 16) | u16(at + 2); }
};

using PairMap = QHash<quint32, QSet<quint32>>;

// Coverage table: glyph -> coverage index, for the glyphs of the set only.
QHash<quint32, int> coverage(const Table &t, qsizetype at, const QSet<quint32> &glyphs)
{
    QHash<quint32, int> result;
    const quint16 format = t.u16(at);
    if (format == 1) {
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
            for (quint32 g : glyphs) {
                if (g >= start && g <= end)
                    result.insert(g, int(startIndex + (g - start)));
            }
        }
    }
    return result;
}

int classOf(const Table &t, qsizetype at, quint32 glyph)
{
    const quint16 format = t.u16(at);
    if (format == 1) {
        const quint32 start = t.u16(at + 2);
        const quint32 count = t.u16(at + 4);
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

int valueSize(quint16 format)
{
    return 2 * __builtin_popcount(format & 0xFF);
}

bool nonZero(const Table &t, qsizetype at, int size)
{
    for (int i = 0; i < size; i += 2) {
        if (t.u16(at + i) != 0)
            return true;
    }
    return false;
}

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
            if (it.value() >= setCount)
                continue;
            const qsizetype set = sub + t.u16(sub + 10 + 2 * it.value());
            const int count = t.u16(set);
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
        QHash<quint32, int> secondClass;
        for (quint32 g : glyphs)
            secondClass.insert(g, classOf(t, class2, g));
        for (auto it = firsts.constBegin(); it != firsts.constEnd(); ++it) {
            const int c1 = classOf(t, class1, it.key());
            if (c1 >= class1Count)
                continue;
            for (auto s = secondClass.constBegin(); s != secondClass.constEnd(); ++s) {
                if (s.value() >= class2Count)
                    continue;
                const qsizetype rec = sub + 16 + (qsizetype(c1) * class2Count + s.value()) * record;
                if (t.ok(rec, record) && nonZero(t, rec, record))
                    out[it.key()].insert(s.key());
            }
        }
    }
}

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
            if (type == 9) {
                subType = t.u16(sub + 2);
                sub = sub + t.u32(sub + 4);
            }
            if (subType == 2)
                pairPos(t, sub, glyphs, out);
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
            if (t.u16(ligature + 2) != 2)
                continue;
            const quint32 second = t.u16(ligature + 4);
            if (glyphs.contains(second))
                out[it.key()].insert(second);
        }
    }
}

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
        }
    }
}

void kern(const Table &t, const QSet<quint32> &glyphs, PairMap &out)
{
    if (t.data.size() < 4 || t.u16(0) != 0)
        return;
    const int tables = t.u16(2);
    qsizetype at = 4;
    for (int i = 0; i < tables && t.ok(at, 14); ++i) {
        const int length = t.u16(at + 2);
        const quint16 coverageBits = t.u16(at + 4);
        if ((coverageBits >> 8) == 0) {
            const int pairs = t.u16(at + 6);
            for (int p = 0; p < pairs && t.ok(at + 14 + 6 * p, 6); ++p) {
                const qsizetype rec = at + 14 + 6 * p;
                const quint32 left = t.u16(rec);
                const quint32 right = t.u16(rec + 2);
                if (t.u16(rec + 4) != 0 && glyphs.contains(left) && glyphs.contains(right))
                    out[left].insert(right);
            }
        }
        if (length <= 0)
            break;
        at += length;
    }
}

} // namespace

QHash<quint32, QSet<quint32>> pairs(const QRawFont &font, const QSet<quint32> &glyphs)
{
    PairMap out;
    kern(Table{font.fontTable("kern")}, glyphs, out);
    gpos(Table{font.fontTable("GPOS")}, glyphs, out);
    gsub(Table{font.fontTable("GSUB")}, glyphs, out);
    return out;
}

} // namespace KerningCandidates
