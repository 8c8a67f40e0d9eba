// Growth of the shop's costs with its size: a site build of a shop's page in
// two languages (HTML, page data and definition scripts; picture builds only
// queued) for 10, 100 and 1,000 products with pictures, and one product edit
// (commit as an undo step, then a repaint) in a shop of 10, 100 and 1,000
// (1,000 with PAVOLINE_FULL_BENCHMARKS=1).

#include "BenchmarkSizes.h"
#include "CanvasFixture.h"
#include "ImageKindSite.h"
#include "MarketTestPage.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketListView.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPainter>
#include <QtTest>

namespace {

// Replaces the shop's products, and their texts in each given language, with generated ones. The
// lists run in parallel: entry i of a language's items belongs to product i of market_items, so
// both are cleared first and each pass appends one entry to every list. A list left uncleared
// would shift texts against products.
void fill(TmsrlDataMarketPlace &shop, int products, const QStringList &languages)
{
    shop.market_items.clear();
    for (const QString &code : languages)
        shop.languageData(code)->items.clear();
    for (int i = 0; i < products; ++i) {
        TmsrlDataMarketPlaceItem item;
        // Ten picture names are shared by all products: product 23 uses p3.png. generation()
        // writes exactly p0.png to p9.png, so the modulo and that loop must change together.
        item.img.setRef(QStringLiteral("p%1.png").arg(i % 10));
        item.price = 10 + i;
        // Must match the two entries put in options_0 for every language below.
        item.nb_option_0_vals = 2;
        // Stays two above the product's own price: product 5 costs 15 and gets "1/-1/-1=17".
        item.option_custom_prices = {QStringLiteral("1/-1/-1=%1").arg(12 + i)};
        shop.market_items.items.append(item);
        for (const QString &code : languages) {
            MarketPlaceItemTexts texts;
            texts.title = QStringLiteral("Product %1 %2").arg(i).arg(code);
            texts.description = QStringLiteral("A long description of the product, with words to index.");
            texts.options_0 = {QStringLiteral("Small"), QStringLiteral("Large")};
            shop.languageData(code)->items.append(texts);
        }
    }
}

} // namespace

// generation() works on a bare data object attached to a test page, while productEdit() and
// paint() go through a component placed on a canvas.
class BenchMarket : public QObject
{
    Q_OBJECT
private slots:
    void generation_data();
    void generation();
    void productEdit_data();
    void productEdit();
    void paint_data();
    void paint();
};

void BenchMarket::generation_data()
{
    QTest::addColumn<int>("products");
    for (int n : benchmarkSizes({10, 100}, {1000}))
        QTest::newRow(qPrintable(QString::number(n))) << n;
}

void BenchMarket::generation()
{
    QFETCH(int, products);
    const QStringList languages{QStringLiteral("fr"), QStringLiteral("en")};
    ImageKindSite site(languages);
    // Written before prepareImages() is given the folder. The red value ends at 180, within the
    // colour range.
    for (int i = 0; i < 10; ++i)
        site.writePicture(QStringLiteral("p%1.png").arg(i), QSize(320, 240), QColor(20 * i, 100, 150));
    TmsrlDataMarketPlace shop;
    MarketTestPage page(QStringLiteral("catalog.wpml"));
    shop.setPage(&page);
    fill(shop, products, languages);
    // Kept outside the measured block, so its cost is not in the result.
    shop.market_items.prepareImages(shop, site.imagesFolder());
    // One pass covers both languages, so the figure is their sum.
    QBENCHMARK {
        for (const QString &code : languages) {
            GenerationStream &stream = site.stream(code);
            shop.refreshDefinition(); // written every time
            shop.writeHtml(&stream, 1);
            shop.writeDataXml(&stream, 1);
        }
    }
}

void BenchMarket::productEdit_data()
{
    // Called directly, it adds its column and rows to the table of the benchmark about to run.
    generation_data();
}

void BenchMarket::productEdit()
{
    QFETCH(int, products);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.addBox(10, 10, 400, 300, QStringLiteral("TmsrlDataMarketPlace"));
    auto *data = static_cast<TmsrlDataMarketPlace *>(item->componentData());
    TmsrlDataMarketPlace filled;
    // Starts from the component's own data, so the push below changes the products and keeps its
    // other properties.
    filled.fromXml(data->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    fill(filled, products, {QString()});
    canvas.scene()->pushPropertiesChanged({item}, {filled.toXml(QStringLiteral("dump"))});
    InspectorMarketPlace_general sheet;
    WysiwygModuleGeneric *module = item->module();
    sheet.setScene(canvas.scene());
    // The working copy is loaded before the sheet receives it, because the sheet's list is filled
    // from it and the loop reads rows of that list.
    module->workingCopy()->copyFrom(static_cast<const WysiwygComponentData *>(module->componentData()));
    sheet.addModule(module);
    sheet.setCurrentData(module->workingCopy(), module);
    sheet.refresh(module->workingCopy(), module);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    int price = 0;
    // The price rises at each pass, so every commit carries a real change. The painter ends with
    // the pass, which frees the image for the next one.
    QBENCHMARK {
        MarketListViewItem *row = sheet.listView()->row(products / 2);
        TmsrlDataMarketPlaceItem record = row->item;
        record.price = ++price;
        row->setItem(record, QString(), row->currentTexts());
        sheet.commitItemList();
        QPainter painter(&image);
        module->paint(&painter);
    }
    // Reads the component's data, not the sheet's row, to prove that the commits arrived; price
    // still holds the last pass's value.
    QCOMPARE(data->itemAt(products / 2).price, double(price));
}

void BenchMarket::paint_data()
{
    generation_data();
}

// The canvas draws the rows it shows: the same time whatever the count.
void BenchMarket::paint()
{
    QFETCH(int, products);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.addBox(10, 10, 400, 300, QStringLiteral("TmsrlDataMarketPlace"));
    auto *data = static_cast<TmsrlDataMarketPlace *>(item->componentData());
    TmsrlDataMarketPlace filled;
    filled.fromXml(data->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    fill(filled, products, {QString()});
    canvas.scene()->pushPropertiesChanged({item}, {filled.toXml(QStringLiteral("dump"))});
    // Without this check, a push that failed would leave the benchmark timing an empty shop.
    QCOMPARE(data->market_items.count(), products);
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    QBENCHMARK {
        QPainter painter(&image);
        item->module()->paint(&painter);
    }
}

QTEST_MAIN(BenchMarket)
#include "bench_market.moc"
