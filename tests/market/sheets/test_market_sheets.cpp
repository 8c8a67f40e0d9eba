// The shop's product list, general sheet and product dialog on a real canvas:
// every edit is one undo step and keeps products and texts aligned.

#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"
#include "components/market/InspectorMarketPlace_general.h"
#include "components/market/MarketItemEditDlg.h"
#include "components/market/MarketListView.h"
#include "components/market/TmsrlDataMarketPlace.h"
#include "components/market/TmsrlLanguageDataMarketPlace.h"
#include "components/market/TmsrlModuleMarketPlace.h"
#include "project/core/WebProject.h"
#include "project/market/MarketSettings.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

// Drives the shop through its sheet and dialog, then compares what the shop stores with what the
// list shows. This fixture puts a shop on a canvas and binds a sheet to the module's working copy;
// edits change list rows or dialog fields, and a commit carries them into the stored component
// data as an undo step. Its helpers read the stored side through data() and titles(), and the view
// side through the list. Since refresh() overwrites the working copy from the stored data, it has
// to follow any direct change to that data.
struct ShopCanvas {
    CanvasFixture canvas;
    WysiwygComponent *item;
    InspectorMarketPlace_general sheet;

    // Members are built in declaration order: the canvas must exist before addBox runs, and the
    // sheet before refresh() binds it.
    ShopCanvas() : item(canvas.addBox(20, 20, 400, 300, QStringLiteral("TmsrlDataMarketPlace"))) { refresh(); }
    // This is the stored data, not the working copy the sheet edits. It is looked up on each call,
    // and the cast gives null if the module holds another type.
    TmsrlDataMarketPlace *data() const { return dynamic_cast<TmsrlDataMarketPlace *>(item->module()->componentData()); }
    // The working copy is filled before the sheet is bound and refreshed, otherwise the list would
    // show the copy's earlier state. Old bindings are cleared first so that repeated calls don't
    // add the module on top of them.
    void refresh()
    {
        WysiwygModuleGeneric *module = item->module();
        sheet.setScene(canvas.scene());
        sheet.clearBindings();
        module->workingCopy()->copyFrom(static_cast<const WysiwygComponentData *>(module->componentData()));
        sheet.addModule(module);
        sheet.setCurrentData(module->workingCopy(), module);
        sheet.refresh(module->workingCopy(), module);
    }
    // QUndoStack::count() includes undone commands, so tests take a starting count before an edit
    // and compare right after it, not after an undo.
    int undoSteps() { return canvas.scene()->undoStack()->count(); }
    // Walks the products but takes each title from the default language's texts at the same
    // position, so a shift between the two lists shows up as a wrong title. A question mark stands
    // in when that language has no texts.
    QStringList titles()
    {
        QStringList out;
        const TmsrlLanguageDataMarketPlace *texts = data()->findLanguageData(QString());
        for (int i = 0; i < data()->market_items.count(); ++i)
            out << (texts ? texts->itemTextsAt(i).title : QStringLiteral("?"));
        return out;
    }
    void select(const QList<int> &rows)
    {
        MarketListView *list = sheet.listView();
        list->clearSelection();
        for (int r : rows)
            list->topLevelItem(r)->setSelected(true);
    }
    // Qt promises no order for selectedItems(), so the row numbers are sorted before they are
    // compared.
    QList<int> selectedRows()
    {
        QList<int> rows;
        for (QTreeWidgetItem *row : sheet.listView()->selectedItems())
            rows << sheet.listView()->indexOfTopLevelItem(row);
        std::sort(rows.begin(), rows.end());
        return rows;
    }
};

// Reads the titles from the view alone. Comparing them with titles() shows whether list and stored
// data agree.
QStringList rowTitles(MarketListView *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data fills the table
// for the slot of the same name. Each test builds its own objects, so none relies on an earlier
// one.
class TestMarketSheets : public QObject
{
    Q_OBJECT
private slots:
    void newShopHasFourSamples();
    void addIsOneStepAndAlignsTexts();
    void productEditsUndoAndRedoExactly();
    void removeSelectsNeighbour_data();
    void removeSelectsNeighbour();
    void moveRows_data();
    void moveRows();
    void stampRenewedOnlyByMembershipChanges();
    void columnTexts_data();
    void columnTexts();
    void keysOfTheList();
    void deleteKeyRemovesOnce();
    void settingsWithoutDialogDoesNothing();
    void dialogRoundTrip();
    void dialogPricesFollowTheCurrency_data();
    void dialogPricesFollowTheCurrency();
    void dialogNavigationAndSaveQuestion();
    void dialogPadsMissingValueNames();
    void dialogCustomPrices();
    void invalidSequenceOnlyForATypedPrice();
};

void TestMarketSheets::newShopHasFourSamples()
{
    ShopCanvas shop;
    QCOMPARE(shop.data()->geometry().size, QSize(420, 320));
    QCOMPARE(shop.titles(), (QStringList{"New item 1", "New item 2", "New item 3", "New item 4"}));
    QCOMPARE(rowTitles(shop.sheet.listView()), shop.titles());
    // Only the part before the first space is compared, so whatever follows the amount in the
    // price column doesn't matter.
    QCOMPARE(shop.sheet.listView()->topLevelItem(0)->text(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("0.00"));
}

void TestMarketSheets::addIsOneStepAndAlignsTexts()
{
    ShopCanvas shop;
    // A second language: its texts must follow the products by position.
    shop.data()->languageData(QStringLiteral("xx"));
    // One step must cover both the new product and its texts, so that a single undo takes the
    // count from 5 back to 4.
    const int steps = shop.undoSteps();
    shop.sheet.addMarketItem();
    QCOMPARE(shop.undoSteps(), steps + 1);
    QCOMPARE(shop.data()->market_items.count(), 5);
    QCOMPARE(shop.titles().last(), QStringLiteral("New item 5"));
    shop.canvas.scene()->undoStack()->undo();
    QCOMPARE(shop.data()->market_items.count(), 4);
}

// The shop takes its working copy's state in memory when an edit is
// committed: it must hold what reading the copy's dump gives, and undo and
// redo must bring back each stored form exactly.
void TestMarketSheets::productEditsUndoAndRedoExactly()
{
    ShopCanvas shop;
    shop.data()->languageData(QStringLiteral("xx"));
    // A shop that has been built once: its definition has a publication stamp
    // (a dump without one would leave the stamp of a later edit in place).
    shop.data()->refreshDefinition();
    // refreshDefinition() was called on the stored data directly, so the working copy has to be
    // filled again or the commit would start from the older state.
    shop.refresh();
    const QString tag = QStringLiteral("dump");
    const QString original = shop.data()->toXml(tag, true);
    auto *copy = dynamic_cast<TmsrlDataMarketPlace *>(shop.item->module()->workingCopy());
    QVERIFY(copy);

    MarketListViewItem *row = shop.sheet.listView()->row(1);
    TmsrlDataMarketPlaceItem record = row->item;
    record.price = 1234.5;
    // The number of values and the list of names are separate fields; both are set to two here so
    // that they agree.
    record.nb_option_0_vals = 2;
    MarketPlaceItemTexts texts = row->currentTexts();
    texts.title = QStringLiteral("Chair");
    texts.options_0 = {QStringLiteral("Oak"), QStringLiteral("Pine")};
    row->setItem(record, shop.sheet.currentLanguage(), texts);
    // setItem() is given only the row's new contents; the commit is what brings them into the
    // shop, as the comparison with the stored dump then checks.
    shop.sheet.commitItemList();
    const QString edited = shop.data()->toXml(tag, true);
    QCOMPARE(edited, copy->toXml(tag, true));
    // Reading the dump into a fresh object and writing it again must give the same text, so
    // nothing stored is lost or altered on the way through XML.
    TmsrlDataMarketPlace reread;
    reread.fromXml(edited, tag);
    QCOMPARE(reread.toXml(tag, true), edited);
    QCOMPARE(shop.titles().at(1), QStringLiteral("Chair"));
    QCOMPARE(shop.data()->itemAt(1).price, 1234.5);

    // The sheet goes on editing its copy: the shop keeps what was committed.
    copy->languageData(shop.sheet.currentLanguage())->items.clear();
    copy->market_items.clear();
    QCOMPARE(shop.data()->toXml(tag, true), edited);

    shop.canvas.scene()->undoStack()->undo();
    QCOMPARE(shop.data()->toXml(tag, true), original);
    shop.canvas.scene()->undoStack()->redo();
    QCOMPARE(shop.data()->toXml(tag, true), edited);
    // The second undo checks that the redo left the step able to restore the original form once
    // more.
    shop.canvas.scene()->undoStack()->undo();
    QCOMPARE(shop.data()->toXml(tag, true), original);
}

void TestMarketSheets::removeSelectsNeighbour_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QList<int>>("selectedAfter");
    // Removing rows 2 and 3 leaves rows 0 and 1, and the selection lands on 1, the last one left.
    // Removing row 0 selects the new row 0, and an emptied list has no selection.
    QTest::newRow("rows 2 and 3 of 4") << QList<int>{2, 3} << QStringList{"New item 1", "New item 2"} << QList<int>{1};
    QTest::newRow("first row") << QList<int>{0} << QStringList{"New item 2", "New item 3", "New item 4"}
                               << QList<int>{0};
    QTest::newRow("every row") << QList<int>{0, 1, 2, 3} << QStringList{} << QList<int>{};
}

void TestMarketSheets::removeSelectsNeighbour()
{
    QFETCH(QList<int>, selected);
    ShopCanvas shop;
    shop.select(selected);
    const int steps = shop.undoSteps();
    shop.sheet.removeMarketItem();
    QCOMPARE(shop.undoSteps(), steps + 1);
    QTEST(shop.titles(), "left");
    QTEST(rowTitles(shop.sheet.listView()), "left");
    QTEST(shop.selectedRows(), "selectedAfter");
    // Several rows removed together come back with one undo, so the count must be 4 again
    // whichever rows were selected.
    shop.canvas.scene()->undoStack()->undo();
    QCOMPARE(shop.data()->market_items.count(), 4);
}

void TestMarketSheets::moveRows_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QStringList>("order");
    // The row expected to be current after the move, with -2 meaning that it isn't checked.
    QTest::addColumn<int>("current");
    // The block 1,2 moves above row 0 and the current row is its leading one: 0 going up, and 3,
    // the block's last row, going down.
    QTest::newRow("1,2 up") << QList<int>{1, 2} << true << QStringList{"New item 2", "New item 3", "New item 1", "New item 4"} << 0;
    QTest::newRow("1,2 down") << QList<int>{1, 2} << false << QStringList{"New item 1", "New item 4", "New item 2", "New item 3"} << 3;
    // Row 0 is already at the top, and that holds back the whole selection: row 2 doesn't move
    // either.
    QTest::newRow("0,2 up does nothing") << QList<int>{0, 2} << true << QStringList{"New item 1", "New item 2", "New item 3", "New item 4"} << -2;
    // The result is that of moving the lower row first: 2 swaps with 3, then 0 swaps with 1,
    // giving 2, 1, 4, 3.
    QTest::newRow("0,2 down") << QList<int>{0, 2} << false << QStringList{"New item 2", "New item 1", "New item 4", "New item 3"} << -2;
}

void TestMarketSheets::moveRows()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, up);
    QFETCH(int, current);
    ShopCanvas shop;
    shop.select(selected);
    const int steps = shop.undoSteps();
    if (up)
        shop.sheet.upCurrentMarketItem();
    else
        shop.sheet.downCurrentMarketItem();
    QTEST(rowTitles(shop.sheet.listView()), "order");
    QTEST(shop.titles(), "order");
    // A step is expected even for the table row where nothing moves.
    QCOMPARE(shop.undoSteps(), steps + 1);
    if (current >= -1)
        QCOMPARE(shop.sheet.listView()->indexOfTopLevelItem(shop.sheet.listView()->currentItem()), current);
}

// The id changes when a product is added and when a move is asked for, but a plain commit of the
// list keeps it.
void TestMarketSheets::stampRenewedOnlyByMembershipChanges()
{
    ShopCanvas shop;
    QString stamp = shop.data()->criticalIdModif();
    shop.sheet.addMarketItem();
    QVERIFY(shop.data()->criticalIdModif() != stamp);
    stamp = shop.data()->criticalIdModif();
    shop.sheet.commitItemList();
    QCOMPARE(shop.data()->criticalIdModif(), stamp);
    // Lets some time pass, so that an id drawn from the clock can't come out equal to the one
    // before.
    QTest::qWait(2);
    shop.select({});
    shop.sheet.downCurrentMarketItem(); // nothing moves, still a new id
    QVERIFY(shop.data()->criticalIdModif() != stamp);
}

void TestMarketSheets::columnTexts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("unavailable");
    QTest::addColumn<QString>("column0");
    QTest::addColumn<QString>("price0");
    QTest::newRow("titled") << "Chair" << "C1" << 12.5 << false << "Chair" << "12.50";
    // The first column falls back from the title to the code in brackets, and to a fixed text when
    // both are empty.
    QTest::newRow("code only") << "" << "C1" << 0.0 << false << "[C1]" << "0.00";
    QTest::newRow("nothing") << "" << "" << 1234567.0 << false << "Untitled Item" << "1234567.00";
    // For an unavailable product the price column shows X in place of the amount, here 3.0.
    QTest::newRow("unavailable") << "A" << "" << 3.0 << true << "A" << "X";
}

void TestMarketSheets::columnTexts()
{
    QFETCH(QString, title);
    QFETCH(QString, code);
    QFETCH(double, price);
    QFETCH(bool, unavailable);
    MarketListView list;
    // The list owns the row it is given as parent, so the test must not delete it.
    auto *row = new MarketListViewItem(&list);
    TmsrlDataMarketPlaceItem record;
    record.code_product = code;
    record.price = price;
    record.item_unavailable = unavailable;
    MarketPlaceItemTexts texts;
    texts.title = title;
    row->setItem(record, QString(), texts);
    QTEST(row->text(0), "column0");
    QTEST(row->text(1).section(QLatin1Char(' '), 0, 0), "price0");
    // Texts were set for the default language only; asking for another one gives an empty title,
    // not the default language's.
    QVERIFY(row->texts(QStringLiteral("de")).title.isEmpty());
    QCOMPARE(row->texts(QString()).title, title);
}

void TestMarketSheets::keysOfTheList()
{
    MarketListView list;
    new MarketListViewItem(&list);
    new MarketListViewItem(&list);
    // The Down key moves on from the current row, so row 0 is made current before the keys are
    // sent.
    list.setCurrentItem(list.topLevelItem(0));
    QSignalSpy returns(&list, &MarketListView::sig_keyReturn);
    QSignalSpy doubles(&list, &MarketListView::sig_keyDoubleClic);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(returns.size(), 1);
    QTest::keyClick(&list, Qt::Key_Down);
    QCOMPARE(list.indexOfTopLevelItem(list.currentItem()), 1);
    // Emits Qt's own signal instead of simulating mouse clicks, which is enough to check that the
    // list passes it on as its own.
    emit list.itemDoubleClicked(list.topLevelItem(1), 1);
    QCOMPARE(doubles.size(), 1);
}

void TestMarketSheets::deleteKeyRemovesOnce()
{
    ShopCanvas shop;
    // A widget can only take the keyboard focus while it is shown, and the shortcut is accepted
    // only when the list has it.
    shop.sheet.show();
    shop.select({1});
    QVERIFY(!shop.sheet.handleShortcut(QKeySequence(QKeySequence::Delete))); // no focus: not consumed
    shop.sheet.listView()->setFocus();
    shop.sheet.activateWindow();
    // Window activation arrives through the event loop, so the focus is polled for instead of
    // being checked once.
    QTRY_VERIFY(shop.sheet.listView()->hasFocus());
    // The canvas's delete action and the list's own shortcut for one key press.
    QVERIFY(shop.sheet.handleShortcut(QKeySequence(QKeySequence::Delete)));
    QTest::keyClick(shop.sheet.listView(), Qt::Key_Delete);
    QTRY_COMPARE(shop.data()->market_items.count(), 3);
    // Gives a second, delayed removal time to run; without this wait the count could still read 3
    // just before dropping to 2.
    QTest::qWait(20);
    QCOMPARE(shop.data()->market_items.count(), 3);
    QCOMPARE(shop.titles(), (QStringList{"New item 1", "New item 3", "New item 4"}));
    QVERIFY(shop.sheet.handleShortcut(QKeySequence(QKeySequence::SelectAll)));
    QCOMPARE(shop.selectedRows().size(), 3);
}

void TestMarketSheets::settingsWithoutDialogDoesNothing()
{
    ShopCanvas shop;
    const int steps = shop.undoSteps();
    // The test gives the sheet no dialog, so the click has nothing to open and must not leave an
    // undo step.
    shop.sheet.settingsButton()->click();
    QCOMPARE(shop.undoSteps(), steps);
}

void TestMarketSheets::dialogRoundTrip()
{
    ShopCanvas shop;
    MarketItemEditDlg dialog(nullptr, QString());
    dialog.setContext(&shop.sheet, shop.sheet.listView(), 1);
    dialog.loadCurrentItem();
    // Loading fills the same fields the user edits, and that alone must not count as a change, or
    // moving between products would ask to save each time.
    QVERIFY(!dialog.isModified());
    QCOMPARE(dialog.edit_title->text(), QStringLiteral("New item 2"));
    dialog.edit_title->setText(QStringLiteral("Chair"));
    dialog.pteDescription->setPlainText(QStringLiteral("Oak\nchair"));
    dialog.edit_price->setValue(1234567.89);
    dialog.leWeight->setValue(2.125);
    dialog.cbUnavailableItem->setChecked(true);
    dialog.edit_code_product->setText(QStringLiteral("  ABCDEFGHIJKLMNOPQ  "));
    QVERIFY(dialog.isModified());
    const int steps = shop.undoSteps();
    dialog.storeCurrentItem();
    QCOMPARE(shop.undoSteps(), steps + 1);
    const TmsrlDataMarketPlaceItem stored = shop.data()->itemAt(1);
    QCOMPARE(stored.price, 1234567.89);
    QCOMPARE(stored.weight, 2.125);
    QVERIFY(stored.item_unavailable);
    // Outer spaces are removed and the rest is cut to 13 characters: of the 17 letters A to Q, A
    // to M remain.
    QCOMPARE(stored.code_product, QStringLiteral("ABCDEFGHIJKLM"));
    QCOMPARE(shop.data()->findLanguageData(QString())->itemTextsAt(1).description, QStringLiteral("Oak\nchair"));
    QCOMPARE(shop.titles().at(1), QStringLiteral("Chair"));
    // The first store clears the modified state, so storing again without an edit adds nothing to
    // the undo stack.
    dialog.storeCurrentItem(); // nothing modified: no step
    QCOMPARE(shop.undoSteps(), steps + 1);
}

// Prices are typed with the currency's decimals: whole yen, dinars of
// Tunisia to the thousandth.
void TestMarketSheets::dialogPricesFollowTheCurrency_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("decimals");
    QTest::newRow("yen") << "JPY" << 0;
    QTest::newRow("euro") << "EUR" << 2;
    QTest::newRow("Tunisian dinar") << "TND" << 3;
}

void TestMarketSheets::dialogPricesFollowTheCurrency()
{
    QFETCH(QString, code);
    QFETCH(int, decimals);
    // Declared before the site so that it is destroyed after it: the folder is still there while
    // the site closes.
    QTemporaryDir folder;
    WebProject site;
    site.open(folder.path() + QLatin1Char('/'), true);
    // The dialog works on the site of the window it opens over.
    QWidget window;
    WidgetSite::lend(&window, &site);
    MarketSettings *settings = MarketSettings::instance(&site);
    QVERIFY(settings);
    // The currency is set before the dialog is built, because the test reads the decimals straight
    // after construction. The normal and the custom price field must both follow it.
    settings->setCurrencyCode(code);
    {
        MarketItemEditDlg dialog(&window, QString());
        QCOMPARE(dialog.edit_price->decimals(), decimals);
        QCOMPARE(dialog.leCustomPrice->decimals(), decimals);
    }
}

void TestMarketSheets::dialogNavigationAndSaveQuestion()
{
    ShopCanvas shop;
    ScriptedAnswerer answers;
    MarketItemEditDlg dialog(nullptr, QString());
    dialog.setContext(&shop.sheet, shop.sheet.listView(), 0);
    dialog.loadCurrentItem();
    QVERIFY(!dialog.bt_previous->isEnabled());
    QVERIFY(dialog.bt_next->isEnabled());
    // Asking for the row before the first leaves the index at 0, even when the method is called
    // directly and not through the disabled button.
    dialog.onPreviousItem();
    QCOMPARE(dialog.currentIndex(), 0);

    dialog.edit_title->setText(QStringLiteral("Kept"));
    // The answer is queued before the move, since the question comes up inside onNextItem(). Yes
    // stores the edit in row 0 before going on to row 1.
    answers.pushCode(QDialogButtonBox::Yes);
    dialog.onNextItem();
    QCOMPARE(dialog.currentIndex(), 1);
    QCOMPARE(shop.titles().at(0), QStringLiteral("Kept"));
    dialog.edit_title->setText(QStringLiteral("Lost"));
    // No still moves on but drops the edit, so row 1 keeps its stored title.
    answers.pushCode(QDialogButtonBox::No);
    dialog.onNextItem();
    QCOMPARE(dialog.currentIndex(), 2);
    QCOMPARE(shop.titles().at(1), QStringLiteral("New item 2"));
    dialog.onNextItem();
    QCOMPARE(dialog.currentIndex(), 3);
    QVERIFY(!dialog.bt_next->isEnabled());
    dialog.onNextItem();
    QCOMPARE(dialog.currentIndex(), 3);
    // Two questions for the two edited products: moves from an unchanged product, or past either
    // end, ask nothing.
    QCOMPARE(answers.asked().size(), 2);
}

void TestMarketSheets::dialogPadsMissingValueNames()
{
    ShopCanvas shop;
    MarketListViewItem *row = shop.sheet.listView()->row(0);
    TmsrlDataMarketPlaceItem record = row->item;
    // Announces four values while only one name is given, so the dialog has three names to supply.
    record.nb_option_1_vals = 4;
    MarketPlaceItemTexts texts = row->currentTexts();
    texts.options_1 = {QStringLiteral("S")};
    row->setItem(record, QString(), texts);
    MarketItemEditDlg dialog(nullptr, QString());
    dialog.setContext(&shop.sheet, shop.sheet.listView(), 0);
    dialog.loadCurrentItem();
    QCOMPARE(dialog.lwOption[1]->count(), 4);
    // Supplied names carry the zero-based row number, so the fourth value is Option 3.
    QCOMPARE(dialog.lwOption[1]->item(3)->text(), QStringLiteral("Option 3"));
    QVERIFY(dialog.lwOption[1]->item(0)->flags() & Qt::ItemIsEditable);
    // A value renamed with ";" keeps its place.
    dialog.lwOption[1]->item(1)->setText(QStringLiteral("red;blue"));
    dialog.storeCurrentItem();
    // The semicolon is stored as a comma, so the renamed value stays one entry and the list keeps
    // its four names in order.
    QCOMPARE(shop.data()->findLanguageData(QString())->itemTextsAt(0).options_1,
             (QStringList{"S", "red,blue", "Option 2", "Option 3"}));
}

void TestMarketSheets::dialogCustomPrices()
{
    ShopCanvas shop;
    MarketItemEditDlg dialog(nullptr, QString());
    dialog.setContext(&shop.sheet, shop.sheet.listView(), 0);
    dialog.loadCurrentItem();
    // Two values in option 1.
    dialog.addButtons[0]->click();
    dialog.addButtons[0]->click();
    QCOMPARE(dialog.lwOption[0]->count(), 2);
    QCOMPARE(dialog.lwOption[0]->item(1)->text(), QStringLiteral("New option value 2"));
    dialog.lwOption[0]->setCurrentRow(1);
    // Row 1 of the first option is chosen, and the two options without values each give -1.
    QCOMPARE(dialog.currentCombinationKey(), QStringLiteral("1/-1/-1"));
    QVERIFY(dialog.cbCustomPrice->isEnabled());
    dialog.cbCustomPrice->setChecked(true);
    dialog.leCustomPrice->setValue(1234567);
    // Called by hand because setValue() doesn't emit editingFinished, which Qt sends when Enter is
    // pressed or the field loses focus.
    dialog.on_leCustomPrice_editingFinished();
    QCOMPARE(dialog.workingItem().option_custom_prices, QStringList{"1/-1/-1=1234567"});
    // Back on row 1 the price shows again; a price of 0 removes the entry.
    dialog.lwOption[0]->setCurrentRow(0);
    // Row 0 has no entry of its own, so the field must show 0 and not keep the price of row 1.
    QCOMPARE(dialog.leCustomPrice->value(), 0.0);
    dialog.lwOption[0]->setCurrentRow(1);
    QCOMPARE(dialog.leCustomPrice->value(), 1234567.0);
    QVERIFY(dialog.cbCustomPrice->isChecked());
    // Removing row 0 renumbers the entry of row 1.
    dialog.lwOption[0]->setCurrentRow(0);
    dialog.removeButtons[0]->click();
    // The price belongs to the value, not to the row number: once row 0 is gone, key 1/-1/-1
    // becomes 0/-1/-1 with its price unchanged.
    QCOMPARE(dialog.workingItem().option_custom_prices, QStringList{"0/-1/-1=1234567"});
    QCOMPARE(dialog.workingItem().nb_option_0_vals, 1);
    dialog.storeCurrentItem();
    QCOMPARE(shop.data()->itemAt(0).option_custom_prices, QStringList{"0/-1/-1=1234567"});
    dialog.lwOption[0]->setCurrentRow(0);
    dialog.leCustomPrice->setValue(0);
    dialog.on_leCustomPrice_editingFinished();
    QVERIFY(dialog.workingItem().option_custom_prices.isEmpty());
}

void TestMarketSheets::invalidSequenceOnlyForATypedPrice()
{
    ShopCanvas shop;
    ScriptedAnswerer answers;
    MarketItemEditDlg dialog(nullptr, QString());
    dialog.setContext(&shop.sheet, shop.sheet.listView(), 0);
    dialog.loadCurrentItem();
    dialog.addButtons[0]->click();
    // The option has one value but none is selected, so no combination can be named and the key is
    // empty.
    dialog.lwOption[0]->clearSelection();
    QVERIFY(dialog.currentCombinationKey().isEmpty());
    // With the price still at 0 there is nothing to lose, so the missing choice passes without a
    // message.
    dialog.on_leCustomPrice_editingFinished();
    QCOMPARE(answers.asked().size(), 0);
    dialog.leCustomPrice->setValue(5);
    // A typed price without a full combination brings up one message, answered here in advance,
    // and no entry is written.
    answers.pushCode(QDialogButtonBox::Ok);
    dialog.on_leCustomPrice_editingFinished();
    QCOMPARE(answers.asked().size(), 1);
    QVERIFY(dialog.workingItem().option_custom_prices.isEmpty());
}

QTEST_MAIN(TestMarketSheets)
#include "test_market_sheets.moc"
