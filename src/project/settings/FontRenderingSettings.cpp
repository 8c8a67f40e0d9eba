#include "project/settings/FontRenderingSettings.h"

void FontRenderingSettings::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("flash_font_grid_fit_type"), m_gridFit);
    mapInt(ctx, QStringLiteral("flash_font_thickness"), m_thickness);
    mapInt(ctx, QStringLiteral("flash_font_sharpness"), m_sharpness);
}
