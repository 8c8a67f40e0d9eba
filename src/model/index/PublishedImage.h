#pragma once

#include "model/index/OrderedIdSet.h"
#include "model/reference/ImageReference.h"

#include <QStringList>

// One published copy of a source image: its publication name, stamp and
// transformation, and the pages that use it.
class PublishedImage : public ImageReference
{
public:
    PublishedImage() = default;
    explicit PublishedImage(const QString &ref)
        : ImageReference(ref)
    {
    }
    PublishedImage(const PublishedImage &) = default;
    PublishedImage &operator=(const PublishedImage &) = default;
    ~PublishedImage() override = default;

    int pageCount() const { return int(m_pages.size()); }
    // In the order they were added.
    QStringList pages() const { return m_pages.toList(); }
    void addPage(const QString &pageId) { m_pages.insert(pageId); }
    bool hasPage(const QString &pageId) const { return m_pages.contains(pageId); }
    // Visits the pages in no particular order.
    template<typename Function>
    void forEachPage(Function function) const
    {
        m_pages.forEach(function);
    }
    // True when the page was listed.
    bool removePage(const QString &pageId) { return m_pages.remove(pageId); }

    // One diagnostic HTML line: publication name, stamp and pages.
    QString report() const;

private:
    OrderedIdSet m_pages;
};
