/*
 * Works the button's property sheets on a real canvas and checks that each edit reaches the
 * component's data and can be undone. ButtonPage puts two buttons on a canvas fixture, and its
 * select() makes the inspector show the chosen items. The tests then operate the widgets, either
 * found by object name or reached through the sheets' accessors, and compare the data, the undo
 * stack and the widgets' own state. The XML dump of a component serves as a snapshot where a whole
 * state has to be compared. Saving pictures depends on an environment variable.
 */
#include "CanvasFixture.h"
#include "components/button/InspectorButton_general.h"
#include "components/button/InspectorButton_text.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/button/TmsrlModuleButton.h"
#include "components/searchbox/TmsrlDataSearchEngine.h"
#include "components/searchbox/TmsrlLanguageDataSearchEngine.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

// There is no init() or cleanup(). The tests build a ButtonPage of their own on the stack, so
// canvas, selection and undo stack are not shared between them.
class TestButtonSheets : public QObject
{
    Q_OBJECT
private slots:
    void comboContents();
    void cornerFollowsShape();
    void oneUndoStepPerEdit_data();
    void oneUndoStepPerEdit();
    void refreshShowsNormalTab();
    void labelAndTooltip();
    void twoButtonsSelected();
    void searchBoxButton();
    void linkSheetEditsTheStyleLink();
    void screenshots();
    void labelsFitTheInspector();
};

namespace {

// The canvas is a member of the struct, so the items and sheets handed out here are of use only
// while the ButtonPage lives.
struct ButtonPage
{
    CanvasFixture canvas;
    WysiwygComponent *first;
    WysiwygComponent *second;

    ButtonPage()
    {
        first = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
        second = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataButton"));
        canvas.view()->reinitialize();
        // Whatever adding the two buttons recorded is dropped, so the tests can count undo steps
        // from zero.
        canvas.scene()->undoStack()->clear();
    }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    InspectorButton_general *general() const
    {
        // The sheet is looked up by its class name. The cast gives null when there is no such
        // sheet, which comboContents() checks for both sheets.
        return qobject_cast<InspectorButton_general *>(inspector()->sheet(QStringLiteral("InspectorButton_general")));
    }
    InspectorButton_text *text() const
    {
        return qobject_cast<InspectorButton_text *>(inspector()->sheet(QStringLiteral("InspectorButton_text")));
    }
    TmsrlDataButton *data(WysiwygComponent *item) const
    {
        // Gives null for an item that is not a button. The search box test therefore does its own
        // cast.
        return dynamic_cast<TmsrlDataButton *>(item->module()->componentData());
    }
    void select(const QList<WysiwygComponent *> &items)
    {
        WysiwygScene *scene = canvas.scene();
        {
            // With the signals blocked, clearing and selecting item by item does not report
            // half-finished selections. The inner braces end the block before selectionChange(),
            // whose own signals have to get through.
            const QSignalBlocker blocker(scene);
            scene->clearSelection();
            for (WysiwygComponent *item : items)
                item->setSelected(true);
        }
        scene->selectionChange(true);
        // The sheets read the selection anew here. Tests rely on this, as they look at the widgets
        // right after select().
        inspector()->refreshSheets();
    }
    int undoCount() const { return canvas.scene()->undoStack()->count(); }
};

// Returns the stored values in display order, so the comparisons check the order of the entries as
// well. An entry without a number counts as 0.
QList<int> comboData(const QComboBox *combo)
{
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i)
        values << combo->itemData(i).toInt();
    return values;
}

// The upper limit is included: steps(10, 100, 10) gives the ten values 10, 20 up to 100. The step
// must be above zero, or the loop would not end.
QList<int> steps(int from, int to, int by)
{
    QList<int> values;
    for (int v = from; v <= to; v += by)
        values << v;
    return values;
}

void activate(QComboBox *combo, int data)
{
    // findData() gives -1 for an unknown value. The check then leaves only this helper, while the
    // calling test runs on with the failure recorded.
    const int index = combo->findData(data);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand.
    emit combo->activated(index);
}

} // namespace

void TestButtonSheets::comboContents()
{
    ButtonPage page;
    InspectorButton_general *general = page.general();
    QVERIFY(general);
    // The entries do not follow the numbers: 3 is the pill, 2 the rectangle, 1 the circle and 4
    // the rounded rectangle.
    QCOMPARE(comboData(general->shapeCombo()), QList<int>({3, 2, 1, 4}));
    QCOMPARE(comboData(general->cornerCombo()), steps(10, 100, 10));
    QCOMPARE(general->cornerCombo()->itemText(0), QStringLiteral("10 %"));
    for (int state = 0; state < 3; ++state) {
        QCOMPARE(comboData(general->stateWidgets(state).pictogramSize), steps(5, 100, 5));
        // Entry 1 is the second step, 10. The pictogram sizes are written without a space before
        // the percent sign, the corners above with one.
        QCOMPARE(general->stateWidgets(state).pictogramSize->itemText(1), QStringLiteral("10%"));
    }
    QCOMPARE(general->tabs()->count(), 3);
    InspectorButton_text *text = page.text();
    QVERIFY(text);
    QCOMPARE(comboData(text->marginCombo()), steps(0, 50, 5));
    QCOMPARE(text->sizeCombo()->itemData(0).toInt(), 8);
    QCOMPARE(general->iconFileName(), QStringLiteral("general_button.png"));
    QCOMPARE(general->preferredHeight(), 445);
    QCOMPARE(text->iconFileName(), QStringLiteral("text.png"));
}

void TestButtonSheets::cornerFollowsShape()
{
    ButtonPage page;
    page.select({page.first});
    InspectorButton_general *general = page.general();
    // A new button is a rounded rectangle: the corner is offered.
    QVERIFY(general->cornerCombo()->isEnabled());
    // 2 is the rectangle, which has no corner to set, so the combo and its label are both switched
    // off. Shape 4 below brings them back.
    activate(general->shapeCombo(), 2);
    QVERIFY(!general->cornerCombo()->isEnabled());
    QVERIFY(!general->cornerLabel()->isEnabled());
    QCOMPARE(page.data(page.first)->style().shape(), 2);
    activate(general->shapeCombo(), 4);
    QVERIFY(general->cornerCombo()->isEnabled());
    QVERIFY(general->cornerLabel()->isEnabled());
}

void TestButtonSheets::oneUndoStepPerEdit_data()
{
    // The column holds object names. Some belong to check boxes and others to checkable group
    // boxes, and the test finds out which.
    QTest::addColumn<QString>("widget");
    QTest::newRow("shadow") << "cb_shadow";
    QTest::newRow("3D effect") << "cb_3d_effect";
    QTest::newRow("normal text shadow") << "state_normal_cb_has_shadow_text";
    QTest::newRow("over underline") << "state_over_cb_font_underlined";
    QTest::newRow("over switched off") << "state_over_enabled";
    QTest::newRow("active own background") << "state_active_bg_personalized";
}

void TestButtonSheets::oneUndoStepPerEdit()
{
    QFETCH(QString, widget);
    ButtonPage page;
    page.select({page.first});
    QCOMPARE(page.undoCount(), 0); // a refresh records nothing
    // This snapshot is used twice: the edit has to change it, and the undo has to bring back
    // exactly the same text.
    const QString before = page.data(page.first)->toXml(QStringLiteral("dump"));

    if (auto *check = page.general()->findChild<QCheckBox *>(widget)) {
        check->click();
    } else {
        auto *group = page.general()->findChild<QGroupBox *>(widget);
        QVERIFY(group);
        // QGroupBox has no click() as a check box has, so the checked state is flipped directly.
        group->setChecked(!group->isChecked());
    }
    QCOMPARE(page.undoCount(), 1);
    // Guards against an undo step that was recorded without the data having changed.
    QVERIFY(page.data(page.first)->toXml(QStringLiteral("dump")) != before);
    page.canvas.scene()->undoStack()->undo();
    QCOMPARE(page.data(page.first)->toXml(QStringLiteral("dump")), before);
}

void TestButtonSheets::refreshShowsNormalTab()
{
    ButtonPage page;
    page.select({page.first});
    // Tab 2 belongs to the active state. Selecting another button has to bring the first tab, the
    // normal state, to the front again.
    page.general()->tabs()->setCurrentIndex(2);
    page.select({page.second});
    QCOMPARE(page.general()->tabs()->currentIndex(), 0);
    QCOMPARE(page.general()->tabs()->count(), 3);
}

void TestButtonSheets::labelAndTooltip()
{
    ButtonPage page;
    page.select({page.first});
    InspectorButton_text *text = page.text();
    QCOMPARE(text->labelEdit()->text(), QStringLiteral("Sample text"));
    QCOMPARE(page.undoCount(), 0);
    QVERIFY(text->labelEdit()->isEnabled());

    // setText() emits textChanged() but not textEdited(), and it changes the text in one go. The
    // single undo step therefore stands for the whole new label.
    text->labelEdit()->setText(QStringLiteral("Buy"));
    QCOMPARE(page.undoCount(), 1);
    text->tooltipEdit()->setText(QStringLiteral("Now"));
    // The texts are kept per language, so the test asks the sheet which language it is editing
    // instead of assuming one.
    TmsrlLanguageDataButton *texts = page.data(page.first)->languageData(text->editedLanguage(), false);
    QCOMPARE(texts->label(), QStringLiteral("Buy"));
    QCOMPARE(texts->tooltip(), QStringLiteral("Now"));
    // The other button is untouched.
    QCOMPARE(page.data(page.second)->languageData(text->editedLanguage(), false)->label(),
             QStringLiteral("Sample text"));

    // Bold through the sheet reaches the style.
    text->boldButton()->click();
    QVERIFY(page.data(page.first)->style().textStyle().bold());
}

void TestButtonSheets::twoButtonsSelected()
{
    ButtonPage page;
    page.select({page.first, page.second});
    InspectorButton_text *text = page.text();
    // Label and tooltip can only be edited with a single button selected, whereas the style can be
    // changed for several at once, as the shadow shows below.
    QVERIFY(!text->labelEdit()->isEnabled());
    QVERIFY(!text->tooltipEdit()->isEnabled());

    // The count is taken as a difference, so the check holds whatever the stack contains already.
    const int before = page.undoCount();
    page.general()->findChild<QCheckBox *>(QStringLiteral("cb_shadow"))->click();
    // One click changes two buttons but adds one step, and the single undo below has to restore
    // both. New buttons have a shadow, so the click removes it.
    QCOMPARE(page.undoCount(), before + 1);
    QVERIFY(!page.data(page.first)->style().hasShadow());
    QVERIFY(!page.data(page.second)->style().hasShadow());
    page.canvas.scene()->undoStack()->undo();
    QVERIFY(page.data(page.first)->style().hasShadow());
    QVERIFY(page.data(page.second)->style().hasShadow());
}

void TestButtonSheets::searchBoxButton()
{
    ButtonPage page;
    WysiwygComponent *box = page.canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataSearchEngine"));
    QVERIFY(box);
    // The box was added after the fixture had cleared its stack, so it is cleared once more before
    // the steps are counted.
    page.canvas.scene()->undoStack()->clear();
    auto *data = dynamic_cast<TmsrlDataSearchEngine *>(box->module()->componentData());
    QCOMPARE(data->geometry().size, QSize(260, 20));

    page.select({box});
    // The same sheet serves the search box here and the button at the end of the test. What is
    // hidden for the one must therefore be shown again for the other.
    InspectorButton_general *general = page.general();
    // A search box's button has no active state and no pictures.
    QCOMPARE(general->tabs()->count(), 2);
    // isHidden() tells whether the widget itself was hidden. isVisible() would also be false for
    // widgets on a tab that is not in front.
    QVERIFY(general->stateWidgets(0).backgroundImage->isHidden());
    QVERIFY(general->stateWidgets(1).backgroundImage->isHidden());
    QVERIFY(general->stateWidgets(1).ownPictogram->isHidden());
    general->findChild<QCheckBox *>(QStringLiteral("cb_3d_effect"))->click();
    // The 3D effect is on in a new button style, so the click switches it off, and the change has
    // to reach the graphics kept inside the search box.
    QVERIFY(!data->buttonGraphics().has3dEffect());
    QCOMPARE(page.undoCount(), 1);

    InspectorButton_text *text = page.text();
    QCOMPARE(text->labelEdit()->text(), QStringLiteral("Search"));
    text->labelEdit()->setText(QStringLiteral("Find"));
    QCOMPARE(data->languageData(text->editedLanguage())->label(), QStringLiteral("Find"));

    // A button afterwards gets everything back, the active tab last.
    page.select({page.first});
    // The tab count alone would not notice a tab put back in the wrong place, so the next line
    // checks which one is last.
    QCOMPARE(general->tabs()->count(), 3);
    QCOMPARE(general->tabs()->widget(2)->objectName(), QStringLiteral("tab_3"));
    QVERIFY(!general->stateWidgets(0).backgroundImage->isHidden());
    QVERIFY(!general->stateWidgets(1).ownPictogram->isHidden());
}

void TestButtonSheets::linkSheetEditsTheStyleLink()
{
    ButtonPage page;
    page.select({page.first});
    auto *sheet = qobject_cast<InspectorHyperlink *>(page.inspector()->sheet(QStringLiteral("InspectorHyperlink")));
    QVERIFY(sheet);
    // Pages, files, web addresses, e-mail, language switch and the shop cart.
    QCOMPARE(sheet->linkWidget()->allowedLinkTypes() & 239, 239);
    HyperLink link;
    link.setExternalUrl(QStringLiteral("https://example.org"));
    // The widget's signal is emitted by hand in place of a user's choice. The link travels as XML
    // under the root name "dump".
    emit sheet->linkWidget()->valueXmlChanged(link.toXml(QStringLiteral("dump")));
    QVERIFY(page.data(page.first)->style().link().isWebLink());
    QCOMPARE(page.undoCount(), 1);
    page.canvas.scene()->undoStack()->undo();
    // A new button has no link, so undoing the edit must leave it undefined and not merely
    // changed.
    QVERIFY(!page.data(page.first)->style().link().isDefined());
}

void TestButtonSheets::screenshots()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    // Without the variable the test is reported as skipped, so a normal run writes no pictures.
    if (folder.isEmpty())
        QSKIP("PAVOLINE_SCREENSHOTS names no folder");
    ButtonPage page;
    page.select({page.first});
    // The casts give both pointers the common base type, without which the braced list would have
    // no single element type for the loop.
    for (WysiwygInspectorSheet *sheet : {static_cast<WysiwygInspectorSheet *>(page.general()),
                                         static_cast<WysiwygInspectorSheet *>(page.text())}) {
        sheet->resize(360, sheet->preferredHeight());
        sheet->show();
        // The wait runs the event loop, so that layout and painting can finish before the sheet is
        // grabbed.
        QTest::qWait(50);
        QVERIFY(sheet->grab().save(folder + QLatin1Char('/') + QString::fromLatin1(sheet->metaObject()->className())
                                   + QStringLiteral(".png")));
    }
    page.general()->tabs()->setCurrentIndex(1);
    QTest::qWait(50);
    QVERIFY(page.general()->grab().save(folder + QStringLiteral("/InspectorButton_general_over.png")));

    // The canvas with both buttons and a colour zone.
    page.canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataColorZone"));
    page.data(page.second)->geometry().pos = QPoint(260, 40);
    // The geometry is kept in the data and in the canvas item. Having written the data directly,
    // the test hands the same values to the item so that the two agree.
    page.second->setGeometry(page.data(page.second)->geometry());
    page.canvas.scene()->clearSelection();
    QTest::qWait(50);
    QVERIFY(page.canvas.view()->grab().save(folder + QStringLiteral("/canvas.png")));
}

// The sheets as the inspector window shows them: no label, box or tab
// text is cut.
void TestButtonSheets::labelsFitTheInspector()
{
    ButtonPage page;
    page.select({page.first});
    WysiwygInspector *inspector = page.inspector();
    // Polls with a time limit, since showing a window takes some turns of the event loop.
    QTRY_VERIFY(inspector->isVisible());
    for (WysiwygInspectorSheet *sheet : {static_cast<WysiwygInspectorSheet *>(page.general()),
                                         static_cast<WysiwygInspectorSheet *>(page.text())}) {
        inspector->selectSheet(sheet);
        // The layout of the newly selected sheet has to be processed first, or the widths measured
        // below could be out of date.
        QApplication::processEvents();
        QStringList cut;
        for (QWidget *w : sheet->findChildren<QWidget *>()) {
            // Widgets on a tab behind the front one are not visible and are passed over.
            // QAbstractButton covers check boxes and tool buttons too.
            if (!w->isVisible() || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)))
                continue;
            // A widget narrower than its minimum size hint goes on the list as "name
            // width<needed", so a single failure names all that were found on the sheet.
            if (w->width() < w->minimumSizeHint().width())
                cut << QStringLiteral("%1 %2<%3").arg(w->objectName()).arg(w->width()).arg(w->minimumSizeHint().width());
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(", ")));
        const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QTest::qWait(400);
            QVERIFY(inspector->grab().save(folder + QStringLiteral("/inspector_") + QString::fromLatin1(sheet->metaObject()->className())
                                           + QStringLiteral(".png")));
        }
    }
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestButtonSheets)
#include "test_buttonsheets.moc"
