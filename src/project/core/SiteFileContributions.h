// What each page gives to the site-wide files: the fonts and characters its
// texts use (the font library), its search words (the search index's
// checksum), the pages it links to (the sitemap).
//
// The site files follow from the pages; a saved page changes only its own
// part of them. The site keeps every page's part and their sums (how many
// pages use each character, link to each page), so a save replaces one
// page's part at a cost in proportion to that page, and the site files are
// read from the sums at a cost that does not grow with the pages. What comes
// out is what a walk over every page gives, byte for byte.
//
// Pages are marked changed from any thread (a page's save marks it); the
// parts are replaced and the sums read on one thread at a time, the site's
// interface thread, except for the whole table, which may be made elsewhere
// (the loader's thread) and handed over whole.
#pragma once

#include "core/general/ChecksumPiece.h"
#include "core/general/ChecksumSequence.h"
#include "model/sitedata/UsedFonts.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class FontUsage;
class WebPageData;
class WebProject;

class SiteFileContributions
{
public:
    // What the site files depend on beyond the pages: the language codes
    // whose words are indexed (the last one "all") and whether the site has
    // a password. A table made under other conditions is made again.
    struct Conditions
    {
        QStringList codes;
        bool passwordSet = false;
        bool operator==(const Conditions &other) const = default;
    };

    // One page's part.
    struct Part
    {
        bool isPage = false;   // a page rather than a template: its words count
        bool listable = false; // may stand in the sitemap when linked to
        std::array<UsedFonts::FamilyUnits, 4> fonts;
        QMap<QString, ChecksumPiece> words; // by "id_code", as the index sums them
        QSet<QString> references;
    };
    static Part partOf(WebProject *project, WebPageData *page, const Conditions &conditions);
    // The links the site holds outside its pages (the shop's settings).
    static QSet<QString> siteReferencesOf(WebProject *project);

    // The table of every page, made from scratch (on any thread); what the
    // site holds outside its pages is read by the caller on its own thread.
    // step, when given, is called after each page; false stops the making
    // and gives no table.
    struct Table;
    static std::unique_ptr<Table> makeTable(WebProject *project, const QStringList &pageIds,
                                            const Conditions &conditions,
                                            const std::function<bool()> &step = {});

    SiteFileContributions();
    ~SiteFileContributions();
    SiteFileContributions(const SiteFileContributions &) = delete;
    SiteFileContributions &operator=(const SiteFileContributions &) = delete;

    // Any thread: the page's file was written or removed.
    void markChanged(const QString &pageId);
    // The pages marked since the last call.
    QSet<QString> takeChanged();

    // Forgets every part: the next update walks every page.
    void clear();
    // Takes a table made by makeTable; the site files are then read whole once.
    void adopt(std::unique_ptr<Table> table);
    // Whether a table is there, made under these conditions.
    bool isCurrent(const Conditions &conditions) const;
    // Whether the site files must be compared whole (a new table).
    bool takeWholeComparison();

    // Replaces a page's part; none: the page is gone.
    void setPart(const QString &pageId, const Part *part);
    void setSiteReferences(const QSet<QString> &references);

    // Since the last call, whether the characters of a font, the words or
    // the sitemap's pages changed.
    bool takeFontsChanged();
    bool takeWordsChanged();
    bool takeSitemapChanged();

    UsedFonts fonts() const;
    // qChecksum of every page's words, pages in id order, languages as
    // the conditions list them.
    quint16 wordsChecksum() const;
    // The pages linked to that may be listed, in name order.
    QStringList sitemapPages() const;
    // Since the last call, the pages that came into the sitemap's list (true)
    // or left it (false): a change of one page moves one entry of the
    // sitemap, not the whole list.
    QMap<QString, bool> takeSitemapMoves();
    // The pages whose part names this (a link, a master page, a footer), as
    // their parts stood when last set; false when there is no table.
    bool pagesNaming(const QString &name, QStringList *pages) const;

private:
    void updateListing(const QString &name);

    mutable QMutex m_changedMutex;
    QSet<QString> m_changed;

    std::unique_ptr<Table> m_table;
    bool m_compareWhole = false;
};

struct SiteFileContributions::Table
{
    Conditions conditions;
    QHash<QString, Part> parts;
    QSet<QString> siteReferences;
    // Sums: pages using each character of a family and style, pages (and the
    // site) linking to each name, the listed names, every page's words.
    std::array<QMap<QString, QHash<char16_t, int>>, 4> characters;
    QHash<QString, int> linked;
    // The pages whose references hold each name.
    QHash<QString, QSet<QString>> namedBy;
    QMap<QString, bool> listed;
    // The names that came into (true) or left (false) the listing since
    // the moves were last taken.
    QMap<QString, bool> listingMoves;
    ChecksumSequence words;
    bool fontsChanged = false;
    bool wordsChanged = false;
    bool sitemapChanged = false;

    void add(const Part &part, int sign);
    // Enters (naming) or takes out the page as one naming each of the
    // part's references.
    void nameFrom(const QString &pageId, const Part &part, bool naming);
    void link(const QString &name, int sign);
};
