#include "project/libraries/WebLibraries.h"

WebLibraries::WebLibraries() = default;

WebLibraries::~WebLibraries() = default;

bool WebLibraries::resolveVersions(QStringList *changed)
{
    Q_UNUSED(changed)
    return false;
}

void WebLibraries::map(XmlMappingContext &ctx)
{
    Q_UNUSED(ctx)
}
