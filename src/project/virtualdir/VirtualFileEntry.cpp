/*
 * Maps one entry to XML: reading asks for each field, while writing leaves out the empty ones.
 */
#include "project/virtualdir/VirtualFileEntry.h"

#include <limits>

void VirtualFileEntry::map(XmlMappingContext &ctx)
{
    const bool writing = ctx.isWriting();
    if (!writing || !m_name.isEmpty())
        mapString(ctx, QStringLiteral("name"), m_name);
    if (!writing || !m_virtualName.isEmpty())
        mapString(ctx, QStringLiteral("v_name"), m_virtualName);
    if (!writing || !m_virtualPath.isEmpty())
        mapString(ctx, QStringLiteral("v_path"), m_virtualPath);
    // The low 16 bits alone are stored: 0x12345 is written as 0x2345, and 0x10000 is left out.
    if (!writing || (m_crc & 0xffff) != 0) {
        int crc = int(m_crc & 0xffff);
        if (mapInt(ctx, QStringLiteral("crc"), crc, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
            m_crc = quint32(crc) & 0xffff;
    }
}
