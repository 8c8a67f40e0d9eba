/*
 * Brings numbers into range one at a time and remembers which fields had to change, for a single
 * warning written by the destructor. The range methods all end in clamp(), the one place that adds
 * to m_fields.
 */
#include "legacy/common/LegacyBounds.h"

#include "model/legacy_base/WebCompData.h"
#include "model/site/SitePage.h"

#include <QDebug>

// A component without a page passes an empty id, which the warning shows as "(none)".
LegacyBounds::LegacyBounds(const WebCompData &legacy)
    : LegacyBounds(legacy.page() ? legacy.page()->id() : QString(), legacy.className())
{
}

LegacyBounds::LegacyBounds(const QString &pageId, const QString &className)
    : m_pageId(pageId)
    , m_className(className)
{
}

LegacyBounds::~LegacyBounds()
{
    if (m_fields.isEmpty())
        return;
    qWarning().noquote() << QStringLiteral("page %1: component of class %2 had values out of bounds (%3), clamped")
                                .arg(m_pageId.isEmpty() ? QStringLiteral("(none)") : m_pageId, m_className,
                                     m_fields.join(QStringLiteral(", ")));
}

int LegacyBounds::clamp(qint64 value, qint64 low, qint64 high, const char *field)
{
    // Both limits are included, and they fit an int, so the casts lose nothing: as a coordinate,
    // 2147483647 comes back as 100000.
    if (value >= low && value <= high)
        return int(value);
    const QString name = QString::fromLatin1(field);
    if (!m_fields.contains(name))
        m_fields.append(name);
    return int(value < low ? low : high);
}

int LegacyBounds::coordinate(qint64 value, const char *field)
{
    return clamp(value, -maxCoordinate, maxCoordinate, field);
}

int LegacyBounds::length(qint64 value, const char *field)
{
    return clamp(value, 0, maxLength, field);
}

int LegacyBounds::border(qint64 value, const char *field)
{
    return clamp(value, 0, maxBorder, field);
}

int LegacyBounds::resolution(qint64 value, const char *field)
{
    return clamp(value, 0, maxResolution, field);
}

QSize LegacyBounds::resolution(const QSize &size, const char *field)
{
    // Both axes share one field name, so a size too large both ways is listed once.
    return QSize(resolution(size.width(), field), resolution(size.height(), field));
}
