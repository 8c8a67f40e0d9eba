/*
 * Gives the payload-free actions their empty layouts and implements UnknownAction, which carries
 * raw bytes under a code chosen at run time. The code decides the header form: with bit 7 set, a
 * 16-bit length follows the code byte, otherwise the code byte stands alone. Parsing from XML
 * therefore settles the code first and then checks whether the payload may stay.
 */
#include "swf/records/PlainActions.h"

#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

namespace swfml {

// The class name is turned into the element name by #Name, so renaming a class in the list also
// renames its XML element. Code is unused here but must be accepted, because the list passes
// pairs.
#define SWF_DEFINE_PLAIN_ACTION(Name, Code)                                           \
    SWF_RECORD_LAYOUT(Name)                                                           \
    {                                                                                 \
        static const SwfLayout layout = SwfLayoutBuilder<Name>(#Name).build();        \
        return layout;                                                                \
    }
SWF_PLAIN_ACTIONS(SWF_DEFINE_PLAIN_ACTION)
#undef SWF_DEFINE_PLAIN_ACTION

SWF_RECORD_LAYOUT(UnknownAction)
{
    static const SwfLayout layout = SwfLayoutBuilder<UnknownAction>("UnknownAction")
        .data("data", &UnknownAction::data)
        .build();
    return layout;
}

void UnknownAction::parseXML(xmlNodePtr node, SwfContext &ctx)
{
    // The prefix is optional, so "0x87" and "87" both give 0x87. A missing or unreadable id leaves
    // m_code as it was.
    if (SwfXml::hasAttribute(node, "id")) {
        QByteArray id = SwfXml::attribute(node, "id").trimmed();
        if (id.startsWith("0x") || id.startsWith("0X"))
            id = id.mid(2);
        bool ok = false;
        const int code = id.toInt(&ok, 16);
        if (ok)
            m_code = code;
    }
    // Cleared first so that bytes from an earlier parse cannot outlive an element without content.
    data.clear();
    layout().parseXml(*this, node, ctx);
    // A code byte below 0x80 has no length field in SWF: a payload after it
    // would be read as further actions, so it is dropped.
    if (!hasLength() && !data.isEmpty()) {
        SwfMessages::outf("WARNING: UnknownAction with code 0x%02X cannot carry data, %i bytes dropped\n",
                          m_code & 0xFF, int(data.size()));
        data.clear();
    }
    m_length = int(data.size());
}

void UnknownAction::writeXML(xmlNodePtr parent, SwfContext &ctx)
{
    xmlNodePtr element = SwfXml::newElement(parent, "UnknownAction", ctx);
    if (!element)
        return;
    layout().writeXml(*this, element, ctx);
    // Masked to one byte, so the initial code -1 is written as 0xFF.
    SwfXml::setAttribute(element, "id", SwfMessages::format("0x%02X", m_code & 0xFF), ctx);
}

int UnknownAction::headerBits(int) const
{
    // 8 bits of code, plus 16 bits of length when there is one.
    return hasLength() ? 24 : 8;
}

void UnknownAction::writeHeader(SwfWriter &writer, int totalBytes, SwfContext &)
{
    writer.putByte(uint32_t(m_code) & 0xFF);
    // The stored length counts the payload without the 3 header bytes: 5 bytes of data give
    // totalBytes 8 and a length of 5.
    if (hasLength())
        writer.putLength16(totalBytes - 3, "UnknownAction");
}

} // namespace swfml
