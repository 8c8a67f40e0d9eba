/*
 * Builds a complete HTML document: a header with default styles, one paragraph per line, a styled
 * span or anchor per run, and the closing tags. Runs and empty lines share fontStyle, which reads
 * the family and size the parser holds when it is called.
 */
#include "components/text/TextMarkupToQtHtml.h"

#include "components/text/TextMarkupHtml.h"

TextMarkupToQtHtml::TextMarkupToQtHtml(QTextDocument *document, const QString &markup)
    : TextMarkupParser(markup)
    , m_document(document)
{
}

QString TextMarkupToQtHtml::header()
{
    return QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
        "\"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
        "<html><head><meta name=\"qrichtext\" content=\"1\" /><style type=\"text/css\">\n"
        "p, li { white-space: pre-wrap; }\n"
        "</style></head>\n"
        "<body style=\" font-family:'Arial'; font-size:13pt;font-weight:400; "
        "font-style:normal;\">\n");
}

QString TextMarkupToQtHtml::footer()
{
    return QStringLiteral("</body></html>");
}

QString TextMarkupToQtHtml::fontStyle() const
{
    return QStringLiteral("font-family:'") + markupCssQuotedFamily(family())
           + QStringLiteral("';font-size:") + markupNumber(size()) + QStringLiteral("pt;");
}

QString TextMarkupToQtHtml::textRun(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString style = fontStyle();
    if (isSet(QStringLiteral("b")))
        style += QStringLiteral("font-weight:bold;");
    if (isSet(QStringLiteral("i")))
        style += QStringLiteral("font-style:italic;");
    const QString run = markupHtmlRun(joinSurrogateReferences(text));
    const QString lnk = attribute(QStringLiteral("lnk"));
    // A linked run returns before underline and colour are added, so its "u" and "c" attributes do
    // not reach the HTML. The href holds the stored link string as it is, not an address resolved
    // for a site.
    if (!lnk.isEmpty()) {
        return QStringLiteral("<a style=\"") + style + QStringLiteral("\" href=\"")
               + markupHtmlAttribute(lnk) + QStringLiteral("\">") + run + QStringLiteral("</a>");
    }
    if (isSet(QStringLiteral("u")))
        style += QStringLiteral("text-decoration:underline;");
    return QStringLiteral("<span style=\"") + style + QStringLiteral("color:")
           + attribute(QStringLiteral("c")) + QStringLiteral(";\" >") + run
           + QStringLiteral("</span>");
}

QString TextMarkupToQtHtml::line(const QString &runs)
{
    // textRun gives nothing for empty text, so a line made only of such runs gives no paragraph
    // here.
    if (runs.isEmpty())
        return QString();
    return QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; "
                          "margin-right:0px; -qt-block-indent:0; text-indent:0px;\" align='")
           + attribute(QStringLiteral("a")) + QStringLiteral("'>") + runs
           + QStringLiteral("</p>\n");
}

QString TextMarkupToQtHtml::emptyLines(int count)
{
    // An empty paragraph has no run to carry a font, so the paragraph itself is given the current
    // one. A count of 2 gives two such paragraphs.
    const QString paragraph =
        QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; "
                       "margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;")
        + fontStyle() + QStringLiteral("\" ></p>\n");
    return paragraph.repeated(count);
}
