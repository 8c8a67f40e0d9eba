/*
 * Holds the site's title, description and keywords for one language, in the form a
 * LanguageDependantDataList can own, copy and compare. Title and description are kept as given,
 * while keywords are normalised when set. Visitors receive nothing from these entries.
 */
#pragma once

#include "model/language/LanguageDependantData.h"

// The site's title, description and keywords in one language.
class LanguageDependantDataProject : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataProject)
public:
    LanguageDependantDataProject() = default;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }
    QString description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    QString webKeywords() const { return m_webKeywords; }
    // Normalised as the keywords of a page.
    void setWebKeywords(const QString &keywords);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    // An entry is reported as filled even when all three texts are blank, so this cannot be used
    // to spot unused languages.
    bool isEmpty() const override { return false; }
    int differsFrom(const LanguageDependantData *other) const override;
    void visit(ProjectVisitor *) override {}

private:
    QString m_title;
    QString m_description;
    QString m_webKeywords;
};
