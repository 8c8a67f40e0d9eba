/*
 * Keeps a run of raw bytes unchanged between the binary form and base64 text in XML. Reading takes
 * what lies between the reader's position and a given end, after checking it against the data
 * present and the context's budget. Empty data leaves no trace in either output form: no bits, not
 * even padding, and no XML element.
 */
#include "swf/records/Rest.h"

#include "swf/core/SwfReader.h"

#include "swf/core/Base64.h"
#include "swf/core/SwfLayoutBuilder.h"
#include "swf/core/SwfMemory.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

const SwfLayout &Rest::layout() const
{
    static const SwfLayout layout = SwfLayoutBuilder<Rest>("Rest").data("data", &Rest::data).build();
    return layout;
}

std::unique_ptr<Rest> Rest::getByName(const QByteArray &name)
{
    return name == "Rest" ? std::make_unique<Rest>() : nullptr;
}

int Rest::calcSize(SwfContext &, int bitPosition)
{
    // The size is in bits and includes the step to the next byte boundary: 2 bytes starting at bit
    // 3 take 5 + 16 = 21 bits.
    return data.isEmpty() ? 0 : alignPadding(bitPosition) + 8 * int(data.size());
}

void Rest::write(SwfWriter &writer, SwfContext &ctx)
{
    const int start = writer.bitPosition();
    traceWrite(writer, ctx);
    if (!data.isEmpty())
        writer.putData(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
    checkWrittenSize(start, writer.bitPosition(), ctx);
}

void Rest::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    if (!data.isEmpty())
        SwfXml::newTextChild(parent, "data", Base64::encode(data), ctx);
}

void Rest::parseXML(xmlNodePtr node, SwfContext &)
{
    // The node is the element that holds the "data" element (or any first child).
    QByteArray bytes;
    // Decoded into a local first, so a failed decode ends in empty data rather than in part of the
    // text or the previous bytes.
    if (!Base64::decode(SwfXml::trimmedContent(SwfXml::firstNonTextChild(node)), &bytes))
        bytes.clear();
    data = bytes;
}

bool Rest::parse(SwfReader &r, int end, SwfContext &ctx)
{
    r.byteAlign();
    setFileOffset(r.position());
    // Computed in 64 bits so that the subtraction cannot overflow. It is negative when end lies
    // before the current position.
    const int64_t wanted = int64_t(end) - r.position();
    if (wanted > r.remaining()) {
        // Declared beyond the data: keep no bytes that are not there.
        data.clear();
        r.fail();
        // One past the end, so the reader does not stand on a valid position after the failure.
        r.setPosition(r.size() + 1);
    } else if (!ctx.spend(SwfMemory::bytesCost(wanted))) {
        // The budget is charged before the block is read, so a refused size is never allocated
        // here.
        data.clear();
        r.fail();
    } else {
        // A negative length is raised to 0, which gives an empty block.
        data = r.readBlock(int32_t(qMax<int64_t>(0, wanted)));
    }
    return r.error() == 0;
}

void Rest::dump(int indent, SwfContext &)
{
    SwfMessages::outf("%sRest (length %i)\n", QByteArray(2 * qMax(0, indent), ' ').constData(), int(data.size()));
    dumpBytes(data, indent + 1);
}

} // namespace swfml
