/*
 * Turns a Qt text document into the component's markup and back, and fits a loaded document to its
 * box. Writing walks blocks and fragments and gives each fragment a full tag followed by its
 * escaped text; loading goes the other way, through TextMarkupToQtHtml and setHtml().
 * setMarkupToHeight() uses markupStart() and setMarkup() to load only as much of a long text as a
 * height needs. Apart from the constructor the methods are static: what they share is the document
 * they are handed.
 */
#include "components/text/TextCompDocument.h"

#include "components/text/TextMarkupParser.h"
#include "components/text/TextMarkupTag.h"
#include "components/text/TextMarkupToQtHtml.h"
#include "model/link/HyperLink.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The first matching flag wins, and the item ends with the blank that separates the items of a
// tag. Without a horizontal flag the tag names no alignment, so a reader keeps the one already in
// force.
QString markupAlignmentItem(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignLeft)
        return QStringLiteral("a=left ");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("a=right ");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("a=center ");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("a=justify ");
    return QString();
}

QString markupFragmentTag(const QTextDocument *document, const QTextCharFormat &format,
                          Qt::Alignment alignment, int offset)
{
    // Properties the fragment leaves unset come from the document's default font, so the tag is
    // complete even for text without a format of its own.
    const QFont font = format.font().resolve(document->defaultFont());
    double points = font.pointSizeF();
    // A font sized in pixels has no point size; its points are what the
    // pixels are worth, never a negative size.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 0.75;
    if (points < 0)
        points = 0;
    // Black stands for a missing foreground and for an empty brush, whose colour would otherwise
    // be written as if the text had been painted with it.
    QColor colour(Qt::black);
    if (format.hasProperty(QTextFormat::ForegroundBrush)
        && format.foreground().style() != Qt::NoBrush)
        colour = format.foreground().color();

    QString tag = QStringLiteral("<") + markupAlignmentItem(alignment);
    tag += QStringLiteral("f=") + TextCompDocument::encodeFamily(font.family()) + QLatin1Char(' ');
    tag += QStringLiteral("s=") + QString::number(points, 'g', 6) + QLatin1Char(' ');
    tag += QStringLiteral("c=#") + colour.name(QColor::HexRgb).mid(1).toLower() + QLatin1Char(' ');
    tag += QStringLiteral("y=") + QString::number(offset) + QLatin1Char(' ');
    tag += QStringLiteral("b=") + QLatin1Char(font.weight() > QFont::Normal ? '1' : '0') + QLatin1Char(' ');
    tag += QStringLiteral("i=") + QLatin1Char(font.style() != QFont::StyleNormal ? '1' : '0') + QLatin1Char(' ');
    tag += QStringLiteral("u=") + QLatin1Char(font.underline() ? '1' : '0') + QLatin1Char(' ');
    const QString href = format.anchorHref();
    if (!href.isEmpty()) {
        HyperLink link;
        link.fromLinkString(href);
        const QString linkString = link.toLinkString(nullptr);
        // A value ends at a blank: a link string holding one would cut the
        // tag, so its blanks are percent-encoded.
        tag += QStringLiteral("lnk=") + QString(linkString).replace(QLatin1Char(' '), QStringLiteral("%20"))
               + QLatin1Char(' ');
    }
    tag += QLatin1Char('>');
    return tag;
}

} // namespace

TextCompDocument::TextCompDocument(QObject *parent)
    : QTextDocument(parent)
{
}

// Encoding hides the blanks and "=" that applyTag() splits at: "Times New Roman" becomes
// "Times%20New%20Roman" and stays one item. TextMarkupParser::family() decodes it.
QString TextCompDocument::encodeFamily(const QString &family)
{
    return QString::fromLatin1(family.toUtf8().toPercentEncoding());
}

QString TextCompDocument::escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = text.at(i).unicode();
        // A valid pair is joined first, so that it gives one reference: U+1F600 is written as
        // "&#128512;". A lone surrogate stays as it is and is dropped below as non-printable.
        if (QChar::isHighSurrogate(code) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        // U+2028 needs its own test because Qt counts it as printable. A tab or a line feed is a
        // control character and is dropped here too, before the white-space test could make it a
        // blank.
        if (code == 0x2028 || !QChar::isPrint(code))
            continue;
        // Comes before the reference test, so a no-break space (160) becomes a plain blank and not
        // "&#160;".
        if (QChar::isSpace(code)) {
            out += QLatin1Char(' ');
        } else if (code >= 126 || code == '"' || code == '=' || code == '&' || code == '<'
                   || code == '>') {
            out += QStringLiteral("&#") + QString::number(uint(code)) + QLatin1Char(';');
        } else {
            out += QChar(char16_t(code));
        }
    }
    return out;
}

QString TextCompDocument::toMarkup(QTextDocument *document)
{
    // Even a null document gives the root tag, without which parse() reads nothing.
    QString out = currentTextMarkupTag();
    if (!document)
        return out;
    // Block positions are those of the laid-out document. Only the blocks
    // after the first need them (the first is at offset 0): a text of one
    // paragraph is written without being laid out.
    if (document->blockCount() > 1)
        document->documentLayout()->documentSize();
    bool first = true;
    int offset = 0;
    int base = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal top = layout ? layout->position().y() : 0.0;
        if (first) {
            // Offsets are whole pixels from the first block's top: with tops at 4 and 20 the tags
            // carry y=0 and y=16.
            base = int(std::trunc(top));
            offset = 0;
            first = false;
        } else if (top > offset) {
            offset = int(std::trunc(top - base));
            out += QStringLiteral("&#10;");
        }
        const Qt::Alignment alignment = block.blockFormat().alignment();
        // An empty paragraph has no fragment and writes no tag; only the separators around it
        // remain, which parse() counts as an empty line.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            out += markupFragmentTag(document, fragment.charFormat(), alignment, offset);
            out += escapeText(fragment.text());
        }
    }
    return out;
}

void TextCompDocument::boundFontSizes(QTextDocument *document)
{
    if (!document)
        return;
    struct Span
    {
        int start;
        int end;
    };
    // The spans are gathered before anything changes, because a new format can split or join the
    // fragments the iterators walk over. The positions stay valid, as formatting moves no
    // characters.
    std::vector<Span> tooLarge;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QFont font = fragment.charFormat().font();
            if (font.pointSizeF() > maxMarkupPoints || font.pixelSize() > maxMarkupPixels)
                tooLarge.push_back({fragment.position(), fragment.position() + fragment.length()});
        }
    }
    if (tooLarge.empty())
        return;
    QTextCharFormat bounded;
    bounded.setFontPointSize(maxMarkupPoints);
    QTextCursor cursor(document);
    for (const Span &span : tooLarge) {
        cursor.setPosition(span.start);
        cursor.setPosition(span.end, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(bounded);
    }
}

void TextCompDocument::setMarkup(QTextDocument *document, const QString &markup)
{
    if (!document)
        return;
    document->setHtml(qtHtml(markup));
}

QString TextCompDocument::qtHtml(const QString &markup)
{
    TextMarkupToQtHtml reader(nullptr, markup);
    reader.parse();
    return reader.output();
}

QString TextCompDocument::markupStart(const QString &markup, qsizetype length)
{
    if (length >= markup.size())
        return markup;
    // The root tag is kept whole however small the request, since parse() gives no text without
    // it.
    length = std::max<qsizetype>(length, currentTextMarkupTag().size());
    qsizetype cut = length;
    // Never inside a tag or a character reference: both would turn into text.
    const qsizetype open = markup.lastIndexOf(QLatin1Char('<'), cut - 1);
    const qsizetype close = markup.lastIndexOf(QLatin1Char('>'), cut - 1);
    if (open > close)
        cut = open;
    // A reference is open when its ";" lies at or behind the cut: the "&#23" of a "&#233;" is
    // dropped whole.
    const qsizetype amp = markup.lastIndexOf(QLatin1Char('&'), cut - 1);
    if (amp >= 0 && amp > std::max(open, close) && markup.indexOf(QLatin1Char(';'), amp) >= cut)
        cut = amp;
    // At a blank if the run has one: a word cut in two may fit on a line
    // that the whole word does not.
    const qsizetype runStart = markup.lastIndexOf(QLatin1Char('>'), cut - 1) + 1;
    const qsizetype blank = markup.lastIndexOf(QLatin1Char(' '), cut - 1);
    // "one two" cut after "tw" ends after "one ". A blank before runStart belongs to a tag or an
    // earlier run and is left alone.
    if (blank >= runStart && blank > 0)
        cut = blank + 1;
    if (cut > 0 && markup.at(cut - 1).isHighSurrogate())
        --cut;
    return markup.left(std::max(cut, currentTextMarkupTag().size()));
}

bool TextCompDocument::setMarkupToHeight(QTextDocument *document, const QString &markup, qreal height)
{
    if (!document)
        return true;
    // Lines break from the beginning on: the lines of the text's beginning
    // are those of the whole text, except the last one, cut short, and the
    // one above it when the cut word would have fitted there. The beginning
    // is taken long enough for both to lie below the height.
    for (qsizetype length = 4096;; length *= 4) {
        const QString start = markupStart(markup, length);
        setMarkup(document, start);
        if (start.size() >= markup.size())
            return true;
        const QTextBlock last = document->lastBlock();
        // Lays the beginning out, to its end.
        const QRectF block = document->documentLayout()->blockBoundingRect(last);
        const QTextLayout *layout = last.layout();
        const int lines = layout ? layout->lineCount() : 0;
        // The top of the last line but one in the last block; a block with a single line gives
        // that line's top.
        const qreal top = lines > 0 ? layout->position().y() + layout->lineAt(std::max(0, lines - 2)).y()
                                    : block.top();
        // Both lines that the cut may change start at or below the height, so what shows above it
        // is final.
        if (top >= height)
            return false;
    }
}

void TextCompDocument::fitToBox(QTextDocument *document, const QSize &boxSize, int margin,
                                int orientation)
{
    if (!document)
        return;
    // Both sides lose the margin: a box 200 wide with margin 5 leaves 190.
    const int m = qRound(2.0 * margin);
    const int width = boxSize.width() - m;
    const int height = boxSize.height() - m;
    if (orientation == -1 || orientation == 0) {
        document->setPageSize(QSizeF(width, -1));
        return;
    }
    // The count is taken at the page size the document already has, so that size matters before
    // the call. A text of one page keeps it.
    if (document->pageCount() <= 1)
        return;
    document->setPageSize(QSizeF(-1, height));
}

#include "moc_TextCompDocument.cpp"
