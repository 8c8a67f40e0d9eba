/*
 * Numbers page and site changes from one counter under the mutex, so that a build can compare its
 * mark() with later changes.
 */
#include "project/core/BuildChanges.h"

#include <QMutexLocker>

quint64 BuildChanges::mark() const
{
    QMutexLocker locker(&m_mutex);
    return m_sequence;
}

void BuildChanges::pageChanged(const QString &pageId)
{
    QMutexLocker locker(&m_mutex);
    const quint64 moment = ++m_sequence;
    const auto before = m_pageChangedAt.constFind(pageId);
    // Keeps one moment a page, its latest: changed at 2 and again at 5, it is listed only under 5.
    if (before != m_pageChangedAt.constEnd())
        m_pagesByMoment.remove(*before);
    m_pageChangedAt.insert(pageId, moment);
    m_pagesByMoment.insert(moment, pageId);
}

void BuildChanges::siteChanged()
{
    QMutexLocker locker(&m_mutex);
    m_siteChangedAt = ++m_sequence;
}

std::optional<QSet<QString>> BuildChanges::pagesChangedSince(quint64 moment) const
{
    QMutexLocker locker(&m_mutex);
    if (moment == 0 || moment > m_sequence || m_siteChangedAt > moment)
        return std::nullopt;
    QSet<QString> pages;
    // Strictly later moments: after a mark of 4, the next change is 5.
    for (auto it = m_pagesByMoment.upperBound(moment); it != m_pagesByMoment.cend(); ++it)
        pages.insert(it.value());
    return pages;
}
