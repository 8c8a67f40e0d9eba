#pragma once

#include "model/text/RichFontTable.h"

#include <QColor>
#include <QFont>
#include <QString>

class TextStyle;
struct RichFormatChange;

// The format of one rich-text character: a shared font (see RichFontTable),
// the index of its link in the text's link list (-1: none) and its colour.
class RichCharFormat
{
public:
    // The shared default font, link -1, black.
    RichCharFormat();
    // The font (shared through the table), link -1.
    RichCharFormat(const QFont &font, const QColor &color);

    const QFont &font() const { return *m_font; }
    const RichFontTable::FontPtr &sharedFont() const { return m_font; }
    void setFont(const QFont &font);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

    int link() const { return m_link; }
    void setLink(int link) { m_link = link; }

    // Font and colour of a text style; link untouched.
    void setFromTextStyle(const TextStyle &style);
    // A default text style with this format's font and colour (the size as it
    // is, even below the styles' minimum).
    TextStyle toTextStyle() const;
    void applyChange(const RichFormatChange &change);

    // The text in this format's font tag of the rich-text markup, and in its
    // link tag when it has a link.
    QString wrapMarkup(const QString &text) const;

    // Equal pixel size, family, colour, boldness (weight above normal),
    // italic and underline; two absent formats are the same.
    static bool sameFont(const RichCharFormat *a, const RichCharFormat *b);
    static bool sameLink(const RichCharFormat *a, const RichCharFormat *b);

    // The font of default formats: the first offered family, 12 pixels.
    static const RichFontTable::FontPtr &defaultFont();

private:
    RichFontTable::FontPtr m_font;
    int m_link = -1;
    QColor m_color;
};
