#pragma once

#include "core/xml/XmlMapping.h"

class ProjectVisitor;

// Base of the per-language objects of pages, of the project's general settings
// and of the previous-format components: the texts of one language code.
class LanguageDependantData : public XmlMapping
{
public:
    LanguageDependantData() = default;
    ~LanguageDependantData() override = default;

    QString language() const { return m_lang; }
    // An empty code is kept as a null text.
    void setLanguage(const QString &code);
    // An empty code matches an empty code.
    bool matches(const QString &code) const;

    void map(XmlMappingContext &ctx) override;

    // True when the entry holds no content of its own.
    virtual bool isEmpty() const = 0;
    // Non-zero when the contents of the two entries (of the same class) differ.
    virtual int differsFrom(const LanguageDependantData *other) const = 0;
    // Hands the entry's texts and references to a project visitor.
    virtual void visit(ProjectVisitor *visitor) = 0;

protected:
    LanguageDependantData(const LanguageDependantData &) = default;
    LanguageDependantData &operator=(const LanguageDependantData &) = default;

private:
    QString m_lang;
};
