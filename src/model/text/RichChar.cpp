/*
 * Measures, places and paints one character of rich text. measure() sizes the box from the font,
 * place() then sets it on a line using the measured width, and paint() draws from the placed box
 * and the descent stored by place(), so the calls belong in that order. The box edges are
 * inclusive, which is why a width becomes a right edge by subtracting one.
 */
#include "model/text/RichChar.h"

#include "model/text/RichFormatChange.h"

#include <QFontMetrics>
#include <QPainter>

RichChar::RichChar(QChar character, const RichCharFormat &format, int alignment)
    : m_kind(Printable)
    , m_alignment(alignment)
    , m_character(character.unicode())
    , m_format(format)
    , m_visible(true)
{
}

RichChar::RichChar(Kind kind, const RichCharFormat &format, int alignment)
    : m_kind(kind)
    , m_alignment(alignment)
    , m_character(u'z')
    , m_format(format)
    , m_visible(true)
{
}

void RichChar::setFormat(const RichCharFormat &format, int alignment)
{
    m_format = format;
    m_alignment = alignment;
}

void RichChar::moveVertically(int dy)
{
    m_top += dy;
    m_bottom += dy;
}

void RichChar::applyChange(const RichFormatChange &change)
{
    m_format.applyChange(change);
    if (change.alignment)
        m_alignment = *change.alignment;
}

void RichChar::applyChange(const QList<RichChar *> &chars, const RichFormatChange &change)
{
    for (RichChar *c : chars) {
        if (c)
            c->applyChange(change);
    }
}

bool RichChar::sameAlignment(const RichChar *a, const RichChar *b)
{
    return !(a && b && a->m_alignment != b->m_alignment);
}

void RichChar::measure(int *descent, const QString *context, int index)
{
    m_leftBearing = 0;
    m_rightBearing = 0;
    // Without a font the box keeps its old size, and only the bearings have been reset.
    if (!m_format.sharedFont())
        return;
    const QFontMetrics metrics(m_format.font());
    // The line height without the base line pixel that QFontMetrics::height()
    // used to count.
    const int h = metrics.ascent() + metrics.descent();
    if (m_kind == LineBreak) {
        // A line break is zero pixels wide, with its right edge one before its left, but has the
        // full height of its font.
        m_right = m_left - 1;
        m_bottom = m_top + h - 1;
    } else if (m_kind == Printable) {
        if (descent)
            *descent = metrics.descent();
        int width;
        const QChar c(m_character);
        // Within a context the width is the difference between two prefix widths, so the effect of
        // the preceding text on spacing counts. Prefixes of 30 and 37 pixels give a width of 7.
        // The bearings stay 0 in this case.
        if (context && index >= 0 && index < context->size()) {
            width = metrics.horizontalAdvance(context->left(index + 1))
                    - metrics.horizontalAdvance(context->left(index));
        } else {
            width = metrics.horizontalAdvance(c);
            m_leftBearing = qint16(metrics.leftBearing(c));
            m_rightBearing = qint16(metrics.rightBearing(c));
        }
        m_right = m_left + width - 1;
        m_bottom = m_top + h - 1;
    }
}

void RichChar::place(int lineDescent, int lineHeight, int x, int lineBottom)
{
    // The width must be taken before m_left changes, because it is computed from both edges.
    const int w = width();
    m_left = x;
    m_right = x + w - 1;
    m_bottom = lineBottom;
    m_top = lineBottom - lineHeight + 1;
    if (m_kind == Printable)
        m_descent = lineDescent;
    else if (m_kind == LineBreak)
        m_descent = 0;
}

QColor RichChar::contrastColor(const QColor &color)
{
    // A channel near the middle would invert to almost the same value and be hard to see, so it is
    // raised by 40 instead: 128 becomes 168, while 200 simply inverts to 55.
    auto invert = [](int v) {
        const int inverted = 255 - v;
        return std::abs(inverted - v) < 40 ? v + 40 : inverted;
    };
    return QColor(std::min(255, invert(color.red())), std::min(255, invert(color.green())),
                  std::min(255, invert(color.blue())));
}

void RichChar::paint(QPainter &painter, const QPoint &offset, bool selected) const
{
    if (!m_visible || m_kind != Printable)
        return;
    const QRect box = QRect(QPoint(m_left, m_top), QPoint(m_right, m_bottom)).translated(offset);
    // Characters placed with the same line bottom and line descent share a base line, even when
    // their fonts differ in size.
    const int baseline = box.bottom() - m_descent;
    painter.setFont(m_format.font());
    if (selected) {
        painter.fillRect(box, QBrush(m_format.color(), Qt::SolidPattern));
        painter.setPen(contrastColor(m_format.color()));
    } else {
        painter.setPen(m_format.color());
    }
    painter.drawText(QPoint(box.left(), baseline), QString(QChar(m_character)));
}
