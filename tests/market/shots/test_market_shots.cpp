// A page with a shop (pictures, an unavailable product), its two sheets and
// the product dialog's tabs, drawn by the real widgets. With PAVOLINE_SHOT_DIR
// set (run under Xvfb) the pictures are saved there to be looked at.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/market/InspectorMarketPlace_design.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/market/MarketListView.h"
#include "widgets/styled/StylizedButton.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QTabWidget>
#include <QtTest>

// Everything runs in one slot because each stage builds on the one before: the sheets show the
// component selected on the canvas, and the dialog edits the list of the general sheet.
class TestMarketShots : public QObject
{
    Q_OBJECT
private slots:
    void canvasSheetsAndDialog();
};

namespace {

void save(const QImage &image, const char *name)
{
    // An unset or empty variable turns saving off while the checks still run. The result of the
    // save is not looked at, so a folder that does not exist loses the pictures without failing
    // the test.
    const QByteArray folder = qgetenv("PAVOLINE_SHOT_DIR");
    if (!folder.isEmpty())
        image.save(QString::fromLocal8Bit(folder) + QLatin1Char('/') + QString::fromLatin1(name));
}

} // namespace

void TestMarketShots::canvasSheetsAndDialog()
{
    ImageKindSite site;
    const QList<QColor> colours{QColor(200, 60, 60), QColor(60, 140, 70), QColor(70, 110, 200)};
    for (int i = 0; i < colours.size(); ++i) {
        QImage picture(300, 200, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient fill(0, 0, 300, 200);
        fill.setColorAt(0, colours.at(i).lighter(150));
        fill.setColorAt(1, colours.at(i));
        painter.fillRect(picture.rect(), fill);
        // The painter has to let go of the image before it is saved, and before the image goes out
        // of scope ahead of it in the next round.
        painter.end();
        picture.save(site.imagesFolder() + QStringLiteral("product%1.png").arg(i));
    }
    // Declared after the site, so it is destroyed first and the project it points to outlives it.
    CanvasFixture canvas(640, 480);
    canvas.wireSite(&site.project);
    WysiwygComponent *item = canvas.addBox(40, 40, 400, 300, QStringLiteral("TmsrlDataMarketPlace"));
    // The cast is unchecked: it holds only as long as the type name given to addBox creates this
    // data class.
    auto *data = static_cast<TmsrlDataMarketPlace *>(item->componentData());
    // The changes are made on a copy read back from the component's own XML, and the scene
    // receives them as XML, so the live data is never edited directly.
    TmsrlDataMarketPlace copy;
    copy.fromXml(data->toXml(QStringLiteral("dump")), QStringLiteral("dump"));
    const QStringList titles{"Red chair", "Green table", "Blue lamp", "Old clock"};
    copy.market_items.clear();
    TmsrlLanguageDataMarketPlace *texts = copy.languageData(QString());
    texts->items.clear();
    for (int i = 0; i < titles.size(); ++i) {
        TmsrlDataMarketPlaceItem product;
        // Products 0 to 2 get a picture, priced 19.90, 29.90 and 39.90. Product 3 has none, costs
        // 49.90 and is the unavailable one. Texts and products are matched by position, so both
        // lists grow together.
        if (i < 3)
            product.img.setRef(QStringLiteral("product%1.png").arg(i));
        product.price = 19.9 + 10 * i;
        product.item_unavailable = i == 3;
        copy.market_items.items.append(product);
        MarketPlaceItemTexts t;
        t.title = titles.at(i);
        t.sub_title = QStringLiteral("Solid wood");
        texts->items.append(t);
    }
    canvas.scene()->pushPropertiesChanged({item}, {copy.toXml(QStringLiteral("dump"))});
    auto *module = static_cast<TmsrlModuleMarketPlace *>(item->module());
    // Three and not four, as the last product has no picture. Grabbing the page before they are
    // there would miss the colour checked below.
    QTRY_COMPARE_WITH_TIMEOUT(module->productImages().size(), 3, 10000);
    canvas.view()->reinitialize();
    item->setSelected(true);
    canvas.scene()->selectionChange(true);
    canvas.view()->showInspector();
    WysiwygInspector *inspector = canvas.view()->inspector();
    auto *general = qobject_cast<InspectorMarketPlace_general *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_general")));
    auto *design = qobject_cast<InspectorMarketPlace_design *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_design")));
    // The casts give null for an absent sheet or one of another class, so this stops the test
    // before the pointers are used.
    QVERIFY(general);
    QVERIFY(design);
    inspector->selectSheet(general);
    QTest::qWait(300);
    const QImage page = canvas.view()->grab().toImage();
    QVERIFY(!page.isNull());
    // The first product's picture shows on the canvas.
    const QColor picture = page.pixelColor(canvas.view()->mapFromScene(QPointF(40 + 1 + 1 + 43, 40 + 25 + 1 + 43)));
    // Scene point (85, 109) lies inside the first picture, a red gradient. A white or grey
    // background has equal red and blue and would fail here.
    QVERIFY2(picture.red() > picture.blue(), qPrintable(picture.name()));
    QCOMPARE(general->listView()->topLevelItemCount(), 4);
    save(page, "market_canvas.png");
    save(inspector->grab().toImage(), "market_general.png");
    inspector->selectSheet(design);
    QTest::qWait(200);
    save(inspector->grab().toImage(), "market_design.png");

    MarketItemEditDlg dialog(canvas.view(), QString());
    // The row is selected and the context set before loading, so that the dialog has a current
    // product to read.
    general->listView()->topLevelItem(0)->setSelected(true);
    dialog.setContext(general, general->listView(), 0);
    dialog.loadCurrentItem();
    dialog.addButtons[0]->click();
    dialog.addButtons[0]->click();
    dialog.show();
    QTest::qWait(200);
    save(dialog.grab().toImage(), "market_dialog_general.png");
    dialog.tabWidget->setCurrentIndex(1);
    QTest::qWait(200);
    save(dialog.grab().toImage(), "market_dialog_options.png");
    // One entry for each of the two clicks on the first add button.
    QCOMPARE(dialog.lwOption[0]->count(), 2);
}

QTEST_MAIN(TestMarketShots)
#include "test_market_shots.moc"
