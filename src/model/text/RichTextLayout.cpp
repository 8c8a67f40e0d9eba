/*
 * Breaks a character list into lines and places them in a box from top to bottom. For each line,
 * layout calls breakLine to measure characters and find the last index, hides the blanks after a
 * wrap, checks the height that is left and calls placeLine. Between these steps m_lineAlignment
 * carries a paragraph's alignment over its lines and m_descents keeps the measured descents for
 * lineMetrics. Results stay in the characters, m_breaks and m_overflow, so layout has to run
 * before they are read; isValid is false until then.
 */
#include "model/text/RichTextLayout.h"

#include "model/text/RichCharList.h"
#include "model/text/TextAlignment.h"

namespace {

constexpr int openAlignment = -2;

} // namespace

const QRect &RichTextLayout::defaultBox()
{
    // Both corners belong to the rectangle, so its width is 999999 - 0 + 1 = 1000000.
    static const QRect box(QPoint(0, 0), QPoint(999999, 999999));
    return box;
}

RichTextLayout::RichTextLayout(RichCharList *chars, const QRect *box)
    : m_box(box ? box : &defaultBox())
    , m_chars(chars)
{
}

int RichTextLayout::breakAt(int k) const
{
    return k >= 0 && k < m_breaks.size() ? m_breaks.at(k) : -1;
}

void RichTextLayout::lineMetrics(int start, int end, int *height, int *descent) const
{
    *height = 0;
    *descent = 0;
    for (int i = start; i <= end; ++i) {
        const RichChar *c = m_chars->at(i);
        if (!c)
            continue;
        *height = std::max(*height, c->height());
        if (c->isPrintable())
            *descent = std::max(*descent, m_descents.value(i));
    }
}

// Returns the last index of the line that begins at start, or -1 when not even its first character
// fits. Characters beyond the cut have been measured already; the call for the next line measures
// them again.
int RichTextLayout::breakLine(int start, int *height, int *descent)
{
    const int left = m_box->left();
    const int limit = left + m_box->width();
    const int n = m_chars->count();
    int x = left;
    int wordStart = -1;
    int wordCount = 0;
    *height = 0;
    *descent = 0;

    for (int i = start; i < n; ++i) {
        RichChar *c = m_chars->at(i);
        if (!c)
            continue;
        int charDescent = 0;
        c->measure(&charDescent);
        m_descents[i] = charDescent;
        *height = std::max(*height, c->height());

        // Every line of a paragraph takes the alignment of its first character.
        if (m_lineAlignment == openAlignment)
            m_lineAlignment = c->alignment();
        else
            c->setAlignment(m_lineAlignment);

        if (c->isBreak()) {
            m_lineAlignment = openAlignment;
            return i;
        }
        if (c->isPrintable()) {
            *descent = std::max(*descent, charDescent);
            if (!c->isSpace()) {
                if (wordStart == -1) {
                    wordStart = i;
                    ++wordCount;
                }
            } else if (!m_singleLine) {
                // In single-line mode a blank does not end the word, so wordCount never passes 1
                // and the cut falls at the character that overflows.
                wordStart = -1;
            }
        }
        // A glyph that hangs out to the left of the line's first box.
        if (i == start && c->leftBearing() < 0)
            x -= c->leftBearing();
        x += c->width();
        const int rightEnd = x + (c->rightBearing() < 0 ? -c->rightBearing() : 0);
        if (rightEnd > limit) {
            // For "ab cd" with the d too far right, i is 4, wordStart 3 and wordCount 2: the cut
            // is 3 and the line ends at 2, the blank. A line with a single word is cut at i
            // instead, inside the word if need be.
            int cut = i;
            if (!c->isSpace() && wordCount > 1)
                cut = wordStart;
            if (m_recordBreaks)
                m_breaks.append(cut - 1);
            const int end = cut - 1;
            if (end < start)
                return -1;
            // The running maxima include characters from the cut on, which belong to the next
            // line, so both values are computed again for start to end.
            lineMetrics(start, end, height, descent);
            return end;
        }
    }
    const int end = n - 1;
    lineMetrics(start, end, height, descent);
    return end;
}

void RichTextLayout::placeLine(int start, int end, int y, int height, int descent)
{
    int lineWidth = 0;
    for (int i = start; i <= end; ++i) {
        if (const RichChar *c = m_chars->at(i))
            lineWidth += c->width();
    }
    if (const RichChar *last = m_chars->at(end); last && last->rightBearing() < 0)
        lineWidth -= last->rightBearing();
    // Box width 100 and line width 70 leave 30: a centred line moves by 15, a right-aligned one by
    // 30, and justified text is placed like left.
    const int freeSpace = m_box->width() - lineWidth;

    const RichChar *first = m_chars->at(start);
    const int alignment = first ? first->alignment() : TextAlignment::unset;
    int x = m_box->left();
    // The unset value -1 has every bit set; it means left.
    if (alignment != TextAlignment::unset && TextAlignment::isCentre(alignment))
        x += freeSpace / 2;
    else if (alignment == TextAlignment::right)
        x += freeSpace;

    const int boxBottom = m_box->top() + m_box->height();
    for (int i = start; i <= end; ++i) {
        RichChar *c = m_chars->at(i);
        if (!c)
            continue;
        c->place(descent, height, x, y + height);
        x += c->width();
        if (m_overflow == -1 && c->top() + c->height() > boxBottom)
            m_overflow = i;
    }
}

void RichTextLayout::layout(bool recordBreaks)
{
    m_valid = true;
    m_overflow = -1;
    m_recordBreaks = recordBreaks;
    if (recordBreaks)
        m_breaks.clear();
    m_lineAlignment = openAlignment;
    if (!m_chars)
        return;

    const int n = m_chars->count();
    // breakLine writes by index, so the list needs one slot per character beforehand.
    m_descents.fill(0, n);
    const int boxBottom = m_box->top() + m_box->height();
    int y = m_box->top();
    int start = 0;

    while (start < n) {
        int height = 0;
        int descent = 0;
        const int end = breakLine(start, &height, &descent);
        for (int i = start; i <= end; ++i) {
            if (RichChar *c = m_chars->at(i))
                c->setVisible(true);
        }

        int next = end + 1;
        const RichChar *last = m_chars->at(end);
        // Blanks after an explicit break are not swallowed, so a paragraph keeps its leading
        // blanks.
        if (last && !last->isBreak()) {
            // The blanks at a wrap are swallowed.
            while (next < n) {
                RichChar *c = m_chars->at(next);
                if (c->isBreak() || !c->isSpace())
                    break;
                c->setVisible(false);
                ++next;
            }
        }

        if (end == -1 || y + height > boxBottom) {
            // The first character that does not fit; a line that was placed
            // but reaches below the box has already given an earlier one.
            if (m_overflow == -1)
                m_overflow = start;
            return;
        }
        placeLine(start, end, y, height, descent);
        y += height;

        if (m_singleLine) {
            // Replaces whatever placeLine found: with 10 characters, end 6 gives 6 and end 9 gives
            // -1.
            m_overflow = end < n - 1 ? end : -1;
            break;
        }
        start = next;
    }

    if (m_overflow == -1 && m_chars->verticalAlignment() == RichCharList::alignVerticalCentre && n > 0) {
        // Centred in the box, measured from the box's own top.
        const int lastBottom = m_chars->at(n - 1)->bottom() - m_box->top();
        // With a box height of 100 and a last bottom of 60 every character moves down by 20.
        const int offset = std::max(0, (m_box->height() - lastBottom) / 2);
        for (int i = 0; i < n; ++i)
            m_chars->at(i)->moveVertically(offset);
    }
}
