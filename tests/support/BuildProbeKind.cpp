/*
 * Gives tests of the site build a component that carries one picture, one link and one label
 * through mapping, visiting and writing. Mapping and the data writer use the same three names for
 * these values. Both writers hand the picture to the build before they write its address, and
 * leave that step out when the stream has no generation, so the markup can also be written outside
 * a build.
 */
#include "BuildProbeKind.h"

#include "core/web/HtmlText.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ImageBuildOptions.h"
#include "model/generation/ProjectGeneration.h"
#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlDataBuildProbe);

void TmsrlDataBuildProbe::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("picture"), picture);
    mapObject(ctx, QStringLiteral("link"), link);
    mapString(ctx, QStringLiteral("label"), label);
}

void TmsrlDataBuildProbe::visit(ProjectVisitor *visitor)
{
    TmsrlDataGeneric::visit(visitor);
    visitor->visitImage(&picture, QStringLiteral("picture"));
    visitor->visitHyperLink(&link, QStringLiteral("link"));
    // The label is collected only on a search index visit that brought a word list; other visitors
    // meet just the picture and the link.
    if (visitor->kind() == ProjectVisitor::CollectSearchIndex && visitor->searchWords())
        SearchWords::addText(visitor->searchWords(), QString(), label, QString(), 3);
}

void TmsrlDataBuildProbe::writeDataXml(GenerationStream *stream, int z)
{
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompBuildProbeData"));
    if (ProjectGeneration *build = stream->generation())
        build->queueImage(stream, picture, ImageBuildOptions());
    stream->writeResourceUrl(QStringLiteral("picture"), picture);
    stream->writeLink(QStringLiteral("link"), link);
    stream->writeString(QStringLiteral("label"), label);
    writeDataXmlFooter(stream);
}

void TmsrlDataBuildProbe::writeHtml(GenerationStream *stream, int z)
{
    writeHtmlHeader(stream, z, false);
    if (ProjectGeneration *build = stream->generation())
        build->queueImage(stream, picture, ImageBuildOptions());
    stream->appendHtml(QStringLiteral("<img src=\"%1\" alt=\"\">")
                           .arg(htmlEntities(picture.publishedUrl(stream, true, false))));
    // The label is published in HTML only as the link's text, so without a defined link it does
    // not appear there.
    if (link.isDefined())
        stream->appendHtml(QStringLiteral("<a %1>%2</a>")
                               .arg(link.htmlAttributes(stream, stream->project()), htmlEntities(label)));
    writeHtmlFooter(stream);
}
