#pragma once

#include "model/text/RichCharFormat.h"

#include <QList>
#include <QPoint>

class QPainter;
struct RichFormatChange;

// One character or line break of rich text in its working form, with its
// format, paragraph alignment and, once laid out, its box (inclusive edges).
class RichChar
{
public:
    enum Kind { None = 0, Printable = 1, LineBreak = 2 };

    RichChar() = default;
    // A printable character.
    RichChar(QChar character, const RichCharFormat &format, int alignment);
    // A character of the given kind showing the letter z (the height of a
    // line break is that of its font).
    RichChar(Kind kind, const RichCharFormat &format, int alignment);

    int kind() const { return m_kind; }
    bool isBreak() const { return m_kind == LineBreak; }
    bool isPrintable() const { return m_kind == Printable; }
    bool isSpace() const { return QChar(m_character).isSpace(); }
    QChar character() const { return QChar(m_character); }
    void setCharacter(QChar c) { m_character = c.unicode(); }
    int alignment() const { return m_alignment; }
    void setAlignment(int alignment) { m_alignment = alignment; }
    const RichCharFormat &format() const { return m_format; }
    void setFormat(const RichCharFormat &format, int alignment);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int leftBearing() const { return m_leftBearing; }
    int rightBearing() const { return m_rightBearing; }
    int descent() const { return m_descent; }

    int left() const { return m_left; }
    int top() const { return m_top; }
    int right() const { return m_right; }
    int bottom() const { return m_bottom; }
    int width() const { return m_right - m_left + 1; }
    int height() const { return m_bottom - m_top + 1; }
    // Moves the box down (or up) without changing its size.
    void moveVertically(int dy);

    void applyChange(const RichFormatChange &change);
    static void applyChange(const QList<RichChar *> &chars, const RichFormatChange &change);
    // False only when both exist and their alignments differ.
    static bool sameAlignment(const RichChar *a, const RichChar *b);

    // Measures the character with its font: width and height of the box (the
    // box keeps its left and top), bearings, and the font's descent in
    // *descent for a printable character. With a context text, the width is
    // that of the character at index in that text.
    void measure(int *descent, const QString *context = nullptr, int index = -1);
    // Puts the box at x with its bottom on the line's bottom.
    void place(int lineDescent, int lineHeight, int x, int lineBottom);
    // Draws a visible printable character; a selected one inverted on a box
    // of its colour.
    void paint(QPainter &painter, const QPoint &offset, bool selected) const;

    // The pen colour of a selected character drawn on its own colour.
    static QColor contrastColor(const QColor &color);

private:
    int m_left = 0;
    int m_top = 0;
    int m_right = -1;
    int m_bottom = -1;
    int m_kind = None;
    int m_alignment = -1;
    char16_t m_character = 0;
    RichCharFormat m_format;
    int m_descent = 0;
    bool m_visible = false;
    qint16 m_rightBearing = 0;
    qint16 m_leftBearing = 0;
};
