// The menus of the master page a page is built on, kept leading to the pages
// the user makes: a new page gets an entry at the end of each of them, named
// as the page, and the entry follows the page's first renaming. A page
// linked from nowhere is a page no visitor reaches.
#pragma once

#include <QString>

class WebProject;

namespace MasterPageMenus {

// Adds to every menu of the page's master page an entry opening the page,
// labelled label in each of the menu's languages, and saves the master page
// (the pages built on it follow). False when the page has no master page or
// it holds no menu.
bool addEntry(WebProject &project, const QString &pageId, const QString &label);

// The entries of the master page's menus that open the page and read from
// read to instead, in every language; false when none did.
bool relabel(WebProject &project, const QString &pageId, const QString &from, const QString &to);

} // namespace MasterPageMenus
