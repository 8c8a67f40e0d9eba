// The shop's model: a bilingual potter's shop (English and French) on a warm
// master page with the menu and the cart's button; a home page with a
// picture and the shop's words, and a shop of four pieces with their
// pictures. The seller's settings hold only what a cart needs to count
// (currency, one way to pay); the rest is the seller's to fill in.
#include "ModelSite.h"
#include "ModelSites.h"

#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/text/TmsrlDataText.h"
#include "model/link/HyperLink.h"
#include "project/core/WebPageData.h"
#include "project/market/MarketSettings.h"

#include <QPainter>

namespace {

// The ids used by the menu, the links and addPage(). Mind the near twins: shop.wtml is the master
// page, while the shop page itself is pieces.wpml.
const QString master = QStringLiteral("shop.wtml");
const QString home = QStringLiteral("home.wpml");
const QString shop = QStringLiteral("pieces.wpml");
// Dark brown for the home page's words; the title on the header band is white instead.
const QColor ink(70, 40, 25);

// Entries are filled by position, and the last five fields are all strings, so a code, name or
// description in the wrong place compiles without complaint.
struct Piece
{
    QString file;
    QColor glaze;
    // In the currency set on the shop's settings, euros here.
    double price;
    QString code, english, french, descriptionEn, descriptionFr;
};

// A pot on a table: its body, its neck and its shadow, in its glaze.
void drawPot(QPainter &painter, const QRect &area, const QColor &glaze, int shape)
{
    // The wall covers the whole area first; the rest is painted over it from back to front:
    // shadow, body, neck.
    QLinearGradient wall(area.topLeft(), area.bottomLeft());
    wall.setColorAt(0, QColor(250, 244, 232));
    wall.setColorAt(1, QColor(222, 204, 178));
    painter.fillRect(area, wall);
    // Without this, the ellipses and the neck would each get an outline.
    painter.setPen(Qt::NoPen);
    // Heights are fractions of area.height() with no area.top() added, so the drawing fits an area
    // whose top is 0. In a 480 by 480 picture the body's centre lies at y 278.4.
    const QPointF centre(area.center().x(), area.height() * 0.58);
    // 'shape' widens the pot: at 480 pixels, 0 gives 163.2, 1 gives 192 and 2 gives 220.8. It also
    // makes the body taller below.
    const double width = area.width() * (0.34 + 0.06 * shape);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(QPointF(centre.x(), area.height() * 0.86), width * 0.55, area.height() * 0.05);
    // The light falls from the upper left, a fifth of the width off centre on each axis. The blue
    // glaze, whose strongest channel is 160, runs from 240 at the highlight down to about 114.
    QRadialGradient body(centre - QPointF(width * 0.2, width * 0.2), width);
    body.setColorAt(0, glaze.lighter(150));
    body.setColorAt(1, glaze.darker(140));
    painter.setBrush(body);
    painter.drawEllipse(centre, width / 2, area.height() * (0.26 + 0.03 * shape));
    // The neck overlaps the body so that no gap shows: at 480 pixels it runs from y 96 to 192,
    // while the body's top is at 153.6 for shape 0 and higher for the others. It keeps the body's
    // brush, so the shading carries on across both.
    painter.drawRect(QRectF(centre.x() - width * 0.18, area.height() * 0.2, width * 0.36, area.height() * 0.2));
}

} // namespace

// Settles the shop's settings first, then draws the pictures, then adds the master page and the
// two pages that use it, and leaves the writing of the site to finish(). 'error' must point to a
// string, since the early failures write to it directly.
bool makeShopModel(const QString &folder, QString *error)
{
    ModelSite site(folder, {QStringLiteral("en"), QStringLiteral("fr")});
    site.setSiteTitles({QStringLiteral("Clay & Kiln pottery"), QStringLiteral("Poteries Terre & Four")},
                       {QStringLiteral("Hand-thrown pottery for the table"), QStringLiteral("Poteries tournées à la main pour la table")});

    // What a cart needs to count; the seller fills in the rest in the shop's options.
    MarketSettings *settings = MarketSettings::instance(&site.project());
    if (!settings) {
        *error = QStringLiteral("no shop settings");
        return false;
    }
    settings->setCurrencyCode(QStringLiteral("EUR"));
    settings->listTypePayment = {QStringLiteral("check")};
    // Saved before any picture or page is made, so a failure stops the work early. The tool then
    // returns before its renames, and a model already in place stays as it was.
    if (!MarketSettings::save(&site.project())) {
        *error = QStringLiteral("cannot write ") + settings->path();
        return false;
    }

    // Entry 0, the blue vase, is also the home page's picture; the order is that of the products
    // in the shop.
    const QList<Piece> pieces{
        {QStringLiteral("blue_vase.jpg"), QColor(50, 90, 160), 48, QStringLiteral("VASE-1"), QStringLiteral("Blue vase"),
         QStringLiteral("Vase bleu"), QStringLiteral("Stoneware, 25 cm high."), QStringLiteral("Grès, 25 cm de haut.")},
        {QStringLiteral("green_bowl.jpg"), QColor(90, 140, 80), 22, QStringLiteral("BOWL-2"), QStringLiteral("Green bowl"),
         QStringLiteral("Bol vert"), QStringLiteral("For soup or salad."), QStringLiteral("Pour la soupe ou la salade.")},
        {QStringLiteral("rust_jug.jpg"), QColor(170, 80, 40), 35, QStringLiteral("JUG-3"), QStringLiteral("Rust jug"),
         QStringLiteral("Pichet rouille"), QStringLiteral("Holds a litre."), QStringLiteral("Contient un litre.")},
        {QStringLiteral("white_teapot.jpg"), QColor(225, 225, 215), 64, QStringLiteral("POT-4"), QStringLiteral("White teapot"),
         QStringLiteral("Théière blanche"), QStringLiteral("Six cups of tea."), QStringLiteral("Six tasses de thé.")},
    };
    for (int i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces.at(i);
        // The remainder keeps the shape between 0 and 2, so however many pieces are listed the pot
        // stays within 0.46 of the picture's width. The four here get shapes 0, 1, 2 and 0: the
        // teapot has the vase's outline in another glaze.
        site.picture(piece.file, QSize(480, 480), [&piece, i](QPainter &painter, const QRect &area) {
            drawPot(painter, area, piece.glaze, i % 3);
        });
    }

    WebPageData *frame = site.addPage(master, {QStringLiteral("Shop")});
    // The band ends at y 100; the menu and the cart's button sit below it, down to y 138, and both
    // pages start their content at 160 or lower.
    frame->addComponent(ModelSite::band(QRect(0, 0, 800, 100), QColor(196, 120, 70), QColor(236, 190, 140)));
    frame->addComponent(site.text(
        QRect(24, 16, 520, 60),
        {modelText(QStringLiteral("Clay & Kiln"), {QStringLiteral("Hand-thrown pottery")}, 24, 12, Qt::white),
         modelText(QStringLiteral("Terre & Four"), {QStringLiteral("Poteries tournées à la main")}, 24, 12, Qt::white)}));
    frame->addComponent(site.languageSwitch(QRect(590, 20, 190, 28)));
    frame->addComponent(site.menu(QRect(20, 108, 400, 28), {{{QStringLiteral("Home"), QStringLiteral("Accueil")}, home},
                                                           {{QStringLiteral("Shop"), QStringLiteral("Boutique")}, shop}}));
    {
        HyperLink link;
        // Only the type is set: this link names no page, unlike those made by pageLink().
        link.setType(HyperLink::MarketCartLink);
        auto cart = site.button(QRect(600, 104, 180, 34), {QStringLiteral("My cart (%)"), QStringLiteral("Mon panier (%)")},
                                      link);
        frame->addComponent(std::move(cart));
    }

    WebPageData *homePage = site.addPage(home, {QStringLiteral("Home"), QStringLiteral("Accueil")}, master);
    {
        auto picture = std::make_unique<TmsrlDataImage>();
        picture->geometry().pos = QPoint(20, 160);
        picture->geometry().size = QSize(300, 300);
        picture->roll_over.setImage(pieces.at(0).file);
        // Half of the picture's side of 300, so the two have to change together to keep the same
        // outline.
        picture->background().setCornerSize(150);
        picture->link = ModelSite::pageLink(shop);
        picture->languageData(QStringLiteral("en"))->toolip = pieces.at(0).english;
        picture->languageData(QStringLiteral("fr"))->toolip = pieces.at(0).french;
        homePage->addComponent(std::move(picture));
    }
    // The sizes 18 and 12 are modelText()'s defaults, spelt out only because the colour comes
    // after them.
    homePage->addComponent(site.text(
        QRect(350, 170, 430, 200),
        {modelText(QStringLiteral("From our wheel to your table"),
                   {QStringLiteral("Every piece is thrown, glazed and fired in our workshop."),
                    QStringLiteral("Put your own pieces, prices and shop settings in place of these.")},
                   18, 12, ink),
         modelText(QStringLiteral("De notre tour à votre table"),
                   {QStringLiteral("Chaque pièce est tournée, émaillée et cuite dans notre atelier."),
                    QStringLiteral("Mettez vos pièces, vos prix et vos réglages de boutique à la place de ceux-ci.")},
                   18, 12, ink)}));

    WebPageData *shopPage = site.addPage(shop, {QStringLiteral("Shop"), QStringLiteral("Boutique")}, master);
    {
        auto market = std::make_unique<TmsrlDataMarketPlace>();
        market->geometry().pos = QPoint(20, 160);
        market->setSize(QSize(760, 520));
        // Each product is split in two: price, code and pictures go once into the shared items,
        // its texts once into each language's list. The two sides match by position, so both must
        // grow together; the four pieces give four items and four texts in each language.
        for (const Piece &piece : pieces) {
            TmsrlDataMarketPlaceItem item;
            item.price = piece.price;
            item.code_product = piece.code;
            item.img.setRef(piece.file);
            // The same file serves as the small and the large picture.
            item.img_big.setRef(piece.file);
            market->market_items.items.append(item);
            for (const QString &language : site.languages()) {
                // A language other than French gets the English texts, so one added to the site
                // would still have an entry for each product.
                const bool french = language == QLatin1String("fr");
                MarketPlaceItemTexts texts;
                texts.title = french ? piece.french : piece.english;
                texts.description = french ? piece.descriptionFr : piece.descriptionEn;
                market->languageData(language)->items.append(texts);
            }
        }
        market->renewCriticalIdModif();
        // Taken before the move empties 'market'; the page holds the component afterwards.
        TmsrlDataMarketPlace *placed = market.get();
        shopPage->addComponent(std::move(market));
        // Once on its page, the pictures are prepared as the product list does it.
        placed->setPage(shopPage);
        placed->market_items.prepareImages(*placed, site.project().context().imagesFolder());
        // Left until the items, their texts and their pictures are all in place.
        placed->refreshDefinition();
    }

    // Writes the pages, with home.wpml as the site's home page; its result and message become this
    // function's own.
    return site.finish(home, error);
}
