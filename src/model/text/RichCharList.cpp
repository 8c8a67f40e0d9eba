/*
 * Keeps rich text as a flat list of characters and guards it against indexes out of range: lookups
 * return null, insertions clamp, and removals leave out what lies outside. Format changes run over
 * the whole list, and plain text can be read in and written out with line feeds standing for line
 * breaks.
 */
#include "model/text/RichCharList.h"

const RichChar *RichCharList::at(int index) const
{
    if (index < 0 || index >= m_chars.size())
        return nullptr;
    return &m_chars.at(index);
}

RichChar *RichCharList::at(int index)
{
    if (index < 0 || index >= m_chars.size())
        return nullptr;
    // The pointer leads into the list's own storage, so adding or removing characters can make it
    // invalid.
    return &m_chars[index];
}

// A line feed in the text becomes a printable character here, not a line break as in
// appendPlainText().
void RichCharList::appendText(const QString &text, const RichCharFormat &format, int alignment)
{
    m_chars.reserve(m_chars.size() + text.size());
    for (const QChar c : text)
        m_chars.append(RichChar(c, format, alignment));
}

void RichCharList::appendList(const RichCharList &other)
{
    m_chars.append(other.m_chars);
}

int RichCharList::insert(int index, const RichChar &c)
{
    // Index 9 in a list of 5 inserts at 5 and returns 6.
    index = std::clamp(index, 0, count());
    m_chars.insert(index, c);
    return index + 1;
}

int RichCharList::insertList(int index, const RichCharList &other)
{
    index = std::clamp(index, 0, count());
    // Opens the whole gap with default characters and then overwrites them, so the tail is shifted
    // once and not once per character.
    m_chars.insert(index, other.m_chars.size(), RichChar());
    std::copy(other.m_chars.begin(), other.m_chars.end(), m_chars.begin() + index);
    return index + other.count();
}

void RichCharList::remove(int start, int end)
{
    // Clamping lets a range overlap the ends: from -2 to 3 removes the first three characters.
    start = std::max(start, 0);
    end = std::min(end, count());
    if (end > start)
        m_chars.remove(start, end - start);
}

void RichCharList::removeAt(int index)
{
    if (index >= 0 && index < m_chars.size())
        m_chars.removeAt(index);
}

void RichCharList::applyFormat(const RichCharFormat &format, int alignment)
{
    for (RichChar &c : m_chars)
        c.setFormat(format, alignment);
}

void RichCharList::applyChange(const RichFormatChange &change)
{
    for (RichChar &c : m_chars)
        c.applyChange(change);
}

QString RichCharList::plainText() const
{
    QString text;
    text.reserve(m_chars.size());
    // Characters of kind None add nothing, so with them present a position in the text is not an
    // index in the list.
    for (const RichChar &c : m_chars) {
        if (c.isPrintable())
            text += c.character();
        else if (c.isBreak())
            text += QLatin1Char('\n');
    }
    return text;
}

void RichCharList::appendPlainText(const QString &text, RichCharList &list,
                                   const std::optional<RichCharFormat> &format)
{
    const RichCharFormat f = format.value_or(RichCharFormat());
    // Trimming also removes line feeds at both ends, so they give no line breaks.
    const QString trimmed = text.trimmed();
    list.reserve(list.count() + int(trimmed.size()));
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c == QLatin1Char('\n')) {
            list.append(RichChar(RichChar::LineBreak, f, -1));
        } else if (c.isHighSurrogate() && i + 1 < trimmed.size() && trimmed.at(i + 1).isLowSurrogate()) {
            // A character beyond the first 65536 is kept as its two halves.
            if (QChar::isPrint(QChar::surrogateToUcs4(c, trimmed.at(i + 1)))) {
                list.append(RichChar(c, f, -1));
                list.append(RichChar(trimmed.at(i + 1), f, -1));
            }
            // Steps over the second half even when the pair was left out, so it is not tested
            // again by itself.
            ++i;
        } else if (c.isPrint()) {
            list.append(RichChar(c, f, -1));
        }
    }
}
