/*
 * Maps the page size, with the limits 0 and 20000, and the centring flag.
 */
#include "model/background/PageWorkspace.h"
#include "core/xml/XmlRangedFields.h"

void PageWorkspace::map(XmlMappingContext &ctx)
{
    XmlRanged::mapSize(ctx, QStringLiteral("size"), m_size, 0, 20000);
    mapBool(ctx, QStringLiteral("centered"), m_centered);
}
