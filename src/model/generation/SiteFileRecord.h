#pragma once

// What the last build into an output folder made of the site-wide files that
// gather every page, kept so that the next build replaces only the parts of
// the pages that changed.
//
// The search index: each page's part of one form of the index (its postings
// and its information entries, already written out) under the key it was
// made from, and the merge of every part, as the form's text lists them.
// Merging a page in or out costs what that page holds; the text is then
// written from the merge without reading any page.

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

struct SearchIndexPosting
{
    QString key;     // the indexed word, with its "@" suffix when it has one
    QString pageKey; // page name, "|" language, "@" sub-object
    int count = 0;
};

struct SearchIndexPart
{
    QString key;
    QList<SearchIndexPosting> postings;
    // Information entry by page key; a page key without one is left out.
    QHash<QString, QString> infos;
};

struct SearchIndexRecord
{
    // What every part depends on beyond its own page: another value makes
    // every part again.
    QString conditions;
    QHash<QString, SearchIndexPart> parts; // by page id
    QMap<QString, QMap<QString, int>> index; // word key -> page key -> count
    QMap<QString, QString> infos;            // page key -> information entry
    // Each word's entry as the form writes it, made when missing; a part
    // merged in or out drops the entries of its words.
    QHash<QString, QString> lines;

    void add(const SearchIndexPart &part);
    void remove(const SearchIndexPart &part);
    // The page's part made again: only the words whose postings differ
    // lose their entries (a page names the site's common words too).
    void replace(const SearchIndexPart &before, const SearchIndexPart &after);
};
