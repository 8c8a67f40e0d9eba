#pragma once

#include <QList>
#include <QRect>
#include <QString>

class RichCharList;
class RichChar;

// Places the characters of a RichCharList in a box: wraps lines at words (or,
// in single-line mode, at the character that no longer fits), aligns each
// paragraph, centres the text vertically on request, hides the blanks swallowed
// at wraps, records the wrap points and finds the first character that does
// not fit. Boxes are inclusive integer rectangles.
class RichTextLayout
{
public:
    // Without a box the layout uses the shared box (0, 0)-(999999, 999999).
    // Neither the characters nor the box are owned; both must outlive the
    // layout. The link list of the text plays no part in the layout.
    explicit RichTextLayout(RichCharList *chars, const QRect *box = nullptr);

    void setSingleLine(bool singleLine) { m_singleLine = singleLine; }
    bool isSingleLine() const { return m_singleLine; }

    void layout(bool recordBreaks);

    // Index of the first character that does not fit, -1 when all fit. In
    // single-line mode: the last character left on the line when the text is
    // cut, else -1.
    int overflowIndex() const { return m_overflow; }
    bool isValid() const { return m_valid; }
    bool exceeds() const { return m_overflow != -1 || !m_valid; }
    bool recordsBreaks() const { return m_recordBreaks; }
    // The k-th recorded wrap point (the last index of a wrapped line), -1
    // when there is none.
    int breakAt(int k) const;
    int breakCount() const { return int(m_breaks.size()); }
    QRect box() const { return m_box ? *m_box : QRect(); }

    // The rich-text markup of the laid-out characters; with styles, in their
    // font, link and alignment tags.
    QString toMarkup(bool withStyles) const;

    static const QRect &defaultBox();

private:
    int breakLine(int start, int *height, int *descent);
    void lineMetrics(int start, int end, int *height, int *descent) const;
    void placeLine(int start, int end, int y, int height, int descent);

    QList<int> m_breaks;
    bool m_recordBreaks = false;
    const QRect *m_box = nullptr;
    bool m_valid = false;
    int m_overflow = -1;
    RichCharList *m_chars = nullptr;
    bool m_singleLine = false;

    // Per layout run: the alignment of the current paragraph (-2: open) and
    // the descents measured for the current line.
    int m_lineAlignment = -2;
    QList<int> m_descents;
};
