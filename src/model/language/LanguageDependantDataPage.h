#pragma once

#include "model/language/LanguageDependantData.h"

// A page's title, description and keywords for search engines in one language.
class LanguageDependantDataPage : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataPage)
public:
    LanguageDependantDataPage() = default;

    QString webTitle() const { return m_webTitle; }
    void setWebTitle(const QString &title) { m_webTitle = title; }
    QString webDescription() const { return m_webDescription; }
    void setWebDescription(const QString &description) { m_webDescription = description; }
    QString webKeywords() const { return m_webKeywords; }
    // Stored as the items joined by ", " (see normalizedKeywords).
    void setWebKeywords(const QString &keywords);

    // Items typed with ";" or "," separators and any blanks become one
    // ", "-separated list; a blank item stays as an empty one.
    static QString normalizedKeywords(const QString &keywords);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return false; }
    // Page entries always count as different.
    int differsFrom(const LanguageDependantData *other) const override;
    // A search-index visit adds the texts the site's settings ask for.
    void visit(ProjectVisitor *visitor) override;

private:
    QString m_webTitle;
    QString m_webDescription;
    QString m_webKeywords;
};
