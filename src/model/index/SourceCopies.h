// The published copies of one source image, in the order they came, with
// the pages each is used by.
//
// A picture every page shows may have as many copies as there are pages
// (each page's copy unpublished under its own stamp while the site is
// rewritten, or each at its own size): finding the copy an image shares and
// taking a page off its copies must not look at every copy, or a rewrite of
// every page costs the square of the pages. Once a source has more copies
// than a short scan covers, its copies are indexed by publication name, by
// what makes two copies alike, and by page. Each index entry holds its
// copies as an ordered set: the first is the oldest, and a copy leaves an
// entry in a few steps however many copies share it (a picture published
// at a different size on every page gives as many published copies, all
// alike but for their size). Most sources have one copy (an album of
// 100,000 pictures has 100,000 of them): those keep no index.
#pragma once

#include "model/index/PublishedImage.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <set>

class SourceCopies
{
public:
    // A copy's number, in the order the copies came; 0 is none.
    using Id = quint64;

    bool isEmpty() const { return m_copies.empty(); }
    qsizetype size() const { return qsizetype(m_copies.size()); }
    PublishedImage &copy(Id id) { return m_copies.at(id); }
    // The copies in the order they came.
    QList<PublishedImage> list() const;
    template<typename Function>
    void forEach(Function function) const
    {
        for (const auto &entry : m_copies)
            function(entry.second);
    }

    // The first copy published under the name.
    Id findPublished(const QString &name) const;
    // The first unpublished copy with the stamp and a transformation equal to t.
    Id findUnpublished(const QString &stamp, const ImageTransformation &t) const;
    // The first published copy with a transformation equal to t.
    Id findPublishedLike(const ImageTransformation &t) const;

    // A copy after the others, with the pages it lists.
    Id add(const PublishedImage &copy);
    void addPage(Id id, const QString &pageId);
    // Takes the page off every copy that lists it; a copy left without
    // pages is handed to gone, then forgotten.
    void removePage(const QString &pageId, const std::function<void(const PublishedImage &)> &gone);

private:
    using Ids = std::set<Id>;
    using Index = QHash<QString, Ids>;

    // What two alike copies share exactly, sizes aside: crop, rotation,
    // quality, discriminant, and for an unpublished copy its stamp.
    static QString likenessBase(bool published, const QString &stamp, const ImageTransformation &t);
    // The key of the copies equal to t: the base, with the size and ratio
    // flag unless a discriminant decides alone. Two transformations equal
    // without equal keys are both limited to a source they exceed (any
    // sizes then): those are also entered by base alone.
    static QString likenessKey(const QString &base, const ImageTransformation &t);
    static bool isLimitedToSource(const ImageTransformation &t);
    static void enter(Index &index, const QString &key, Id id);
    static void leave(Index &index, const QString &key, Id id);

    bool isIndexed() const { return m_indexed; }
    void index(Id id);
    void unindex(Id id);
    void buildIndex();
    // The first (lowest) number under the key that passes the test.
    template<typename Test>
    Id first(const Index &index, const QString &key, Test test) const;
    // The first copy alike to t (published, or unpublished with the stamp)
    // that passes the test.
    template<typename Test>
    Id firstAlike(bool published, const QString &stamp, const ImageTransformation &t, Test test) const;

    static constexpr qsizetype scanLimit = 8;

    std::map<Id, PublishedImage> m_copies;
    Id m_next = 1;
    bool m_indexed = false;
    Index m_byName;
    Index m_byLikeness;
    Index m_byLimitedLikeness;
    Index m_byPage;
};
