/*
 * Sizes and writes the headers that tags, actions, typed records and shape records put before
 * their fields; headerBits and writeHeader of a class have to agree on the width, because the size
 * is worked out before anything is written.
 */
#include "swf/core/SwfFamilies.h"

#include "swf/core/SwfWriter.h"

namespace swfml {

int Tag::headerBits(int bodyBits) const
{
    return bodyBits / 8 < 8 ? 16 : 48;
}

void Tag::writeHeader(SwfWriter &writer, int totalBytes, SwfContext &)
{
    // The total includes the header, so the form is inferred back from it: a body of 7 bytes makes
    // 9 in all, one of 8 makes 14, and headerBits yields no total from 10 to 13.
    const int body = totalBytes > 13 ? totalBytes - 6 : totalBytes - 2;
    const uint32_t code = uint32_t(m_type) << 6;
    if (body <= 7) {
        writer.putWord((code | uint32_t(body)) & 0xFFFF);
    } else {
        writer.putWord((code | 0x3F) & 0xFFFF);
        writer.putDWord(uint32_t(body));
    }
}

int Action::headerBits(int) const
{
    return m_code > 127 ? 24 : 8;
}

void Action::writeHeader(SwfWriter &writer, int totalBytes, SwfContext &)
{
    writer.putByte(uint32_t(m_code) & 0xFF);
    if (m_code > 127)
        writer.putLength16(totalBytes - 3, elementName().constData());
}

int TypeByteItem::headerBits(int) const
{
    return 8;
}

void TypeByteItem::writeHeader(SwfWriter &writer, int, SwfContext &)
{
    writer.putByte(uint32_t(m_type) & 0xFF);
}

int ShapeItem::headerBits(int) const
{
    return m_shapeType == SetupType ? 1 : 2;
}

void ShapeItem::writeHeader(SwfWriter &writer, int, SwfContext &)
{
    if (m_shapeType == SetupType) {
        writer.putNBitInt(0, 1, false);
    } else {
        writer.putNBitInt(1, 1, false);
        writer.putNBitInt(m_shapeType == LineType ? 1 : 0, 1, false);
    }
}

} // namespace swfml
