#pragma once

#include "model/index/PublishedImage.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

class SitePage;
class OpenSite;

// The open project's index of published images: for every source image the
// published copies that exist, for every page the source images it uses.
// Copies with equal transformations are shared by pages; a source used with
// different transformations gets distinct publication names. Never stored.
class ReferenceIndex
{
public:
    // Empties the index; with pages, reads every page and template of the project.
    void rebuild(OpenSite *project, bool withPages);
    // Learns the page's images (kind 3).
    void readPage(SitePage *page);
    // After a page is saved: forgets it, learns it again, names its new images.
    void updatePage(SitePage *page);
    void removePage(const QString &pageId);
    void removePageFromSource(const QString &pageId, const QString &source);
    // Forgets the source; every page known to the index goes into pages (when given).
    void removeSource(const QString &source, QSet<QString> *pages = nullptr);
    bool contains(const QString &source) const { return m_publications.contains(source); }
    void clear();

    // Learns an image of a page: a published one takes the stamp of the copy
    // already known under its name, if any; an unpublished one keeps its own.
    void registerImage(const QString &pageId, ImageReference &image);
    // Names an image that has no publication name: it shares a named copy of
    // its source with an equal transformation, else gets a new name (and a
    // stamp, when it has none).
    void publishImage(const QString &pageId, ImageReference &image);
    void addPublication(const QString &source, const PublishedImage &image);
    QString newPublicationName(const QString &source, const QString &format) const;
    static QString uniqueFileName(const QStringList &taken, const QString &source,
                                  const QString &extension);

    const QList<PublishedImage> publications(const QString &source) const
    {
        return m_publications.value(source);
    }
    QStringList pageSources(const QString &pageId) const { return m_pageSources.value(pageId); }
    QStringList pageIds() const { return m_pageSources.keys(); }

    QString sourceReport(const QString &source) const;
    // The listing of all sources; shown to the user when asked and possible
    // (on the user-interface thread), logged otherwise.
    QString dump(bool show) const;

private:
    QHash<QString, QList<PublishedImage>> m_publications;
    QHash<QString, QStringList> m_pageSources;
};
