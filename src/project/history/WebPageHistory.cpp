/*
 * Keeps a list of page ids and the position of the current one, -1 when there is none. Every
 * change of either ends in refreshState, which merges equal neighbours and then emits the state of
 * both commands with the ids they lead to.
 */
#include "project/history/WebPageHistory.h"

WebPageHistory::WebPageHistory(QObject *parent)
    : QObject(parent)
{
    // Nothing can be connected yet, so these first signals reach no one; a listener connected
    // later can call refreshState to get the state.
    clear();
}

bool WebPageHistory::canGoBack() const
{
    return m_position > 0 && m_position - 1 < m_entries.size();
}

bool WebPageHistory::canGoForward() const
{
    // Also true at position -1 with entries left, as when the current page and all before it were
    // deleted: the step then leads to index 0.
    return m_position + 1 < m_entries.size();
}

QString WebPageHistory::goPrev()
{
    if (!canGoBack())
        return QString();
    --m_position;
    refreshState();
    // Read after refreshState, which may have moved the position.
    return m_entries.value(m_position);
}

QString WebPageHistory::goNext()
{
    if (!canGoForward())
        return QString();
    ++m_position;
    refreshState();
    return m_entries.value(m_position);
}

void WebPageHistory::clear()
{
    m_entries.clear();
    m_position = -1;
    refreshState();
}

void WebPageHistory::collapse(QStringList &entries, int *position)
{
    QStringList kept;
    QString last; // null: an empty first id counts as a repeat of it
    for (int i = 0; i < entries.size(); ++i) {
        const QString &entry = entries.at(i);
        if (entry == last) {
            if (position && *position > 0 && *position >= i)
                --*position;
            continue;
        }
        kept.append(entry);
        last = entry;
    }
    entries = kept;
    if (position && *position >= entries.size())
        *position = -1;
}

void WebPageHistory::refreshState()
{
    collapse(m_entries, &m_position);
    const bool back = canGoBack();
    const bool forward = canGoForward();
    emit enabledPrev(back);
    emit enabledNext(forward);
    emit changed(back ? m_entries.at(m_position - 1) : QString(),
                 forward ? m_entries.at(m_position + 1) : QString());
}

void WebPageHistory::add(QString idPage)
{
    // The forward part goes first, so a full history loses its oldest entry
    // and never the current one.
    if (m_position + 1 < m_entries.size())
        m_entries.erase(m_entries.begin() + (m_position + 1), m_entries.end());
    // Room is made before the append, so the list never exceeds the maximum.
    while (m_entries.size() >= m_maximumSize)
        m_entries.removeFirst();
    m_entries.append(idPage);
    m_position = int(m_entries.size()) - 1;
    // Adding the current page again leaves no trace: B added to A, B gives A, B, B at 2, merged
    // back to A, B at 1.
    refreshState();
}

QString WebPageHistory::delete_page(QString idPage)
{
    // The current entry belongs to the first half, so if its page is deleted the nearest remaining
    // earlier entry becomes current.
    const int split = qBound(0, m_position + 1, int(m_entries.size()));
    QStringList before = m_entries.mid(0, split);
    QStringList after = m_entries.mid(split);
    before.removeAll(idPage);
    after.removeAll(idPage);
    collapse(before, nullptr);
    collapse(after, nullptr);
    m_position = int(before.size()) - 1;
    m_entries = before + after;
    // Joining the halves can create a new pair: B, A, B at 1 without A gives B, B at 0, merged
    // here to a single B.
    refreshState();
    return m_position >= 0 && m_position < m_entries.size() ? m_entries.at(m_position) : QString();
}

#include "moc_WebPageHistory.cpp"
