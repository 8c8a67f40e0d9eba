#pragma once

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
    const QStringList &pages() const { return m_pages; }
    void addPage(const QString &pageId);
    // True when the page was listed.
    bool removePage(const QString &pageId);

    // One diagnostic HTML line: publication name, stamp and pages.
    QString report() const;

private:
    QStringList m_pages;
};
