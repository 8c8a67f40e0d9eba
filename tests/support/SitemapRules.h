#pragma once

// The rules of sitemaps.org (protocol 0.9) checked by Python's own XML and
// URL parsers, an oracle independent of the program's writer: the
// namespace, UTF-8, at most 50000 entries, each "loc" an absolute http(s)
// address of at most 2048 characters, URL-escaped (only ASCII, valid
// percent escapes), on the site's own host and under its address, no
// address twice, and each "lastmod" a W3C date-time.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SitemapRules {

// What breaks a rule, one line each (empty when the sitemap follows them
// all); a line starting with "oracle:" when Python could not be run.
QStringList breaches(const QByteArray &sitemap, const QString &siteAddress);

} // namespace SitemapRules
