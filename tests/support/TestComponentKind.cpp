/*
 * Defines small component kinds for tests, with just enough behaviour to be stored, copied,
 * visited and generated. The test box keeps its fill itself and its captions in per-language
 * entries; it writes both an XML and an HTML form, and each kind creates its own module.
 */
#include "TestComponentKind.h"

#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"
#include "TestComponentModule.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataTestBox);
XML_MAPPING_REGISTER(TmsrlDataTestBox);
XML_MAPPING_REGISTER(TmsrlDataTestStill);
XML_MAPPING_REGISTER(TmsrlDataTestWeb);

// Notes the visitor's kind instead of acting on it, so a test can read which visitors came and in
// what order.
void TmsrlLanguageDataTestBox::visit(ProjectVisitor *visitor)
{
    visitedKinds.append(visitor->kind());
}

void TmsrlLanguageDataTestBox::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapString(ctx, QStringLiteral("caption"), caption);
}

// Gives null when the entry found is of another class or there is none.
TmsrlLanguageDataTestBox *TmsrlDataTestBox::captionData(const QString &code, bool create)
{
    return dynamic_cast<TmsrlLanguageDataTestBox *>(
        languageData(code, create, TmsrlLanguageDataTestBox::staticClassName));
}

void TmsrlDataTestBox::copyFrom(const WysiwygComponentData *other)
{
    const auto *source = dynamic_cast<const TmsrlDataTestBox *>(other);
    if (!source || source == this)
        return;
    TmsrlDataGeneric::copyFrom(other);
    // mapExtra() does not map these two, so they are copied by hand.
    live = source->live;
    drawsBackground = source->drawsBackground;
}

void TmsrlDataTestBox::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapString(ctx, QStringLiteral("fill"), fill);
}

void TmsrlDataTestBox::writeDataXml(GenerationStream *stream, int z)
{
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompTestBoxData"));
    stream->writeString(QStringLiteral("fill"), fill);
    writeDataXmlBackground(stream);
    writeDataXmlFooter(stream);
}

void TmsrlDataTestBox::writeHtml(GenerationStream *stream, int z)
{
    writeHtmlHeader(stream, z, false);
    // The rectangle is relative to the box: one of 200 by 100 gives (0, 0, 200, 100) wherever it
    // stands.
    writeBackgroundScript(stream, QRect(QPoint(0, 0), geometry().size), true);
    // Passing false keeps generation from adding an entry; a language without one gets no
    // paragraph.
    if (TmsrlLanguageDataTestBox *entry = captionData(stream->dataLanguage(), false))
        stream->appendHtml(QStringLiteral("<p>") + entry->caption.toHtmlEscaped() + QStringLiteral("</p>"));
    writeHtmlFooter(stream);
}

WysiwygModuleGeneric *TmsrlDataTestBox::createModule()
{
    return new TmsrlModuleTestBox;
}

WysiwygModuleGeneric *TmsrlDataTestStill::createModule()
{
    return new TmsrlModuleTestStill;
}

WysiwygModuleGeneric *TmsrlDataTestWeb::createModule()
{
    return new TmsrlModuleTestWeb;
}
