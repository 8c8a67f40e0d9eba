#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"

#include <QStringList>

// The site's languages: whether the site is multilingual and its language codes,
// the first being the main language.
class ProjectLanguages : public XmlMapping
{
public:
    ProjectLanguages() = default;
    ProjectLanguages(const ProjectLanguages &) = default;
    ProjectLanguages &operator=(const ProjectLanguages &) = default;

    bool isMultilanguage() const { return m_multilanguage; }
    void setMultilanguage(bool on) { m_multilanguage = on; }

    // The first code of a multilingual site; empty otherwise.
    QString mainLanguage() const;
    QStringList languageCodes() const { return m_languages.records; }
    // Replaces the codes, keeping the given order without empty codes and
    // without repeats.
    void setLanguages(const QStringList &codes);
    void setLanguageCodes(const QStringList &codes) { setLanguages(codes); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_multilanguage = false;
    XmlTextList m_languages;
};
