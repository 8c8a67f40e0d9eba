#pragma once

// Checks that every generated site must pass, whatever made it: the
// end-to-end tests run them on the sites they build.

#include <QString>
#include <QStringList>

namespace GeneratedSiteChecks {

// Control characters in the HTML and XML files among 'files' (names
// relative to 'folder'), raw or as character references: HTML and XML
// cannot hold them. One line per fault, naming the file; empty when clean.
QStringList controlCharacters(const QString &folder, const QStringList &files);

// A browser expression giving every address the page names (as the browser
// resolved it) whose scheme is not the web's, mail's or the site's own
// runtime calls, separated by blanks: empty on a sound page. The empty icon
// ("data:,") of a site without one of its own is the page's own.
QString foreignAddressesExpression();

// The pages among 'pages' (names relative to 'folder') that a visitor
// cannot reach from 'start' by following the links the published pages
// write (href attributes of the site's own pages, anchors and queries
// aside); empty when every one is reachable.
QStringList unreachablePages(const QString &folder, const QString &start, const QStringList &pages);

} // namespace GeneratedSiteChecks
