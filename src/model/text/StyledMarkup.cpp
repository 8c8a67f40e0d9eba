/*
 * Puts the declarations from TextStyle::markupStyle into the opening font tag and the text, passed
 * through htmlEntities, between that tag and its closing one.
 */
#include "model/text/StyledMarkup.h"

#include "core/web/HtmlText.h"
#include "model/text/TextStyle.h"

QString styledMarkup(const QString &text, const TextStyle &style, const ColorPalette &palette, bool suppress)
{
    if (text.isEmpty() || suppress)
        return QString();
    return QStringLiteral("<font STYLE=\"") + style.markupStyle(palette) + QStringLiteral("\">")
           + htmlEntities(text, true) + QStringLiteral("</font>");
}
