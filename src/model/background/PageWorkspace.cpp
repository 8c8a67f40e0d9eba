#include "model/background/PageWorkspace.h"

void PageWorkspace::map(XmlMappingContext &ctx)
{
    mapSize(ctx, QStringLiteral("size"), m_size);
    mapBool(ctx, QStringLiteral("centered"), m_centered);
}
