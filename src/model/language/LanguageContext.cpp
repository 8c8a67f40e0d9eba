#include "model/language/LanguageContext.h"

#include "project/core/WebProject.h"

bool LanguageContext::isActive() const
{
    return WebProject::current() && m_language;
}

QString LanguageContext::mainLanguage() const
{
    return isActive() ? WebProject::current()->languages().mainLanguage() : QString();
}

QStringList LanguageContext::languages() const
{
    if (!isActive())
        return {};
    const ProjectLanguages &languages = WebProject::current()->languages();
    return languages.isMultilanguage() ? languages.languageCodes() : QStringList();
}
