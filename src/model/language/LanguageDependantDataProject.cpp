/*
 * Maps and compares the site's texts for one language. Keywords set here go through the page
 * entry's normalisation, so both kinds of entry follow one format.
 */
#include "model/language/LanguageDependantDataProject.h"

#include "core/general/TextFunctions.h"
#include "model/language/LanguageDependantDataPage.h"

XML_MAPPING_REGISTER(LanguageDependantDataProject);

void LanguageDependantDataProject::setWebKeywords(const QString &keywords)
{
    m_webKeywords = LanguageDependantDataPage::normalizedKeywords(keywords);
}

void LanguageDependantDataProject::map(XmlMappingContext &ctx)
{
    LanguageDependantData::map(ctx);
    mapString(ctx, QStringLiteral("title"), m_title);
    mapString(ctx, QStringLiteral("description"), m_description);
    mapString(ctx, QStringLiteral("web_keywords"), m_webKeywords);
}

int LanguageDependantDataProject::differsFrom(const LanguageDependantData *other) const
{
    // The cast gives null for a null entry or one of another class, and both count as different.
    // Language codes are not compared, since the list has already paired the entries by code.
    const auto *project = dynamic_cast<const LanguageDependantDataProject *>(other);
    if (!project)
        return 1;
    return compareTexts(m_title, project->m_title) != 0
                   || compareTexts(m_description, project->m_description) != 0
                   || compareTexts(m_webKeywords, project->m_webKeywords) != 0
               ? 1
               : 0;
}
