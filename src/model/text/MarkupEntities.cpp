/*
 * Widens a run's Latin-1 bytes to text and decodes its entities.
 */
#include "model/text/MarkupEntities.h"

#include "core/web/HtmlText.h"

QString decodeMarkupEntities(const QByteArray &run)
{
    return decodeHtmlEntities(QString::fromLatin1(run));
}
