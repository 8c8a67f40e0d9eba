#include "model/reference/BackgroundFill.h"

void BackgroundFill::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("color"), m_color);
    mapObject(ctx, QStringLiteral("img"), m_image);
}
