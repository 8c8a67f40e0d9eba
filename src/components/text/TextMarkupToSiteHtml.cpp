/*
 * Turns runs into styled spans and lines into aligned divs, resolving links with the stream and
 * project given at construction. Bold and italic can come from the run's attributes or from the
 * font name itself. A linked run also sets a flag that the caller reads once parsing is done.
 */
#include "components/text/TextMarkupToSiteHtml.h"

#include "components/text/TextMarkupHtml.h"
#include "model/link/HyperLink.h"
#include "model/text/GenericFontFamily.h"
#include "model/text/TextStyle.h"

TextMarkupToSiteHtml::TextMarkupToSiteHtml(const GenerationStream *stream, OpenSite *project,
                                           const QString &markup)
    : TextMarkupParser(markup)
    , m_stream(stream)
    , m_project(project)
{
}

QString TextMarkupToSiteHtml::textRun(const QString &text)
{
    if (text.isEmpty())
        return QString();
    QString run = markupHtmlRun(text);
    // Pairs of blanks, left to right without overlap: "a  b" keeps both
    // blanks visible, "a   b" gives a blank, a no-break space and a blank.
    run.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));

    // cssFontFamily reports through these flags whether the font name itself asks for bold or
    // italic. Either source is enough, and the declaration is still written only once.
    bool bold = false;
    bool italic = false;
    const QString families = TextStyle::cssFontFamily(attribute(QStringLiteral("f")), &bold, &italic);
    QString style = QStringLiteral("font-family:") + families + QStringLiteral(";font-size:")
                    + QString::number(markupPixelSize(size())) + QStringLiteral("px;");
    if (isSet(QStringLiteral("b")) || bold)
        style += QStringLiteral("font-weight:bold;");
    if (isSet(QStringLiteral("i")) || italic)
        style += QStringLiteral("font-style:italic;");

    const QString lnk = attribute(QStringLiteral("lnk"));
    // A linked run gets neither underline nor colour in its span, which leaves both to the page's
    // rules for anchors. The flag is set here and not cleared again, so one linked run anywhere is
    // enough.
    if (!lnk.isEmpty()) {
        m_hasLinks = true;
        HyperLink link;
        link.fromLinkString(lnk);
        const QString attributes = link.htmlAttributes(m_stream, m_project);
        return QStringLiteral("<a style=\"\" ") + attributes + QStringLiteral("><span style=\"")
               + style + QStringLiteral("\" >") + run + QStringLiteral("</span></a>");
    }
    if (isSet(QStringLiteral("u")))
        style += QStringLiteral("text-decoration:underline;");
    style += QStringLiteral("color:") + attribute(QStringLiteral("c")) + QLatin1Char(';');
    return QStringLiteral("<span style=\"") + style + QStringLiteral("\" >") + run
           + QStringLiteral("</span>");
}

QString TextMarkupToSiteHtml::line(const QString &runs)
{
    return QStringLiteral("<div align=\"") + attribute(QStringLiteral("a")) + QStringLiteral("\">")
           + runs + QStringLiteral("</div>");
}

// One div stands for the whole group of empty lines. The no-break space fills the first line and
// each break ends one: a count of 2 gives "&nbsp;<br><br>", two lines high.
QString TextMarkupToSiteHtml::emptyLines(int count)
{
    bool bold = false;
    bool italic = false;
    const QString name = TextStyle::parseFontName(attribute(QStringLiteral("f")), &bold, &italic);
    const QString generic = genericFontFamily(name);
    // The generic family follows the quoted name after a comma, and only when there is one.
    QString out = QStringLiteral("<div style=\"font-family:'") + markupCssQuotedFamily(name) + QLatin1Char('\'')
                  + (generic.isEmpty() ? QString() : QLatin1Char(',') + generic) + QStringLiteral(";font-size:")
                  + QString::number(markupPixelSize(size())) + QStringLiteral("px;");
    if (isSet(QStringLiteral("b")) || bold)
        out += QStringLiteral("font-weight:bold;");
    if (isSet(QStringLiteral("i")) || italic)
        out += QStringLiteral("font-style:italic;");
    out += QStringLiteral("\">&nbsp;") + QStringLiteral("<br>").repeated(count)
           + QStringLiteral("</div>");
    return out;
}
