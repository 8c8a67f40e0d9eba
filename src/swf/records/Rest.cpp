#include "swf/records/Rest.h"

#include "swf/core/Base64.h"
#include "swf/core/SwfLayoutBuilder.h"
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

void Rest::writeXML(xmlNodePtr parent, SwfContext &)
{
    if (!data.isEmpty())
        xmlNewTextChild(parent, nullptr, BAD_CAST "data", BAD_CAST Base64::encode(data).constData());
}

void Rest::parseXML(xmlNodePtr node, SwfContext &)
{
    // The node is the element that holds the "data" element (or any first child).
    QByteArray bytes;
    if (!Base64::decode(SwfXml::trimmedContent(SwfXml::firstNonTextChild(node)), &bytes))
        bytes.clear();
    data = bytes;
}

} // namespace swfml
