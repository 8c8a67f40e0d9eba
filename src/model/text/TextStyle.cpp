/*
 * Holds one text style and renders it as a QFont, a description string, CSS or rich-text markup,
 * with map moving the fields to and from XML. toCss derives weight, slant and family list from the
 * family name through cssFontFamily and parseFontName, while markupStyle writes the stored flags
 * as they are. The alignment is stored as text, and the two StoredTextAlignment functions at the
 * end do that conversion for map.
 */
#include "model/text/TextStyle.h"
#include "model/text/StoredTextAlignment.h"

#include "core/web/CssText.h"
#include "model/text/FontFamilyList.h"
#include "model/text/GenericFontFamily.h"
#include "model/text/MarkupFontFamily.h"
#include "model/text/TextAlignment.h"
#include "model/text/HyperlinkStyle.h"

#include <QHash>
#include <QStringBuilder>
#include <QUrl>

#include <cmath>

namespace {

// A family name as a CSS identifier: ASCII punctuation (quotes, ";", ",",
// braces, "\"…) as hexadecimal escapes, so the name stays one family name
// inside a declaration, a style sheet or a style attribute.
QString cssIdentifierText(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool plain = u >= 128 || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z')
                           || (u >= u'0' && u <= u'9') || u == u' ' || u == u'-' || u == u'_';
        // The blank ends the hexadecimal escape: "a;b" becomes "a\3b b", and without it CSS would
        // take the second b as a further digit.
        if (plain)
            out += c;
        else
            out += QLatin1Char('\\') + QString::number(u, 16) + QLatin1Char(' ');
    }
    return out;
}

} // namespace

TextStyle::TextStyle()
    : m_color(QColor(Qt::black))
{
}

int TextStyle::clampSize(double size)
{
    const double truncated = std::trunc(size);
    // The negated test also catches NaN, for which the comparison is false.
    if (!(truncated >= minimumSize))
        return minimumSize;
    // Converting a double beyond the int range is undefined in C++, so larger values stop at the
    // maximum.
    if (truncated > double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(truncated);
}

TextStyle TextStyle::withLinkStyle(const HyperlinkStyle &linkStyle) const
{
    // Works on a copy: family, size, weight, slant and alignment stay those of this style, while
    // both colours and the underline come from the link style.
    TextStyle style(*this);
    style.m_color = linkStyle.textColor();
    style.m_bgColor = linkStyle.backgroundColor();
    style.m_underline = linkStyle.isUnderlined();
    return style;
}

void TextStyle::applyTo(QFont &font) const
{
    font.setFamily(m_family);
    // QFont accepts only pixel sizes above zero, so a size of 0 becomes 1 here, while the CSS
    // methods write m_size unchanged.
    font.setPixelSize(std::max(1, m_size));
    font.setWeight(m_bold ? QFont::Bold : QFont::Normal);
    font.setItalic(m_italic);
    font.setUnderline(m_underline);
}

QString TextStyle::toDescription() const
{
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QString out;
    // The family is percent-encoded so that a comma or equals sign in a name cannot pass for a
    // separator: "A, B" is written as "A%2C%20B".
    out += QStringLiteral("font-family=") + QString::fromLatin1(QUrl::toPercentEncoding(m_family)) + QLatin1Char(',');
    out += QStringLiteral("font-size=") + QString::number(m_size) + QLatin1Char(',');
    out += QStringLiteral("font-bold=") + flag(m_bold) + QLatin1Char(',');
    out += QStringLiteral("font-italic=") + flag(m_italic) + QLatin1Char(',');
    out += QStringLiteral("font-underlined=") + flag(m_underline) + QLatin1Char(',');
    out += QStringLiteral("text-align=") + alignName() + QLatin1Char(',');
    out += QStringLiteral("font-color=") + m_color.toString() + QLatin1Char(',');
    if (m_bgColor.isValid())
        out += QStringLiteral("bg-color=") + m_bgColor.toString() + QLatin1Char(',');
    return out;
}

QString TextStyle::toCss(const ColorPalette &palette) const
{
    // The flags start from the stored ones and cssFontFamily can only switch them on, so a family
    // name with " Bold" gives bold text even when m_bold is false. That call has to come before
    // weight and slant are written.
    bool bold = m_bold;
    bool italic = m_italic;
    const QString families = cssFontFamily(m_family, &bold, &italic);
    QString out;
    if (bold)
        out += QStringLiteral("font-weight:bold;");
    if (italic)
        out += QStringLiteral("font-style:italic;");
    if (m_underline)
        out += QStringLiteral("text-decoration:underline;");
    out += QStringLiteral("font-size:") % QString::number(m_size) % QStringLiteral("px;color:")
           % cssColor(m_color.toQColor(palette)) % QStringLiteral(";font-family:") % families % QLatin1Char(';');
    return out;
}

QString TextStyle::markupStyle(const ColorPalette &palette) const
{
    QString out;
    if (m_bold)
        out += QStringLiteral("font-weight:bold;");
    if (m_italic)
        out += QStringLiteral("font-style:italic;");
    if (m_underline)
        out += QStringLiteral("text-decoration:underline;");
    out += QStringLiteral("font-size:") + QString::number(m_size) + QStringLiteral("px;");
    out += QStringLiteral("color:") + cssColor(m_color.toQColor(palette)) + QLatin1Char(';');
    if (m_bgColor.isValid())
        out += QStringLiteral("background-color:") + cssColor(m_bgColor.toQColor(palette)) + QLatin1Char(';');
    out += QStringLiteral("font-family:") + markupFontFamily(m_family) + QLatin1Char(';');
    return out;
}

QString TextStyle::alignNameOf(int flags)
{
    return TextAlignment::nameOf(flags);
}

QString TextStyle::cssTextAlign() const
{
    return QStringLiteral("text-align:") + alignName() + QLatin1Char(';');
}

QString TextStyle::divAlignTag(int flags)
{
    return TextAlignment::divTag(flags);
}

QString TextStyle::parseFontName(const QString &name, bool *bold, bool *italic)
{
    // Percent encoding is undone first, so that the suffixes can be found: "Some%20Sans%20Bold"
    // becomes "Some Sans" with bold set. The flags are set to true but never reset, so the caller
    // initialises them; null pointers are accepted.
    QString cleaned = QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
    static const QString boldSuffix = QStringLiteral(" Bold");
    static const QString italicSuffix = QStringLiteral(" Italic");
    if (cleaned.contains(boldSuffix)) {
        if (bold)
            *bold = true;
        cleaned.remove(boldSuffix);
    }
    if (cleaned.contains(italicSuffix)) {
        if (italic)
            *italic = true;
        cleaned.remove(italicSuffix);
    }
    return cleaned;
}

QString TextStyle::cssFontFamily(const QString &name, bool *bold, bool *italic)
{
    // Every text, button and menu of every page asks for the list of its
    // family, and a site uses a handful of families: the answers are kept
    // with the names they were made from (a list depends on the name alone).
    struct FamilyAnswer
    {
        QString families;
        bool bold = false;
        bool italic = false;
    };
    // One table per thread, so no lock is needed. It is emptied when a new name meets 64 entries,
    // which bounds its size.
    thread_local QHash<QString, FamilyAnswer> answers;
    auto found = answers.constFind(name);
    if (found == answers.constEnd()) {
        if (answers.size() >= 64)
            answers.clear();
        FamilyAnswer answer;
        const QString cleaned = parseFontName(name, &answer.bold, &answer.italic);
        answer.families = cssIdentifierText(cleaned);
        // "Some Sans" gives "Some Sans,SomeSans", followed by the generic family if there is one.
        if (cleaned.contains(QLatin1Char(' '))) {
            QString joined = cleaned;
            joined.remove(QLatin1Char(' '));
            answer.families += QLatin1Char(',') + cssIdentifierText(joined);
        }
        const QString generic = genericFontFamily(cleaned);
        if (!generic.isEmpty())
            answer.families += QLatin1Char(',') + generic;
        found = answers.insert(name, answer);
    }
    // The flags are cached with the list because a hit does not parse the name again, yet the
    // caller still needs them.
    if (bold && found->bold)
        *bold = true;
    if (italic && found->italic)
        *italic = true;
    return found->families;
}

const QStringList &TextStyle::fontFamilies()
{
    return FontFamilyList::families();
}

QList<int> TextStyle::standardSizes()
{
    return FontFamilyList::standardSizes();
}

void TextStyle::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("family"), m_family);
    mapValue(ctx, QStringLiteral("color"), m_color);
    mapValue(ctx, QStringLiteral("bg-color"), m_bgColor);
    mapBool(ctx, QStringLiteral("bold"), m_bold);
    mapBool(ctx, QStringLiteral("italic"), m_italic);
    mapBool(ctx, QStringLiteral("underline"), m_underline);
    mapInt(ctx, QStringLiteral("size"), m_size, 0, 1000);

    QString align;
    // The local text has to be filled before mapString when writing and turned back into flags
    // after it when reading.
    if (ctx.isWriting())
        align = StoredTextAlignment::toStored(m_align);
    mapString(ctx, QStringLiteral("align"), align);
    if (ctx.isReading())
        m_align = StoredTextAlignment::fromStored(align);
}

QString StoredTextAlignment::toStored(int align)
{
    // An unset alignment has every bit, yet the canvas and the published
    // page show it left; kept as "center" it came back centred when the
    // site was opened again.
    if (align == -1)
        return QStringLiteral("left");
    // Several bits can be set, and the first match wins: 132 is 128 + 4 and gives "center", 10 is
    // 8 + 2 and gives "right".
    if (align & TextAlignment::centre)
        return QStringLiteral("center");
    if (align & TextAlignment::right)
        return QStringLiteral("right");
    if (align & TextAlignment::justify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

int StoredTextAlignment::fromStored(const QString &align)
{
    // Numbers are matched as text next to the names; whatever matches nothing, an empty text
    // included, becomes left. An alignment of 132 is stored as "center" and so comes back as 4.
    if (align == QLatin1String("center") || align == QLatin1String("68") || align == QLatin1String("4"))
        return TextAlignment::centre;
    if (align == QLatin1String("right") || align == QLatin1String("2"))
        return TextAlignment::right;
    if (align == QLatin1String("justify") || align == QLatin1String("8"))
        return TextAlignment::justify;
    return TextAlignment::left;
}
