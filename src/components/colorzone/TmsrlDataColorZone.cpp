/*
 * Stores, visits and writes a box made of the common background and a link. Copying, mapping and
 * visiting each handle the generic part first and m_link second, so a further stored field needs a
 * place in those methods. The two writers then turn the same data into a player object or an HTML
 * canvas.
 */
#include "components/colorzone/TmsrlDataColorZone.h"

#include "components/colorzone/TmsrlModuleColorZone.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlDataColorZone);

bool TmsrlDataColorZone::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataColorZone &source) {
        assignGenericFields(source, false);
        m_link.copyFrom(&source.m_link);
    });
}

WysiwygModuleGeneric *TmsrlDataColorZone::createModule()
{
    return new TmsrlModuleColorZone;
}

void TmsrlDataColorZone::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("link"), m_link);
}

void TmsrlDataColorZone::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    visitor->visitHyperLink(&m_link, visitor->pageId());
}

void TmsrlDataColorZone::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    // Header and footer enclose the object, so background and link have to be written between
    // them.
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompColorizedZoneData"));
    writeDataXmlBackground(stream);
    stream->writeLink(QStringLiteral("link"), m_link);
    writeDataXmlFooter(stream);
}

void TmsrlDataColorZone::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    // The header still queues the background picture of an unchanged page.
    writeHtmlHeader(stream, z, false);
    if (!stream->isEnabled())
        return;
    const QRect r = rect();
    // The canvas and its script call get the same rectangle, so the painted area matches the
    // element.
    writeCanvasBackground(stream, r, true, m_link);
    stream->loadScript() += QStringLiteral("PV_bg(") + canvasArguments(stream, r) + QStringLiteral(")\n");
    writeHtmlFooter(stream);
}
