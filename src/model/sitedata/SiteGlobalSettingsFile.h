#pragma once

// Earlier name of SiteGlobalSettings.
#include "model/sitedata/SiteGlobalSettings.h"

using SiteGlobalSettingsFile = SiteGlobalSettings;
