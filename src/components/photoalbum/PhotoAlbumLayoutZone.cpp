/*
 * Turns four lengths and an align code into a rectangle inside a container, and converts them to
 * and from text. rect() rounds what exactRect() computes and keeps the unrounded result in m_last,
 * so it writes to the object although it is const. toString() and fromString() must agree on one
 * format of pairs.
 */
#include "components/photoalbum/PhotoAlbumLayoutZone.h"

#include "core/xml/XmlRangedFields.h"

#include <QStringBuilder>

#include <cmath>

namespace {

// Grid columns and rows of an alignment code; -1 for a code outside 0..8.
int zoneColumn(int align)
{
    return align >= 0 && align <= 8 ? align % 3 : -1;
}

int zoneRow(int align)
{
    return align >= 0 && align <= 8 ? align / 3 : -1;
}

// Rounding with halves upward, also below zero (qRound rounds them away).
int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

} // namespace

// The alignment counts only for an absolute offset; a relative one is measured from the
// container's left or top edge. With align -1 neither column nor row matches, and the zone is
// placed from the top left.
QRectF PhotoAlbumLayoutZone::exactRect(const QRect &container) const
{
    const int b = container.width();
    const int d = container.height();
    double w = lx.resolve(b);
    double h = ly.resolve(d);
    double left = container.left();
    double top = container.top();
    const int column = zoneColumn(align);
    const int row = zoneRow(align);

    if (x.isAbsolute()) {
        // A relative width refers to what the offset leaves free: 90 % at an offset of 20 in 400
        // is 342. At the right edge a negative offset points inwards, hence the sum: -20 also
        // leaves 380.
        if (!lx.isAbsolute()) {
            if (column == 0)
                w = lx.resolve(int(std::trunc(b - x.resolve(b))));
            else if (column == 2)
                w = lx.resolve(int(std::trunc(b + x.resolve(b))));
        }
        if (column == 1)
            left = container.left() + b / 2 - w / 2;
        else if (column == 2)
            left = container.left() + b - w;
    }
    if (y.isAbsolute()) {
        if (!ly.isAbsolute()) {
            if (row == 0)
                h = ly.resolve(int(std::trunc(d - y.resolve(d))));
            else if (row == 2)
                h = ly.resolve(int(std::trunc(d + y.resolve(d))));
        }
        if (row == 1)
            top = container.top() + d / 2 - h / 2;
        else if (row == 2)
            top = container.top() + d - h;
    }
    // The offset comes on top of the aligned position: at the right, 400 - 342 - 20 = 38, so that
    // zone ends at 380.
    return QRectF(x.resolve(b) + left, y.resolve(d) + top, w, h);
}

QRect PhotoAlbumLayoutZone::rect(const QRect &container) const
{
    // Position and size are rounded separately: a left of 0.5 and a width of 10.5 become 1 and 11.
    m_last = exactRect(container);
    return QRect(roundHalfUp(m_last.left()), roundHalfUp(m_last.top()), roundHalfUp(m_last.width()),
                 roundHalfUp(m_last.height()));
}

QString PhotoAlbumLayoutZone::toString() const
{
    // Only align gets its semicolon here; each length has to bring its own, or fromString() could
    // not split them.
    return QStringLiteral("x:") + x.toString() + QStringLiteral("y:") + y.toString()
           + QStringLiteral("lx:") + lx.toString() + QStringLiteral("ly:") + ly.toString()
           + QStringLiteral("align:") + QString::number(align) + QLatin1Char(';');
}

QString PhotoAlbumLayoutZone::toJsObject() const
{
    return QStringLiteral("x:") % x.toJsString() % QStringLiteral(",y:") % y.toJsString()
           % QStringLiteral(",lx:") % lx.toJsString() % QStringLiteral(",ly:") % ly.toJsString()
           % QStringLiteral(",align:") % QString::number(align);
}

QMap<QString, QString> PhotoAlbumLayoutZone::parsePairs(const QString &text,
                                                        const QString &itemSeparator,
                                                        const QString &pairSeparator)
{
    const QString items = itemSeparator.isEmpty() ? QStringLiteral(",") : itemSeparator;
    const QString pairs = pairSeparator.isEmpty() ? QStringLiteral("=") : pairSeparator;
    QMap<QString, QString> map;
    // Items without exactly one pair separator are dropped, among them the empty piece after a
    // final separator. A repeated key keeps its last value.
    for (const QString &item : text.split(items, Qt::KeepEmptyParts)) {
        const QStringList parts = item.split(pairs, Qt::KeepEmptyParts);
        if (parts.size() == 2)
            map.insert(parts.at(0), parts.at(1));
    }
    return map;
}

void PhotoAlbumLayoutZone::fromString(const QString &text)
{
    const QMap<QString, QString> pairs = parsePairs(text, QStringLiteral(";"), QStringLiteral(":"));
    x.fromString(pairs.value(QStringLiteral("x")));
    y.fromString(pairs.value(QStringLiteral("y")));
    lx.fromString(pairs.value(QStringLiteral("lx")));
    ly.fromString(pairs.value(QStringLiteral("ly")));
    // A missing or non-numeric align becomes 0, the top left. The range is not checked here;
    // exactRect() treats a code outside 0 to 8 like -1.
    align = pairs.value(QStringLiteral("align")).toInt();
}

void PhotoAlbumLayoutZone::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("x"), x);
    mapObject(ctx, QStringLiteral("y"), y);
    mapObject(ctx, QStringLiteral("lx"), lx);
    mapObject(ctx, QStringLiteral("ly"), ly);
    XmlRanged::mapChoice(ctx, QStringLiteral("align"), align, -1, 8, 4);
}
