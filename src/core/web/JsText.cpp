#include "core/web/JsText.h"

#include "core/web/CssText.h"
#include "core/web/HtmlText.h"

namespace {

QString unicodeEscape(char16_t code)
{
    return QStringLiteral("\\u%1").arg(uint(code), 4, 16, QLatin1Char('0'));
}

// htmlText leaves backslashes and carriage returns as they are; in a
// single-quoted literal they would escape the closing quote or end the line.
QString singleQuotedHtml(const QString &text)
{
    QString out = htmlText(text);
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    out.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return out;
}

} // namespace

QString escapeJsString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'"' || u == u'<' || u >= 128)
            out += unicodeEscape(u);
        else
            out += c;
    }
    return out;
}

QString jsStringMember(const QString &name, const QString &value)
{
    return name + QStringLiteral(":'") + singleQuotedHtml(value) + QLatin1Char('\'');
}

QString jsBoolMember(const QString &name, bool value)
{
    return name + (value ? QStringLiteral(":true") : QStringLiteral(":false"));
}

QString jsIntMember(const QString &name, int value)
{
    return name + QLatin1Char(':') + QString::number(value);
}

QString jsColorMember(const QString &name, const QColor &color)
{
    return name + QStringLiteral(":'") + cssColor(color) + QLatin1Char('\'');
}

QString jsStringArrayMember(const QString &name, const QStringList &values)
{
    QStringList items;
    items.reserve(values.size());
    for (const QString &v : values)
        items.append(singleQuotedHtml(v));
    const QString joined = items.join(QStringLiteral("','"));
    return name + QStringLiteral(":[")
           + (joined.isEmpty() ? QString() : QLatin1Char('\'') + joined + QLatin1Char('\''))
           + QLatin1Char(']');
}
