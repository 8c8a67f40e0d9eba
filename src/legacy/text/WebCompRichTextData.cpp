/*
 * Turns each language's rich-text markup into HTML and lets an intermediate legacy text do the
 * rest of the conversion. htmlOf() handles one language: it parses and lays out the markup, then
 * rewrites links and sizes in the finished HTML. convertRichText() stores the results in the
 * intermediate's records and converts that; convert() and the blog both go through it. One
 * language nested too deeply makes the whole result null.
 */
#include "legacy/text/WebCompRichTextData.h"

#include "components/text/TmsrlDataText.h"
#include "core/web/HtmlText.h"
#include "legacy/common/LegacyConversion.h"
#include "legacy/text/LanguageDependantDataRichText.h"
#include "legacy/text/LanguageDependantDataText.h"
#include "legacy/text/LegacyFontSizes.h"
#include "legacy/text/LegacyMarkupDepth.h"
#include "legacy/text/WebCompTextData.h"
#include "model/text/RichCharList.h"
#include "model/text/RichTextLayout.h"

XML_MAPPING_REGISTER(WebCompRichTextData);

namespace {

// Each anchor opening <a href="i"> of a link of the list becomes one to the
// link's link string, in one pass. The link string is escaped for the
// attribute: a stored link target holding a quote or "<" would otherwise
// open markup of its own in the text.
QString resolveAnchors(const QString &html, const RichTextContent::LinkList &links)
{
    static const QString opening = QStringLiteral("<a href=\"");
    QString out;
    qsizetype copied = 0;
    qsizetype from = 0;
    const qsizetype n = html.size();
    while (true) {
        const qsizetype found = html.indexOf(opening, from);
        if (found < 0)
            break;
        qsizetype i = found + opening.size();
        from = i;
        const qsizetype digits = i;
        // Ten digits at most, which a 64-bit number can hold. A longer run fails the test for the
        // closing quote below.
        while (i < n && i - digits < 10 && html.at(i) >= QLatin1Char('0') && html.at(i) <= QLatin1Char('9'))
            ++i;
        if (i == digits || QStringView(html).mid(i, 2) != QLatin1String("\">"))
            continue;
        bool ok = false;
        const qint64 index = QStringView(html).mid(digits, i - digits).toLongLong(&ok);
        // A number outside the link list leaves its anchor as it was written.
        if (!ok || index >= links.count())
            continue;
        if (out.isEmpty())
            out.reserve(n + n / 8);
        out += QStringView(html).mid(copied, found - copied);
        out += QStringLiteral("<a style='text-decoration:none' href=\"");
        out += htmlEntities(links.at(index).toLinkString(nullptr));
        out += QStringLiteral("\">");
        // Steps over the old anchor's closing quote and bracket, already written above.
        copied = i + 2;
        from = copied;
    }
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}

} // namespace

QString WebCompRichTextData::languageDataClassName() const
{
    return LanguageDependantDataRichText::staticClassName;
}

void WebCompRichTextData::mapKind(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("margin"), m_margin, 0, 1000);
    mapObject(ctx, QStringLiteral("text_effect"), m_textEffect);
}

QString WebCompRichTextData::pixelSizesToPoints(const QString &html)
{
    // The factor is three quarters: "font-size:16px;" becomes "font-size:12pt;".
    return LegacyFontSizes::rewrite(html, u"px", 3 * 0.25);
}

QString WebCompRichTextData::htmlOf(const RichTextContent &content)
{
    // This has to come before parse(). The null string is the sign of refusal that
    // convertRichText() tests for, so an accepted text must not return null.
    if (LegacyMarkupDepth::isTooDeep(content.text()))
        return QString();
    RichCharList chars;
    RichTextContent::LinkList links;
    content.parse(chars, &links);
    // The layout is given the address of chars, which is declared earlier and so outlives it.
    RichTextLayout layout(&chars);
    layout.layout(true);
    QString html = layout.toMarkup(true);
    html.remove(QStringLiteral("<br w>"));
    // Needs the list filled by the parse() above, because the anchors still hold positions in it.
    html = resolveAnchors(html, links);
    html = pixelSizesToPoints(html);
    // An empty text is still a text, not a refusal.
    return html.isNull() ? QStringLiteral("") : html;
}

std::unique_ptr<XmlMapping> WebCompRichTextData::convert(double)
{
    return convertRichText();
}

std::unique_ptr<TmsrlDataText> WebCompRichTextData::convertRichText()
{
    WebCompTextData intermediate;
    LegacyConversion::prepareIntermediate(*this, intermediate);
    for (LanguageDependantData *entry : languageDataList().list()) {
        auto *legacy = dynamic_cast<LanguageDependantDataRichText *>(entry);
        if (!legacy)
            continue;
        // Asks for the intermediate's record of the same language, so that each text keeps its
        // language through the second conversion.
        auto *text = dynamic_cast<LanguageDependantDataText *>(intermediate.languageData(
            legacy->language(), true, "LanguageDependantDataText"));
        if (!text)
            continue;
        const QString html = htmlOf(legacy->content());
        // Tests for null, not for empty: an empty text is converted like the others, while a
        // refused one gives up the component rather than dropping a language.
        if (html.isNull()) {
            qWarning("page %s, %s: the text of language \"%s\" nests its markup deeper than %d "
                     "levels; the component is not converted",
                     qPrintable(pageId()), qPrintable(className()), qPrintable(legacy->language()),
                     LegacyMarkupDepth::maxDepth);
            return nullptr;
        }
        text->setText(html);
    }
    // The flag selects the rich-text branch of rewriteText(), which fixes style colours and sizes
    // but keeps a text starting with "<html" as it is.
    return intermediate.convertToText(LegacyConversion::formatVersion, true);
}
