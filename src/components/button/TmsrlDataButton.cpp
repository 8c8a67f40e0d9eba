/*
 * Writes a stored button into the published site, once as a data object for the player movie and
 * once as HTML. Both writers queue the state pictures before they stop at a stream that is not
 * enabled, so such a stream still learns which images the button needs. They share isActiveOn for
 * the choice of look and textsFor for label and tooltip, which keeps the two outputs in step.
 */
#include "components/button/TmsrlDataButton.h"

#include "components/button/TmsrlLanguageDataButton.h"
#include "components/button/TmsrlModuleButton.h"
#include "core/web/HtmlText.h"
#include "core/web/JsText.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/generation/PublishedLanguage.h"

XML_MAPPING_REGISTER(TmsrlDataButton);

TmsrlLanguageDataButton *TmsrlDataButton::languageData(const QString &code, bool create)
{
    return dynamic_cast<TmsrlLanguageDataButton *>(WysiwygComponentData::languageData(
        code, create, TmsrlLanguageDataButton::staticClassName));
}

bool TmsrlDataButton::assignStoredFields(const WysiwygComponentData &other)
{
    // The base fields and the style are copied separately, since assignGenericFields does not
    // cover m_style. A field added to this class needs its own line here and in mapExtra to
    // survive copying and saving.
    return copySameKind(this, other, [this](const TmsrlDataButton &source) {
        assignGenericFields(source, false);
        m_style.copyFrom(&source.m_style);
    });
}

WysiwygModuleGeneric *TmsrlDataButton::createModule()
{
    return new TmsrlModuleButton;
}

void TmsrlDataButton::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("graphic_props"), m_style);
}

void TmsrlDataButton::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    m_style.visit(visitor);
}

bool TmsrlDataButton::isActiveOn(const GenerationStream *stream) const
{
    // An anchor makes no difference here: a link to a place on this same page counts as leading to
    // the page too.
    return m_style.enabledActive() && m_style.link().pointsToPage(stream);
}

void TmsrlDataButton::queueStateImages(const GenerationStream *stream) const
{
    // An active button has no hover look, so its normal and hover pictures are left out of the
    // build. writeDataXml picks its styles by the same rule, and the two must change together or a
    // page could name a picture that was not queued.
    if (isActiveOn(stream)) {
        m_style.state(ButtonProperties::ActiveState).queueImages(stream);
        return;
    }
    m_style.state(ButtonProperties::NormalState).queueImages(stream);
    if (m_style.enabledOver())
        m_style.state(ButtonProperties::OverState).queueImages(stream);
}

QString TmsrlDataButton::generalDescription() const
{
    const QRect r = rect();
    // The shape is worked out for the current size, and the corner entry is written for a rounded
    // rectangle alone. With a shadow, margin 4 and corner 8 the text holds the shape name,
    // shadow=1, the text style, text-margin=4 and corner=8, in that order.
    const int shape = m_style.effectiveShape(QSizeF(r.width(), r.height()));
    QString general = QStringLiteral("type=");
    const QString name = ButtonProperties::shapeName(shape);
    if (!name.isEmpty())
        general += name + QLatin1Char(',');
    general += QStringLiteral("shadow=") + (m_style.hasShadow() ? QLatin1Char('1') : QLatin1Char('0'))
               + QLatin1Char(',') + m_style.textStyle().toDescription() + QStringLiteral("text-margin=")
               + QString::number(m_style.textMargin()) + QLatin1Char(',');
    if (shape == ButtonProperties::RoundedRect)
        general += QStringLiteral("corner=") + QString::number(m_style.corner()) + QLatin1Char(',');
    return general;
}

void TmsrlDataButton::textsFor(const GenerationStream *stream, QString *label, QString *tooltip)
{
    // Clearing first leaves both strings empty when the language has no texts. Passing false keeps
    // publishing from adding texts to the project.
    label->clear();
    tooltip->clear();
    if (TmsrlLanguageDataButton *texts = languageData(PublishedLanguage::ofComponent(*this, stream), false)) {
        *label = texts->singleLineLabel();
        *tooltip = texts->tooltip();
    }
}

void TmsrlDataButton::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompAdvButtonData"));
    queueStateImages(stream);
    if (!stream->isEnabled())
        return;
    const bool active = isActiveOn(stream);
    QString label;
    QString tooltip;
    textsFor(stream, &label, &tooltip);
    const QString text = htmlEntities(label);
    const QString normal = m_style.stateStyleString(stream, active ? ButtonProperties::ActiveState
                                                                   : ButtonProperties::NormalState);
    const QString over = (!active && m_style.enabledOver())
                             ? m_style.stateStyleString(stream, ButtonProperties::OverState)
                             : QString();
    const HyperLink &link = m_style.link();
    // A link to this very page without an anchor would only reload it.
    if (!(link.pointsToPage(stream) && link.anchor().isEmpty()))
        stream->writeLink(QStringLiteral("link"), link);
    stream->writeString(QStringLiteral("tmsrl_text"), text);
    stream->writeString(QStringLiteral("tmsrl_tooltip"), tooltip);
    stream->writeString(QStringLiteral("tmsrl_general"), generalDescription());
    stream->writeString(QStringLiteral("tmsrl_normal"), normal);
    stream->writeString(QStringLiteral("tmsrl_over"), over);
    writeDataXmlFooter(stream);

    // Nothing of a protected page may be readable in its hidden HTML.
    if (stream->isPasswordProtected())
        return;
    QString hidden = QStringLiteral(" ");
    // The hidden copy keeps a link to this same page, although the data object above drops it when
    // there is no anchor.
    if (link.isDefined())
        hidden += QStringLiteral("<a href=\"")
                  + htmlEntities(link.urlForPage(stream, stream->project(), HyperLink::FlashRendering))
                  + QStringLiteral("\">") + text + QStringLiteral("</a>");
    else
        hidden += text;
    stream->appendHiddenHtml(hidden);
}

void TmsrlDataButton::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    queueStateImages(stream);
    if (!stream->isEnabled())
        return;
    writeHtmlHeader(stream, z, m_style.hasShadow());
    const bool active = isActiveOn(stream);
    const HyperLink link = m_style.link();
    if (link.isMarketCartLink())
        stream->markKindUsed(QStringLiteral("EMARKET"));
    QString label;
    QString tooltip;
    textsFor(stream, &label, &tooltip);
    const QString htmlId = QStringLiteral("button-") + unid();
    m_style.toHtml(stream, htmlId, rect(), geometry().rot, label, link, tooltip, active);
    // The label is turned into HTML text first and then escaped for the quoted script string;
    // without the last step a quote in the label would end the string early.
    if (link.isMarketCartLink())
        stream->loadScript() += QStringLiteral("PV_button_market_declare('") + htmlId + QStringLiteral("','")
                                + escapeJsString(htmlText(label)) + QStringLiteral("')\n");
    writeHtmlFooter(stream);
}
