/*
 * Serves one shared settings object and reads its file, although its mapping ties no key to a
 * field.
 */
#include "project/settings/CustomSettings.h"

CustomSettings &CustomSettings::instance()
{
    static CustomSettings settings;
    return settings;
}

void CustomSettings::map(XmlMappingContext &ctx)
{
    Q_UNUSED(ctx); // no stored field
}

bool CustomSettings::load()
{
    loadFile(fileName(), rootTag());
    return true;
}
