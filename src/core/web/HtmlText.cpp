/*
 * Turns plain text into HTML text and back, each function working from its arguments alone.
 * htmlText builds on htmlEntities: by then every "&" and "<" of the input is an entity, so the
 * tags and named entities it adds cannot be confused with the text. withoutNoHtmlCharacters takes
 * finished markup instead, so it leaves "&" and "<" alone and shares only the test for characters
 * to drop. decodeHtmlEntities reads back decimal references and "&nbsp;", not the other names.
 */
#include "core/web/HtmlText.h"

bool needsHtmlEntity(QChar c)
{
    // Both halves of a surrogate pair lie above 126, so htmlEntities meets pairs in the branch
    // this test opens. The apostrophe is not in the set; htmlText replaces it later.
    const char16_t u = c.unicode();
    return u >= 126 || u == u'&' || u == u'<' || u == u'>' || u == u'"';
}

bool isNoHtmlCharacter(char16_t u)
{
    return (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7f && u <= 0x9f)
           || (u >= 0xfdd0 && u <= 0xfdef) || u == 0xfffe || u == 0xffff;
}

QString withoutNoHtmlCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isNoHtmlCharacter(c.unicode()))
            continue;
        if (c == QLatin1Char('&') && i + 2 < text.size() && text.at(i + 1) == QLatin1Char('#')) {
            qsizetype j = i + 2;
            const bool hex = text.at(j) == QLatin1Char('x') || text.at(j) == QLatin1Char('X');
            if (hex)
                ++j;
            const qsizetype start = j;
            // At most eight digits are read, so that even "ffffffff" fits the 32 bits of code.
            while (j < text.size() && j - start < 8
                   && (text.at(j).isDigit() || (hex && QStringLiteral("abcdefABCDEF").contains(text.at(j)))))
                ++j;
            bool ok = false;
            const uint code = text.mid(start, j - start).toUInt(&ok, hex ? 16 : 10);
            // Codes above 0xffff are kept without the test, because the cast would fold them:
            // 0x10001 would pass for 1.
            if (ok && j > start && (code > 0xffff ? false : isNoHtmlCharacter(char16_t(code)))) {
                if (j < text.size() && text.at(j) == QLatin1Char(';'))
                    ++j;
                // The loop's own step then lands after the reference: for "&#x80;" at 0, j ends at
                // 6 and i becomes 5.
                i = j - 1;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString htmlEntities(const QString &text, bool blanksAsNbsp)
{
    QString out;
    out.reserve(text.size() + text.size() / 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isNoHtmlCharacter(c.unicode()))
            continue;
        // Tested before needsHtmlEntity, which is false for a line feed and would let it through
        // raw.
        if (c == QLatin1Char('\n')) {
            out += QStringLiteral("&#10;");
        } else if (blanksAsNbsp && c == QLatin1Char(' ')) {
            out += QStringLiteral("&nbsp;");
        } else if (needsHtmlEntity(c)) {
            uint code = c.unicode();
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                // The halves 0xD83D and 0xDE00 give 128512, written "&#128512;"; the second half
                // is skipped here.
                code = QChar::surrogateToUcs4(c, text.at(i + 1));
                ++i;
            } else if (c.isSurrogate()) {
                code = QChar::ReplacementCharacter;
            }
            out += QStringLiteral("&#") + QString::number(code) + QLatin1Char(';');
        } else {
            out += c;
        }
    }
    return out;
}

QString htmlText(const QString &text)
{
    QString out = htmlEntities(text, false);
    out.replace(QLatin1Char('\''), QStringLiteral("&lsquo;"));
    // Only real line feeds match: a "&#10;" typed in the text has become "&#38;#10;" by now.
    out.replace(QStringLiteral("&#10;"), QStringLiteral("<br>"));
    // Pairs are taken from the left, so three blanks become a blank, "&nbsp;" and a blank, while a
    // single blank stays.
    out.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    out.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    return out;
}

QString decodeHtmlEntities(const QString &text)
{
    static const QString nbsp = QStringLiteral("nbsp;");
    const qsizetype n = text.size();
    QString out;
    out.reserve(n);
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        // The shortest reference, "&#9;", has three characters after the "&"; with fewer left it
        // is copied as it is.
        if (c != QLatin1Char('&') || i >= n - 3) {
            out += c;
            ++i;
            continue;
        }
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('#')) {
            qsizetype j = i + 2;
            uint code = 0;
            bool wide = false;
            // isDigit also accepts digits of other scripts, for which the subtraction of '0' would
            // give no digit value.
            while (j < n && text.at(j).isDigit() && text.at(j).unicode() < 128) {
                code = code * 10 + (text.at(j).unicode() - u'0');
                // Beyond the code points the value is kept to 16 bits.
                if (code > 0x10FFFF) {
                    // The mask also keeps the next multiplication by ten within 32 bits. wide
                    // stays set because later digits can lift the value above 0xFFFF again, and it
                    // must still come out as one 16-bit unit.
                    code &= 0xFFFF;
                    wide = true;
                }
                ++j;
            }
            if (!wide && code > 0xFFFF)
                out += QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            else
                out += QChar(char16_t(code & 0xFFFF));
            if (j < n) {
                if (text.at(j) != QLatin1Char(';'))
                    out += text.at(j);
                ++j;
            }
            i = j;
        } else if (next == QLatin1Char('n')) {
            qsizetype k = 0;
            while (k < nbsp.size() && i + 1 + k < n && text.at(i + 1 + k) == nbsp.at(k))
                ++k;
            if (k == nbsp.size()) {
                // Decodes to an ordinary blank, not to the no-break space U+00A0.
                out += QLatin1Char(' ');
                i += 1 + k;
            } else {
                // A mismatch is dropped with the characters compared before it.
                i = std::min(n, i + 1 + k + 1);
            }
        } else {
            // Both characters are copied and passed over together, so "&amp;" comes out unchanged.
            out += c;
            out += next;
            i += 2;
        }
    }
    return out;
}
