/*
 * Holds the browser path and maps it as "program".
 */
#include "core/browser/BrowserSettings.h"

BrowserSettings::BrowserSettings(const QString &program)
    : m_program(program)
{
}

void BrowserSettings::map(XmlMappingContext &ctx)
{
    mapString(ctx, "program", m_program);
}
