// The text component's general and blog sheets on a real canvas: their
// lists, edits stored with undo, the blog id's validator and the comments
// button.
#include "components/text/InspectorText_blog.h"
#include "components/text/InspectorText_general.h"
#include "components/text/TmsrlDataText.h"
#include "components/text/TmsrlModuleText.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

#include "CanvasFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QUndoStack>
#include <QValidator>
#include <QtTest>

namespace {

// The component is found by its key each time: applying a change may give
// it a new item.
struct TextSelection
{
    CanvasFixture canvas;
    QString key;
    explicit TextSelection() { key = canvas.addBox(30, 30, 200, 100, QStringLiteral("TmsrlDataText"))->uid(); }
    WysiwygComponent *item() const { return canvas.scene()->componentItem(key); }
    // Looked up anew on each call, so a test asks for it again after every edit instead of keeping
    // the pointer.
    TmsrlDataText *data() const { return dynamic_cast<TmsrlDataText *>(item()->module()->componentData()); }
    TmsrlDataText *copy() const { return dynamic_cast<TmsrlDataText *>(item()->module()->workingCopy()); }
    // As a selection change does: the working copy starts as the data.
    void refresh(WysiwygInspectorSheet &sheet)
    {
        // The copy has to equal the data before the sheet sees it, or the sheet would show old
        // values. The bindings are cleared before the module is added, so a sheet can be refreshed
        // again without keeping the earlier ones.
        copy()->copyFrom(data());
        sheet.setScene(canvas.scene());
        sheet.clearBindings();
        sheet.addModule(item()->module());
        sheet.setCurrentData(copy(), item()->module());
        sheet.refresh(copy(), item()->module());
    }
    // The stack's count includes steps that were undone, so it grows with new edits but does not
    // shrink on undo.
    int steps() const { return canvas.scene()->undoStack()->count(); }
};

// Setting the index from code does not emit activated(), which Qt keeps for a user's choice, so it
// is sent by hand. The value must be in the list: otherwise the index is -1 and the selection is
// cleared.
void chooseData(QComboBox *combo, const QVariant &value)
{
    const int index = combo->findData(value);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

} // namespace

// The list and validator tests use a sheet on its own. The tests of edits need a TextSelection,
// and its refresh() must connect the sheet to the component before a control is used.
class TestTextSheets : public QObject
{
    Q_OBJECT
private slots:
    void generalLists();
    void generalEditsWithUndo();
    void generalOffersSingleSelectionOnly();
    void blogIdValidator_data();
    void blogIdValidator();
    void untickingBlogDisablesItsSettings();
    void messagesButtonOpensCommentsForTheBlog();
};

void TestTextSheets::generalLists()
{
    InspectorText_general sheet;
    QStringList margins;
    for (int i = 0; i < sheet.marginCombo()->count(); ++i)
        margins << sheet.marginCombo()->itemText(i);
    // Single steps up to 10, then steps of 5 up to 50.
    QCOMPARE(margins, QStringList({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "15", "20", "25", "30",
                                   "35", "40", "45", "50"}));
    QCOMPARE(sheet.speedCombo()->count(), 19);
    QCOMPARE(sheet.speedCombo()->itemText(0), QStringLiteral("5 px/s"));
    // The last of the 19 entries is 5 + 18 × 5 = 95. The unit is only in the shown text; the item
    // data is the bare number.
    QCOMPARE(sheet.speedCombo()->itemText(18), QStringLiteral("95 px/s"));
    QCOMPARE(sheet.speedCombo()->itemData(18).toInt(), 95);
    QCOMPARE(sheet.orientationCombo()->itemData(0).toInt(), 0);
    QCOMPARE(sheet.orientationCombo()->itemData(1).toInt(), 1);
    QCOMPARE(sheet.preferredHeight(), 500);
    QCOMPARE(sheet.iconFileName(), QStringLiteral("text_general.png"));
}

void TestTextSheets::generalEditsWithUndo()
{
    TextSelection s;
    InspectorText_general sheet;
    s.refresh(sheet);
    // Taken after the refresh, so only the edits below are counted.
    const int before = s.steps();
    chooseData(sheet.marginCombo(), 15);
    QCOMPARE(s.data()->areaStyle().textMargin, 15);
    QCOMPARE(s.steps(), before + 1);

    auto *scrolling = sheet.findChild<QGroupBox *>(QStringLiteral("gb_text_scrolling"));
    scrolling->setChecked(true);
    QVERIFY(s.data()->areaStyle().marquee);
    chooseData(sheet.speedCombo(), 35);
    QCOMPARE(s.data()->areaStyle().marqueeSpeed, 35);

    auto *vector = sheet.findChild<QCheckBox *>(QStringLiteral("cb_text_vectorization"));
    // click() acts as a user does and emits clicked() too, which setChecked() would not.
    vector->click();
    QVERIFY(s.data()->textVector());

    QUndoStack *undo = s.canvas.scene()->undoStack();
    // One undo takes back only the newest edit; the margin and the scrolling are still set until
    // the loop below.
    undo->undo();
    QVERIFY(!s.data()->textVector());
    // The undoing stops at the position before the first edit. Going further could take back the
    // adding of the component itself, which data() still needs.
    while (undo->index() > before)
        undo->undo();
    QCOMPARE(s.data()->areaStyle().textMargin, 0);
    QVERIFY(!s.data()->areaStyle().marquee);
}

void TestTextSheets::generalOffersSingleSelectionOnly()
{
    InspectorText_general general;
    InspectorText_blog blog;
    QVERIFY(!general.acceptsMultiSelection());
    QVERIFY(!blog.acceptsMultiSelection());
}

void TestTextSheets::blogIdValidator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("letters digits") << "blog_1" << true;
    QTest::newRow("dash and bar") << "my-blog|2" << true;
    QTest::newRow("accented letters") << QStringLiteral("été_ñ") << true;
    QTest::newRow("space") << "my blog" << false;
    QTest::newRow("dot") << "my.blog" << false;
    QTest::newRow("quote") << "a'b" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextSheets::blogIdValidator()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    InspectorText_blog sheet;
    QString probe = text;
    int position = 0;
    // The validator takes its text and position by reference and may change them, hence the local
    // copies. Anything short of Acceptable, such as Intermediate, counts as refused.
    QCOMPARE(sheet.blogIdEdit()->validator()->validate(probe, position) == QValidator::Acceptable, acceptable);
    QCOMPARE(sheet.blogIdEdit()->maxLength(), 16);
}

void TestTextSheets::untickingBlogDisablesItsSettings()
{
    TextSelection s;
    s.data()->setBlogEnabled(true);
    s.copy()->setBlogEnabled(true);
    InspectorText_blog sheet;
    s.refresh(sheet);
    QVERIFY(sheet.enabledBox()->isChecked());
    QVERIFY(sheet.messagesButton()->isEnabled());
    const int before = s.steps();
    // Unticking disables the other settings and must be stored as exactly one undo step.
    sheet.enabledBox()->setChecked(false);
    QVERIFY(!sheet.messagesButton()->isEnabled());
    QVERIFY(!sheet.blogIdEdit()->isEnabled());
    QVERIFY(!s.data()->blogEnabled());
    QCOMPARE(s.steps(), before + 1);

    // Typing an id stores it.
    sheet.enabledBox()->setChecked(true);
    // setText() emits textChanged() but not textEdited(), so storing the id cannot depend on the
    // latter alone.
    sheet.blogIdEdit()->setText(QStringLiteral("news"));
    QCOMPARE(s.data()->blogId(), QStringLiteral("news"));
}

void TestTextSheets::messagesButtonOpensCommentsForTheBlog()
{
    TextSelection s;
    s.data()->setBlogEnabled(true);
    s.copy()->setBlogEnabled(true);
    // The id is set on the data alone; refresh() carries it over to the working copy.
    s.data()->setBlogId(QStringLiteral("blog7"));
    QStringList opened;
    // The opener is set for the class, not for one sheet, so it is in place before the sheet is
    // created. It replaces the comments window and records the blog id it is given.
    InspectorText_blog::setCommentsOpener([&opened](QWidget *, const QString &, const QString &, const QString &id) {
        opened << id;
    });
    InspectorText_blog sheet;
    // Without a refresh the sheet has no component and so no blog, and the click must open
    // nothing.
    sheet.messagesButton()->click();
    QVERIFY(opened.isEmpty());
    s.refresh(sheet);
    sheet.messagesButton()->click();
    QCOMPARE(opened, QStringList{QStringLiteral("blog7")});
}

QTEST_MAIN(TestTextSheets)
#include "test_textsheets.moc"
