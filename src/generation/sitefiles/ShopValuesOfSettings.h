#pragma once

// The shop values the generated site files carry (site global settings, print
// form), taken from a copy of the site's shop settings.

#include "generation/sitefiles/MarketPrintFormWriter.h"
#include "generation/sitefiles/ShopSettingsText.h"

class WebProject;

namespace ShopValuesOfSettings {

ShopValues shopValues(WebProject &project);
PrintFormValues printFormValues(WebProject &project);

} // namespace ShopValuesOfSettings
