/*
 * Owns its component data until destruction; one map() serves both directions, with the context
 * ahead of the components.
 */
#include "wysiwyg/clipboard/WysiwygClipboardRecord.h"

#include "model/component/WysiwygComponentData.h"

WysiwygClipboardRecord::~WysiwygClipboardRecord()
{
    qDeleteAll(m_components);
}

void WysiwygClipboardRecord::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("context"), m_context);
    mapObjectList(ctx, QStringLiteral("list_components"), m_components);
}
