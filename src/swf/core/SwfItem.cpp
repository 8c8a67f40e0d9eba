/*
 * Carries out the operations common to records by handing them to the record's layout, and frames
 * the binary form around it. Writing asks for the size first, because a header may hold a length
 * that must be known before the body exists, then puts out header and fields and compares the bits
 * produced with that size. The size is cached in the record, so its fields have to be final before
 * it is first asked for.
 */
#include "swf/core/SwfItem.h"

#include "swf/core/SwfLayout.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

SwfItem::~SwfItem() = default;

QByteArray SwfItem::elementName() const
{
    return layout().name;
}

int SwfItem::getSize(SwfContext &ctx, int bitPosition)
{
    // The first call decides: a later one with another position gets the same number, although
    // padding depends on the position. A record should therefore first be sized where it will be
    // written.
    if (m_cachedSize < 0)
        m_cachedSize = calcSize(ctx, bitPosition);
    return m_cachedSize;
}

int SwfItem::headerBits(int) const
{
    return 0;
}

void SwfItem::writeHeader(SwfWriter &, int, SwfContext &)
{
}

void SwfItem::dump(int indent, SwfContext &ctx)
{
    const QByteArray pad(2 * qMax(0, indent), ' ');
    if (familyCode() >= 0)
        SwfMessages::outf("%s[%02X] %s\n", pad.constData(), familyCode(), elementName().constData());
    else
        SwfMessages::outf("%s%s\n", pad.constData(), elementName().constData());
    layout().dump(*this, indent + 1, ctx);
}

int SwfItem::calcSize(SwfContext &ctx, int bitPosition)
{
    return layout().calcSize(*this, ctx, bitPosition);
}

void SwfItem::traceWrite(SwfWriter &writer, SwfContext &ctx)
{
    if (!ctx.trace)
        return;
    SwfMessages::outf("WRITE %s @%i\n", elementName().constData(), writer.bitPosition() / 8);
    dump(1, ctx);
}

void SwfItem::checkWrittenSize(int startBits, int endBits, SwfContext &ctx)
{
    const int written = endBits - startBits;
    const int expected = getSize(ctx, startBits);
    if (written != expected)
        SwfMessages::outf("WARNING: %s has different size than expected: %i bits instead of %i\n",
                          elementName().constData(), written, expected);
}

void SwfItem::write(SwfWriter &writer, SwfContext &ctx)
{
    const int start = writer.bitPosition();
    traceWrite(writer, ctx);
    writeHeader(writer, getSize(ctx, start) / 8, ctx);
    layout().write(*this, writer, ctx);
    checkWrittenSize(start, writer.bitPosition(), ctx);
}

void SwfItem::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    if (xmlNodePtr element = SwfXml::newElement(parent, elementName().constData(), ctx))
        layout().writeXml(*this, element, ctx);
}

void SwfItem::parseXML(xmlNodePtr node, SwfContext &ctx)
{
    layout().parseXml(*this, node, ctx);
}

} // namespace swfml
