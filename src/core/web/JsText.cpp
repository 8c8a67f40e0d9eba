/*
 * Writes values into generated JavaScript by two routes. escapeJsString escapes raw text for
 * double quotes, while the string members first turn the value into HTML with htmlText and then
 * escape for single quotes what that leaves. Each member function returns one name:value text
 * without a separator, and the name is not escaped.
 */
#include "core/web/JsText.h"

#include "core/web/CssText.h"
#include "core/web/HtmlText.h"

#include <QStringBuilder>

namespace {

// "\u" and the code's four lowercase hexadecimal digits.
void appendUnicodeEscape(QString &out, char16_t code)
{
    static constexpr char digits[] = "0123456789abcdef";
    const QChar escape[6] = {QLatin1Char('\\'), QLatin1Char('u'), QLatin1Char(digits[(code >> 12) & 0xf]),
                             QLatin1Char(digits[(code >> 8) & 0xf]), QLatin1Char(digits[(code >> 4) & 0xf]),
                             QLatin1Char(digits[code & 0xf])};
    out.append(escape, 6);
}

bool needsJsEscape(char16_t u)
{
    // Surrogate halves are above 128 as well: a pair becomes two escapes, which JavaScript reads
    // as one character.
    return u == u'\n' || u == u'\r' || u == u'\\' || u == u'"' || u == u'<' || u >= 128;
}

// htmlText leaves backslashes and carriage returns as they are; in a
// single-quoted literal they would escape the closing quote or end the line.
QString singleQuotedHtml(const QString &text)
{
    QString out = htmlText(text);
    // Backslashes go first: after the other replacement, the one in "\r" would be doubled too.
    // Apostrophes and line feeds need nothing here, as htmlText has made them "&lsquo;" and
    // "<br>".
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

} // namespace

QString escapeJsString(const QString &text)
{
    // Pages hold many literals, mostly plain: the runs between escapes are
    // copied whole, and a text without any is given back as it is.
    const QChar *chars = text.constData();
    const qsizetype size = text.size();
    qsizetype plain = 0;
    while (plain < size && !needsJsEscape(chars[plain].unicode()))
        ++plain;
    if (plain == size && !text.isNull())
        return text;
    QString out;
    out.reserve(size + 16);
    // plain is the index of the first character to escape, so everything before it is copied at
    // once and the loop starts there.
    out.append(chars, plain);
    for (qsizetype i = plain; i < size;) {
        const char16_t u = chars[i].unicode();
        if (!needsJsEscape(u)) {
            // The character at i is known to be plain, so the run holds at least one and i moves
            // on.
            qsizetype end = i + 1;
            while (end < size && !needsJsEscape(chars[end].unicode()))
                ++end;
            out.append(chars + i, end - i);
            i = end;
            continue;
        }
        if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u == u'\\')
            out += QLatin1String("\\\\");
        else
            appendUnicodeEscape(out, u);
        ++i;
    }
    return out;
}

QString jsStringMember(const QString &name, const QString &value)
{
    return name % QStringLiteral(":'") % singleQuotedHtml(value) % QLatin1Char('\'');
}

QString jsBoolMember(const QString &name, bool value)
{
    return name + (value ? QStringLiteral(":true") : QStringLiteral(":false"));
}

QString jsIntMember(const QString &name, int value)
{
    return name % QLatin1Char(':') % QString::number(value);
}

QString jsColorMember(const QString &name, const QColor &color)
{
    // cssColor writes neither quotes nor backslashes, so its text needs no escaping; an invalid
    // colour gives name:'#'.
    return name % QStringLiteral(":'") % cssColor(color) % QLatin1Char('\'');
}

QString jsStringArrayMember(const QString &name, const QStringList &values)
{
    QStringList items;
    items.reserve(values.size());
    for (const QString &v : values)
        items.append(singleQuotedHtml(v));
    // The separator carries the inner quotes, and the outer two are added below: a and b join to
    // a','b. No value can hold this separator, since its apostrophes are already replaced.
    const QString joined = items.join(QStringLiteral("','"));
    return name + QStringLiteral(":[")
           + (joined.isEmpty() ? QString() : QLatin1Char('\'') + joined + QLatin1Char('\''))
           + QLatin1Char(']');
}
