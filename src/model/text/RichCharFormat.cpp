/*
 * Holds the font, colour and link of a character, changes them and writes them as markup. Fonts
 * are shared through RichFontTable, so a change is made on a copy that is then interned, and other
 * formats holding the old font keep it. wrapMarkup() writes the declarations that MarkupReader
 * understands, while sameFont() and sameLink() compare the two parts of a format separately.
 */
#include "model/text/RichCharFormat.h"

#include "core/general/ColorText.h"
#include "model/text/FontFamilyList.h"
#include "model/text/MarkupFontFamily.h"
#include "model/text/RichFormatChange.h"

#include <QFontDatabase>

const RichFontTable::FontPtr &RichCharFormat::defaultFont()
{
    // Kept for the life of the process, so the table never lets it go.
    static const RichFontTable::FontPtr font = [] {
        // With no offered family, the family of the system's general font stands in.
        const QStringList &families = FontFamilyList::families();
        QFont f(families.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
                                   : families.first());
        f.setPixelSize(12);
        return RichFontTable::instance().intern(f);
    }();
    return font;
}

RichCharFormat::RichCharFormat()
    : m_font(defaultFont())
    , m_color(Qt::black)
{
}

RichCharFormat::RichCharFormat(const QFont &font, const QColor &color)
    : m_font(RichFontTable::instance().intern(font))
    , m_color(color)
{
}

void RichCharFormat::setFont(const QFont &font)
{
    m_font = RichFontTable::instance().intern(font);
}

void RichCharFormat::applyChange(const RichFormatChange &change)
{
    // Each field left unset in the change keeps its current value here.
    if (change.color)
        m_color = *change.color;
    QFont f = font();
    if (change.family)
        f.setFamily(*change.family);
    if (change.bold)
        f.setWeight(*change.bold ? QFont::Bold : QFont::Normal);
    if (change.italic)
        f.setItalic(*change.italic);
    if (change.underline)
        f.setUnderline(*change.underline);
    // QFont accepts only positive pixel sizes, so for zero or less the old size stays.
    if (change.pixelSize && *change.pixelSize > 0)
        f.setPixelSize(*change.pixelSize);
    setFont(f);
}

// The text goes in as it stands, so its special characters must already be encoded by the caller.
QString RichCharFormat::wrapMarkup(const QString &text) const
{
    const QFont &f = font();
    QString style;
    // Bold, italic and underline are written only when on: the reader has no declaration that
    // turns them off, and its font end tag clears all three.
    if (f.weight() > QFont::Normal)
        style += QStringLiteral("font-weight:bold;");
    if (f.italic())
        style += QStringLiteral("font-style:italic;");
    if (f.underline())
        style += QStringLiteral("text-decoration:underline;");
    // Size, colour and family are written each time, because the reader carries the previous ones
    // on past a font end tag.
    style += QStringLiteral("font-size:%1px;").arg(f.pixelSize());
    style += QStringLiteral("color:") + colorToString(m_color, false) + QLatin1Char(';');
    style += QStringLiteral("font-family:") + markupFontFamily(f.family()) + QLatin1Char(';');

    QString out = QStringLiteral("<font STYLE=\"") + style + QStringLiteral("\">") + text
                  + QStringLiteral("</font>");
    if (m_link != -1)
        out = QStringLiteral("<a href=\"%1\">").arg(m_link) + out + QStringLiteral("</a>");
    return out;
}

bool RichCharFormat::sameFont(const RichCharFormat *a, const RichCharFormat *b)
{
    if (!a || !b)
        return !a && !b;
    const QFont &fa = a->font();
    const QFont &fb = b->font();
    // Weights count only as bold or not, so two different weights above normal are equal. The link
    // is left to sameLink().
    return fa.pixelSize() == fb.pixelSize() && fa.family() == fb.family() && a->m_color == b->m_color
           && (fa.weight() > QFont::Normal) == (fb.weight() > QFont::Normal)
           && fa.italic() == fb.italic() && fa.underline() == fb.underline();
}

bool RichCharFormat::sameLink(const RichCharFormat *a, const RichCharFormat *b)
{
    if (!a || !b)
        return !a && !b;
    return a->m_link == b->m_link;
}
