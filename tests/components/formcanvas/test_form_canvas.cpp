/*
 * Checks the form component on the canvas: its sample content, its minimum size, when its script
 * is renewed and what it paints. Most tests put a form on a CanvasFixture's scene, either with
 * addNewComponent(), which fills in the sample, or with addComponentFromData(), which keeps the
 * content given, and reach its data through formOf(). Edits go to the scene as XML dumps, and the
 * script's stamp is compared before and after. The paint tests draw into a transparent image and
 * read pixels back, so an alpha of 0 means that nothing was painted there.
 */
#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"

#include "components/form/TmsrlDataForm.h"
#include "components/form/TmsrlModuleForm.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPainter>
#include <QUndoStack>
#include <QtTest>

namespace {

// Gives null both for a missing item and for one whose data is not a form, so a single QVERIFY on
// the result covers both cases.
TmsrlDataForm *formOf(WysiwygComponent *item)
{
    return item ? dynamic_cast<TmsrlDataForm *>(item->componentData()) : nullptr;
}

// The modification stamp of the form's script reference: a different value means the script was
// renewed, an equal one that it was kept. The form must not be null.
QString scriptStamp(const TmsrlDataForm *form)
{
    return form->postScript.reference().synchroModification();
}

// A form of n fields of one type and height, without sample content.
std::unique_ptr<TmsrlDataForm> plainForm(int n, int type, int height)
{
    // The field count and the list of records are separate members. They agree here; tests that
    // need a mismatch overwrite one of them afterwards.
    auto form = std::make_unique<TmsrlDataForm>();
    form->nbFormFields = n;
    for (int i = 0; i < n; ++i) {
        FormFieldProperties field;
        field.type = type;
        field.height = height;
        form->formItems.append(field);
    }
    return form;
}

} // namespace

class TestFormCanvas : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around every test function and every data row, so no
    // queued answer carries over from one to the next.
    void init() { m_answers = std::make_unique<ScriptedAnswerer>(); }
    void cleanup() { m_answers.reset(); }
    void newFormGetsTheSample();
    void readFormKeepsItsContent();
    void minimumSize_data();
    void minimumSize();
    void scriptRenewedOnlyWhenItsContentChanges_data();
    void scriptRenewedOnlyWhenItsContentChanges();
    void renewedScriptSurvivesTheNextChange();
    void paintShowsCellsAndInputs();
    void paintStopsAtTheBottom();
    void paintCreatesNoLanguageEntry();
    void buttonsOnlyWhereTheyFit_data();
    void buttonsOnlyWhereTheyFit();

private:
    std::unique_ptr<ScriptedAnswerer> m_answers;
};

void TestFormCanvas::newFormGetsTheSample()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataForm"));
    TmsrlDataForm *form = formOf(item);
    QVERIFY(form);
    QCOMPARE(form->geometry().size, QSize(390, 300));
    QCOMPARE(form->nbFormFields, 6);
    QList<int> types;
    for (const FormFieldProperties &f : form->formItems)
        types << f.type;
    QCOMPARE(types, QList<int>({ 1, 1, 1, 2, 0, 3 }));
    QCOMPARE(form->formItems.at(5).height, 100);
    QCOMPARE(form->formItems.at(5).maxChar, 10000);
    const TmsrlLanguageDataForm *texts = form->findLanguageData(QString());
    QVERIFY(texts);
    // Five labels for six fields: the last one, the text area, has none.
    QCOMPARE(texts->labels(), QStringList({ "Sample field 1", "Sample field 2", "Sample field 3",
                                            "Sample field 4", "Sample field 5" }));
    // The field at index 3, of type 2, keeps its choices in one string, separated by commas.
    QCOMPARE(texts->values().value(3), QStringLiteral("Sample list val 1,Sample list val 2"));
    QCOMPARE(form->formEmailTitle, QStringLiteral("Sample mail title"));
    QCOMPARE(form->fieldBgColor.toQColor(), QColor(255, 255, 255, 125));
    QCOMPARE(form->background().cornerSize(), 5);
    QCOMPARE(form->background().borderSize(), 1);
    // Corner 5 plus border 1 gives g = 6, one above the least value of 5, which adds 2 to both
    // base sizes: 228 becomes 230 and 43 becomes 45. Each field takes its height plus 4, so the
    // text area takes 104 and the other five 29 each: 45 + 104 + 145 = 294.
    QCOMPARE(item->minimumSize(), QSize(230, 294));
    QVERIFY(!scriptStamp(form).isEmpty());

    // Undone and redone, the addition brings the sample back.
    canvas.scene()->undoStack()->undo();
    QVERIFY(canvas.scene()->componentItems().isEmpty());
    canvas.scene()->undoStack()->redo();
    QCOMPARE(canvas.scene()->componentItems().size(), 1);
    // The form is looked up again through the scene, because the pointers taken before the undo
    // need not belong to the item that redo brings back.
    QCOMPARE(formOf(canvas.scene()->componentItems().first())->nbFormFields, 6);
}

void TestFormCanvas::readFormKeepsItsContent()
{
    CanvasFixture canvas;
    auto stored = plainForm(2, 1, 30);
    stored->formEmailTitle = QStringLiteral("Kept");
    const QPoint at(20, 20);
    // The test keeps ownership of the stored form and only lends it to the scene.
    WysiwygComponent *item = canvas.scene()->addComponentFromData(stored.get(), QStringLiteral("paste"), &at, false);
    TmsrlDataForm *form = formOf(item);
    QVERIFY(form);
    QCOMPARE(form->nbFormFields, 2);
    QCOMPARE(form->formEmailTitle, QStringLiteral("Kept"));
    // Each field of height 30 takes 34 pixels, its height plus 4, on top of the 43 that a form
    // without fields needs.
    QCOMPARE(item->minimumSize(), QSize(228, 43 + 2 * 34));
}

void TestFormCanvas::minimumSize_data()
{
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("records");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<int>("corner");
    QTest::addColumn<QSize>("size");
    // g = max(5, corner + border 1): margins of 9 + 2 * (g - 5) each side.
    QTest::newRow("no field") << 0 << 0 << true << 0 << QSize(228, 43);
    // Without the reset button the width falls by 110, from 228 to 118.
    QTest::newRow("no field, no reset") << 0 << 0 << false << 0 << QSize(118, 43);
    QTest::newRow("two fields") << 2 << 2 << true << 0 << QSize(228, 43 + 58);
    // Only fields that are both counted and recorded take up room, so the smaller number decides:
    // 5 and 2 give two rows (58), while 1 and 4 in the next row give one (29).
    QTest::newRow("count above the records") << 5 << 2 << true << 0 << QSize(228, 43 + 58);
    QTest::newRow("records above the count") << 1 << 4 << true << 0 << QSize(228, 43 + 29);
    // Corner 5 and border 1 make g = 6, which adds 2 to the width (118 to 120) and to the base
    // height (43 to 45).
    QTest::newRow("rounded corner") << 1 << 1 << false << 5 << QSize(120, 45 + 29);
}

void TestFormCanvas::minimumSize()
{
    QFETCH(int, fields);
    QFETCH(int, records);
    QFETCH(bool, reset);
    QFETCH(int, corner);
    QFETCH(QSize, size);
    auto form = plainForm(records, 1, 25);
    // Overwrites the count set by plainForm(), so that it can differ from the number of records.
    form->nbFormFields = fields;
    form->hasResetField = reset;
    form->background().setCornerSize(corner);
    form->background().setBorderSize(corner ? 1 : 0);
    QCOMPARE(TmsrlModuleForm::minimumSizeOf(*form), size);
}

// The mail title, the recipient, labels, field heights and the field count belong to the script's
// content. Default values, colours and text styles don't, so changing them must keep the stamp.
void TestFormCanvas::scriptRenewedOnlyWhenItsContentChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("renewed");
    QTest::newRow("mail title") << "title" << true;
    QTest::newRow("recipient") << "email" << true;
    QTest::newRow("label") << "label" << true;
    QTest::newRow("field height") << "height" << true;
    QTest::newRow("field count") << "count" << true;
    QTest::newRow("default value") << "default" << false;
    QTest::newRow("cell colour") << "colour" << false;
    QTest::newRow("label style") << "style" << false;
}

void TestFormCanvas::scriptRenewedOnlyWhenItsContentChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, renewed);
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataForm"));
    TmsrlDataForm *form = formOf(item);
    QVERIFY(form);
    const QString before = scriptStamp(form);

    TmsrlDataForm edited;
    // The XML round trip gives a separate form with the content of the one on the canvas, so the
    // single change below is what sets them apart.
    QVERIFY(edited.fromXml(form->toXml(QStringLiteral("dump"), true), QStringLiteral("dump")));
    if (change == "title")
        edited.formEmailTitle = "Other";
    else if (change == "email")
        edited.formEmail = "me@example.com";
    else if (change == "label")
        edited.languageData(QString())->setLabels({ "Your name" });
    else if (change == "height")
        edited.formItems[1].height = 50;
    else if (change == "count")
        edited.nbFormFields = 3;
    else if (change == "default")
        edited.languageData(QString())->setDefaultValues({ "x" });
    else if (change == "colour")
        edited.fieldBgColor = TmsrlColor(QColor(Qt::red));
    else if (change == "style")
        edited.fieldTextStyle.setBold(true);
    canvas.scene()->pushPropertiesChanged({ item }, { edited.toXml(QStringLiteral("dump"), true) });
    // The form pointer is still valid here: the pushed dump is read into the same object, and its
    // stamp is compared with the copy taken before.
    QCOMPARE(scriptStamp(form) != before, renewed);
}

// Sheets edit the working copy and hand its dump over at every change.
void TestFormCanvas::renewedScriptSurvivesTheNextChange()
{
    CanvasFixture canvas;
    WysiwygComponent *item = canvas.scene()->addNewComponent(QStringLiteral("TmsrlDataForm"));
    TmsrlDataForm *form = formOf(item);
    auto *copy = dynamic_cast<TmsrlDataForm *>(item->module()->workingCopy());
    QVERIFY(copy);
    // The copy is filled once and not refreshed by the test between the two pushes. The second
    // dump thus comes from a copy taken before the script was renewed, and must not bring the
    // first stamp back.
    copy->copyFrom(static_cast<const WysiwygComponentData *>(form));
    const QString first = scriptStamp(form);
    copy->formEmailTitle = QStringLiteral("Other");
    canvas.scene()->pushPropertiesChanged({ item }, { copy->toXml(QStringLiteral("dump"), true) });
    const QString renewed = scriptStamp(form);
    QVERIFY(renewed != first);
    copy->fieldBgColor = TmsrlColor(QColor(Qt::red));
    canvas.scene()->pushPropertiesChanged({ item }, { copy->toXml(QStringLiteral("dump"), true) });
    // A colour is not script content, so this push must keep the stamp that the title change
    // produced.
    QCOMPARE(scriptStamp(form), renewed);
    QCOMPARE(form->formEmailTitle, QStringLiteral("Other"));
}

void TestFormCanvas::paintShowsCellsAndInputs()
{
    CanvasFixture canvas;
    auto stored = plainForm(3, 1, 25);
    stored->formItems[1].type = 0;
    stored->formItems[2].type = 3;
    stored->formItems[2].height = 60;
    stored->fieldBgColor = TmsrlColor(QColor(0, 0, 255));
    const QPoint at(0, 0);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(stored.get(), QStringLiteral("p"), &at, false);
    QImage image(390, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The inner block destroys the painter, which ends the painting before the pixels are
        // read.
        QPainter painter(&image);
        item->module()->paint(&painter);
    }
    // g = 5, inner width 380: an edit field's label cell is 190 wide, its
    // input box (shrunk by 2) starts at 197.
    QCOMPARE(image.pixelColor(150, 10), QColor(0, 0, 255));
    QCOMPARE(image.pixelColor(300, 10), QColor(Qt::white));
    // The label cell ends at 5 + 190 = 195 and the input box starts 2 pixels further on, so x =
    // 196 falls in the gap and stays transparent.
    QCOMPARE(image.pixelColor(196, 10).alpha(), 0);
    // The label field fills its whole row, the text area gets a white box.
    QCOMPARE(image.pixelColor(370, 35), QColor(0, 0, 255));
    // With rows stepping by height plus 4, the three fields start at 5, 34 and 63. The last is 60
    // high, so y = 90 lies inside the text area.
    QCOMPARE(image.pixelColor(370, 90), QColor(Qt::white));
}

void TestFormCanvas::paintStopsAtTheBottom()
{
    CanvasFixture canvas;
    auto stored = plainForm(2, 1, 25);
    // Taller than the whole image, so this field can't fit below the first one.
    stored->formItems[1].height = 400;
    stored->fieldBgColor = TmsrlColor(QColor(0, 0, 255));
    const QPoint at(0, 0);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(stored.get(), QStringLiteral("p"), &at, false);
    QImage image(390, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        item->module()->paint(&painter);
    }
    QCOMPARE(image.pixelColor(150, 10), QColor(0, 0, 255));
    // A field that doesn't fit is left out whole, not cut off at the edge: this point would lie in
    // the second field's label cell and would otherwise be blue.
    QCOMPARE(image.pixelColor(150, 60).alpha(), 0);
}

void TestFormCanvas::paintCreatesNoLanguageEntry()
{
    CanvasFixture canvas;
    auto stored = plainForm(1, 1, 25);
    const QPoint at(0, 0);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(stored.get(), QStringLiteral("p"), &at, false);
    QImage image(390, 300, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    item->module()->paint(&painter);
    // Painting may look up texts but must not add an entry for a missing language, or merely
    // showing a form would change its data.
    QCOMPARE(formOf(item)->languageDataList().count(), 0);
}

void TestFormCanvas::buttonsOnlyWhereTheyFit_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<bool>("painted");
    // No field: g = 5, the buttons' top is 10; the reset button's left edge
    // x + (w - 210) / 2 must lie right of x = 5.
    QTest::newRow("wide") << 390 << 100 << true << true;
    // The inner width is 222 - 10 = 212, so the left edge is 5 + (212 - 210) / 2 = 6, just right
    // of 5. At 211 the integer division gives 0, the edge stays at 5 and no button is painted.
    QTest::newRow("inner width 212") << 222 << 100 << true << true;
    QTest::newRow("inner width 211") << 221 << 100 << true << false;
    // The submit button alone needs 100 instead of 210: (102 - 100) / 2 = 1 is enough, while 101
    // rounds down to 0.
    QTest::newRow("submit alone, inner width 102") << 112 << 100 << false << true;
    QTest::newRow("submit alone, inner width 101") << 111 << 100 << false << false;
    QTest::newRow("too low") << 390 << 39 << true << false;
    // The buttons start at 10 and are 25 high, which with the margin of 5 below makes 40; one
    // pixel less leaves them out.
    QTest::newRow("just high enough") << 390 << 40 << true << true;
}

void TestFormCanvas::buttonsOnlyWhereTheyFit()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, reset);
    QFETCH(bool, painted);
    CanvasFixture canvas;
    auto stored = plainForm(0, 1, 25);
    stored->setSize(QSize(width, height));
    stored->hasResetField = reset;
    // Without a shadow, the pixels counted below come from the buttons themselves.
    stored->formButtonProps.setHasShadow(false);
    const QPoint at(0, 0);
    WysiwygComponent *item = canvas.scene()->addComponentFromData(stored.get(), QStringLiteral("p"), &at, false);
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        item->module()->paint(&painter);
    }
    int covered = 0;
    // Scans the band of 25 rows from the buttons' top at 10. The check against the height keeps
    // the reads inside low images.
    for (int y = 10; y < 35 && y < height; ++y) {
        for (int x = 0; x < width; ++x)
            covered += image.pixelColor(x, y).alpha() > 0;
    }
    // One button of about 100 by 25 covers some 2500 pixels, well over the threshold of 1000. When
    // no button is expected, the stricter check that follows accepts not even one painted pixel.
    QCOMPARE(covered > 1000, painted);
    if (!painted)
        QCOMPARE(covered, 0);
}

QTEST_MAIN(TestFormCanvas)
#include "test_form_canvas.moc"
