/*
 * Keeps one tree of nodes for the menu and one flat record list for each language, and moves
 * labels between the two. Loading puts a language's records on the tree, the layout measures them
 * there, and storing writes them back, so the tree shows whichever language was loaded last. For
 * publishing, the records are merged into a fresh list in which gaps are filled from the main
 * language, laid out again if anything was filled, and loaded before they are written. Joining a
 * language instead changes the stored menu: it adds a node, updates each language's records and
 * may widen the bar.
 */
#include "TmsrlDataDynMenu.h"

#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "model/component/ComponentKindCopy.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"
#include "model/generation/PublishedLanguage.h"
#include "core/locale/LanguageNames.h"
#include "core/locale/Translators.h"
#include "model/link/HyperLink.h"

XML_MAPPING_REGISTER(TmsrlDataDynMenu);

TmsrlDataDynMenu::TmsrlDataDynMenu()
{
    setSize(QSize(100, 100));
}

// The class name goes with the request so that a newly created entry is one of this menu's kind.
// An entry of another kind comes back as null.
TmsrlLanguageDataDynMenu *TmsrlDataDynMenu::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataDynMenu *>(WysiwygComponentData::languageData(
        code, true, TmsrlLanguageDataDynMenu::staticClassName));
}

// Records are matched by position, since record i belongs to the same node in each language. With
// own labels "Home", "", "Contact" and main labels "Start", "Shop", "Kontakt", the result is
// "Home", "Shop", "Contact", and taken receives "Shop".
std::unique_ptr<TmsrlLanguageDataDynMenu> TmsrlDataDynMenu::mergedEntries(const QString &language,
                                                                         const QString &main,
                                                                         QStringList *taken) const
{
    // A search that only reads: languageData() would append a missing entry, which this const
    // method must not do. The first matching entry decides, even if it is of another kind and
    // gives null.
    const auto entriesOf = [this](const QString &code) -> const TmsrlLanguageDataDynMenu * {
        for (const WysiwygLanguageData *entry : languageDataList().list())
            if (entry->matches(code))
                return dynamic_cast<const TmsrlLanguageDataDynMenu *>(entry);
        return nullptr;
    };
    auto merged = std::make_unique<TmsrlLanguageDataDynMenu>();
    if (const TmsrlLanguageDataDynMenu *own = entriesOf(language))
        merged->copyFrom(own);
    // Set after the copy, so that the requested code stands whatever the copy brought along.
    merged->setLang(language);
    // With no main language, or with main being the language itself, there is nothing to borrow.
    // The copy then goes back unpadded and may hold fewer records than the tree has nodes.
    const TmsrlLanguageDataDynMenu *mainEntries = main.isEmpty() || main == language ? nullptr : entriesOf(main);
    if (!mainEntries)
        return merged;
    // The records are the tree's entries in pre-order; a language whose
    // list is shorter has nothing written for the entries past its end.
    QList<DynMenuItem> &items = merged->items();
    const int count = m_menuData.entryCount();
    // Only ever lengthens the list, so that each index below count can be read and assigned. With
    // 5 nodes and 3 records, two default records are added; surplus records stay.
    if (items.size() < count)
        items.resize(count);
    for (int i = 0; i < count && i < mainEntries->items().size(); ++i) {
        const DynMenuItem &mainItem = mainEntries->items().at(i);
        // An entry hidden in this language stays hidden: that was chosen.
        if (!items.at(i).label().trimmed().isEmpty() || items.at(i).isHidden()
            || mainItem.label().trimmed().isEmpty())
            continue;
        // The whole record is taken, not just its label, so an entry hidden in the main language
        // also arrives hidden here.
        items[i] = mainItem;
        if (taken)
            taken->append(mainItem.label());
    }
    return merged;
}

bool TmsrlDataDynMenu::isLanguageSwitch() const
{
    const QList<DynMenuNode> &nodes = m_menuData.nodes();
    if (nodes.isEmpty())
        return false;
    // One unsuitable entry settles the answer: a menu that mixes language links with a page link
    // is an ordinary menu, and joinLanguage() leaves it alone.
    for (const DynMenuNode &node : nodes) {
        const HyperLink &link = node.linkData().link();
        if (!link.isLanguageLink() || link.targetLanguage(nullptr).isEmpty() || !node.children().isEmpty())
            return false;
    }
    return true;
}

// Returns false, with nothing changed, for an empty code, an ordinary menu or a language that
// already has its link.
bool TmsrlDataDynMenu::joinLanguage(const QString &code)
{
    if (code.isEmpty() || !isLanguageSwitch())
        return false;
    for (const DynMenuNode &node : m_menuData.nodes())
        if (node.linkData().link().targetLanguage(nullptr) == code)
            return false;
    // The switch names each language in itself, the same in every language:
    // the new language's entry starts as a copy of another's.
    const TmsrlLanguageDataDynMenu *source = nullptr;
    bool hasEntry = false;
    for (const WysiwygLanguageData *entry : languageDataList().list()) {
        hasEntry = hasEntry || entry->lang() == code;
        if (!source)
            source = dynamic_cast<const TmsrlLanguageDataDynMenu *>(entry);
    }
    if (!hasEntry && source) {
        // The records are held by value because languageData() may append to the list that source
        // was found in.
        const QList<DynMenuItem> items = source->items();
        languageData(code)->setItems(items);
    }
    const DynMenuNode node = languageSwitchEntry(code);
    const QString label = languageOwnName(code);
    // The node goes to the end of the top level, so its record is the last in pre-order and the
    // existing records keep their positions.
    m_menuData.addNode(node);
    // Each language's records are loaded (the new entry's, missing at the
    // end, empty), labelled and laid out again; whether every language is
    // offered in the bar itself rather than under its overflow arrow.
    const int entries = int(m_menuData.nodes().size());
    // Lays out every language at one width and tells whether the last root entry is visible in all
    // of them; with 4 entries the index must be 3. It goes on after a language that does not fit,
    // because each one's records must be stored for this width.
    const auto layOut = [&](int width) {
        bool fits = true;
        for (WysiwygLanguageData *entry : languageDataList().list()) {
            auto *items = dynamic_cast<TmsrlLanguageDataDynMenu *>(entry);
            if (!items)
                continue;
            m_menuData.loadItems(items);
            // Loading would overwrite the label and the layout measures it, so it is set between
            // the two.
            m_menuData.nodes().last().item().setLabel(label);
            m_menuData.computeLayout(m_menuGraphics, width, geometry().size.height(), items);
            m_menuData.storeItems(items);
            fits = fits && items->indexVisibleTopMenu() == entries - 1;
        }
        return fits;
    };
    // A horizontal bar grows to the left, its right edge kept (a switch
    // stands at the right of a header), as far as the page's left edge.
    const int right = geometry().pos.x() + geometry().size.width();
    int width = geometry().size.width();
    // The layout comes first in the condition, so it also runs for a vertical menu and once more
    // for the final width. With x 500 and width 290 the right edge is 790; if 320 is the first
    // width that fits, x becomes 470. The width stops at 790, where x is 0.
    while (!layOut(width) && !m_menuGraphics.isVertical() && width < right)
        width = qMin(right, width + 10);
    geometry().pos.setX(right - width);
    geometry().size.setWidth(width);
    return true;
}

// Sets the link type and target that isLanguageSwitch() looks for and adds no children, so a
// switch remains one after this entry joins it.
DynMenuNode TmsrlDataDynMenu::languageSwitchEntry(const QString &code)
{
    DynMenuNode node;
    node.setItem(DynMenuItem(languageOwnName(code)));
    HyperLink link;
    link.setType(HyperLink::LanguageLink);
    link.setTargetLanguage(code);
    link.setOpening(0);
    node.linkData().setLink(link);
    return node;
}

std::unique_ptr<WysiwygLanguageData> TmsrlDataDynMenu::publishedLanguageData(const QString &language,
                                                                             const QString &main) const
{
    QStringList taken;
    std::unique_ptr<TmsrlLanguageDataDynMenu> merged = mergedEntries(language, main, &taken);
    // Null means that no label was borrowed, which includes the case where the main language had
    // none to give.
    if (taken.isEmpty())
        return nullptr;
    return merged;
}

std::unique_ptr<TmsrlLanguageDataDynMenu> TmsrlDataDynMenu::publishedEntries(const GenerationStream *stream)
{
    QStringList taken;
    std::unique_ptr<TmsrlLanguageDataDynMenu> published =
        mergedEntries(stream ? stream->dataLanguage() : QString(), PublishedLanguage::mainLanguage(stream), &taken);
    for (const QString &label : std::as_const(taken))
        PublishedLanguage::tellUntranslated(
            *stream, translateText("ProjectGeneration", "%1, menu entry \"%2\"").arg(stream->logLabel(), label));
    if (!taken.isEmpty()) {
        // The widths and the entries that fit in the bar were found for the
        // labels this language had; the labels now shown may be longer.
        DynMenuTree tree = m_menuData;
        // The work is done on a copy of the tree, so the component's own tree keeps the labels it
        // had. The new widths and the visible index end up in the published records.
        tree.loadItems(published.get());
        tree.computeLayout(m_menuGraphics, geometry().size.width(), geometry().size.height(), published.get());
        tree.storeItems(published.get());
    }
    return published;
}

// These names belong to the stored form: under other names a saved menu would not find its tree or
// its look again.
void TmsrlDataDynMenu::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("menu_data"), m_menuData);
    mapObject(ctx, QStringLiteral("menu_graphics"), m_menuGraphics);
}

bool TmsrlDataDynMenu::assignStoredFields(const WysiwygComponentData &other)
{
    return copySameKind(this, other, [this](const TmsrlDataDynMenu &source) {
        // A member added to this class has to be copied here as well as mapped in mapExtra(), or a
        // copied menu would lose it.
        assignGenericFields(source, false);
        m_menuData.copyFrom(&source.m_menuData);
        m_menuGraphics.copyFrom(&source.m_menuGraphics);
    });
}

WysiwygModuleGeneric *TmsrlDataDynMenu::createModule()
{
    return new TmsrlModuleDynMenu;
}

void TmsrlDataDynMenu::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    m_menuData.visit(visitor);
}

void TmsrlDataDynMenu::writeDataXml(GenerationStream *stream, int z)
{
    // Header and footer are written outside the enabled check, so the two stay paired.
    writeDataXmlHeader(stream, z, QStringLiteral("WebCompDynamicMenuData"));
    writeDataXmlBackground(stream);
    if (stream->isEnabled()) {
        const DynMenuGraphics &g = m_menuGraphics;
        const DynMenuLevelStyle &root = g.rootStyle();
        const DynMenuLevelStyle &sub = g.submenuStyle();
        stream->writeString(QStringLiteral("text_normal_style_root"), root.textDescription());
        stream->writeGradient(QStringLiteral("main_menu_bg_gradient"), g.gradientBgMainMenu);
        stream->writeString(QStringLiteral("text_over_style_root"),
                            DynMenuLevelStyle::hoverDescription(root.textStyle(), root.overStyle()));
        stream->writeString(QStringLiteral("text_normal_style_sub"), sub.textDescription());
        stream->writeString(QStringLiteral("text_over_style_sub"),
                            DynMenuLevelStyle::hoverDescription(sub.textStyle(), sub.overStyle()));
        stream->writeBool(QStringLiteral("menu_vertical_orientation"), g.isVertical());
        stream->writeInt(QStringLiteral("height_rootmenu"), g.heightRootMenu);
        stream->writeInt(QStringLiteral("height_submenu"), g.heightSubMenu);
        stream->writeColor(QStringLiteral("root_separator_color"), g.colorSeparator);
        stream->writeColor(QStringLiteral("main_menu_border_color"), g.mainMenuBorderColor);
        stream->writeInt(QStringLiteral("main_menu_corner_size"), g.mainMenuCornerSize);
        stream->writeInt(QStringLiteral("sub_menu_corner_size"), g.subMenuCornerSize);
        stream->writeBool(QStringLiteral("sub_menu_has_shadow"), g.subMenuHasShadow);
        stream->writeGradient(QStringLiteral("sub_menu_bg_gradient"), g.gradientBgSubMenu);
        stream->writeColor(QStringLiteral("sub_menu_border_color"), g.subMenuBorderColor);

        const std::unique_ptr<TmsrlLanguageDataDynMenu> entries = publishedEntries(stream);
        // The tree must carry the published labels before it is written, and it still carries them
        // afterwards.
        m_menuData.loadItems(entries.get());
        m_menuData.writeDataXml(stream, g, entries.get());
    }
    writeDataXmlFooter(stream);
}
