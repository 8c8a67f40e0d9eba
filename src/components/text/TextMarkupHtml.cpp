/*
 * Escapes pieces of markup for the HTML they are put into, each escape for one place: a CSS string
 * in an attribute, an attribute value, or element content. The functions keep no state between
 * calls and work on copies. Attribute values have their "&" escaped while runs keep it, because a
 * run already holds references.
 */
#include "components/text/TextMarkupHtml.h"

#include "core/web/HtmlText.h"

#include <QRegularExpression>

QString markupCssQuotedFamily(const QString &family)
{
    QString out;
    out.reserve(family.size());
    for (const QChar c : family) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f)
            continue;
        switch (u) {
        // The blank ends the CSS escape: "O'Be" gives "O\27 Be", while without it "\27Be" would be
        // read as one longer code.
        case '\'': out += QStringLiteral("\\27 "); break;
        case '\\': out += QStringLiteral("\\5c "); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case ';': out += QStringLiteral("\\3b "); break;
        default: out += c; break;
        }
    }
    return out;
}

QString markupHtmlAttribute(const QString &text)
{
    QString out = withoutNoHtmlCharacters(text);
    // Goes first: done later, it would escape the "&" of the references written for the other
    // characters.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString markupHtmlRun(const QString &text)
{
    const QString run = withoutNoHtmlCharacters(text);
    if (!run.contains(QLatin1Char('<')) && !run.contains(QLatin1Char('>')))
        return run;
    QString out = run;
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString joinSurrogateReferences(const QString &run)
{
    // Surrogates run from 55296 to 57343, so a run without these prefixes has none and skips the
    // search.
    if (!run.contains(QStringLiteral("&#55")) && !run.contains(QStringLiteral("&#56"))
        && !run.contains(QStringLiteral("&#57")))
        return run;
    static const QRegularExpression pair(QStringLiteral("&#(\\d{5});&#(\\d{5});"));
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = pair.globalMatch(run);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const uint high = match.captured(1).toUInt();
        const uint low = match.captured(2).toUInt();
        // last stays put, so a skipped match is copied unchanged with the text after it.
        if (!QChar::isHighSurrogate(high) || !QChar::isLowSurrogate(low))
            continue;
        out += run.mid(last, match.capturedStart() - last);
        // 55357 and 56832 give 128512.
        out += QStringLiteral("&#")
               + QString::number(QChar::surrogateToUcs4(char16_t(high), char16_t(low)))
               + QLatin1Char(';');
        last = match.capturedEnd();
    }
    out += run.mid(last);
    return out;
}
