// The inspector window on a real canvas: which sheets a selection gets, the
// sheet shown and remembered, the window's height, its fading and closing,
// keys handed on to the canvas, and sheets that outlive their components.
#include "CanvasFixture.h"
#include "InspectorTestKind.h"

#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/sheets/InspectorPlacement.h"
#include "wysiwyg/sheets/WysiwygGeometryDisplay.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheet.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"

#include <QApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

// A sheet binding the test kind's count and text.
class TestSheetBase : public WysiwygInspectorSheet
{
    Q_OBJECT
public:
    explicit TestSheetBase(QWidget *parent)
        : WysiwygInspectorSheet(parent)
    {
        auto *layout = new QVBoxLayout(this);
        spin = new QSpinBox(this);
        spin->setRange(-1, 1000);
        line = new QLineEdit(this);
        layout->addWidget(spin);
        layout->addWidget(line);
    }
    void refresh(WysiwygComponentData *copy, WysiwygModuleGeneric *) override
    {
        auto *d = dynamic_cast<TmsrlDataPropsBox *>(copy);
        if (!d)
            return;
        manager()->bindInt(spin, &d->count);
        manager()->bindLineEdit(line, &d->text);
        ++refreshes;
    }
    QSpinBox *spin;
    QLineEdit *line;
    int refreshes = 0;
};

class TestSheetGeometry : public TestSheetBase, public WysiwygGeometryDisplay
{
    Q_OBJECT
public:
    using TestSheetBase::TestSheetBase;
    bool acceptsMultiSelection() const override { return true; }
    void setSingleSelection(bool on) override { single = on; }
    void showGeometry(const QRect &r, int rot) override
    {
        shown = r;
        rotation = rot;
    }
    bool single = false;
    QRect shown;
    int rotation = -1;
};

class TestSheetMulti : public TestSheetBase
{
    Q_OBJECT
public:
    using TestSheetBase::TestSheetBase;
    bool acceptsMultiSelection() const override { return true; }
};

class TestSheetSingle : public TestSheetBase
{
    Q_OBJECT
public:
    using TestSheetBase::TestSheetBase;
    bool acceptsMultiSelection() const override { return false; }
};

class TestSheetShort : public TestSheetBase
{
    Q_OBJECT
public:
    using TestSheetBase::TestSheetBase;
    bool acceptsMultiSelection() const override { return true; }
    int preferredHeight() const override { return 100; }
};

namespace {

struct Page
{
    CanvasFixture canvas;
    WysiwygComponent *box1;
    WysiwygComponent *box2;
    WysiwygComponent *other;

    Page()
    {
        box1 = canvas.addBox(20, 20, 100, 60, QStringLiteral("TmsrlDataPropsBox"));
        box2 = canvas.addBox(200, 20, 100, 60, QStringLiteral("TmsrlDataPropsBox"));
        other = canvas.addBox(20, 200, 80, 40, QStringLiteral("TmsrlDataPropsOther"));
        canvas.view()->reinitialize();
    }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    template <typename T>
    T *sheet() const
    {
        return qobject_cast<T *>(inspector()->sheet(QString::fromLatin1(T::staticMetaObject.className())));
    }
    // One selection change, as a rubber band or a select-all makes it.
    void select(const QList<WysiwygComponent *> &items)
    {
        WysiwygScene *scene = canvas.scene();
        {
            const QSignalBlocker blocker(scene);
            scene->clearSelection();
            for (WysiwygComponent *item : items)
                item->setSelected(true);
        }
        scene->selectionChange(true);
    }
    QStringList visibleButtons() const
    {
        QStringList names;
        for (WysiwygInspectorSheet *s : inspector()->sheets()) {
            if (s->sheetButton()->isVisibleTo(inspector()))
                names.append(QString::fromLatin1(s->metaObject()->className()));
        }
        return names;
    }
    int buttonRowHeight() const
    {
        return inspector()->layout()->itemAt(0)->layout()->minimumSize().height();
    }
};

} // namespace

class TestInspectorWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetsInTableOrder();
    void activeSheets_data();
    void activeSheets();
    void rememberedSheet();
    void heightFollowsSheet();
    void scrollBarOnlyOverATallSheet_data();
    void scrollBarOnlyOverATallSheet();
    void titleShownWhole_data();
    void titleShownWhole();
    void editsThroughSheets();
    void sheetsShowWhatChangedElsewhere_data();
    void sheetsShowWhatChangedElsewhere();
    void deletedComponentsWhileSheetsShow_data();
    void deletedComponentsWhileSheetsShow();
    void geometryShown();
    void fadingAndClosing();
    void hiddenWithoutSelection_data();
    void hiddenWithoutSelection();
    void placedBesideTheCanvas();
    void firstPlacedClearOfThePage_data();
    void firstPlacedClearOfThePage();
    void widenedBesideThePage_data();
    void widenedBesideThePage();
    void minimiseUndone();
    void keysGoOnToCanvas();
    void selectionToldAgain_data();
    void selectionToldAgain();
};

void TestInspectorWindow::initTestCase()
{
    // The window is shown here with test sheets alone; the shared tabs and
    // the kinds' own sheets have tests of their own.
    for (const char *name : { "InspectorGeometry", "InspectorBackground", "InspectorHyperlink" })
        WysiwygInspectorSheetFactory::unregisterSheet(QLatin1String(name));
    const QStringList kindSheets = WysiwygInspectorSheetFactory::sheetOrder();
    for (const QString &name : kindSheets)
        WysiwygInspectorSheetFactory::unregisterSheet(name);
    TmsrlModulePropsBox::sheets = { "TestSheetGeometry", "TestSheetMulti", "TestSheetSingle" };
    TmsrlModulePropsOther::sheets = { "TestSheetGeometry", "TestSheetMulti", "TestSheetShort" };
    WysiwygInspectorSheetFactory::registerSheet<TestSheetShort>();
    WysiwygInspectorSheetFactory::registerSheet<TestSheetGeometry>();
    WysiwygInspectorSheetFactory::registerSheet<TestSheetMulti>();
    WysiwygInspectorSheetFactory::registerSheet<TestSheetSingle>();
}

void TestInspectorWindow::sheetsInTableOrder()
{
    // Registration order does not matter: the table decides, and sheets the
    // table does not name follow in registration order.
    CanvasFixture canvas;
    WysiwygInspector inspector(nullptr, canvas.scene());
    WysiwygInspectorSheetFactory::createSheets(&inspector, { "TestSheetSingle", "Missing", "TestSheetGeometry" });
    QStringList names;
    for (WysiwygInspectorSheet *s : inspector.sheets())
        names.append(QString::fromLatin1(s->metaObject()->className()));
    QCOMPARE(names, QStringList({ "TestSheetSingle", "TestSheetGeometry", "TestSheetShort", "TestSheetMulti" }));
    // Buttons stand in the same order in the row.
    auto *row = inspector.layout()->itemAt(0)->layout();
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(row->itemAt(i)->widget(), static_cast<QWidget *>(inspector.sheetButton(names.at(i))));
    // A second sheet of a registered class is ignored.
    inspector.addSheet(new TestSheetSingle(&inspector));
    QCOMPARE(inspector.sheets().size(), 4);
}

void TestInspectorWindow::activeSheets_data()
{
    QTest::addColumn<QList<int>>("selection"); // 0, 1: boxes; 2: the other kind
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("title");
    QTest::newRow("one box") << QList<int>{ 0 } << QStringList{ "TestSheetGeometry", "TestSheetMulti", "TestSheetSingle" }
                             << "PropsBox properties";
    QTest::newRow("other kind") << QList<int>{ 2 } << QStringList{ "TestSheetShort", "TestSheetGeometry", "TestSheetMulti" }
                                << "PropsOther properties";
    QTest::newRow("two boxes") << QList<int>{ 0, 1 } << QStringList{ "TestSheetGeometry", "TestSheetMulti" }
                               << "Properties inspector (2 elements)";
    QTest::newRow("two kinds") << QList<int>{ 0, 2 } << QStringList{ "TestSheetGeometry", "TestSheetMulti" }
                               << "Properties inspector (2 elements)";
    QTest::newRow("three") << QList<int>{ 0, 1, 2 } << QStringList{ "TestSheetGeometry", "TestSheetMulti" }
                           << "Properties inspector (3 elements)";
}

void TestInspectorWindow::activeSheets()
{
    QFETCH(QList<int>, selection);
    QFETCH(QStringList, buttons);
    QFETCH(QString, title);
    Page page;
    const QList<WysiwygComponent *> all{ page.box1, page.box2, page.other };
    QList<WysiwygComponent *> chosen;
    for (int i : selection)
        chosen.append(all.at(i));
    page.select(chosen);
    QCOMPARE(page.visibleButtons(), buttons);
    QCOMPARE(page.inspector()->windowTitle(), title);
    QVERIFY(page.inspector()->currentSheet()->isActive());
    QCOMPARE(page.inspector()->selectedModules().size(), selection.size());
}

void TestInspectorWindow::rememberedSheet()
{
    Page page;
    page.select({ page.box1 });
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetGeometry>());
    page.sheet<TestSheetSingle>()->sheetButton()->click();
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetSingle>());

    // Another kind shows its first sheet; the box brings its choice back.
    page.select({ page.other });
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetShort>());
    page.select({ page.box2 });
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetSingle>());

    // A sheet chosen for several components is not remembered; its button
    // keeps it shown while it applies.
    page.select({ page.box1, page.box2 });
    page.sheet<TestSheetMulti>()->sheetButton()->click();
    page.select({ page.box1, page.other });
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetMulti>());
    page.select({ page.box1 });
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetSingle>());
}

void TestInspectorWindow::heightFollowsSheet()
{
    Page page;
    page.select({ page.box1 });
    QCOMPARE(page.inspector()->height(), 380 + page.buttonRowHeight());
    page.select({ page.other });
    page.sheet<TestSheetShort>()->sheetButton()->click(); // asks for 100
    QCOMPARE(page.inspector()->currentSheet(), page.sheet<TestSheetShort>());
    QCOMPARE(page.inspector()->height(), 300);
}

// A sheet taller than the screen scrolls, its last field within reach and
// never squeezed below what its layout needs (even when the sheet sets a
// smaller minimum of its own); a short sheet shows no scroll bar over room
// it does not use, whichever sheet was shown before it.
void TestInspectorWindow::scrollBarOnlyOverATallSheet_data()
{
    QTest::addColumn<bool>("tallByLayout"); // else by a set minimum height
    QTest::addColumn<QString>("clicked");   // the sheets' buttons, in turn
    QTest::addColumn<bool>("scrolls");
    for (const bool byLayout : { false, true }) {
        const char *how = byLayout ? "tall by its layout" : "tall by its minimum";
        QTest::addRow("%s: tall sheet", how) << byLayout << "tall" << true;
        QTest::addRow("%s: short sheet", how) << byLayout << "short" << false;
        QTest::addRow("%s: short sheet after the tall one", how) << byLayout << "tall,short" << false;
        QTest::addRow("%s: tall sheet after the short one", how) << byLayout << "tall,short,tall" << true;
    }
}

void TestInspectorWindow::scrollBarOnlyOverATallSheet()
{
    QFETCH(bool, tallByLayout);
    QFETCH(QString, clicked);
    QFETCH(bool, scrolls);
    Page page;
    const int tallHeight = 4000; // taller than any screen
    auto *tall = page.sheet<TestSheetMulti>();
    if (tallByLayout) {
        // A set minimum smaller than what the layout holds: the sheet gets
        // what its layout needs all the same.
        tall->layout()->addItem(new QSpacerItem(10, tallHeight, QSizePolicy::Minimum, QSizePolicy::Fixed));
        tall->setMinimumHeight(50);
    } else {
        tall->setMinimumHeight(tallHeight);
    }
    page.select({ page.other });
    QTRY_COMPARE(page.inspector()->windowOpacity(), 1.0);
    for (const QString &sheet : clicked.split(QLatin1Char(','))) {
        if (sheet == QLatin1String("tall"))
            tall->sheetButton()->click();
        else
            page.sheet<TestSheetShort>()->sheetButton()->click();
        QApplication::processEvents();
    }
    auto *area = page.inspector()->findChild<QScrollArea *>();
    QVERIFY(area);
    QTRY_COMPARE(area->verticalScrollBar()->isVisible(), scrolls);
    WysiwygInspectorSheet *shown = page.inspector()->currentSheet();
    QVERIFY2(shown->height() >= shown->minimumSizeHint().height(),
             qPrintable(QStringLiteral("%1 px of a sheet that needs %2").arg(shown->height()).arg(shown->minimumSizeHint().height())));
    if (scrolls) {
        QVERIFY(shown->height() >= tallHeight);
        QCOMPARE(area->verticalScrollBar()->maximum(), area->widget()->height() - area->viewport()->height());
    } else {
        QVERIFY2(area->widget()->height() <= area->viewport()->height(),
                 qPrintable(QStringLiteral("%1 px of sheet in %2 px").arg(area->widget()->height()).arg(area->viewport()->height())));
    }
}

void TestInspectorWindow::titleShownWhole_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("one component") << 1;
    QTest::newRow("several components") << 3;
}

void TestInspectorWindow::titleShownWhole()
{
    QFETCH(int, selected);
    Page page;
    const QList<WysiwygComponent *> all{ page.box1, page.box2, page.other };
    page.select(all.mid(0, selected));
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QString title = page.inspector()->windowTitle();
    QVERIFY(!title.isEmpty());
    QVERIFY2(page.inspector()->width() >= metrics.horizontalAdvance(title) + 2 * metrics.height(),
             qPrintable(QStringLiteral("%1 px for \"%2\"").arg(page.inspector()->width()).arg(title)));
}

void TestInspectorWindow::editsThroughSheets()
{
    Page page;
    page.select({ page.box1, page.box2 });
    TestSheetMulti *sheet = page.sheet<TestSheetMulti>();
    QCOMPARE(sheet->refreshes, 2);
    QVERIFY(!sheet->currentData());
    QUndoStack *stack = page.canvas.scene()->undoStack();
    const int steps = stack->count();
    sheet->spin->setValue(12);
    QCOMPARE(stack->count(), steps + 1);
    for (WysiwygComponent *item : { page.box1, page.box2 })
        QCOMPARE(static_cast<TmsrlDataPropsBox *>(item->componentData())->count, 12);

    page.select({ page.box1 });
    QCOMPARE(page.sheet<TestSheetSingle>()->currentData(), page.box1->module()->workingCopy());
}

// The sheets edit a copy of each component, kept from one selection to the
// next: what changed the component meanwhile shows when it is selected again,
// and an edit after it keeps that change.
void TestInspectorWindow::sheetsShowWhatChangedElsewhere_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("edit undone while another is selected") << "undo";
    QTest::newRow("changed while another is selected") << "push";
    QTest::newRow("brought to the front while selected") << "front";
}

void TestInspectorWindow::sheetsShowWhatChangedElsewhere()
{
    QFETCH(QString, change);
    Page page;
    WysiwygScene *scene = page.canvas.scene();
    auto *box1 = static_cast<TmsrlDataPropsBox *>(page.box1->componentData());
    page.select({ page.box1 });
    TestSheetSingle *sheet = page.sheet<TestSheetSingle>();
    int expectedCount = 0;
    if (change == QLatin1String("undo")) {
        sheet->spin->setValue(12);
        QCOMPARE(box1->count, 12);
        page.select({ page.box2 });
        scene->undoStack()->undo();
    } else if (change == QLatin1String("push")) {
        page.select({ page.box2 });
        auto changed = box1->cloneAs<TmsrlDataPropsBox>();
        changed->count = 33;
        scene->pushPropertiesChanged({ page.box1 }, QStringList{ changed->toXml(QStringLiteral("dump"), true) });
        expectedCount = 33;
    } else {
        scene->action_toFrontZindex();
    }
    QCOMPARE(box1->count, expectedCount);
    const int z = box1->geometry().z;
    page.select({ page.box1 });
    QCOMPARE(sheet->spin->value(), expectedCount);

    sheet->line->setText(QStringLiteral("edited"));
    QCOMPARE(box1->text, QStringLiteral("edited"));
    QCOMPARE(box1->count, expectedCount);
    QCOMPARE(box1->geometry().z, z);
    QCOMPARE(page.box1->stackingValue(), z);
    if (change == QLatin1String("front")) {
        for (WysiwygComponent *other : { page.box2, page.other })
            QVERIFY(other->stackingValue() < z);
    }
}

void TestInspectorWindow::deletedComponentsWhileSheetsShow_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("deleted") << "delete";
    QTest::newRow("cut") << "cut";
    QTest::newRow("addition undone") << "undo";
}

void TestInspectorWindow::deletedComponentsWhileSheetsShow()
{
    QFETCH(QString, how);
    Page page;
    page.select({ page.box2 });
    page.canvas.view()->showInspector();
    WysiwygScene *scene = page.canvas.scene();
    if (how == QLatin1String("delete"))
        page.canvas.key(Qt::Key_Backspace);
    else if (how == QLatin1String("cut"))
        scene->action_cutSelection();
    else {
        scene->undoStack()->undo(); // the other kind's addition
        scene->undoStack()->undo(); // the box's
    }
    QCOMPARE(scene->componentItems().size(), how == QLatin1String("undo") ? 1 : 2);
    const QStringList dumps = page.canvas.dumps();
    const int steps = scene->undoStack()->count();
    for (WysiwygInspectorSheet *s : page.inspector()->sheets()) {
        auto *t = static_cast<TestSheetBase *>(s);
        t->spin->setValue(99);
        t->line->setText(QStringLiteral("late"));
        QVERIFY(!s->currentData());
        s->manager()->notifyPropertyChanged();
    }
    page.inspector()->refreshSheets();
    QCOMPARE(page.canvas.dumps(), dumps);
    QCOMPARE(scene->undoStack()->count(), steps);
}

void TestInspectorWindow::geometryShown()
{
    Page page;
    TestSheetGeometry *geometry = page.sheet<TestSheetGeometry>();
    page.select({ page.other });
    QVERIFY(geometry->single);
    QCOMPARE(geometry->shown, QRect(20, 200, 80, 40));
    page.select({ page.box1, page.box2 });
    QVERIFY(!geometry->single);
}

void TestInspectorWindow::fadingAndClosing()
{
    Page page;
    WysiwygInspector *inspector = page.inspector();
    QVERIFY(!inspector->isVisible());
    QCOMPARE(inspector->windowOpacity(), 0.0);
    // Fading out a window never shown leaves it hidden (from opacity 0 the
    // fade has no frame to play, so nothing would hide it again).
    inspector->fadeOut(false);
    QTest::qWait(400);
    QVERIFY(!inspector->isVisible());
    inspector->setOpacityValue(100);
    QVERIFY(inspector->isVisible());
    inspector->setOpacityValue(50);
    QVERIFY(inspector->isVisible());
    QVERIFY(qAbs(inspector->windowOpacity() - 0.5) < 0.01);
    inspector->setOpacityValue(0);
    QVERIFY(!inspector->isVisible());

    page.select({ page.box1 });
    QTRY_COMPARE(inspector->windowOpacity(), 1.0);
    QVERIFY(inspector->isVisible());
    inspector->close();
    QVERIFY(inspector->isClosedByUser());
    QVERIFY(!inspector->isVisible());
    page.select({ page.box2 });
    QTest::qWait(400);
    QVERIFY(!inspector->isVisible());

    page.canvas.view()->showInspector();
    QVERIFY(!inspector->isClosedByUser());
    QTRY_COMPARE(inspector->windowOpacity(), 1.0);
    QVERIFY(inspector->isVisible());
    page.select({});
    QTRY_VERIFY(!inspector->isVisible());
}

void TestInspectorWindow::hiddenWithoutSelection_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("click on an empty spot") << "empty-click";
    QTest::newRow("show request, nothing selected") << "request";
    QTest::newRow("selection dropped while fading in") << "select,unselect";
    QTest::newRow("component clicked, then empty spot") << "box-click,empty-click";
    QTest::newRow("closed, then shown on request") << "select,wait,close,unselect,request";
    QTest::newRow("hidden by the view, then shown on request") << "select,wait,hide,request,unselect";
}

void TestInspectorWindow::hiddenWithoutSelection()
{
    QFETCH(QString, steps);
    Page page;
    WysiwygInspector *inspector = page.inspector();
    for (const QString &step : steps.split(QLatin1Char(','))) {
        if (step == QLatin1String("empty-click"))
            page.canvas.click(QPointF(600, 450));
        else if (step == QLatin1String("box-click"))
            page.canvas.click(QPointF(60, 50));
        else if (step == QLatin1String("request"))
            page.canvas.view()->showInspector();
        else if (step == QLatin1String("select"))
            page.select({ page.box1 });
        else if (step == QLatin1String("unselect"))
            page.select({});
        else if (step == QLatin1String("wait"))
            QTRY_COMPARE(inspector->windowOpacity(), 1.0);
        else if (step == QLatin1String("close"))
            inspector->close();
        else if (step == QLatin1String("hide"))
            page.canvas.view()->hideInspector();
    }
    QVERIFY(page.canvas.scene()->selectedComponents().isEmpty());
    QTRY_VERIFY(!inspector->isVisible());
    // Longer than a whole fade: nothing brings the window back.
    QTest::qWait(450);
    QVERIFY(!inspector->isVisible());
    QCOMPARE(inspector->windowOpacity(), 0.0);

    // The next selection shows it again.
    page.select({ page.box2 });
    QTRY_COMPARE(inspector->windowOpacity(), 1.0);
    QVERIFY(inspector->isVisible());
}

// Where the window first shows, its frame as the window manager draws it
// (its title bar included), among a page's components on a screen at 150 %
// (1280 x 720) or 100 % (1920 x 1080). A new page holds the master page's
// header, menu and cart button, and the text just inserted. The window is
// placed before its sheet sizes it (210 x 363), then placed again at the
// sheet's size (229 x 553): both times it stands beside the page where the
// screen has room, over the panels if the canvas has none, not on the
// page's empty part.
void TestInspectorWindow::firstPlacedClearOfThePage_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("canvas");
    QTest::addColumn<QRect>("page");
    QTest::addColumn<QList<QRect>>("shown");
    QTest::addColumn<QRect>("selected");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("expected");
    const QRect at150(0, 0, 1280, 720);
    const QRect canvas150(205, 98, 1060, 621);
    const QRect page150(335, 98, 801, 621);
    const QRect text150(765, 208, 101, 101);
    const QList<QRect> newPage150 = { { 935, 202, 181, 35 }, { 335, 98, 801, 101 }, { 355, 206, 401, 29 },
                                      { 359, 114, 521, 61 }, text150 };
    QTest::newRow("new page at 150 %, before the sheet sizes it")
        << at150 << canvas150 << page150 << newPage150 << text150 << QSize(210, 363) << QPoint(113, 110);
    QTest::newRow("new page at 150 %, at the sheet's size")
        << at150 << canvas150 << page150 << newPage150 << text150 << QSize(229, 553) << QPoint(94, 110);
    // At 100 % the canvas is wider than the page: its top right corner.
    const QRect canvas100(308, 147, 1590, 932);
    QTest::newRow("new page at 100 %")
        << QRect(0, 0, 1920, 1080) << canvas100 << QRect(703, 147, 800, 932)
        << QList<QRect>{ { 1404, 303, 272, 52 }, { 703, 147, 800, 151 }, { 1148, 312, 151, 151 } }
        << QRect(1148, 312, 151, 151) << QSize(229, 553) << QPoint(1645, 159);
    // A page as wide as the screen: no place clear of it. The window hides
    // none of its components where a place allows it, never the selection,
    // and the least of the page (partly over the tool bars above it).
    const QRect wide(0, 98, 1280, 622);
    QTest::newRow("page as wide as the screen, free bottom right")
        << at150 << wide << wide << QList<QRect>{ { 0, 98, 1280, 100 }, { 40, 220, 500, 200 }, { 800, 500, 200, 100 } }
        << QRect(800, 500, 200, 100) << QSize(229, 400) << QPoint(1027, 308);
    QTest::newRow("page as wide as the screen, selection top right")
        << at150 << wide << wide << QList<QRect>{ { 900, 110, 380, 300 } } << QRect(900, 110, 380, 300)
        << QSize(229, 400) << QPoint(0, 0);
    // Every place hides a component: away from the selection, the one that
    // hides the least of them.
    QTest::newRow("page as wide as the screen, full")
        << at150 << wide << wide << QList<QRect>{ { 0, 98, 640, 622 }, { 640, 98, 640, 300 }, { 640, 398, 640, 322 } }
        << QRect(640, 98, 640, 300) << QSize(229, 400) << QPoint(0, 0);
}

void TestInspectorWindow::firstPlacedClearOfThePage()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, canvas);
    QFETCH(QRect, page);
    QFETCH(QList<QRect>, shown);
    QFETCH(QRect, selected);
    QFETCH(QSize, window);
    QFETCH(QPoint, expected);
    InspectorPlacement::Surroundings around;
    around.screen = screen;
    around.canvas = canvas;
    around.page = page;
    around.shown = shown;
    around.selected = selected;
    const QPoint placed = InspectorPlacement::firstPlace(window, around);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(QRect(placed, window)));
    QVERIFY(!QRect(placed, window).intersects(selected));
}

// Where a window 200 x 300 goes when it grows to 320 x 400, or to 200 x 600
// (a taller sheet), on a 1280 x 720 screen whose canvas (from x 240) shows a
// page from x 300 to 899: beside the page it grows away from it; with no
// room on its side it goes to the other side; over the page, where the user
// put it, it grows to the left, unless that brings it over the selection;
// it stays on the screen.
void TestInspectorWindow::widenedBesideThePage_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QSize>("grown");
    QTest::addColumn<QRect>("selected");
    QTest::addColumn<QPoint>("expected");
    const QSize wider(320, 400);
    const QSize taller(200, 600);
    QTest::newRow("right of the page, room on its left") << QPoint(1060, 100) << wider << QRect() << QPoint(940, 100);
    QTest::newRow("right of the page, close to it") << QPoint(910, 100) << wider << QRect() << QPoint(910, 100);
    QTest::newRow("left of the page, no room there") << QPoint(40, 100) << wider << QRect() << QPoint(936, 12);
    QTest::newRow("over the page") << QPoint(500, 100) << wider << QRect() << QPoint(380, 100);
    QTest::newRow("over the page, growing over the selection")
        << QPoint(500, 100) << wider << QRect(400, 150, 80, 80) << QPoint(936, 12);
    QTest::newRow("low on the screen") << QPoint(1060, 400) << wider << QRect() << QPoint(940, 320);
    QTest::newRow("taller, low on the screen") << QPoint(1060, 400) << taller << QRect() << QPoint(1060, 120);
    QTest::newRow("taller over the page, moved up over the selection")
        << QPoint(600, 400) << taller << QRect(620, 200, 100, 60) << QPoint(1056, 12);
}

void TestInspectorWindow::widenedBesideThePage()
{
    QFETCH(QPoint, at);
    QFETCH(QSize, grown);
    QFETCH(QRect, selected);
    QFETCH(QPoint, expected);
    InspectorPlacement::Surroundings around;
    around.screen = QRect(0, 0, 1280, 720);
    around.canvas = QRect(240, 0, 1040, 720);
    around.page = QRect(300, 0, 600, 720);
    around.selected = selected;
    const QPoint placed = InspectorPlacement::grownPlace(QRect(at, QSize(200, 300)), grown, around);
    QCOMPARE(placed, expected);
    QVERIFY(around.screen.contains(QRect(placed, grown)));
}

void TestInspectorWindow::placedBesideTheCanvas()
{
    Page page;
    WysiwygInspector *inspector = page.inspector();
    QWidget *viewport = page.canvas.view()->viewport();
    page.select({ page.box1 });
    QTRY_VERIFY(inspector->isVisible());
    // Clear of the page, or where the page leaves no room beside it, clear
    // of its components; on the screen.
    QWidget *view = page.canvas.view();
    const auto onScreen = [&](const QRectF &inScene) {
        const QRect inView = page.canvas.view()->mapFromScene(inScene).boundingRect();
        return QRect(viewport->mapToGlobal(inView.topLeft()), inView.size());
    };
    const QRect placed = inspector->frameGeometry();
    QVERIFY(view->screen()->availableGeometry().contains(placed));
    if (placed.intersects(onScreen(page.canvas.scene()->pageRect()))) {
        for (WysiwygComponent *box : { page.box1, page.box2, page.other })
            QVERIFY2(!placed.intersects(onScreen(box->mapRectToScene(box->boxRect()))),
                     qPrintable(QStringLiteral("the inspector at %1,%2 %3x%4 hides %5")
                                    .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())
                                    .arg(box->uid())));
    }
    // Where the user puts it, it stays.
    // (Up from where it stands low on the screen, down from its top.)
    const QPoint chosen = inspector->pos() + QPoint(40, inspector->y() >= 30 ? -30 : 30);
    inspector->move(chosen);
    page.select({});
    QTRY_VERIFY(!inspector->isVisible());
    page.select({ page.box2 });
    QTRY_VERIFY(inspector->isVisible());
    QCOMPARE(inspector->pos(), chosen);
    // Nor does a width the user gives it move it, over the page or off the
    // screen.
    inspector->resize(inspector->width() + 2000, inspector->height());
    QCOMPARE(inspector->pos(), chosen);
}

void TestInspectorWindow::minimiseUndone()
{
    Page page;
    WysiwygInspector *inspector = page.inspector();
    for (Qt::WindowState state : { Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen }) {
        inspector->setWindowState(state);
        QCOMPARE(int(inspector->windowState() & ~Qt::WindowActive), int(Qt::WindowNoState));
    }
}

void TestInspectorWindow::keysGoOnToCanvas()
{
    Page page;
    page.select({ page.box1 });
    const QPoint before = page.box1->componentData()->geometry().pos;
    QTest::keyClick(page.inspector(), Qt::Key_Right);
    QCOMPARE(page.box1->componentData()->geometry().pos, before + QPoint(1, 0));
}

// A click tells of its selection several times (the canvas's press, then the
// component's press and release): the sheets bind each selected component
// once, unless told to bind again; and what changed a component meanwhile
// is not carried back by the next edit.
void TestInspectorWindow::selectionToldAgain_data()
{
    QTest::addColumn<bool>("both");
    QTest::addColumn<bool>("bindAgain");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("one component") << false << false << 1;
    QTest::newRow("two components") << true << false << 2;
    QTest::newRow("told to bind again") << false << true << 2;
}

void TestInspectorWindow::selectionToldAgain()
{
    QFETCH(bool, both);
    QFETCH(bool, bindAgain);
    QFETCH(int, refreshes);
    Page page;
    WysiwygScene *scene = page.canvas.scene();
    TestSheetMulti *sheet = page.sheet<TestSheetMulti>();
    const int before = sheet->refreshes;
    {
        const QSignalBlocker blocker(scene);
        page.box1->setSelected(true);
        if (both)
            page.box2->setSelected(true);
    }
    scene->selectionChange(true); // the canvas's press
    scene->selectionChange(bindAgain); // the component's press
    scene->selectionChange(false); // its release
    QCOMPARE(sheet->refreshes - before, refreshes);
    QCOMPARE(page.inspector()->selectedModules().size(), both ? 2 : 1);

    auto *box1 = static_cast<TmsrlDataPropsBox *>(page.box1->componentData());
    auto changed = box1->cloneAs<TmsrlDataPropsBox>();
    changed->count = 33;
    scene->pushPropertiesChanged({ page.box1 }, QStringList{ changed->toXml(QStringLiteral("dump"), true) });
    scene->selectionChange(false);
    sheet->line->setText(QStringLiteral("edited"));
    QCOMPARE(box1->text, QStringLiteral("edited"));
    QCOMPARE(box1->count, 33);
}

QTEST_MAIN(TestInspectorWindow)
#include "test_inspector_window.moc"
