/*
 * Describes the used fonts as an XML movie and has SwfConverter compile it to the output path.
 * build() asks description() for the text, which in turn gets each font's glyphs from
 * glyphEntities(). Glyphs are written as numeric references, so characters outside the declared
 * iso-8859-1 encoding survive.
 */
#include "generation/sitefiles/FontLibrary.h"

#include "swf/compiler/SwfConverter.h"

#include <QUrl>

FontLibrary::FontLibrary(const QList<FontUsage> &fonts, const QString &outputPath)
    : m_fonts(fonts)
    , m_outputPath(outputPath)
{
}

QString FontLibrary::glyphEntities(const QString &glyphs)
{
    QString text;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const char16_t unit = glyphs.at(i).unicode();
        // U+1F600 arrives as D83D DE00 and becomes "&#128512;", after which the low half is
        // skipped. A half without its partner falls through to the range test below, which drops
        // it.
        if (QChar::isHighSurrogate(unit) && i + 1 < glyphs.size()
            && QChar::isLowSurrogate(glyphs.at(i + 1).unicode())) {
            text += QStringLiteral("&#%1;").arg(uint(QChar::surrogateToUcs4(unit, glyphs.at(i + 1).unicode())));
            ++i;
            continue;
        }
        const bool allowed = unit == 0x9 || unit == 0xA || unit == 0xD
                             || (unit >= 0x20 && unit < 0xD800) || (unit > 0xDFFF && unit < 0xFFFE);
        if (allowed)
            text += QStringLiteral("&#%1;").arg(int(unit));
    }
    return text;
}

QString FontLibrary::description() const
{
    QString fonts;
    int counter = 0;
    for (const FontUsage &font : m_fonts) {
        // Bold gives "@b", italic "@i", both "@bi"; a plain font keeps an empty import attribute.
        QString style;
        if (font.bold())
            style += QLatin1Char('b');
        if (font.italic())
            style += QLatin1Char('i');
        if (!style.isEmpty())
            style.prepend(QLatin1Char('@'));
        // Percent-encoding keeps quotes and ampersands out of the attribute: "Arial Black" becomes
        // "Arial%20Black". Style, name and glyphs are then filled in by a single arg() call, since
        // a later call would take that "%20" for a place marker.
        const QString name = QString::fromLatin1(QUrl::toPercentEncoding(font.family()));
        fonts += QStringLiteral("\t<font id=\"font%1\" import=\"%2\" name=\"%3\" glyphs=\"%4\" />\n")
                     .arg(counter++)
                     .arg(style, name, glyphEntities(font.glyphs()));
    }
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                          "<movie version=\"8\" width=\"320\" height=\"240\" framerate=\"25\">\n"
                          "\t<background color=\"#ffffff\" />\n")
           + fonts + QStringLiteral("</movie>");
}

bool FontLibrary::build()
{
    if (m_outputPath.isEmpty())
        return false;
    // The converter's result 0 means success.
    return SwfConverter::instance().convert(description(), m_outputPath) == 0;
}
