/*
 * Reads, measures and writes one straight edge by hand, since the width of its coordinates depends
 * on a count stored in the record. parseXML or parse fills x, y and bits; calcSize and write then
 * rely on bits, which must cover both coordinates. Both choose the general, vertical or horizontal
 * form from x and y alone, and their choices must agree.
 */
#include "swf/records/LineTo.h"

#include "swf/core/SwfReader.h"

#include "swf/core/BitCount.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

const SwfLayout &LineTo::layout() const
{
    // The coordinates have width 0 here because the real width differs per record; the methods
    // below derive it from bits.
    static const SwfLayout layout = SwfLayoutBuilder<LineTo>("LineTo")
        .sbits("bits", &LineTo::bits, 4).computed()
        .sbits("x", &LineTo::x, 0)
        .sbits("y", &LineTo::y, 0)
        .build();
    return layout;
}

std::unique_ptr<LineTo> LineTo::getByName(const QByteArray &name)
{
    return name == "LineTo" ? std::make_unique<LineTo>() : nullptr;
}

void LineTo::setX(int32_t v)
{
    x = v;
    bits = qMax(bits, BitCount::signedBitsNeeded64(v));
}

void LineTo::setY(int32_t v)
{
    y = v;
    bits = qMax(bits, BitCount::signedBitsNeeded64(v));
}

void LineTo::dump(int indent, SwfContext &)
{
    const QByteArray pad(2 * indent, ' ');
    const QByteArray xs = x ? QByteArray::number(x) + "," : QByteArray("-,");
    const QByteArray ys = y ? QByteArray::number(y) : QByteArray("-");
    SwfMessages::outf("%sLineTo (%i+2bit) %s%s\n", pad.constData(), bits, xs.constData(), ys.constData());
}

int LineTo::calcSize(SwfContext &, int)
{
    // With bits = 6 a general line takes 6 + 1 + 16 = 23 bits, the other two forms 6 + 2 + 8 = 16.
    return 2 + 4 + (x != 0 && y != 0 ? 1 + 2 * (bits + 2) : 2 + bits + 2);
}

void LineTo::write(SwfWriter &writer, SwfContext &ctx)
{
    if (ctx.trace) {
        SwfMessages::outf("WRITE LineTo @%i %ibits %i/%i\n", writer.bitPosition() / 8, bits, x, y);
        dump(1, ctx);
    }
    writeHeader(writer, 0, ctx);
    writer.putNBitInt(bits, 4, false);
    // A line with both deltas zero also lands here and goes out as vertical with y = 0.
    if (x == 0) {
        writer.putNBitInt(0, 1, false);
        writer.putNBitInt(1, 1, false);
        writer.putNBitInt(y, bits + 2, true);
    } else if (y != 0) {
        writer.putNBitInt(1, 1, false);
        writer.putNBitInt(x, bits + 2, true);
        writer.putNBitInt(y, bits + 2, true);
    } else {
        writer.putNBitInt(0, 1, false);
        writer.putNBitInt(0, 1, false);
        writer.putNBitInt(x, bits + 2, true);
    }
}

void LineTo::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    xmlNodePtr element = SwfXml::newElement(parent, "LineTo", ctx);
    SwfXml::setAttribute(element, "x", QByteArray::number(x), ctx);
    SwfXml::setAttribute(element, "y", QByteArray::number(y), ctx);
}

void LineTo::parseXML(xmlNodePtr node, SwfContext &)
{
    bits = 0;
    x = 0;
    y = 0;
    int64_t v = 0;
    if (SwfXml::toInt(SwfXml::attribute(node, "x"), &v))
        x = int32_t(v);
    v = 0;
    if (SwfXml::toInt(SwfXml::attribute(node, "y"), &v))
        y = int32_t(v);
    // The stored count is two less than the field width: a coordinate needing 8 signed bits gives
    // 6. Anything under two bits is clamped to 0, which still leaves 2-bit fields.
    bits = qMax(0, qMax(BitCount::signedBitsNeeded64(x), BitCount::signedBitsNeeded64(y)) - 2);
}

bool LineTo::parse(SwfReader &r, int, SwfContext &ctx)
{
    setFileOffset(r.position());
    bits = r.readBits(4, false);
    x = 0;
    y = 0;
    // Only when this first flag is clear does a second one follow, 1 for vertical and 0 for
    // horizontal.
    if (r.readBits(1, false)) {
        x = r.readBits(bits + 2, true);
        y = r.readBits(bits + 2, true);
    } else if (r.readBits(1, false)) {
        y = r.readBits(bits + 2, true);
    } else {
        x = r.readBits(bits + 2, true);
    }
    if (ctx.trace)
        SwfMessages::errf("PARSE LineTo @%i: %ibits %i/%i\n", fileOffset(), bits, x, y);
    return r.error() == 0;
}

} // namespace swfml
