/*
 * Owns a list of raw entry pointers, finds or creates entries by language code and maps them to
 * XML. Copying clones each entry, so two lists never share one, and clearing deletes them.
 */
#include "model/component/WysiwygLanguageDataList.h"

WysiwygLanguageDataList::WysiwygLanguageDataList(const WysiwygLanguageDataList &other)
    : XmlMapping(other)
{
    *this = other;
}

WysiwygLanguageDataList &WysiwygLanguageDataList::operator=(const WysiwygLanguageDataList &other)
{
    // Without this test, self-assignment would delete the entries before cloning them.
    if (&other == this)
        return *this;
    clearEntries();
    for (const WysiwygLanguageData *entry : other.m_entries) {
        // An entry that cannot be cloned is left out, so the copy may be shorter than its source.
        if (std::unique_ptr<WysiwygLanguageData> copy = entry->cloneAs<WysiwygLanguageData>())
            m_entries.append(copy.release());
    }
    return *this;
}

WysiwygLanguageDataList::~WysiwygLanguageDataList()
{
    clearEntries();
}

void WysiwygLanguageDataList::clearEntries()
{
    qDeleteAll(m_entries);
    m_entries.clear();
}

QStringList WysiwygLanguageDataList::languages() const
{
    QStringList codes;
    for (const WysiwygLanguageData *entry : m_entries)
        codes.append(entry->lang());
    return codes;
}

WysiwygLanguageData *WysiwygLanguageDataList::languageData(const QString &code, bool create,
                                                           const QString &className)
{
    for (WysiwygLanguageData *entry : std::as_const(m_entries)) {
        if (entry->matches(code))
            return entry;
    }
    // Asking for creation without a class name gives null, like a plain failed lookup.
    if (!create || className.isEmpty())
        return nullptr;
    std::unique_ptr<WysiwygLanguageData> entry = createInstanceOf<WysiwygLanguageData>(className);
    if (!entry)
        return nullptr;
    entry->setLang(code);
    // The entry is released only once the list holds its pointer; the caller gets a pointer it
    // must not delete.
    m_entries.append(entry.get());
    return entry.release();
}

void WysiwygLanguageDataList::map(XmlMappingContext &ctx)
{
    mapObjectList(ctx, QString(), m_entries);
}
