#pragma once

// Writes the generated site's "sitemap.xml" (Sitemap protocol 0.9): one
// entry per listed page and site language, grouped by language. A page is
// listed when a page (or the site's own settings) names it and it is neither
// a template, protected nor under construction; listed pages come in name
// order. Each page's names and entries are kept in a record by the build's
// folder, so that after one page's edit only that page is read again. Addresses are absolute, URL-escaped and then
// XML-escaped; times are W3C date-times in UTC, a page without a stored time
// has no lastmod, and pages protected or put under construction since the
// last refresh are left out.

#include "generation/sitefiles/PagesToRead.h"

#include <QDateTime>
#include <QString>

struct SitemapRecord;
class WebProject;

namespace SitemapWriter {

// The site's address as the base of every entry: an http or https address
// with a host, URL-escaped, ending in "/"; empty for anything else.
QString absoluteBase(const QString &address);
// Brings the record to the site at siteAddress as it stands, reading the
// pages that pages says.
void refresh(WebProject &project, SitemapRecord &record, const QString &siteAddress, const PagesToRead &pages);
// The file's text from the record; empty when it would list no page (no
// address, or every page protected, unfinished or a template): the
// protocol has no empty sitemap.
QString text(WebProject &project, const SitemapRecord &record);
// Writes the text atomically; false when the file could not be written.
bool write(const QString &text, const QString &path);
// Writes the text the record gives (not empty) atomically, from the
// entries where the record keeps them; false when the file could not be
// written.
bool write(WebProject &project, const SitemapRecord &record, const QString &path);
// "2009-03-05T14:07:09+00:00" of the time in UTC; empty for an invalid time.
QString w3cDateTime(const QDateTime &time);

// Sets the project's sitemap base to the site's published address (a "/" is
// added when missing); called each time the project is saved. The sitemap
// takes the new base at the next refresh of the site files.
void setSiteAddress(WebProject &project, const QString &siteUrl);

} // namespace SitemapWriter
