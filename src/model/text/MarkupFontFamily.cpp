/*
 * Turns ";" and markup characters of a family name into numeric entities, ";" into "&#59;", and
 * back again.
 */
#include "model/text/MarkupFontFamily.h"

#include "core/web/HtmlText.h"

QString markupFontFamily(const QString &family)
{
    QString out;
    out.reserve(family.size());
    for (const QChar c : family) {
        if (needsHtmlEntity(c) || c == QLatin1Char(';'))
            out += QStringLiteral("&#") + QString::number(c.unicode()) + QLatin1Char(';');
        else
            out += c;
    }
    return out;
}

QString fontFamilyFromMarkup(const QString &value)
{
    // Without "&" there is no entity to decode.
    if (!value.contains(QLatin1Char('&')))
        return value;
    return decodeHtmlEntities(value);
}
