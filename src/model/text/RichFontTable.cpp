/*
 * Shares font objects between callers through a hash keyed by the font's text form. The public
 * methods take the mutex; find, insert and makeRoom expect it to be held already and must not lock
 * again, because a QMutex is not recursive. Each hit or insertion stamps its entry with the next
 * value of m_clock, which makeRoom compares to choose what to drop.
 */
#include "model/text/RichFontTable.h"

#include <QMutexLocker>

RichFontTable &RichFontTable::instance()
{
    static RichFontTable table;
    return table;
}

RichFontTable::FontPtr RichFontTable::intern(const QFont &font)
{
    const QString key = font.toString();
    QMutexLocker lock(&m_mutex);
    if (FontPtr found = find(key))
        return found;
    return insert(key, font);
}

RichFontTable::FontPtr RichFontTable::lookup(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    if (FontPtr found = find(key))
        return found;
    QFont font;
    font.fromString(key);
    return insert(key, font);
}

int RichFontTable::count() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_entries.size());
}

void RichFontTable::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

RichFontTable::FontPtr RichFontTable::find(const QString &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return {};
    it->lastUse = ++m_clock;
    return it->font;
}

RichFontTable::FontPtr RichFontTable::insert(const QString &key, const QFont &font)
{
    Entry entry;
    entry.font = std::make_shared<const QFont>(font);
    entry.lastUse = ++m_clock;
    m_entries.insert(key, entry);
    // The local entry still holds a second reference to the new font, so makeRoom sees a use count
    // of 2 and cannot drop the font just added.
    makeRoom();
    return entry.font;
}

void RichFontTable::makeRoom()
{
    while (m_entries.size() > capacity) {
        // The least recently used font that no format holds any more.
        auto oldest = m_entries.end();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->font.use_count() > 1)
                continue;
            if (oldest == m_entries.end() || it->lastUse < oldest->lastUse)
                oldest = it;
        }
        if (oldest == m_entries.end())
            return; // every font is in use: keep them all
        m_entries.erase(oldest);
    }
}
