/*
 * Ties three text drawing numbers to their XML keys, with the limits passed along for each.
 */
#include "project/settings/FontRenderingSettings.h"

#include "core/xml/XmlRangedFields.h"

void FontRenderingSettings::map(XmlMappingContext &ctx)
{
    XmlRanged::mapChoice(ctx, QStringLiteral("flash_font_grid_fit_type"), m_gridFit, 0, 2, 2);
    mapInt(ctx, QStringLiteral("flash_font_thickness"), m_thickness, -200, 200);
    mapInt(ctx, QStringLiteral("flash_font_sharpness"), m_sharpness, -400, 400);
}
