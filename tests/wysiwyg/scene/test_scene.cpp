// The page scene's rules: component keys and insertion points, commands and
// their texts and merging, refusals, selection effects, alignment, stacking,
// turning, the grid, the view's zoom and keys, the history window.

#include "CanvasFixture.h"
#include "EveryKindComponents.h"
#include "EveryKindSite.h"
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"

#include "model/component/WysiwygComponentData.h"
#include "model/component/WysiwygDataState.h"
#include "project/core/WebPageData.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/canvas/WysiwygUndoHistoryDialog.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/TmsrlModuleGeneric.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QtTest>

// Drives a page scene and its view through commands, edit actions and simulated mouse and key
// input, then compares stored geometry, dumps, undo steps and drawn pixels with expected values. A
// slot ending in _data supplies the rows for the slot of the same name, which Qt Test runs once
// per row. A test that needs a canvas builds its own, so component keys and the undo stack start
// afresh. Since a removal or an undo can replace an item, tests find it again by its key
// afterwards. Additions made in batches finish only as the event loop turns, so those tests wait
// with the QTRY macros or finish the step themselves.
class TestScene : public QObject
{
    Q_OBJECT

private slots:
    void keysAndInsertionPoints();
    void insertionOnAFullPage();
    void hexadecimalKeys();
    void unregisteredClass();
    void describeComponents_data();
    void describeComponents();
    void commandTexts();
    void mergingAndUndo();
    void geometryReachesTheWorkingCopy();
    void propertyEditsUndoExactly();
    void propertyStatesTakenInMemory_data();
    void propertyStatesTakenInMemory();
    void geometryRefusals();
    void menuTextStopsAtAt();
    void selectionShowsHandlesForOne();
    void selectedStackAboveTheRest_data();
    void selectedStackAboveTheRest();
    void align_data();
    void align();
    void stacking_data();
    void stacking();
    void rotation_data();
    void rotation();
    void rotationRefusedForStillKind();
    void renumberAfterReading();
    void gridAndOutline();
    void gridIsDrawnWhereExposed();
    void zoom();
    void viewKeys();
    void historyWindow();
    void keysLeaveWithTheirPage();
    void duplicateAddsInBatches_data();
    void duplicateAddsInBatches();
    void redoAddsInBatches_data();
    void redoAddsInBatches();
    void batchesEndWhenThePageGoes();
    void keptStatesAreTheirDumps_data();
    void keptStatesAreTheirDumps();
};

// A kind that takes its stored fields from another object in memory, and
// counts how often it does.
class TmsrlDataTestCopied : public TmsrlDataTestBox
{
    XML_MAPPING_CLASS(TmsrlDataTestCopied)
public:
    // Shared by all objects of this kind and kept between test rows, so a test that reads it must
    // set it to zero first.
    static inline int copies = 0;

    // Takes the fields of any test box, its own kind or the plain one. For another kind it returns
    // false before anything is changed or counted, so a refusal leaves the object as it was.
    bool assignStoredFields(const WysiwygComponentData &other) override
    {
        const auto *source = dynamic_cast<const TmsrlDataTestBox *>(&other);
        if (!source)
            return false;
        assignGenericFields(*source, false);
        // The generic fields don't include this one, which belongs to the test box itself. A field
        // added to the box must be copied here too, or the in-memory state would differ from the
        // dump.
        fill = source->fill;
        ++copies;
        return true;
    }
};
// Makes the kind known by its class name, which is how propertyStatesTakenInMemory asks the canvas
// for it.
XML_MAPPING_REGISTER(TmsrlDataTestCopied);

namespace {

// Reads the stored z from the data, not the item's zValue, which is raised by 1000000 while the
// item is selected and would spoil comparisons made during a selection.
QList<int> stackingValues(const QList<WysiwygComponent *> &items)
{
    QList<int> result;
    for (const WysiwygComponent *item : items)
        result.append(item->componentData()->geometry().z);
    return result;
}

// n small boxes in rows of 30, the first row at y: a page full enough that
// adding their copies takes several batches.
QList<WysiwygComponent *> addBoxRows(CanvasFixture &canvas, int n, int y = 20)
{
    QList<WysiwygComponent *> items;
    // Box 31, for example, goes to column 1 of row 1: x = 20 + 50 * 1 = 70 and, with y = 20, 20 +
    // 40 * 1 = 60. The steps of 50 and 40 leave gaps of 10 around boxes of 40 by 30, so no two
    // overlap and a click on a box's centre meets that box alone.
    for (int i = 0; i < n; ++i)
        items.append(canvas.addBox(20 + 50 * (i % 30), y + 40 * (i / 30), 40, 30));
    return items;
}

} // namespace

// Three insertions go one beside the other in the page's first free places,
// not onto each other, each 4 above the highest stacking value, under the
// kind's keys.
void TestScene::keysAndInsertionPoints()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    // This box takes the key TestBox0 and lies far from the top left corner, so the insertions
    // below start at TestBox1 and find the first places free.
    canvas.addBox(300, 300, 40, 40)->componentData();
    QCOMPARE(scene->maxZ(), 3);
    QStringList keys;
    QList<QPoint> positions;
    QList<int> z;
    for (int i = 0; i < 3; ++i) {
        WysiwygComponent *item = scene->addNewComponent(QStringLiteral("TmsrlDataTestBox"));
        QVERIFY(item);
        QVERIFY(item->isSelected());
        keys.append(item->uid());
        positions.append(item->componentData()->geometry().pos);
        z.append(item->componentData()->geometry().z);
    }
    QCOMPARE(keys, QStringList({ "TestBox1", "TestBox2", "TestBox3" }));
    QCOMPARE(positions, QList<QPoint>({ { 10, 10 }, { 20, 10 }, { 30, 10 } }));
    // The highest value before was 3, so the first insertion gets 3 + 4 = 7, and each later one
    // counts from the one just added: 11, then 15.
    QCOMPARE(z, QList<int>({ 7, 11, 15 }));
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("add New element"));
}

// A page its components cover whole: a new one goes below them, where the
// page grows to hold it and the view scrolls to it, and an undo and a redo
// keep it there.
void TestScene::insertionOnAFullPage()
{
    CanvasFixture canvas(800, 1200);
    // The window is far lower than the page of 1200, so y = 1210 can be in sight only if the view
    // has scrolled there.
    canvas.view()->window()->resize(860, 400);
    // Lets the resize reach the view before the insertion, which has to scroll by the view's real
    // height.
    QCoreApplication::processEvents();
    WysiwygScene *scene = canvas.scene();
    canvas.addBox(0, 0, 800, 1200);
    WysiwygComponent *item = scene->addNewComponent(QStringLiteral("TmsrlDataTestBox"));
    QVERIFY(item);
    // The covering box ends at y = 1200, and the new one starts 10 below it, at the same left
    // margin of 10 as on an empty page.
    QCOMPARE(item->componentData()->geometry().pos, QPoint(10, 1210));
    QVERIFY(scene->sceneRect().bottom() >= 1220);
    const QRectF shown = canvas.view()->mapToScene(canvas.view()->viewport()->rect()).boundingRect();
    QVERIFY2(shown.contains(QPointF(10, 1210)), qPrintable(QStringLiteral("view from %1").arg(shown.top())));
    // The key is kept because undo takes the item away and redo may make another. The pointer must
    // not be used after that, so the item is looked up again.
    const QString key = item->uid();
    scene->undoStack()->undo();
    scene->undoStack()->redo();
    QVERIFY(scene->componentItem(key));
    QCOMPARE(scene->componentItem(key)->componentData()->geometry().pos, QPoint(10, 1210));
}

// The number at the end of a key is counted in hexadecimal from 0. Seventeen creations are the
// fewest that show both the first letter (index 10 gives "a") and the first second digit (index 16
// gives "10"). A class name that isn't registered gives an empty key.
void TestScene::hexadecimalKeys()
{
    CanvasFixture canvas;
    TmsrlDataTestBox box;
    const QString dump = box.toXml(QStringLiteral("dump"), true);
    QStringList keys;
    for (int i = 0; i < 17; ++i)
        keys.append(canvas.scene()->createComponent(QStringLiteral("TmsrlDataTestBox"), dump, true, QString(), true));
    QCOMPARE(keys.at(9), QStringLiteral("TestBox9"));
    QCOMPARE(keys.at(10), QStringLiteral("TestBoxa"));
    QCOMPARE(keys.at(16), QStringLiteral("TestBox10"));
    QVERIFY(canvas.scene()->createComponent(QStringLiteral("TmsrlDataNoSuch"), dump, true, QString(), true).isEmpty());
}

// Adding a class that isn't registered asks one question with a single message and returns null.
// No step is recorded, so there is nothing to undo.
void TestScene::unregisteredClass()
{
    CanvasFixture canvas;
    ScriptedAnswerer answers;
    // The answer must be queued before the call, since the question is asked and answered inside
    // addNewComponent.
    answers.pushCode(ModalQuestion::Ok);
    QCOMPARE(canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataNoSuch")), nullptr);
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().text, QStringLiteral("TmsrlDataNoSuch doesn't exists !"));
    QCOMPARE(answers.asked().first().title, QString());
    QCOMPARE(canvas.scene()->undoStack()->count(), 0);
}

// Rows give the component names in order and the text expected in undo labels. The number counts
// every component, while the brackets list each kind once.
void TestScene::describeComponents_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << QStringList{ "Image" } << "Image";
    QTest::newRow("two of one kind") << QStringList{ "Image", "Image" } << "2 elements (Image)";
    QTest::newRow("order of first meeting") << QStringList{ "Text", "Image", "Text" } << "3 elements (Text,Image)";
    QTest::newRow("three kinds") << QStringList{ "A", "B", "C" } << "3 elements (A,B,C)";
    // The dots come as soon as there are four kinds, even though all four are named. With five
    // kinds the text differs only in its count.
    QTest::newRow("four kinds end in dots") << QStringList{ "A", "B", "C", "D" } << "4 elements (A,B,C,D...)";
    QTest::newRow("five kinds keep four") << QStringList{ "A", "B", "C", "D", "E" } << "5 elements (A,B,C,D...)";
}

// Calls the static text builder directly, so no canvas or command is needed.
void TestScene::describeComponents()
{
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    QCOMPARE(WysiwygUndoCommand::describeComponents(names), expected);
}

// Follows the undo label through a removal, a change of stacking, an alignment and a property
// edit. Each text comes from the command's name or kind and from the components it holds.
void TestScene::commandTexts()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(10, 10, 40, 40);
    WysiwygComponent *b = canvas.addBox(100, 10, 40, 40);
    WysiwygComponent *c = canvas.addBox(200, 10, 40, 40, QStringLiteral("TmsrlDataTestStill"));
    scene->removeComponents({ a->uid() });
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Remove 'TestBox' !"));
    scene->undoStack()->undo();
    // The first box is named by its key because the undo above brought it back, perhaps as another
    // item, so the pointer a can't be relied on here.
    scene->removeComponents({ "TestBox0", b->uid(), c->uid() });
    // Two boxes and one still kind count as three elements, but each kind is listed once, in the
    // order it is first met.
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Remove '3 elements (TestBox,TestStill)' !"));
    scene->undoStack()->undo();

    // The undo restored the components, so the box is fetched again by its key before its geometry
    // is read.
    WysiwygComponent *first = scene->componentItem(QStringLiteral("TestBox0"));
    WysiwygGeometry g = first->geometry();
    g.z = 40;
    scene->pushGeometryChanged({ first }, QStringLiteral("z_index"), { g }, false);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Change z index"));
    // The geometry still holds z = 40 from the step before, so this second command differs from
    // the component's present state by its position alone.
    g.pos = QPoint(1, 1);
    scene->pushGeometryChanged({ first }, QStringLiteral("align_left"), { g }, false);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Align left TestBox"));

    TmsrlDataTestBox changed;
    // The edit starts from a full copy because the dump pushed below replaces all the stored
    // properties, not only the fill.
    changed.copyFrom(first->componentData());
    changed.fill = QStringLiteral("#ff0000");
    scene->pushPropertiesChanged({ first }, { changed.toXml(QStringLiteral("dump"), true) });
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Property changed on 'TestBox' !"));
    QCOMPARE(dynamic_cast<TmsrlDataTestBox *>(first->componentData())->fill, QStringLiteral("#ff0000"));
}

// Arrow moves of one selection merge; a resize after them is a new step; an
// undone removal brings the same key back, so later commands find it.
void TestScene::mergingAndUndo()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    // The fixture's own addition of the box is a step as well, so the test counts from here and
    // not from zero.
    const int base = scene->undoStack()->count();
    a->setSelected(true);
    for (int i = 0; i < 3; ++i)
        canvas.key(Qt::Key_Right);
    // Three key presses of one pixel each give a single step, which takes x from 100 to 103.
    QCOMPARE(scene->undoStack()->count(), base + 1);
    QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Move TestBox"));
    QCOMPARE(a->componentData()->geometry().pos, QPoint(103, 100));
    WysiwygGeometry g = a->geometry();
    g.size = QSize(60, 40);
    scene->pushResize(a, g, true);
    // A resize of the same component doesn't join the moves before it. The first undo below
    // therefore takes back the size, and the second one all three moves.
    QCOMPARE(scene->undoStack()->count(), base + 2);
    scene->undoStack()->undo();
    scene->undoStack()->undo();
    QCOMPARE(a->componentData()->geometry().pos, QPoint(100, 100));
    QCOMPARE(a->componentData()->geometry().size, QSize(40, 40));

    // Copied before the removal, since the item can't be asked for its key once it is gone.
    const QString key = a->uid();
    scene->removeComponents({ key });
    QVERIFY(!scene->componentItem(key));
    scene->undoStack()->undo();
    WysiwygComponent *back = scene->componentItem(key);
    QVERIFY(back);
    QCOMPARE(back->componentData()->geometry().pos, QPoint(100, 100));
}

// The sheets write their whole working copy back at a property edit: a
// move, resize or undo the copy missed would be reverted by it.
void TestScene::geometryReachesTheWorkingCopy()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    QVERIFY(a->module() && a->module()->workingCopy());
    // Asks the module anew at each call, so every check reads the copy as it stands after the step
    // just made.
    const auto copy = [a] { return a->module()->workingCopy()->geometry(); };
    a->setSelected(true);
    canvas.key(Qt::Key_Right);
    QCOMPARE(copy().pos, QPoint(101, 100));
    WysiwygGeometry g = a->geometry();
    g.size = QSize(60, 50);
    scene->pushResize(a, g, true);
    QCOMPARE(copy().size, QSize(60, 50));
    scene->undoStack()->undo();
    QCOMPARE(copy().size, QSize(40, 40));
    // Only the resize was undone. The earlier move to x = 101 must still be in the copy, or the
    // next property edit would put the box back at 100.
    QCOMPARE(copy().pos, QPoint(101, 100));
}

// A run of property edits of one component is one step; undo and redo give
// back exactly the states before the first and after the last edit, and the
// module learns what changed at each edit (the border is drawn anew).
void TestScene::propertyEditsUndoExactly()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(10, 10, 40, 30);
    auto *data = dynamic_cast<TmsrlDataTestBox *>(a->componentData());
    auto *module = dynamic_cast<TmsrlModuleGeneric *>(a->module());
    QVERIFY(data && module);
    const QString tag = QStringLiteral("dump");
    const QString original = data->toXml(tag, true);
    // Drawing ends some time after the box is added, so the picture to compare with is taken only
    // once it is done.
    canvas.waitForDrawing();
    const QImage drawnBefore = module->renderedBackground();
    const int base = scene->undoStack()->count();

    TmsrlDataTestBox edited;
    edited.copyFrom(data);
    edited.fill = QStringLiteral("#ff0000");
    edited.captionData(QStringLiteral("en"), true)->caption = QStringLiteral("one");
    scene->pushPropertiesChanged({ a }, { edited.toXml(tag, true) });
    edited.fill = QStringLiteral("#00ff00");
    // The wider border is what makes the drawn background differ, which proves that the module was
    // told of the second, merged edit too.
    edited.background().setBorderSize(4);
    const QString last = edited.toXml(tag, true);
    scene->pushPropertiesChanged({ a }, { last });

    // The two edits follow each other on one component and merge, so one undo goes back past both
    // to the original and one redo goes straight to the last state.
    QCOMPARE(scene->undoStack()->count(), base + 1);
    QCOMPARE(data->toXml(tag, true), last);
    QVERIFY(module->renderedBackground() != drawnBefore);
    scene->undoStack()->undo();
    QCOMPARE(data->toXml(tag, true), original);
    QCOMPARE(module->renderedBackground(), drawnBefore);
    scene->undoStack()->redo();
    QCOMPARE(data->toXml(tag, true), last);
    scene->undoStack()->undo();
    QCOMPARE(data->toXml(tag, true), original);
}

// Runs the same edit for a kind that refuses copying in memory and for one that accepts it. The
// flag says whether the copy counter must have moved.
void TestScene::propertyStatesTakenInMemory_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("inMemory");
    QTest::newRow("kind kept as dumps") << "TmsrlDataTestBox" << false;
    QTest::newRow("kind kept as copies") << "TmsrlDataTestCopied" << true;
}

// Whether the undo step keeps states in memory or as dumps, the component
// ends with the edited stored form, keeps its own page and entries, and undo
// and redo restore exactly, even after the component was changed directly.
void TestScene::propertyStatesTakenInMemory()
{
    QFETCH(QString, kind);
    QFETCH(bool, inMemory);
    // The counter outlives a row, so without this a copy made in an earlier row would count for
    // the present one.
    TmsrlDataTestCopied::copies = 0;
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(10, 10, 40, 30, kind);
    auto *data = dynamic_cast<TmsrlDataTestBox *>(a->componentData());
    QVERIFY(data);
    const QString tag = QStringLiteral("dump");
    data->captionData(QStringLiteral("en"), true)->caption = QStringLiteral("before");
    const QString original = data->toXml(tag, true);
    // The page is noted because the edited object is a loose copy: applying its state must not
    // carry over where that copy belongs.
    const QString page = data->pageId();

    TmsrlDataTestBox edited;
    edited.copyFrom(data);
    edited.fill = QStringLiteral("#ff0000");
    edited.captionData(QStringLiteral("en"), true)->caption = QStringLiteral("after");
    edited.captionData(QStringLiteral("fr"), true)->caption = QStringLiteral("apr\u00e8s");
    edited.background().setBorderSize(3);
    const QString dump = edited.toXml(tag, true);
    // The state is taken from a plain test box even when the component is the copying kind, whose
    // assignStoredFields accepts either.
    scene->pushPropertiesChanged({ a }, QList<WysiwygDataState>{ WysiwygDataState::of(edited) });

    // Shows which road was really taken. Without it both rows could go through dumps and still
    // pass every comparison below.
    QCOMPARE(TmsrlDataTestCopied::copies > 0, inMemory);
    QCOMPARE(data->toXml(tag, true), dump);
    QCOMPARE(data->pageId(), page);
    // The entries are the component's own: the sheet goes on editing its copy.
    edited.captionData(QStringLiteral("en"), false)->caption = QStringLiteral("later");
    QCOMPARE(data->captionData(QStringLiteral("en"), false)->caption, QStringLiteral("after"));
    // Nor do the kept states share anything with the component.
    data->fill = QStringLiteral("#000000");
    data->captionData(QStringLiteral("en"), false)->caption = QStringLiteral("changed");

    scene->undoStack()->undo();
    QCOMPARE(data->toXml(tag, true), original);
    scene->undoStack()->redo();
    QCOMPARE(data->toXml(tag, true), dump);
    // The same again after the redo: undo must write the whole kept state back, not just the
    // difference between the two states.
    data->captionData(QStringLiteral("en"), false)->caption = QStringLiteral("changed");
    scene->undoStack()->undo();
    QCOMPARE(data->toXml(tag, true), original);
}

// Three calls that must record nothing: no geometry for one component, two geometries for one
// component, and a geometry equal to the present one. An empty step on the stack would make one
// Undo seem to do nothing.
void TestScene::geometryRefusals()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    const int count = scene->undoStack()->count();
    scene->pushGeometryChanged({ a }, QStringLiteral("move"), {}, true);
    scene->pushGeometryChanged({ a }, QStringLiteral("move"), { a->geometry(), a->geometry() }, true);
    scene->pushGeometryChanged({ a }, QStringLiteral("move"), { a->geometry() }, true);
    QCOMPARE(scene->undoStack()->count(), count);
}

// The command name may carry a suffix after "@", which the menu leaves out: "shift@internal" shows
// as "Undo shift", and after the undo as "Redo shift".
void TestScene::menuTextStopsAtAt()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygGeometry g = a->geometry();
    g.pos = QPoint(5, 5);
    scene->pushGeometryChanged({ a }, QStringLiteral("shift@internal"), { g }, false);
    QCOMPARE(scene->editAction(QStringLiteral("undo"))->text(), QStringLiteral("Undo shift"));
    QVERIFY(scene->editAction(QStringLiteral("undo"))->isEnabled());
    scene->undo();
    QCOMPARE(scene->editAction(QStringLiteral("redo"))->text(), QStringLiteral("Redo shift"));
}

// A selected component shows above the others and goes back to its place in
// the stacking when it is left, through any sequence of selections; select
// all makes no handles, and a component left alone shows its own.
void TestScene::selectedStackAboveTheRest_data()
{
    // Each row is a list of steps: a letter clicks that box, "+" and a letter clicks it with Shift
    // held, and "all", "none" and "delete" call the scene's actions.
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("one then another") << QStringList{"a", "b", "c"};
    QTest::newRow("all then none") << QStringList{"all", "none"};
    QTest::newRow("all then one") << QStringList{"all", "b"};
    QTest::newRow("one then all then one") << QStringList{"c", "all", "a", "none"};
    QTest::newRow("one, another added, then the first alone") << QStringList{"a", "+b", "a"};
    QTest::newRow("a selected component deleted") << QStringList{"b", "delete", "a"};
}

// Plays the steps in order and checks the stacking of every remaining box after each one, so a box
// left raised is caught at the step that forgot it.
void TestScene::selectedStackAboveTheRest()
{
    QFETCH(QStringList, steps);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    // The map goes through its keys in sorted order each time, so the numbers of handles noted
    // before "all" match the boxes by position afterwards.
    QMap<QString, WysiwygComponent *> items{{QStringLiteral("a"), canvas.addBox(100, 100, 40, 40)},
                                             {QStringLiteral("b"), canvas.addBox(200, 100, 40, 40)},
                                             {QStringLiteral("c"), canvas.addBox(300, 100, 40, 40)}};
    for (const QString &step : std::as_const(steps)) {
        if (step == QLatin1String("all")) {
            // Noted before the selection because a box clicked earlier may have handles already.
            // What matters is that selecting all changes no count.
            QList<qsizetype> handles;
            for (WysiwygComponent *item : std::as_const(items))
                handles << item->handles().size();
            scene->action_selectAllComponents();
            qsizetype i = 0;
            for (WysiwygComponent *item : std::as_const(items)) {
                QVERIFY(item->isSelected());
                QCOMPARE(item->handles().size(), handles.at(i++));
            }
        } else if (step == QLatin1String("none")) {
            scene->action_unselectAllComponents();
        } else if (step == QLatin1String("delete")) {
            const QString key = scene->selectedComponents().first()->uid();
            scene->action_removeSelectedComponents();
            QVERIFY(!scene->componentItem(key));
            const QList<WysiwygComponent *> left = scene->componentItems();
            // Drops the pointers of deleted boxes by comparing addresses only. It has to happen
            // before the check below, which reads through every pointer still in the map.
            items.removeIf([&left](const auto &entry) { return !left.contains(entry.value()); });
        } else if (step.startsWith(QLatin1Char('+'))) {
            canvas.click(items.value(step.mid(1))->sceneBoundingRect().center(), Qt::ShiftModifier);
        } else {
            canvas.click(items.value(step)->sceneBoundingRect().center());
            QCOMPARE(items.value(step)->handles().size(), 8);
        }
        for (auto it = items.cbegin(); it != items.cend(); ++it) {
            const WysiwygComponent *item = it.value();
            // Selected boxes keep their order among themselves: the same 1000000 is added to each
            // stacking value, which itself stays unchanged.
            QCOMPARE(item->zValue(), item->stackingValue() + (item->isSelected() ? 1000000.0 : 0.0));
        }
    }
}

// One selected component shows eight handles and two buttons. When a second one joins, those of
// both are hidden and each knows that it is part of a multiple selection.
void TestScene::selectionShowsHandlesForOne()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygComponent *b = canvas.addBox(300, 100, 40, 40);
    // Connected before the first selection, so that both changes are counted.
    QSignalSpy selection(scene, &WysiwygScene::selectionChanged);
    a->setSelected(true);
    QCOMPARE(a->handles().size(), 8);
    for (const WysiwygSelectionFrame *handle : a->handles())
        QVERIFY(handle->isVisible());
    QCOMPARE(a->buttons().size(), 2);
    for (const QGraphicsItem *button : a->buttons())
        QVERIFY(button->isVisible());
    QCOMPARE(a->zValue(), a->stackingValue() + 1000000.0);
    b->setSelected(true);
    QVERIFY(a->isInMultipleSelection());
    QVERIFY(b->isInMultipleSelection());
    // Whether a component still has its handles or has none, none may be visible, so the loops
    // hold in both cases.
    for (const WysiwygComponent *item : { a, b }) {
        for (const WysiwygSelectionFrame *handle : item->handles())
            QVERIFY(!handle->isVisible());
        for (const QGraphicsItem *button : item->buttons())
            QVERIFY(!button->isVisible());
    }
    QVERIFY(selection.count() >= 2);
    // The signal carries the selected components themselves, and its last emission must list both,
    // not just the one added.
    QCOMPARE(selection.last().first().value<QList<WysiwygComponent *>>().size(), 2);
}

// Boxes given as x,y,w,h; the expected x or y of each box afterwards, and how
// many boxes the command holds (0: nothing recorded).
void TestScene::align_data()
{
    // The page in these rows is 800 by 600. One box alone is aligned to the page; several are
    // aligned to the rectangle that holds them all.
    QTest::addColumn<QList<QRect>>("boxes");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("recorded");
    const int L = Qt::AlignLeft, R = Qt::AlignRight, C = Qt::AlignHCenter, T = Qt::AlignTop,
              B = Qt::AlignBottom, M = Qt::AlignVCenter;
    QTest::newRow("one left goes to the page's left") << QList<QRect>{ { 50, 60, 40, 30 } } << L << QList<int>{ 0 } << 1;
    // The page's height of 600 less the box's height of 30 gives 570. Likewise the right edge in
    // the next row gives 800 - 40 = 760.
    QTest::newRow("one bottom on the page's bottom") << QList<QRect>{ { 50, 60, 40, 30 } } << B << QList<int>{ 570 } << 1;
    QTest::newRow("one right") << QList<QRect>{ { 50, 60, 40, 30 } } << R << QList<int>{ 760 } << 1;
    QTest::newRow("shared left records nothing")
        << QList<QRect>{ { 50, 60, 40, 30 }, { 50, 200, 80, 30 } } << L << QList<int>{ 50, 50 } << 0;
    // The first box already has the leftmost x, 50, so only the second moves and the command holds
    // one box.
    QTest::newRow("left of two") << QList<QRect>{ { 50, 60, 40, 30 }, { 90, 200, 80, 30 } } << L
                                 << QList<int>{ 50, 50 } << 1;
    QTest::newRow("top of two") << QList<QRect>{ { 50, 60, 40, 30 }, { 90, 200, 80, 30 } } << T
                                << QList<int>{ 60, 60 } << 1;
    // The boxes span y from 60 to 230, so the middle is 145. Less half the height, 15, both tops
    // become 130, and as both move the command holds two.
    QTest::newRow("middle of two") << QList<QRect>{ { 50, 60, 40, 30 }, { 90, 200, 80, 30 } } << M
                                   << QList<int>{ 130, 130 } << 2;
    // The span is 0 to 100 with its centre at 50. The first two boxes are centred there already,
    // and the third goes to 50 - 40 / 2 = 30.
    QTest::newRow("centre of three, one centred already")
        << QList<QRect>{ { 0, 0, 100, 20 }, { 40, 50, 20, 20 }, { 10, 100, 40, 20 } } << C
        << QList<int>{ 0, 40, 30 } << 1;
    // The span of 0 to 41 has its centre at 20.5, which puts the second box at 20.5 - 10 = 10.5,
    // cut to 10. It is there already, so nothing is recorded.
    QTest::newRow("centre 10.5 truncates to 10")
        << QList<QRect>{ { 0, 0, 41, 20 }, { 10, 50, 20, 20 } } << C << QList<int>{ 0, 10 } << 0;
    QTest::newRow("centre 10.5 from elsewhere")
        << QList<QRect>{ { 0, 0, 41, 20 }, { 15, 50, 20, 20 } } << C << QList<int>{ 0, 10 } << 1;
    // The span of -1 to 2 has its centre at 0.5, and half a width of 2 leaves -0.5. Cutting
    // towards zero gives 0, where rounding down would give -1. Only the first box moves.
    QTest::newRow("centre -0.5 truncates to 0")
        << QList<QRect>{ { -1, 0, 2, 20 }, { 0, 50, 2, 20 } } << C << QList<int>{ 0, 0 } << 1;
    // The expected 60 is the box's y: the flags include a vertical one, so the test below compares
    // that side.
    QTest::newRow("combined flags do nothing")
        << QList<QRect>{ { 50, 60, 40, 30 } } << int(Qt::AlignLeft | Qt::AlignTop) << QList<int>{ 60 } << 0;
}

// Selects all the boxes of the row, aligns them once, then checks each position, whether one step
// was added, and how many boxes that step names.
void TestScene::align()
{
    QFETCH(QList<QRect>, boxes);
    QFETCH(int, alignment);
    QFETCH(QList<int>, expected);
    QFETCH(int, recorded);
    CanvasFixture canvas(800, 600);
    WysiwygScene *scene = canvas.scene();
    QList<WysiwygComponent *> items;
    for (const QRect &r : boxes)
        items.append(canvas.addBox(r.x(), r.y(), r.width(), r.height()));
    for (WysiwygComponent *item : items)
        item->setSelected(true);
    const int count = scene->undoStack()->count();
    scene->alignObjects(Qt::AlignmentFlag(alignment));
    // Tells which coordinate to compare: top, bottom and vertical centre change y, the others x.
    const bool vertical = alignment & Qt::AlignVertical_Mask;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QPoint pos = items.at(i)->componentData()->geometry().pos;
        QCOMPARE(vertical ? pos.y() : pos.x(), expected.at(i));
    }
    QCOMPARE(scene->undoStack()->count(), count + (recorded ? 1 : 0));
    if (recorded) {
        const QString names = recorded == 1 ? QStringLiteral("TestBox")
                                            : QStringLiteral("%1 elements (TestBox)").arg(recorded);
        // The end of the text gives away the count: a step that held two boxes would end in a
        // bracket and fail the check for a plain "TestBox".
        QVERIFY2(scene->undoStack()->undoText().endsWith(names), qPrintable(scene->undoStack()->undoText()));
    }
}

// n components with the stacking values 0, 4, 8 ...; the selected ones by
// index; the values afterwards (unchanged when nothing is recorded).
void TestScene::stacking_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<int>>("expected");
    // One step forward swaps the box with its next neighbour above: B goes from 4 to 8 and C from
    // 8 to 4, while A and D stay.
    QTest::newRow("forward B") << 4 << QList<int>{ 1 } << "forward" << QList<int>{ 0, 8, 4, 12 };
    QTest::newRow("backward B") << 4 << QList<int>{ 1 } << "backward" << QList<int>{ 4, 0, 8, 12 };
    // Each selected box passes its own neighbour: B changes places with C, and D with E.
    QTest::newRow("forward B and D") << 5 << QList<int>{ 1, 3 } << "forward" << QList<int>{ 0, 8, 4, 16, 12 };
    // B takes the highest value, 12, and the two it passed move down by one place each, from 8 to
    // 4 and from 12 to 8. The set of values stays the same.
    QTest::newRow("front B") << 4 << QList<int>{ 1 } << "front" << QList<int>{ 0, 12, 4, 8 };
    QTest::newRow("back C") << 4 << QList<int>{ 2 } << "back" << QList<int>{ 4, 8, 0, 12 };
    QTest::newRow("forward on top") << 4 << QList<int>{ 3 } << "forward" << QList<int>{ 0, 4, 8, 12 };
    QTest::newRow("backward on lowest") << 4 << QList<int>{ 0 } << "backward" << QList<int>{ 0, 4, 8, 12 };
    QTest::newRow("front with all") << 3 << QList<int>{ 0, 1, 2 } << "front" << QList<int>{ 0, 4, 8 };
    // The lowest box is among those selected, so the whole operation does nothing: the other one,
    // at 8, isn't moved down either.
    QTest::newRow("back when lowest is selected") << 4 << QList<int>{ 0, 2 } << "back" << QList<int>{ 0, 4, 8, 12 };
}

// Brings the boxes to known stacking values, runs one operation on the selection, and then checks
// the values, the step and its undo. A row whose expected values equal the starting ones must add
// no step.
void TestScene::stacking()
{
    QFETCH(int, n);
    QFETCH(QList<int>, selected);
    QFETCH(QString, operation);
    QFETCH(QList<int>, expected);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    QList<WysiwygComponent *> items;
    for (int i = 0; i < n; ++i)
        items.append(canvas.addBox(20 + 50 * i, 20, 40, 40));
    // The fixture's first box doesn't start at 0, so the values are numbered afresh to the 0, 4, 8
    // ... that the rows are written for.
    scene->refreshZ(true);
    QCOMPARE(stackingValues(items).first(), 0);
    for (int i : selected)
        items.at(i)->setSelected(true);
    const int count = scene->undoStack()->count();
    if (operation == QLatin1String("forward"))
        scene->action_forwardZindex();
    else if (operation == QLatin1String("backward"))
        scene->action_backwardZindex();
    else if (operation == QLatin1String("front"))
        scene->action_toFrontZindex();
    else
        scene->action_toBackZindex();
    QCOMPARE(stackingValues(items), expected);
    QList<int> unchanged;
    for (int i = 0; i < n; ++i)
        unchanged.append(4 * i);
    // Rows tell by their expected values whether a step is due, so "nothing to do" is also checked
    // as "nothing recorded".
    QCOMPARE(scene->undoStack()->count(), count + (expected == unchanged ? 0 : 1));
    if (expected != unchanged) {
        QCOMPARE(scene->undoStack()->undoText(), QStringLiteral("Change z index"));
        scene->undo();
        QCOMPARE(stackingValues(items), unchanged);
    }
}

// The expected angles follow one rule: go down to a multiple of 45, add the step, and keep the
// result from 0 to 359. So 350 clockwise gives 315 + 45 = 360, which is 0.
void TestScene::rotation_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("after");
    for (auto [b, a] : { std::pair{ 0, 45 }, { 10, 45 }, { 45, 90 }, { 100, 135 }, { 315, 0 }, { 350, 0 } })
        QTest::addRow("clockwise %d", b) << b << 45 << a;
    // Turning back from an angle between two steps passes the multiple just below it: 10 goes down
    // to 0 and then to -45, which is 315, and 100 goes by way of 90 to 45.
    for (auto [b, a] : { std::pair{ 0, 315 }, { 10, 315 }, { 45, 0 }, { 90, 45 }, { 100, 45 } })
        QTest::addRow("anticlockwise %d", b) << b << -45 << a;
}

// Gives the box its starting angle, turns it once, and checks both the new angle and that the box
// turned about its centre.
void TestScene::rotation()
{
    QFETCH(int, before);
    QFETCH(int, step);
    QFETCH(int, after);
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(200, 200, 100, 40);
    WysiwygGeometry g = a->geometry();
    g.setRotation(before);
    scene->pushGeometryChanged({ a }, QStringLiteral("rotation"), { g }, true);
    // Measured after the starting angle is set and before the turn, as the rectangle round a
    // turned box differs from the box's own.
    const QRectF centre = scene->geometriesBoundingRect({ a->geometry() });
    a->setSelected(true);
    step > 0 ? scene->action_rotateClockwise() : scene->action_rotateAnticlockwise();
    QCOMPARE(a->componentData()->geometry().rot, after);
    // The centre of the turned box stays where it was (within rounding).
    const QPointF moved = scene->geometriesBoundingRect({ a->geometry() }).center() - centre.center();
    QVERIFY2(std::abs(moved.x()) <= 1 && std::abs(moved.y()) <= 1, qPrintable(QString("%1,%2").arg(moved.x()).arg(moved.y())));
}

// One component that can't be turned stops the rotation for the whole selection: the box beside it
// keeps its angle of 0 and no step is recorded.
void TestScene::rotationRefusedForStillKind()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygComponent *b = canvas.addBox(200, 100, 40, 40, QStringLiteral("TmsrlDataTestStill"));
    a->setSelected(true);
    b->setSelected(true);
    const int count = scene->undoStack()->count();
    scene->action_rotateClockwise();
    QCOMPARE(scene->undoStack()->count(), count);
    QCOMPARE(a->componentData()->geometry().rot, 0);
}

// Renumbering keeps the order and closes the gaps: 7, 12 and 30 become 0, 4 and 8. It changes the
// items' drawing order as well but is no edit, so the undo stack must not grow.
void TestScene::renumberAfterReading()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    WysiwygComponent *b = canvas.addBox(200, 100, 40, 40);
    WysiwygComponent *c = canvas.addBox(300, 100, 40, 40);
    for (auto [item, z] : { std::pair{ a, 30 }, { b, 7 }, { c, 12 } }) {
        WysiwygGeometry g = item->geometry();
        g.z = z;
        // Set directly on the item and not through a command, as the count taken below is meant to
        // show what the renumbering alone adds.
        item->setGeometry(g);
    }
    const int count = scene->undoStack()->count();
    scene->refreshZ(true);
    QCOMPARE(stackingValues({ a, b, c }), QList<int>({ 8, 0, 4 }));
    QCOMPARE(a->zValue(), 8.0);
    QCOMPARE(scene->undoStack()->count(), count);
}

// Draws the scene into an image and reads single pixels to tell grid points, plain page and
// outline apart.
void TestScene::gridAndOutline()
{
    CanvasFixture canvas(200, 100);
    WysiwygScene *scene = canvas.scene();
    auto render = [&] {
        QImage image(240, 130, QImage::Format_RGB32);
        // Red is used by neither page, points nor outline, so an area left undrawn can't pass for
        // any of them.
        image.fill(Qt::red);
        QPainter painter(&image);
        scene->render(&painter, QRectF(0, 0, 220, 110), scene->sceneRect());
        return image;
    };
    // Scene point (x, y) is image pixel (x + 10, y).
    QImage image = render();
    // On white, black at alpha 150 leaves 255 - 150 = 105. The point (40, 20) lies on the grid of
    // 20 checked below, while (50, 30) in the next check lies between points.
    QCOMPARE(qGray(image.pixel(10 + 40, 20)), 105);  // a grid point: black at alpha 150 on white
    QCOMPARE(image.pixel(10 + 50, 30), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(10 + 0, 50), qRgb(0, 0, 0));  // the page's left side
    QCOMPARE(image.pixel(10 + 100, 100), qRgb(0, 0, 0)); // its bottom side

    // Switching the attraction off also takes away the points, so the same pixel turns white.
    scene->enableGridAttraction(false);
    image = render();
    QCOMPARE(image.pixel(10 + 40, 20), qRgb(255, 255, 255));
    // The -1 leaves the grid step as it was, at 20, while the second number becomes the new
    // sensibility.
    scene->enableGridAttraction(true, -1, 10);
    QCOMPARE(scene->gridStep(), 20);
    QCOMPARE(scene->attractionSensibility(), 10);
    QVERIFY(scene->gridAttraction());

    scene->setSceneRect(-10, 0, 20, 110); // a page of no width
    image = render();
    // The scene is now just its two side margins of 10, so this pixel is x = 0, where the outline
    // was before. With no width there is no page to outline.
    QCOMPARE(image.pixel(10, 50), qRgb(255, 255, 255));
}

// Only the part drawn gets the page's points, on the page's own grid; points
// closer than a few screen pixels (a large page seen whole) are left out.
void TestScene::gridIsDrawnWhereExposed()
{
    CanvasFixture canvas(20000, 20000);
    WysiwygScene *scene = canvas.scene();
    // A step of 10 this time; the -1 leaves the sensibility alone.
    scene->enableGridAttraction(true, 10, -1);
    auto render = [&](const QRectF &source, int size) {
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        scene->render(&painter, QRectF(0, 0, size, size), source);
        return image;
    };
    // Scene (95, 95) is image pixel (0, 0): points at 100, 110, 120 and 130.
    QImage image = render(QRectF(95, 95, 40, 40), 40);
    // Pixel 5 is scene 95 + 5 = 100, a multiple of the step. Points counted from the corner of the
    // drawn part would fall on pixels 0 and 10 instead, which the checks after the loop exclude.
    for (const int x : {5, 15, 25, 35}) {
        for (const int y : {5, 15, 25, 35})
            QCOMPARE(qGray(image.pixel(x, y)), 105);
    }
    QCOMPARE(image.pixel(10, 10), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));

    // The page of 20000 is drawn into 200 pixels, so the points would be 10 * 200 / 20000 = 0.1
    // pixel apart and would cover the page in grey if they were drawn.
    image = render(scene->pageRect(), 200);
    QCOMPARE(image.pixel(100, 100), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(57, 131), qRgb(255, 255, 255));
}

// Each step changes the factor by 0.2, between the limits 0.2 and 4.0. Four steps in give 1.8;
// fifteen more would give 4.8 but stop at 4.0.
void TestScene::zoom()
{
    CanvasFixture canvas;
    WysiwygView *view = canvas.view();
    for (int i = 0; i < 4; ++i)
        view->zoomIn();
    QVERIFY(qFuzzyCompare(view->zoomFactor(), 1.8));
    QVERIFY(qFuzzyCompare(view->transform().m11(), 1.8));
    for (int i = 0; i < 15; ++i)
        view->zoomIn();
    QCOMPARE(view->zoomFactor(), 4.0);
    view->resetZoom();
    QCOMPARE(view->zoomFactor(), 1.0);
    for (int i = 0; i < 4; ++i)
        view->zoomOut();
    QVERIFY(qFuzzyCompare(view->zoomFactor(), 0.2));
    // A fifth step out would reach 0, at which nothing could be shown, so the factor has to stay
    // at 0.2.
    view->zoomOut();
    QCOMPARE(view->zoomFactor(), 0.2);
    view->resetZoom();
    // The transform must be the plain identity again, with nothing left over from the steps
    // before.
    QCOMPARE(view->transform(), QTransform());
}

// The same keys serve two purposes: with nothing selected the arrows scroll the view, and with a
// selection they move the components by one pixel and leave the view where it is.
void TestScene::viewKeys()
{
    CanvasFixture canvas(2000, 2000);
    WysiwygView *view = canvas.view();
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    // Much smaller than the page of 2000, so the view has a range to scroll through.
    view->window()->resize(400, 300);
    QApplication::processEvents();
    view->verticalScrollBar()->setValue(50);
    canvas.key(Qt::Key_Down);
    QCOMPARE(a->componentData()->geometry().pos, QPoint(100, 100));
    QVERIFY(view->verticalScrollBar()->value() > 50); // the view scrolled instead

    a->setSelected(true);
    const int scrolled = view->verticalScrollBar()->value();
    canvas.key(Qt::Key_Down);
    canvas.key(Qt::Key_Left);
    QCOMPARE(a->componentData()->geometry().pos, QPoint(99, 101));
    QCOMPARE(view->verticalScrollBar()->value(), scrolled);

    // Backspace deletes only when pressed alone; with Shift held the component stays.
    canvas.key(Qt::Key_Backspace, Qt::ShiftModifier);
    QVERIFY(scene->componentItem(a->uid()));
    // The key is copied first, since the item is gone after the next key press.
    const QString key = a->uid();
    canvas.key(Qt::Key_Backspace);
    QVERIFY(!scene->componentItem(key));
}

// The undo history has one window per view: showing it again gives the same one, and after it is
// closed a new one of the same size.
void TestScene::historyWindow()
{
    CanvasFixture canvas;
    WysiwygView *view = canvas.view();
    view->setUndoEmptyLabel(QStringLiteral("<Begin page>"));
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    view->showUndoHistory();
    // A QPointer turns null when the window is destroyed, which is how the test learns below that
    // closing really ended it.
    QPointer<WysiwygUndoHistoryDialog> first = view->undoHistory();
    QVERIFY(first);
    QCOMPARE(first->size(), QSize(330, 415));
    QCOMPARE(first->undoView()->emptyLabel(), QStringLiteral("<Begin page>"));
    // The list has one row per step and one more on top, the empty label, which stands for the
    // page before any step.
    QCOMPARE(first->undoView()->model()->rowCount(), canvas.scene()->undoStack()->count() + 1);
    view->showUndoHistory();
    QCOMPARE(view->undoHistory(), first.data());

    a->setSelected(true);
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    // A click into the list clears the canvas selection. The event is sent directly, so the test
    // doesn't depend on which window the desktop makes active.
    QApplication::sendEvent(first->undoView(), &focus);
    QVERIFY(!a->isSelected());

    first->close();
    // The window may be destroyed only on a later turn of the event loop, so the test waits for
    // it.
    QTRY_VERIFY(!first);
    view->showUndoHistory();
    QVERIFY(view->undoHistory());
    QCOMPARE(view->undoHistory()->size(), QSize(330, 415));
}

// Clearing the page must empty the lookup by key as well as the scene. A key left behind would
// lead to an item that no longer exists.
void TestScene::keysLeaveWithTheirPage()
{
    CanvasFixture canvas;
    WysiwygScene *scene = canvas.scene();
    WysiwygComponent *a = canvas.addBox(100, 100, 40, 40);
    a->setSelected(true);
    const QString key = a->uid();
    scene->clearComponents();
    QVERIFY(!scene->componentItem(key));
    QVERIFY(scene->componentItems().isEmpty());
    QVERIFY(scene->items().isEmpty()); // handles and buttons went with their component
}

void TestScene::duplicateAddsInBatches_data()
{
    // The word picks what happens while the copies are still being added. Words that no branch of
    // the test names are edit actions, triggered as they are.
    QTest::addColumn<QString>("input");
    QTest::newRow("nothing") << QString();
    QTest::newRow("click") << QStringLiteral("click");
    QTest::newRow("drag") << QStringLiteral("drag");
    QTest::newRow("delete key") << QStringLiteral("delete key");
    QTest::newRow("arrow key") << QStringLiteral("arrow key");
    QTest::newRow("select all") << QStringLiteral("select_all");
    QTest::newRow("undo") << QStringLiteral("undo");
    QTest::newRow("delete") << QStringLiteral("delete");
    QTest::newRow("duplicate again") << QStringLiteral("duplicate");
    QTest::newRow("duplicate again, then undo") << QStringLiteral("duplicate undo");
    QTest::newRow("paste") << QStringLiteral("paste");
    QTest::newRow("finished at once") << QStringLiteral("finish");
}

// Duplicating many components adds them a batch per turn of the event loop.
// What the user does meanwhile is refused, but Undo, which completes the
// step and takes it back at once, and Duplicate, made once the step is done
// (Undo then takes back that one, not made yet); the duplicates end as one
// undo step, selected, and undo and redo give back each page exactly.
void TestScene::duplicateAddsInBatches()
{
    QFETCH(QString, input);
    CanvasFixture canvas(1600, 1200);
    WysiwygScene *scene = canvas.scene();
    // Three batches, so that after the first, which is made within the trigger itself, two are
    // still to come when the input arrives.
    const int n = 3 * WysiwygScene::additionBatchSize;
    const QList<WysiwygComponent *> originals = addBoxRows(canvas, n);
    const QStringList before = canvas.dumps();
    const int steps = scene->undoStack()->count();
    canvas.select(originals);

    scene->editAction(QStringLiteral("duplicate"))->trigger();
    QVERIFY(scene->isAddingComponents());
    QCOMPARE(scene->componentItems().size(), n + WysiwygScene::additionBatchSize);
    const QPointF onFirst = originals.first()->sceneBoundingRect().center();
    if (input == QLatin1String("click")) {
        canvas.click(onFirst);
    } else if (input == QLatin1String("drag")) {
        canvas.drag(onFirst, onFirst + QPointF(60, 45));
    } else if (input == QLatin1String("delete key")) {
        canvas.key(Qt::Key_Delete);
    } else if (input == QLatin1String("arrow key")) {
        canvas.key(Qt::Key_Right);
    } else if (input == QLatin1String("finish")) {
        scene->finishAddingComponents();
        QVERIFY(!scene->isAddingComponents());
    } else if (input == QLatin1String("undo")) {
        // Undo is not lost on the open step: the page is as before the
        // duplicate, which Redo gives back whole.
        scene->editAction(input)->trigger();
        QVERIFY(!scene->isAddingComponents());
        QCOMPARE(canvas.dumps(), before);
        // The undone duplicate stays on the stack, ready for Redo, so the count is one higher
        // although the page is as before.
        QCOMPARE(scene->undoStack()->count(), steps + 1);
        QVERIFY(scene->undoStack()->canRedo());
        scene->editAction(QStringLiteral("redo"))->trigger();
        QTRY_VERIFY(!scene->isAddingComponents());
        QCOMPARE(scene->componentItems().size(), 2 * n);
        return;
    } else if (input.startsWith(QLatin1String("duplicate"))) {
        // Asked again before the first ended: the copies it made are
        // copied once it is done, in a step of their own.
        scene->editAction(QStringLiteral("duplicate"))->trigger();
        const bool undone = input.endsWith(QLatin1String("undo"));
        if (undone)
            scene->editAction(QStringLiteral("undo"))->trigger();
        // True even after the undo: that took back the second request, which was still waiting,
        // and left the first duplicate running.
        QVERIFY(scene->isAddingComponents());
        QTRY_VERIFY(!scene->isAddingComponents());
        // The second duplicate starts only at some turn after the first has ended, so the test
        // waits for the count, and then once more for the second one's own batches.
        QTRY_COMPARE(scene->undoStack()->count(), steps + (undone ? 1 : 2));
        QTRY_VERIFY(!scene->isAddingComponents());
        // The second duplicate copies the n copies just made and not the whole page, so the page
        // holds 3 * n components, or 2 * n if that request was undone.
        const int made = undone ? 2 * n : 3 * n;
        QCOMPARE(scene->componentItems().size(), made);
        QCOMPARE(scene->selectedComponents().size(), n);
        if (undone) {
            // Nothing more comes: the first duplicate's step is the last.
            QCoreApplication::processEvents();
            QCOMPARE(scene->componentItems().size(), made);
            QCOMPARE(scene->undoStack()->count(), steps + 1);
        }
        scene->editAction(QStringLiteral("undo"))->trigger();
        QCOMPARE(scene->componentItems().size(), made - n);
        if (!undone) {
            scene->editAction(QStringLiteral("undo"))->trigger();
            QCOMPARE(canvas.dumps(), before);
        }
        return;
    } else if (!input.isEmpty()) {
        scene->editAction(input)->trigger();
    }
    // While the step is open nothing can be undone.
    QCOMPARE(scene->undoStack()->canUndo(), input == QLatin1String("finish"));
    // Waits for the remaining batches; after "finish" there are none and it passes at once.
    QTRY_VERIFY(!scene->isAddingComponents());

    QCOMPARE(scene->componentItems().size(), 2 * n);
    QCOMPARE(scene->undoStack()->count(), steps + 1);
    const QList<WysiwygComponent *> selected = scene->selectedComponents();
    QCOMPARE(selected.size(), n);
    for (WysiwygComponent *item : selected)
        QVERIFY(!originals.contains(item));
    // Compares the stored position with the item's own. A drag that was refused must not leave an
    // item moved on the screen while its data stayed behind.
    for (WysiwygComponent *item : std::as_const(originals))
        QCOMPARE(item->componentData()->geometry().pos, item->geometry().pos);
    const QStringList after = canvas.dumps();
    for (const QString &dump : before)
        QVERIFY2(after.contains(dump), "an original changed");

    scene->undo();
    QCOMPARE(canvas.dumps(), before);
    scene->redo();
    // The redo adds in batches too, so the page can be compared only after the last one.
    QTRY_VERIFY(!scene->isAddingComponents());
    QCOMPARE(canvas.dumps(), after);
}

void TestScene::redoAddsInBatches_data()
{
    // The word says what happens between the redo's first batch and its end.
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("undone"); // the page ends as before the duplicate
    QTest::newRow("nothing") << QString() << false;
    QTest::newRow("click") << QStringLiteral("click") << false;
    QTest::newRow("delete key") << QStringLiteral("delete key") << false;
    QTest::newRow("undo") << QStringLiteral("undo") << true;
    QTest::newRow("undo history jumps back") << QStringLiteral("history back") << true;
    QTest::newRow("undo history jumps on") << QStringLiteral("history on") << false;
    QTest::newRow("redo again") << QStringLiteral("redo") << false;
    QTest::newRow("finished at once") << QStringLiteral("finish") << false;
}

// A redo of many additions gives them back a batch per turn, as they were
// first added: the window answers meanwhile and takes no edit, and whatever
// comes (an undo, the undo history jumping over the step) finds the page
// whole. Every step gives back each page exactly.
void TestScene::redoAddsInBatches()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, undone);
    CanvasFixture canvas(1600, 1200);
    WysiwygScene *scene = canvas.scene();
    const int n = 3 * WysiwygScene::additionBatchSize;
    const QList<WysiwygComponent *> originals = addBoxRows(canvas, n);
    const QStringList before = canvas.dumps();
    canvas.select(originals);
    scene->editAction(QStringLiteral("duplicate"))->trigger();
    // Ends the duplicate at once, since only the redo further down is to be caught halfway.
    scene->finishAddingComponents();
    const QStringList after = canvas.dumps();
    // The stack position just after the duplicate: index - 1 is the page before it and index + 1
    // the page after the move made below.
    const int index = scene->undoStack()->index();
    // A move of the last duplicate (given back by a redo's last batch)
    // after the duplicate, for the history to jump over.
    WysiwygComponent *last = nullptr;
    // Additions are stacked upwards, so the component with the highest z is the one added last.
    for (WysiwygComponent *item : scene->componentItems()) {
        if (!last || item->geometry().z > last->geometry().z)
            last = item;
    }
    QVERIFY(last && !originals.contains(last));
    canvas.select({last});
    const QPointF onLast = last->sceneBoundingRect().center();
    canvas.drag(onLast, onLast + QPointF(60, 45));
    const QPointF onFirst = originals.first()->sceneBoundingRect().center();
    // Confirms that the drag became a step of its own and didn't join the duplicate.
    QCOMPARE(scene->undoStack()->index(), index + 1);
    const QStringList moved = canvas.dumps();
    scene->undo();
    // The first undo takes back the move and this one the duplicate, which leaves the stack at
    // index - 1.
    scene->undo();
    QCOMPARE(canvas.dumps(), before);

    scene->redo();
    QVERIFY(scene->isAddingComponents());
    QCOMPARE(scene->componentItems().size(), n + WysiwygScene::additionBatchSize);
    QStringList expected = after;
    if (meanwhile == QLatin1String("click")) {
        canvas.click(onFirst);
    } else if (meanwhile == QLatin1String("delete key")) {
        canvas.key(Qt::Key_Delete);
    } else if (meanwhile == QLatin1String("undo")) {
        scene->undo();
    } else if (meanwhile == QLatin1String("history back")) {
        scene->undoStack()->setIndex(index - 1);
    } else if (meanwhile == QLatin1String("history on")) {
        // Jumps over the open redo to the move, whose component comes back only with the last
        // batch. The stack must therefore complete the duplicate before it makes the move.
        scene->undoStack()->setIndex(index + 1);
        expected = moved;
    } else if (meanwhile == QLatin1String("redo")) {
        // The second redo completes the first and then goes on to the next step, the move, so the
        // page ends as it was after the drag.
        scene->redo();
        expected = moved;
    } else if (meanwhile == QLatin1String("finish")) {
        scene->finishAddingComponents();
        QVERIFY(!scene->isAddingComponents());
    }
    QTRY_VERIFY(!scene->isAddingComponents());
    QCOMPARE(canvas.dumps(), undone ? before : expected);
    // Nothing is left half done: undo and redo still give back each page.
    while (scene->undoStack()->index() > index - 1)
        scene->undo();
    // The loop above undoes as many steps as the row left done: two after a jump forward, one in
    // the plain rows, and none if the duplicate was already undone.
    QCOMPARE(canvas.dumps(), before);
    scene->redo();
    QTRY_VERIFY(!scene->isAddingComponents());
    QCOMPARE(canvas.dumps(), after);
}

// A page that goes (closed, or another read in its place) while its
// duplicates are being added takes them with it, and its undo stack is whole.
void TestScene::batchesEndWhenThePageGoes()
{
    CanvasFixture canvas(1600, 1200);
    WysiwygScene *scene = canvas.scene();
    // Two batches: the first is made at once, so one is still waiting when the page is cleared.
    const QList<WysiwygComponent *> originals = addBoxRows(canvas, 2 * WysiwygScene::additionBatchSize);
    canvas.select(originals);
    scene->editAction(QStringLiteral("duplicate"))->trigger();
    QVERIFY(scene->isAddingComponents());
    scene->clearComponents();
    QVERIFY(!scene->isAddingComponents());
    QVERIFY(scene->componentItems().isEmpty());
    // Gives a batch that was still queued its chance to run; it must not add anything to the empty
    // page.
    QCoreApplication::processEvents();
    QVERIFY(scene->componentItems().isEmpty());
    // The stack takes steps again: nothing is left inside the duplicate's.
    const int steps = scene->undoStack()->count();
    canvas.addBox(10, 10, 40, 40);
    // A step taken while the duplicate's was still open would become part of it and leave the
    // count as it was.
    QCOMPARE(scene->undoStack()->count(), steps + 1);

    // The same while a redo gives the duplicates back: the page goes, then
    // its undo steps, and nothing reaches for either after.
    const QList<WysiwygComponent *> more = addBoxRows(canvas, 2 * WysiwygScene::additionBatchSize, 60);
    canvas.select(more);
    scene->editAction(QStringLiteral("duplicate"))->trigger();
    scene->finishAddingComponents();
    scene->undo();
    scene->redo();
    QVERIFY(scene->isAddingComponents());
    // The page goes before its undo steps, so for a moment the stack still holds the half-done
    // redo with none of its components left.
    scene->clearComponents();
    scene->undoStack()->clear();
    QVERIFY(!scene->isAddingComponents());
    QCoreApplication::processEvents();
    QVERIFY(scene->componentItems().isEmpty());
    canvas.addBox(10, 10, 40, 40);
    // The stack was emptied, so the box just added is its only step.
    QCOMPARE(scene->undoStack()->count(), 1);
}

// One row per kind, taken from the shared list, so a kind added there is tested without a change
// here.
void TestScene::keptStatesAreTheirDumps_data()
{
    QTest::addColumn<QString>("kind");
    for (const QString &kind : EveryKindComponents::kinds())
        QTest::newRow(qPrintable(kind)) << kind;
}

// The undo steps keep states in memory for the kinds that can copy their
// stored fields: such a state must be exactly what the component's dump
// holds, and giving it to a component that held something else must leave
// that component as reading the dump would (no entry, product or link
// left over). Every kind, filled as a user fills it.
void TestScene::keptStatesAreTheirDumps()
{
    QFETCH(QString, kind);
    const QString tag = QStringLiteral("dump");
    const QStringList languages{QStringLiteral("en"), QStringLiteral("fr")};
    EveryKindSite site;
    WebPageData page(&site.project, QStringLiteral("kinds.wpml"));
    EveryKindComponents::addTo(&page, 1, QStringLiteral("harbour photo.jpg"),
                               QString::fromLatin1(EveryKindSite::homePage), languages, {kind});
    QCOMPARE(page.components().size(), 1);
    WysiwygComponentData *filled = page.components().first();
    const QString dump = filled->toXml(tag, true);

    const WysiwygDataState state = WysiwygDataState::of(*filled);
    // First the state alone: its dump must equal the one made directly from the component.
    QCOMPARE(state.dump(), dump);
    std::unique_ptr<WysiwygComponentData> viaState = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
    std::unique_ptr<WysiwygComponentData> viaDump = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
    QVERIFY(viaState && viaDump);
    // The same content goes by two roads into two new components, one from the state and one from
    // the dump, and their stored forms must not differ.
    state.applyTo(*viaState);
    viaDump->fromXml(dump, tag);
    QCOMPARE(viaState->toXml(tag, true), viaDump->toXml(tag, true));

    // The other way: a new component's state given to the filled one.
    std::unique_ptr<WysiwygComponentData> blank = XmlMapping::createInstanceOf<WysiwygComponentData>(kind);
    const WysiwygDataState blankState = WysiwygDataState::of(*blank);
    // At this point viaDump holds the filled content. Reading the blank dump over it shows what a
    // read leaves behind, which is the measure for the state given to the filled component next.
    viaDump->fromXml(blank->toXml(tag, true), tag);
    blankState.applyTo(*filled);
    QCOMPARE(filled->toXml(tag, true), viaDump->toXml(tag, true));
}

// Supplies the main function with an application object, which the views and windows need, and
// runs the slots. The include after it brings in the meta-object code for a class declared in a
// source file.
QTEST_MAIN(TestScene)
#include "test_scene.moc"
