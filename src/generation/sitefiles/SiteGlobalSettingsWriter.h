#pragma once

// Writes the site global settings in their two forms: the XML file
// "tmsrl_site_global_settings.xml" for the Flash rendering and the script
// "pv_site_global_settings.js" for the HTML rendering, both from the
// project's record (palette, theme colours), its site flags, the Flash text
// rendering settings the build was asked with and the shop settings.

#include "generation/sitefiles/ShopSettingsText.h"
#include "model/generation/GenerationTarget.h"

#include <QString>

class ProjectGeneration;
class WebProject;

namespace SiteGlobalSettingsWriter {

QString xmlText(WebProject &project, const ShopValues &shop, const GenerationTarget::TextOutlines &fonts);
QString scriptText(WebProject &project, const ShopValues &shop);
// The per-build step: each form the site's renderings need, when its stamp
// changed since the last build; recorded only once written. False when a
// form could not be written.
bool update(ProjectGeneration &generation, WebProject &project, const ShopValues &shop);

// "none", "pixel", "subpixel" or "undefined".
QString gridFitTypeName(int type);

} // namespace SiteGlobalSettingsWriter
