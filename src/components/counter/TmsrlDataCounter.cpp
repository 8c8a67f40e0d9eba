/*
 * Stores a visit counter and writes it out as page HTML or as data XML. Both writers first ask
 * counterAddress() whether the build's host has a counter: if so they output the address of its
 * image, otherwise the user's HTML with the build's variables expanded. The choice is made anew at
 * each write and is not stored, so the picked look and the user's code are kept side by side and a
 * change of host loses neither.
 */
#include "components/counter/TmsrlDataCounter.h"

#include "components/counter/CounterPluginDefinition.h"
#include "components/counter/TmsrlModuleCounter.h"
#include "core/web/HtmlText.h"
#include "generation/build/PublicationRequest.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"

XML_MAPPING_REGISTER(TmsrlDataCounter);

// Works down from stream to build to request, each of which may be null: without a request an
// empty profile and site number 0 are used. The address is written only when the result is true,
// and its pointer must not be null then.
bool TmsrlDataCounter::counterAddress(const GenerationStream *stream, QString *address) const
{
    const ProjectGeneration *build = stream ? stream->generation() : nullptr;
    const PublicationRequest *request = build ? build->request() : nullptr;
    const PublicationProfile profile = request ? request->profile : PublicationProfile();
    CounterPluginDefinition definition;
    // An empty host code can find a definition without code: that is no counter.
    if (!CounterPluginDefinition::loadForHost(profile.hostCode(), &definition) || !definition.isValid())
        return false;
    const int siteNumber = request ? request->site.number() : 0;
    *address = definition.counterUrl(build && build->isPreview(), m_aspect, profile, siteNumber);
    return true;
}

QString TmsrlDataCounter::imageElement(const QString &address) const
{
    // A background with a shadow moves the image 6 pixels down and right; without one it sits at
    // 0, 0.
    const int offset = background().hasShadow() ? 6 : 0;
    const QRect r = rect();
    // The address stands inside a quoted attribute, so its ampersands and quotes have to be
    // escaped here; callers pass it raw.
    return QStringLiteral("<img border=0 style=\"position:absolute;top:") + QString::number(offset)
           + QStringLiteral("px;left:") + QString::number(offset) + QStringLiteral("px;width:")
           + QString::number(r.width()) + QStringLiteral(";height:") + QString::number(r.height())
           + QStringLiteral(";\"  src=\"") + htmlEntities(address) + QStringLiteral("\">");
}

QString TmsrlDataCounter::ownCode(const GenerationStream *stream) const
{
    // expandVariables() changes its argument in place, hence the copy: the stored code must keep
    // its placeholders for the next build.
    QString code = html;
    if (stream && stream->generation())
        stream->generation()->expandVariables(stream, code);
    return code;
}

bool TmsrlDataCounter::assignStoredFields(const WysiwygComponentData &other)
{
    // A field added to the class has to be copied here and mapped in mapExtra(), or it is lost in
    // one of the two ways a counter is duplicated or stored.
    return copySameKind(this, other, [this](const TmsrlDataCounter &source) {
        assignGenericFields(source, false);
        m_aspect.copyFrom(&source.m_aspect);
        html = source.html;
    });
}

WysiwygModuleGeneric *TmsrlDataCounter::createModule()
{
    return new TmsrlModuleCounter;
}

void TmsrlDataCounter::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("counter_data"), m_aspect);
    mapString(ctx, QStringLiteral("html"), html);
}

void TmsrlDataCounter::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompCounterData"));
    writeDataXmlBackground(stream);
    // The header, background and footer are written even on a stream that is not enabled; only the
    // content between them depends on it.
    if (stream->isEnabled()) {
        QString address;
        if (counterAddress(stream, &address)) {
            stream->writeString(QStringLiteral("counter_image_url"), address);
        } else {
            // The user's code goes out as page text between an HTML box header and footer, whereas
            // an image counter needs just its address.
            writeHtmlBoxHeader(stream, z);
            stream->writePageText(ownCode(stream));
            writeHtmlBoxFooter(stream);
        }
    }
    writeDataXmlFooter(stream);
}

void TmsrlDataCounter::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeHtmlHeader(stream, z, false);
    if (!stream->isEnabled())
        return;
    const QRect r = rect();
    writeBackgroundScript(stream, r, false);
    QString address;
    if (counterAddress(stream, &address))
        stream->appendHtml(imageElement(address));
    else
        stream->appendHtml(ownCode(stream));
    writeHtmlFooter(stream);
}
