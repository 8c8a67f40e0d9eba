/*
 * Builds inline CSS fragments from a rectangle and an opacity percentage, each declaration closed
 * by a semicolon so that fragments can be joined.
 */
#include "model/generation/GenerationCss.h"

#include <QStringBuilder>

QString cssBoxGeometry(const QRect &rect)
{
    // Every component of every page writes its box: one allocation, not an
    // argument substitution per side.
    return QStringLiteral("left:") % QString::number(rect.left()) % QStringLiteral("px;top:")
           % QString::number(rect.top()) % QStringLiteral("px;width:")
           % QString::number(rect.right() - rect.left() + 1) % QStringLiteral("px;height:")
           % QString::number(rect.bottom() - rect.top() + 1) % QStringLiteral("px;");
}

QString cssOpacity(int percent)
{
    if (percent > 99)
        return QString();
    // The filter takes the percentage as it is, the other two a fraction: 40 gives "opacity=40"
    // and "0.40".
    const QString f = QString::number(percent / 100.0, 'f', 2);
    return QStringLiteral("filter:alpha(opacity=") + QString::number(percent)
           + QStringLiteral(");-moz-opacity:") + f + QStringLiteral(";opacity:") + f
           + QLatin1Char(';');
}
