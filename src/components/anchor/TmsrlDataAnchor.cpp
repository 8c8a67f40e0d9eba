/*
 * Keeps an anchor's name and turns it into the page's link target. The name is copied between
 * components, mapped to XML, and written by two paths that both take their text from
 * anchorElement(), so a change to the element's form reaches both.
 */
#include "components/anchor/TmsrlDataAnchor.h"

#include "components/anchor/TmsrlModuleAnchor.h"
#include "core/web/HtmlText.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/link/HyperLink.h"

XML_MAPPING_REGISTER(TmsrlDataAnchor);

TmsrlDataAnchor::TmsrlDataAnchor()
{
    geometry().size = QSize(100, 30);
}

QString TmsrlDataAnchor::anchorElement() const
{
    return QStringLiteral("<a name=\"") + htmlEntities(HyperLink::anchorPrefix() + anchorName)
           + QStringLiteral("\">&nbsp;</a>");
}

bool TmsrlDataAnchor::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataAnchor &source) {
        assignGenericFields(source, false);
        anchorName = source.anchorName;
    });
}

WysiwygModuleGeneric *TmsrlDataAnchor::createModule()
{
    return new TmsrlModuleAnchor;
}

void TmsrlDataAnchor::mapExtra(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("anchor_name"), anchorName);
}

void TmsrlDataAnchor::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeHtmlBoxHeader(stream, z);
    // A stream that is not enabled still gets the box header and footer here, only the text is
    // left out; writeHtml() writes nothing at all in that case.
    if (stream->isEnabled())
        stream->writePageText(anchorElement());
    writeHtmlBoxFooter(stream);
}

void TmsrlDataAnchor::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    stream->appendHtml(anchorElement());
    writeHtmlFooter(stream);
}
