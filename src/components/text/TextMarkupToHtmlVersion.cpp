/*
 * Each run with text becomes bare words or an anchor around them, and each line its runs followed
 * by a blank.
 */
#include "components/text/TextMarkupToHtmlVersion.h"

#include "components/text/TextMarkupHtml.h"
#include "model/generation/GenerationStream.h"
#include "model/link/HyperLink.h"

TextMarkupToHtmlVersion::TextMarkupToHtmlVersion(const GenerationStream *stream,
                                                 const QString &markup)
    : TextMarkupParser(markup)
    , m_stream(stream)
{
}

QString TextMarkupToHtmlVersion::textRun(const QString &text)
{
    if (text.isEmpty())
        return QString();
    const QString run = markupHtmlRun(text);
    const QString lnk = attribute(QStringLiteral("lnk"));
    // Only a run without a link gets a blank of its own; a linked run ends at its closing tag.
    if (lnk.isEmpty())
        return run + QLatin1Char(' ');
    HyperLink link;
    link.fromLinkString(lnk);
    // The stream may be null; the link is then resolved without a project.
    const QString url = link.urlForPage(m_stream, m_stream ? m_stream->project() : nullptr,
                                        HyperLink::FlashRendering);
    return QStringLiteral("<a href=\"") + markupHtmlAttribute(url) + QStringLiteral("\">") + run
           + QStringLiteral("</a>");
}

QString TextMarkupToHtmlVersion::line(const QString &runs)
{
    return runs + QLatin1Char(' ');
}
