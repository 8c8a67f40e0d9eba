/*
 * Walks a text's runs and hands the characters of each, with family and style, to a glyph
 * collector; the parser's own output stays empty.
 */
#include "components/text/TextMarkupGlyphCollector.h"

#include "core/web/HtmlText.h"
#include "model/collect/GlyphCollector.h"

TextMarkupGlyphCollector::TextMarkupGlyphCollector(const QString &markup,
                                                   GlyphCollector *collector)
    : TextMarkupParser(markup)
    , m_collector(collector)
{
}

void TextMarkupGlyphCollector::addText(GlyphCollector *collector, const QString &text, bool bold,
                                       bool italic, const QString &family)
{
    if (!collector)
        return;
    QString characters = text;
    characters.remove(QLatin1Char('\n'));
    collector->add(family.toLower(), bold, italic, characters);
}

QString TextMarkupGlyphCollector::textRun(const QString &text)
{
    // Decoding comes first, so that a reference registers its character and not its digits.
    // addText() takes the line feed out again.
    addText(m_collector, decodeHtmlEntities(text) + QLatin1Char('\n'), isSet(QStringLiteral("b")),
            isSet(QStringLiteral("i")), family());
    return QString();
}
