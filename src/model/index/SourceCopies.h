// The published copies of one source image, in the order they came, with
// the pages each is used by.
//
// A picture every page shows may have as many copies as there are pages
// (each page's copy unpublished under its own stamp while the site is
// rewritten, or each at its own size): finding the copy an image shares and
// taking a page off its copies must not look at every copy, or a rewrite of
// every page costs the square of the pages. Once a source has more copies
// than a short scan covers, its copies are indexed by publication name, by
// what makes two copies alike, and by page. Most sources have one copy (an
// album of 100,000 pictures has 100,000 of them): those keep no index.
#pragma once

#include "model/index/PublishedImage.h"

#include <QList>
#include <QMultiHash>
#include <QString>

#include <functional>
#include <map>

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
    // What two alike copies share exactly (their transformations may still
    // differ in size): the key of the likeness index.
    static QString likenessKey(bool published, const QString &stamp, const ImageTransformation &t);
    bool isIndexed() const { return m_indexed; }
    void index(Id id);
    void unindex(Id id);
    void buildIndex();
    // The first (lowest) number among candidates that passes the test.
    template<typename Test>
    Id first(const QList<Id> &candidates, Test test) const;

    static constexpr qsizetype scanLimit = 8;

    std::map<Id, PublishedImage> m_copies;
    Id m_next = 1;
    bool m_indexed = false;
    QMultiHash<QString, Id> m_byName;
    QMultiHash<QString, Id> m_byLikeness;
    QMultiHash<QString, Id> m_byPage;
};
