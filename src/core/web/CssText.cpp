#include "core/web/CssText.h"

#include <QColor>

QString cssColor(const QColor &color)
{
    // Pages write thousands of colours: the text is made directly, not
    // through QColor::name() and argument substitution.
    if (color.isValid() && color.alphaF() < 1) {
        // Below 0.0001 the general format would switch to an exponent, which
        // CSS does not read.
        const double a = color.alphaF() < 0.0001 ? 0.0 : color.alphaF();
        QString text = QStringLiteral("rgba(");
        text += QString::number(color.red());
        text += QLatin1Char(',');
        text += QString::number(color.green());
        text += QLatin1Char(',');
        text += QString::number(color.blue());
        text += QLatin1Char(',');
        text += QString::number(a, 'g', 2);
        text += QLatin1Char(')');
        return text;
    }
    if (!color.isValid())
        return QStringLiteral("#");
    static constexpr char digits[] = "0123456789abcdef";
    const QRgb rgb = color.rgb();
    QChar text[7];
    text[0] = QLatin1Char('#');
    for (int i = 0; i < 6; ++i)
        text[1 + i] = QLatin1Char(digits[(rgb >> (20 - 4 * i)) & 0xf]);
    return QString(text, 7);
}

QString boxShadowCss()
{
    return QStringLiteral("-webkit-box-shadow:2px 2px 3px rgba(0,0,0,0.7);"
                          "-moz-box-shadow:2px 2px 3px rgba(0,0,0,0.7);");
}
