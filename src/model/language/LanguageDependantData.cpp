/*
 * Keeps an entry's language code, matches it exactly and maps it as "lang"; page and project
 * entries map it before their own texts.
 */
#include "model/language/LanguageDependantData.h"

void LanguageDependantData::setLanguage(const QString &code)
{
    m_lang = code.isEmpty() ? QString() : code;
}

bool LanguageDependantData::matches(const QString &code) const
{
    if (code.isEmpty())
        return m_lang.isEmpty();
    return m_lang == code;
}

void LanguageDependantData::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("lang"), m_lang);
}
