/*
 * Maps the base class's fields first, then the text with its markup untouched.
 */
#include "legacy/button/LanguageDependantDataButton.h"

XML_MAPPING_REGISTER(LanguageDependantDataButton);

void LanguageDependantDataButton::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapString(ctx, QStringLiteral("text"), m_text);
}
