#pragma once

#include "model/index/OrderedIdSet.h"
#include "model/index/PublishedImage.h"
#include "model/index/SourceCopies.h"

#include <QHash>
#include <QList>
#include <QRecursiveMutex>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

class OpenSite;
class ProjectVisitor;
class SitePage;

// The open project's index of published images: for every source image the
// published copies that exist, for every page the source images it uses.
// Copies with equal transformations are shared by pages; a source used with
// different transformations gets distinct publication names. Never stored.
//
// Every page is in the index once per source it uses, and each answer (is
// this page listed with that copy, is this name taken) takes constant time:
// saving a page costs in proportion to that page, a rewrite of every page in
// proportion to the pages. The site loader's thread reads pages into the
// index while the interface thread saves them: every operation holds the
// index's lock. The lock is recursive because a page's visit, run with the
// lock held so that a page is replaced in one step, calls back into the index.
class ReferenceIndex
{
public:
    // Called after each page a long walk has read; false stops the walk.
    using PageStep = std::function<bool()>;
    // Empties the index; with pages, reads every page and template of the
    // project. False when step stopped it: the index then holds part of the
    // site only, and is for a site that is let go of.
    bool rebuild(OpenSite *project, bool withPages, const PageStep &step = {});
    // Learns the page's images (kind 3).
    void readPage(SitePage *page);
    // After a page is saved: forgets it, learns it again, names its new images.
    void updatePage(SitePage *page);
    // The same for a page shown by other means: visit(visitor) runs the
    // visitor over the page's images, once to learn them, once to name them.
    void updatePage(const QString &pageId, const std::function<void(ProjectVisitor *)> &visit);
    void removePage(const QString &pageId);
    void removePageFromSource(const QString &pageId, const QString &source);
    // Forgets the source; every page known to the index goes into pages (when given).
    void removeSource(const QString &source, QSet<QString> *pages = nullptr);
    bool contains(const QString &source) const;
    void clear();
    // What the index held, taken out whole: the index is empty after it.
    struct Contents
    {
        QHash<QString, SourceCopies> publications;
        QHash<QString, OrderedIdSet> pageSources;
        QHash<QString, int> takenNames;
    };
    // Empties the index in constant time and hands over what it held, to be
    // destroyed where its size does not stall anyone (a closed site's index).
    std::unique_ptr<Contents> takeContents();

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

    QList<PublishedImage> publications(const QString &source) const;
    // The sources of a page in the order the page first used them.
    QStringList pageSources(const QString &pageId) const;
    QStringList pageIds() const;

    QString sourceReport(const QString &source) const;
    // The listing of all sources; shown to the user when asked and possible
    // (on the user-interface thread), logged otherwise.
    QString dump(bool show) const;

private:
    // With the lock held.
    void removePageLocked(const QString &pageId);
    SourceCopies::Id addCopy(SourceCopies &copies, const PublishedImage &copy);
    void forgetName(const PublishedImage &copy);
    QString sourceReportLocked(const QString &source) const;

    mutable QRecursiveMutex m_mutex;
    QHash<QString, SourceCopies> m_publications;
    QHash<QString, OrderedIdSet> m_pageSources;
    // Every publication name in use, with the number of copies that carry it
    // (a damaged project may give two copies one name).
    QHash<QString, int> m_takenNames;
};
