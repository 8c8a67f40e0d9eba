/*
 * Reads and writes elements that hold one or more bounded numbers. Each map function takes its
 * direction from ctx.isWriting(). When writing, it first notes the numbers through
 * XmlNumberFields::note, then writes a bounded copy and leaves the caller's field as it was. When
 * reading, it looks up the child element, returns false with the field untouched if there is none,
 * and otherwise works out the whole new value before assigning it. The integer kinds share
 * mapIntAttributes. Scopes form a per-thread chain headed by currentScope, and only the innermost
 * one receives notes.
 */
#include "core/xml/XmlRangedFields.h"

#include <QList>
#include <QLocale>

#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// The fields noted on this thread: the innermost scope.
thread_local XmlNumberFields::Scope *currentScope = nullptr;

int boundedInt(XmlMappingContext &ctx, const QString &field, const QString &stored, int current, int min, int max)
{
    // Both bounds are ints, so a result that lies within them survives the narrowing cast.
    return int(XmlMapping::boundedInt(ctx, field, stored, current, min, max));
}

double boundedDouble(XmlMappingContext &ctx, const QString &field, const QString &stored, double current,
                     double min, double max)
{
    return XmlMapping::boundedDouble(ctx, field, stored, current, min, max);
}

QDomElement childElement(XmlMappingContext &ctx, const QString &name, const QDomElement &element)
{
    return XmlMapping::childElement(ctx, name, element);
}

template <typename T>
bool mapValue(XmlMappingContext &ctx, const QString &name, T &field, const QDomElement &element)
{
    return XmlMapping::mapValue(ctx, name, field, element);
}

// One integer attribute of an element, each with its own range: noted when
// written, bounded (the warning naming "element.attribute") when read.
struct IntAttribute
{
    const char *attribute;
    int min;
    int max;
};

// The order of parts ties the pieces together: get(field, i) must return the number of the i-th
// part, and make receives the numbers in that same order. Each min must not exceed its max, as
// qBound requires.
template <typename T, typename Get, typename Make>
bool mapIntAttributes(XmlMappingContext &ctx, const QString &name, T &field, std::initializer_list<IntAttribute> parts,
                      Get get, Make make, const QDomElement &element)
{
    if (ctx.isWriting()) {
        QList<int> written;
        int i = 0;
        for (const IntAttribute &part : parts) {
            // Noted before the line is written, because note() takes the offset from the output's
            // present length. All parts of one element therefore share one offset.
            XmlNumberFields::note(ctx, name, part.attribute, part.min, part.max, true, true);
            // With a range of 0 to 200, a size of -5 by 300 is written as 0 by 200.
            written << qBound(part.min, get(field, i++), part.max);
        }
        // A named copy, since mapValue takes a non-const reference; field itself keeps its
        // unbounded numbers.
        T bounded = make(written);
        return mapValue(ctx, name, bounded, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    QList<int> read;
    int i = 0;
    for (const IntAttribute &part : parts) {
        const QString attribute = QLatin1String(part.attribute);
        // The old part of field goes in as the current value, so field must not be assigned before
        // the loop ends. A missing attribute arrives as an empty text, which is no number.
        read << boundedInt(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), get(field, i++),
                           part.min, part.max);
    }
    field = make(read);
    return true;
}

// The index order x, y, width, height must match the part lists in mapRect and mapSignedRect and
// the positions makeRect reads.
int rectPart(const QRect &r, int i)
{
    return i == 0 ? r.x() : i == 1 ? r.y() : i == 2 ? r.width() : r.height();
}

// The far edge of a rectangle part, reckoned in 64 bits (QRect's own
// constructor adds the extent to the start in int): an extent that would put
// it past what an int holds is cut to end at that limit, and the extent stays
// one whose width QRect can give back.
int farEdgeInRange(int start, int extent)
{
    constexpr qint64 top = std::numeric_limits<int>::max();
    constexpr qint64 bottom = std::numeric_limits<int>::min();
    qint64 fitted = extent;
    const qint64 end = qint64(start) + fitted - 1;
    // Start 2147483000 with extent 1000 would end at 2147483999; the extent is cut to 648, which
    // ends exactly at 2147483647.
    if (end > top)
        fitted = top - start + 1;
    else if (end < bottom)
        fitted = bottom - start + 1;
    // QRect computes a width as right - left + 1 in int. Start 1 with extent -2147483648 passes
    // the checks above, but its edge minus its start would be -2147483649. Raised to bottom + 2,
    // the extent gives edge -2147483646, and the width can be computed.
    fitted = qBound(bottom + 2, fitted, top);
    return int(qint64(start) + fitted - 1);
}

// The two-corner constructor takes the edges as given, so QRect adds nothing itself. Position 0
// with extent 0 gives edge -1, the same as in a default QRect.
QRect makeRect(const QList<int> &v)
{
    return QRect(QPoint(v.at(0), v.at(1)), QPoint(farEdgeInRange(v.at(0), v.at(2)), farEdgeInRange(v.at(1), v.at(3))));
}

} // namespace

// Only pointers are kept, so the list and the output text must outlive the scope. A nested scope
// hides the outer one until it ends, and one with a null list suspends noting.
XmlNumberFields::Scope::Scope(QList<Field> *fields, const QString *output)
    : m_previous(currentScope), m_fields(fields), m_output(output)
{
    currentScope = this;
}

XmlNumberFields::Scope::~Scope()
{
    // Scopes must end in reverse order of creation and on their own thread, or currentScope would
    // be left pointing at a destroyed scope.
    currentScope = m_previous;
}

void XmlNumberFields::note(const XmlMappingContext &ctx, const QString &name, const char *attribute, double min,
                           double max, bool ranged, bool integral, std::optional<double> fallback)
{
    if (!currentScope || !currentScope->m_fields || !ctx.isWriting())
        return;
    // The position comes from the scope's output, not from ctx, so it only means something when
    // ctx appends to that same string. With 120 characters already there the offset is 120, where
    // the line's indentation begins. Without an output it is -1.
    const qsizetype offset = currentScope->m_output ? currentScope->m_output->size() : qsizetype(-1);
    currentScope->m_fields->append({ name, QLatin1String(attribute), offset, min, max, ranged, integral, fallback });
}

namespace XmlRanged {

bool mapExactDouble(XmlMappingContext &ctx, const QString &name, double &field, double min,
                                double max, const QDomElement &element)
{
    if (ctx.isWriting()) {
        XmlNumberFields::note(ctx, name, "val", min, max, true, false);
        // NaN and both infinities are written as min; positive infinity does not become max.
        const double written = std::isfinite(field) ? qBound(min, field, max) : min;
        // The shortest text that reads back as the same double: 0.1 + 0.2 is written as
        // 0.30000000000000004, where six digits would give 0.3.
        ctx.writeIndentedLine(XmlValueText::valueLine(
            name, QString::number(written, 'g', QLocale::FloatingPointShortest)));
        return true;
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    field = boundedDouble(ctx, name, found.attribute(QStringLiteral("val")), field, min, max);
    return true;
}

bool mapChoice(XmlMappingContext &ctx, const QString &name, int &field, int first, int last, int fallback,
               const QDomElement &element)
{
    // Compared in 64 bits, before any narrowing: a stored 4294967297 would turn into 1 as an int
    // and could pass for a choice.
    const auto isChoice = [first, last](qint64 value) { return value >= first && value <= last; };
    if (ctx.isWriting()) {
        XmlNumberFields::note(ctx, name, "val", first, last, true, true, fallback);
        // The fallback is used as given and not checked against first and last, so the caller must
        // pass a valid one.
        int written = isChoice(field) ? field : fallback;
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const QString stored = found.attribute(QStringLiteral("val"));
    bool ok = false;
    const qint64 value = stored.trimmed().toLongLong(&ok);
    if (ok && isChoice(value)) {
        field = int(value);
    } else {
        // With choices 0 to 3 and fallback 1, a stored "7" gives 1, not 3. A missing or empty
        // "val" also ends here, so the field's earlier value is not kept as it can be for ranged
        // numbers.
        field = fallback;
        ctx.warnOutOfRange(name, stored, QString::number(fallback));
    }
    return true;
}

bool mapSize(XmlMappingContext &ctx, const QString &name, QSize &field, int min, int max,
                         const QDomElement &element)
{
    return mapIntAttributes(
        ctx, name, field, { { "width", min, max }, { "height", min, max } },
        [](const QSize &s, int i) { return i == 0 ? s.width() : s.height(); },
        [](const QList<int> &v) { return QSize(v.at(0), v.at(1)); }, element);
}

bool mapPoint(XmlMappingContext &ctx, const QString &name, QPoint &field, int min, int max,
                          const QDomElement &element)
{
    return mapIntAttributes(
        ctx, name, field, { { "x", min, max }, { "y", min, max } },
        [](const QPoint &p, int i) { return i == 0 ? p.x() : p.y(); },
        [](const QList<int> &v) { return QPoint(v.at(0), v.at(1)); }, element);
}

bool mapPointF(XmlMappingContext &ctx, const QString &name, QPointF &field, double min, double max,
                           const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, false);
        // The finite test comes first because NaN has no order, so qBound could not place it.
        const auto bounded = [min, max](double v) { return std::isfinite(v) ? qBound(min, v, max) : min; };
        QPointF written(bounded(field.x()), bounded(field.y()));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto coordinate = [&](const QString &attribute, double current) {
        return boundedDouble(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                             max);
    };
    // Each coordinate depends only on its own attribute and its own old value, so the order in
    // which the arguments are evaluated does not affect the result.
    field = QPointF(coordinate(QStringLiteral("x"), field.x()), coordinate(QStringLiteral("y"), field.y()));
    return true;
}

bool mapRect(XmlMappingContext &ctx, const QString &name, QRect &field, int minPosition,
                         int maxPosition, int maxExtent, const QDomElement &element)
{
    // An extent of 0 is allowed and puts the far edge one before the corner: x 10 with width 0
    // ends at 9.
    return mapIntAttributes(ctx, name, field,
                            { { "x", minPosition, maxPosition }, { "y", minPosition, maxPosition },
                              { "width", 0, maxExtent }, { "height", 0, maxExtent } },
                            rectPart, makeRect, element);
}

bool mapSignedRect(XmlMappingContext &ctx, const QString &name, QRect &field, int min, int max,
                   const QDomElement &element)
{
    // A negative extent survives the trip through makeRect: x 10 with width -5 ends at 4, and
    // QRect gives back 4 - 10 + 1 = -5.
    return mapIntAttributes(ctx, name, field,
                            { { "x", min, max }, { "y", min, max }, { "width", min, max }, { "height", min, max } },
                            rectPart, makeRect, element);
}

bool mapRectF(XmlMappingContext &ctx, const QString &name, QRectF &field, double min, double max,
                          const QDomElement &element)
{
    const auto bounded = [min, max](double v) { return std::isfinite(v) ? qBound(min, v, max) : min; };
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y", "width", "height" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, false);
        // One range serves the corner and the extents alike, so a negative min also lets negative
        // widths and heights through.
        QRectF written(bounded(field.x()), bounded(field.y()), bounded(field.width()), bounded(field.height()));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto coordinate = [&](const QString &attribute, double current) {
        return boundedDouble(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                             max);
    };
    field = QRectF(coordinate(QStringLiteral("x"), field.x()), coordinate(QStringLiteral("y"), field.y()),
                   coordinate(QStringLiteral("width"), field.width()),
                   coordinate(QStringLiteral("height"), field.height()));
    return true;
}

} // namespace XmlRanged
