#pragma once

#include <QString>
#include <QStringList>

// Language questions about the open project, for a designated language code.
// Every answer asks for the open project anew.
class LanguageContext
{
public:
    LanguageContext() = default;
    explicit LanguageContext(const QString *language)
        : m_language(language)
    {
    }

    // A project is open and a language is designated.
    bool isActive() const;
    QString mainLanguage() const;
    // The designated code (ask only when one is designated).
    QString language() const { return m_language ? *m_language : QString(); }
    // The site's codes when active and the site is multilingual; else none.
    QStringList languages() const;

private:
    const QString *m_language = nullptr;
};
