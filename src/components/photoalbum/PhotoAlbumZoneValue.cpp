/*
 * Turns one measure of a zone, a plain number or a percentage with optional bounds, into pixels,
 * and converts it to and from its short text. body makes the text that toString and toJsString
 * wrap; fromString takes it apart again.
 */
#include "components/photoalbum/PhotoAlbumZoneValue.h"
#include "core/web/ShortNumberText.h"
#include "core/xml/XmlRangedFields.h"

#include <QStringBuilder>

#include <algorithm>

double PhotoAlbumZoneValue::resolve(int reference) const
{
    double r = is_percent ? value * reference / 100.0 : value;
    // A bound of 0 or less does not limit.
    if (min > 0)
        r = std::max(r, double(min));
    // Applied last, the upper bound wins over a larger lower one: min 100 with max 50 gives 50.
    if (max > 0)
        r = std::min(r, double(max));
    return r;
}

QString PhotoAlbumZoneValue::body() const
{
    QString text = shortNumberText(value);
    if (is_percent)
        text += QLatin1Char('%');
    // One bound is enough for both to be written: 30% with min 50 gives "30%(50|-1)".
    if (min != -1 || max != -1)
        text += QLatin1Char('(') % QString::number(min) % QLatin1Char('|') % QString::number(max) % QLatin1Char(')');
    return text;
}

QString PhotoAlbumZoneValue::toString() const
{
    return body() + QLatin1Char(';');
}

QString PhotoAlbumZoneValue::toJsString() const
{
    return QLatin1Char('\'') % body() % QLatin1Char('\'');
}

void PhotoAlbumZoneValue::fromString(const QString &text)
{
    is_percent = false;
    QString number = text;
    const qsizetype open = text.indexOf(QLatin1Char('('));
    if (open >= 0) {
        number = text.left(open);
        const QString rest = text.mid(open + 1);
        const qsizetype close = rest.indexOf(QLatin1Char(')'));
        if (close >= 0) {
            const QStringList bounds = rest.left(close).split(QLatin1Char('|'), Qt::KeepEmptyParts);
            if (bounds.size() == 2) {
                min = bounds.at(0).toInt();
                max = bounds.at(1).toInt();
            }
        }
    }
    const qsizetype percent = number.indexOf(QLatin1Char('%'));
    if (percent >= 0) {
        is_percent = true;
        number = number.left(percent);
    }
    value = number.toDouble();
}

void PhotoAlbumZoneValue::map(XmlMappingContext &ctx)
{
    // Zones drawn in the layout editor carry fractions: keep them exactly.
    XmlRanged::mapExactDouble(ctx, QStringLiteral("value"), value, -1e6, 1e6);
    mapBool(ctx, QStringLiteral("is_percent"), is_percent);
    mapInt(ctx, QStringLiteral("min"), min, -1, 3000);
    mapInt(ctx, QStringLiteral("max"), max, -1, 3000);
}
