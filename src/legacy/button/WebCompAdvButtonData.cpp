#include "legacy/button/WebCompAdvButtonData.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "legacy/button/LanguageDependantDataAdvButton.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompAdvButtonData);

std::unique_ptr<XmlMapping> WebCompAdvButtonData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataButton> button = LegacyConversion::createCurrent<TmsrlDataButton>(
        sourceVersion, TmsrlDataButton::staticClassName);
    if (!button)
        return nullptr;

    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *button, bounds, LegacyConversion::KeepRatioSize::SizeLessBorder,
                               LegacyConversion::Background::Copy);
    button->style() = m_style;
    // Tooltip and label keep their line feeds: the current button stores the
    // label as typed and folds it only where it is shown on one line.
    LegacyConversion::carryLanguageData(*this, *button, TmsrlLanguageDataButton::staticClassName);
    return button;
}

QString WebCompAdvButtonData::languageDataClassName() const
{
    return LanguageDependantDataAdvButton::staticClassName;
}

void WebCompAdvButtonData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("graphic_props"), m_style);
}
