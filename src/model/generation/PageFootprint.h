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
// files (SiteFileRecord), the files it left there, what its page records
// add up to (BuildBaseline) and the folder's publication state as last
// written; builds may run in a worker thread, so it is locked.

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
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

// What the records of every page of one complete build into a folder add up
// to: each state entry they name (with its id and how many records name
// it), each file they list, each warning and how many pages hold a shop or a
// search box; the pages the build covered, those built at every build
// (without a record in some language) and the state entries the build
// marked outside any page record (the site-wide files). A later build that
// knows which pages changed takes the other pages' share from here instead
// of replaying their records one by one.
struct BuildBaseline
{
    quint64 moment = 0; // the build's, as its LastBuild notes it
    // The pages the build listed, as the site gave them (in name order):
    // while the site gives that very list again, it lists these pages.
    QStringList ids;
    QSet<QString> pages;
    QSet<QString> walkedPages;
    QHash<QString, std::pair<QString, int>> elements; // key -> id, records naming it
    QHash<QString, int> files;
    QHash<QString, std::pair<QString, int>> warnings; // key -> text, records giving it
    int shopRecords = 0;
    int searchBoxRecords = 0;
    QHash<QString, int> languageLinks; // language -> records linking to it
    QSet<QString> siteElements;
    // Every file the build listed (in its order and as a set), those no
    // page record lists (the site-wide files) and the size of those not
    // the user's own: a build that takes the unchanged pages from here
    // takes their files over whole and lists only what it built.
    bool filesKnown = false;
    QStringList generated;
    QSet<QString> generatedSet;
    QSet<QString> siteFiles;
    qint64 filesSize = 0;
    // False once two records name an entry with different ids, or the state
    // does not hold what a record names: then no record stands for the others.
    bool consistent = true;

    // Counts the record in (sign 1) or out (sign -1).
    void count(const PageFootprint &footprint, int sign);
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
    // The same, taken out, so that changing a few costs no copy of all.
    QHash<QString, qint64> takeFileSizes(const QString &outputFolder);

    // The baseline of the last complete build into that folder, taken out
    // (a build stopped half-way gives none back), and given back by the
    // build that ends. baselineOf adds up the records of the pages ids in
    // each language of codes (the page key of each is keyOf(id, code)).
    std::optional<BuildBaseline> takeBaseline(const QString &outputFolder);
    void keepBaseline(const QString &outputFolder, BuildBaseline baseline);
    template<typename KeyOf>
    BuildBaseline baselineOf(const QString &outputFolder, const QStringList &ids, const QStringList &codes,
                             KeyOf keyOf) const
    {
        BuildBaseline baseline;
        QMutexLocker locker(&m_mutex);
        const auto records = m_byFolder.constFind(outputFolder);
        for (const QString &id : ids) {
            baseline.pages.insert(id);
            for (const QString &code : codes) {
                const auto found = records == m_byFolder.constEnd() ? QHash<QString, PageFootprint>::const_iterator()
                                                                    : records->constFind(keyOf(id, code));
                if (records == m_byFolder.constEnd() || found == records->constEnd())
                    baseline.walkedPages.insert(id);
                else
                    baseline.count(*found, 1);
            }
        }
        return baseline;
    }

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
    // For a build that changed nothing of the state at path, which is then
    // not written: the marked form lent to the state comes back as saveState
    // takes it back, so that the next build is given it (kept lent, the next
    // build would compare every page).
    void keepUnchangedState(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state);
    // For a build whose state is the kept copy of the file at path, still
    // as the site wrote it: gives the state the copy's elements as the
    // build that wrote them left them (present and unchanged), what the
    // build marked since loading kept as it marked it. False (the state
    // left alone) when the state is no such copy. The copy's marked form
    // goes to the state whole, not copied: saveState (or keepUnchangedState)
    // takes it back from the state; until then (a build stopped before) no
    // other build is given it.
    bool takeKeptMarks(const QString &outputFolder, const QString &path, WebSiteSynchronizationStatus &state);

private:
    struct KeptState
    {
        QString file; // size and times of the file and its journal as written
        QString modificationId;
        QMap<QString, SynchroElement> elements;
        QMap<QString, SynchroElement> marked; // the same, present and unchanged
        bool markedLent = false; // marked is with the state of a build
        QMap<QString, int> folderCounts;
        QByteArray digest; // of the file's bytes, which its journal extends
        qint64 fileSize = 0;
        qint64 journalSize = 0; // 0: no journal
    };

    // The marked form lent to a build's state, back from the state once
    // written (names: what it changed since adopting it, when known).
    static void takeBackMarks(KeptState &kept, WebSiteSynchronizationStatus &state,
                              const std::optional<QSet<QString>> &names);

    mutable QMutex m_mutex;
    QHash<QString, QHash<QString, PageFootprint>> m_byFolder;
    QHash<QString, KeptState> m_states;
    QHash<QString, QHash<QString, SearchIndexRecord>> m_searchIndexes;
    QHash<QString, SitemapRecord> m_sitemaps;
    QHash<QString, QSet<QString>> m_siteFiles;
    QHash<QString, QHash<QString, qint64>> m_fileSizes;
    QHash<QString, QHash<QString, std::pair<QString, QString>>> m_drawn;
    QHash<QString, BuildBaseline> m_baselines;
};
