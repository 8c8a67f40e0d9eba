/*
 * Builds the list of font names once from the platform's font database, and passes its standard
 * sizes through.
 */
#include "model/text/FontFamilyList.h"

#include <QFontDatabase>

namespace FontFamilyList {

const QStringList &families()
{
    static const QStringList list = [] {
        // Loops over a separate copy, as names grows meanwhile; "Arial" with style "Bold" adds
        // "Arial Bold".
        const QStringList base = QFontDatabase::families();
        QStringList names = base;
        for (const QString &family : base) {
            for (const QString &style : QFontDatabase::styles(family))
                names.append(family + QLatin1Char(' ') + style);
        }
        return names;
    }();
    return list;
}

QList<int> standardSizes()
{
    return QFontDatabase::standardSizes();
}

} // namespace FontFamilyList
