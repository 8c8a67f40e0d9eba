/*
 * Adds the apostrophe to what the shared HTML and JavaScript escapers do, since the menu script's
 * strings are delimited by single quotes.
 */
#include "DynMenuText.h"

#include "core/web/HtmlText.h"
#include "core/web/JsText.h"

namespace DynMenuText {

QString jsSingleQuoted(const QString &text)
{
    QString escaped = escapeJsString(text);
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return escaped;
}

QString scriptLabel(const QString &label)
{
    QString text = htmlEntities(label, true);
    text.replace(QLatin1Char('\''), QLatin1String("&lsquo;"));
    return text;
}

} // namespace DynMenuText
