// Stored sizes, points, rectangles and exact numbers with their range, and the
// list of number fields a description writes.
//
// XmlMapping::mapInt and mapDouble take a range; the field kinds here do the
// same for the values that hold several numbers (each coordinate is checked
// and named in its warning) and for money written with round-trip precision.
// Reading clamps a value outside the range to its nearest end, and a text that
// is no number to the field's value before reading when that lies in the
// range, else to the range's low end; each with one warning naming the file
// and the field. Writing writes the value clamped the same way, so a value in
// range is read and written exactly as by the unranged field.
//
// While an XmlNumberFields::Scope lives on a thread, every number field that a
// description writes on that thread is noted (its element, attribute, place in
// the text written and range): a caller can walk every stored number of any
// object without knowing its class.
#pragma once

#include "core/xml/XmlMapping.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

namespace XmlRanged {

bool mapSize(XmlMappingContext &ctx, const QString &name, QSize &field, int min, int max,
             const QDomElement &element = QDomElement());
bool mapPoint(XmlMappingContext &ctx, const QString &name, QPoint &field, int min, int max,
              const QDomElement &element = QDomElement());
bool mapPointF(XmlMappingContext &ctx, const QString &name, QPointF &field, double min, double max,
               const QDomElement &element = QDomElement());
bool mapRectF(XmlMappingContext &ctx, const QString &name, QRectF &field, double min, double max,
              const QDomElement &element = QDomElement());
// The corner within [minPosition, maxPosition], width and height within
// [0, maxExtent].
bool mapRect(XmlMappingContext &ctx, const QString &name, QRect &field, int minPosition, int maxPosition,
             int maxExtent, const QDomElement &element = QDomElement());
// The corner and the extents, negative ones included, within [min, max]: for
// rectangles a reader bounds further with its own warnings.
bool mapSignedRect(XmlMappingContext &ctx, const QString &name, QRect &field, int min, int max,
                   const QDomElement &element = QDomElement());
// XmlMapping::mapExactDouble with a range.
bool mapExactDouble(XmlMappingContext &ctx, const QString &name, double &field, double min, double max,
                    const QDomElement &element = QDomElement());
// A field holding one of the values first..last: a kind, a type, a mode.
// A value outside them (from a damaged file, or a choice a later version
// added) or a text that is no number is read as fallback, the field's
// default, with one warning naming the file and the field: the nearest end
// would be another choice than the one stored. Writing writes fallback in
// place of a value outside them.
bool mapChoice(XmlMappingContext &ctx, const QString &name, int &field, int first, int last, int fallback,
               const QDomElement &element = QDomElement());

} // namespace XmlRanged

class XmlNumberFields
{
public:
    struct Field
    {
        QString name;        // the element's name
        QString attribute;   // the attribute holding the number
        qsizetype offset = -1;   // where the element's line starts in the text written
        double min = 0;
        double max = 0;
        bool ranged = false;     // unranged fields give their type's whole range
        bool integral = true;
        // A choice (XmlMapping::mapChoice) reads a value outside the range
        // as its fallback rather than as the nearest end.
        std::optional<double> fallback;
    };

    // Notes the fields written on this thread into *fields while it lives;
    // offsets are positions in *output (the text the context writes into).
    class Scope
    {
    public:
        Scope(QList<Field> *fields, const QString *output);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        Scope *m_previous = nullptr;
        QList<Field> *m_fields = nullptr;
        const QString *m_output = nullptr;
        friend class XmlNumberFields;
    };

    // Called by the field kinds as they write; nothing without a scope.
    static void note(const XmlMappingContext &ctx, const QString &name, const char *attribute, double min,
                     double max, bool ranged, bool integral,
                     std::optional<double> fallback = std::nullopt);
};
