// The dynamic menu's two sheets on a real canvas: the entry panel and its
// buttons, moves among siblings, label typing as undo steps, the Delete key,
// and the design sheet's combos and bindings over two menus.

#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"
#include "components/dynmenu/DynMenuTreeItem.h"
#include "components/dynmenu/DynMenuTreeView.h"
#include "components/dynmenu/InspectorDynMenu_design.h"
#include "components/dynmenu/InspectorDynMenu_general.h"
#include "components/dynmenu/TmsrlDataDynMenu.h"
#include "components/dynmenu/TmsrlLanguageDataDynMenu.h"
#include "components/dynmenu/TmsrlModuleDynMenu.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/links/TmsrlLinkDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>
#include <QtTest>

namespace {

// A canvas with a number of menus for the sheets to work on. Each module has two sets of values:
// the working copy a sheet edits and the component data the canvas stores. The tests mostly check
// the stored one, so an edit that never gets past the working copy fails. The items are plain
// pointers to boxes added to the canvas, and nothing here deletes them.
struct MenuCanvas {
    CanvasFixture canvas;
    QList<WysiwygComponent *> items;

    explicit MenuCanvas(int count)
    {
        // The boxes start 60 pixels apart and are 30 high, at 20 and 80 for two menus, so they do
        // not overlap.
        for (int i = 0; i < count; ++i)
            items.append(canvas.addBox(20, 20 + 60 * i, 200, 30, QStringLiteral("TmsrlDataDynMenu")));
    }
    TmsrlDataDynMenu *copy(int i) const
    {
        return dynamic_cast<TmsrlDataDynMenu *>(items.at(i)->module()->workingCopy());
    }
    // The pointer is fetched anew on each call, so a test that reads after an edit or an undo gets
    // the data the module holds at that moment. It is null if the component is not a dynamic menu.
    TmsrlDataDynMenu *data(int i) const
    {
        return dynamic_cast<TmsrlDataDynMenu *>(items.at(i)->module()->componentData());
    }
    // As the inspector refreshes a sheet: the working copies start from the
    // stored values, then each module is bound.
    void refresh(WysiwygInspectorSheet &sheet, int count = 1)
    {
        sheet.setScene(canvas.scene());
        // Old bindings go first, so a second refresh does not bind a module twice. The copy from
        // the stored values must come before the sheet is refreshed, because the sheet shows the
        // working copy. A sheet for a single menu is also told which data is current; one that
        // accepts several gets its modules through addModule() alone.
        sheet.clearBindings();
        for (int i = 0; i < count; ++i) {
            WysiwygModuleGeneric *module = items.at(i)->module();
            module->workingCopy()->copyFrom(static_cast<const WysiwygComponentData *>(module->componentData()));
            sheet.addModule(module);
            if (!sheet.acceptsMultiSelection())
                sheet.setCurrentData(module->workingCopy(), module);
            sheet.refresh(module->workingCopy(), module);
        }
    }
    // Counts the steps on the stack, undone ones included, so a comparison with an earlier count
    // is meaningful before undo() is called and not after it.
    int undoSteps() { return canvas.scene()->undoStack()->count(); }
    // Labels come in the order of the stored list, a parent before its children. The first sample
    // entry has three sub-entries, so "sample_menu 1" is at 0, "sample_menu 2" at 4 and
    // "sample_menu 3" at 5.
    QStringList storedLabels(int i = 0)
    {
        QStringList out;
        for (const DynMenuItem &item : data(i)->languageData(QString())->items())
            out << item.label();
        return out;
    }
};

// The menu's first-level entries are children of the tree's root item and not top-level items of
// the widget. Tests ask for the entry again after a refresh, as the old pointer may belong to a
// tree that has been rebuilt. An index past the end gives null.
QTreeWidgetItem *topEntry(InspectorDynMenu_general &sheet, int i)
{
    return sheet.tree()->rootItem()->child(i);
}

} // namespace

class TestDynMenuSheets : public QObject
{
    Q_OBJECT
private slots:
    void rootDisablesThePanel();
    void moveAmongSiblings_data();
    void moveAmongSiblings();
    void typingIsOneStepPerKey();
    void addAndRemoveThroughButtons();
    void deleteKeyRemovesTheEntryNotTheComponent();
    void orientationCombo();
    void menuKeepsItsSize_data();
    void menuKeepsItsSize();
    void linkOfAnEntry();
    void designCombos();
    void designEditsEverySelectedMenu();
    void sheetsAreOffered();
};

void TestDynMenuSheets::rootDisablesThePanel()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    sheet.tree()->setCurrentItem(topEntry(sheet, 0));
    QVERIFY(sheet.labelEdit()->isEnabled());
    QCOMPARE(sheet.labelEdit()->text(), QStringLiteral("sample_menu 1"));
    QCOMPARE(sheet.linkDescription()->text(), HyperLink().displayText(nullptr, false));
    QVERIFY(sheet.removeButton()->isEnabled());
    // The first entry has nothing above it, so up is off while down is on.
    QVERIFY(!sheet.upButton()->isEnabled());
    QVERIFY(sheet.downButton()->isEnabled());
    sheet.tree()->setCurrentItem(sheet.tree()->rootItem());
    QVERIFY(!sheet.labelEdit()->isEnabled());
    QVERIFY(!sheet.linkButton()->isEnabled());
    QVERIFY(!sheet.linkDescription()->isEnabled());
    QCOMPARE(sheet.labelEdit()->text(), QString());
    QCOMPARE(sheet.linkDescription()->text(), QString());
    QVERIFY(!sheet.removeButton()->isEnabled());
    QVERIFY(!sheet.upButton()->isEnabled());
    QVERIFY(!sheet.downButton()->isEnabled());
    // Adding is the one action left on the root, since a new entry needs no selected one. The
    // label and link texts must be emptied as well as disabled, or they would still show the entry
    // selected before.
    QVERIFY(sheet.addButton()->isEnabled());
}

// The order lists the last characters of the sample labels. The first entry can't go up and the
// last can't go down: there is no wrap to the other end, and such a call must leave the order
// alone.
void TestDynMenuSheets::moveAmongSiblings_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("order");
    QTest::newRow("B up") << 1 << true << QStringLiteral("2,1,3");
    QTest::newRow("B down") << 1 << false << QStringLiteral("1,3,2");
    QTest::newRow("A up: nothing") << 0 << true << QStringLiteral("1,2,3");
    QTest::newRow("C down: nothing") << 2 << false << QStringLiteral("1,2,3");
}

void TestDynMenuSheets::moveAmongSiblings()
{
    QFETCH(int, current);
    QFETCH(bool, up);
    QFETCH(QString, order);
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    const int before = m.undoSteps();
    sheet.tree()->setCurrentItem(topEntry(sheet, current));
    // The slots are called directly because the buttons are disabled at the ends, so a click could
    // not reach the cases where nothing may move.
    if (up)
        sheet.onItemUp();
    else
        sheet.onItemDown();
    QStringList shown;
    QStringList stored;
    for (int i = 0; i < 3; ++i)
        shown << topEntry(sheet, i)->text(0).right(1);
    const QList<DynMenuNode> &roots = m.data(0)->menuData().nodes();
    // Nodes show the labels that were last loaded, so the stored language is loaded before they
    // are read. This checks that nodes and label records moved together; if only one of them did,
    // the stored order would differ from the shown one.
    m.data(0)->menuData().loadItems(m.data(0)->languageData(QString()));
    for (const DynMenuNode &node : roots)
        stored << node.item().label().right(1);
    QCOMPARE(shown.join(QLatin1Char(',')), order);
    QCOMPARE(stored.join(QLatin1Char(',')), order);
    const bool moved = order != QLatin1String("1,2,3");
    // A move is one step, and a move that changes nothing must not leave an empty step on the
    // stack.
    QCOMPARE(m.undoSteps(), before + (moved ? 1 : 0));
    // The sub-entries of the first sample entry travel with it.
    QCOMPARE(roots.at(order.section(QLatin1Char(','), 0, 0) == QLatin1String("1") ? 0 : 1).children().size(), 3);
    if (moved) {
        m.canvas.scene()->undoStack()->undo();
        QCOMPARE(m.storedLabels().first(), QStringLiteral("sample_menu 1"));
    }
}

void TestDynMenuSheets::typingIsOneStepPerKey()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    const int before = m.undoSteps();
    QTreeWidgetItem *second = topEntry(sheet, 1);
    sheet.tree()->setCurrentItem(second);
    // Filling the edit for the new entry is no edit.
    QCOMPARE(m.undoSteps(), before);
    // Selecting the text makes the first key replace the old label instead of adding to it.
    sheet.labelEdit()->selectAll();
    QTest::keyClicks(sheet.labelEdit(), QStringLiteral("S"));
    // Each key writes the label through: the entry's text and the data.
    QCOMPARE(second->text(0), QStringLiteral("S"));
    // Index 4 is the second top entry, after the first one and its three sub-entries.
    QCOMPARE(m.storedLabels().at(4), QStringLiteral("S"));
    QCOMPARE(m.undoSteps(), before + 1);
    QTest::keyClicks(sheet.labelEdit(), QStringLiteral("hop"));
    QCOMPARE(second->text(0), QStringLiteral("Shop"));
    QCOMPARE(m.storedLabels().at(4), QStringLiteral("Shop"));
    // The canvas merges successive changes of one component into one step.
    QCOMPARE(m.undoSteps(), before + 1);
    // A refresh binds again without any step.
    m.refresh(sheet);
    QCOMPARE(m.undoSteps(), before + 1);
    QCOMPARE(topEntry(sheet, 1)->text(0), QStringLiteral("Shop"));
    // One undo goes back to the label from before the typing and not to "S" or "Sho", because the
    // four keys were merged into one step.
    m.canvas.scene()->undoStack()->undo();
    QCOMPARE(m.storedLabels().at(4), QStringLiteral("sample_menu 2"));
}

void TestDynMenuSheets::addAndRemoveThroughButtons()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    // With no current entry the button adds at the end of the first level, hence four children
    // under the root and the new label last in the stored list.
    sheet.tree()->setCurrentItem(nullptr);
    sheet.addButton()->click();
    QCOMPARE(sheet.tree()->rootItem()->childCount(), 4);
    QCOMPARE(m.storedLabels().last(), QStringLiteral("new folder"));
    ScriptedAnswerer answers;
    // The answer has to be queued before the click, since the question is asked while click() is
    // still running.
    answers.pushCode(QDialogButtonBox::Yes);
    sheet.tree()->setCurrentItem(topEntry(sheet, 0));
    sheet.removeButton()->click();
    QCOMPARE(answers.asked().size(), 1);
    // The removed entry takes its sub-entries with it. Four top entries and three sub-entries made
    // seven records; dropping the first entry and its three leaves three, in their old order.
    QCOMPARE(m.storedLabels(), (QStringList{ "sample_menu 2", "sample_menu 3", "new folder" }));
}

void TestDynMenuSheets::deleteKeyRemovesTheEntryNotTheComponent()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    sheet.show();
    // Focus decides who gets the key, and a widget can't have it before its window is shown. Focus
    // may arrive later than the call, which is why it is waited for below.
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    m.refresh(sheet);
    sheet.tree()->setCurrentItem(topEntry(sheet, 2));
    sheet.tree()->setFocus();
    QTRY_VERIFY(sheet.tree()->hasFocus());
    QVERIFY(sheet.handleShortcut(QKeySequence(QKeySequence::Delete)));
    // Six records become five, and four after the Backspace. Both removed entries have no
    // sub-entries and no answer is scripted here, unlike the removal through the button, where an
    // entry with children asks once.
    QCOMPARE(m.storedLabels().size(), 5);
    QCOMPARE(m.canvas.scene()->items().contains(m.items.first()), true);
    // Backspace, through the tree's own shortcut.
    sheet.tree()->setCurrentItem(topEntry(sheet, 1));
    QTest::keyClick(sheet.tree(), Qt::Key_Backspace);
    QCOMPARE(m.storedLabels().size(), 4);
    sheet.labelEdit()->setFocus();
    QTRY_VERIFY(sheet.labelEdit()->hasFocus());
    // With the focus in the label edit the sheet declines the key, so Delete stays available for
    // editing text.
    QVERIFY(!sheet.handleShortcut(QKeySequence(QKeySequence::Delete)));
}

void TestDynMenuSheets::linkOfAnEntry()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    sheet.tree()->setCurrentItem(topEntry(sheet, 2));
    ScriptedAnswerer answers;
    HyperLink web;
    web.setExternalUrl(QStringLiteral("https://example.org/"));
    // The scripted answer runs in place of the user: it puts the address into the dialog and
    // accepts it. The lambda refers to web, which therefore has to live until the click has
    // returned. For a different dialog it gives the default answer and the checks below fail.
    answers.push([&](const ModalQuestion &question) {
        auto *dialog = qobject_cast<TmsrlLinkDialog *>(question.dialog);
        ModalAnswer answer;
        if (dialog) {
            dialog->link = web;
            answer.code = QDialog::Accepted;
        }
        return answer;
    });
    sheet.linkButton()->click();
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(sheet.linkDescription()->text(), web.displayText(nullptr, false));
    const QList<DynMenuNode> &roots = m.data(0)->menuData().nodes();
    QCOMPARE(roots.at(2).linkData().link().url(), web.url());
    const int steps = m.undoSteps();
    // Cancelled: committed without difference, the link stays.
    answers.pushCode(QDialog::Rejected);
    sheet.linkButton()->click();
    // The link button may commit after a cancelled dialog, but equal data adds no step to the
    // stack.
    QCOMPARE(m.undoSteps(), steps);
    QCOMPARE(m.data(0)->menuData().nodes().at(2).linkData().link().url(), web.url());
    // The other entries keep no link.
    QVERIFY(!m.data(0)->menuData().nodes().at(0).linkData().link().isDefined());
}

void TestDynMenuSheets::orientationCombo()
{
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    PickerComboListIntWidget *combo = sheet.orientationCombo();
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemData(1).toInt(), 1);
    QCOMPARE(combo->currentIndex(), 0);
    const int before = m.undoSteps();
    combo->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the test emits it to reach the sheet's handler.
    emit combo->activated(1);
    QVERIFY(m.data(0)->menuGraphics().isVertical());
    QCOMPARE(m.undoSteps(), before + 1);
}

// A menu keeps the size the user gave it, whatever is edited: a typed label,
// entries added, the orientation or the text's look in another sheet. What
// no longer fits goes under the overflow arrow (the last visible entry is
// before the last one), and undoing the edits shows every entry again.
void TestDynMenuSheets::menuKeepsItsSize_data()
{
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("label"); // typed over the second entry
    QTest::addColumn<int>("added");     // entries added at the end
    QTest::addColumn<bool>("bold");     // the bar's text made bold in the design sheet
    QTest::newRow("bar, long label") << false << QStringLiteral("Weddings, portraits and landscapes") << 0 << false;
    QTest::newRow("bar, entries added") << false << QString() << 3 << false;
    QTest::newRow("column, entries added") << true << QString() << 4 << false;
    QTest::newRow("bar, bold text") << false << QString() << 0 << true;
}

void TestDynMenuSheets::menuKeepsItsSize()
{
    QFETCH(bool, vertical);
    QFETCH(QString, label);
    QFETCH(int, added);
    QFETCH(bool, bold);
    MenuCanvas m(1);
    InspectorDynMenu_general sheet;
    m.refresh(sheet);
    QUndoStack *undo = m.canvas.scene()->undoStack();
    // The position in the stack is noted, not the number of steps, so that setIndex() below can
    // undo the edits of the row in one call, however many steps they made.
    const int start = undo->index();
    const QSize before = m.data(0)->geometry().size;
    if (vertical) {
        sheet.orientationCombo()->setCurrentIndex(1);
        emit sheet.orientationCombo()->activated(1);
    }
    if (!label.isEmpty()) {
        sheet.tree()->setCurrentItem(topEntry(sheet, 1));
        sheet.labelEdit()->selectAll();
        QTest::keyClicks(sheet.labelEdit(), label);
    }
    for (int i = 0; i < added; ++i) {
        // Clearing the current entry each time puts the new ones on the first level, which the
        // count of 3 + added confirms.
        sheet.tree()->setCurrentItem(nullptr);
        sheet.addButton()->click();
    }
    if (bold) {
        InspectorDynMenu_design design;
        // The design sheet starts from the stored values, so it includes what the general sheet
        // has already changed.
        m.refresh(design);
        // The root text starts bold, as the undo check in designEditsEverySelectedMenu() shows, so
        // this click switches bold off. The overflow check below is not made for this row.
        design.page(0).bold->click();
    }
    const int roots = sheet.tree()->rootItem()->childCount();
    QCOMPARE(roots, 3 + added);
    TmsrlDataDynMenu *data = m.data(0);
    // The size is checked in the stored data and on the canvas item, because the two could drift
    // apart if an edit resized only one.
    QCOMPARE(data->geometry().size, before);
    QCOMPARE(m.items.first()->geometry().size, before);
    // If everything fitted, the index would be that of the last entry, roots - 1. With three
    // entries added there are six, so an index of 4 or less means that at least one went under the
    // arrow.
    if (!bold)
        QVERIFY2(data->languageData(QString())->indexVisibleTopMenu() < roots - 1, "no overflow arrow");
    undo->setIndex(start);
    QCOMPARE(m.data(0)->geometry().size, before);
}

void TestDynMenuSheets::designCombos()
{
    // No canvas is needed here: the combos get their choices when the sheet is built, before any
    // menu is bound.
    InspectorDynMenu_design sheet;
    QCOMPARE(sheet.tabs()->count(), 2);
    QCOMPARE(sheet.tabs()->currentIndex(), 0);
    for (int p = 0; p < 2; ++p) {
        PickerComboListIntWidget *corner = sheet.page(p).corner;
        // Eleven choices stand for 0 to 10 pixels with the index equal to the value, which lets
        // other tests use an index as a size. Choice 0 shows a word instead of "0 px", without an
        // ampersand, which a combo would show as a plain character.
        QCOMPARE(corner->count(), 11);
        QCOMPARE(corner->itemText(0), InspectorDynMenu_design::noText());
        QVERIFY(!corner->itemText(0).contains(QLatin1Char('&')));
        QVERIFY(!corner->itemText(0).isEmpty());
        for (int i = 0; i <= 10; ++i)
            QCOMPARE(corner->itemData(i).toInt(), i);
        QCOMPARE(corner->itemText(3), QStringLiteral("3 px"));
        QVERIFY(sheet.page(p).font->count() > 0);
        QVERIFY(!sheet.page(p).bold->icon().isNull());
    }
    QVERIFY(sheet.separatorColor());
    QVERIFY(sheet.shadowCheck());
}

void TestDynMenuSheets::designEditsEverySelectedMenu()
{
    MenuCanvas m(2);
    InspectorDynMenu_design sheet;
    m.refresh(sheet, 2);
    const int before = m.undoSteps();
    PickerComboListIntWidget *corner = sheet.page(1).corner;
    QCOMPARE(corner->currentIndex(), 1); // both menus at the default 1 px
    corner->setCurrentIndex(4);
    emit corner->activated(4);
    QCOMPARE(m.data(0)->menuGraphics().subMenuCornerSize, 4);
    QCOMPARE(m.data(1)->menuGraphics().subMenuCornerSize, 4);
    // One choice changes two menus but counts as a single step, so the user takes it back with a
    // single undo.
    QCOMPARE(m.undoSteps(), before + 1);
    sheet.page(0).bold->click();
    QVERIFY(!m.data(0)->menuGraphics().rootStyle().textStyle().bold());
    QVERIFY(!m.data(1)->menuGraphics().rootStyle().textStyle().bold());
    m.refresh(sheet, 2);
    // Successive changes of the same components merge into the one step.
    QCOMPARE(m.undoSteps(), before + 1);
    // The one merged step covers the corner and the bold change of both menus, so a single undo
    // restores the two values together.
    m.canvas.scene()->undoStack()->undo();
    QCOMPARE(m.data(1)->menuGraphics().subMenuCornerSize, 1);
    QVERIFY(m.data(1)->menuGraphics().rootStyle().textStyle().bold());
}

void TestDynMenuSheets::sheetsAreOffered()
{
    InspectorDynMenu_general general;
    InspectorDynMenu_design design;
    QVERIFY(!general.acceptsMultiSelection());
    QVERIFY(design.acceptsMultiSelection());
    QCOMPARE(general.preferredHeight(), 455);
    QCOMPARE(design.preferredHeight(), 445);
    QCOMPARE(general.objectName(), QStringLiteral("inspect_dynmenu_generalClass"));
    TmsrlModuleDynMenu module;
    // The names are compared in order, so the general sheet must stay first and the shared
    // geometry sheet last.
    QCOMPARE(module.sheetNames(), (QStringList{ "InspectorDynMenu_general", "InspectorDynMenu_design",
                                                "InspectorGeometry" }));
    // A module of another kind leaves the general sheet without data.
    general.refresh(nullptr, nullptr);
    QVERIFY(!general.labelEdit()->isEnabled());
}

// The sheets are widgets, so an application object must exist before the first slot runs; this
// macro creates it.
QTEST_MAIN(TestDynMenuSheets)
#include "test_dynmenu_sheets.moc"
