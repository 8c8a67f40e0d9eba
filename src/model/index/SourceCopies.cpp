/*
 * Keeps the copies in a map ordered by number and finds one in either of two ways: by scanning the
 * map while copies are few, or through hash indexes once there are more than scanLimit. add makes
 * the switch, and a source whose copies later dwindle stays indexed. Both ways run the same test
 * on the copy itself, so a key only narrows the candidates. The keys come from a copy's name,
 * stamp and transformation, which must therefore not change while the copy is indexed.
 */
#include "model/index/SourceCopies.h"

#include <QStringList>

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

QString SourceCopies::likenessBase(bool published, const QString &stamp, const ImageTransformation &t)
{
    // Every part the transformations' comparison takes exactly: crops to a
    // hundredth of a percent, rotation, quality, discriminant.
    const auto hundredths = [](double value) { return QString::number(qint64(std::round(value * 100.0))); };
    const QRectF crop = t.crop();
    const bool nullCrop = crop.width() == 0.0 && crop.height() == 0.0;
    // The stamp counts for unpublished copies only, so published ones meet under one base whatever
    // their stamps. Crop values are rounded to whole hundredths: 12.344 gives 1234 and 12.346
    // gives 1235.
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

QString SourceCopies::likenessKey(const QString &base, const ImageTransformation &t)
{
    if (!t.discriminant().isEmpty())
        return base;
    // A size of 800 by 600 adds "800x600r" when the ratio is kept and "800x600f" when it is not.
    return base + QStringLiteral("\n%1x%2%3")
                      .arg(t.size().width())
                      .arg(t.size().height())
                      .arg(t.keepRatio() ? QLatin1Char('r') : QLatin1Char('f'));
}

bool SourceCopies::isLimitedToSource(const ImageTransformation &t)
{
    return t.discriminant().isEmpty() && t.biggerThanOriginal() && t.limitMaxIsRealSize();
}

void SourceCopies::enter(Index &index, const QString &key, Id id)
{
    index[key].insert(id);
}

void SourceCopies::leave(Index &index, const QString &key, Id id)
{
    const auto it = index.find(key);
    if (it == index.end())
        return;
    it->erase(id);
    // The entry goes with its last copy, otherwise names, sizes and pages no longer in use would
    // pile up as empty sets.
    if (it->empty())
        index.erase(it);
}

template<typename Test>
SourceCopies::Id SourceCopies::first(const Index &index, const QString &key, Test test) const
{
    const auto it = index.constFind(key);
    if (it == index.constEnd())
        return 0;
    // Every copy under the key normally passes: the first is the answer.
    for (const Id id : it.value()) {
        if (test(m_copies.at(id)))
            return id;
    }
    return 0;
}

// Looks under the full key and, for a transformation limited to its source, under the base alone
// as well. The lower number wins, as a scan from the oldest copy would have it: 12 by the full key
// and 5 by the base give 5.
template<typename Test>
SourceCopies::Id SourceCopies::firstAlike(bool published, const QString &stamp, const ImageTransformation &t,
                                          Test test) const
{
    const QString base = likenessBase(published, stamp, t);
    Id found = first(m_byLikeness, likenessKey(base, t), test);
    if (isLimitedToSource(t)) {
        const Id limited = first(m_byLimitedLikeness, base, test);
        if (limited != 0 && (found == 0 || limited < found))
            found = limited;
    }
    return found;
}

SourceCopies::Id SourceCopies::findPublished(const QString &name) const
{
    // Unpublished copies have an empty name, so without this return the scan would take the first
    // of them for a match.
    if (name.isEmpty())
        return 0;
    const auto test = [&name](const PublishedImage &copy) { return copy.synchroPublication() == name; };
    if (isIndexed())
        return first(m_byName, name, test);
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
        return firstAlike(false, stamp, t, test);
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
        return firstAlike(true, QString(), t, test);
    for (const auto &entry : m_copies) {
        if (test(entry.second))
            return entry.first;
    }
    return 0;
}

SourceCopies::Id SourceCopies::add(const PublishedImage &copy)
{
    const Id id = m_next++;
    // The copy must be in the map before it is indexed, because index reads it from there by
    // number. With a scanLimit of 8 the ninth copy triggers buildIndex, which enters all nine;
    // later ones are entered one at a time.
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
    // The page entry has to mirror the copy's own list, since removePage looks nowhere else once
    // the source is indexed.
    if (isIndexed() && !image.hasPage(pageId))
        enter(m_byPage, pageId, id);
    image.addPage(pageId);
}

void SourceCopies::removePage(const QString &pageId, const std::function<void(const PublishedImage &)> &gone)
{
    Ids listed;
    if (isIndexed()) {
        // Taking the whole entry out clears the page from m_byPage in one step, which is why
        // unindex leaves that index alone. The numbers are gathered beforehand because the loop
        // below erases from m_copies.
        listed = m_byPage.take(pageId);
    } else {
        for (const auto &entry : m_copies)
            listed.insert(entry.first);
    }
    // In the order the copies came, as the names they free are reported.
    for (const Id id : std::as_const(listed)) {
        PublishedImage &image = m_copies.at(id);
        if (!image.removePage(pageId) || image.pageCount() != 0)
            continue;
        // The copy is erased last: gone receives a reference into the map, and unindex works out
        // the keys from the copy still stored there.
        gone(image);
        if (isIndexed())
            unindex(id);
        m_copies.erase(id);
    }
}

void SourceCopies::index(Id id)
{
    const PublishedImage &image = m_copies.at(id);
    const QString name = image.synchroPublication();
    const ImageTransformation &t = image.transformation();
    const QString base = likenessBase(!name.isEmpty(), image.synchroModification(), t);
    if (!name.isEmpty())
        enter(m_byName, name, id);
    enter(m_byLikeness, likenessKey(base, t), id);
    if (isLimitedToSource(t))
        enter(m_byLimitedLikeness, base, id);
    image.forEachPage([this, id](const QString &pageId) { enter(m_byPage, pageId, id); });
}

// Recomputes the keys that index used, so the two must build them alike. A number left behind
// under a stale key would make first call at for a copy that is gone, which throws.
void SourceCopies::unindex(Id id)
{
    // Its pages were taken off it before it goes.
    const PublishedImage &image = m_copies.at(id);
    const QString name = image.synchroPublication();
    const ImageTransformation &t = image.transformation();
    const QString base = likenessBase(!name.isEmpty(), image.synchroModification(), t);
    if (!name.isEmpty())
        leave(m_byName, name, id);
    leave(m_byLikeness, likenessKey(base, t), id);
    if (isLimitedToSource(t))
        leave(m_byLimitedLikeness, base, id);
}

void SourceCopies::buildIndex()
{
    m_indexed = true;
    m_byName.clear();
    m_byLikeness.clear();
    m_byLimitedLikeness.clear();
    m_byPage.clear();
    for (const auto &entry : m_copies)
        index(entry.first);
}
