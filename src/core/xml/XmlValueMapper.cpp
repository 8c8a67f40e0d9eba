/*
 * Converts single values to one XML element line and back, with one mapper per type. toLine
 * returns the line without indentation or line end, which the writer adds. Single values go into a
 * "val" attribute through XmlValueText::valueLine, which escapes them, while geometry gets one
 * attribute per number. fromElement applies no ranges and reports no errors: a number that is
 * missing or unreadable becomes 0. The two halves of each mapper must agree on the number base and
 * the separator, because the text carries neither.
 */
#include "core/xml/XmlValueMapper.h"

#include <limits>

#include "core/general/ColorText.h"
#include "core/xml/XmlMapping.h"

namespace {



// A missing attribute gives an empty string, so the readers below cannot tell it from an empty
// value.
QString val(const QDomElement &element)
{
    return element.attribute(QStringLiteral("val"));
}

// Starts with the space that separates it from the tag name or the previous attribute, so calls
// can be chained directly. The value needs no escaping, being only digits and perhaps a minus
// sign.
QString intAttribute(const QString &name, int value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + QString::number(value)
           + QLatin1Char('"');
}

QString doubleAttribute(const QString &name, double value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + XmlValueText::number(value)
           + QLatin1Char('"');
}

// Text that is no number, or one too large for an int, gives 0.
int intOf(const QDomElement &element, const QString &attribute)
{
    return element.attribute(attribute).toInt();
}

double doubleOf(const QDomElement &element, const QString &attribute)
{
    return element.attribute(attribute).toDouble();
}

} // namespace

QString XmlValueText::valueLine(const QString &name, const QString &value)
{
    // Appended, not arg()-ed: a "%2" inside a value must stay literal. One
    // allocation per line: a dump of a large component writes tens of
    // thousands of them.
    const QString escaped = XmlMapping::escapeXml(value);
    QString line;
    // The 10 is the fixed part: one character for the opening bracket, six up to the opening quote
    // and three to close. Name "width" with value "5" makes 5 + 1 + 10 = 16 characters. The name
    // is not escaped, so it must already be a valid tag name.
    line.reserve(name.size() + escaped.size() + 10);
    line += QLatin1Char('<');
    line += name;
    line += QLatin1String(" val=\"");
    line += escaped;
    line += QLatin1String("\"/>");
    return line;
}

// Six significant digits, so this does not round-trip: 1234567 becomes 1.23457e+06. Use
// XmlRanged::mapExactDouble where every digit counts. The decimal separator is a point whatever
// the user's locale.
QString XmlValueText::number(double value)
{
    return QString::number(value, 'g', 6);
}

// --- QString ----------------------------------------------------------------------

QString XmlValueMapper<QString>::toLine(const QString &name, const QString &value)
{
    return XmlValueText::valueLine(name, value);
}

void XmlValueMapper<QString>::fromElement(const QDomElement &element, QString &value)
{
    value = val(element);
}

// --- bool -------------------------------------------------------------------------

QString XmlValueMapper<bool>::toLine(const QString &name, const bool &value)
{
    return XmlValueText::valueLine(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void XmlValueMapper<bool>::fromElement(const QDomElement &element, bool &value)
{
    const QString text = val(element);
    // The comparison is exact and case-sensitive: "True", "yes" or a missing attribute all read as
    // false. "1" is accepted although toLine writes only the words.
    value = text == QLatin1String("1") || text == QLatin1String("true");
}

// --- int --------------------------------------------------------------------------

QString XmlValueMapper<int>::toLine(const QString &name, const int &value)
{
    return XmlValueText::valueLine(name, QString::number(value));
}

void XmlValueMapper<int>::fromElement(const QDomElement &element, int &value)
{
    // A value beyond the int range gives 0, not the nearest limit; the ranged fields are the ones
    // that clamp.
    value = val(element).toInt();
}

// --- quint16 ----------------------------------------------------------------------

QString XmlValueMapper<quint16>::toLine(const QString &name, const quint16 &value)
{
    // Hexadecimal without a prefix: 255 is written as ff.
    return XmlValueText::valueLine(name, QString::number(value, 16));
}

void XmlValueMapper<quint16>::fromElement(const QDomElement &element, quint16 &value)
{
    // Parsed in 64 bits and then cut to the low 16, so a longer value keeps its last four hex
    // digits: "12345" gives 0x2345. Parsing straight to 16 bits would give 0 for it.
    value = quint16(val(element).toULongLong(nullptr, 16) & 0xffff);
}

// --- qint64 -----------------------------------------------------------------------

QString XmlValueMapper<qint64>::toLine(const QString &name, const qint64 &value)
{
    // Base 16, and fromElement must use the same base: 16 is written as "10", which would come
    // back as ten if read as decimal.
    return XmlValueText::valueLine(name, QString::number(value, 16));
}

void XmlValueMapper<qint64>::fromElement(const QDomElement &element, qint64 &value)
{
    value = val(element).toLongLong(nullptr, 16);
}

// --- quint64 ----------------------------------------------------------------------

QString XmlValueMapper<quint64>::toLine(const QString &name, const quint64 &value)
{
    // Decimal, unlike qint64. Changing a stored field from one type to the other changes what its
    // existing text means: "10" is ten here and sixteen there.
    return XmlValueText::valueLine(name, QString::number(value));
}

void XmlValueMapper<quint64>::fromElement(const QDomElement &element, quint64 &value)
{
    value = val(element).toULongLong();
}

// --- double -----------------------------------------------------------------------

QString XmlValueMapper<double>::toLine(const QString &name, const double &value)
{
    return XmlValueText::valueLine(name, XmlValueText::number(value));
}

void XmlValueMapper<double>::fromElement(const QDomElement &element, double &value)
{
    // Whatever toLine rounded away stays lost: 0.1234567 is stored as 0.123457 and comes back as
    // that.
    value = val(element).toDouble();
}

// --- QColor -----------------------------------------------------------------------

QString XmlValueMapper<QColor>::toLine(const QString &name, const QColor &value)
{
    const QString rgb = colorToString(value);
    // An opaque colour carries no "alpha" attribute, so its line has the same form as any other
    // single value.
    if (value.alpha() == 255)
        return XmlValueText::valueLine(name, rgb);
    return QLatin1Char('<') + name + QStringLiteral(" val=\"") + rgb + QStringLiteral("\" alpha=\"")
           + QString::number(value.alpha()) + QStringLiteral("\" />");
}

void XmlValueMapper<QColor>::fromElement(const QDomElement &element, QColor &value)
{
    // Without an "alpha" attribute the parsed colour is taken over as it is, even when it is
    // invalid.
    QColor color = colorFromString(val(element));
    const QString alphaName = QStringLiteral("alpha");
    if (element.hasAttribute(alphaName)) {
        // Setting an alpha does not make an invalid colour valid, so black stands in to carry it.
        if (!color.isValid())
            color = QColor(0, 0, 0);
        // Bounded first, because setAlpha accepts only 0 to 255: a stored 300 becomes 255. An
        // unreadable alpha counts as 0, which is fully transparent.
        color.setAlpha(qBound(0, element.attribute(alphaName).toInt(), 255));
    }
    value = color;
}

// --- QDateTime --------------------------------------------------------------------

QString XmlValueMapper<QDateTime>::toLine(const QString &name, const QDateTime &value)
{
    // An invalid date is written as an empty text. Qt::ISODate stores whole seconds, so
    // milliseconds are dropped.
    return XmlValueText::valueLine(name, value.isValid() ? value.toString(Qt::ISODate) : QString());
}

void XmlValueMapper<QDateTime>::fromElement(const QDomElement &element, QDateTime &value)
{
    const QString text = val(element);
    // An empty or missing text leaves value as it was, unlike the other readers here, which
    // overwrite it. A caller that reads into a used object therefore keeps the old date. A text
    // that is present but unreadable does replace it, with an invalid date.
    if (!text.isEmpty())
        value = QDateTime::fromString(text, Qt::ISODate);
}

// --- QByteArray -------------------------------------------------------------------

QString XmlValueMapper<QByteArray>::toLine(const QString &name, const QByteArray &value)
{
    return XmlValueText::valueLine(name, QString::fromLatin1(value.toBase64()));
}

void XmlValueMapper<QByteArray>::fromElement(const QDomElement &element, QByteArray &value)
{
    // fromBase64 skips characters outside the alphabet by default, so damaged text yields
    // different bytes rather than an error.
    value = QByteArray::fromBase64(val(element).toLatin1());
}

// --- Geometry ---------------------------------------------------------------------

QString XmlValueMapper<QSize>::toLine(const QString &name, const QSize &value)
{
    return QLatin1Char('<') + name + intAttribute(QStringLiteral("width"), value.width())
           + intAttribute(QStringLiteral("height"), value.height()) + QStringLiteral("/>");
}

void XmlValueMapper<QSize>::fromElement(const QDomElement &element, QSize &value)
{
    // A missing attribute makes that side 0, not the -1 of a default QSize.
    value = QSize(intOf(element, QStringLiteral("width")), intOf(element, QStringLiteral("height")));
}

QString XmlValueMapper<QPoint>::toLine(const QString &name, const QPoint &value)
{
    return QLatin1Char('<') + name + intAttribute(QStringLiteral("x"), value.x())
           + intAttribute(QStringLiteral("y"), value.y()) + QStringLiteral("/>");
}

void XmlValueMapper<QPoint>::fromElement(const QDomElement &element, QPoint &value)
{
    value = QPoint(intOf(element, QStringLiteral("x")), intOf(element, QStringLiteral("y")));
}

QString XmlValueMapper<QPointF>::toLine(const QString &name, const QPointF &value)
{
    return QLatin1Char('<') + name + doubleAttribute(QStringLiteral("x"), value.x())
           + doubleAttribute(QStringLiteral("y"), value.y()) + QStringLiteral("/>");
}

void XmlValueMapper<QPointF>::fromElement(const QDomElement &element, QPointF &value)
{
    // Both coordinates are replaced; one whose attribute is missing becomes 0 and does not keep
    // its old value.
    value = QPointF(doubleOf(element, QStringLiteral("x")), doubleOf(element, QStringLiteral("y")));
}

QString XmlValueMapper<QRect>::toLine(const QString &name, const QRect &value)
{
    return QLatin1Char('<') + name + intAttribute(QStringLiteral("x"), value.left())
           + intAttribute(QStringLiteral("y"), value.top())
           + intAttribute(QStringLiteral("width"), value.width())
           + intAttribute(QStringLiteral("height"), value.height()) + QStringLiteral("/>");
}

void XmlValueMapper<QRect>::fromElement(const QDomElement &element, QRect &value)
{
    // The far corner is summed in 64 bits and kept within int: a file's
    // "x" and "width" near 2^31 would overflow QRect's own sum.
    const auto farEdge = [](int start, int extent) {
        // Edges are inclusive, hence the -1: x 10 with width 5 ends at 14. Start 2147483000 with
        // width 1000 is held at 2147483647, so the width reads back as 648.
        const qint64 edge = qint64(start) + extent - 1;
        return int(qBound(qint64(std::numeric_limits<int>::min()), edge,
                          qint64(std::numeric_limits<int>::max())));
    };
    const int x = intOf(element, QStringLiteral("x"));
    const int y = intOf(element, QStringLiteral("y"));
    // setCoords takes the two corners, so the extents must pass through farEdge first.
    value.setCoords(x, y, farEdge(x, intOf(element, QStringLiteral("width"))),
                    farEdge(y, intOf(element, QStringLiteral("height"))));
}

QString XmlValueMapper<QRectF>::toLine(const QString &name, const QRectF &value)
{
    return QLatin1Char('<') + name + doubleAttribute(QStringLiteral("x"), value.left())
           + doubleAttribute(QStringLiteral("y"), value.top())
           + doubleAttribute(QStringLiteral("width"), value.width())
           + doubleAttribute(QStringLiteral("height"), value.height()) + QStringLiteral("/>");
}

void XmlValueMapper<QRectF>::fromElement(const QDomElement &element, QRectF &value)
{
    // QRectF stores its extents directly, so no far edge has to be worked out as for QRect.
    value = QRectF(doubleOf(element, QStringLiteral("x")), doubleOf(element, QStringLiteral("y")),
                   doubleOf(element, QStringLiteral("width")),
                   doubleOf(element, QStringLiteral("height")));
}

// --- QStringList ------------------------------------------------------------------

QString XmlValueMapper<QStringList>::toLine(const QString &name, const QStringList &value)
{
    // The separator is not escaped inside entries, so an entry must not contain a semicolon: "a;b"
    // comes back as two entries.
    return XmlValueText::valueLine(name, value.join(QLatin1Char(';')));
}

void XmlValueMapper<QStringList>::fromElement(const QDomElement &element, QStringList &value)
{
    // Skipping empty parts makes an empty text an empty list instead of a list with one empty
    // entry. It also drops empty entries: "a", "" and "b" are stored as "a;;b" and come back as
    // "a" and "b".
    value = val(element).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}
