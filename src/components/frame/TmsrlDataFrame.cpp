/*
 * Turns a frame component's link, description and size into an inline frame element, and carries
 * those fields through copying, XML storage and project visits. Both writers put the result of
 * iframeHtml between a header and a footer: writeDataXml asks for the Flash form of the address,
 * writeHtml for the HTML form. The name in the element and the name offered to the link editor
 * both come from elementId, so a link finds its frame only while the two share that method.
 */
#include "components/frame/TmsrlDataFrame.h"

#include "components/frame/TmsrlModuleFrame.h"
#include "core/web/HtmlText.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/visitor/ProjectVisitor.h"
#include "wysiwyg/links/TmsrlLinkServices.h"

XML_MAPPING_REGISTER(TmsrlDataFrame);

namespace {

// The link editor offers the frames of the page as targets by these names.
const bool frameNamerInstalled = [] {
    // Runs while the program's static objects are initialised; the constant exists only to trigger
    // this call.
    TmsrlLinkServices::setFrameNamer([](const TmsrlDataGeneric *data) {
        const auto *frame = dynamic_cast<const TmsrlDataFrame *>(data);
        // A component of another kind, or a null pointer, gives an empty name.
        return frame ? frame->elementId() : QString();
    });
    return true;
}();

} // namespace

TmsrlDataFrame::TmsrlDataFrame()
{
    geometry().size = QSize(100, 100);
}

// The description " My page #2 " gives "frm-My_page__2". Nothing makes the result unique: "a b"
// and "a_b" both give "frm-a_b".
QString TmsrlDataFrame::elementId() const
{
    QString name = description.isEmpty() ? unid() : description;
    name = name.trimmed();
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    name.replace(QLatin1Char('#'), QLatin1Char('_'));
    // The conversion puts "?" for what Latin-1 lacks, and the name ends before the first null
    // character.
    QByteArray latin1 = name.toLatin1();
    const qsizetype nul = latin1.indexOf('\0');
    if (nul >= 0)
        latin1.truncate(nul);
    return QStringLiteral("frm-") + QString::fromLatin1(latin1);
}

QString TmsrlDataFrame::iframeHtml(const GenerationStream *stream, int rendering) const
{
    if (!stream || !stream->isEnabled())
        return QString();
    QString address;
    if (link().isDefined()) {
        // The address is built first because expandVariables then changes it in place; the empty
        // test further down must see the final text.
        address = link().urlForPage(stream, nullptr, rendering);
        if (stream->generation())
            stream->generation()->expandVariables(stream, address);
    }
    const QRect r = rect();
    // The name comes from text the user typed, so it is escaped: a bare quote would end the
    // attribute early.
    QString element = QStringLiteral("<IFRAME  name=\"") + htmlEntities(elementId())
                      + QStringLiteral("\" FRAMEBORDER=\"0\" WIDTH=\"") + QString::number(r.width())
                      + QStringLiteral("px\" HEIGHT=\"") + QString::number(r.height()) + QStringLiteral("px\" ");
    // An address the build left out leaves the frame empty.
    if (link().isDefined() && !address.isEmpty())
        element += QStringLiteral("SRC=\"") + htmlEntities(address) + QStringLiteral("\" ");
    return element + QStringLiteral("scrolling=\"auto\"></IFRAME>");
}

bool TmsrlDataFrame::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataFrame &source) {
        assignGenericFields(source, false);
        description = source.description;
        m_frameData.copyFrom(&source.m_frameData);
        previewEnabled = source.previewEnabled;
    });
}

WysiwygModuleGeneric *TmsrlDataFrame::createModule()
{
    return new TmsrlModuleFrame;
}

// These names are the stored format: changing one would lose that field when an existing project
// is read.
void TmsrlDataFrame::mapExtra(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("comp_desc"), description);
    mapObject(ctx, QStringLiteral("frame_data"), m_frameData);
    mapBool(ctx, QStringLiteral("enabled_preview"), previewEnabled);
}

void TmsrlDataFrame::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    // The link sits inside this record, so the visitor is handed on to it after the generic part.
    m_frameData.visit(visitor);
}

void TmsrlDataFrame::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeHtmlBoxHeader(stream, z);
    // On a disabled stream this text is empty, yet the box header and footer calls are still made,
    // unlike in writeHtml.
    stream->writePageText(iframeHtml(stream, HyperLink::FlashRendering));
    writeHtmlBoxFooter(stream);
}

void TmsrlDataFrame::writeHtml(GenerationStream *stream, int z)
{
    if (!stream || !stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, false);
    stream->appendHtml(iframeHtml(stream, HyperLink::HtmlRendering));
    writeHtmlFooter(stream);
}
