// The markup writer of laid-out rich text.
#include "model/text/RichTextLayout.h"

#include "core/web/HtmlText.h"
#include "model/text/RichCharList.h"
#include "model/text/TextAlignment.h"

namespace {

// A hidden blank gets a tag of its own instead of being left out, so the stored markup keeps it
// and RichTextContent::toHtml can remove it later.
QString pieceOf(const RichChar &c)
{
    if (c.isBreak())
        return QStringLiteral("<br>");
    if (!c.isPrintable())
        return QString();
    const QChar ch = c.character();
    // Control characters too: raw, the reader would drop tabs and line feeds
    // as white space and stop at a NUL.
    if (needsHtmlEntity(ch) || ch.unicode() < 0x20)
        return QStringLiteral("&#%1;").arg(ch.unicode());
    if (ch == QLatin1Char(' '))
        return c.isVisible() ? QStringLiteral("&nbsp;") : QStringLiteral("<nd:&nbsp;>");
    return QString(ch);
}

} // namespace

QString RichTextLayout::toMarkup(bool withStyles) const
{
    QString out;
    QString pending;
    if (!m_chars)
        return out;
    const int n = m_chars->count();
    int k = 0;
    const RichChar *previous = nullptr;
    const RichCharFormat *previousFormat = nullptr;

    // Pieces gather in pending as long as font, link and alignment stay the same; a flush wraps
    // them in the format of the run's last character. The extra pass at i == n lets the last run
    // be flushed.
    for (int i = 0; i <= n; ++i) {
        const RichChar *c = m_chars->at(i);
        const RichCharFormat *format = c && c->kind() != RichChar::None ? &c->format() : nullptr;
        QString piece;
        if (c) {
            if (withStyles && out.isEmpty())
                out = TextAlignment::divTag(c->alignment());
            piece = pieceOf(*c);
        }
        // The wrap points are in rising order, so one cursor is enough. With points 4 and 9 the
        // soft break follows characters 4 and 9, the last ones of their lines.
        if (m_recordBreaks && k < m_breaks.size() && i == m_breaks.at(k)) {
            ++k;
            piece += QStringLiteral("<br w>");
        }

        const bool alignmentChanges = withStyles && previous && c && previous->alignment() != c->alignment();
        if (alignmentChanges || !RichCharFormat::sameFont(previousFormat, format)
            || !RichCharFormat::sameLink(previousFormat, format) || i == m_overflow) {
            // The finished run goes out first, so that its tags close before the end mark or a new
            // alignment block; the character at m_overflow then starts a new run behind the mark.
            out += withStyles && previousFormat ? previousFormat->wrapMarkup(pending) : pending;
            if (i == m_overflow && i != n)
                out += QStringLiteral("<end>");
            if (alignmentChanges)
                out += QStringLiteral("</div>") + TextAlignment::divTag(c->alignment());
            pending.clear();
        }
        pending += piece;
        previous = c;
        previousFormat = format;
    }
    if (withStyles && !out.isEmpty())
        out += QStringLiteral("</div>");
    return out;
}
