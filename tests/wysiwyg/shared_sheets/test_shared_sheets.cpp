// The geometry, background and hyperlink tabs on a real canvas, driven
// through their widgets: what they show for one component and for several,
// what an edit writes, and that undo and redo bring the page back.
#include "CanvasFixture.h"
#include "LinkedTestKind.h"

#include "model/link/HyperLink.h"
#include "project/core/WebProject.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/misc/Wheel.h"
#include "widgets/styled/StylizedButton.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/InspectorBackground.h"
#include "wysiwyg/sheets/InspectorGeometry.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorSheetFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// A canvas with three components, and short ways to its inspector tabs. box1 and box2 are of the
// same linked kind, so tests can select them together or compare one against the other. The tab
// getters search by class name and give null if the tab found is of another type.
struct Page
{
    CanvasFixture canvas;
    WysiwygComponent *box1;
    WysiwygComponent *box2;
    WysiwygComponent *plain; // a kind without link or picture

    // site: lent to the canvas's window, as the main window lends its own.
    explicit Page(WebProject *site = nullptr)
    {
        canvas.wireSite(site);
        box1 = canvas.addBox(20, 20, 100, 60, QStringLiteral("TmsrlDataLinkBox"));
        box2 = canvas.addBox(200, 20, 100, 60, QStringLiteral("TmsrlDataLinkBox"));
        plain = canvas.addBox(20, 200, 80, 40, QStringLiteral("TmsrlDataTestBox"));
        canvas.view()->reinitialize();
    }
    WysiwygScene *scene() const { return canvas.scene(); }
    QUndoStack *stack() const { return canvas.scene()->undoStack(); }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    InspectorGeometry *geometry() const
    {
        return qobject_cast<InspectorGeometry *>(inspector()->sheet(QStringLiteral("InspectorGeometry")));
    }
    InspectorBackground *background() const
    {
        return qobject_cast<InspectorBackground *>(inspector()->sheet(QStringLiteral("InspectorBackground")));
    }
    InspectorHyperlink *hyperlink() const
    {
        return qobject_cast<InspectorHyperlink *>(inspector()->sheet(QStringLiteral("InspectorHyperlink")));
    }
    // Selects exactly the given components and reports it once. With the scene's signals blocked,
    // the clearing and the single setSelected calls announce no half-built selection. The inner
    // scope ends the blocking before selectionChange, so whatever the scene emits from there
    // reaches its listeners.
    void select(const QList<WysiwygComponent *> &items)
    {
        {
            const QSignalBlocker blocker(scene());
            scene()->clearSelection();
            for (WysiwygComponent *item : items)
                item->setSelected(true);
        }
        scene()->selectionChange(true);
    }
    // The cast is unchecked, so this is for components created as TmsrlDataLinkBox, box1 and box2,
    // and not for plain. Writing through the result bypasses the inspector; tests do so before
    // select(), so that the tabs load the prepared values.
    static TmsrlDataLinkBox *data(WysiwygComponent *item)
    {
        return static_cast<TmsrlDataLinkBox *>(item->componentData());
    }
};

// Searches all levels below the parent by object name. Without a match it returns null, and the
// warning tells which name was not found.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Chooses an entry as the user does: the bindings react to activated only.
void activate(QComboBox *box, int index)
{
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so the
    // signal is emitted by hand.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// A site whose images folder holds pictures of the given sizes.
struct PictureSite
{
    // Declared before the project, so the folder is removed only after the project is destroyed.
    QTemporaryDir dir;
    WebProject project;
    PictureSite()
    {
        project.context().setFolder(dir.path() + QStringLiteral("/"));
        // Saving an image does not create folders, so this one must exist before addPicture is
        // called.
        QDir().mkpath(project.context().imagesFolder());
    }
    void addPicture(const QString &name, const QSize &size)
    {
        // One bit per pixel keeps large test pictures small: 4000 by 3000 takes about 1.5 MB in
        // memory. Only the dimensions matter to the tests.
        QImage image(size, QImage::Format_Mono);
        image.fill(0);
        // A failure here marks the running test as failed but returns only from this helper, so
        // the caller carries on.
        QVERIFY(image.save(project.context().imagesFolder() + name));
    }
};

} // namespace

// Most edits are checked in the same way: take the canvas dumps and the undo count, work a widget,
// compare the component's data, then undo and expect the first dumps again. The count shows that
// one action makes one undo step, even when it changes several fields or components. Tests build
// their own Page, so no selection or undo history passes from one to the next.
class TestSharedSheets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void registeredInTableOrder();
    void singleAndMultipleSelection();
    void keptRatio_data();
    void keptRatio();
    void boundGeometryFields_data();
    void boundGeometryFields();
    void quarterTurns_data();
    void quarterTurns();
    void canvasGeometryShownNotWritten();
    void originalSize_data();
    void originalSize();
    void originalSizeOnlyForPictureKinds();
    void backgroundControls_data();
    void backgroundControls();
    void backgroundNumbersWithoutItem();
    void backgroundPageFollowsPicture();
    void backgroundOverSeveral();
    void hyperlinkBound();
    void hyperlinkCartNoteAndUnboundKinds();
    void deletedComponentThenEveryWidget();
    void screens();
};

void TestSharedSheets::initTestCase()
{
    // The linked kinds' modules name the three tabs (this also links the kinds in).
    QCOMPARE(TmsrlModuleLinkBox::sheets.size(), 3);
}

void TestSharedSheets::registeredInTableOrder()
{
    for (const char *name : { "InspectorGeometry", "InspectorBackground", "InspectorHyperlink" })
        QVERIFY(WysiwygInspectorSheetFactory::isRegistered(QLatin1String(name)));
    Page page;
    QStringList names;
    for (WysiwygInspectorSheet *s : page.inspector()->sheets())
        names.append(QString::fromLatin1(s->metaObject()->className()));
    const int background = names.indexOf("InspectorBackground");
    const int hyperlink = names.indexOf("InspectorHyperlink");
    const int geometry = names.indexOf("InspectorGeometry");
    // indexOf gives -1 for a tab that is absent. Testing background alone is enough, since the
    // chain of comparisons then forces the other two above zero.
    QVERIFY(background >= 0 && background < hyperlink && hyperlink < geometry);
    // Each tab's button shows its own picture.
    for (const char *name : { "InspectorGeometry", "InspectorBackground", "InspectorHyperlink" })
        QVERIFY2(!page.inspector()->sheetButton(QLatin1String(name))->icon().isNull(), name);
}

void TestSharedSheets::singleAndMultipleSelection()
{
    Page page;
    InspectorGeometry *g = page.geometry();
    page.select({ page.box1 });
    // isVisibleTo asks whether the button would show if the inspector were shown, so the test
    // needs no open window.
    QVERIFY(page.hyperlink()->sheetButton()->isVisibleTo(page.inspector()));
    QCOMPARE(g->posXBox()->value(), 20);
    QCOMPARE(g->widthBox()->value(), 100);
    QCOMPARE(g->heightBox()->value(), 60);
    QVERIFY(g->posXBox()->isEnabled() && g->keepRatioBox()->isEnabled());
    QVERIFY(g->originalSizeContainer()->isEnabled());
    QVERIFY(!g->rotationGroup()->isHidden());

    page.select({ page.box1, page.box2 });
    for (QSpinBox *box : { g->posXBox(), g->posYBox(), g->widthBox(), g->heightBox() }) {
        QVERIFY(!box->isEnabled());
        // With several components the boxes must look empty. cleanText is compared because value()
        // returns a number even when no text is shown.
        QCOMPARE(box->cleanText(), QString());
    }
    QVERIFY(!g->keepRatioBox()->isEnabled());
    QVERIFY(!g->originalSizeContainer()->isEnabled());
    // The link is edited for one component only.
    QVERIFY(!page.hyperlink()->sheetButton()->isVisibleTo(page.inspector()));
    QVERIFY(page.background()->sheetButton()->isVisibleTo(page.inspector()));
}

// The rows give the reference size that fixes the ratio, the side typed and its value, the size
// then stored, and what the box of the other side shows. The last two can differ, because the box
// has a lower limit than the data. box1 itself measures 100 by 60.
void TestSharedSheets::keptRatio_data()
{
    QTest::addColumn<QSize>("reference");
    QTest::addColumn<bool>("typeWidth");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("shownOther");
    // 300 * 100 / 200 gives a height of 150.
    QTest::newRow("width, 2:1") << QSize(200, 100) << true << 300 << QSize(300, 150) << 150;
    QTest::newRow("height, 2:1") << QSize(200, 100) << false << 50 << QSize(100, 50) << 100;
    // The reference decides, not the present size: box1 is 100 by 60, yet typing 77 gives a
    // square.
    QTest::newRow("width, square default") << QSize(100, 100) << true << 77 << QSize(77, 77) << 77;
    // 5 * 9000 would be 45000; the stored height stops at 10000 and the height box shows its own
    // limit of 3000.
    QTest::newRow("width, very tall") << QSize(1, 9000) << true << 5 << QSize(5, 10000) << 3000;
    QTest::newRow("height, very wide") << QSize(9000, 1) << false << 5 << QSize(10000, 5) << 3000;
    // A zero side in the reference gives no usable ratio, so only the typed side changes and the
    // height stays at box1's 60.
    QTest::newRow("zero-wide reference keeps no ratio") << QSize(0, 100) << true << 300 << QSize(300, 60) << 60;
    QTest::newRow("zero-high reference keeps no ratio") << QSize(100, 0) << false << 30 << QSize(100, 30) << 100;
}

void TestSharedSheets::keptRatio()
{
    QFETCH(QSize, reference);
    QFETCH(bool, typeWidth);
    QFETCH(int, typed);
    QFETCH(QSize, stored);
    QFETCH(int, shownOther);
    Page page;
    WysiwygGeometry &g = Page::data(page.box1)->geometry();
    // Set in the data before the selection, so the tab loads the ratio and no undo step is made
    // for it.
    g.kp_ratio = true;
    g.size_kp_ratio = reference;
    page.select({ page.box1 });
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();

    (typeWidth ? page.geometry()->widthBox() : page.geometry()->heightBox())->setValue(typed);
    QCOMPARE(Page::data(page.box1)->geometry().size, stored);
    QCOMPARE((typeWidth ? page.geometry()->heightBox() : page.geometry()->widthBox())->value(), shownOther);
    // The typed side and the side that follows it form one step, so a single undo brings both
    // back.
    QCOMPARE(page.stack()->count(), steps + 1);
    const QStringList after = page.canvas.dumps();
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);
    page.stack()->redo();
    QCOMPARE(page.canvas.dumps(), after);
}

void TestSharedSheets::boundGeometryFields_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("undoText");
    QTest::newRow("x") << "geo_posx" << 50 << "move";
    QTest::newRow("y") << "geo_posy" << 70 << "move";
    QTest::newRow("rotation") << "geo_rotation" << 30 << "rotation";
    // The value of this row is not used: the check box is clicked instead of being given a number.
    QTest::newRow("keep ratio") << "geo_cb_keep_size_ratio" << 1 << "keep_ratio";
}

void TestSharedSheets::boundGeometryFields()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    QFETCH(QString, undoText);
    Page page;
    page.select({ page.box1 });
    const QStringList before = page.canvas.dumps();
    // The rows name widgets of different classes, so the search is for a plain QObject. Check
    // boxes are clicked; the others are set through their setValue slot by name, and invokeMethod
    // returns false if a widget has no such slot.
    QObject *widget = page.geometry()->findChild<QObject *>(control);
    QVERIFY(widget);
    if (auto *check = qobject_cast<QCheckBox *>(widget))
        check->click();
    else
        QVERIFY(QMetaObject::invokeMethod(widget, "setValue", Q_ARG(int, value)));
    const WysiwygGeometry &g = Page::data(page.box1)->geometry();
    if (control == "geo_posx")
        QCOMPARE(g.pos.x(), value);
    else if (control == "geo_posy")
        QCOMPARE(g.pos.y(), value);
    else if (control == "geo_rotation")
        QCOMPARE(g.rot, value);
    else {
        QVERIFY(g.kp_ratio);
        QCOMPARE(g.size_kp_ratio, QSize(100, 60)); // the reference is the size at that moment
    }
    // Nothing has been undone yet, so the last entry on the stack is the edit just made. Only a
    // part of its text is compared, without regard to case.
    QVERIFY2(page.stack()->text(page.stack()->count() - 1).contains(undoText, Qt::CaseInsensitive),
             qPrintable(page.stack()->text(page.stack()->count() - 1)));
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);
}

// The angle is first rounded to the nearest quarter and then turned by 90 degrees, within 0 to
// 359. From 44 it rounds to 0 and goes to 90 or 270; from 45 it rounds to 90 and goes to 180 or 0;
// from 315 it rounds to 360, the same as 0, and goes to 90 or 270.
void TestSharedSheets::quarterTurns_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("clockwise");
    QTest::addColumn<int>("anticlockwise");
    QTest::newRow("0") << 0 << 90 << 270;
    QTest::newRow("44") << 44 << 90 << 270;
    QTest::newRow("45 rounds up") << 45 << 180 << 0;
    QTest::newRow("315") << 315 << 90 << 270;
}

void TestSharedSheets::quarterTurns()
{
    QFETCH(int, start);
    QFETCH(int, clockwise);
    QFETCH(int, anticlockwise);
    // Each direction gets a fresh page, so the second turn starts from the given angle and not
    // from the result of the first.
    for (const bool turnClockwise : { true, false }) {
        Page page;
        Page::data(page.box1)->geometry().rot = start;
        Page::data(page.box2)->geometry().rot = start;
        // Both selected: the turn applies to each, as one step.
        page.select({ page.box1, page.box2 });
        const int steps = page.stack()->count();
        InspectorGeometry *g = page.geometry();
        (turnClockwise ? g->clockwiseButton() : g->anticlockwiseButton())->click();
        const int expected = turnClockwise ? clockwise : anticlockwise;
        QCOMPARE(g->rotationWheel()->value(), expected);
        if (expected != start) {
            QCOMPARE(Page::data(page.box1)->geometry().rot, expected);
            QCOMPARE(Page::data(page.box2)->geometry().rot, expected);
            QCOMPARE(page.stack()->count(), steps + 1);
            page.stack()->undo();
            QCOMPARE(Page::data(page.box1)->geometry().rot, start);
            QCOMPARE(Page::data(page.box2)->geometry().rot, start);
        }
    }
}

void TestSharedSheets::canvasGeometryShownNotWritten()
{
    Page page;
    page.select({ page.box1 });
    InspectorGeometry *g = page.geometry();
    // The press lands inside box1, which spans 20 to 120 across and 20 to 80 down. The boxes are
    // then compared with the stored position, so the test does not assume where exactly the drag
    // ends.
    page.canvas.drag(QPointF(60, 50), QPointF(160, 90));
    QCOMPARE(g->posXBox()->value(), Page::data(page.box1)->geometry().pos.x());
    QCOMPARE(g->posYBox()->value(), Page::data(page.box1)->geometry().pos.y());
    // A rectangle left of the page shows 0 and writes nothing back.
    const QStringList dumps = page.canvas.dumps();
    const int steps = page.stack()->count();
    g->showGeometry(QRect(-30, -5, 100, 60), 10);
    QCOMPARE(g->posXBox()->value(), 0);
    QCOMPARE(g->posYBox()->value(), 0);
    QCOMPARE(g->widthBox()->value(), 100);
    QCOMPARE(g->rotationWheel()->value(), 10);
    QCOMPARE(page.canvas.dumps(), dumps);
    QCOMPARE(page.stack()->count(), steps);
}

// The longer side is limited to 2880 pixels and the other follows in proportion. 4000 by 3000 is
// scaled by 0.72 to 2880 by 2160, 1000 by 6000 by 0.48 to 480 by 2880, and 640 by 480 fits and
// stays as it is.
void TestSharedSheets::originalSize_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("pixels"); // invalid: no file
    QTest::addColumn<QSize>("expected"); // invalid: nothing changes
    QTest::newRow("large") << "big.png" << QSize(4000, 3000) << QSize(2880, 2160);
    QTest::newRow("tall") << "tall.png" << QSize(1000, 6000) << QSize(480, 2880);
    QTest::newRow("small") << "small.png" << QSize(640, 480) << QSize(640, 480);
    QTest::newRow("missing file") << "none.png" << QSize() << QSize();
    QTest::newRow("no picture") << "" << QSize() << QSize();
}

void TestSharedSheets::originalSize()
{
    QFETCH(QString, picture);
    QFETCH(QSize, pixels);
    QFETCH(QSize, expected);
    // Declared before the page, which is handed a pointer to the project, so the site is destroyed
    // after it.
    PictureSite site;
    if (pixels.isValid())
        site.addPicture(picture, pixels);
    Page page(&site.project);
    Page::data(page.box1)->picture = picture;
    page.select({ page.box1 });
    QPushButton *button = page.geometry()->originalSizeButton();
    // The button is offered for the kind of component, even when no picture is set or its file
    // does not exist.
    QVERIFY(!button->isHidden());
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();
    button->click();
    // Without a readable picture the click must leave no trace, not even an undo step that changes
    // nothing.
    if (!expected.isValid()) {
        QCOMPARE(page.canvas.dumps(), before);
        QCOMPARE(page.stack()->count(), steps);
        return;
    }
    QCOMPARE(Page::data(page.box1)->geometry().size, expected);
    QCOMPARE(page.geometry()->widthBox()->value(), expected.width());
    QCOMPARE(page.stack()->count(), steps + 1);
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);
}

void TestSharedSheets::originalSizeOnlyForPictureKinds()
{
    PictureSite site;
    // 64 by 32 differs from the size of box1 and of plain, so a resize to this picture would show
    // in the dumps.
    site.addPicture("a.png", QSize(64, 32));
    Page page(&site.project);
    Page::data(page.box1)->picture = "a.png";
    page.select({ page.box1 });
    QVERIFY(!page.geometry()->originalSizeButton()->isHidden());
    page.select({ page.plain });
    QVERIFY(page.geometry()->originalSizeButton()->isHidden());
    // Pressed anyway (it is only hidden), it must not reach the image seen before.
    const QStringList before = page.canvas.dumps();
    page.geometry()->onRedimToOriginalSize();
    QCOMPARE(page.canvas.dumps(), before);
}

// The rows name a control and the value to give it. For the shadow and the gradient the value is
// not used, since their check boxes are simply clicked.
void TestSharedSheets::backgroundControls_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("value");
    QTest::newRow("corner") << "cb_corner" << 15;
    QTest::newRow("border size") << "cb_border_size" << 5;
    QTest::newRow("blur") << "cb_blur" << 7;
    QTest::newRow("shadow") << "cb_shadow" << 1;
    QTest::newRow("opacity") << "slider_opacity" << 40;
    QTest::newRow("gradient") << "gradient_bg_box" << 1;
    // A QColor built from a QRgb ignores the alpha byte, so this is opaque red.
    QTest::newRow("border colour") << "bt_color_border" << 0xff0000;
}

void TestSharedSheets::backgroundControls()
{
    QFETCH(QString, control);
    QFETCH(int, value);
    Page page;
    page.select({ page.box1 });
    InspectorBackground *sheet = page.background();
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();
    QObject *widget = sheet->findChild<QObject *>(control);
    QVERIFY(widget);
    // A reference into the component's data, so the checks below read the state after the edit.
    const BackgroundProperties &bg = Page::data(page.box1)->background();
    // The class of the widget found decides how it is worked. Combo entries are looked up by their
    // data, because the position of an entry need not equal its value.
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        activate(combo, combo->findData(value));
    } else if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        check->click();
    } else if (auto *slider = qobject_cast<TransparencySlider *>(widget)) {
        slider->setValue(value);
    } else if (auto *gradient = qobject_cast<PickerGradientWidget *>(widget)) {
        gradient->checkBox()->click();
    } else if (auto *colour = qobject_cast<ColorControlPicker *>(widget)) {
        // The picker's signal is emitted directly, which tests the binding without choosing a
        // colour in the widget.
        emit colour->colorChanged(QColor(QRgb(value)));
    }
    if (control == "cb_corner")
        QCOMPARE(bg.cornerSize(), value);
    else if (control == "cb_border_size")
        QCOMPARE(bg.borderSize(), value);
    else if (control == "cb_blur")
        QCOMPARE(bg.borderBlur(), value);
    else if (control == "cb_shadow")
        QVERIFY(bg.hasShadow());
    else if (control == "slider_opacity")
        QCOMPARE(bg.opacity(), value);
    else if (control == "gradient_bg_box")
        QVERIFY(bg.gradient().has_gradient);
    else
        QCOMPARE(bg.borderColor().toQColor().rgb(), QColor(QRgb(value)).rgb());
    QCOMPARE(page.stack()->count(), steps + 1);
    const QStringList after = page.canvas.dumps();
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);
    page.stack()->redo();
    QCOMPARE(page.canvas.dumps(), after);
}

void TestSharedSheets::backgroundNumbersWithoutItem()
{
    Page page;
    Page::data(page.box2)->background().setCornerSize(5);
    Page::data(page.box1)->background().setCornerSize(12);
    QComboBox *corner = child<QComboBox>(page.background(), "cb_corner");
    // The counts fix the choices offered in the three lists, so adding or removing an entry means
    // changing them here too.
    QCOMPARE(corner->count(), 33);
    QCOMPARE(child<QComboBox>(page.background(), "cb_border_size")->count(), 18);
    QCOMPARE(child<QComboBox>(page.background(), "cb_blur")->count(), 21);
    page.select({ page.box2 });
    QCOMPARE(corner->currentData().toInt(), 5);
    // 12 has no entry: nothing is shown, not the 5 of the component before.
    page.select({ page.box1 });
    QCOMPARE(corner->currentIndex(), -1);
    // With nothing shown, picking an entry must still write to the component.
    activate(corner, corner->findData(15));
    QCOMPARE(Page::data(page.box1)->background().cornerSize(), 15);
}

// Page 0 of the stack is shown for a component without a background picture and page 1 for one
// with a picture, here box2.
void TestSharedSheets::backgroundPageFollowsPicture()
{
    Page page;
    ImageReference picture;
    picture.setRef(QStringLiteral("a.png"));
    Page::data(page.box2)->background().setImage(picture);
    InspectorBackground *sheet = page.background();
    auto *pages = child<QStackedWidget>(sheet, "swBackground");
    auto *kind = child<QComboBox>(sheet, "cbBackground");
    page.select({ page.box2 });
    QCOMPARE(pages->currentIndex(), 1);
    page.select({ page.box1 });
    QCOMPARE(pages->currentIndex(), 0);
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();
    // Switching the kind by hand only turns the page. The data and the undo stack stay as they
    // were, since no picture has been chosen yet.
    activate(kind, 1);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(page.canvas.dumps(), before);
    QCOMPARE(page.stack()->count(), steps);
    // The picture is chosen for one component only.
    page.select({ page.box1, page.box2 });
    QVERIFY(!child<PickerImageWidget>(sheet, "bt_image_background")->isEnabled());
}

// Where the components disagree, the combo box has no current entry and the check box is half
// checked. Choosing a value then writes it to both.
void TestSharedSheets::backgroundOverSeveral()
{
    Page page;
    Page::data(page.box1)->background().setBorderSize(2);
    Page::data(page.box2)->background().setBorderSize(3);
    Page::data(page.box1)->background().setShadow(true);
    page.select({ page.box1, page.box2 });
    InspectorBackground *sheet = page.background();
    auto *border = child<QComboBox>(sheet, "cb_border_size");
    QCOMPARE(border->currentIndex(), -1);
    QCOMPARE(child<QCheckBox>(sheet, "cb_shadow")->checkState(), Qt::PartiallyChecked);
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();
    activate(border, border->findData(5));
    QCOMPARE(Page::data(page.box1)->background().borderSize(), 5);
    QCOMPARE(Page::data(page.box2)->background().borderSize(), 5);
    // Both components change in one step, so a single undo restores 2 on box1 and 3 on box2.
    QCOMPARE(page.stack()->count(), steps + 1);
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);
}

void TestSharedSheets::hyperlinkBound()
{
    Page page;
    Page::data(page.box1)->link.setExternalUrl(QStringLiteral("https://first.example/"));
    page.select({ page.box1 });
    TmsrlLinkWidget *editor = page.hyperlink()->linkWidget();
    // Without an open site the choices stay empty, but the value shows.
    QCOMPARE(editor->webEdit()->text(), QString("https://first.example/"));
    const QStringList before = page.canvas.dumps();
    const int steps = page.stack()->count();
    // The cursor stands at the end of the text, so the letter is appended to the address. One key
    // makes one undo step.
    QTest::keyClicks(editor->webEdit(), "x");
    QCOMPARE(Page::data(page.box1)->link.url(), QString("https://first.example/x"));
    QCOMPARE(Page::data(page.box2)->link.isDefined(), false);
    QCOMPARE(page.stack()->count(), steps + 1);
    page.stack()->undo();
    QCOMPARE(page.canvas.dumps(), before);

    // Another component shows its own link.
    page.select({ page.box2 });
    QCOMPARE(editor->value().isDefined(), false);
}

// The note about special characters belongs to the cart kind and must disappear again when another
// kind is selected. The second half refreshes the tab by hand for a module that does not list it.
void TestSharedSheets::hyperlinkCartNoteAndUnboundKinds()
{
    Page page;
    WysiwygComponent *cart = page.canvas.addBox(300, 300, 50, 50, QStringLiteral("TmsrlDataCartBox"));
    TmsrlLinkWidget *editor = page.hyperlink()->linkWidget();
    QLabel *note = child<QLabel>(editor, "label_link_to_market_card_about_special_char");
    page.select({ cart });
    QVERIFY(!note->isHidden());
    page.select({ page.box1 });
    QVERIFY(note->isHidden());

    // A module without a link field refreshed by the tab binds nothing.
    page.select({ page.plain });
    QVERIFY(!page.plain->module()->sheetNames().contains("InspectorHyperlink"));
    // The old bindings are dropped first, so the typing below can reach a component only if
    // refresh binds one.
    page.hyperlink()->clearBindings();
    page.hyperlink()->refresh(page.plain->module()->workingCopy(), page.plain->module());
    const QStringList before = page.canvas.dumps();
    QTest::keyClicks(editor->webEdit(), "abc");
    QCOMPARE(page.canvas.dumps(), before);
}

// After its component is deleted, the inspector's widgets are still there and can be used. Working
// them must neither change the remaining components nor add undo steps.
void TestSharedSheets::deletedComponentThenEveryWidget()
{
    PictureSite site;
    site.addPicture("a.png", QSize(64, 32));
    Page page(&site.project);
    Page::data(page.box1)->picture = "a.png";
    page.select({ page.box1 });
    page.canvas.view()->showInspector();
    page.canvas.key(Qt::Key_Backspace);
    // box2 and plain remain.
    QCOMPARE(page.scene()->componentItems().size(), 2);
    // Taken after the deletion, so the deletion's own undo step is already counted.
    const QStringList dumps = page.canvas.dumps();
    const int steps = page.stack()->count();

    InspectorGeometry *g = page.geometry();
    // The numbers differ from box1's 20, 100 and 60, because a spin box that is set to the value
    // it already holds emits no change.
    g->posXBox()->setValue(5);
    g->widthBox()->setValue(333);
    g->heightBox()->setValue(222);
    g->keepRatioBox()->click();
    g->clockwiseButton()->click();
    g->onRedimToOriginalSize();
    InspectorBackground *b = page.background();
    // The combo boxes are found by type and not by name, so one added to the tab later is covered
    // too.
    for (QComboBox *combo : b->findChildren<QComboBox *>())
        activate(combo, 1);
    child<QCheckBox>(b, "cb_shadow")->click();
    child<TransparencySlider>(b, "slider_opacity")->setValue(10);
    child<PickerGradientWidget>(b, "gradient_bg_box")->checkBox()->click();
    TmsrlLinkWidget *editor = page.hyperlink()->linkWidget();
    QTest::keyClicks(editor->webEdit(), "late");
    // Replaces the whole link at once, a second way into the editor beside typing.
    editor->setXmlValue(QStringLiteral("<dump><type val=\"2\"/><url val=\"https://late.example/\"/></dump>"));

    QCOMPARE(page.canvas.dumps(), dumps);
    QCOMPARE(page.stack()->count(), steps);
}

// Pictures of the tabs for one component and for two, on request.
void TestSharedSheets::screens()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENS");
    if (folder.isEmpty())
        QSKIP("pictures on request: set PAVOLINE_SCREENS to a folder");
    PictureSite site;
    // The languages are set before the page is built, so the widgets find them from the start.
    site.project.languages().setLanguageCodes({ "fr", "en" });
    site.project.languages().setMultilanguage(true);
    Page page(&site.project);
    Page::data(page.box1)->link.setExternalUrl(QStringLiteral("https://www.example.com/"));
    Page::data(page.box1)->background().setBorderSize(3);
    Page::data(page.box1)->geometry().rot = 30;
    // Border and shadow differ from box1, so the pictures for two components show how mixed values
    // look.
    Page::data(page.box2)->background().setBorderSize(6);
    Page::data(page.box2)->background().setShadow(true);
    const QList<QList<WysiwygComponent *>> selections = { { page.box1 }, { page.box1, page.box2 } };
    for (const QList<WysiwygComponent *> &selection : selections) {
        page.select(selection);
        page.canvas.view()->showInspector();
        for (const char *name : { "InspectorGeometry", "InspectorBackground", "InspectorHyperlink" }) {
            WysiwygInspectorSheet *sheet = page.inspector()->sheet(QLatin1String(name));
            // A tab that is not active for this selection gets no picture.
            if (!sheet->isActive())
                continue;
            page.inspector()->selectSheet(sheet);
            page.inspector()->show();
            // Runs the event loop for a moment, so that layout and painting are done before the
            // grab.
            QTest::qWait(100);
            // The number of selected components begins the name, as in 1_InspectorGeometry.png and
            // 2_InspectorGeometry.png, so the second round does not overwrite the first.
            const QString file = QStringLiteral("%1/%2_%3.png").arg(folder).arg(selection.size()).arg(QLatin1String(name));
            QVERIFY(page.inspector()->grab().save(file));
        }
    }
}

// The macro supplies main() with an application object, which the widgets need. The test class is
// declared in a source file and not in a header, so its moc output is included right after.
QTEST_MAIN(TestSharedSheets)
#include "test_shared_sheets.moc"
