/*
 * Stores, copies and publishes a Flash movie. The two writers differ in the box tags around the
 * movie and in the rendering they ask for, and share embeddingBlock for the placeholder and
 * script. A field added to the class needs a line in both assignStoredFields and mapExtra, or it
 * is lost on copying or on saving.
 */
#include "components/flash/TmsrlDataFlash.h"

#include "components/flash/TmsrlModuleFlash.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlDataFlash);

TmsrlDataFlash::TmsrlDataFlash()
{
    setSize(QSize(100, 100));
}

bool TmsrlDataFlash::assignStoredFields(const WysiwygComponentData &other)
{
    // The lambda gets the other record already typed as a Flash movie, and the result of
    // copySameKind is returned unchanged.
    return copySameKind(this, other, [this](const TmsrlDataFlash &source) {
        assignGenericFields(source, false);
        comp_desc = source.comp_desc;
        file.copyFrom(&source.file);
        flash_vars = source.flash_vars; // records copied by assignment, as each record's own copy does
        use_fullscreen = source.use_fullscreen;
    });
}

WysiwygModuleGeneric *TmsrlDataFlash::createModule()
{
    return new TmsrlModuleFlash;
}

void TmsrlDataFlash::mapExtra(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("comp_desc"), comp_desc);
    mapObject(ctx, QStringLiteral("file"), file);
    mapObject(ctx, QStringLiteral("flash_vars"), flash_vars);
    mapBool(ctx, QStringLiteral("use_fullscreen"), use_fullscreen);
}

void TmsrlDataFlash::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    // The visitor gets a pointer to the movie's own link, not a copy, along with the page it is
    // currently on.
    visitor->visitHyperLink(&file, visitor->pageId());
}

QString TmsrlDataFlash::embeddingBlock(const GenerationStream *stream, int rendering) const
{
    // With no movie chosen the writers still emit the box's header and footer, so the page keeps
    // an empty box.
    if (!stream || !stream->isEnabled() || !file.isDefined())
        return QString();
    const QString id = QStringLiteral("flash-comp-") + unid();
    const QString url = file.urlForPage(stream, stream->project(), rendering);
    QString script = QStringLiteral("var so = new SWFObject(\"") + escapeJsString(url)
                     + QStringLiteral("\", \"\", \"100%\", \"100%\", \"8\", \"\");\n");
    for (const FlashVariable &variable : flash_vars) {
        // A copy, because expandVariables changes its argument and the list is const here.
        // Expansion comes before escaping, so that the inserted text is escaped too.
        QString value = variable.value;
        if (const ProjectGeneration *generation = stream->generation())
            generation->expandVariables(stream, value);
        script += QStringLiteral("so.addVariable(\"") + escapeJsString(htmlEntities(variable.name))
                  + QStringLiteral("\",\"") + escapeJsString(htmlEntities(value)) + QStringLiteral("\");\n");
    }
    if (use_fullscreen)
        script += QStringLiteral("so.addParam(\"allowFullScreen\", \"true\");\n");
    script += QStringLiteral("so.addParam(\"wmode\", \"transparent\");\n");
    // Has to follow the variables and parameters, since write outputs what the object has gathered
    // so far.
    script += QStringLiteral("so.write(\"") + id + QStringLiteral("\");\n");
    // The div precedes the script, which looks its id up as soon as it runs. The script text ends
    // in a line break, so the closing "-->" starts a line of its own, where JavaScript reads it as
    // a comment.
    return QStringLiteral("<div style='width:100%;height:100%' id='") + id + QStringLiteral("'></div>\n")
           + QStringLiteral("<script type=\"text/javascript\">\n<!--\n") + script + QStringLiteral("-->\n</script>\n");
}

void TmsrlDataFlash::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlBoxHeader(stream, z);
    stream->writePageLine(embeddingBlock(stream, HyperLink::FlashRendering));
    writeHtmlBoxFooter(stream);
}

void TmsrlDataFlash::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    stream->appendHtml(embeddingBlock(stream, HyperLink::HtmlRendering));
    writeHtmlFooter(stream);
}
