#include "model/index/SourceCopies.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

QList<PublishedImage> SourceCopies::list() const
{
    QList<PublishedImage> copies;
    copies.reserve(size());
    for (const auto &entry : m_copies)
        copies.append(entry.second);
    return copies;
}

QString SourceCopies::likenessKey(bool published, const QString &stamp, const ImageTransformation &t)
{
    // Every part the transformations' comparison takes exactly: crops to a
    // hundredth of a percent, rotation, quality, discriminant. Sizes are
    // compared by the scan of the few copies the key leads to.
    const auto hundredths = [](double value) { return QString::number(qint64(std::round(value * 100.0))); };
    const QRectF crop = t.crop();
    const bool nullCrop = crop.width() == 0.0 && crop.height() == 0.0;
    QStringList parts{published ? QStringLiteral("p") : QStringLiteral("u") + stamp,
                      nullCrop ? QStringLiteral("n") : QStringLiteral("c"),
                      hundredths(crop.x()),
                      hundredths(crop.y()),
                      hundredths(crop.width()),
                      hundredths(crop.height()),
                      QString::number(t.rotation()),
                      QString::number(t.quality()),
                      t.discriminant()};
    return parts.join(QLatin1Char('\n'));
}

template<typename Test>
SourceCopies::Id SourceCopies::first(const QList<Id> &candidates, Test test) const
{
    Id found = 0;
    for (const Id id : candidates) {
        if ((found == 0 || id < found) && test(m_copies.at(id)))
            found = id;
    }
    return found;
}

SourceCopies::Id SourceCopies::findPublished(const QString &name) const
{
    if (name.isEmpty())
        return 0;
    const auto test = [&name](const PublishedImage &copy) { return copy.synchroPublication() == name; };
    if (isIndexed())
        return first(m_byName.values(name), test);
    for (const auto &entry : m_copies) {
        if (test(entry.second))
            return entry.first;
    }
    return 0;
}

SourceCopies::Id SourceCopies::findUnpublished(const QString &stamp, const ImageTransformation &t) const
{
    const auto test = [&stamp, &t](const PublishedImage &copy) {
        return copy.synchroPublication().isEmpty() && copy.synchroModification() == stamp
               && copy.transformation() == t;
    };
    if (isIndexed())
        return first(m_byLikeness.values(likenessKey(false, stamp, t)), test);
    for (const auto &entry : m_copies) {
        if (test(entry.second))
            return entry.first;
    }
    return 0;
}

SourceCopies::Id SourceCopies::findPublishedLike(const ImageTransformation &t) const
{
    const auto test = [&t](const PublishedImage &copy) {
        return !copy.synchroPublication().isEmpty() && copy.transformation() == t;
    };
    if (isIndexed())
        return first(m_byLikeness.values(likenessKey(true, QString(), t)), test);
    for (const auto &entry : m_copies) {
        if (test(entry.second))
            return entry.first;
    }
    return 0;
}

SourceCopies::Id SourceCopies::add(const PublishedImage &copy)
{
    const Id id = m_next++;
    m_copies.emplace(id, copy);
    if (isIndexed())
        index(id);
    else if (size() > scanLimit)
        buildIndex();
    return id;
}

void SourceCopies::addPage(Id id, const QString &pageId)
{
    PublishedImage &image = m_copies.at(id);
    if (isIndexed() && !image.hasPage(pageId))
        m_byPage.insert(pageId, id);
    image.addPage(pageId);
}

void SourceCopies::removePage(const QString &pageId, const std::function<void(const PublishedImage &)> &gone)
{
    QList<Id> listed;
    if (isIndexed()) {
        listed = m_byPage.values(pageId);
        m_byPage.remove(pageId);
    } else {
        for (const auto &entry : m_copies)
            listed.append(entry.first);
    }
    // In the order the copies came, as the names they free are reported.
    std::sort(listed.begin(), listed.end());
    for (const Id id : std::as_const(listed)) {
        PublishedImage &image = m_copies.at(id);
        if (!image.removePage(pageId) || image.pageCount() != 0)
            continue;
        gone(image);
        if (isIndexed())
            unindex(id);
        m_copies.erase(id);
    }
}

namespace {

// Enters a copy in the indexes by name (when it has one) and by likeness,
// or takes it out of them.
void updateKeys(QMultiHash<QString, SourceCopies::Id> &byName, QMultiHash<QString, SourceCopies::Id> &byLikeness,
                const QString &name, const QString &likeness, SourceCopies::Id id, bool enter)
{
    for (const auto &[hash, key] : {std::pair{&byName, name}, std::pair{&byLikeness, likeness}}) {
        if (key.isEmpty())
            continue;
        if (enter)
            hash->insert(key, id);
        else
            hash->remove(key, id);
    }
}

} // namespace

void SourceCopies::index(Id id)
{
    const PublishedImage &image = m_copies.at(id);
    const QString name = image.synchroPublication();
    updateKeys(m_byName, m_byLikeness, name,
               likenessKey(!name.isEmpty(), image.synchroModification(), image.transformation()), id, true);
    image.forEachPage([this, id](const QString &pageId) { m_byPage.insert(pageId, id); });
}

void SourceCopies::unindex(Id id)
{
    // Its pages were taken off it before it goes.
    const PublishedImage &image = m_copies.at(id);
    const QString name = image.synchroPublication();
    updateKeys(m_byName, m_byLikeness, name,
               likenessKey(!name.isEmpty(), image.synchroModification(), image.transformation()), id, false);
}

void SourceCopies::buildIndex()
{
    m_indexed = true;
    m_byName.clear();
    m_byLikeness.clear();
    m_byPage.clear();
    for (const auto &entry : m_copies)
        index(entry.first);
}
