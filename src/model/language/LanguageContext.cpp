/*
 * Answers from whichever project is open at the moment of the call; with no open project or no
 * designated code, the main language and the list are both empty.
 */
#include "model/language/LanguageContext.h"

#include "model/language/ProjectLanguages.h"
#include "model/site/OpenSite.h"

bool LanguageContext::isActive() const
{
    return OpenSite::current() && m_language;
}

QString LanguageContext::mainLanguage() const
{
    return isActive() ? OpenSite::current()->languages().mainLanguage() : QString();
}

QStringList LanguageContext::languages() const
{
    if (!isActive())
        return {};
    const ProjectLanguages &languages = OpenSite::current()->languages();
    return languages.isMultilanguage() ? languages.languageCodes() : QStringList();
}
