#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QDomElement>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

// How one kind of value is stored as a field: the one line that writes it and
// the reading of that line's element. XmlMapping::mapValue() finds the element
// and calls these; XmlMapping::mapString(), mapInt() and the other named
// mappers are mapValue() for the types below.
//
// A value type of another subsystem becomes storable by specialising this
// template next to the type, e.g.
//
//   template <> struct XmlValueMapper<TmsrlColor> {
//       static QString toLine(const QString &name, const TmsrlColor &value);
//       static void fromElement(const QDomElement &element, TmsrlColor &value);
//   };
//
// and its owners then write mapValue(ctx, "color", m_color) in their map().
// toLine() escapes every text it puts into an attribute (XmlMapping::escapeXml);
// fromElement() assigns the field (or leaves it, when the element holds no value).
template <typename T>
struct XmlValueMapper;

namespace XmlValueText {
// "<name val="escaped text"/>": the common form of a one-value field.
QString valueLine(const QString &name, const QString &value);
// Shortest of the fixed and exponent forms with six significant digits.
QString number(double value);
}

#define PAVOLINE_XML_VALUE_MAPPER(Type)                                          \
    template <>                                                                  \
    struct XmlValueMapper<Type>                                                  \
    {                                                                            \
        static QString toLine(const QString &name, const Type &value);           \
        static void fromElement(const QDomElement &element, Type &value);        \
    }

// Texts: "val", escaped.
PAVOLINE_XML_VALUE_MAPPER(QString);
// "true"/"false"; only "1" and "true" read as true.
PAVOLINE_XML_VALUE_MAPPER(bool);
// Decimal.
PAVOLINE_XML_VALUE_MAPPER(int);
// Lower-case hexadecimal without prefix; reads keep the low 16 bits.
PAVOLINE_XML_VALUE_MAPPER(quint16);
// Hexadecimal with a sign, so every value reads back unchanged.
PAVOLINE_XML_VALUE_MAPPER(qint64);
// Decimal.
PAVOLINE_XML_VALUE_MAPPER(quint64);
// Six significant digits ("0.666667", "1.5e+06").
PAVOLINE_XML_VALUE_MAPPER(double);
// "rrggbb", plus an "alpha" attribute when not opaque.
PAVOLINE_XML_VALUE_MAPPER(QColor);
// ISO 8601; an empty value leaves the field as it was.
PAVOLINE_XML_VALUE_MAPPER(QDateTime);
// Base64.
PAVOLINE_XML_VALUE_MAPPER(QByteArray);
// "width", "height".
PAVOLINE_XML_VALUE_MAPPER(QSize);
// "x", "y".
PAVOLINE_XML_VALUE_MAPPER(QPoint);
PAVOLINE_XML_VALUE_MAPPER(QPointF);
// "x", "y", "width", "height".
PAVOLINE_XML_VALUE_MAPPER(QRect);
PAVOLINE_XML_VALUE_MAPPER(QRectF);
// Items joined with ";"; empty items are dropped on reading.
PAVOLINE_XML_VALUE_MAPPER(QStringList);
