#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

class WebCompData;

// Keeps the numbers a previous-format page brings into the current model
// within what a page can show: positions and sizes within 100,000 pixels
// either way, borders and picture resolutions up to 10,000. A page file is
// input we did not write; a rectangle at 2^31 - 1 would otherwise overflow
// every sum the canvas and the build make with it.
//
// One object per converted component: every clamp is noted, and the object
// reports them in one warning naming the page and the class when it goes out
// of scope (nothing when no value was out of bounds).
class LegacyBounds
{
public:
    static constexpr int maxCoordinate = 100000;
    static constexpr int maxLength = 100000;
    static constexpr int maxBorder = 10000;
    static constexpr int maxResolution = 10000;

    // The page and class named in the warning come from the legacy object.
    explicit LegacyBounds(const WebCompData &legacy);
    LegacyBounds(const QString &pageId, const QString &className);
    ~LegacyBounds();

    LegacyBounds(const LegacyBounds &) = delete;
    LegacyBounds &operator=(const LegacyBounds &) = delete;

    // -100,000 .. 100,000. field names the value in the warning.
    int coordinate(qint64 value, const char *field);
    // 0 .. 100,000 (a negative size has no meaning on a page).
    int length(qint64 value, const char *field);
    // 0 .. 10,000.
    int border(qint64 value, const char *field);
    // 0 .. 10,000, per axis.
    int resolution(qint64 value, const char *field);
    QSize resolution(const QSize &size, const char *field);

    // Whether anything was clamped so far.
    bool clamped() const { return !m_fields.isEmpty(); }
    // The fields clamped so far, in order, each once.
    QStringList clampedFields() const { return m_fields; }

private:
    int clamp(qint64 value, qint64 low, qint64 high, const char *field);

    QString m_pageId;
    QString m_className;
    QStringList m_fields;
};
