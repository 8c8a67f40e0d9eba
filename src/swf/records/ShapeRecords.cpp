/*
 * Describes through static layouts how style tables, line styles, gradient stops, edge lists and
 * shape records are read, sized, written and converted to and from XML. The context ties them
 * together: tagVersion selects the count form and the line style fields, while fillBits and
 * lineBits give the width of the style indexes in ShapeSetup. StyleList and GlyphShape set those
 * widths, so they have to be handled before the edges that depend on them. Within a layout, the
 * order of the builder calls is the order of the fields in the stream.
 */
#include "swf/records/ShapeRecords.h"

#include "swf/core/ItemFactories.h"
#include "swf/core/SwfReader.h"

#include "swf/core/BitCount.h"
#include "swf/core/SwfRegistry.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

namespace {

// A style count: one byte, or 0xFF and a word when it is 255 or more inside a
// shape tag of version 2 or later.
bool wideCount(int count, const SwfContext &ctx)
{
    // 255 itself needs the wide form, because a single 0xFF byte would be taken as the marker for
    // a following word.
    return count >= 255 && ctx.tagVersion > 1;
}

int countSize(int count, const SwfContext &ctx, int pos)
{
    // In bits, with the padding up to the next byte: at bit 13 a count of 10 takes 3 + 8 = 11
    // bits, and a count of 300 in a version 2 shape takes 3 + 24 = 27. It must choose the form by
    // the same test as writeCount, or the computed size and the bytes written would differ.
    return alignPadding(pos) + (wideCount(count, ctx) ? 24 : 8);
}

void writeCount(int count, SwfWriter &w, const SwfContext &ctx)
{
    if (wideCount(count, ctx)) {
        // 300 is written as 0xFF followed by the word 300, three bytes in all.
        w.putByte(0xFF);
        w.putWord(uint32_t(count));
    } else {
        w.putByte(uint32_t(count));
    }
}

int readCount(SwfReader &r, const SwfContext &ctx)
{
    const int count = r.readByte();
    // In a version 1 shape 0xFF is no marker but the plain count 255, so no word is read after it.
    return count == 0xFF && ctx.tagVersion > 1 ? r.readWord() : count;
}

// A version-1 shape cannot count 255 styles or more in one byte: keep the
// first 254 with a warning rather than write a count that corrupts the tag.
void limitCount(uint16_t &count, const char *what, const SwfContext &ctx)
{
    // 255 still fits in one byte and passes unchanged; 300 becomes 255. The caller's count is
    // changed in place, so later steps see the reduced number.
    if (ctx.tagVersion <= 1 && count > 255) {
        SwfMessages::outf("WARNING: %s: %i styles do not fit in a DefineShape, only 255 kept\n", what, int(count));
        count = 255;
    }
}

void setListBits(StyleList &s, SwfContext &ctx)
{
    // Index 0 means no style and real styles count from 1, so the highest index equals the count:
    // 3 styles need 2 bits, 4 styles need 3.
    s.fillBits = uint8_t(BitCount::bitsNeeded(s.n_fillStyles, false));
    s.lineBits = uint8_t(BitCount::bitsNeeded(s.n_lineStyles, false));
    // Passed on through the context, because the ShapeSetup records that follow size their style
    // indexes from it and have no link to this list.
    ctx.fillBits = s.fillBits;
    ctx.lineBits = s.lineBits;
}

} // namespace

SWF_RECORD_LAYOUT(StyleList)
{
    // The counts are 16-bit members but their stored width varies, so binary() and reads() replace
    // the plain word form. The limit is applied in the sizing callback, which means sizing has to
    // run before writing: otherwise a count of 300 in a version 1 shape would reach writeCount
    // unreduced. When parsing, the bit widths come from the stream and are copied to the context
    // as read, since the file's own edges were encoded with them.
    static const SwfLayout layout = SwfLayoutBuilder<StyleList>("StyleList")
        .word("n_fillStyles", &StyleList::n_fillStyles)
        .binary([](StyleList &s, SwfContext &c, int pos) { limitCount(s.n_fillStyles, "fillStyles", c); return countSize(s.n_fillStyles, c, pos); },
                [](StyleList &s, SwfWriter &w, SwfContext &c) { writeCount(s.n_fillStyles, w, c); })
        .reads([](StyleList &s, SwfReader &r, SwfContext &c, int &) { s.n_fillStyles = uint16_t(readCount(r, c)); })
        .countedList("fillStyles", &StyleList::fillStyles, "n_fillStyles", styleByName)
        .word("n_lineStyles", &StyleList::n_lineStyles)
        .binary([](StyleList &s, SwfContext &c, int pos) { limitCount(s.n_lineStyles, "lineStyles", c); return countSize(s.n_lineStyles, c, pos); },
                [](StyleList &s, SwfWriter &w, SwfContext &c) { writeCount(s.n_lineStyles, w, c); })
        .reads([](StyleList &s, SwfReader &r, SwfContext &c, int &) { s.n_lineStyles = uint16_t(readCount(r, c)); })
        .countedList("lineStyles", &StyleList::lineStyles, "n_lineStyles",
                     [](const QByteArray &n) -> SwfItemPtr { return LineStyle::getByName(n); })
        .ubits("fillBits", &StyleList::fillBits, 4).computed()
        .before(OpBinary, [](StyleList &s, SwfContext &c) { setListBits(s, c); })
        .after(OpParse, [](StyleList &s, SwfContext &c) { c.fillBits = s.fillBits; })
        .ubits("lineBits", &StyleList::lineBits, 4).computed()
        .after(OpParse, [](StyleList &s, SwfContext &c) { c.lineBits = s.lineBits; })
        .onLeave(OpParseXml, [](StyleList &s, SwfContext &) {
            // The counts are settled only once both lists have been loaded, so the widths are
            // worked out on leaving the element. The context is not touched here; setListBits does
            // that before a binary pass.
            s.fillBits = uint8_t(BitCount::bitsNeeded(s.n_fillStyles, false));
            s.lineBits = uint8_t(BitCount::bitsNeeded(s.n_lineStyles, false));
        })
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(LineStyle)
{
    // Selects the fields that exist from shape version 4 on. Earlier versions store just the width
    // and a colour.
    auto second = [](const LineStyle &, const SwfContext &c) { return c.tagVersion > 3; };
    // From version 4 the fields from startCapStyle to endCapStyle add up to 2+2+1+1+1+1+5+1+2 = 16
    // bits, so the data after them starts on a byte boundary again; a changed width would shift
    // everything behind it. The miter limit is present only for jointStyle 2. The line is then
    // painted either by one fill style or by fillColor, never both, as hasFill decides.
    static const SwfLayout layout = SwfLayoutBuilder<LineStyle>("LineStyle")
        .word("width", &LineStyle::width)
        .record("color", &LineStyle::color).when([](const LineStyle &, const SwfContext &c) { return c.tagVersion < 4; })
            .traced("ctx->tagVersion < 4")
        .ubits("startCapStyle", &LineStyle::startCapStyle, 2).warn().when(second).traced("ctx->tagVersion > 3")
        .ubits("jointStyle", &LineStyle::jointStyle, 2).warn().when(second)
        .flag("hasFill", &LineStyle::hasFill).when(second)
        .flag("noHScale", &LineStyle::noHScale).when(second)
        .flag("noVScale", &LineStyle::noVScale).when(second)
        .flag("pixelHinting", &LineStyle::pixelHinting).when(second)
        .ubits("reserved", &LineStyle::reserved, 5).warn().when(second)
        .flag("noClose", &LineStyle::noClose).when(second)
        .ubits("endCapStyle", &LineStyle::endCapStyle, 2).warn().when(second)
        .word("miterLimitFactor", &LineStyle::miterLimitFactor)
            .when([](const LineStyle &l, const SwfContext &c) { return c.tagVersion > 3 && l.jointStyle == 2; })
            .traced("jointStyle==2", second)
        .list("fillStyles", &LineStyle::fillStyles, styleByName).atMost(1)
            .when([](const LineStyle &l, const SwfContext &c) { return c.tagVersion > 3 && l.hasFill; })
            .traced("hasFill", second)
        .record("fillColor", &LineStyle::fillColor)
            .when([](const LineStyle &l, const SwfContext &c) { return c.tagVersion > 3 && !l.hasFill; })
            .traced("!hasFill", second)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(GradientItem)
{
    // In SWF the position runs from 0 to 255 along the gradient.
    static const SwfLayout layout = SwfLayoutBuilder<GradientItem>("GradientItem")
        .byte("position", &GradientItem::position)
        .record("color", &GradientItem::color)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(Shape)
{
    static const SwfLayout layout = SwfLayoutBuilder<Shape>("Shape")
        .list("edges", &Shape::edges, ShapeItem::getByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(GlyphShape)
{
    static const SwfLayout layout = SwfLayoutBuilder<GlyphShape>("GlyphShape")
        .onEnter(OpAll, [](GlyphShape &g, SwfContext &c) {
            // One fill style (index 1), no line style, whatever the surrounding context held.
            g.fillBits = 1;
            // With lineBits 0, a line style index in a glyph record takes no bits at all.
            g.lineBits = 0;
            // The context is set as well as the members, because the ShapeSetup records among the
            // edges take their index widths from there. It is done on entry for every operation,
            // so reading, sizing and writing agree.
            c.fillBits = 1;
            c.lineBits = 0;
        })
        .ubits("fillBits", &GlyphShape::fillBits, 4).computed()
        .ubits("lineBits", &GlyphShape::lineBits, 4).computed()
        .list("edges", &GlyphShape::edges, ShapeItem::getByName)
        .build();
    return layout;
}

SWF_RECORD_LAYOUT(ShapeSetup)
{
    // These conditions read flags that the same record has already processed, so the flags must
    // stay ahead of the fields they guard.
    auto moving = [](const ShapeSetup &s, const SwfContext &) { return s.hasMoveTo; };
    auto styled = [](const ShapeSetup &s, const SwfContext &) { return s.hasNewStyles; };
    // From XML, the flags are derived from what the element holds: a "styles" child sets
    // hasNewStyles, and x or y alone is enough for hasMoveTo. The flag order is that of the
    // stream, which differs from the order of the index fields. The styles come last on purpose:
    // this record's own indexes still use the old widths, and the nested StyleList then sets new
    // ones for the records after it. align() moves to a byte boundary before that list.
    static const SwfLayout layout = SwfLayoutBuilder<ShapeSetup>("ShapeSetup")
        .flag("hasNewStyles", &ShapeSetup::hasNewStyles).presence(SwfXml::anyOf({}, {"styles"}))
        .flag("hasLineStyle", &ShapeSetup::hasLineStyle).presence(SwfXml::anyOf({"lineStyle"}))
        .flag("hasFillStyle1", &ShapeSetup::hasFillStyle1).presence(SwfXml::anyOf({"fillStyle1"}))
        .flag("hasFillStyle0", &ShapeSetup::hasFillStyle0).presence(SwfXml::anyOf({"fillStyle0"}))
        .flag("hasMoveTo", &ShapeSetup::hasMoveTo).presence(SwfXml::anyOf({"x", "y"}))
        .ubits("xybits", &ShapeSetup::xybits, 5).computed().when(moving)
        .sbitsOf("x", &ShapeSetup::x, "xybits").warn().when(moving)
        .sbitsOf("y", &ShapeSetup::y, "xybits").warn().when(moving)
        .ubitsCtx("fillStyle0", &ShapeSetup::fillStyle0, &SwfContext::fillBits).noRaise()
            .when([](const ShapeSetup &s, const SwfContext &) { return s.hasFillStyle0; })
        .ubitsCtx("fillStyle1", &ShapeSetup::fillStyle1, &SwfContext::fillBits).noRaise()
            .when([](const ShapeSetup &s, const SwfContext &) { return s.hasFillStyle1; })
        .ubitsCtx("lineStyle", &ShapeSetup::lineStyle, &SwfContext::lineBits).noRaise()
            .when([](const ShapeSetup &s, const SwfContext &) { return s.hasLineStyle; })
        .align().when(styled)
        .record("styles", &ShapeSetup::styles).when(styled)
        .build();
    return layout;
}

bool ShapeSetup::isEnd() const
{
    // In SWF a style change with all five flags clear is the end marker of the edge list, so an
    // ordinary record must set at least one of them.
    return !hasNewStyles && !hasLineStyle && !hasFillStyle1 && !hasFillStyle0 && !hasMoveTo;
}

SWF_RECORD_LAYOUT(CurveTo)
{
    // The stored number is 2 less than the real width, so coordinates needing 7 bits are stored
    // with bits 5. Its 4 bits reach 15, which allows at most 17 bits per coordinate. One width
    // serves all four values, so the largest decides.
    static const SwfLayout layout = SwfLayoutBuilder<CurveTo>("CurveTo")
        .ubits("bits", &CurveTo::bits, 4).computed()
        .sbitsOf("x1", &CurveTo::x1, "bits", 2).warn()
        .sbitsOf("y1", &CurveTo::y1, "bits", 2).warn()
        .sbitsOf("x2", &CurveTo::x2, "bits", 2).warn()
        .sbitsOf("y2", &CurveTo::y2, "bits", 2).warn()
        .build();
    return layout;
}

} // namespace swfml
