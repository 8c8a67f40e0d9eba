#include "project/virtualdir/VirtualFileEntry.h"

void VirtualFileEntry::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), m_name);
    mapString(ctx, QStringLiteral("v_name"), m_virtualName);
    mapString(ctx, QStringLiteral("v_path"), m_virtualPath);
    mapString(ctx, QStringLiteral("crc"), m_crc);
}
