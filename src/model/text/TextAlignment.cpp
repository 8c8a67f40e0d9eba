/*
 * Turns alignment flags into names and block tags. Unset is tested before centre because -1 has
 * every bit set; centre is a bit test while the others compare whole values, so 132 gives "center"
 * and 3 a null string.
 */
#include "model/text/TextAlignment.h"

namespace TextAlignment {

QString nameOf(int flags)
{
    if (flags == unset || flags == left)
        return QStringLiteral("left");
    if (isCentre(flags))
        return QStringLiteral("center");
    if (flags == right)
        return QStringLiteral("right");
    if (flags == justify)
        return QStringLiteral("justify");
    return QString();
}

QString divTag(int flags)
{
    if (flags == unset)
        return QStringLiteral("<div>");
    const QString name = nameOf(flags);
    if (name.isNull())
        return QString();
    return QStringLiteral("<div align=\"%1\">").arg(name);
}

}
