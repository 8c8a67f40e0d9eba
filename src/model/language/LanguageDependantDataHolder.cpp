/*
 * Passes lookups and mapping on to the list, supplying the class name from which missing entries
 * are created.
 */
#include "model/language/LanguageDependantDataHolder.h"

LanguageDependantData *LanguageDependantDataHolder::languageData(const QString &code, bool create)
{
    return m_list.languageData(code, create, perLanguageClassName());
}

void LanguageDependantDataHolder::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("lang_dependant_data"), m_list);
}
