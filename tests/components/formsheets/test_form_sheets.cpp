/*
 * Drives the form component's inspector sheets through their widgets and checks what reaches the
 * stored form. Before each test, init builds a canvas, puts a sample form on its scene and binds a
 * general sheet to it; tests that need another sheet or another stored form make their own. A
 * sheet is bound to the module's working copy, so a change made directly to the stored data shows
 * only after the next bindSheet. From there a test changes a widget found by its object name and
 * reads the result back from the component's data, and some also follow the scene's undo stack.
 */
#include "CanvasFixture.h"
#include "ScriptedAnswerer.h"

#include "components/form/InspectorForm_but_design.h"
#include "components/form/InspectorForm_general.h"
#include "components/form/InspectorForm_text_design.h"
#include "components/form/TmsrlDataForm.h"
#include "model/text/TextStyle.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QCheckBox>
#include <QTextEdit>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

namespace {

// Reads the form through the component at each call. The cast gives null for a component that
// holds another kind of record, so only form components may be passed.
TmsrlDataForm *formOf(WysiwygComponent *item)
{
    return dynamic_cast<TmsrlDataForm *>(item->componentData());
}

// As the inspector prepares a single-selection sheet for the selected item.
void bindSheet(WysiwygInspectorSheet &sheet, WysiwygComponent *item)
{
    WysiwygModuleGeneric *module = item->module();
    // The working copy is brought level with the stored data first, since the sheet is filled from
    // that copy and would otherwise show older values.
    module->workingCopy()->copyFrom(static_cast<const WysiwygComponentData *>(module->componentData()));
    sheet.setScene(item->wysiwygScene());
    // Clearing first lets one sheet be bound again, to the same item or to another one.
    sheet.clearBindings();
    sheet.addModule(module);
    sheet.setCurrentData(module->workingCopy(), module);
    sheet.refresh(module->workingCopy(), module);
}

// Searches the whole widget tree under the sheet by object name and class. A widget with the right
// name but another class counts as missing too; callers use the pointer straight away, so the
// warning is what tells which name failed.
template <typename W>
W *child(QWidget &sheet, const char *name)
{
    W *w = sheet.findChild<W *>(QLatin1String(name));
    if (!w)
        qWarning() << "no widget" << name;
    return w;
}

// Picks an entry by its item data, not by its text or position. Data that no entry has gives index
// -1, which clears the selection.
void choose(QComboBox *combo, const QVariant &data)
{
    const int index = combo->findData(data);
    combo->setCurrentIndex(index);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so it
    // is sent by hand to reach handlers connected to it.
    emit combo->activated(index);
}

// Gives the names in the order of the list below, so an expected list must keep that order to
// compare equal. A widget that does not exist is left out just like a hidden one.
QStringList shownEditors(QWidget &sheet)
{
    QStringList names;
    for (const char *name : { "label_maxchars", "edit_maxchars", "cb_is_mandatory", "edit_current_label",
                              "edit_current_textarea", "label_current_default_value",
                              "edit_current_label_default_val", "label_list_values", "edit_list_values",
                              "label_default_selected_value", "cb_default_selected_value" }) {
        // isHidden and not isVisible: the sheet itself is not on screen here, so isVisible would
        // be false for all its children.
        if (QWidget *w = sheet.findChild<QWidget *>(QLatin1String(name)); w && !w->isHidden())
            names << QLatin1String(name);
    }
    return names;
}

} // namespace

// QtTest runs the private slots in the order declared, with init and cleanup around each one; a
// slot ending in _data supplies the rows for the test of the same name.
class TestFormSheets : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void editorsFollowTheType_data();
    void editorsFollowTheType();
    void labelTypingIsOneUndoableChange();
    void commitKeepsOnlyWhatTheTypeReads();
    void listValuesTakeCommasForSemicolons();
    void countDownAndUpBringsFieldsBack();
    void missingRecordsAreNeverReadPastTheList();
    void longMaxCharAndOddHeightSurviveAnEdit();
    void mailSettingsAreBound();
    void textDesignBindsEverySelectedForm();
    void labelFontBoxShowsTheStyleFamily_data();
    void labelFontBoxShowsTheStyleFamily();
    void buttonDesignShapesAndResetButton();
    void pictures();

private:
    std::unique_ptr<ScriptedAnswerer> m_answers;
    std::unique_ptr<CanvasFixture> m_canvas;
    std::unique_ptr<InspectorForm_general> m_sheet;
    // Borrowed from the scene in m_canvas. It is set again by each init and must not be used once
    // cleanup has run.
    WysiwygComponent *m_item = nullptr;
};

// Runs before each row of a data-driven test as well, so no edit carries over from one row to the
// next. A failed check here makes QtTest skip the test itself.
void TestFormSheets::init()
{
    m_answers = std::make_unique<ScriptedAnswerer>();
    m_canvas = std::make_unique<CanvasFixture>();
    m_item = m_canvas->scene()->addNewComponent(QStringLiteral("TmsrlDataForm"));
    QVERIFY(m_item);
    m_sheet = std::make_unique<InspectorForm_general>();
    bindSheet(*m_sheet, m_item);
}

// The sheet goes first because it was given the scene and the item's module; the answerer, made
// before the canvas, outlives it.
void TestFormSheets::cleanup()
{
    m_sheet.reset();
    m_canvas.reset();
    m_answers.reset();
}

void TestFormSheets::editorsFollowTheType_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QStringList>("shown");
    // The sample form: edit text, edit text, edit text, list, label, text area.
    QTest::newRow("edit text") << 0
                               << QStringList({ "label_maxchars", "edit_maxchars", "cb_is_mandatory",
                                                "edit_current_label", "label_current_default_value",
                                                "edit_current_label_default_val" });
    QTest::newRow("list") << 3
                          << QStringList({ "cb_is_mandatory", "edit_current_label", "label_list_values",
                                           "edit_list_values", "label_default_selected_value",
                                           "cb_default_selected_value" });
    // A label keeps its text in the text area editor, and has no length, mandatory or default
    // value to edit.
    QTest::newRow("label") << 4 << QStringList({ "edit_current_textarea" });
    // Differs from the edit text row only in that edit_current_label is not shown.
    QTest::newRow("text area") << 5
                               << QStringList({ "label_maxchars", "edit_maxchars", "cb_is_mandatory",
                                                "label_current_default_value", "edit_current_label_default_val" });
}

void TestFormSheets::editorsFollowTheType()
{
    QFETCH(int, field);
    QFETCH(QStringList, shown);
    // The entries of the field box carry the zero-based field index, so 3 picks the fourth field
    // of the sample form.
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), field);
    QCOMPARE(m_sheet->currentFieldIndex(), field);
    QCOMPARE(shownEditors(*m_sheet), shown);
}

void TestFormSheets::labelTypingIsOneUndoableChange()
{
    QUndoStack *undo = m_canvas->scene()->undoStack();
    const int before = undo->count();
    auto *label = child<QLineEdit>(*m_sheet, "edit_current_label");
    // setText sends textChanged but neither textEdited nor editingFinished, so the form must
    // follow the text as it changes and not wait for the editor to lose focus.
    label->setText(QStringLiteral("Your name"));
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->labels().value(0), QStringLiteral("Your name"));
    QCOMPARE(undo->count(), before + 1);
    // Going to another field and back changes nothing: no undo step.
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), 2);
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), 0);
    QCOMPARE(undo->count(), before + 1);
    // One undo takes back the whole text, not just its last letter.
    undo->undo();
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->labels().value(0), QStringLiteral("Sample field 1"));
}

void TestFormSheets::commitKeepsOnlyWhatTheTypeReads()
{
    child<QLineEdit>(*m_sheet, "edit_current_label_default_val")->setText(QStringLiteral("Anna"));
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->defaultValues().value(0), QStringLiteral("Anna"));
    // An edit field turned into a label keeps its label, loses its default.
    choose(child<QComboBox>(*m_sheet, "cb_current_field_type"), 0);
    const TmsrlDataForm *form = formOf(m_item);
    QCOMPARE(form->formItems.at(0).type, 0);
    QCOMPARE(form->findLanguageData(QString())->labels().value(0), QStringLiteral("Sample field 1"));
    // value(0) also gives an empty string when the list is shorter, so both a cleared entry and a
    // removed one pass.
    QCOMPARE(form->findLanguageData(QString())->defaultValues().value(0), QString());

    // Line breaks typed in a label's text are dropped.
    child<QTextEdit>(*m_sheet, "edit_current_textarea")->setPlainText(QStringLiteral("Two\nlines"));
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->labels().value(0), QStringLiteral("Twolines"));
}

void TestFormSheets::listValuesTakeCommasForSemicolons()
{
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), 3);
    child<QLineEdit>(*m_sheet, "edit_list_values")->setText(QStringLiteral("red;green,,blue"));
    // Only the separator is changed: the empty piece between the two commas stays in the stored
    // text.
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->values().value(3), QStringLiteral("red,green,,blue"));
    auto *choices = child<QComboBox>(*m_sheet, "cb_default_selected_value");
    // The stored text splits into red, green, an empty piece and blue. With the box's own empty
    // entry that would make five, so the count of 4 shows that the empty piece gets no entry.
    QCOMPARE(choices->count(), 4); // the empty entry, red, green, blue
    choose(choices, QStringLiteral("green"));
    // The default is stored as the text of the choice, not as its position in the list.
    QCOMPARE(formOf(m_item)->findLanguageData(QString())->defaultValues().value(3), QStringLiteral("green"));
}

void TestFormSheets::countDownAndUpBringsFieldsBack()
{
    // The last field is chosen first, so that the cut to two fields leaves the current index 5 out
    // of range and forces it back to 0.
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), 5);
    auto *count = child<QComboBox>(*m_sheet, "cb_nb_form_fields");
    choose(count, 2);
    TmsrlDataForm *form = formOf(m_item);
    QCOMPARE(form->nbFormFields, 2);
    // The count and the records are separate: lowering the count to 2 leaves all six records in
    // the list, which is what lets the fields come back.
    QCOMPARE(form->formItems.count(), 6);
    QCOMPARE(m_sheet->currentFieldIndex(), 0);
    QCOMPARE(child<QComboBox>(*m_sheet, "cb_index_current_field")->count(), 2);
    choose(count, 6);
    form = formOf(m_item);
    QCOMPARE(form->fieldCount(), 6);
    // Type and length of the sixth field are those it had before the cut, not the defaults of a
    // new record.
    QCOMPARE(form->formItems.at(5).type, 3);
    QCOMPARE(form->formItems.at(5).maxChar, 10000);
    QCOMPARE(form->findLanguageData(QString())->labels().value(4), QStringLiteral("Sample field 5"));
    // Above the number of records held, the list grows: two are added to the six.
    choose(count, 8);
    QCOMPARE(formOf(m_item)->formItems.count(), 8);
}

// A stored form may count more fields than it holds records.
void TestFormSheets::missingRecordsAreNeverReadPastTheList()
{
    TmsrlDataForm broken;
    // Three fields counted but one record held, so indexes 1 and 2 have nothing behind them.
    broken.nbFormFields = 3;
    broken.formItems.append(FormFieldProperties());
    const QPoint at(400, 0);
    WysiwygComponent *item = m_canvas->scene()->addComponentFromData(&broken, QStringLiteral("p"), &at, false);
    InspectorForm_general sheet;
    bindSheet(sheet, item);
    choose(child<QComboBox>(sheet, "cb_index_current_field"), 2);
    QCOMPARE(sheet.currentFieldIndex(), 2);
    child<QLineEdit>(sheet, "edit_current_label")->setText(QStringLiteral("Third"));
    // The edit of the third field fills the gap: two records are added to the one, and the labels
    // before it become empty strings so that "Third" lands at index 2.
    QCOMPARE(formOf(item)->formItems.count(), 3);
    QCOMPARE(formOf(item)->findLanguageData(QString())->labels(), QStringList({ "", "", "Third" }));

    // A form built directly has no fields; the sample fields come with a component made by
    // addNewComponent.
    TmsrlDataForm empty;
    WysiwygComponent *none = m_canvas->scene()->addComponentFromData(&empty, QStringLiteral("p"), &at, false);
    // The sheet still comes from a binding where field 2 was current, and now gets a form where no
    // index is valid. Typing must then change nothing.
    bindSheet(sheet, none);
    child<QLineEdit>(sheet, "edit_current_label")->setText(QStringLiteral("x"));
    QCOMPARE(formOf(none)->nbFormFields, 0);
}

void TestFormSheets::longMaxCharAndOddHeightSurviveAnEdit()
{
    TmsrlDataForm stored;
    stored.nbFormFields = 1;
    FormFieldProperties area;
    area.type = 3;
    area.height = 33;
    area.maxChar = 10000;
    stored.formItems.append(area);
    const QPoint at(400, 0);
    WysiwygComponent *item = m_canvas->scene()->addComponentFromData(&stored, QStringLiteral("p"), &at, false);
    InspectorForm_general sheet;
    bindSheet(sheet, item);
    // No entry of the height box stands for 33, so none is selected.
    QCOMPARE(child<QComboBox>(sheet, "cb_current_field_height")->currentIndex(), -1);
    // Changing one setting must not write the others back from their editors: the height box has
    // no selection and would lose the stored 33.
    child<QCheckBox>(sheet, "cb_is_mandatory")->setChecked(true);
    const FormFieldProperties &field = formOf(item)->formItems.at(0);
    QVERIFY(field.isMandatory);
    QCOMPARE(field.maxChar, 10000);
    QCOMPARE(field.height, 33);
}

// These settings belong to the whole form, so the current field plays no part.
void TestFormSheets::mailSettingsAreBound()
{
    child<QLineEdit>(*m_sheet, "edit_email")->setText(QStringLiteral("me@example.com"));
    child<QLineEdit>(*m_sheet, "edit_email_title")->setText(QStringLiteral("Hello"));
    QCOMPARE(formOf(m_item)->formEmail, QStringLiteral("me@example.com"));
    QCOMPARE(formOf(m_item)->formEmailTitle, QStringLiteral("Hello"));
}

void TestFormSheets::textDesignBindsEverySelectedForm()
{
    TmsrlDataForm other;
    // Makes the label size differ from that of the first form, for the mixed value checked below.
    other.fieldTextStyle.setSize(14);
    const QPoint at(400, 0);
    WysiwygComponent *second = m_canvas->scene()->addComponentFromData(&other, QStringLiteral("p"), &at, false);
    InspectorForm_text_design sheet;
    QVERIFY(sheet.acceptsMultiSelection());
    // As the inspector binds a sheet that takes several components.
    sheet.setScene(m_canvas->scene());
    sheet.clearBindings();
    for (WysiwygComponent *item : { m_item, second }) {
        WysiwygModuleGeneric *module = item->module();
        module->workingCopy()->copyFrom(static_cast<const WysiwygComponentData *>(module->componentData()));
        sheet.addModule(module);
        sheet.refresh(module->workingCopy(), module);
    }
    QUndoStack *undo = m_canvas->scene()->undoStack();
    const int before = undo->count();
    child<QToolButton>(sheet, "bt_bold_1")->click();
    QVERIFY(formOf(m_item)->fieldTextStyle.bold());
    QVERIFY(formOf(second)->fieldTextStyle.bold());
    // In this sheet the widgets ending in _1 set the label style and those ending in _2 the style
    // of the text typed into the fields.
    choose(child<QComboBox>(sheet, "comboSize_2"), 20);
    QCOMPARE(formOf(m_item)->fieldEditTextStyle.size(), 20.0);
    QCOMPARE(formOf(second)->fieldEditTextStyle.size(), 20.0);
    // The label sizes differ: no entry is shown for them.
    QCOMPARE(child<QComboBox>(sheet, "comboSize_1")->currentIndex(), -1);
    child<QCheckBox>(sheet, "cb_text_vectorization")->setChecked(true);
    QVERIFY(formOf(second)->textVector());
    QVERIFY(undo->count() > before);
    // The number of steps that an edit of two forms makes is left open, so the loop goes by index,
    // which falls with each undo; count would not, as undone steps stay on the stack.
    while (undo->index() > before)
        undo->undo();
    QVERIFY(!formOf(m_item)->fieldTextStyle.bold());
    QVERIFY(!formOf(second)->fieldTextStyle.bold());
    QCOMPARE(formOf(second)->fieldTextStyle.size(), 14.0);
    QVERIFY(!formOf(second)->textVector());
}

// The label style's font box shows the family the labels have, whether this
// system has it or not; an edit of another setting keeps that family in the
// stored form, and the box shows a family of the list again for a form that
// has one.
void TestFormSheets::labelFontBoxShowsTheStyleFamily_data()
{
    QTest::addColumn<QString>("family");
    const QStringList installed = TextStyle::fontFamilies();
    // Entry 3 is used for a row here and entry 1 in the test itself, so a system with too few
    // families fails here and not on an index out of range.
    QVERIFY(installed.size() > 3);
    QTest::newRow("a new form") << QString();
    QTest::newRow("a family of the list") << installed.at(3);
    QTest::newRow("a family not installed") << QStringLiteral("Nowhere Grotesk");
}

void TestFormSheets::labelFontBoxShowsTheStyleFamily()
{
    QFETCH(QString, family);
    // The empty family stands for a form left as created; the expected name is then that of a
    // newly built record.
    if (family.isEmpty())
        family = TmsrlDataForm().fieldTextStyle.family();
    else
        formOf(m_item)->fieldTextStyle.setFamily(family);
    // The number of entries the font box has without an extra one for an absent family.
    const int listed = TextStyle::fontFamilies().size();
    for (const bool buttons : { false, true }) {
        std::unique_ptr<WysiwygInspectorSheet> sheet;
        if (buttons) {
            formOf(m_item)->formButtonProps.textStyle().setFamily(family);
            sheet = std::make_unique<InspectorForm_but_design>();
        } else {
            sheet = std::make_unique<InspectorForm_text_design>();
        }
        bindSheet(*sheet, m_item);
        auto *font = child<QComboBox>(*sheet, "comboFont_1");
        QCOMPARE(font->currentText(), family);
        QCOMPARE(font->currentData().toString(), family);
        // Another setting changed: the family stays the form's.
        choose(child<QComboBox>(*sheet, "comboSize_1"), 16);
        // Refers into the form's own data and is not a copy, so the check after the next choice
        // sees the new family through it.
        const TextStyle &style = buttons ? formOf(m_item)->formButtonProps.textStyle() : formOf(m_item)->fieldTextStyle;
        QCOMPARE(style.size(), 16.0);
        QCOMPARE(style.family(), family);
        // A write to XML and back into a fresh form shows that the family is really stored and not
        // just kept by the sheet. Both calls must use the same tag name.
        TmsrlDataForm stored;
        QVERIFY(stored.fromXml(formOf(m_item)->toXml(QStringLiteral("dump")), QStringLiteral("dump")));
        QCOMPARE(buttons ? stored.formButtonProps.textStyle().family() : stored.fieldTextStyle.family(), family);
        bindSheet(*sheet, m_item);
        QCOMPARE(font->currentText(), family);
        // Choosing a family of the list, the name kept for the absent one goes.
        const QString other = TextStyle::fontFamilies().at(1);
        choose(font, other);
        QCOMPARE(style.family(), other);
        bindSheet(*sheet, m_item);
        QCOMPARE(font->currentText(), other);
        // Back to the plain list: an entry added for a family not installed would make one more.
        QCOMPARE(font->count(), listed);
    }
}

void TestFormSheets::buttonDesignShapesAndResetButton()
{
    InspectorForm_but_design sheet;
    bindSheet(sheet, m_item);
    auto *shapes = child<QComboBox>(sheet, "cb_button_shape");
    QList<int> order;
    for (int i = 0; i < shapes->count(); ++i)
        order << shapes->itemData(i).toInt();
    // The entries do not stand in the order of their numbers, so a shape must be found by its
    // data.
    QCOMPARE(order, QList<int>({ 3, 2, 1, 4 }));
    QCOMPARE(shapes->currentData().toInt(), 4);
    choose(shapes, 2);
    // Shape 2 stands at position 1, so storing the position instead of the data would give 1 here.
    QCOMPARE(formOf(m_item)->formButtonProps.shape(), 2);

    QCOMPARE(m_item->minimumSize().width(), 230);
    child<QCheckBox>(sheet, "cb_display_reset_button")->setChecked(false);
    QVERIFY(!formOf(m_item)->hasResetField);
    // The minimum width follows the flag at once: 230 with the reset button, 120 without it.
    QCOMPARE(m_item->minimumSize().width(), 120);
    choose(child<QComboBox>(sheet, "comboSize_1"), 16);
    QCOMPARE(formOf(m_item)->formButtonProps.textStyle().size(), 16.0);
}

// Pictures of a sample form on the canvas and of its sheets, to look at:
// only when PAVOLINE_SCREENSHOT_DIR names a folder.
void TestFormSheets::pictures()
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
    if (folder.isEmpty())
        QSKIP("PAVOLINE_SCREENSHOT_DIR is not set");
    QWidget *view = m_canvas->view();
    view->window()->resize(560, 420);
    view->window()->show();
    QTest::qWait(300);
    QVERIFY(view->grab().save(folder + "/form_canvas.png"));
    // The list field is chosen so that the picture shows the list editors.
    choose(child<QComboBox>(*m_sheet, "cb_index_current_field"), 3);
    m_sheet->show();
    QTest::qWait(200);
    QVERIFY(m_sheet->grab().save(folder + "/form_sheet_general.png"));
    InspectorForm_text_design design;
    design.setScene(m_canvas->scene());
    design.clearBindings();
    design.addModule(m_item->module());
    // Uses the working copy that was filled when init bound the general sheet.
    design.refresh(m_item->module()->workingCopy(), m_item->module());
    design.show();
    QTest::qWait(200);
    QVERIFY(design.grab().save(folder + "/form_sheet_text_design.png"));
    InspectorForm_but_design buttons;
    bindSheet(buttons, m_item);
    buttons.show();
    QTest::qWait(200);
    QVERIFY(buttons.grab().save(folder + "/form_sheet_but_design.png"));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestFormSheets)
#include "test_form_sheets.moc"
