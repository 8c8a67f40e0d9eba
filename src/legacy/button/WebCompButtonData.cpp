/*
 * Maps the old simple button and converts it in two steps. toAdvancedButton() builds a temporary
 * advanced button from the base fields, the style, the state pictures and the cleaned texts;
 * convert() then has that button make the current one. The style goes over state by state, and the
 * texts language by language.
 */
#include "legacy/button/WebCompButtonData.h"

#include "legacy/button/LanguageDependantDataAdvButton.h"
#include "legacy/button/LanguageDependantDataButton.h"
#include "legacy/button/LegacyButtonLabel.h"
#include "legacy/button/WebCompAdvButtonData.h"
#include "legacy/common/LegacyConversion.h"

#include <algorithm>

XML_MAPPING_REGISTER(WebCompButtonData);

namespace {

// One state of the current style from a state style of the old button.
void applyLegacyLinkState(ButtonStateStyle &state, const HyperlinkStyle &style,
                          const ImageReference &image)
{
    state.background().color() = style.backgroundColor();
    state.background().image() = image;
    state.fontColor() = style.textColor();
    state.setFontUnderline(style.isUnderlined());
    state.setOwnText(true);
}

} // namespace

void WebCompButtonData::TextEffectFlags::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("blinking"), blinking);
    mapBool(ctx, QStringLiteral("marqueed"), marqueed);
}

ImageReference &WebCompButtonData::image(int index)
{
    // An index outside 0 to 2 is brought to the nearest end: -1 gives the normal picture, 7 the
    // active one.
    return m_images[std::clamp(index, 0, 2)];
}

const ImageReference &WebCompButtonData::image(int index) const
{
    return m_images[std::clamp(index, 0, 2)];
}

QString WebCompButtonData::languageDataClassName() const
{
    return LanguageDependantDataButton::staticClassName;
}

void WebCompButtonData::mapKind(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("margin"), m_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("text_effect"), m_textEffect);
    mapObject(ctx, QStringLiteral("link"), m_link);
    mapObject(ctx, QStringLiteral("style"), m_style);
    static const QString imageKeys[3] = {QStringLiteral("image0"), QStringLiteral("image1"),
                                         QStringLiteral("image2")};
    for (int i = 0; i < 3; ++i) {
        if (ctx.isReading() || m_images[i].hasRef())
            mapObject(ctx, imageKeys[i], m_images[i]);
    }
}

std::unique_ptr<WebCompAdvButtonData> WebCompButtonData::toAdvancedButton()
{
    auto advanced = std::make_unique<WebCompAdvButtonData>();
    LegacyConversion::prepareIntermediate(*this, *advanced);

    ButtonProperties &props = advanced->style();
    props.setShape(ButtonProperties::Rectangle);
    props.setHasShadow(false);
    props.setHas3dEffect(false);
    props.textStyle() = m_style.textStyle;
    props.link() = m_link;

    ButtonStateStyle &normal = props.state(ButtonProperties::NormalState);
    normal.background().color().setColor(m_style.backgroundColor);
    normal.background().image() = m_images[NormalImage];
    // The normal state has no link style of its own, so its font colour and underline come from
    // the text style.
    normal.fontColor() = m_style.textStyle.color();
    normal.setFontUnderline(m_style.textStyle.underline());
    normal.setOwnText(true);

    // Without a style of its own under the pointer the old button did not
    // change there; the current default over state would paint it orange.
    props.setEnabledOver(m_style.overStyle.isEnabled());
    if (m_style.overStyle.isEnabled())
        applyLegacyLinkState(props.state(ButtonProperties::OverState), m_style.overStyle,
                             m_images[OverImage]);
    // The pressed state follows the same rule as the pointer state: its colours and its picture
    // are taken over only when its style is enabled, so "image2" alone changes nothing.
    props.setEnabledActive(m_style.activeStyle.isEnabled());
    if (m_style.activeStyle.isEnabled())
        applyLegacyLinkState(props.state(ButtonProperties::ActiveState), m_style.activeStyle,
                             m_images[ActiveImage]);

    // Kept in a named variable because the loop passes a pointer into its bytes, which must stay
    // valid until the last record.
    const QByteArray advancedClass = advanced->languageDataClassName().toLatin1();
    for (LanguageDependantData *record : std::as_const(languageDataList().list())) {
        const auto *entry = dynamic_cast<const LanguageDependantDataButton *>(record);
        if (!entry)
            continue;
        auto *target = dynamic_cast<LanguageDependantDataAdvButton *>(
            advanced->dataForLanguage(entry->language(), true, advancedClass.constData()));
        // Without a target record of the expected class this language is skipped, and the others
        // are still carried.
        if (!target)
            continue;
        // The markup is decoded first and line feeds are folded after, so a line feed written as a
        // reference is caught too: "A&#10;B" decodes to two lines, and setLabel() stores "A B".
        target->setLabel(legacyButtonLabel(entry->text()));
    }
    return advanced;
}

std::unique_ptr<XmlMapping> WebCompButtonData::convert(double)
{
    // This step always gives an object, so the result is used untested; a null can come only from
    // the second conversion.
    std::unique_ptr<WebCompAdvButtonData> advanced = toAdvancedButton();
    return advanced->convert(LegacyConversion::formatVersion);
}
