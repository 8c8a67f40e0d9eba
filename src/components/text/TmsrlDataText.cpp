/*
 * Keeps a text component's stored fields and brings texts in other formats to the current markup.
 * mapExtra maps the fields and then calls convertOldTexts, which checks how deep each old text
 * nests and passes it to convertHtmlText; that lays it out in the box given by textRect. The box
 * depends on the background's border and corner and on the area's margin, so these must be known
 * before a text is converted. Copies are made field by field only when assignStoredFields finds
 * that the source would read back unchanged.
 */
#include "components/text/TmsrlDataText.h"

#include "components/text/TextCompDocument.h"
#include "components/text/TextMarkupTag.h"
#include "components/text/TmsrlModuleText.h"
#include "core/web/HtmlNesting.h"
#include "model/component/ComponentKindCopy.h"

#include <QRegularExpression>

#include <cmath>

XML_MAPPING_REGISTER(TmsrlDataText);

TmsrlDataText::TmsrlDataText()
{
    setSize(QSize(100, 100));
    m_blogButtonBackground.setColor(QColor(0xe2, 0xf3, 0xff));
    m_blogButtonGloss.setColor(QColor(0x80, 0xa5, 0xb7));
    m_blogButtonText.setColor(QColor(0, 0, 0));
}

void TmsrlDataText::map(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::map(ctx);
    // Filled in only after the bases have mapped their part, and only when empty, so an id that is
    // already there is kept.
    if (ctx.isReading() && m_blogId.isEmpty())
        m_blogId = unid();
}

void TmsrlDataText::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx); // "background"
    mapObject(ctx, QStringLiteral("data"), m_areaStyle);
    mapBool(ctx, QStringLiteral("enabled_blog"), m_blogEnabled);
    mapObject(ctx, QStringLiteral("blog_col_but_bg1"), m_blogButtonBackground);
    mapObject(ctx, QStringLiteral("blog_col_button_gloss"), m_blogButtonGloss);
    mapObject(ctx, QStringLiteral("blog_col_but_text"), m_blogButtonText);
    mapBool(ctx, QStringLiteral("blog_3d_effect"), m_blog3dEffect);
    mapBool(ctx, QStringLiteral("blog_but_shadow"), m_blogButtonShadow);
    mapString(ctx, QStringLiteral("blog_id"), m_blogId);
    mapBool(ctx, QStringLiteral("blog_form_has_url"), m_blogFormHasUrl);
    mapBool(ctx, QStringLiteral("optimized_text_adjustment"), m_optimizedTextAdjustment);
    // Stays last: the conversion lays texts out in a box computed from the background and area
    // style mapped above. It runs whichever way the mapping goes and passes over texts already in
    // the current markup.
    convertOldTexts();
}

// A text copies in memory when it holds what reading its stored form would
// give: every language in the current markup (reading converts any other
// text, an empty one included) with sizes that come back the same from the
// stored unit, and a blog id. Any other (an old page's text not yet read, a
// size between whole pixels, a text made by code) is copied through its
// stored form, so that the copy is what reading gives.
bool TmsrlDataText::assignStoredFields(const WysiwygComponentData &other)
{
    const TmsrlDataText *source = sameComponentKind(this, other);
    if (!source)
        return false;
    if (source->m_blogId.isEmpty())
        return false;
    // Entries that are not of the text class do not prevent the copy in memory.
    for (const WysiwygLanguageData *entry : source->languageDataList().list()) {
        const auto *text = dynamic_cast<const TmsrlLanguageDataText *>(entry);
        if (text && (!text->text().startsWith(currentTextMarkupTag()) || !text->readsBackAsItself()))
            return false;
    }
    // m_unusableReason is left out: it concerns a text still to be converted, and the loop above
    // has turned such a source away.
    return copySameKind(this, other, [this](const TmsrlDataText &source) {
        assignGenericFields(source, false);
        m_areaStyle.copyFrom(&source.m_areaStyle);
        m_blogEnabled = source.m_blogEnabled;
        m_blogButtonBackground.copyFrom(&source.m_blogButtonBackground);
        m_blogButtonGloss.copyFrom(&source.m_blogButtonGloss);
        m_blogButtonText.copyFrom(&source.m_blogButtonText);
        m_blog3dEffect = source.m_blog3dEffect;
        m_blogButtonShadow = source.m_blogButtonShadow;
        m_blogId = source.m_blogId;
        m_blogFormHasUrl = source.m_blogFormHasUrl;
        m_optimizedTextAdjustment = source.m_optimizedTextAdjustment;
    });
}

WysiwygModuleGeneric *TmsrlDataText::createModule()
{
    return new TmsrlModuleText;
}

void TmsrlDataText::onPasted()
{
    m_blogId = unid();
}

// Null when the base gives no entry or one of another class.
TmsrlLanguageDataText *TmsrlDataText::languageData(const QString &code, bool create)
{
    return dynamic_cast<TmsrlLanguageDataText *>(WysiwygComponentData::languageData(
        code, create, TmsrlLanguageDataText::staticClassName));
}

// Creates nothing. The first entry that matches the code decides: if it is of another class the
// result is null, and later entries are not tried.
const TmsrlLanguageDataText *TmsrlDataText::existingLanguageData(const QString &code) const
{
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        if (entry && entry->matches(code))
            return dynamic_cast<const TmsrlLanguageDataText *>(entry);
    }
    return nullptr;
}

// At 45 degrees (0.785 radians) a rounded corner's arc lies corner * (1 - cos) in from each side.
// With border 1, corner 10 and margin 5 the sum is 1 + 2.93 + 5 = 8.93, floored to 8.
int TmsrlDataText::textInset() const
{
    const int corner = background().cornerSize();
    const double extra = corner > 0 ? corner * (1.0 - std::cos(0.785)) : 0.0;
    return int(std::floor(background().borderSize() + extra + m_areaStyle.textMargin));
}

// QRect's second point is inclusive, hence the -1. A 100 by 100 component with inset 8 gives
// corners (8,8) and (91,91), 84 pixels each way; an inset of 60 gives a negative width.
QRect TmsrlDataText::textRect() const
{
    const int inset = textInset();
    const QSize size = geometry().size;
    return QRect(QPoint(inset, inset), QPoint(size.width() - 1 - inset, size.height() - 1 - inset));
}

// Only the exact form "font-size:12pt;" is matched, without a blank and with the semicolon. The
// capture includes the unit, which chopped(2) removes, and the scaled size loses its fraction.
QString TmsrlDataText::scaleHtmlFontSizes(const QString &text, bool up)
{
    static const QRegularExpression size(QStringLiteral("font-size:(\\d+\\.*\\d*pt);"));
    QString out;
    qsizetype last = 0;
    bool matched = false;
    QRegularExpressionMatchIterator it = size.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        matched = true;
        out += QStringView(text).mid(last, match.capturedStart() - last);
        const QString number = match.captured(1).chopped(2);
        out += QStringLiteral("font-size:") + QString::number(qint64(scaleFontSize(number.toDouble(), up)))
               + QStringLiteral("pt;");
        last = match.capturedEnd();
    }
    if (!matched)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

QString TmsrlDataText::convertHtmlText(const QString &html) const
{
    // Read before anything lays it out (no page size, no layout asked for),
    // so that its sizes are brought within range first; then the page size,
    // which lays the whole text out once, when the markup is made.
    TextCompDocument document;
    document.setHtml(scaleHtmlFontSizes(html, false));
    TextCompDocument::boundFontSizes(&document);
    // With a width of -1 there is nothing to wrap at, so each paragraph stays on one line;
    // otherwise lines break at the width of the text box.
    if (m_areaStyle.marquee && m_areaStyle.orientation != 0 && m_areaStyle.orientation != -1)
        document.setPageSize(QSizeF(-1, 100000));
    else
        document.setPageSize(QSizeF(textRect().width(), 1000000));
    return TextCompDocument::toMarkup(&document);
}

void TmsrlDataText::convertOldTexts()
{
    m_unusableReason.clear();
    for (WysiwygLanguageData *entry : languageDataList().list()) {
        auto *text = dynamic_cast<TmsrlLanguageDataText *>(entry);
        if (!text || text->text().startsWith(currentTextMarkupTag()))
            continue;
        int line = 0;
        // The depth is checked before Qt's reader sees the text. The first text beyond the bound
        // ends the loop: languages before it are already converted, those after it stay as they
        // were.
        if (!HtmlNesting::withinBound(text->text(), &line)) {
            m_unusableReason = QStringLiteral("the text of language \"%1\" nests its elements deeper than %2 "
                                              "levels (line %3)")
                                   .arg(text->lang())
                                   .arg(HtmlNesting::maximumDepth)
                                   .arg(line);
            return;
        }
        text->setText(convertHtmlText(text->text()));
    }
}
