/*
 * Formats one copy as an HTML line, filling all places in one arg call so that a %1 inside a name
 * stays literal.
 */
#include "model/index/PublishedImage.h"

QString PublishedImage::report() const
{
    return QStringLiteral("&nbsp;&nbsp;%1 [%2] : %3<br>")
        .arg(synchroPublication().toHtmlEscaped(), synchroModification().toHtmlEscaped(),
             pages().join(QStringLiteral(", ")).toHtmlEscaped());
}
