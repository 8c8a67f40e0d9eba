// The shop's design sheet on a real canvas: its lists, its zone pages, and a
// change as an undo step followed by the general sheet's commit only for the
// shop that sheet shows.

#include "CanvasFixture.h"
#include "components/market/InspectorMarketPlace_design.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "model/text/TextStyle.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QStackedWidget>
#include <QUndoStack>
#include <QtTest>

// Drives the sheet as a user would, by clicks and emitted signals, and reads the result from the
// shop's data. Apart from lists(), which needs no canvas, the tests build their own Shops, so no
// selection or undo step passes from one to the next.
class TestMarketDesign : public QObject
{
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void zonePages();
    void changeIsOneStepThenOneCommit();
    void severalShopsGetTheChange();
    void descriptionFontBoxShowsTheShopFamily_data();
    void descriptionFontBoxShowsTheShopFamily();
};

namespace {

// A canvas with a row of market boxes. Build it, change the data if the test needs that, then call
// select(), which hands back the inspector the checks work on.
struct Shops {
    CanvasFixture canvas;
    QList<WysiwygComponent *> items;
    explicit Shops(int count)
    {
        // Boxes are 400 wide and start 430 apart, so the first covers x 10 to 410 and the second
        // starts at 440. They never overlap.
        for (int i = 0; i < count; ++i)
            items << canvas.addBox(10 + 430 * i, 10, 400, 300, QStringLiteral("TmsrlDataMarketPlace"));
    }
    TmsrlDataMarketPlace *data(int i) const
    {
        // The cast yields null if the box holds another kind of data. Callers use the result
        // unchecked, which relies on the component name given to addBox in the constructor.
        return dynamic_cast<TmsrlDataMarketPlace *>(items.at(i)->module()->componentData());
    }
    // Selects the boxes at the given indexes and opens the inspector on them. The flags are set
    // first, then the scene is told of the new selection, then the inspector is shown, since it
    // has to be built for the boxes now selected.
    WysiwygInspector *select(const QList<int> &which)
    {
        canvas.view()->reinitialize();
        for (int i : which)
            items.at(i)->setSelected(true);
        canvas.scene()->selectionChange(true);
        canvas.view()->showInspector();
        return canvas.view()->inspector();
    }
    // QUndoStack counts a macro as one command, so a change and its follow-up commit add one here
    // if they are grouped and two if they are not.
    int undoSteps() { return canvas.scene()->undoStack()->count(); }
};

} // namespace

void TestMarketDesign::lists_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("lastData");
    QTest::newRow("margins") << "cb_prod_image_margin" << 20 << 19;
    QTest::newRow("corners") << "cb_prod_global_corner" << 15 << 14;
    // The data of this list are font sizes and not indexes: 27 entries run from 8 to 96. In the
    // other rows the last data is the count minus one.
    QTest::newRow("sizes") << "cb_size_font_price" << 27 << 96;
    QTest::newRow("arrangements") << "cb_layout_index" << 6 << 5;
    QTest::newRow("zones") << "cb_stacked_layout" << 4 << 3;
}

void TestMarketDesign::lists()
{
    QFETCH(QString, name);
    // The sheet is made without inspector or shop, so its lists must be filled by its construction
    // alone.
    InspectorMarketPlace_design sheet;
    auto *combo = qobject_cast<QComboBox *>(sheet.control(name));
    QVERIFY(combo);
    QTEST(int(combo->count()), "count");
    QTEST(combo->itemData(combo->count() - 1).toInt(), "lastData");
    QCOMPARE(combo->itemData(0).toInt(), name == QLatin1String("cb_size_font_price") ? 8 : 0);
}

void TestMarketDesign::zonePages()
{
    Shops shops(1);
    WysiwygInspector *inspector = shops.select({0});
    QVERIFY(inspector);
    auto *sheet = qobject_cast<InspectorMarketPlace_design *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_design")));
    QVERIFY(sheet);
    QCOMPARE(sheet->pages()->currentWidget()->objectName(), QStringLiteral("page_global"));
    // The position in this list is the index in the zone chooser: 0 global, 1 description, 2
    // price, 3 image.
    const QStringList names{"page_global", "page_description", "page_price", "page_image"};
    // Starts away from page 0, which is already shown, so that each step has to change the page.
    // The last step proves the way back to the global page.
    for (int zone : {2, 3, 1, 0}) {
        sheet->zoneChooser()->setCurrentIndex(zone);
        // QComboBox sends activated for a choice by the user and not for setCurrentIndex, so the
        // test has to send it itself.
        emit sheet->zoneChooser()->activated(zone);
        QCOMPARE(sheet->pages()->currentWidget()->objectName(), names.at(zone));
    }
}

void TestMarketDesign::changeIsOneStepThenOneCommit()
{
    Shops shops(1);
    WysiwygInspector *inspector = shops.select({0});
    QVERIFY(inspector);
    auto *sheet = qobject_cast<InspectorMarketPlace_design *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_design")));
    QVERIFY(sheet);
    QVERIFY(inspector->sheet(QStringLiteral("InspectorMarketPlace_general")));
    // Taken before the click: the stamp is compared afterwards to see that the commit really ran.
    const QString definitionStamp = shops.data(0)->xml_definition.reference().synchroModification();
    const int steps = shops.undoSteps();
    auto *crop = qobject_cast<QCheckBox *>(sheet->control(QStringLiteral("cb_crop_thumbnail")));
    // click() toggles the box and sends the signals of a real click. A new shop has cropping off,
    // so one click turns it on.
    crop->click();
    QVERIFY(shops.data(0)->design.crop_thumb);
    // The design change and the general sheet's commit of its list that
    // follows it make one undo step; the commit renewed the definition.
    QCOMPARE(shops.undoSteps(), steps + 1);
    QVERIFY(shops.data(0)->xml_definition.reference().synchroModification() != definitionStamp);
    auto *vector = qobject_cast<QCheckBox *>(sheet->control(QStringLiteral("cb_text_vectorization")));
    // This setting is read from the shop itself, not from its design, so it covers a second path
    // from sheet to data.
    vector->click();
    QVERIFY(shops.data(0)->textVector());
}

void TestMarketDesign::severalShopsGetTheChange()
{
    Shops shops(2);
    WysiwygInspector *inspector = shops.select({0, 1});
    QVERIFY(inspector);
    auto *sheet = qobject_cast<InspectorMarketPlace_design *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_design")));
    auto *margin = qobject_cast<QComboBox *>(sheet->control(QStringLiteral("cb_prod_image_margin")));
    // Counted after the selection, so that only what the margin change adds is measured.
    const int steps = shops.undoSteps();
    margin->setCurrentIndex(7);
    emit margin->activated(7);
    // Index 7 of the margin list stands for a margin of 7, and both selected shops must receive
    // it.
    QCOMPARE(shops.data(0)->design.prod_img_margin, 7);
    QCOMPARE(shops.data(1)->design.prod_img_margin, 7);
    // No product list is committed onto a shop the general sheet does not show.
    QCOMPARE(shops.undoSteps(), steps + 1);
    QCOMPARE(shops.data(0)->market_items.count(), 4);
    QCOMPARE(shops.data(1)->market_items.count(), 4);
}

// The description's font box names the shop's family, one this system
// lacks too; a change of another setting keeps that family.
void TestMarketDesign::descriptionFontBoxShowsTheShopFamily_data()
{
    QTest::addColumn<QString>("family");
    // The row below reads index 3, so at least four families are needed. On fewer, the check fails
    // and returns before the list is read.
    QVERIFY(TextStyle::fontFamilies().size() > 3);
    QTest::newRow("a family of the list") << TextStyle::fontFamilies().at(3);
    QTest::newRow("a family not installed") << QStringLiteral("Nowhere Grotesk");
}

void TestMarketDesign::descriptionFontBoxShowsTheShopFamily()
{
    QFETCH(QString, family);
    Shops shops(1);
    // Set before select(), because the sheet takes its values from the shop when the inspector is
    // shown.
    shops.data(0)->design.desc_font_family = family;
    WysiwygInspector *inspector = shops.select({0});
    QVERIFY(inspector);
    auto *sheet = qobject_cast<InspectorMarketPlace_design *>(inspector->sheet(QStringLiteral("InspectorMarketPlace_design")));
    QVERIFY(sheet);
    auto *font = qobject_cast<QFontComboBox *>(sheet->control(QStringLiteral("cb_font_desc")));
    QVERIFY(font);
    QCOMPARE(font->currentText(), family);
    // Changes an unrelated setting. If the sheet then wrote back a substitute from its font box,
    // the family that is not installed would be lost here.
    qobject_cast<QCheckBox *>(sheet->control(QStringLiteral("cb_crop_thumbnail")))->click();
    QVERIFY(shops.data(0)->design.crop_thumb);
    QCOMPARE(shops.data(0)->design.desc_font_family, family);
}

// With the widgets module in use, this main creates a QApplication, which the sheets and the
// canvas need.
QTEST_MAIN(TestMarketDesign)
#include "test_market_design.moc"
