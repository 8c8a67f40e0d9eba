/*
 * Converts an old text by laying out each language's HTML in a QTextDocument and storing that
 * document's markup in a current text. convertToText() serves both kinds of source: convert()
 * calls it for a plain text, the rich-text conversion with its flag set. For each record
 * rewriteText() adapts the line breaks and, for rich texts, colours and sizes; the nesting check
 * follows, then layOut(). The base is filled before the loop because the layout width is taken
 * from the new component.
 */
#include "legacy/text/WebCompTextData.h"

#include "components/text/TextCompDocument.h"
#include "components/text/TmsrlDataText.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"
#include "legacy/text/LanguageDependantDataText.h"
#include "legacy/text/LegacyMarkupDepth.h"

#include <QTextDocument>

XML_MAPPING_REGISTER(WebCompTextData);

namespace {

// Whether the tag's text so far ends with the attribute name "style" and its
// "=" (blanks allowed around it): the quoted value that follows is a style.
bool endsWithStyleName(QStringView tag)
{
    // Walks back from the opening quote: blanks, the "=", blanks again, then the five letters of
    // the name.
    qsizetype i = tag.size();
    while (i > 0 && tag.at(i - 1).isSpace())
        --i;
    if (i == 0 || tag.at(i - 1) != QLatin1Char('='))
        return false;
    --i;
    while (i > 0 && tag.at(i - 1).isSpace())
        --i;
    const QStringView name = tag.left(i).right(5);
    if (name.size() < 5 || name.compare(QLatin1String("style"), Qt::CaseInsensitive) != 0)
        return false;
    // The name must not be the tail of a longer one: "data-style=" and "mystyle=" are both turned
    // down.
    return i == 5 || !(tag.at(i - 6).isLetterOrNumber() || tag.at(i - 6) == QLatin1Char('-'));
}

// Puts a "#" after each "color:" that is not followed by one: "color:ff0000" becomes
// "color:#ff0000". The key is searched as plain text, so "background-color:" is covered too.
QString hashColors(QStringView value)
{
    static const QString key = QStringLiteral("color:");
    QString out;
    out.reserve(value.size() + 8);
    qsizetype from = 0;
    while (true) {
        const qsizetype found = value.indexOf(key, from);
        if (found < 0)
            break;
        const qsizetype after = found + key.size();
        out += value.mid(from, after - from);
        if (after >= value.size() || value.at(after) != QLatin1Char('#'))
            out += QLatin1Char('#');
        from = after;
    }
    out += value.mid(from);
    return out;
}

} // namespace

QString WebCompTextData::languageDataClassName() const
{
    return LanguageDependantDataText::staticClassName;
}

void WebCompTextData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("data"), m_areaStyle);
}

std::unique_ptr<XmlMapping> WebCompTextData::convert(double sourceVersion)
{
    return convertToText(sourceVersion, false);
}

QString WebCompTextData::hashStyleColors(const QString &html)
{
    const qsizetype n = html.size();
    QString out;
    out.reserve(n + n / 16);
    qsizetype i = 0;
    // The position of the current tag's "<", or -1 while outside a tag. Quotes count only inside a
    // tag, so an apostrophe in the running text starts nothing.
    qsizetype tagStart = -1;
    qsizetype copied = 0;
    while (i < n) {
        const QChar c = html.at(i);
        if (tagStart < 0) {
            if (c == QLatin1Char('<'))
                tagStart = i;
            ++i;
            continue;
        }
        if (c == QLatin1Char('>')) {
            tagStart = -1;
            ++i;
            continue;
        }
        if (c != QLatin1Char('"') && c != QLatin1Char('\'')) {
            ++i;
            continue;
        }
        // A quoted value is skipped as a whole, so a ">" inside it does not end the tag.
        qsizetype close = html.indexOf(c, i + 1);
        // An unclosed quote runs to the end of the text, and the loop then stops.
        if (close < 0)
            close = n;
        if (endsWithStyleName(QStringView(html).mid(tagStart, i - tagStart))) {
            out += QStringView(html).mid(copied, i + 1 - copied);
            out += hashColors(QStringView(html).mid(i + 1, close - i - 1));
            // The closing quote itself is left for the next copy.
            copied = close;
        }
        i = close + 1;
    }
    out += QStringView(html).mid(copied);
    return out;
}

QString WebCompTextData::rewriteText(const QString &text, bool fromRichText)
{
    QString out = text;
    if (!fromRichText) {
        const QString paragraph = QStringLiteral(" <div>&nbsp;</div>");
        // The replacement holds no break of its own, so the second call finds only the breaks
        // stored as "<br>".
        out.replace(QStringLiteral("<br />"), paragraph);
        out.replace(QStringLiteral("<br>"), paragraph);
        return out;
    }
    // A complete document skips all the rewriting below, colours and sizes included.
    if (out.startsWith(QStringLiteral("<html")))
        return out;
    // The second replacement also finds the break the first one put in:
    // a "<br />" of the stored text becomes two empty paragraphs.
    const QString paragraph = QStringLiteral(" <br><div>&nbsp;</div>");
    out.replace(QStringLiteral("<br />"), paragraph);
    out.replace(QStringLiteral("<br>"), paragraph);
    out = hashStyleColors(out);
    // setText() stores a text as given and only map() normalises it, so a converted rich text has
    // its sizes put in form here.
    return LanguageDependantDataText::normalizePointSizes(out);
}

QString WebCompTextData::layOut(const QString &html, int width)
{
    // A box narrower than its border gives no width: lay out at one pixel
    // rather than at a negative width (which Qt reads as "never wrap").
    const qreal w = qMax(1, width);
    QTextDocument document;
    document.setPageSize(QSizeF(w, 100000));
    document.setTextWidth(w);
    document.setHtml(html);
    // Repeated after setHtml() so that the markup is taken at this width whatever loading the
    // content did to the layout.
    document.setPageSize(QSizeF(w, 100000));
    document.setTextWidth(w);
    return TextCompDocument::toMarkup(&document);
}

std::unique_ptr<TmsrlDataText> WebCompTextData::convertToText(double sourceVersion, bool fromRichText)
{
    std::unique_ptr<TmsrlDataText> target =
        LegacyConversion::createCurrent<TmsrlDataText>(sourceVersion, TmsrlDataText::staticClassName);
    if (!target)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *target, bounds, LegacyConversion::KeepRatioSize::ClassDefault,
                               LegacyConversion::Background::Copy);
    // Has to follow fillBase(), which copies the old background over the new one.
    target->background().fixInvalidColors();
    target->areaStyle() = m_areaStyle;
    // One width serves all languages; layOut() raises it to 1 if it is smaller.
    const int width = target->textRect().width();

    for (LanguageDependantData *entry : languageDataList().list()) {
        auto *legacy = dynamic_cast<LanguageDependantDataText *>(entry);
        if (!legacy)
            continue;
        const QString html = rewriteText(legacy->text(), fromRichText);
        // Tests the rewritten text, since that is what QTextDocument will parse.
        if (LegacyMarkupDepth::isTooDeep(html)) {
            qWarning("page %s, %s: the text of language \"%s\" nests its markup deeper than %d "
                     "levels; the component is not converted",
                     qPrintable(pageId()), qPrintable(className()), qPrintable(legacy->language()),
                     LegacyMarkupDepth::maxDepth);
            // The target goes too, along with any languages already converted.
            return nullptr;
        }
        // Changes the source record before carryRecord() reads it. For a plain text the record
        // keeps its stored HTML.
        if (fromRichText)
            legacy->setText(html);
        TmsrlLanguageDataText *current = target->languageData(legacy->language(), true);
        if (!current)
            continue;
        LegacyConversion::carryRecord(*legacy, *current);
        // Comes after carryRecord(), so that the laid-out markup is the text that stays.
        current->setText(layOut(html, width));
    }
    return target;
}
