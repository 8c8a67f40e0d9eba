/*
 * Finds, creates, copies, compares and visits per-language entries held as raw pointers, with one
 * flag deciding ownership for the whole list. Lookups go by code, so the first entry of a code
 * hides any later one. A pointer obtained from find or languageData is valid only until an owning
 * list is cleared, assigned to, or has that entry replaced by a language transfer.
 */
#include "model/language/LanguageDependantDataList.h"

#include "model/notice/ModelNotice.h"
#include "model/visitor/ProjectVisitor.h"

LanguageDependantDataList::LanguageDependantDataList(const LanguageDependantDataList &other)
    : XmlMapping(other)
{
    *this = other;
}

LanguageDependantDataList &LanguageDependantDataList::operator=(const LanguageDependantDataList &other)
{
    if (&other == this)
        return *this;
    // Clearing comes before the flag is taken over, because the old entries must be treated by
    // this list's old ownership: the other order could delete shared entries or leak owned ones.
    clearEntries();
    m_ownsEntries = other.m_ownsEntries;
    for (LanguageDependantData *entry : other.m_entries) {
        if (!m_ownsEntries) {
            m_entries.append(entry);
            continue;
        }
        // An entry whose clone comes back null is left out, so the copy may be shorter than its
        // model.
        if (std::unique_ptr<LanguageDependantData> copy = entry->cloneAs<LanguageDependantData>())
            m_entries.append(copy.release());
    }
    return *this;
}

LanguageDependantDataList::~LanguageDependantDataList()
{
    clearEntries();
}

void LanguageDependantDataList::clearEntries()
{
    if (m_ownsEntries)
        qDeleteAll(m_entries);
    m_entries.clear();
}

LanguageDependantData *LanguageDependantDataList::find(const QString &code) const
{
    for (LanguageDependantData *entry : m_entries)
        if (entry->matches(code))
            return entry;
    return nullptr;
}

LanguageDependantData *LanguageDependantDataList::languageData(const QString &code, bool create,
                                                               const char *className)
{
    if (LanguageDependantData *entry = find(code))
        return entry;
    if (!create)
        return nullptr;
    if (!className) {
        ModelNotice::show(QStringLiteral("technical problem (LanguageDependantDataList)"));
        return nullptr;
    }
    std::unique_ptr<LanguageDependantData> entry
        = XmlMapping::createInstanceOf<LanguageDependantData>(QString::fromLatin1(className));
    if (!entry)
        return nullptr;
    entry->setLanguage(code);
    // Appended before release, so the entry is still freed should the append throw.
    m_entries.append(entry.get());
    return entry.release();
}

void LanguageDependantDataList::ensureLanguages(const QStringList &codes, const QString &className)
{
    // The byte array must outlive the loop, as languageData is given a bare pointer into it.
    const QByteArray name = className.toLatin1();
    for (const QString &code : codes)
        if (!find(code))
            languageData(code, true, name.constData());
}

bool LanguageDependantDataList::allOfClass(const char *className) const
{
    const QString name = QString::fromLatin1(className);
    for (const LanguageDependantData *entry : m_entries)
        if (entry->className() != name)
            return false;
    return true;
}

// With equal counts, each entry is compared with the other list's entry of the same code, so "fr,
// en" equals "en, fr" when the contents agree. Page entries report a difference every time, so two
// lists of them are equal only when both are empty.
bool LanguageDependantDataList::differsFrom(const LanguageDependantDataList &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return true;
    for (const LanguageDependantData *entry : m_entries) {
        const LanguageDependantData *match = other.find(entry->language());
        if (!match || match->differsFrom(entry) != 0)
            return true;
    }
    return false;
}

// Replaces the target language's entry with a relabelled copy of the source's, placed at the end
// of the list. Without a source entry the target is still taken out, leaving that code with no
// entry.
void LanguageDependantDataList::transferLanguage(const QString &sourceCode, const QString &targetCode)
{
    // The copy is made before anything is removed: source and target may be
    // the same entry.
    std::unique_ptr<LanguageDependantData> copy;
    if (const LanguageDependantData *source = find(sourceCode)) {
        copy = source->cloneAs<LanguageDependantData>();
        if (copy)
            copy->setLanguage(targetCode);
    }
    if (LanguageDependantData *target = find(targetCode)) {
        m_entries.removeOne(target);
        if (m_ownsEntries)
            delete target;
    }
    // A non-owning list would never delete the new copy, so there it is not added and is freed on
    // return.
    if (copy && m_ownsEntries)
        m_entries.append(copy.release());
}

void LanguageDependantDataList::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    switch (visitor->kind()) {
    case ProjectVisitor::TransferLanguageData:
        transferLanguage(visitor->text1(), visitor->text2());
        return;
    case ProjectVisitor::CollectSearchIndex: {
        const QString code = visitor->text1();
        // The loop runs over a copy of the pointer list, so a visit that adds or removes entries
        // does not upset the iteration. The entries themselves are not copied. An empty code
        // visits every language.
        const QList<LanguageDependantData *> entries = m_entries;
        for (LanguageDependantData *entry : entries)
            if (code.isEmpty() || entry->matches(code))
                entry->visit(visitor);
        return;
    }
    default: {
        const QList<LanguageDependantData *> entries = m_entries;
        for (LanguageDependantData *entry : entries)
            entry->visit(visitor);
        return;
    }
    }
}

void LanguageDependantDataList::map(XmlMappingContext &ctx)
{
    if (ctx.isReading() && !m_ownsEntries) {
        // A non-owning list only shares entries: reading must not delete them.
        m_entries.clear();
        m_ownsEntries = true;
    }
    mapObjectList(ctx, QString(), m_entries);
}
