/*
 * Holds a search box's settings and writes them out in two forms, as data XML and as an HTML table
 * whose field is made by a script. Loading and copying apply the same limits to the stored sizes,
 * while the sizes actually drawn are derived from the component's geometry on each call and are
 * shared with the canvas painting. Both writers pick their texts through shownLanguageData(),
 * which adds no entries, and both mark the generation context so that it knows a search box was
 * written.
 */
#include "components/searchbox/TmsrlDataSearchEngine.h"

#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "components/searchbox/TmsrlModuleSearchEngine.h"
#include "core/web/HtmlText.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/PublishedLanguage.h"

#include <algorithm>

XML_MAPPING_REGISTER(TmsrlDataSearchEngine);

namespace {
// The ranges of the stored sizes, for reading and for copying alike.
constexpr int kMaxButtonWidth = 3000;
constexpr int kMaxFieldCorner = 1000;
constexpr int kMaxFieldFontSize = 1000;
}

TmsrlDataSearchEngine::TmsrlDataSearchEngine()
{
    // Applies until mapping or copying replaces the style; a box newly placed on the canvas gets
    // 11 from TmsrlModuleSearchEngine::reload().
    m_buttonGraphics.textStyle().setSize(12);
}

// The cast yields null if the entry found is of another class, so callers have to test the result.
TmsrlLanguageDataSearchEngine *TmsrlDataSearchEngine::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataSearchEngine *>(WysiwygComponentData::languageData(
        code, true, TmsrlLanguageDataSearchEngine::staticClassName));
}

// Walks the list itself because languageData() may add an entry. The first entry matching the code
// decides: if it is of another class the answer is null and the search stops there.
const TmsrlLanguageDataSearchEngine *TmsrlDataSearchEngine::existingLanguageData(const QString &code) const
{
    for (const WysiwygLanguageData *entry : languageDataList().list())
        if (entry && entry->matches(code))
            return dynamic_cast<const TmsrlLanguageDataSearchEngine *>(entry);
    return nullptr;
}

// With an unlabelled "fr" entry and an "en" entry labelled "Search", asking for "fr" returns the
// "en" entry, so the tooltip comes from "en" too. If no entry has a label, the language's own
// entry is returned when there is one, which keeps its tooltip in use; callers still have to allow
// for null.
const TmsrlLanguageDataSearchEngine *TmsrlDataSearchEngine::shownLanguageData(const QString &code) const
{
    const TmsrlLanguageDataSearchEngine *own = existingLanguageData(code);
    if (own && !own->label().isEmpty())
        return own;
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        const auto *texts = dynamic_cast<const TmsrlLanguageDataSearchEngine *>(entry);
        if (texts && !texts->label().isEmpty())
            return texts;
    }
    return own;
}

// A box 20 pixels high gets a field of 20, one 50 high gets 30; the canvas and the HTML centre the
// field in what is left.
int TmsrlDataSearchEngine::fieldHeight() const
{
    return std::min(geometry().size.height(), 30);
}

// The component's limit wins over the minimum of 20. In a box 260 wide, a stored 300 becomes 245
// and a stored 0 becomes 20; in a box 30 wide the result is 15, and below 15 it is 0.
int TmsrlDataSearchEngine::drawnButtonWidth() const
{
    return std::max(0, std::min(std::max(buttonWidth, 20), geometry().size.width() - 15));
}

// The 5 is the gap between field and button: 260 wide with a button of 70 leaves 185. From a width
// of 15 upwards at least 10 pixels remain, because the button gives way first.
int TmsrlDataSearchEngine::drawnFieldWidth() const
{
    return geometry().size.width() - drawnButtonWidth() - 5;
}

// The public size members can be set to any number in memory, so copying clamps them to the same
// ranges that mapExtra() passes to the mapping.
bool TmsrlDataSearchEngine::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataSearchEngine &source) {
        assignGenericFields(source, false);
        buttonWidth = qBound(0, source.buttonWidth, kMaxButtonWidth);
        fieldCorner = qBound(0, source.fieldCorner, kMaxFieldCorner);
        fieldBorderColor.copyFrom(&source.fieldBorderColor);
        fieldFontSize = qBound(0, source.fieldFontSize, kMaxFieldFontSize);
        m_buttonGraphics.copyFrom(&source.m_buttonGraphics);
    });
}

WysiwygModuleGeneric *TmsrlDataSearchEngine::createModule()
{
    return new TmsrlModuleSearchEngine;
}

// The keys are the names in the stored project; changing one would leave values saved under the
// old name unread.
void TmsrlDataSearchEngine::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapInt(ctx, QStringLiteral("button_width"), buttonWidth, 0, kMaxButtonWidth);
    mapInt(ctx, QStringLiteral("field_corner"), fieldCorner, 0, kMaxFieldCorner);
    mapObject(ctx, QStringLiteral("field_border_color"), fieldBorderColor);
    mapInt(ctx, QStringLiteral("field_font_size"), fieldFontSize, 0, kMaxFieldFontSize);
    mapObject(ctx, QStringLiteral("button_graphics"), m_buttonGraphics);
}

void TmsrlDataSearchEngine::writeDataXml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    if (stream->context())
        stream->context()->searchBoxGenerated = true;
    writeDataXmlHeader(stream, z, QStringLiteral("TmsrlDataSearchEngine"));
    // The button width goes out as stored, whereas the field height on the next line is the
    // derived one.
    stream->writeInt(QStringLiteral("button_width"), buttonWidth);
    stream->writeInt(QStringLiteral("field_height"), fieldHeight());
    stream->writeInt(QStringLiteral("field_corner"), fieldCorner);
    stream->writeColor(QStringLiteral("field_border_color"), fieldBorderColor);
    stream->writeInt(QStringLiteral("field_font_size"), fieldFontSize);
    const TmsrlLanguageDataSearchEngine *texts = shownLanguageData(PublishedLanguage::ofComponent(*this, stream));
    stream->writeString(QStringLiteral("search_button_label"), htmlEntities(texts ? texts->label() : QString()));
    stream->writeString(QStringLiteral("search_button_tooltip"),
                        htmlEntities(texts ? texts->tooltip() : QString()));
    m_buttonGraphics.toDataXml(stream, QStringLiteral("button_props"), false);
    writeDataXmlFooter(stream);
}

void TmsrlDataSearchEngine::writeHtml(GenerationStream *stream, int z)
{
    if (!stream)
        return;
    // Set before the enabled test below, so a box counts as generated even when the stream takes
    // no output.
    if (stream->context())
        stream->context()->searchBoxGenerated = true;
    if (!stream->isEnabled())
        return;
    // With a shadow the table moves down by 6 and the button's div moves back up by 6. For a box
    // 40 high, the field's row starts at (40 - 30) / 2 + 6 = 11 and the button at 5.
    const int shadow = m_buttonGraphics.hasShadow() ? 6 : 0;
    const int height = fieldHeight();
    // The canvas's button width: the stored one can leave no room (or less
    // than none) for the field.
    const int button = drawnButtonWidth();
    // This is the width of the table cell, not drawnFieldWidth(): it includes the gap. At 260 wide
    // with a button of 70 the cell is 190 and the script is given 177, and right alignment puts
    // the slack on the left.
    const int fieldWidth = std::max(0, geometry().size.width() - button);
    // The script that creates the input and the button's search link both use this id, so they
    // have to be given the same one.
    const QString inputId = htmlId() + QStringLiteral("-search-input");
    const TmsrlLanguageDataSearchEngine *texts = shownLanguageData(PublishedLanguage::ofComponent(*this, stream));
    const QString label = texts ? texts->singleLineLabel() : QString();
    const QString tooltip = texts ? texts->tooltip() : QString();
    const int top = std::max(0, (geometry().size.height() - height) / 2) + shadow;
    const QString width = QString::number(button);

    writeHtmlHeader(stream, z, m_buttonGraphics.hasShadow());
    stream->appendHtml(QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 style=\"position:absolute;top:")
                       + QString::number(top) + QStringLiteral("px;\"><tr><td style=\"width:")
                       + QString::number(fieldWidth) + QStringLiteral("px;text-align:right;\" >")
                       + QStringLiteral("<script type=\"text/javascript\">\n<!--\nPv_search_input('") + inputId
                       + QStringLiteral("',") + QString::number(std::max(0, fieldWidth - 13)) + QLatin1Char(',')
                       + QString::number(height) + QStringLiteral(");\n-->\n</script>\n</td>")
                       + QStringLiteral("<td style=\"width:") + width + QStringLiteral("px;height:100%;\" >")
                       + QStringLiteral("<div style=\"position:relative;width:") + width
                       + QStringLiteral("px;height:") + QString::number(height) + QStringLiteral("px;top:")
                       + QString::number(-shadow) + QStringLiteral("px;\" >"));
    ButtonProperties style = m_buttonGraphics;
    HyperLink search;
    search.setSiteScript(QStringLiteral("javascript:PV_onSearch(\"") + inputId + QStringLiteral("\")"));
    style.toHtml(stream, QStringLiteral("button-") + unid(), QRect(0, 0, button, height), 0, label, search,
                 tooltip, false);
    stream->appendHtml(QStringLiteral("</div></td></tr></table>"));
    writeHtmlFooter(stream);
    // The handler is registered under the component's own id, without the suffix used for the
    // input.
    stream->uiLoadScript() += QStringLiteral("PV_addSearchHandler(\"") + htmlId() + QStringLiteral("\");\n");
}
