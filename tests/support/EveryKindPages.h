#pragma once

// Sites of many pages of every component kind, for the build's tests and
// benchmarks: EveryKindSite's pages (a template with a banner picture and a
// menu, a footer page, a home page with every kind) plus numbered pages of
// EveryKindComponents on the template, saved as the editor saves them; and
// the edits a user makes to one page (a word typed, a component moved, a
// picture replaced), saved as the editor saves a page.

#include "EveryKindSite.h"

#include <QStringList>

class EveryKindPages
{
public:
    enum Edit { Nothing, Word, Move, Picture };

    EveryKindSite site;
    // The numbered pages' ids.
    QStringList ids;
    // Set before make(): the master page also shows a picture, so that every
    // page built on it uses that picture (saving the master page then
    // touches every page).
    bool pictureOnMaster = false;

    // The numbered page of that index's id.
    static QString pageId(int index);
    // pages pages of perPage components (only: of these kinds alone, by
    // class name); false with a message when a page could not be saved.
    bool make(int pages, int perPage, QString *error, const QStringList &only = {});
    // One page edited and saved as the editor saves it: a word added to its
    // first text, its first component moved (the page marked under
    // construction where it has none), its first image given a picture new
    // to the site; Nothing saves nothing. round makes each edit new.
    bool edit(const QString &id, Edit kind, int round);
    // The name of an edit, for messages and rows.
    static const char *name(Edit kind);
};
