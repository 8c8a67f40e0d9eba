/*
 * Maps three strings to XML that tell where copied components come from or go.
 */
#include "model/component/WysiwygClipboardContext.h"

void WysiwygClipboardContext::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("key"), key);
    mapString(ctx, QStringLiteral("path_resources"), pathResources);
    mapString(ctx, QStringLiteral("key_page"), keyPage);
}
