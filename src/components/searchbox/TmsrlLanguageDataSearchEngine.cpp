/*
 * Keeps the button's label and tooltip for one language, maps them to the project XML, and answers
 * two kinds of project visitor: one collecting glyphs and one collecting search words. Other
 * visitor kinds pass without effect.
 */
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"

#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataSearchEngine);

QString TmsrlLanguageDataSearchEngine::singleLineLabel() const
{
    QString line = m_label;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void TmsrlLanguageDataSearchEngine::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    // The key is spelled this way in stored projects; another spelling would leave their tooltips
    // unread.
    mapString(ctx, QStringLiteral("toolip"), m_tooltip);
    mapString(ctx, QStringLiteral("label"), m_label);
}

void TmsrlLanguageDataSearchEngine::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        const auto *box = dynamic_cast<const TmsrlDataSearchEngine *>(visitor->component());
        // Glyphs are collected only when the owning box uses vector text.
        if (!box || !visitor->glyphs() || !box->useTextVector())
            return;
        const TextStyle &style = box->buttonGraphics().textStyle();
        QString characters = m_label;
        // Line feeds break lines and need no glyph.
        characters.remove(QLatin1Char('\n'));
        visitor->glyphs()->add(style.family(), style.bold(), style.italic(), characters);
    } else if (visitor->kind() == ProjectVisitor::CollectSearchIndex) {
        // Only the label is added, not the tooltip.
        SearchWords::addText(visitor->searchWords(), lang(), m_label, QString(), 3);
    }
}
