/*
 * Checks the numbers behind the shop's appearance without a page or an inspector. A shop of a
 * given size and product count goes through computeLayout, which fills a MarketPlaceLayout with
 * the grid, the cart link line and the zones inside one cell. The zone division, the preview
 * picture and the crop are also called directly, as static functions. Picture preparation comes
 * last, since it turns the picture zone and the crop into a transformation stored on each product.
 * Expected rectangles are written with their last pixel included, so a zone that does not exist
 * shows up with negative edges.
 */
#include "components/market/MarketPlaceLayout.h"
#include "components/market/TmsrlDataMarketPlace.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The products are default ones: for the grid their number alone counts. Design settings keep
// their defaults until the test changes them, which it must do before computeLayout.
std::unique_ptr<TmsrlDataMarketPlace> shopOf(QSize size, int items)
{
    auto shop = std::make_unique<TmsrlDataMarketPlace>();
    shop->setSize(size);
    for (int i = 0; i < items; ++i)
        shop->market_items.items.append(TmsrlDataMarketPlaceItem());
    return shop;
}

// QRect takes both corners as inside the rectangle, so the width is r - l + 1: edges(1, 25, 381,
// 299) is 381 wide and 275 high.
QRect edges(int l, int t, int r, int b)
{
    return QRect(QPoint(l, t), QPoint(r, b));
}

// A failed save is recorded against the running test, so a missing picture is not mistaken for a
// wrong crop.
void writePng(const QString &path, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

} // namespace

class TestMarketLayout : public QObject
{
    Q_OBJECT
private slots:
    void grid_data();
    void grid();
    void zones_data();
    void zones();
    void unknownArrangementLeavesZones();
    void cellMargins();
    void nonPositiveCellSizeCountsAsOne_data();
    void nonPositiveCellSizeCountsAsOne();
    void previewPixels();
    void crop_data();
    void crop();
    void preparedPictures();
    void noPictureZoneNoPreparation();
};

void TestMarketLayout::grid_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("items");
    QTest::addColumn<bool>("cartLink");
    QTest::addColumn<bool>("scrollbar");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QRect>("cart");
    QTest::addColumn<int>("visibleSlots");
    // Cells are 190 by 110. Five of them need three lines, 330 pixels, and 275 are left under the
    // link, so a scrollbar takes 18 of the 400. Two columns fill 380 of the remaining 382, and
    // half the rest puts the left edge at 1. The 275 pixels show two and a half lines, counted as
    // three, hence 6 slots for 5 products.
    QTest::newRow("400x300, 5 items") << QSize(400, 300) << 5 << true << true << 2 << 3 << edges(1, 25, 381, 299)
                                      << edges(0, 0, 380, 24) << 6;
    // With no columns the whole width is spare, and half of it puts the left edge at 200.
    QTest::newRow("400x300, empty") << QSize(400, 300) << 0 << true << false << 0 << 0 << edges(200, 25, 399, 299)
                                    << edges(0, 0, 399, 24) << 0;
    // Without the link the grid starts at 5 instead of 25, and the link's rectangle is null.
    QTest::newRow("link hidden") << QSize(400, 300) << 5 << false << true << 2 << 3 << edges(1, 5, 381, 299)
                                 << QRect() << 6;
    // One line fits, so no width goes to a scrollbar and the left edge is (400 - 380) / 2 = 10.
    QTest::newRow("fits, 2 items") << QSize(400, 300) << 2 << true << false << 2 << 1 << edges(10, 25, 399, 299)
                                   << edges(0, 0, 389, 24) << 2;
    // A cell wider than the shop still gives one column. The left edge stays at 0 rather than
    // going negative, and the width is 100 - 18 = 82.
    QTest::newRow("narrower than a cell") << QSize(100, 300) << 3 << true << true << 1 << 3
                                          << edges(0, 25, 81, 299) << edges(0, 0, 81, 24) << 3;
    // Ten lines exist but three are in view, so the slots stay at 6 whatever the number of
    // products.
    QTest::newRow("many items, three lines visible") << QSize(400, 300) << 20 << true << true << 2 << 10
                                                     << edges(1, 25, 381, 299) << edges(0, 0, 380, 24) << 6;
}

void TestMarketLayout::grid()
{
    QFETCH(QSize, size);
    QFETCH(int, items);
    QFETCH(bool, cartLink);
    auto shop = shopOf(size, items);
    shop->design.display_link_card = cartLink;
    MarketPlaceLayout l;
    shop->computeLayout(l);
    // The width is reported in each row, also where no scrollbar is shown, so hasScrollbar must be
    // asked before it is subtracted.
    QCOMPARE(l.scrollbarWidth, 18);
    QTEST(l.hasScrollbar, "scrollbar");
    QTEST(l.columns, "columns");
    QTEST(l.lines, "lines");
    QTEST(l.client, "client");
    QTEST(l.cartLink, "cart");
    QTEST(l.visibleSlots, "visibleSlots");
}

void TestMarketLayout::zones_data()
{
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<bool>("crop");
    QTest::addColumn<QRect>("picture");
    QTest::addColumn<QRect>("price");
    QTest::addColumn<QRect>("description");
    QTest::addColumn<QLine>("separator");
    QTest::addColumn<int>("pictureSize");
    // Content (1, 1, 188, 108): side 85, price height 22.
    QTest::newRow("0") << 0 << false << edges(3, 3, 83, 84) << edges(1, 87, 85, 108) << edges(89, 4, 185, 105)
                       << QLine(86, 1, 86, 108) << 82;
    // Cropping leaves the zones alone and enlarges the picture size: 82 times 1.3 is 106.6, cut to
    // 106.
    QTest::newRow("0 cropped") << 0 << true << edges(3, 3, 83, 84) << edges(1, 87, 85, 108)
                               << edges(89, 4, 185, 105) << QLine(86, 1, 86, 108) << 106;
    QTest::newRow("1") << 1 << false << edges(3, 3, 83, 106) << edges(86, 87, 188, 108) << edges(89, 4, 185, 83)
                       << QLine(85, 1, 85, 108) << 104;
    // This arrangement has no picture. A null rectangle drawn in by 2 gives the edges 2, 2, -3,
    // -3, whose width is -3 - 2 + 1 = -4. Code that uses the picture size must expect such a
    // negative number.
    QTest::newRow("2") << 2 << false << edges(2, 2, -3, -3) << edges(1, 87, 188, 108) << edges(4, 4, 185, 83)
                       << QLine(0, 0, 0, 0) << -4;
    QTest::newRow("2 cropped") << 2 << true << edges(2, 2, -3, -3) << edges(1, 87, 188, 108)
                               << edges(4, 4, 185, 83) << QLine(0, 0, 0, 0) << -5;
    QTest::newRow("3") << 3 << false << edges(2, 2, -3, -3) << QRect() << edges(4, 4, 185, 105) << QLine(0, 0, 0, 0)
                       << -4;
    // Here the description is the absent zone: the null rectangle drawn in by 3 gives 3, 3, -4,
    // -4. An absent price stays a plain null rectangle, as in arrangements 3 and 5.
    QTest::newRow("4") << 4 << false << edges(3, 3, 186, 84) << edges(1, 87, 188, 108)
                       << edges(3, 3, -4, -4) << QLine(0, 0, 0, 0) << 184;
    QTest::newRow("5") << 5 << false << edges(3, 3, 186, 106) << QRect() << edges(3, 3, -4, -4)
                       << QLine(0, 0, 0, 0) << 184;
}

void TestMarketLayout::zones()
{
    QFETCH(int, arrangement);
    QFETCH(bool, crop);
    auto shop = shopOf(QSize(400, 300), 5);
    shop->design.layout_product_index = arrangement;
    shop->design.crop_thumb = crop;
    MarketPlaceLayout l;
    shop->computeLayout(l);
    QTEST(l.picture, "picture");
    QTEST(l.price, "price");
    QTEST(l.description, "description");
    QTEST(l.separator, "separator");
    QTEST(l.pictureSize, "pictureSize");
    // The text area lies 4 pixels inside the description, and this holds for an absent description
    // too.
    QCOMPARE(l.descriptionText, l.description.adjusted(4, 4, -4, -4));
}

void TestMarketLayout::unknownArrangementLeavesZones()
{
    // Recognisable starting values: a rejected arrangement must return false and leave its output
    // arguments as they were.
    QRect price(1, 1, 5, 5), description(2, 2, 5, 5), picture(3, 3, 5, 5);
    QLine separator(1, 2, 3, 4);
    // Arrangements run from 0 to 5, so these are the values just outside each end and one beyond.
    for (int arrangement : {-1, 6, 7}) {
        QVERIFY(!MarketPlaceDesign::productZones(arrangement, QRect(0, 0, 100, 100), price, description, picture,
                                                 separator));
        QCOMPARE(price, QRect(1, 1, 5, 5));
        QCOMPARE(separator, QLine(1, 2, 3, 4));
        QVERIFY(MarketPlaceDesign::layoutPreview(arrangement, QSize(125, 50)).isNull());
    }
    // A very low cell still gives the price 20 pixels.
    QVERIFY(MarketPlaceDesign::productZones(2, edges(0, 0, 99, 39), price, description, picture, separator));
    // In a cell 40 high the price takes rows 20 to 39, half of it.
    QCOMPARE(price, edges(0, 20, 99, 39));
}

void TestMarketLayout::cellMargins()
{
    auto shop = shopOf(QSize(400, 300), 1);
    shop->design.prod_global_outer_margin = 2;
    shop->design.prod_global_inner_margin = 3;
    MarketPlaceLayout l;
    shop->computeLayout(l);
    QCOMPARE(l.product, edges(0, 0, 189, 109));
    // Only the outer margin moves this rectangle: 2 pixels off each side of the 190 by 110 cell.
    // The inner margin of 3 leaves it unchanged.
    QCOMPARE(l.productInner, edges(2, 2, 187, 107));
}

void TestMarketLayout::nonPositiveCellSizeCountsAsOne_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("zero width") << 0 << 110;
    QTest::newRow("negative width") << -5 << 110;
    QTest::newRow("zero height") << 190 << 0;
}

void TestMarketLayout::nonPositiveCellSizeCountsAsOne()
{
    QFETCH(int, width);
    QFETCH(int, height);
    // Three products in a normal shop, so that columns or slots below one could come from the cell
    // size alone.
    auto shop = shopOf(QSize(400, 300), 3);
    shop->design.prod_width = width;
    shop->design.prod_height = height;
    MarketPlaceLayout l;
    shop->computeLayout(l);
    QVERIFY(l.columns >= 1);
    QVERIFY(l.visibleSlots >= 1);
}

void TestMarketLayout::previewPixels()
{
    // Arrangement 0 at full size: content (4, 4, 245, 95), side 92 (min(92, 108.9)),
    // price height 18 -> 20.
    const QImage preview = MarketPlaceDesign::layoutPreview(0, QSize(250, 100));
    QCOMPARE(preview.size(), QSize(250, 100));
    QCOMPARE(QColor(preview.pixel(10, 90)).name(), QStringLiteral("#fff2af")); // price, outside its text
    QCOMPARE(QColor(preview.pixel(8, 8)).name(), QStringLiteral("#cccccc"));   // picture corner
    QCOMPARE(QColor(preview.pixel(236, 88)).name(), QStringLiteral("#ffffff")); // description corner
    QCOMPARE(qAlpha(preview.pixel(248, 98)), 0); // outside every zone: transparent
    const QImage small = MarketPlaceDesign::layoutPreview(5, QSize(125, 125));
    // The preview keeps its shape of 250 by 100: a square of 125 gives 125 by 50.
    QCOMPARE(small.size(), QSize(125, 50));
}

// The crop is in percent of the source: left, top, width, height. An empty rectangle means no
// crop.
void TestMarketLayout::crop_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("zone");
    QTest::addColumn<QRectF>("crop");
    // At the zone's height the source would be 200 wide and 100 are needed: 50 percent, with 25
    // cut off on each side.
    QTest::newRow("wide source") << QSize(1000, 500) << QSize(100, 100) << QRectF(25, 0, 50, 100);
    QTest::newRow("tall source") << QSize(300, 600) << QSize(100, 100) << QRectF(0, 25, 100, 50);
    // A source smaller than the zone is not cropped.
    QTest::newRow("smaller source") << QSize(50, 40) << QSize(100, 100) << QRectF();
    QTest::newRow("same size") << QSize(100, 100) << QSize(100, 100) << QRectF();
    // A picture that cannot be read has size 0 by 0 and must give no crop rather than a division
    // by zero.
    QTest::newRow("unreadable") << QSize(0, 0) << QSize(100, 100) << QRectF();
    // At height 81 the source is 108 wide. 82 of 108 is 75.9 percent, rounded to 76, which leaves
    // 12 on each side.
    QTest::newRow("zone 82x81") << QSize(800, 600) << QSize(82, 81) << QRectF(12, 0, 76, 100);
}

void TestMarketLayout::crop()
{
    QFETCH(QSize, source);
    QFETCH(QSize, zone);
    QTEST(TmsrlDataMarketPlaceItem::coverCrop(source, zone), "crop");
}

void TestMarketLayout::preparedPictures()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    writePng(folder + QStringLiteral("wide.png"), QSize(1000, 500));
    writePng(folder + QStringLiteral("small.png"), QSize(50, 40));
    auto shop = shopOf(QSize(400, 300), 0);
    // A square picture zone of 100 x 100: arrangement 5 in a cell of 106 x 106.
    shop->design.layout_product_index = 5;
    // The cell loses 1 pixel per side to its margin and 2 more to the picture's inset: 106 - 2 - 4
    // = 100.
    shop->design.prod_width = 106;
    shop->design.prod_height = 106;
    shop->design.crop_thumb = true;
    for (const char *name : {"wide.png", "small.png"}) {
        TmsrlDataMarketPlaceItem item;
        item.img.setRef(QString::fromLatin1(name));
        // A different large picture is set on purpose: preparation must replace it by the
        // product's own picture.
        item.img_big.setRef(QStringLiteral("other.png"));
        shop->market_items.items.append(item);
    }
    shop->market_items.prepareImages(*shop, folder);
    // These references point into the list, so nothing may be appended while they are in use.
    // After the second preparation the product is fetched again.
    const TmsrlDataMarketPlaceItem &wide = shop->market_items.items.at(0);
    const TmsrlDataMarketPlaceItem &small = shop->market_items.items.at(1);
    QCOMPARE(wide.img.transformation().size(), QSize(100, 100));
    QCOMPARE(wide.img.transformation().crop(), QRectF(25, 0, 50, 100));
    QVERIFY(wide.img.transformation().keepRatio());
    QCOMPARE(wide.img.preferedPubFormat(), QStringLiteral("JPG_PNG"));
    QCOMPARE(small.img.transformation().size(), QSize(100, 100));
    // The small picture gets the same target size as the wide one but no crop, since it does not
    // fill the zone.
    QVERIFY(small.img.transformation().crop().isEmpty());
    for (const TmsrlDataMarketPlaceItem *item : {&wide, &small}) {
        QCOMPARE(item->img_big.ref(), item->img.ref());
        // The large picture is bounded by 500 by 500 whatever the cell measures, and is not taken
        // beyond its real size.
        QCOMPARE(item->img_big.transformation().size(), QSize(500, 500));
        QVERIFY(item->img_big.transformation().keepRatio());
        QVERIFY(item->img_big.transformation().limitMaxIsRealSize());
    }
    // The second run works on products that already carry a crop, so it must clear the old one and
    // not just skip the step.
    shop->design.crop_thumb = false;
    shop->market_items.prepareImages(*shop, folder);
    QVERIFY(shop->market_items.items.at(0).img.transformation().crop().isEmpty());
}

void TestMarketLayout::noPictureZoneNoPreparation()
{
    auto shop = shopOf(QSize(400, 300), 0);
    shop->design.layout_product_index = 2;
    TmsrlDataMarketPlaceItem item;
    item.img.setRef(QStringLiteral("a.png"));
    shop->market_items.items.append(item);
    // A copy of the state before preparation. The product in the list must still have this size
    // afterwards, because arrangement 2 has a picture size of -4.
    const ImageTransformation before = item.img.transformation();
    shop->market_items.prepareImages(*shop, QString());
    const QSize size = shop->market_items.items.at(0).img.transformation().size();
    QVERIFY2(size == before.size(), "no picture of a negative size is asked for");
}

QTEST_MAIN(TestMarketLayout)
#include "test_market_layout.moc"
