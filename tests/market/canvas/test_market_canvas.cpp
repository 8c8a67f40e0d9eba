// The shop on the canvas, painted into images and probed pixel by pixel
// (fonts differ between machines, so no whole-image comparison).

#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "model/color/ColorPalette.h"

#include <QPainter>
#include <QtTest>

namespace {

struct PaintedShop {
    TmsrlModuleMarketPlace *module;
    std::unique_ptr<WysiwygModuleGeneric> owner;

    explicit PaintedShop(int items, QSize size = QSize(400, 300))
    {
        auto data = std::make_unique<TmsrlDataMarketPlace>();
        data->setSize(size);
        for (int i = 0; i < items; ++i)
            data->market_items.items.append(TmsrlDataMarketPlaceItem());
        owner.reset(data->createModule());
        module = static_cast<TmsrlModuleMarketPlace *>(owner.get());
        module->setData(std::move(data));
    }
    // Puts the shop on a canvas whose window lends it site, as the main
    // window lends its own: what the shop reads of its site comes from there.
    void drawOn(WebProject *site)
    {
        canvas = std::make_unique<CanvasFixture>();
        canvas->wireSite(site);
        canvas->scene()->addItem(new WysiwygComponent(std::move(owner), true));
    }
    std::unique_ptr<CanvasFixture> canvas; // after owner: goes first, with the item
    TmsrlDataMarketPlace *data() const { return module->shop(); }
    QImage paint() const
    {
        const QSize size = data()->geometry().size;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        module->paint(&painter);
        return image;
    }
};

bool near(QRgb pixel, const QColor &expected, int tolerance = 6)
{
    return qAbs(qRed(pixel) - expected.red()) <= tolerance && qAbs(qGreen(pixel) - expected.green()) <= tolerance
           && qAbs(qBlue(pixel) - expected.blue()) <= tolerance;
}

int darkPixels(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 140)
                ++count;
    return count;
}

} // namespace

class TestMarketCanvas : public QObject
{
    Q_OBJECT
private slots:
    void cellZones();
    void cartLinkBand();
    void hints();
    void paymentHintStripKeepsItsHeight_data();
    void paymentHintStripKeepsItsHeight();
    void descriptionFragmentIsEscaped();
    void picturesLoadedForVisibleCellsOnly();
    void paintingAddsNoLanguageEntry();
    void sheetsAndTitle();
};

void TestMarketCanvas::cellZones()
{
    PaintedShop shop(5);
    const QImage image = shop.paint();
    // Cell 0 at (1, 25): picture box (3, 3, 83, 84), price box (2, 88, 85, 108),
    // description box (89, 4, 185, 105), separator at x = 86.
    QVERIFY(near(image.pixel(10, 35), QColor(QStringLiteral("#eeeeee"))));            // "No image" box
    QVERIFY(near(image.pixel(10, 116), QColor(QStringLiteral("#737a94")), 16));       // price, top
    QVERIFY(near(image.pixel(10, 131), QColor(QStringLiteral("#9ba4c7")), 16));       // price, bottom
    QVERIFY(near(image.pixel(180, 27), QColor(QStringLiteral("#e3f3fe")), 12));       // frame, top
    int separator = 0;
    for (int y = 27; y < 133; ++y)
        separator += near(image.pixel(87, y), QColor(QStringLiteral("#333333")), 20) ? 1 : 0;
    QVERIFY2(separator > 20 && separator < 100, qPrintable(QString::number(separator))); // dashed
    // Cell 1 starts one product width to the right; the third line's cells too.
    QVERIFY(near(image.pixel(191 + 9, 35), QColor(QStringLiteral("#eeeeee"))));
    QVERIFY(near(image.pixel(10, 245 + 10), QColor(QStringLiteral("#eeeeee"))));
    // Right of the grid: the scrollbar's room stays unpainted.
    QVERIFY(near(image.pixel(392, 150), Qt::white));
}

void TestMarketCanvas::cartLinkBand()
{
    PaintedShop shop(5);
    const QImage shown = shop.paint();
    QVERIFY(darkPixels(shown, QRect(250, 2, 130, 21)) > 20); // right-aligned bold text
    QCOMPARE(darkPixels(shown, QRect(0, 2, 120, 21)), 0);
    shop.data()->design.display_link_card = false;
    const QImage hidden = shop.paint();
    QCOMPARE(darkPixels(hidden, QRect(0, 0, 400, 5)), 0);
    QVERIFY(near(hidden.pixel(10, 15), QColor(QStringLiteral("#eeeeee")))); // the grid moved up
}

void TestMarketCanvas::hints()
{
    PaintedShop empty(0);
    const QImage image = empty.paint();
    QVERIFY(darkPixels(image, QRect(150, 140, 100, 40)) > 100);  // the box of the empty shop's hint
    QCOMPARE(darkPixels(image, QRect(0, 26, 18, 250)), 0);       // 20 pixels inside the content

    // Without an open site the payment settings are not usable: the hint shows
    // over the bottom strip.
    PaintedShop shop(1);
    const QImage withItems = shop.paint();
    QVERIFY(darkPixels(withItems, QRect(150, 252, 100, 22)) > 50);
}

void TestMarketCanvas::paymentHintStripKeepsItsHeight_data()
{
    QTest::addColumn<QRect>("content");
    QTest::addColumn<QRect>("strip");
    QTest::newRow("no border") << QRect(QPoint(0, 0), QPoint(399, 299)) << QRect(QPoint(20, 249), QPoint(379, 279));
    QTest::newRow("border 40") << QRect(QPoint(40, 40), QPoint(359, 259)) << QRect(QPoint(60, 209), QPoint(339, 239));
}

void TestMarketCanvas::paymentHintStripKeepsItsHeight()
{
    QFETCH(QRect, content);
    QTEST(TmsrlModuleMarketPlace::paymentHintRect(content), "strip");
}

void TestMarketCanvas::descriptionFragmentIsEscaped()
{
    MarketPlaceDesign design;
    design.desc_font_family = QStringLiteral("A\"><script>");
    const QString html = TmsrlModuleMarketPlace::descriptionFragment(design, QStringLiteral("<b>T</b> & co"),
                                                                     QStringLiteral("Sub<br>"), ColorPalette());
    QCOMPARE(html, QStringLiteral("<font style=\"font-family:A&quot;&gt;&lt;script&gt;;color:#333333;font-size:11px;\">"
                                  "<b>&lt;b&gt;T&lt;/b&gt; &amp; co</b><br>Sub&lt;br&gt;</font>"));
    QVERIFY(!TmsrlModuleMarketPlace::descriptionFragment(design, QStringLiteral("T"), QString(), ColorPalette())
                 .contains(QStringLiteral("<br>")));
}

void TestMarketCanvas::picturesLoadedForVisibleCellsOnly()
{
    ImageKindSite site;
    PaintedShop shop(0);
    shop.drawOn(&site.project);
    for (int i = 0; i < 20; ++i) {
        TmsrlDataMarketPlaceItem item;
        item.img.setRef(site.writePicture(QStringLiteral("p%1.png").arg(i), QSize(400, 200), Qt::red));
        shop.data()->market_items.items.append(item);
    }
    shop.module->loadProductImages();
    QTRY_COMPARE(shop.module->productImages().size(), 6); // visibleSlots of a 400 x 300 shop
    QCOMPARE(shop.module->productImages().first().size(), QSize(82, 41));
    const QImage image = shop.paint();
    QVERIFY(near(image.pixel(44, 70), Qt::red)); // the picture, centred in its box
    // Cropping empties the cache; pictures come back at 1.3 times the box.
    shop.data()->design.crop_thumb = true;
    shop.module->loadProductImages();
    QCOMPARE(shop.module->productImages().size(), 0);
    QTRY_COMPARE(shop.module->productImages().size(), 6);
    QCOMPARE(shop.module->productImages().first().size(), QSize(106, 53));
    const QImage cropped = shop.paint();
    QVERIFY(near(cropped.pixel(6, 31), Qt::red)); // fills the box to its corner
}

void TestMarketCanvas::paintingAddsNoLanguageEntry()
{
    PaintedShop shop(2);
    shop.paint();
    QCOMPARE(shop.data()->languageDataList().list().size(), 0);
}

void TestMarketCanvas::sheetsAndTitle()
{
    PaintedShop shop(0);
    QCOMPARE(shop.module->sheetNames(), (QStringList{"InspectorMarketPlace_general", "InspectorMarketPlace_design",
                                                     "InspectorBackground", "InspectorGeometry"}));
    QVERIFY(!shop.module->title().isEmpty());
    QVERIFY(!shop.module->applyPropertyChange(nullptr, shop.data(), shop.data()));
}

QTEST_MAIN(TestMarketCanvas)
#include "test_market_canvas.moc"
