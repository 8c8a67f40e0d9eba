/*
 * Stores one language's label and tooltip of a button and reports the label to project visitors,
 * as glyphs for the font library or as words for the search index.
 */
#include "components/button/TmsrlLanguageDataButton.h"

#include "components/button/TmsrlDataButton.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataButton);

QString TmsrlLanguageDataButton::singleLineLabel() const
{
    QString line = m_label;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void TmsrlLanguageDataButton::map(XmlMappingContext &ctx)
{
    TmsrlLanguageDataGeneric::map(ctx);
    mapString(ctx, QStringLiteral("toolip"), m_tooltip);
    mapString(ctx, QStringLiteral("label"), m_label);
}

void TmsrlLanguageDataButton::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        // The texts hold no font of their own, so the button is taken from the visitor for its
        // text style. Nothing is collected unless the button uses vector text.
        const auto *button = dynamic_cast<const TmsrlDataButton *>(visitor->component());
        GlyphCollector *glyphs = visitor->glyphs();
        if (!button || !glyphs || !button->useTextVector())
            return;
        const TextStyle &style = button->style().textStyle();
        auto add = [&](const QString &text) {
            QString characters = text;
            characters.remove(QLatin1Char('\n'));
            glyphs->add(style.family(), style.bold(), style.italic(), characters);
        };
        // A cart button shows the number of articles too.
        if (button->style().link().isMarketCartLink())
            add(QStringLiteral("0123456789"));
        add(m_label);
    } else if (visitor->kind() == ProjectVisitor::CollectSearchIndex) {
        // The label goes in as stored, line feeds included, and the tooltip is not indexed.
        SearchWords::addText(visitor->searchWords(), lang(), m_label, QString(), 3);
    }
}
