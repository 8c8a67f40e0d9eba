#pragma once

#include "core/xml/XmlMapping.h"

// Base of a component's data for one language code. Component kinds register
// their own per-language classes and map "lang" through this class first.
class WysiwygLanguageData : public XmlMapping
{
public:
    WysiwygLanguageData() = default;

    QString lang() const { return m_lang; }
    void setLang(const QString &code) { m_lang = code; }
    // An empty code matches an empty code, null or not.
    bool matches(const QString &code) const;

    void map(XmlMappingContext &ctx) override;

protected:
    WysiwygLanguageData(const WysiwygLanguageData &) = default;
    WysiwygLanguageData &operator=(const WysiwygLanguageData &) = default;

private:
    QString m_lang;
};
