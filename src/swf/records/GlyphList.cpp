/*
 * Reads, writes and measures the glyph table of a font: an offset table, the glyph shapes, each
 * padded to a whole byte, and one character code per glyph. The glyphs and their codes are kept in
 * two parallel vectors that setGlyphCount sizes together. The list does not store its own length
 * or entry sizes; glyphCount, wideGlyphOffsets and wideMap come from the context and must be right
 * before a binary operation starts. XML parsing goes the other way and puts the glyph count into
 * the context for the font to pick up.
 */
#include "swf/records/GlyphList.h"

#include "swf/core/SwfReader.h"

#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

#include <limits>

namespace swfml {

const SwfLayout &GlyphList::layout() const
{
    // Has a name but no fields, since the offset table cannot be described as a plain sequence;
    // the methods below handle the contents by hand.
    static const SwfLayout layout = SwfLayoutBuilder<GlyphList>("GlyphList").build();
    return layout;
}

void GlyphList::setGlyphCount(int n)
{
    m_glyphs.clear();
    // Replaces all earlier contents. Both vectors get the same length, so one index serves both,
    // and every code starts at 0. A negative count gives an empty list.
    m_map.assign(size_t(qMax(0, n)), 0);
    for (int i = 0; i < n; ++i)
        m_glyphs.push_back(std::make_unique<GlyphShape>());
}

void GlyphList::dump(int indent, SwfContext &ctx)
{
    SwfMessages::outf("%sGlyphList\n", QByteArray(2 * indent, ' ').constData());
    for (auto &g : m_glyphs)
        g->dump(indent + 1, ctx);
    SwfMessages::out("\n");
}

int GlyphList::calcSize(SwfContext &ctx, int pos)
{
    const int n = count();
    // Sizes are in bits, and the table has one entry more than there are glyphs: two glyphs with
    // narrow offsets need 3 * 16 = 48 bits. c is an absolute position because the padding after
    // each glyph depends on it. The sequence must match write.
    int c = pos + (n + 1) * (ctx.wideGlyphOffsets ? 32 : 16);
    for (auto &g : m_glyphs) {
        c += g->getSize(ctx, c);
        c += alignPadding(c);
    }
    c += n * (ctx.wideMap ? 16 : 8);
    return c - pos;
}

void GlyphList::write(SwfWriter &w, SwfContext &ctx)
{
    const int start = w.bitPosition();
    traceWrite(w, ctx);
    const bool wide = ctx.wideGlyphOffsets;
    const int entry = wide ? 4 : 2;
    auto put = [&](uint32_t offset) { wide ? w.putDWord(offset) : w.putWord(offset); };

    // Glyph sizes at the positions they will be written at.
    int offset = (count() + 1) * entry;
    // The first offset is the size of the table itself, as offsets count from its start. For two
    // narrow glyphs of 35 and 21 bits the table takes 6 bytes and the glyphs 5 and 3, so the
    // offsets are 6, 11 and 14. The last one marks the start of the character codes.
    put(uint32_t(offset));
    int at = start + 8 * offset;
    for (auto &g : m_glyphs) {
        const int bits = g->getSize(ctx, at);
        const int bytes = (bits + 7) / 8;
        offset += bytes;
        at += 8 * bytes;
        put(uint32_t(offset));
    }
    // Narrow offsets end at the last one: one check covers the table.
    if (!wide)
        w.fitsLength16(offset, "glyph table with narrow offsets");
    for (auto &g : m_glyphs) {
        g->write(w, ctx);
        w.byteAlign();
    }
    // The codes follow the last glyph, in glyph order.
    for (int32_t code : m_map) {
        if (ctx.wideMap)
            w.putWord(uint32_t(code));
        else
            w.putByte(uint32_t(code));
    }
    // Compares against the computed size, so a change to what is written needs the same change in
    // calcSize.
    checkWrittenSize(start, w.bitPosition(), ctx);
}

void GlyphList::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        xmlNodePtr glyph = SwfXml::newElement(parent, "Glyph", ctx);
        if (!glyph)
            return;
        SwfXml::setAttribute(glyph, "map", QByteArray::number(m_map[i]), ctx);
        m_glyphs[i]->writeXML(glyph, ctx);
    }
}

void GlyphList::parseXML(xmlNodePtr node, SwfContext &ctx)
{
    // Counted in a first pass, because the vectors are sized before any glyph is parsed.
    int given = 0;
    for (xmlNodePtr g = node; g; g = g->next) {
        if (g->type == XML_ELEMENT_NODE && xmlStrcmp(g->name, BAD_CAST "Glyph") == 0)
            ++given;
    }
    // The font counts its glyphs in a word: the glyphs it cannot count are left
    // out (as a counted list leaves out its extra items), never counted modulo
    // 65536 before all of them.
    constexpr int kMaxGlyphs = std::numeric_limits<decltype(ctx.glyphCount)>::max();
    const int n = qMin(given, kMaxGlyphs);
    if (given > n)
        SwfMessages::outf("WARNING: GlyphList has %i glyphs, only %i kept\n", given, n);
    // DefineFont2 copies this into its own count when it has finished parsing.
    ctx.glyphCount = uint16_t(n);
    setGlyphCount(n);
    int i = 0;
    for (xmlNodePtr g = node; g && i < n; g = g->next) {
        if (g->type != XML_ELEMENT_NODE || xmlStrcmp(g->name, BAD_CAST "Glyph") != 0)
            continue;
        xmlNodePtr shape = SwfXml::firstChildElement(g, "GlyphShape");
        if (!shape)
            continue;
        m_glyphs[size_t(i)]->parseXML(shape, ctx);
        int64_t code = 0;
        // A missing or unreadable map attribute leaves the code at 0.
        SwfXml::toInt(SwfXml::attribute(g, "map"), &code);
        m_map[size_t(i)] = int32_t(code);
        // One code that does not fit in a byte makes the whole map wide, since all codes share one
        // size.
        if (code > 255)
            ctx.wideMap = true;
        ++i;
    }
    // From version 6 on the map is wide even if every code would fit in a byte.
    if (ctx.swfVersion > 5)
        ctx.wideMap = true;
}

bool GlyphList::parse(SwfReader &r, int end, SwfContext &ctx)
{
    r.byteAlign();
    const int start = r.position();
    setFileOffset(start);
    const int n = ctx.glyphCount;
    const int entry = ctx.wideGlyphOffsets ? 4 : 2;
    if (ctx.trace)
        SwfMessages::errf("GL nGlyphs: %i, glyphs %s, map %s\n", n, ctx.wideGlyphOffsets ? "wide" : "narrow",
                          ctx.wideMap ? "wide" : "narrow");
    // The table alone must fit in the data before any glyph is made.
    if (int64_t(n + 1) * entry > r.remaining()) {
        // For 100 glyphs with narrow offsets the table alone needs 101 * 2 = 202 bytes. If fewer
        // remain, the reader is marked as failed and the list is left empty.
        r.fail();
        r.setPosition(r.size() + 1);
        setGlyphCount(0);
        return false;
    }
    const GlyphShape probe;
    // The memory budget is charged before the vectors and glyphs are created, so a large count in
    // a small file is refused before it costs anything.
    if (!ctx.spend(int64_t(n) * (SwfMemory::recordCost(probe) + 4 + 8))) {
        r.fail();
        setGlyphCount(0);
        return false;
    }
    std::vector<int64_t> offsets(size_t(n) + 1);
    // The cast to unsigned keeps a wide offset with its top bit set from turning negative:
    // 0x80000000 becomes 2147483648.
    for (auto &o : offsets)
        o = entry == 4 ? int64_t(uint32_t(r.readDWord())) : int64_t(r.readWord());
    if (ctx.trace)
        SwfMessages::errf("Glyphs @%i offset[0]: %i\n", r.position(), int(offsets[0]));
    setGlyphCount(n);
    for (int i = 0; i < n && !r.error(); ++i) {
        const int64_t from = start + offsets[size_t(i)];
        const int64_t to = start + offsets[size_t(i) + 1];
        if (ctx.trace)
            SwfMessages::errf("PARSE glyph #%i @%i should be %i-%i\n", i, r.position(), int(from), int(to));
        // A wrong offset only causes a warning; the glyph is still read from the current position,
        // without seeking.
        if (from != r.position())
            SwfMessages::errf("WARNING: wrong offset at glyph %i, ofs %i but pos %i\n", i, int(offsets[size_t(i)]),
                              r.position() - start);
        // A glyph never reads beyond the data or the font, whatever its offset says.
        const int64_t glyphEnd = qMin<int64_t>(to, qMin(end, r.size()));
        // The end is never placed before the current position: at position 120, an offset pointing
        // to 110 gives an end of 120, an empty range and not a negative one.
        m_glyphs[size_t(i)]->parse(r, int(qMax<int64_t>(r.position(), glyphEnd)), ctx);
        r.byteAlign();
    }
    if (ctx.trace)
        SwfMessages::err("- parse GlyphMap");
    // After a read error the remaining codes keep the 0 set by setGlyphCount.
    for (int i = 0; i < n && !r.error(); ++i)
        m_map[size_t(i)] = ctx.wideMap ? r.readWord() : r.readByte();
    return r.error() == 0;
}

} // namespace swfml
