#include "project/settings/FontRenderingSettings.h"

void FontRenderingSettings::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("flash_font_grid_fit_type"), m_gridFit, 0, 2);
    mapInt(ctx, QStringLiteral("flash_font_thickness"), m_thickness, -200, 200);
    mapInt(ctx, QStringLiteral("flash_font_sharpness"), m_sharpness, -400, 400);
}
