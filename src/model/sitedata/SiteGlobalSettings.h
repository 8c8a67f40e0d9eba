#pragma once

// The generated site's global settings as the project keeps them: the site's
// colour harmony (its theme palette) and the theme colour set of the site's
// own user interface. The site build writes them, with the site flags and the
// shop settings, as "tmsrl_site_global_settings.xml" (Flash rendering) and
// "pv_site_global_settings.js" (HTML rendering); both share this file's stamp.

#include "model/sitedata/ColorHarmony.h"
#include "model/sitedata/GlobalUISettings.h"
#include "model/sitedata/SiteDataFile.h"

class SiteGlobalSettings : public SiteDataFile
{
public:
    SiteGlobalSettings();
    ~SiteGlobalSettings() override;

    const ColorHarmony &harmony() const { return m_harmony; }
    const GlobalUISettings &uiSettings() const { return m_uiSettings; }
    GlobalUISettings &uiSettings() { return m_uiSettings; }

    // Copies the harmony; the stamp is renewed when the palette colours change.
    void setHarmony(const ColorHarmony &harmony);
    void setPalette(const ColorPalette &palette);

    int contentVersion() const override { return 8; }
    // The build floor writes the two forms (they need the project's
    // settings); this form has none and reports that nothing was written.
    bool build(const PublicationRequest &request, const QString &path) override;

    void map(XmlMappingContext &ctx) override;

private:
    ColorHarmony m_harmony;
    GlobalUISettings m_uiSettings;
};
