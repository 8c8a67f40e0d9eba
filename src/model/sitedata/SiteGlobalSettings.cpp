/*
 * Keeps the site's colour harmony and interface colours in the project, and renews the file's
 * stamp when a setter changes the palette.
 */
#include "model/sitedata/SiteGlobalSettings.h"

SiteGlobalSettings::SiteGlobalSettings()
{
    setFileName(QStringLiteral("tmsrl_site_global_settings.xml"));
}

SiteGlobalSettings::~SiteGlobalSettings() = default;

void SiteGlobalSettings::setHarmony(const ColorHarmony &harmony)
{
    // Compared before the assignment, since both palettes are equal after it; a harmony with the
    // same palette is copied without a new stamp.
    const bool changed = m_harmony.palette != harmony.palette;
    m_harmony = harmony;
    if (changed)
        touch();
}

void SiteGlobalSettings::setPalette(const ColorPalette &palette)
{
    const bool changed = m_harmony.palette != palette;
    m_harmony.palette = palette;
    if (changed)
        touch();
}

bool SiteGlobalSettings::build(const PublicationRequest &, const QString &)
{
    return false;
}

void SiteGlobalSettings::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    mapObject(ctx, QStringLiteral("palette"), m_harmony);
    mapObject(ctx, QStringLiteral("global_ui_settings"), m_uiSettings);
}
