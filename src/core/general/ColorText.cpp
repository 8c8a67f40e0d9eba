/*
 * Converts between QColor and hexadecimal text. Writing starts from Qt's own "#rrggbb" name and
 * adds an alpha pair; reading cuts the text into pairs by position, so the length decides what may
 * be read.
 */
#include "core/general/ColorText.h"

namespace {

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

int hexPair(const QString &text, qsizetype at)
{
    const int high = hexDigit(text.at(at));
    const int low = hexDigit(text.at(at + 1));
    if (high < 0 || low < 0)
        return 0;
    return high * 16 + low;
}

QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

} // namespace

QString colorToString(const QColor &color, bool withAlpha)
{
    if (!color.isValid())
        return QString();
    QString text = color.name(QColor::HexRgb).mid(1);
    if (withAlpha && color.alpha() < 255)
        text += hex2(color.alpha());
    return text;
}

QColor colorFromString(const QString &text)
{
    const QString rest = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    // hexPair does not check bounds, so six characters must be there from here on. Alpha needs
    // exactly eight: "ff000080" gives alpha 128, seven digits give an opaque colour.
    if (rest.size() <= 5)
        return QColor();
    const int alpha = rest.size() == 8 ? hexPair(rest, 6) : 255;
    return QColor(hexPair(rest, 0), hexPair(rest, 2), hexPair(rest, 4), alpha);
}
