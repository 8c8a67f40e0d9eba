#pragma once

// A site with shops, made the way a user makes one: the shop kind's own
// records for products, texts, options and prices, the site's shop settings
// record for money, taxes, shipping, payments and mail, the real page files;
// then built by the real site build with the installation's runtime. Two
// languages (English, French); a shop page with a shop of three products
// (options with a price of their own, an unavailable one, pictures), a cart
// button showing the article count and a search box; a second page with
// another shop and the same kind of cart button; a page with a shop of
// 1,000 products for timing; a page that is not multilingual. The site and
// its multilingual pages have titles in both languages, and the shop page a
// heading in each.

#include "RuntimeSite.h"
#include "project/core/WebProject.h"

#include <QStringList>
#include <QTemporaryDir>

class ShopSite
{
public:
    static constexpr const char *shopPage = "shop.wpml";
    static constexpr const char *breadPage = "bread.wpml";
    static constexpr const char *bigPage = "big.wpml";
    // Not multilingual: one set of texts, published in each language.
    static constexpr const char *aboutPage = "about.wpml";
    static constexpr int bigShopProducts = 1000;

    ShopSite();
    ~ShopSite();

    ShopSite(const ShopSite &) = delete;
    ShopSite &operator=(const ShopSite &) = delete;

    WebProject project;
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString output() const { return folder() + QStringLiteral("$preview/"); }

    // The shop settings written to the site's file, then the pages saved;
    // false with a message when something could not be written.
    bool makeSite(QString *error);
    // Built as the publisher builds it, the private settings filled.
    bool build(const RuntimeSite::PrivateSettings &settings, QString *error);
    // The published address of a page in a language, relative to the site.
    QString pageFile(const char *pageId, const QString &language) const;

    // The shops as the runtime names them ("pv-id-<unid>"), their
    // published folders (no final "/") and their product-list stamps.
    QString mugShop, mugFolder, mugStamp;
    QString breadShop, breadFolder, breadStamp;
    QString bigShop, bigFolder, bigStamp;
    // The cart buttons' boxes ("button-<unid>-div0" holds the label).
    QString shopButton, breadButton;
    QString searchId;
    // The shop page's heading (a text) and the one-language page's search box.
    QString headingId, aboutSearchId;
    // The titles a visitor reads: the site's, and each page's own.
    static constexpr const char *siteTitleEn = "Harbour shop";
    static constexpr const char *siteTitleFr = "Boutique du port";

private:
    QString writePicture(const QString &name, const QColor &colour, const QSize &size);

    QTemporaryDir m_dir;
};
