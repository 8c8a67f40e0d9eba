#pragma once

// What the last build into an output folder made of the site-wide files that
// gather every page, kept so that the next build replaces only the parts of
// the pages that changed.
//
// The search index: each page's part of one form of the index (its postings
// and its information entries, already written out) under the key it was
// made from, and the merge of every part, as the form's text lists them.
// Merging a page in or out costs what that page holds; the text is then
// written from the merge without reading any page. A record is kept for
// every form as long as the site is open, so what it holds is held once:
// the forms share each page's postings, equal words and page keys are one
// text, and each entry is kept in UTF-8, as the text holds it.
//
// The sitemap: each page's names (links, master page, footer) and its
// entries, and how many parts name each name. The pages listed are the
// named ones whose part may be listed, in name order.
//
// Each record notes the build it was last brought up to (its moment): a
// build that knows which pages changed since that moment reads only those.

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

struct SearchIndexPosting
{
    QString key; // the indexed word, with its "@" suffix when it has one
    int count = 0;
    int pageKey = 0; // where its page key stands in its list's
};

// A page's postings in one language, and the page keys they name (page
// name, "|" language, "@" sub-object), each once: most postings of a page
// name the same few.
struct SearchIndexPostings
{
    QStringList pageKeys;
    QList<SearchIndexPosting> postings;
};

struct SearchIndexPart
{
    QString key;
    // The page's postings, one list per language the form indexes: the
    // forms that index a language hold the same list, shared, not a copy.
    QList<SearchIndexPostings> postings;
    // Information entry by page key, in UTF-8 as the form's text holds
    // it; a page key without one is left out. A map: a page has a few,
    // where a hash would reserve room for dozens.
    QMap<QString, QByteArray> infos;
};

// A word of a form's merge: the pages that name it, and its entry as the
// form writes it once made.
struct SearchIndexWord
{
    struct Page
    {
        QString key;
        int count = 0;
        bool gone = false; // taken out, left until the next sort()
    };
    // Page key and count of each page naming the word, in one array where
    // a map would spend a node on each: the first sorted ones in page key
    // order, those set since after them, until sort() merges them in (a
    // first build adds every page's words in no order, and the order is
    // needed only to write the entry). A page taken out is marked gone
    // until then, so that a word every page loses costs no shift of the
    // array for each page.
    QList<Page> pages;
    qsizetype sorted = 0;
    qsizetype gone = 0;
    // The entry in UTF-8, as the text holds it, its size and the digest of
    // its text; lineMade: the entry is made. The bytes are kept only until
    // the entry is joined into its block, which holds them then and gives
    // them back when it is dropped: the record holds each entry once.
    QByteArray line;
    quint64 lineDigest[2] = {0, 0};
    int lineSize = 0;
    bool lineMade = false;

    // The page key's count (that page key set again: its last count holds).
    void set(const QString &pageKey, int count);
    // Whether the page key was there.
    bool remove(const QString &pageKey);
    // Whether no page names the word.
    bool isEmpty() const { return pages.size() == gone; }
    // The pages in page key order, each once, none gone.
    void sort();
};

// Consecutive words' entries of a form, each after the separator the
// form's text puts between them, in UTF-8 (the text's first block is
// written without its first separator): first is the key of the block's
// first word, words how many it joins; the block is kept under the key of
// its last.
struct SearchIndexBlock
{
    QString first;
    qsizetype words = 0;
    QByteArray bytes;
};

struct SearchIndexRecord
{
    // What every part depends on beyond its own page: another value makes
    // every part again.
    QString conditions;
    quint64 moment = 0;
    QHash<QString, SearchIndexPart> parts; // by page id
    // The pages whose part has no key (made again at the next build
    // whatever changed), so that a build finds them without a walk of
    // every part.
    QSet<QString> partsWithoutKey;
    QMap<QString, SearchIndexWord> index; // by word key
    QMap<QString, QByteArray> infos;      // page key -> information entry
    // Each word's entry (in its index entry) is made when missing; a part
    // merged in or out drops the entries of its words, which are then noted
    // to be made again.
    QSet<QString> linesToMake;
    // The sum of the digests of the words' entries as made (each entry's
    // digest covers its word key and its text): with the information
    // entries' digest, it tells the form's text from any other without
    // reading the text, and follows an entry made or dropped at the cost of
    // that entry.
    quint64 linesSum[2] = {0, 0};
    // The digest of the form's text as last made; empty once a part merged
    // in or out changed what the text lists.
    QString digest;
    // The words' entries joined block by block, so that writing the text
    // after an edit joins again only the blocks of the words that changed
    // and copies the others. A block ends at a word whose key says so
    // (endsBlock), whatever the words around it: a word come or gone parts
    // or joins the blocks around it alone. The information entries' text in
    // UTF-8, with the digest of the text it was made from.
    QMap<QString, SearchIndexBlock> blocks;
    // The keys whose block was dropped while other blocks were kept: the
    // words the kept blocks leave out lie around them, and a text written
    // from the blocks joins those words alone, without walking the others.
    // With no block kept, every word is joined.
    QSet<QString> blocksToMake;
    // The size of the separator that begins each word's entry in a block.
    qsizetype blockSeparator = 0;
    QByteArray infosBytes;
    QString infosBytesDigest;

    // Whether the word of that key ends a block: one word in about 32, by
    // a digest of the key that does not change from run to run.
    static bool endsBlock(const QString &key);

    // The word's entry made (setLine, the word in the index) or dropped
    // (dropLine), the sum kept.
    void setLine(SearchIndexWord &word, const QString &key, const QString &line);
    void dropLine(const QString &key);

private:
    void dropLine(const QString &key, SearchIndexWord &word);
    void forgetLine(SearchIndexWord &word);
    // The page key taken out of the word's pages, its entry dropped, and
    // the word out of the index once no page names it.
    void unname(const QString &key, const QString &pageKey);
    void dropBlock(const QString &key);
    // The entries of the block's words given back to them, the block about
    // to be dropped.
    void loosen(QMap<QString, SearchIndexBlock>::iterator block);
public:

    void add(const SearchIndexPart &part);
    void remove(const SearchIndexPart &part);
    // The page's part made again: only the words whose postings differ
    // lose their entries (a page names the site's common words too).
    void replace(const SearchIndexPart &before, const SearchIndexPart &after);
};

struct SitemapPart
{
    bool listable = false;  // a page neither template, under construction nor protected
    QStringList references; // the names the page holds
    QStringList entries;    // its entry in each language of the sitemap
    bool operator==(const SitemapPart &other) const = default;
};

struct SitemapRecord
{
    QString conditions;
    quint64 moment = 0;
    QHash<QString, SitemapPart> parts; // by page id
    QStringList siteReferences;        // what the site names outside its pages
    QMap<QString, int> named;          // name -> parts (and the site) naming it
    // The digest of the text as last made; empty once a part changed.
    QString digest;
    // The entries of the pages listed, by page id, and what they add up
    // to: the sum of a digest of each page's entries and their length, so
    // that the text is told from any other, and known to be empty, without
    // being made.
    QMap<QString, QStringList> listed;
    quint64 listedSum[2] = {0, 0};
    qsizetype listedLength = 0;
    // The same entries in UTF-8, as the file holds them: written from
    // where they are kept, without joining or converting the list.
    QMap<QString, QList<QByteArray>> listedUtf8;

    // Sets the page's part; none: the page is gone.
    void setPart(const QString &pageId, const SitemapPart *part);
    void setSiteReferences(const QStringList &references);
    // The entries of the listed pages in language index language.
    QString entries(qsizetype language) const;

private:
    void name(const QStringList &names, int sign);
    // The page listed or not, as its part and the names now say.
    void relist(const QString &pageId);
};
