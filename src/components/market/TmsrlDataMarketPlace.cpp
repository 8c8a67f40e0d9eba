/*
 * Implements the shop's data: copying and storing its fields, naming its output folder, formatting
 * prices, laying out the product grid and filling search entries. Products and their texts are
 * separate lists joined by index, so the search entry reads both at the same position. The folder
 * name is derived from the page id and the unid on demand, and each visit passes it on to the
 * definition file. The layout is likewise worked out from the content size, the design and the
 * product count at every call.
 */
#include "components/market/TmsrlDataMarketPlace.h"

#include "components/market/MarketPlaceLayout.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "core/image/ImageLoadRequest.h"
#include "core/locale/Translators.h"
#include "model/collect/GlyphCollector.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/OpenSite.h"
#include "model/sync/SynchronizedElement.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "project/settings/ApplicationSettings.h"

#include <QCryptographicHash>
#include <QRegularExpression>

XML_MAPPING_REGISTER(TmsrlDataMarketPlace);

TmsrlDataMarketPlace::TmsrlDataMarketPlace()
{
    setSize(QSize(400, 300));
}

TmsrlDataMarketPlace::~TmsrlDataMarketPlace() = default;

bool TmsrlDataMarketPlace::assignStoredFields(const WysiwygComponentData &other)
{
    const auto *source = dynamic_cast<const TmsrlDataMarketPlace *>(&other);
    // Data of another component type is refused before any field is touched.
    if (!source)
        return false;
    assignShop(*source);
    return true;
}

void TmsrlDataMarketPlace::assignShop(const TmsrlDataMarketPlace &source)
{
    if (&source == this)
        return;
    assignGenericFields(source, false);
    market_items = source.market_items;
    design = source.design;
    xml_definition = source.xml_definition;
    m_critIdModif = source.m_critIdModif;
}

WysiwygModuleGeneric *TmsrlDataMarketPlace::createModule()
{
    return new TmsrlModuleMarketPlace;
}

void TmsrlDataMarketPlace::mapExtra(XmlMappingContext &ctx)
{
    TmsrlDataGeneric::mapExtra(ctx);
    mapObject(ctx, QStringLiteral("market_items"), market_items);
    mapObject(ctx, QStringLiteral("design"), design);
    mapObject(ctx, QStringLiteral("xml_definition"), xml_definition);
    mapString(ctx, QStringLiteral("crit_id_modif"), m_critIdModif);
}

void TmsrlDataMarketPlace::visit(ProjectVisitor *visitor)
{
    if (!visitor)
        return;
    TmsrlDataGeneric::visit(visitor);
    market_items.visit(visitor);
    // The page id or unid may have changed since the last visit, so the folder is derived again
    // and set before the definition file is visited.
    const QString folder = outputFolder();
    if (folder != xml_definition.folder())
        xml_definition.setFolder(folder);
    xml_definition.visit(visitor);
    if (visitor->kind() == ProjectVisitor::ForceRepublish) {
        market_items.prepareImages(*this, imagesFolderOf(visitor->project()));
    } else if (visitor->kind() == ProjectVisitor::CollectFonts) {
        // The currency text is registered under the description font, so its characters are among
        // the glyphs collected for that font.
        if (GlyphCollector *glyphs = visitor->glyphs())
            glyphs->add(design.desc_font_family, false, false,
                        currencyFormat(dynamic_cast<WebProject *>(visitor->project())));
    }
}

TmsrlLanguageDataMarketPlace *TmsrlDataMarketPlace::languageData(const QString &code)
{
    return dynamic_cast<TmsrlLanguageDataMarketPlace *>(
        WysiwygComponentData::languageData(code, true, TmsrlLanguageDataMarketPlace::staticClassName));
}

const TmsrlLanguageDataMarketPlace *TmsrlDataMarketPlace::findLanguageData(const QString &code) const
{
    // The base lookup is not const. Passing false for creation is what keeps this call from adding
    // an entry, so the cast must not be reused with true.
    auto *self = const_cast<TmsrlDataMarketPlace *>(this);
    return dynamic_cast<const TmsrlLanguageDataMarketPlace *>(self->WysiwygComponentData::languageData(code, false));
}

TmsrlDataMarketPlaceItem TmsrlDataMarketPlace::itemAt(int index) const
{
    // An index outside the list gives a default-built product, so callers need no range check of
    // their own.
    if (index < 0 || index >= market_items.count())
        return TmsrlDataMarketPlaceItem();
    return market_items.items.at(index);
}

bool TmsrlDataMarketPlace::isShopFolderName(const QString &name)
{
    // The shop script (pv_emarket.js) and the order script
    // (tmsrl_market_print_form.php) accept exactly these names.
    static const QRegularExpression rule(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]{1,200}")));
    // The pattern allows single dots, so a name such as "a..b" matches it and has to be refused
    // separately.
    return rule.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

QString TmsrlDataMarketPlace::outputFolder() const
{
    // Page "shop.wpml" with unid "ab12" gives "tmsrl_market_shop_ab12/". A ".wtml" page gets "_t"
    // instead, so "shop.wtml" and "shop.wpml" do not share a folder.
    QString page = pageId();
    page.replace(QStringLiteral(".wpml"), QString());
    page.replace(QStringLiteral(".wtml"), QStringLiteral("_t"));
    QString name = QStringLiteral("tmsrl_market_") + page + QLatin1Char('_') + unid();
    if (isShopFolderName(name))
        return name + QLatin1Char('/');
    // Any other character becomes "_"; a digest of the page's id keeps pages
    // whose names differ only there ("café", "cafè") apart.
    QString safePage;
    for (const QChar c : page) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                          || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')
                          || c == QLatin1Char('-');
        safePage += kept ? c : QLatin1Char('_');
    }
    // Taken from the untouched page id, so it also separates long names that become equal once cut
    // to 100 characters below.
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(pageId().toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    QString safeUnid = unid();
    safeUnid.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    // The cuts keep the name within the rule: 13 + 100 + 1 + 8 + 1 + 60 is at most 183 characters
    // of the 200 allowed. No dot survives the replacements, so ".." cannot occur either.
    name = QStringLiteral("tmsrl_market_") + safePage.left(100) + QLatin1Char('_') + digest + QLatin1Char('_')
           + safeUnid.left(60);
    return name + QLatin1Char('/');
}

void TmsrlDataMarketPlace::refreshDefinition()
{
    xml_definition.refreshPublication();
}

void TmsrlDataMarketPlace::renewCriticalIdModif()
{
    m_critIdModif = SynchronizedElement::newStamp(&xml_definition.reference());
}

QString TmsrlDataMarketPlace::currencyFormat(WebProject *project)
{
    // Without a site, the currency a new site would start with.
    MarketSettings *settings = MarketSettings::instance(project);
    return settings ? settings->currencyFormat() : MarketSettings().currencyFormat();
}

int TmsrlDataMarketPlace::currencyDecimals(WebProject *project)
{
    MarketSettings *settings = MarketSettings::instance(project);
    return settings ? settings->currencyDecimals() : MarketSettings().currencyDecimals();
}

QString TmsrlDataMarketPlace::priceText(double price, WebProject *project)
{
    return MarketSettings::moneyText(price, currencyDecimals(project)) + QLatin1Char(' ') + currencyFormat(project);
}

int TmsrlDataMarketPlace::defaultImageQuality()
{
    return ApplicationSettings::instance().defaultQuality();
}

QString TmsrlDataMarketPlace::imagesFolderOf(OpenSite *project)
{
    // A null project and one that is not a WebProject both end up as null here and give an empty
    // folder.
    auto *web = dynamic_cast<WebProject *>(project);
    return web ? web->context().imagesFolder() : QString();
}

QPoint MarketPlaceLayout::cellOrigin(int index, int productWidth, int productHeight) const
{
    // An empty shop has 0 columns, which would divide by zero below. Otherwise cells fill line by
    // line: index 7 with 3 columns and 190x110 cells lies 190 right and 220 below the client
    // corner.
    if (columns <= 0)
        return client.topLeft();
    return QPoint(client.left() + (index % columns) * productWidth, client.top() + (index / columns) * productHeight);
}

void TmsrlDataMarketPlace::computeLayout(MarketPlaceLayout &l) const
{
    const QRect c = contentRect();
    // QRect::right() is left + width - 1, hence the + 1 here and the - 1 wherever an edge is built
    // from a width.
    const int W = c.right() - c.left() + 1;
    const int H = c.bottom() - c.top() + 1;
    const int n = market_items.count();
    // A stored size of 0 or less would divide by zero.
    const int pw = qMax(1, design.prod_width);
    const int ph = qMax(1, design.prod_height);
    const int band = design.cartLinkHeight();

    l = MarketPlaceLayout();
    l.scrollbarWidth = 18;
    l.hasScrollbar = false;
    int E = W;
    l.columns = qMax(1, E / pw);
    // Rounds up: 7 products in 3 columns give (7 + 2) / 3 = 3 lines.
    l.lines = n == 0 ? 0 : (n + l.columns - 1) / l.columns;
    // Summed in 64 bits because a large stored height times many lines could overflow an int. With
    // 5 products of 190x110 in 400x300, 2 columns need 25 + 330 = 355, so the scrollbar appears
    // and the usable width drops to 382.
    if (qint64(band) + qint64(ph) * l.lines > H) {
        l.hasScrollbar = true;
        E = W - l.scrollbarWidth;
        l.columns = qMax(1, E / pw);
    }
    // Unused columns are dropped so that a short list is centred: 2 products of 190 in a width of
    // 800 give 2 columns and an offset of 210, not 4 columns and 20. An empty shop gets 0 columns.
    l.columns = qMin(l.columns, n);
    // A cell wider than the area would give a negative offset; it stays at the left edge instead.
    const int offset = qMax(0, (E - l.columns * pw) / 2);
    l.client = QRect(QPoint(c.left() + offset, c.top() + band), QPoint(c.left() + E - 1, c.bottom()));
    // With the link hidden, cartLink keeps the null rectangle from the reset above, while the grid
    // still starts 5 pixels down.
    if (design.display_link_card) {
        if (n > 0) {
            const int m = qMin(l.client.left() + l.columns * pw, l.client.right() - l.client.left() + 1);
            l.cartLink = QRect(QPoint(c.left(), c.top()), QPoint(c.left() + m - 1, c.top() + band - 1));
        } else {
            l.cartLink = QRect(QPoint(c.left(), c.top()), QPoint(c.right(), c.top() + band - 1));
        }
    }
    const int om = design.prod_global_outer_margin;
    const int im = design.prod_global_inner_margin;
    l.product = QRect(QPoint(0, 0), QPoint(pw - 1, ph - 1));
    l.productInner = QRect(QPoint(om, om), QPoint(pw - 1 - om, ph - 1 - om));
    const QRect content(QPoint(om + im, om + im), QPoint(pw - 1 - om - im, ph - 1 - om - im));
    // productZones() writes just the zones an arrangement has, and nothing when it refuses the
    // index, so all of them need a defined empty value first.
    l.price = QRect();
    l.description = QRect();
    l.picture = QRect();
    l.separator = QLine(0, 0, 0, 0);
    MarketPlaceDesign::productZones(design.layout_product_index, content, l.price, l.description, l.picture,
                                    l.separator);
    // A null zone shrunk by a margin of 0 or more stays invalid, so isValid() still tells an
    // absent zone afterwards.
    const auto shrink = [](const QRect &r, int m) { return r.adjusted(m, m, -m, -m); };
    l.description = shrink(l.description, design.prod_desc_outer_margin);
    // Shrinks the description that was already reduced, so the order matters: with the default
    // margins the text starts 3 + 4 = 7 pixels inside the zone.
    l.descriptionText = shrink(l.description, design.prod_desc_inner_margin);
    l.picture = shrink(l.picture, design.prod_img_margin);
    l.price = shrink(l.price, design.prod_price_outer_margin);
    const int pictureEdge = qMax(l.picture.right() - l.picture.left() + 1, l.picture.bottom() - l.picture.top() + 1);
    // Cropping asks for a picture 1.3 times the longer edge, cut to a whole number: an edge of 75
    // gives 97.
    l.pictureSize = design.crop_thumb ? int(pictureEdge * 1.3) : pictureEdge;
    // Counts lines whose top lies above the client's bottom edge, a partly visible one included.
    // From top 25 to bottom 299 with a height of 110, lines start at 25, 135 and 245, so 2 columns
    // and 20 products give 6 slots. Whole lines are counted, so 5 products can also give 6 slots;
    // check an index against the product count before using it. An empty shop gives 0.
    int counted = 1;
    while (counted * l.columns < n && l.client.top() + counted * ph < l.client.bottom())
        ++counted;
    l.visibleSlots = counted * l.columns;
}

bool TmsrlDataMarketPlace::searchIndexItem(const QString &language, int index, OpenSite *project,
                                           ProjectGeneration *build, SearchIndexItem *item) const
{
    const TmsrlLanguageDataMarketPlace *texts = findLanguageData(language);
    if (!texts || !item)
        return false;
    // An empty code still selects the texts stored under it, but the word "Article" then needs a
    // real language, taken from the project.
    const QString messages = language.isEmpty() && project ? project->messageLanguage() : language;
    const TmsrlDataMarketPlaceItem product = itemAt(index);
    item->title = translateForLanguage("TmsrlDataMarketPlace", "Article", messages) + QLatin1Char(':')
                  + texts->itemTextsAt(index).title;
    item->type = 1;
    item->image = product.img.synchroPublication();
    // Without a picture the size is the invalid QSize(-1, -1), and no file is looked up.
    item->imageSize = product.img.hasRef()
                          ? ProjectGeneration::imageFileSize(build, imagesFolderOf(project) + product.img.ref())
                          : QSize(-1, -1);
    return true;
}
