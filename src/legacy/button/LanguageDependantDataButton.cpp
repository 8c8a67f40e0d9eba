#include "legacy/button/LanguageDependantDataButton.h"

XML_MAPPING_REGISTER(LanguageDependantDataButton);

XmlMapping *LanguageDependantDataButton::copyFrom(const XmlMapping *other)
{
    if (const auto *source = dynamic_cast<const LanguageDependantDataButton *>(other)) {
        setLanguage(source->language());
        m_text = source->m_text;
    }
    return this;
}

void LanguageDependantDataButton::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapString(ctx, QStringLiteral("text"), m_text);
}
