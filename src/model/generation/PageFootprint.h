#pragma once

// What generating one language of one page leaves with the build besides the
// bytes of its files: the names it listed as files of the site, the state
// entries it asked about (with the ids it asked with), the build-log warnings
// it gave, the component kinds it holds and whether it wrote a search box.
//
// A later build into the same folder whose page files are unchanged, whose
// key (the page's stamps and all its files take from elsewhere) is the same
// and whose state still holds every entry with the same id gives the build
// this record instead of walking the page's components again: the result is
// the one the walk would give, at a cost that does not grow with the page's
// content. A page that wrote anything without a stamp, failed a file or
// named an entry that cannot be recorded is never replayed.
//
// PageFootprints keeps the records of one open site, one set per output
// folder, with what the last build into each folder made of the site-wide
// files (SiteFileRecord), the files it left there and the folder's
// publication state as last written; builds may run in a worker thread, so
// it is locked.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include "model/generation/SiteFileRecord.h"
#include "model/sync/SynchroElement.h"

#include <optional>
#include <utility>

class WebSiteSynchronizationStatus;

struct PageFootprint
{
    QString key;
    QStringList files;
    QList<std::pair<QString, QString>> elements;
    QList<std::pair<QString, QString>> warnings;
    QStringList kinds;
    bool searchBox = false;
    // False once the page did something a replay could not give again.
    bool replayable = true;
};

class PageFootprints
{
public:
    std::optional<PageFootprint> find(const QString &outputFolder, const QString &pageKey) const;
    void store(const QString &outputFolder, const QString &pageKey, PageFootprint footprint);
    void forget(const QString &outputFolder, const QString &pageKey);
    void clear();

    // The search index record of one form (by name) in that folder, taken
    // out (empty when none) and given back once the build used it.
    SearchIndexRecord takeSearchIndex(const QString &outputFolder, const QString &form);
    void keepSearchIndex(const QString &outputFolder, const QString &form, SearchIndexRecord record);
    // The sitemap's record in that folder, taken out and given back the same way.
    SitemapRecord takeSitemap(const QString &outputFolder);
    void keepSitemap(const QString &outputFolder, SitemapRecord record);
    // Pages rewritten in that folder: their parts are made again.
    void forgetSearchIndexParts(const QString &outputFolder, const QSet<QString> &pageIds);

    // The files the last build left in that folder, when known.
    std::optional<QSet<QString>> siteFiles(const QString &outputFolder) const;
    void setSiteFiles(const QString &outputFolder, const QSet<QString> &files);
    void forgetSiteFiles(const QString &outputFolder);

    // A value the last build into that folder drew from the site as it
    // stood under key (the digest of a site-wide file's text, say): empty
    // when none was kept or the key differs.
    std::optional<QString> drawn(const QString &outputFolder, const QString &name, const QString &key) const;
    void keepDrawn(const QString &outputFolder, const QString &name, const QString &key, const QString &value);

    // The size of each file the last build into that folder measured there,
    // by name; a file no build wrote since keeps it.
    QHash<QString, qint64> fileSizes(const QString &outputFolder) const;
    void setFileSizes(const QString &outputFolder, QHash<QString, qint64> sizes);

    // The output folder's publication state from its file at path: the
    // copy kept when the site wrote that file (and its journal) last and
    // neither was touched since, the file read otherwise. saveState writes
    // the state and keeps a copy; false when it could not be written
    // (nothing kept then). A state that lists what the kept copy lists,
    // whose file is as the site wrote it, is not written again; one that
    // differs from it by a few elements has them appended to the file's
    // journal, and the file is written whole only when there was none kept
    // or the journal has grown to a part of its size.
    void loadState(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state);
    bool saveState(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state,
                   QString *error = nullptr);

private:
    struct KeptState
    {
        QString file; // size and times of the file and its journal as written
        QString modificationId;
        QMap<QString, SynchroElement> elements;
        QMap<QString, int> folderCounts;
        QByteArray digest; // of the file's bytes, which its journal extends
        qint64 fileSize = 0;
        qint64 journalSize = 0; // 0: no journal
    };

    mutable QMutex m_mutex;
    QHash<QString, QHash<QString, PageFootprint>> m_byFolder;
    QHash<QString, KeptState> m_states;
    QHash<QString, QHash<QString, SearchIndexRecord>> m_searchIndexes;
    QHash<QString, SitemapRecord> m_sitemaps;
    QHash<QString, QSet<QString>> m_siteFiles;
    QHash<QString, QHash<QString, qint64>> m_fileSizes;
    QHash<QString, QHash<QString, std::pair<QString, QString>>> m_drawn;
};
