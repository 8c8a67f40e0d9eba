/*
 * Keeps rich text as markup plus a link list and converts it: parse turns the markup into
 * characters, toHtml edits the markup text directly into page HTML, and reflow runs parse, an
 * optional format, a RichTextLayout and toMarkup to replace the stored markup. Link tags carry an
 * index into m_links, so text and list have to be changed together. The two flags come from the
 * last reflow or from map; setText leaves them as they are.
 */
#include "model/text/RichTextContent.h"

#include "model/text/MarkupReader.h"
#include "model/text/RichCharList.h"
#include "model/text/RichTextLayout.h"

namespace {

// Position i tells whether link i is defined, so the order has to match the indexes used in the
// link tags.
QList<bool> definedLinks(const RichTextContent::LinkList &links)
{
    QList<bool> defined;
    defined.reserve(links.count());
    for (const HyperLink &link : links)
        defined.append(link.isDefined());
    return defined;
}

// Every link tag <a href="N"> of a link of the list becomes an anchor with the
// link's attributes; other numbers stay as they are. One pass over the text.
QString withLinkAnchors(const QString &html, const RichTextContent::LinkList &links, const GenerationStream *stream)
{
    static const QString open = QStringLiteral("<a href=\"");
    if (links.isEmpty() || !html.contains(open))
        return html;
    QList<QString> anchors(links.count());
    QString out;
    out.reserve(html.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype from = html.indexOf(open, pos);
        if (from < 0)
            break;
        qsizetype j = from + open.size();
        const qsizetype digits = j;
        while (j < html.size() && html.at(j).unicode() >= u'0' && html.at(j).unicode() <= u'9')
            ++j;
        const QStringView number = QStringView(html).mid(digits, j - digits);
        bool ok = false;
        const int n = number.toInt(&ok);
        // Only the exact decimal form of an index names a link.
        const bool isLink = ok && n < links.count() && number == QString::number(n)
                            && html.mid(j, 2) == QLatin1String("\">");
        // A tag with the number 01, or with 7 in a list of three, is copied unchanged up to j;
        // going on from j keeps the scan moving forward.
        if (!isLink) {
            out += QStringView(html).mid(pos, j - pos);
            pos = j;
            continue;
        }
        // An anchor is built on first use and reused for further tags of the same link; a null
        // string marks one not yet built.
        if (anchors.at(n).isNull())
            anchors[n] = QStringLiteral("<a style='text-decoration:none' ") + links.at(n).hrefAttributes(stream)
                         + QLatin1Char('>');
        out += QStringView(html).mid(pos, from - pos);
        out += anchors.at(n);
        pos = j + 2;
    }
    out += QStringView(html).mid(pos);
    return out;
}

} // namespace

void RichTextContent::setText(const QString &markup)
{
    m_text = markup;
    m_links.clear();
}

void RichTextContent::setText(const QString &markup, const LinkList &links)
{
    m_text = markup;
    m_links = links;
}

void RichTextContent::parse(RichCharList &chars, LinkList *links) const
{
    if (!links) {
        MarkupReader::read(m_text, chars, nullptr);
        return;
    }
    *links = m_links;
    const QList<bool> defined = definedLinks(*links);
    MarkupReader::read(m_text, chars, &defined);
}

QString RichTextContent::plainText() const
{
    RichCharList chars;
    parse(chars);
    return chars.plainText();
}

QString RichTextContent::toHtml(const GenerationStream *stream, int margin, bool cut) const
{
    static const QString endMark = QStringLiteral("<end>");
    static const QString softBreak = QStringLiteral("<br w>");
    static const QString hiddenBlank = QStringLiteral("<nd:&nbsp;>");
    static const QString justifyTag = QStringLiteral("<div align=\"justify\">");
    static const QString divEnd = QStringLiteral("</div>");

    QString html = m_text;
    if (cut) {
        // The text before the end mark still has its alignment block open, so the cut adds the
        // closing tag. Without an end mark the whole text is kept.
        const qsizetype at = html.indexOf(endMark);
        if (at >= 0)
            html = html.left(at) + divEnd;
    }
    html = withLinkAnchors(html, m_links, stream);
    if (margin > 0)
        html = QStringLiteral("<div style='margin:%1px'>").arg(margin) + html + divEnd;
    // Hidden blanks have to go before the justified blocks are handled: replacing the blank entity
    // there would change the inside of their tag, and this search would no longer match it.
    html.remove(hiddenBlank);
    if (!cut) {
        html.replace(softBreak, QStringLiteral(" "));
        html.replace(QStringLiteral("<br>"), QStringLiteral(" "));
    }
    // Blanks and wrap points inside justified blocks become plain blanks, so
    // that the browser can justify the lines. Built in one pass: the time
    // stays proportional to the text whatever the number of blocks.
    if (html.contains(justifyTag)) {
        QString out;
        out.reserve(html.size());
        qsizetype pos = 0;
        for (;;) {
            const qsizetype from = html.indexOf(justifyTag, pos);
            if (from < 0) {
                out += QStringView(html).mid(pos);
                break;
            }
            const qsizetype start = from + justifyTag.size();
            out += QStringView(html).mid(pos, start - pos);
            // A block without a closing tag runs to the end of the text. The closing tag itself is
            // not consumed: pos = end lets the next round copy it.
            qsizetype end = html.indexOf(divEnd, start);
            if (end < 0)
                end = html.size();
            QString block = html.mid(start, end - start);
            block.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
            block.replace(softBreak, QStringLiteral(" "));
            out += block;
            pos = end;
        }
        html = out;
    }
    // Soft breaks left at this point lie outside the justified blocks of a cut text, where the
    // wrap has to show as a real line break.
    html.replace(softBreak, QStringLiteral("<br>"));
    return html;
}

void RichTextContent::reflow(const QRect &box, bool withLinks, const std::optional<RichCharFormat> &format,
                             std::optional<int> alignment)
{
    RichCharList chars;
    if (withLinks) {
        LinkList links;
        parse(chars, &links);
    } else {
        parse(chars);
    }
    // An alignment given without a format has no effect.
    if (format)
        chars.applyFormat(*format, alignment.value_or(-1));
    RichTextLayout layout(&chars, &box);
    // Wrap points must be recorded here, since toMarkup writes soft breaks only after a recording
    // layout.
    layout.layout(true);
    m_validText = layout.isValid();
    m_exceedingText = layout.overflowIndex() != -1;
    m_text = layout.toMarkup(true);
}

void RichTextContent::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("links"), m_links);
    mapString(ctx, QStringLiteral("text"), m_text);
    mapBool(ctx, QStringLiteral("exceeding_text"), m_exceedingText);
    mapBool(ctx, QStringLiteral("valid_text"), m_validText);
}
