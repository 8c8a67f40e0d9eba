#pragma once

#include "model/language/LanguageDependantDataList.h"

// Base of the records that own per-language entries (a page, the project's
// general settings) and know the class of those entries. The entries are
// stored as "lang_dependant_data".
class LanguageDependantDataHolder : public XmlMapping
{
public:
    LanguageDependantDataHolder() = default;
    ~LanguageDependantDataHolder() override = default;

    // The registered class name of the holder's per-language entries.
    virtual const char *perLanguageClassName() const = 0;

    // The entry of a code; a missing one is created when asked.
    LanguageDependantData *languageData(const QString &code, bool create);
    LanguageDependantData *findLanguageData(const QString &code) const { return m_list.find(code); }

    const LanguageDependantDataList &languageDataList() const { return m_list; }
    LanguageDependantDataList &languageDataList() { return m_list; }
    void setLanguageDataList(const LanguageDependantDataList &list) { m_list = list; }
    bool differsFrom(const LanguageDependantDataHolder &other) const
    {
        return m_list.differsFrom(other.m_list);
    }

    void map(XmlMappingContext &ctx) override;

protected:
    LanguageDependantDataHolder(const LanguageDependantDataHolder &) = default;
    LanguageDependantDataHolder &operator=(const LanguageDependantDataHolder &) = default;

private:
    LanguageDependantDataList m_list;
};
