/*
 * Sorts a font family into a CSS generic family by looking for known fragments in its lower-cased
 * name. The tests run from the most telling fragment to the least, and the first match wins, so
 * their order is part of the result.
 */
#include "model/text/GenericFontFamily.h"

#include <QStringList>

namespace {

// Matches anywhere in the name and is case-sensitive, so both the name and the parts must be in
// lower case.
bool nameHasAny(const QString &name, const QStringList &parts)
{
    for (const QString &part : parts) {
        if (name.contains(part))
            return true;
    }
    return false;
}

} // namespace

QString genericFontFamily(const QString &family)
{
    const QString name = family.trimmed().toLower();
    static const QStringList generic = { QStringLiteral("serif"),     QStringLiteral("sans-serif"),
                                         QStringLiteral("monospace"), QStringLiteral("cursive"),
                                         QStringLiteral("fantasy"),   QStringLiteral("system-ui") };
    // Compares the whole name, not a fragment: " Serif " gives an empty result, while "PT Serif"
    // goes on to the tests below.
    if (generic.contains(name))
        return QString();
    static const QStringList monospace = { QStringLiteral("mono"),    QStringLiteral("courier"),
                                           QStringLiteral("consolas"), QStringLiteral("console"),
                                           QStringLiteral("menlo"),   QStringLiteral("monaco"),
                                           QStringLiteral("fixed"),   QStringLiteral("typewriter") };
    // Comes before the "sans" test, so that "DejaVu Sans Mono" gives monospace.
    if (nameHasAny(name, monospace))
        return QStringLiteral("monospace");
    static const QStringList cursive = { QStringLiteral("comic"), QStringLiteral("script"),
                                         QStringLiteral("brush"), QStringLiteral("chancery"),
                                         QStringLiteral("handwriting") };
    // Also before "sans": "Comic Sans MS" is cursive.
    if (nameHasAny(name, cursive))
        return QStringLiteral("cursive");
    // Has to precede the serif list, as "MS Sans Serif" contains both words.
    if (name.contains(QLatin1String("sans")))
        return QStringLiteral("sans-serif");
    static const QStringList serif = { QStringLiteral("serif"),    QStringLiteral("times"),
                                       QStringLiteral("georgia"),  QStringLiteral("garamond"),
                                       QStringLiteral("palatino"), QStringLiteral("antiqua"),
                                       QStringLiteral("bookman"),  QStringLiteral("cambria"),
                                       QStringLiteral("century"),  QStringLiteral("baskerville"),
                                       QStringLiteral("didot"),    QStringLiteral("bodoni"),
                                       QStringLiteral("constantia"), QStringLiteral("caslon"),
                                       QStringLiteral("roman"),    QStringLiteral("charter"),
                                       QStringLiteral("utopia"),   QStringLiteral("schoolbook") };
    if (nameHasAny(name, serif))
        return QStringLiteral("serif");
    // Names without a known fragment, such as "Verdana" or an empty one, end here.
    return QStringLiteral("sans-serif");
}
