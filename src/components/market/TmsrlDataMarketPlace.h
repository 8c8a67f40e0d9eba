#pragma once

#include "components/market/MarketDefinitionFile.h"
#include "components/market/MarketPlaceDesign.h"
#include "components/market/TmsrlDataMarketPlaceItem.h"
#include "model/collect/SearchIndexItemSource.h"
#include "model/component/TmsrlDataGeneric.h"

class OpenSite;
class TmsrlLanguageDataMarketPlace;
class WebProject;
struct MarketPlaceLayout;

// An on-line shop placed on a page: its products in display order, its design,
// the record of its generated definition script and a stamp renewed whenever
// the products change membership or order (carts of visitors made before are
// then dropped). The products' texts live in the per-language entries, joined
// to the products by position. Shop-wide settings (currency, taxes, payment)
// are the site's, in MarketSettings.
class TmsrlDataMarketPlace : public TmsrlDataGeneric, public SearchIndexItemSource
{
    XML_MAPPING_CLASS(TmsrlDataMarketPlace)
public:
    TmsrlDataMarketPlace();
    ~TmsrlDataMarketPlace() override;

    MarketPlaceItemList market_items;
    MarketPlaceDesign design;
    MarketDefinitionFile xml_definition;

    // Every member, in memory (the products and their texts are shared until
    // one side changes them), the page id included.
    // The same without the page id: what reading other's dump gives. A
    // product edit in a shop of a thousand products would otherwise read a
    // dump of megabytes back.
    bool assignStoredFields(const WysiwygComponentData &other) override;
    WysiwygModuleGeneric *createModule() override;
    // "background", "market_items", "design", "xml_definition", "crit_id_modif".
    void mapExtra(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;
    bool hasBackground() const override { return true; }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The entry of a language, created (and so saved with the page) when
    // missing: for the editors that fill it.
    TmsrlLanguageDataMarketPlace *languageData(const QString &code);
    // The entry of a language or null; never creates one (painting, builds).
    const TmsrlLanguageDataMarketPlace *findLanguageData(const QString &code) const;
    TmsrlDataMarketPlaceItem itemAt(int index) const;

    // "tmsrl_market_" + page + "_" + unid + "/": a name the shop and order
    // scripts accept (isShopFolderName). A page name with other characters
    // has them replaced by "_" and is told apart by a digest of its id.
    QString outputFolder() const;
    // The one rule for a shop folder's name, shared with the site's shop
    // and order scripts: 1 to 200 of [A-Za-z0-9_.-], no "..".
    static bool isShopFolderName(const QString &name);
    void refreshDefinition();
    // The definition file holds the texts of each language.
    void languageEntryReplaced() override { refreshDefinition(); }
    QString criticalIdModif() const { return m_critIdModif; }
    void setCriticalIdModif(const QString &stamp) { m_critIdModif = stamp; }
    void renewCriticalIdModif();

    // A product in the site search: "Article:" and its title in the language,
    // its picture's published name and size. False without texts in that
    // language (none are created).
    bool searchIndexItem(const QString &language, int index, OpenSite *project, ProjectGeneration *build,
                         SearchIndexItem *item) const override;

    // A product width or height of 0 or less counts as 1.
    void computeLayout(MarketPlaceLayout &layout) const;

    // The display text of the shop currency for a project (null: the open site).
    static QString currencyFormat(WebProject *project);
    // A price as the published shop shows it: the amount with the currency's
    // decimals, a blank and the currency's display text.
    static QString priceText(double price, WebProject *project);
    static int currencyDecimals(WebProject *project);
    static int defaultImageQuality();
    // The folder image references resolve in for a project; empty without one.
    static QString imagesFolderOf(OpenSite *project);

private:
    void assignShop(const TmsrlDataMarketPlace &source);

    QString m_critIdModif;
};
