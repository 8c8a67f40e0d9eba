// The text-style side of rich-text formats.
#include "model/text/RichCharFormat.h"

#include "model/text/TextStyle.h"

void RichCharFormat::setFromTextStyle(const TextStyle &style)
{
    // Starting from a new font drops whatever the old one had beyond the attributes set here.
    QFont f;
    f.setFamily(style.family());
    // QFont refuses pixel sizes below one, so a size of 0 becomes 1.
    f.setPixelSize(std::max(1, int(style.size())));
    f.setWeight(style.bold() ? QFont::Bold : QFont::Normal);
    f.setItalic(style.italic());
    f.setUnderline(style.underline());
    setFont(f);
    m_color = style.color().toQColor();
}

// Any weight above normal becomes bold, and the link is not carried over.
TextStyle RichCharFormat::toTextStyle() const
{
    TextStyle style;
    const QFont &f = font();
    style.setBold(f.weight() > QFont::Normal);
    style.setItalic(f.italic());
    style.setUnderline(f.underline());
    style.setRawSize(f.pixelSize());
    style.setColor(TmsrlColor(m_color));
    style.setFamily(f.family());
    return style;
}
