#include "components/text/TextCompDocument.h"

#include "components/text/TextMarkupTag.h"
#include "components/text/TextMarkupToQtHtml.h"
#include "model/link/HyperLink.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFragment>
#include <QTextLayout>

#include <cmath>

namespace {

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
    const QFont font = format.font().resolve(document->defaultFont());
    double points = font.pointSizeF();
    // A font sized in pixels has no point size; its points are what the
    // pixels are worth, never a negative size.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 0.75;
    if (points < 0)
        points = 0;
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
        if (QChar::isHighSurrogate(code) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (code == 0x2028 || !QChar::isPrint(code))
            continue;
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
    QString out = currentTextMarkupTag();
    if (!document)
        return out;
    // Block positions are those of the laid-out document.
    document->documentLayout()->documentSize();
    bool first = true;
    int offset = 0;
    int base = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const qreal top = layout ? layout->position().y() : 0.0;
        if (first) {
            base = int(std::trunc(top));
            offset = 0;
            first = false;
        } else if (top > offset) {
            offset = int(std::trunc(top - base));
            out += QStringLiteral("&#10;");
        }
        const Qt::Alignment alignment = block.blockFormat().alignment();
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

void TextCompDocument::setMarkup(QTextDocument *document, const QString &markup)
{
    if (!document)
        return;
    TextMarkupToQtHtml reader(document, markup);
    reader.parse();
    document->setHtml(reader.output());
}

void TextCompDocument::fitToBox(QTextDocument *document, const QSize &boxSize, int margin,
                                int orientation)
{
    if (!document)
        return;
    const int m = qRound(2.0 * margin);
    const int width = boxSize.width() - m;
    const int height = boxSize.height() - m;
    if (orientation == -1 || orientation == 0) {
        document->setPageSize(QSizeF(width, -1));
        return;
    }
    if (document->pageCount() <= 1)
        return;
    document->setPageSize(QSizeF(-1, height));
}
