#pragma once

#include "model/language/LanguageDependantData.h"

#include <QList>
#include <QStringList>

// The per-language entries of a page, of the project's settings or of a
// previous-format component, in insertion order. An owning list deletes its
// entries and copies them deeply; a non-owning one only shares pointers.
class LanguageDependantDataList : public XmlMapping
{
public:
    LanguageDependantDataList() = default;
    LanguageDependantDataList(const LanguageDependantDataList &other);
    LanguageDependantDataList &operator=(const LanguageDependantDataList &other);
    ~LanguageDependantDataList() override;

    QList<LanguageDependantData *> &list() { return m_entries; }
    const QList<LanguageDependantData *> &list() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    bool ownsEntries() const { return m_ownsEntries; }
    void setNotOwning() { m_ownsEntries = false; }

    // The first entry of the code, or null.
    LanguageDependantData *find(const QString &code) const;
    // The entry of the code; a missing one is created by class name when asked.
    LanguageDependantData *languageData(const QString &code, bool create, const char *className);
    // Appends without any check (an owning list takes the entry over).
    void append(LanguageDependantData *entry) { m_entries.append(entry); }
    void ensureLanguages(const QStringList &codes, const QString &className);
    // True when every entry is of that class (also for an empty list).
    bool allOfClass(const char *className) const;
    // By language code, not by position.
    bool differsFrom(const LanguageDependantDataList &other) const;
    void visit(ProjectVisitor *visitor);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    void transferLanguage(const QString &sourceCode, const QString &targetCode);
    void clearEntries();

    QList<LanguageDependantData *> m_entries;
    bool m_ownsEntries = true;
};
