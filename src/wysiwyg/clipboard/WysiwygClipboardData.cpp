/*
 * Deletes the component data it owns, and maps the source context and the component list to two
 * named entries.
 */
#include "wysiwyg/clipboard/WysiwygClipboardData.h"

#include "model/component/WysiwygComponentData.h"

WysiwygClipboardData::~WysiwygClipboardData()
{
    qDeleteAll(m_components);
}

void WysiwygClipboardData::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("context"), m_context);
    mapObjectList(ctx, QStringLiteral("list_components"), m_components);
}
