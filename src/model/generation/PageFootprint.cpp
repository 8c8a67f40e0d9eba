#include "model/generation/PageFootprint.h"

#include <QMutexLocker>

std::optional<PageFootprint> PageFootprints::find(const QString &outputFolder, const QString &pageKey) const
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_byFolder.constFind(outputFolder);
    if (folder == m_byFolder.constEnd())
        return std::nullopt;
    const auto page = folder->constFind(pageKey);
    if (page == folder->constEnd())
        return std::nullopt;
    return *page;
}

void PageFootprints::store(const QString &outputFolder, const QString &pageKey, PageFootprint footprint)
{
    QMutexLocker locker(&m_mutex);
    m_byFolder[outputFolder].insert(pageKey, std::move(footprint));
}

void PageFootprints::forget(const QString &outputFolder, const QString &pageKey)
{
    QMutexLocker locker(&m_mutex);
    const auto folder = m_byFolder.find(outputFolder);
    if (folder != m_byFolder.end())
        folder->remove(pageKey);
}

void PageFootprints::clear()
{
    QMutexLocker locker(&m_mutex);
    m_byFolder.clear();
}
