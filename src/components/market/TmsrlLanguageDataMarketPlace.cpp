/*
 * Stores the translated texts of a shop's products and feeds them to the font and search passes of
 * a project visit. An entry holds one record per product, matched by position, so inserting,
 * moving or removing a product requires the same change in the records. On saving, value names are
 * adjusted in copies to fit the stored list format. During a visit the entry handles the shop-wide
 * labels and then passes the visitor on to its records, which look up the shop through the
 * visitor.
 */
#include "components/market/TmsrlLanguageDataMarketPlace.h"

#include "components/market/TmsrlDataMarketPlace.h"
#include "core/locale/Translators.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/site/OpenSite.h"
#include "model/visitor/ProjectVisitor.h"

XML_MAPPING_REGISTER(TmsrlLanguageDataMarketPlace);

namespace {

// Gives null without a visitor, and also when the visited component is not a shop, so callers have
// one test for both cases.
const TmsrlDataMarketPlace *visitedShop(const ProjectVisitor *visitor)
{
    return visitor ? dynamic_cast<const TmsrlDataMarketPlace *>(visitor->component()) : nullptr;
}

} // namespace

// A slot other than 0 or 1 ends at the third option; there is no out-of-range result as in the
// item's optionValueCount. Callers must therefore keep slot within 0 to 2.
QString &MarketPlaceItemTexts::optionTitle(int slot)
{
    return slot == 0 ? options_0_title : slot == 1 ? options_1_title : options_2_title;
}

// Casting const away is harmless here: the other overload only selects a member, and the caller
// gets a copy.
QString MarketPlaceItemTexts::optionTitle(int slot) const
{
    return const_cast<MarketPlaceItemTexts *>(this)->optionTitle(slot);
}

QStringList &MarketPlaceItemTexts::optionValues(int slot)
{
    return slot == 0 ? options_0 : slot == 1 ? options_1 : options_2;
}

QStringList MarketPlaceItemTexts::optionValues(int slot) const
{
    return const_cast<MarketPlaceItemTexts *>(this)->optionValues(slot);
}

// Only a truly empty name is replaced; a name made of spaces is kept.
QString MarketPlaceItemTexts::storableValueName(const QString &name, int row)
{
    if (name.isEmpty())
        return QStringLiteral("Option %1").arg(row);
    QString stored = name;
    stored.replace(QLatin1Char(';'), QLatin1Char(','));
    return stored;
}

// The row is the zero-based position, the same numbering paddedValues uses: ["S;M", ""] is stored
// as "S,M" and "Option 1".
QStringList MarketPlaceItemTexts::storableValueNames(const QStringList &names)
{
    QStringList stored;
    stored.reserve(names.size());
    for (int row = 0; row < names.size(); ++row)
        stored.append(storableValueName(names.at(row), row));
    return stored;
}

void MarketPlaceItemTexts::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("title"), title);
    mapString(ctx, QStringLiteral("sub_title"), sub_title);
    mapString(ctx, QStringLiteral("description"), description);
    mapString(ctx, QStringLiteral("options_0_title"), options_0_title);
    mapString(ctx, QStringLiteral("options_1_title"), options_1_title);
    mapString(ctx, QStringLiteral("options_2_title"), options_2_title);
    // Writing goes through local copies, so saving does not alter the names held in memory.
    // Reading fills the members directly. The index is not stored at all.
    if (ctx.isWriting()) {
        QStringList v0 = storableValueNames(options_0);
        QStringList v1 = storableValueNames(options_1);
        QStringList v2 = storableValueNames(options_2);
        mapStringList(ctx, QStringLiteral("options_0"), v0);
        mapStringList(ctx, QStringLiteral("options_1"), v1);
        mapStringList(ctx, QStringLiteral("options_2"), v2);
        return;
    }
    mapStringList(ctx, QStringLiteral("options_0"), options_0);
    mapStringList(ctx, QStringLiteral("options_1"), options_1);
    mapStringList(ctx, QStringLiteral("options_2"), options_2);
}

// Acts on two kinds of visit and ignores the others. The font pass needs a shop that uses vector
// text; the search pass needs index to be set by the caller.
void MarketPlaceItemTexts::visit(const QString &languageCode, ProjectVisitor *visitor) const
{
    const TmsrlDataMarketPlace *shop = visitedShop(visitor);
    if (!shop)
        return;
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        GlyphCollector *glyphs = visitor->glyphs();
        if (!glyphs || !shop->useTextVector())
            return;
        const QString family = shop->design.desc_font_family;
        // Line breaks are taken out of a copy because they are no glyphs to draw; the stored title
        // keeps them. The description is not collected here.
        glyphs->add(family, true, false, QString(title).remove(QLatin1Char('\n')));
        glyphs->add(family, false, false, QString(sub_title).remove(QLatin1Char('\n')));
    } else if (visitor->kind() == ProjectVisitor::CollectSearchIndex) {
        // The suffix ties the words to one product of one shop: unid "ab" and index 2 give "ab-2".
        const QString suffix = shop->unid() + QLatin1Char('-') + QString::number(index);
        SearchWords *words = visitor->searchWords();
        SearchWords::addText(words, languageCode, title, suffix, 3);
        SearchWords::addText(words, languageCode, sub_title, suffix, 3);
        SearchWords::addText(words, languageCode, description, suffix, 3);
    }
}

void TmsrlLanguageDataMarketPlace::map(XmlMappingContext &ctx)
{
    WysiwygLanguageData::map(ctx);
    mapObject(ctx, QStringLiteral("items"), items);
}

void TmsrlLanguageDataMarketPlace::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlLanguageDataGeneric::visit(visitor);
    if (visitor->kind() == ProjectVisitor::CollectSearchIndex) {
        for (int p = 0; p < items.count(); ++p) {
            // The position is set on a copy, so the stored records keep their index of -1.
            MarketPlaceItemTexts copy = items.at(p);
            copy.index = p;
            copy.visit(lang(), visitor);
        }
        return;
    }
    if (visitor->kind() == ProjectVisitor::CollectFonts) {
        const TmsrlDataMarketPlace *shop = visitedShop(visitor);
        GlyphCollector *glyphs = visitor->glyphs();
        if (shop && glyphs && shop->useTextVector()) {
            // The entry's own language, else the language of the site being
            // visited (never the one open in the editor: a build may visit
            // another project).
            const QString code = effectiveLangCode(visitor->project());
            const QString family = shop->design.desc_font_family;
            // The number of articles is not part of the translated label, so the ten digits are
            // collected along with it. Otherwise a count could need a glyph that was never
            // gathered.
            glyphs->add(family, true, false, cartText(code) + QStringLiteral("0123456789"));
            glyphs->add(family, false, false, unavailableText(code));
        }
        // The language code is left empty because the font branch of the record's visit does not
        // use it.
        for (const MarketPlaceItemTexts &record : items)
            record.visit(QString(), visitor);
    }
}

// A position outside the list gives an empty record instead of failing, which is what permits an
// entry shorter than the product list.
MarketPlaceItemTexts TmsrlLanguageDataMarketPlace::itemTextsAt(int index) const
{
    if (index < 0 || index >= items.count())
        return MarketPlaceItemTexts();
    return items.at(index);
}

// Used by the editor's paint and by the font pass. writeHtml translates the same source string on
// its own, so a change of wording must be made in both places to keep the collected glyphs in step
// with the label.
QString TmsrlLanguageDataMarketPlace::cartText(const QString &languageCode)
{
    return translateForLanguage("WebCommonMessages", "My card (%) article(s)", languageCode);
}

QString TmsrlLanguageDataMarketPlace::unavailableText(const QString &languageCode)
{
    return translateForLanguage("WebCommonMessages", "Unavailable", languageCode);
}
