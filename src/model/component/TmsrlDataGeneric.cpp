#include "model/component/TmsrlDataGeneric.h"

#include "model/sync/StampText.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/component/TmsrlLanguageDataGeneric.h"
#include "model/site/SitePage.h"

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
    if (ctx.isReading() && m_unid.isEmpty())
        renewUnid();
}

void TmsrlDataGeneric::copyFrom(const WysiwygComponentData *other)
{
    WysiwygComponentData::copyFrom(other);
    if (const auto *generic = dynamic_cast<const TmsrlDataGeneric *>(other))
        m_pageId = generic->m_pageId;
}

void TmsrlDataGeneric::mapExtra(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("background"), m_background);
}

void TmsrlDataGeneric::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    XmlMapping *previous = visitor->component();
    visitor->setComponent(this);
    m_background.visit(visitor);
    if (visitor->kind() == ProjectVisitor::TransferLanguageData)
        transferLanguageData(visitor->text1(), visitor->text2());
    else
        visitLanguageData(visitor);
    visitor->setComponent(previous);
}

void TmsrlDataGeneric::visitLanguageData(ProjectVisitor *visitor)
{
    const QList<WysiwygLanguageData *> entries = languageDataList().list();
    for (WysiwygLanguageData *entry : entries)
        if (auto *generic = dynamic_cast<TmsrlLanguageDataGeneric *>(entry))
            generic->visit(visitor);
}

void TmsrlDataGeneric::transferLanguageData(const QString &sourceCode, const QString &targetCode)
{
    QList<WysiwygLanguageData *> &entries = languageDataList().list();
    // The copy is made before anything is removed: source and target may be
    // the same entry.
    std::unique_ptr<WysiwygLanguageData> copy;
    if (WysiwygLanguageData *source = languageDataList().languageData(sourceCode)) {
        copy = source->cloneAs<WysiwygLanguageData>();
        if (copy)
            copy->setLang(targetCode);
    }
    if (WysiwygLanguageData *target = languageDataList().languageData(targetCode)) {
        entries.removeOne(target);
        delete target;
    }
    if (copy)
        entries.append(copy.release());
}

void TmsrlDataGeneric::setPage(const SitePage *page)
{
    if (page)
        m_pageId = page->id();
}
