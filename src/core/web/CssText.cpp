#include "core/web/CssText.h"

#include "core/general/ColorText.h"

QString cssColor(const QColor &color)
{
    if (color.isValid() && color.alphaF() < 1) {
        // Below 0.0001 the general format would switch to an exponent, which
        // CSS does not read.
        const double a = color.alphaF() < 0.0001 ? 0.0 : color.alphaF();
        return QStringLiteral("rgba(%1,%2,%3,%4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(QString::number(a, 'g', 2));
    }
    return QLatin1Char('#') + colorToString(color, false);
}

QString boxShadowCss()
{
    return QStringLiteral("-webkit-box-shadow:2px 2px 3px rgba(0,0,0,0.7);"
                          "-moz-box-shadow:2px 2px 3px rgba(0,0,0,0.7);");
}
