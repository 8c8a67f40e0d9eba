/*
 * Maps an entry's language code and compares codes exactly, so "EN" does not match "en".
 */
#include "model/component/WysiwygLanguageData.h"

bool WysiwygLanguageData::matches(const QString &code) const
{
    if (m_lang.isEmpty())
        return code.isEmpty();
    return m_lang == code;
}

void WysiwygLanguageData::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("lang"), m_lang);
}
