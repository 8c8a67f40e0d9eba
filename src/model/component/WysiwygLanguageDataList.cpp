#include "model/component/WysiwygLanguageDataList.h"

WysiwygLanguageDataList::WysiwygLanguageDataList(const WysiwygLanguageDataList &other)
    : XmlMapping(other)
{
    *this = other;
}

WysiwygLanguageDataList &WysiwygLanguageDataList::operator=(const WysiwygLanguageDataList &other)
{
    if (&other == this)
        return *this;
    clearEntries();
    for (const WysiwygLanguageData *entry : other.m_entries) {
        auto *copy = dynamic_cast<WysiwygLanguageData *>(entry->clone());
        if (copy)
            m_entries.append(copy);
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
    if (!create || className.isEmpty())
        return nullptr;
    XmlMapping *created = createInstance(className);
    auto *entry = dynamic_cast<WysiwygLanguageData *>(created);
    if (!entry) {
        delete created;
        return nullptr;
    }
    entry->setLang(code);
    m_entries.append(entry);
    return entry;
}

XmlMapping *WysiwygLanguageDataList::copyFrom(const XmlMapping *other)
{
    if (const auto *list = dynamic_cast<const WysiwygLanguageDataList *>(other))
        *this = *list;
    return this;
}

void WysiwygLanguageDataList::map(XmlMappingContext &ctx)
{
    mapObjectList(ctx, QString(), m_entries);
}
