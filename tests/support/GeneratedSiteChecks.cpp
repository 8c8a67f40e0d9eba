/*
 * Inspects a built site from outside, through its files and through an expression run in a
 * browser. Each check returns what it found wrong, so an empty result is a pass. A page that
 * cannot be opened is skipped by both file checks and adds no line of its own.
 */
#include "GeneratedSiteChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace GeneratedSiteChecks {

QStringList controlCharacters(const QString &folder, const QStringList &files)
{
    static const QRegularExpression reference(QStringLiteral("&#(x[0-9a-fA-F]+|[0-9]+);?"));
    QStringList faults;
    for (const QString &name : files) {
        if (!name.endsWith(QStringLiteral(".html")) && !name.endsWith(QStringLiteral(".xml")))
            continue;
        QFile file(folder + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        for (const char c : bytes) {
            const uchar u = uchar(c);
            if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
                faults << QStringLiteral("%1: byte %2").arg(name).arg(u);
        }
        // The range 0x7f to 0x9f is looked for after decoding, because the same byte values occur
        // inside ordinary UTF-8 characters: "À" is stored as C3 80.
        const QString text = QString::fromUtf8(bytes);
        for (const QChar c : text) {
            if ((c.unicode() >= 0x7f && c.unicode() <= 0x9f) || c.unicode() == 0xfffe)
                faults << QStringLiteral("%1: U+%2").arg(name).arg(c.unicode(), 4, 16);
        }
        for (const QRegularExpressionMatch &m : reference.globalMatch(text)) {
            const QString digits = m.captured(1);
            bool ok = false;
            const uint code = digits.startsWith(QLatin1Char('x')) || digits.startsWith(QLatin1Char('X'))
                                  ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
            // "&#x1F;" captures "x1F", which reads as 31 and is reported; "&#160;" is above 0x9f
            // and passes. A number too large for uint leaves ok false and is reported too.
            if (!(ok && (code == 9 || code == 10 || code == 13 || (code >= 0x20 && code < 0x7f) || code > 0x9f)
                  && code != 0xfffe && code != 0xffff))
                faults << name + QStringLiteral(": ") + m.captured(0);
        }
    }
    return faults;
}

QString foreignAddressesExpression()
{
    // In SVG elements href is an object, so its baseVal is taken instead. The bare "$" in the
    // filter lets an empty address pass.
    return QStringLiteral(
        "Array.from(document.querySelectorAll('[href],[src],[action],[data]')).map(function(e){"
        "var v=e.href||e.src||e.action||e.data||'';return String(v.baseVal!==undefined?v.baseVal:v)})"
        ".filter(function(u){return !/^(https?:|mailto:|javascript:PV_|data:,$)/i.test(u)}).join(' ')");
}

QStringList unreachablePages(const QString &folder, const QString &start, const QStringList &pages)
{
    // The capture ends at a quote, "#" or "?": "news.html#top" gives "news.html", and "#top" gives
    // an empty address, skipped below.
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*[\"']([^\"'#?]*)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QDir root(folder);
    QSet<QString> reached{start};
    QStringList toVisit{start};
    while (!toVisit.isEmpty()) {
        const QString name = toVisit.takeFirst();
        QFile file(root.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QString base = QFileInfo(name).path();
        for (const QRegularExpressionMatch &match : href.globalMatch(text)) {
            const QString address = QUrl::fromPercentEncoding(match.captured(1).toUtf8()).trimmed();
            if (address.isEmpty() || address.contains(QLatin1Char(':')) || address.startsWith(QLatin1Char('/')))
                continue;
            // Links are relative to the page that holds them: "../news.html" in "en/home.html"
            // becomes "en/../news.html", cleaned to "news.html".
            const QString target = QDir::cleanPath(base == QLatin1String(".") ? address : base + '/' + address);
            if (target.startsWith(QLatin1String("..")) || reached.contains(target))
                continue;
            // Marking a target when it is queued, not when it is read, keeps pages that link to
            // each other from being visited again. Other file types count as reached but are not
            // searched for links.
            reached.insert(target);
            if (target.endsWith(QLatin1String(".html")) || target.endsWith(QLatin1String(".php")))
                toVisit.append(target);
        }
    }
    QStringList unreachable;
    for (const QString &page : pages)
        if (!reached.contains(QDir::cleanPath(page)))
            unreachable << page;
    return unreachable;
}

} // namespace GeneratedSiteChecks
