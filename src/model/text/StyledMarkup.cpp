#include "model/text/StyledMarkup.h"

#include "core/web/HtmlText.h"
#include "model/text/TextStyle.h"

QString styledMarkup(const QString &text, const TextStyle &style, bool suppress)
{
    if (text.isEmpty() || suppress)
        return QString();
    return QStringLiteral("<font STYLE=\"") + style.markupStyle() + QStringLiteral("\">")
           + htmlEntities(text, true) + QStringLiteral("</font>");
}
