#pragma once

#include "model/component/WysiwygLanguageData.h"

#include <QList>
#include <QStringList>

// A component's per-language entries, at most one per language code, in
// insertion order. The list owns its entries. Stored as one polymorphic
// "OBJECT" per entry directly inside the owner's element.
class WysiwygLanguageDataList : public XmlMapping
{
public:
    WysiwygLanguageDataList() = default;
    // Deep copies: the entries are cloned through the class registry.
    WysiwygLanguageDataList(const WysiwygLanguageDataList &other);
    WysiwygLanguageDataList &operator=(const WysiwygLanguageDataList &other);
    ~WysiwygLanguageDataList() override;

    QList<WysiwygLanguageData *> &list() { return m_entries; }
    const QList<WysiwygLanguageData *> &list() const { return m_entries; }
    int count() const { return int(m_entries.size()); }
    QStringList languages() const;

    // The entry of a code; when there is none and create is set, a new entry
    // of the registered class className (null when it cannot be created).
    WysiwygLanguageData *languageData(const QString &code, bool create = false,
                                      const QString &className = QString());

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    void clearEntries();

    QList<WysiwygLanguageData *> m_entries;
};
