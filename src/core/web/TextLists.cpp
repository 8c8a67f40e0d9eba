/*
 * Searches the whole list on each call, so cost grows with length.
 */
#include "core/web/TextLists.h"

bool appendUnique(QStringList &list, const QString &text)
{
    if (list.contains(text))
        return false;
    list.append(text);
    return true;
}
