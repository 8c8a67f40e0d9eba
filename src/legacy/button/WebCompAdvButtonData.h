#pragma once

#include "components/buttonstyle/ButtonProperties.h"
#include "model/legacy_base/WebCompData.h"

// A styled button of the previous page format. It already kept the current
// button style record, so reading an old page turns it into a current button
// with that style unchanged; only the shared component fields and the
// per-language tooltip and label move to their current places. The simple
// button of that format is converted through a temporary one of these.
class WebCompAdvButtonData : public WebCompData
{
    XML_MAPPING_CLASS(WebCompAdvButtonData)
public:
    WebCompAdvButtonData() = default;

    ButtonProperties &style() { return m_style; }
    const ButtonProperties &style() const { return m_style; }

    // A new TmsrlDataButton; null for any version but 2.5 or when the
    // current button class is not registered.
    std::unique_ptr<XmlMapping> convert(double sourceVersion) override;
    // "LanguageDependantDataAdvButton".
    QString languageDataClassName() const override;
    // "graphic_props".
    void mapKind(XmlMappingContext &ctx) override;

private:
    ButtonProperties m_style;
};
