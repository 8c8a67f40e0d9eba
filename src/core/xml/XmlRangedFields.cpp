#include "core/xml/XmlRangedFields.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {

// The fields noted on this thread: the innermost scope.
thread_local XmlNumberFields::Scope *currentScope = nullptr;

int boundedInt(XmlMappingContext &ctx, const QString &field, const QString &stored, int current, int min, int max)
{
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

} // namespace

XmlNumberFields::Scope::Scope(QList<Field> *fields, const QString *output)
    : m_previous(currentScope), m_fields(fields), m_output(output)
{
    currentScope = this;
}

XmlNumberFields::Scope::~Scope()
{
    currentScope = m_previous;
}

void XmlNumberFields::note(const XmlMappingContext &ctx, const QString &name, const char *attribute, double min,
                           double max, bool ranged, bool integral)
{
    if (!currentScope || !currentScope->m_fields || !ctx.isWriting())
        return;
    const qsizetype offset = currentScope->m_output ? currentScope->m_output->size() : qsizetype(-1);
    currentScope->m_fields->append({ name, QLatin1String(attribute), offset, min, max, ranged, integral });
}

namespace XmlRanged {

bool mapExactDouble(XmlMappingContext &ctx, const QString &name, double &field, double min,
                                double max, const QDomElement &element)
{
    if (ctx.isWriting()) {
        XmlNumberFields::note(ctx, name, "val", min, max, true, false);
        const double written = std::isfinite(field) ? qBound(min, field, max) : min;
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

bool mapSize(XmlMappingContext &ctx, const QString &name, QSize &field, int min, int max,
                         const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "width", "height" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, true);
        QSize written(qBound(min, field.width(), max), qBound(min, field.height(), max));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto coordinate = [&](const QString &attribute, int current) {
        return int(boundedInt(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                              max));
    };
    field = QSize(coordinate(QStringLiteral("width"), field.width()),
                  coordinate(QStringLiteral("height"), field.height()));
    return true;
}

bool mapPoint(XmlMappingContext &ctx, const QString &name, QPoint &field, int min, int max,
                          const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, true);
        QPoint written(qBound(min, field.x(), max), qBound(min, field.y(), max));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto coordinate = [&](const QString &attribute, int current) {
        return int(boundedInt(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                              max));
    };
    field = QPoint(coordinate(QStringLiteral("x"), field.x()), coordinate(QStringLiteral("y"), field.y()));
    return true;
}

bool mapPointF(XmlMappingContext &ctx, const QString &name, QPointF &field, double min, double max,
                           const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, false);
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
    field = QPointF(coordinate(QStringLiteral("x"), field.x()), coordinate(QStringLiteral("y"), field.y()));
    return true;
}

bool mapRect(XmlMappingContext &ctx, const QString &name, QRect &field, int minPosition,
                         int maxPosition, int maxExtent, const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y" })
            XmlNumberFields::note(ctx, name, attribute, minPosition, maxPosition, true, true);
        for (const char *attribute : { "width", "height" })
            XmlNumberFields::note(ctx, name, attribute, 0, maxExtent, true, true);
        QRect written(qBound(minPosition, field.x(), maxPosition), qBound(minPosition, field.y(), maxPosition),
                      qBound(0, field.width(), maxExtent), qBound(0, field.height(), maxExtent));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto coordinate = [&](const QString &attribute, int current, int min, int max) {
        return int(boundedInt(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                              max));
    };
    field = QRect(coordinate(QStringLiteral("x"), field.x(), minPosition, maxPosition),
                  coordinate(QStringLiteral("y"), field.y(), minPosition, maxPosition),
                  coordinate(QStringLiteral("width"), field.width(), 0, maxExtent),
                  coordinate(QStringLiteral("height"), field.height(), 0, maxExtent));
    return true;
}

bool mapSignedRect(XmlMappingContext &ctx, const QString &name, QRect &field, int min, int max,
                   const QDomElement &element)
{
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y", "width", "height" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, true);
        QRect written(qBound(min, field.x(), max), qBound(min, field.y(), max), qBound(min, field.width(), max),
                      qBound(min, field.height(), max));
        return mapValue(ctx, name, written, element);
    }
    const QDomElement found = childElement(ctx, name, element);
    if (found.isNull())
        return false;
    const auto value = [&](const QString &attribute, int current) {
        return int(boundedInt(ctx, name + QLatin1Char('.') + attribute, found.attribute(attribute), current, min,
                              max));
    };
    field = QRect(value(QStringLiteral("x"), field.x()), value(QStringLiteral("y"), field.y()),
                  value(QStringLiteral("width"), field.width()), value(QStringLiteral("height"), field.height()));
    return true;
}

bool mapRectF(XmlMappingContext &ctx, const QString &name, QRectF &field, double min, double max,
                          const QDomElement &element)
{
    const auto bounded = [min, max](double v) { return std::isfinite(v) ? qBound(min, v, max) : min; };
    if (ctx.isWriting()) {
        for (const char *attribute : { "x", "y", "width", "height" })
            XmlNumberFields::note(ctx, name, attribute, min, max, true, false);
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
