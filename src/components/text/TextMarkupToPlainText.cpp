#include "components/text/TextMarkupToPlainText.h"

#include "core/web/HtmlText.h"

TextMarkupToPlainText::TextMarkupToPlainText(const QString &markup)
    : TextMarkupParser(markup)
{
}

QString TextMarkupToPlainText::textRun(const QString &text)
{
    // Decoded into a QString: every character of the text survives, not only
    // those of an 8-bit code page.
    return decodeHtmlEntities(text) + QLatin1Char(' ');
}
