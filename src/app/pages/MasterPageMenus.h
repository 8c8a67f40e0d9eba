// The menus of the master page a page is built on, kept leading to the pages
// the user makes: a new page gets an entry at the end of each of them, named
// as the page, and the entry follows the page's first renaming; a page
// deleted takes its entries with it. A page linked from nowhere is a page no
// visitor reaches, and an entry leading nowhere is a broken link.
#pragma once

#include <QString>

class WebProject;

namespace MasterPageMenus {

// Adds to every menu of the page's master page an entry opening the page,
// labelled label in each of the menu's languages, and saves the master page
// alone (the pages built on it hold nothing of a new entry worth writing them
// again for), its file written by the page writer as Save writes a page.
// False when the page has no master page or it holds no menu.
bool addEntry(WebProject &project, const QString &pageId, const QString &label);

// The entries of the master page's menus that open the page and read from
// read to instead, in every language; false when none did.
bool relabel(WebProject &project, const QString &pageId, const QString &from, const QString &to);

// True when entries of the page's master page's menus open the page and
// nothing else in the site leads to it: deleting the page breaks no link the
// user made elsewhere.
bool onlyEntriesLeadTo(WebProject &project, const QString &pageId);

// Takes the entries that open the page out of the master page's menus, in
// every language (an entry's sub-menu takes its place), and saves the master
// page (the pages built on it follow when they hold the entries); false when
// none did.
bool removeEntries(WebProject &project, const QString &pageId);

} // namespace MasterPageMenus
