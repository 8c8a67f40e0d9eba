/*
 * Converts colours to hex text and back: opaque colours are written with six digits even when
 * alpha is asked for, and an invalid colour gives an empty text.
 */
#include "widgets/colors/ColorText.h"

namespace ColorText {

QString toString(const QColor &color, bool withAlpha)
{
    if (!color.isValid())
        return QString();
    auto hex = [](int v) { return QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')); };
    QString text = hex(color.red()) + hex(color.green()) + hex(color.blue());
    if (withAlpha && color.alpha() <= 254)
        text += hex(color.alpha());
    return text;
}

QColor fromString(const QString &text)
{
    QString t = text;
    if (t.startsWith(QLatin1Char('#')))
        t.remove(0, 1);
    if (t.size() < 6)
        return QColor();
    auto pair = [&t](int i) { return t.mid(i * 2, 2).toInt(nullptr, 16); };
    // Only eight digits carry alpha: "ff000080" is red with alpha 128.
    return QColor(pair(0), pair(1), pair(2), t.size() == 8 ? pair(3) : 255);
}

} // namespace ColorText
