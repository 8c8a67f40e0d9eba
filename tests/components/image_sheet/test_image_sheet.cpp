// The image component's inspector sheet, offscreen on a real canvas: its
// combo boxes, which widgets one or two selected images enable, the GIF
// switch, the tooltip and the border edits, each edit one undo step and no
// step for a refresh.
#include "CanvasFixture.h"
#include "ImageKindSite.h"

#include "components/image/InspectorImage_general.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "components/image/TmsrlModuleImage.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/links/TmsrlLinkWidget.h"
#include "wysiwyg/sheets/InspectorHyperlink.h"
#include "wysiwyg/sheets/WysiwygInspector.h"
#include "wysiwyg/sheets/WysiwygInspectorGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QUndoStack>
#include <QtTest>

namespace {

// Runs the image inspector sheet against a canvas that holds two image components and checks both
// the widgets and the component data behind them. A test builds a Page, may write to component
// data and copy it into the module's working copy, selects one or both items so that the sheet
// fills, then works the widgets directly. Results are read back from the component data and from
// the length of the undo stack, which tells a refresh from an edit. The first picture's file name
// can be chosen, because its extension decides whether the GIF switch appears.
struct Page
{
    // Declared before the canvas, which is given a pointer to site.project: members are destroyed
    // in reverse order, so the project outlives the canvas.
    ImageKindSite site;
    CanvasFixture canvas;
    // Plain pointers to the boxes added to the canvas; Page never deletes them.
    WysiwygComponent *first;
    WysiwygComponent *second;

    explicit Page(const QString &firstPicture = QStringLiteral("photo.png"))
    {
        canvas.wireSite(&site.project);
        first = canvas.addBox(20, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
        second = canvas.addBox(300, 20, 100, 100, QStringLiteral("TmsrlDataImage"));
        data(first)->roll_over.setImage(site.writePicture(firstPicture, QSize(20, 20), Qt::red));
        data(second)->roll_over.setImage(site.writePicture(QStringLiteral("other.jpg"), QSize(20, 20), Qt::blue));
        // The pictures were written straight into the component data, bypassing the module, so its
        // working copy is brought level by hand. Tests that change component data directly before
        // selecting repeat this step.
        for (WysiwygComponent *item : { first, second })
            item->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(item->componentData()));
        canvas.view()->reinitialize();
    }
    // The cast is unchecked and fits only items created as TmsrlDataImage, as both boxes are.
    static TmsrlDataImage *data(WysiwygComponent *item)
    {
        return static_cast<TmsrlDataImage *>(item->componentData());
    }
    WysiwygInspector *inspector() const { return canvas.view()->inspector(); }
    // Gives null when the sheet is absent or of another type; form() is the test that checks for
    // this, the others use the result directly.
    InspectorImage_general *sheet() const
    {
        return qobject_cast<InspectorImage_general *>(inspector()->sheet(QStringLiteral("InspectorImage_general")));
    }
    void select(const QList<WysiwygComponent *> &items) { canvas.select(items); }
    // Counts undone commands too, so undo() does not lower the number, and an edit merged into the
    // previous step does not raise it.
    int steps() { return canvas.scene()->undoStack()->count(); }
    QGroupBox *rotationControls() const
    {
        auto *geometry = qobject_cast<WysiwygInspectorGeometry *>(inspector()->sheet(QStringLiteral("InspectorGeometry")));
        return geometry ? geometry->rotationGroup() : nullptr;
    }
};

// Imitates a user's choice by item data rather than by position. setCurrentIndex() alone does not
// emit activated(), which Qt keeps for user interaction, so the signal is sent by hand, followed
// by a round of event processing for queued work.
void activate(QComboBox *combo, int data)
{
    const int index = combo->findData(data);
    // findData() gives -1 for a value the combo does not offer. A failure here leaves only this
    // helper: the test is marked as failed, but the caller runs on.
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
}

// Lists the item data and, in the same pass, checks the labels: an item whose text is not its
// plain number adds a -1000 marker. Data 15 labelled "15 px" would give 15, -1000 and break the
// comparison with range(). cb_effect is exempt because its labels are words.
QList<int> itemData(const QComboBox *combo)
{
    QList<int> values;
    for (int i = 0; i < combo->count(); ++i) {
        values.append(combo->itemData(i).toInt());
        if (combo->itemText(i) != QString::number(values.last()) && combo->objectName() != QLatin1String("cb_effect"))
            values.append(-1000);
    }
    return values;
}

// Both ends are included when the step lands on them: range(15, 50, 5) gives the eight values 15,
// 20 up to 50. The step must be positive or the loop does not end normally.
QList<int> range(int from, int to, int step)
{
    QList<int> values;
    for (int v = from; v <= to; v += step)
        values.append(v);
    return values;
}

} // namespace

// QtTest runs the private slots as tests and pairs a _data slot with the test of the same name.
// Each test builds its own Page, so none relies on what another left behind.
class TestImageSheet : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void selectionRefreshesWithoutUndo();
    void gifSwitchFollowsPictureAndSelection_data();
    void gifSwitchFollowsPictureAndSelection();
    void animatedGifDisablesItsLook();
    void blurOnlyWithoutEffect();
    void twoImagesEditedTogether();
    void tooltipOfTheShownLanguage();
    void borderSizeGrowsTheComponent();
};

void TestImageSheet::form()
{
    Page page;
    InspectorImage_general *sheet = page.sheet();
    QVERIFY(sheet);
    QCOMPARE(sheet->form()->objectName(), QStringLiteral("inspect_image_generalClass"));
    QCOMPARE(sheet->iconFileName(), QStringLiteral("general_image.png"));
    QCOMPARE(sheet->preferredHeight(), 395);
    QVERIFY(sheet->acceptsMultiSelection());
    // 11 values from 0 to 10, 8 from 15 to 50 and 14 from 60 to 190 make the 33 entries counted
    // next.
    QCOMPARE(itemData(sheet->cb_corner), range(0, 10, 1) + range(15, 50, 5) + range(60, 190, 10));
    QCOMPARE(sheet->cb_corner->count(), 33);
    QCOMPARE(itemData(sheet->cb_border_size), range(0, 10, 1) + range(15, 45, 5));
    QCOMPARE(sheet->cb_border_size->count(), 18);
    QCOMPARE(itemData(sheet->cb_blur), range(0, 20, 1));
    QCOMPARE(itemData(sheet->cb_effect), QList<int>({ 0, 1, 2 }));
    QCOMPARE(sheet->cb_effect->itemText(1), QStringLiteral("Has shadow"));
    QCOMPARE(sheet->bt_image_0->size(), QSize(60, 60));
    // Looks the widgets up by object name, so renaming one in the form fails here with the missing
    // name as the message.
    for (const char *name : { "label_4", "label_6", "label_5", "label", "label_2", "label_3", "label_7", "groupBox",
                              "bt_image_0", "bt_image_1", "edit_tooltip", "cb_corner", "cb_border_size", "cb_blur",
                              "bt_color_border", "cb_effect", "slider_opacity", "cb_animated_gif" })
        QVERIFY2(sheet->findChild<QWidget *>(QLatin1String(name)), name);
}

void TestImageSheet::selectionRefreshesWithoutUndo()
{
    Page page;
    Page::data(page.first)->languageData(QStringLiteral("en"))->toolip = QStringLiteral("hello");
    page.first->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(page.first->componentData()));
    // Counted after the direct data change, so the comparison covers only the three selections.
    // Returning to the first image makes the sheet load another image's values in between.
    const int steps = page.steps();
    page.select({ page.first });
    page.select({ page.second });
    page.select({ page.first });
    QCOMPARE(page.steps(), steps);
    InspectorImage_general *sheet = page.sheet();
    const QString code = static_cast<TmsrlModuleImage *>(page.first->module())->getCurrentLangCode();
    QCOMPARE(sheet->edit_tooltip->text(),
             Page::data(page.first)->languageData(code)->toolip);
    // The normal picture can be replaced, not removed; the other one can.
    QVERIFY(sheet->bt_image_0->removeButton()->isHidden());
    // Every link type, and "No link", for the link sheet.
    auto *links = qobject_cast<InspectorHyperlink *>(page.inspector()->sheet(QStringLiteral("InspectorHyperlink")));
    QVERIFY(links);
    // 239 is 255 without the bit worth 16; the mask makes the check ignore that bit and require
    // the other seven.
    QCOMPARE(links->linkWidget()->allowedLinkTypes() & 239, 239);
    Page::data(page.first)->roll_over.img_over = ImageReference(QStringLiteral("other.jpg"));
    page.first->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(page.first->componentData()));
    page.select({ page.first });
    // isHidden() reports the button's own hidden state, so the result does not depend on whether
    // its parent windows are on screen.
    QVERIFY(!sheet->bt_image_1->removeButton()->isHidden());
    QVERIFY(sheet->bt_image_0->removeButton()->isHidden());
}

void TestImageSheet::gifSwitchFollowsPictureAndSelection_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("both");
    QTest::addColumn<bool>("shown");
    // Upper case on purpose: the extension must be recognised whatever its case.
    QTest::newRow("GIF in capitals") << "ANIM.GIF" << false << true;
    QTest::newRow("png") << "photo.png" << false << false;
    // The second image is always other.jpg, so this row pairs a gif with a picture of another
    // kind.
    QTest::newRow("gif, two selected") << "anim.gif" << true << false;
}

void TestImageSheet::gifSwitchFollowsPictureAndSelection()
{
    QFETCH(QString, picture);
    QFETCH(bool, both);
    QFETCH(bool, shown);
    Page page(picture);
    page.select(both ? QList<WysiwygComponent *>{ page.first, page.second } : QList<WysiwygComponent *>{ page.first });
    InspectorImage_general *sheet = page.sheet();
    QCOMPARE(!sheet->cb_animated_gif->isHidden(), shown);
    // With two images the pickers of the normal picture and the tooltip are
    // off; the mouse-over picker edits both.
    QCOMPARE(sheet->bt_image_0->isEnabled(), !both);
    QCOMPARE(sheet->edit_tooltip->isEnabled(), !both);
    QVERIFY(sheet->bt_image_1->isEnabled());
}

void TestImageSheet::animatedGifDisablesItsLook()
{
    Page page(QStringLiteral("anim.gif"));
    page.select({ page.first });
    InspectorImage_general *sheet = page.sheet();
    // The widgets that the GIF switch turns off together; cb_blur is left out because it follows
    // another rule, checked below.
    const QList<QWidget *> look{ sheet->bt_image_1,    sheet->cb_corner,      sheet->cb_border_size,
                                 sheet->bt_color_border, sheet->slider_opacity, sheet->cb_effect };
    for (QWidget *w : look)
        QVERIFY(w->isEnabled());
    const int steps = page.steps();
    sheet->cb_animated_gif->click();
    // Waits for one widget of the group, running the event loop meanwhile; the rest are then
    // checked at once.
    QTRY_VERIFY(!sheet->cb_effect->isEnabled());
    QCOMPARE(page.steps(), steps + 1);
    QVERIFY(Page::data(page.first)->has_animated_gif);
    for (QWidget *w : look)
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // The blur follows the effect alone.
    QVERIFY(sheet->cb_blur->isEnabled());
    QVERIFY(!page.first->module()->canRotate());
    // rotationControls() can return null, so it is checked before being used.
    QVERIFY(page.rotationControls());
    QVERIFY(page.rotationControls()->isHidden());

    sheet->cb_animated_gif->click();
    QTRY_VERIFY(sheet->cb_effect->isEnabled());
    for (QWidget *w : look)
        QVERIFY(w->isEnabled());
    QVERIFY(!page.rotationControls()->isHidden());
}

void TestImageSheet::blurOnlyWithoutEffect()
{
    Page page;
    page.select({ page.first });
    InspectorImage_general *sheet = page.sheet();
    QVERIFY(sheet->cb_blur->isEnabled());
    activate(sheet->cb_effect, TmsrlDataImage::ShadowEffect);
    QTRY_VERIFY(!sheet->cb_blur->isEnabled());
    QCOMPARE(Page::data(page.first)->type_effect, int(TmsrlDataImage::ShadowEffect));
    activate(sheet->cb_effect, TmsrlDataImage::ReflectionEffect);
    QTRY_VERIFY(!sheet->cb_blur->isEnabled());
    activate(sheet->cb_effect, TmsrlDataImage::NoEffect);
    QTRY_VERIFY(sheet->cb_blur->isEnabled());

    // With two images selected, the blur stays enabled even after both are given a shadow.
    page.select({ page.first, page.second });
    activate(sheet->cb_effect, TmsrlDataImage::ShadowEffect);
    // Events are processed first because the next check expects the blur to be enabled: a waiting
    // check could pass at once, before a late refresh had disabled it.
    QCoreApplication::processEvents();
    QVERIFY(sheet->cb_blur->isEnabled());
}

void TestImageSheet::twoImagesEditedTogether()
{
    Page page;
    // The first image keeps corner size 0, so the two differ in corners but agree on border size
    // 0, which the sheet can still show.
    Page::data(page.second)->background().setCornerSize(7);
    page.second->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(page.second->componentData()));
    page.select({ page.first, page.second });
    InspectorImage_general *sheet = page.sheet();
    // They differ in their corners: no value shown.
    QCOMPARE(sheet->cb_corner->currentIndex(), -1);
    QCOMPARE(sheet->cb_border_size->currentData().toInt(), 0);
    const int steps = page.steps();
    activate(sheet->cb_corner, 20);
    QCOMPARE(page.steps(), steps + 1);
    QCOMPARE(Page::data(page.first)->background().cornerSize(), 20);
    QCOMPARE(Page::data(page.second)->background().cornerSize(), 20);
    // The next property edit of the same components merges into that step.
    sheet->slider_opacity->setValue(40);
    QCOMPARE(page.steps(), steps + 1);
    QCOMPARE(Page::data(page.first)->roll_over.opacity, 40);
    QCOMPARE(Page::data(page.second)->roll_over.opacity, 40);
    // One undo takes back the merged step as a whole: the corners return from 20 to each image's
    // own 0 and 7, and the opacity from 40 to 100.
    page.canvas.scene()->undoStack()->undo();
    QCOMPARE(Page::data(page.first)->background().cornerSize(), 0);
    QCOMPARE(Page::data(page.second)->background().cornerSize(), 7);
    QCOMPARE(Page::data(page.second)->roll_over.opacity, 100);
}

void TestImageSheet::tooltipOfTheShownLanguage()
{
    Page page;
    page.select({ page.first });
    InspectorImage_general *sheet = page.sheet();
    const QString code = static_cast<TmsrlModuleImage *>(page.first->module())->getCurrentLangCode();
    const int steps = page.steps();
    // The step is expected right after setText(), with no Enter key, focus change or event
    // processing in between.
    sheet->edit_tooltip->setText(QStringLiteral("Sea"));
    QCOMPARE(page.steps(), steps + 1);
    QCOMPARE(Page::data(page.first)->languageData(code)->toolip, QStringLiteral("Sea"));
    page.canvas.scene()->undoStack()->undo();
    // A null QString compares equal to an empty one, so either form of "no tooltip" passes.
    QCOMPARE(Page::data(page.first)->languageData(code)->toolip, QString());
}

// A new border keeps the picture's size: the component grows around it.
void TestImageSheet::borderSizeGrowsTheComponent()
{
    Page page;
    // Moves the image away from the canvas origin, leaving room to grow up and left; the item is
    // then given the same geometry as its data.
    Page::data(page.first)->geometry().pos = QPoint(200, 200);
    page.first->setGeometry(Page::data(page.first)->geometry());
    page.first->module()->workingCopy()->copyFrom(static_cast<const XmlMapping *>(page.first->componentData()));
    page.select({ page.first });
    const int steps = page.steps();
    activate(page.sheet()->cb_border_size, 5);
    QCOMPARE(page.steps(), steps + 1);
    const WysiwygGeometry &g = Page::data(page.first)->geometry();
    // A border of 5 on every side moves the corner from 200 to 195 and widens 100 to 100 + 2 * 5 =
    // 110.
    QCOMPARE(QRect(g.pos, g.size), QRect(195, 195, 110, 110));
    QCOMPARE(Page::data(page.first)->background().borderSize(), 5);
    page.canvas.scene()->undoStack()->undo();
    QCOMPARE(Page::data(page.first)->geometry().size, QSize(100, 100));
}

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(TestImageSheet)
#include "test_image_sheet.moc"
