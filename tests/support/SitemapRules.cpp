/*
 * Checks a sitemap by saving it to a temporary folder and running an embedded Python script on it.
 * breaches() passes the script the file's path and the site address, then turns each printed line
 * into one entry of its result. The folder and the file go when breaches() returns.
 */
#include "SitemapRules.h"

#include "TestTools.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Breaches are collected and printed, and the script still exits with 0; a nonzero exit means that
// it stopped, as when the XML parser raises an exception on malformed input. An entry without
// exactly one loc skips its other checks. In the escape test, "%20" passes, while "%2G" is
// reported because two hexadecimal digits must follow the percent sign.
const char *const checker = R"PY(
import re, sys
import xml.etree.ElementTree as ET
from urllib.parse import urlsplit

data = open(sys.argv[1], 'rb').read()
base = sys.argv[2]
out = []
try:
    data.decode('utf-8')
except UnicodeDecodeError:
    out.append('not UTF-8')
NS = '{http://www.sitemaps.org/schemas/sitemap/0.9}'
root = ET.fromstring(data)
if root.tag != NS + 'urlset':
    out.append('root is %s' % root.tag)
urls = root.findall(NS + 'url')
if len(urls) > 50000:
    out.append('more than 50000 entries')
if len(data) > 50 * 1024 * 1024:
    out.append('larger than 50 MB')
W3C = re.compile(r'^\d{4}(-\d\d(-\d\d(T\d\d:\d\d(:\d\d(\.\d+)?)?(Z|[+-]\d\d:\d\d))?)?)?$')
URLCHARS = re.compile(r"^[A-Za-z0-9\-._~:/?#\[\]@!$&'()*+,;=%]+$")
seen = set()
b = urlsplit(base)
for u in urls:
    locs = u.findall(NS + 'loc')
    if len(locs) != 1:
        out.append('an entry without exactly one loc')
        continue
    loc = locs[0].text or ''
    s = urlsplit(loc)
    if s.scheme not in ('http', 'https') or not s.netloc:
        out.append('not absolute: %r' % loc)
    if len(loc) > 2048:
        out.append('longer than 2048: %r' % loc)
    if not URLCHARS.match(loc) or re.search(r'%(?![0-9A-Fa-f]{2})', loc):
        out.append('not URL-escaped: %r' % loc)
    if s.netloc != b.netloc or not loc.startswith(base):
        out.append('not under the site address: %r' % loc)
    if loc in seen:
        out.append('twice: %r' % loc)
    seen.add(loc)
    for m in u.findall(NS + 'lastmod'):
        if not W3C.match(m.text or ''):
            out.append('lastmod not W3C: %r' % m.text)
    for child in u:
        if not child.tag.startswith(NS):
            out.append('element outside the namespace: %s' % child.tag)
print('\n'.join(out))
)PY";

} // namespace

namespace SitemapRules {

QStringList breaches(const QByteArray &sitemap, const QString &siteAddress)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sitemap.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(sitemap) != sitemap.size())
        return {QStringLiteral("oracle: cannot write the sitemap")};
    // Closing flushes what QFile still buffers, so Python reads the whole sitemap.
    file.close();
    const TestTools::RunResult result = TestTools::run(
        TestTools::python3(), {QStringLiteral("-c"), QString::fromUtf8(checker), path, siteAddress});
    if (result.exitCode != 0)
        return {QStringLiteral("oracle: ") + QString::fromUtf8(result.err)};
    // With nothing to report, Python's print still ends a line; dropping empty parts turns that
    // into an empty list.
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace SitemapRules
