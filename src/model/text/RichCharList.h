#pragma once

#include "model/text/RichChar.h"

#include <QList>
#include <QString>

#include <optional>

// Rich text in its working form: the characters in text order and the
// vertical alignment of the whole text (32 top, 128 centred).
class RichCharList
{
public:
    static constexpr int alignTop = 32;
    static constexpr int alignVerticalCentre = 128;

    int count() const { return int(m_chars.size()); }
    bool isEmpty() const { return m_chars.isEmpty(); }
    // Null for an index outside the list.
    const RichChar *at(int index) const;
    RichChar *at(int index);

    void append(const RichChar &c) { m_chars.append(c); }
    // One printable character per code unit.
    void appendText(const QString &text, const RichCharFormat &format, int alignment);
    void appendList(const RichCharList &other);
    // The index is clamped to the list; returns the index after the insertion.
    int insert(int index, const RichChar &c);
    int insertList(int index, const RichCharList &other);
    // Removes [start, end); nothing when end is not after start.
    void remove(int start, int end);
    void removeAt(int index);
    void clear() { m_chars.clear(); }
    void reserve(int capacity) { m_chars.reserve(capacity); }

    void applyFormat(const RichCharFormat &format, int alignment);
    void applyChange(const RichFormatChange &change);

    // Printable characters, "\n" for each line break.
    QString plainText() const;

    int verticalAlignment() const { return m_verticalAlignment; }
    void setVerticalAlignment(int alignment) { m_verticalAlignment = alignment; }

    // Appends a plain text (trimmed) to list in the given format or the
    // default one: line feeds become line breaks, other characters that cannot
    // be printed are left out. The list keeps what it held.
    static void appendPlainText(const QString &text, RichCharList &list,
                                const std::optional<RichCharFormat> &format = std::nullopt);

private:
    QList<RichChar> m_chars;
    int m_verticalAlignment = alignTop;
};
