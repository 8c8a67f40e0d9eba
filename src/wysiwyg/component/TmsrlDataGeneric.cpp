/*
 * Holds what component data shares: a generated unid, hidden languages, a background and the id of
 * its page. The constructor draws an owner id first, because renewUnid() builds the stamp from it.
 */
#include "wysiwyg/component/TmsrlDataGeneric.h"

#include "model/sync/StampText.h"
#include "project/core/WebPageData.h"

TmsrlDataGeneric::TmsrlDataGeneric()
    : m_ownerId(StampText::nextOwnerId())
{
    renewUnid();
}

void TmsrlDataGeneric::renewUnid()
{
    m_unid = StampText::newStamp(m_ownerId);
}

void TmsrlDataGeneric::map(XmlMappingContext &ctx)
{
    WysiwygComponentData::map(ctx);
    mapString(ctx, QStringLiteral("unid"), m_unid);
    mapStringList(ctx, QStringLiteral("hidden_langs"), m_hiddenLanguages);
    mapBool(ctx, QStringLiteral("text_vector"), m_textVector);
    // Data stored without a unid gets a fresh one when read; writing leaves the field as it is.
    if (ctx.isReading() && m_unid.isEmpty())
        renewUnid();
}

void TmsrlDataGeneric::copyFrom(const WysiwygComponentData *other)
{
    WysiwygComponentData::copyFrom(other);
    // map() here does not carry the page id, so it is taken from the source object when that is of
    // this class.
    if (const auto *generic = dynamic_cast<const TmsrlDataGeneric *>(other))
        m_pageId = generic->m_pageId;
}

bool TmsrlDataGeneric::adaptToContext(const WysiwygClipboardContext &source,
                                      const WysiwygClipboardContext &target)
{
    return WysiwygComponentData::adaptToContext(source, target);
}

void TmsrlDataGeneric::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("background"), m_background);
}

void TmsrlDataGeneric::visit(ProjectVisitor *)
{
}

void TmsrlDataGeneric::setPage(const WebPageData *page)
{
    if (page)
        m_pageId = page->id();
}
