/*
 * Hands copying, visiting and XML mapping on to the one link that a frame component holds.
 */
#include "components/frame/FrameLinkRecord.h"

#include "model/visitor/ProjectVisitor.h"

void FrameLinkRecord::setLink(const HyperLink &link)
{
    m_link.setRawType(link.type());
    m_link.setUrl(link.rawUrl());
    m_link.setOpening(link.opening());
    m_link.setAnchor(link.anchor());
    m_link.setFrameTarget(link.frameTarget());
    m_link.setTargetLanguage(link.targetLanguage(nullptr));
}

bool FrameLinkRecord::visit(ProjectVisitor *visitor)
{
    // Without a visitor the result is false; otherwise it is the visitor's own answer for this
    // link.
    return visitor && visitor->visitHyperLink(&m_link, visitor->pageId());
}

void FrameLinkRecord::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("link"), m_link);
}
