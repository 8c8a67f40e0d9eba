// The properties manager through real widgets on a real canvas: common and
// mixed values shown, edits written to every selected component as one undo
// step, geometry edits named by what changed, and nothing written once the
// components are gone.
#include "CanvasFixture.h"
#include "InspectorTestKind.h"

#include "model/component/WysiwygComponentData.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/misc/Wheel.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/sheets/WysiwygPropertiesManager.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <functional>

// A plain object reached only by name, as the program's own pickers are.
class NamedValue : public QObject
{
    Q_OBJECT
public:
    // Starts at a value that no row expects, so a binding that never shows anything fails the
    // comparison.
    int shown = -100;
    // Every call is kept in order, so a test can count the calls as well as read the last value.
    QStringList xmlShown;
public slots:
    // Emits nothing, unlike QSpinBox::setValue, so a user's edit has to be played by emitting
    // valueChanged by hand.
    void setValue(int v) { shown = v; }
    void setXmlValue(const QString &xml) { xmlShown.append(xml); }
signals:
    void valueChanged(int);
    void valueXmlChanged(const QString &);
};

namespace {

// Boxes on a canvas, each module registered with one manager.
struct Selection
{
    // Declared before the manager, so destroyed after it: the manager goes while the scene it was
    // given still exists.
    CanvasFixture canvas;
    // Index i is the i-th box added and takes values.at(i) in the tests. Entries stay when a
    // component leaves the canvas, so a removed one must not be reached through this list.
    QList<WysiwygComponent *> items;
    WysiwygPropertiesManager manager;

    // Boxes 100 wide stand 150 apart, at x 20, 170, 320, so they do not overlap. Their additions
    // are on the undo stack before a test makes its first edit.
    explicit Selection(int count)
    {
        for (int i = 0; i < count; ++i)
            items.append(canvas.addBox(20 + 150 * i, 20, 100, 60, QStringLiteral("TmsrlDataPropsBox")));
        manager.setScene(canvas.scene());
    }
    // The copy the bindings point into. The cast gives null for data of another kind and the
    // callers do not check, so this works for TmsrlDataPropsBox items alone.
    TmsrlDataPropsBox *copy(int i) const
    {
        return dynamic_cast<TmsrlDataPropsBox *>(items.at(i)->module()->workingCopy());
    }
    // The component's own data, where a finished edit has to arrive; the checks read this rather
    // than the working copy.
    TmsrlDataPropsBox *data(int i) const
    {
        return dynamic_cast<TmsrlDataPropsBox *>(items.at(i)->module()->componentData());
    }
    // Sets a field in both data and working copy, as a stored state.
    void store(const std::function<void(TmsrlDataPropsBox *, int)> &set)
    {
        // The bindings read the copy and the checks read the data, so both must start equal. The
        // fields are written directly, with no undo step, so undoing one edit leads back to
        // exactly these values.
        for (int i = 0; i < items.size(); ++i) {
            set(data(i), i);
            set(copy(i), i);
        }
    }
    // As the inspector refreshes a sheet: each module, then its bindings.
    void bind(const std::function<void(TmsrlDataPropsBox *)> &bindOne)
    {
        // Bindings of an earlier call must go first, or a second bind() of the same widget would
        // add to them.
        manager.clear();
        for (int i = 0; i < items.size(); ++i) {
            // A bind call gets a widget and a field's address but no module, so a module is added
            // right before its own fields are bound.
            manager.addModule(items.at(i)->module());
            bindOne(copy(i));
        }
    }
    // QUndoStack::count() also counts undone commands and the boxes' additions, so tests compare
    // it with a number taken just before the edit.
    int steps() const { return canvas.scene()->undoStack()->count(); }
};

} // namespace

// Qt Test runs the private slots in turn, and a slot ending in _data supplies the rows for its
// namesake. Most cases store values, bind a widget, check what it shows, edit through the widget
// or its signal, then check the components' data.
class TestInspectorManager : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other slots. The list is static, so it holds for the boxes of all tests
    // here.
    void initTestCase() { TmsrlModulePropsBox::sheets = { QStringLiteral("InspectorGeometry") }; }

    void intBinding_data();
    void intBinding();
    void checkBox_data();
    void checkBox();
    void checkButtons_data();
    void checkButtons();
    void textBindings_data();
    void textBindings();
    void comboBindings_data();
    void comboBindings();
    void fontCombo();
    void colorBindings_data();
    void colorBindings();
    void xmlValue();
    void geometryEdits_data();
    void geometryEdits();
    void multiSelectionRotation();
    void singleSelectionWidget();
    void nothingWrittenAfterClearOrDeletion_data();
    void nothingWrittenAfterClearOrDeletion();
};

void TestInspectorManager::intBinding_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("shown");
    for (const char *w : { "spinbox", "wheel", "named" }) {
        QTest::addRow("%s common", w) << w << QList<int>{ 10, 10, 10 } << 10;
        // -1 is what an integer widget shows when the components differ.
        QTest::addRow("%s mixed", w) << w << QList<int>{ 10, 10, 25 } << -1;
        // Once a difference is found it must stay found: with 10, 25, 10 the last value equals the
        // first, and comparing just those two would wrongly show 10.
        QTest::addRow("%s mixed, then the first value again", w) << w << QList<int>{ 10, 25, 10 } << -1;
        QTest::addRow("%s single", w) << w << QList<int>{ 7 } << 7;
    }
}

void TestInspectorManager::intBinding()
{
    QFETCH(QString, widget);
    QFETCH(QList<int>, values);
    QFETCH(int, shown);
    Selection s(int(values.size()));
    s.store([&](TmsrlDataPropsBox *d, int i) { d->count = values.at(i); });

    QSpinBox spin;
    // The range has to include -1. QSpinBox clamps to its range, so with the default minimum of 0
    // the mixed value would appear as 0.
    spin.setRange(-1, 1000);
    // Differs from all expected values, so a value left over from here cannot pass for a shown
    // one.
    spin.setValue(500);
    WheelSpinBox wheel;
    NamedValue named;
    // The casts give the three branches one common type, and bindInt then gets a bare QObject
    // whatever the widget is.
    QObject *target = widget == QLatin1String("spinbox") ? static_cast<QObject *>(&spin)
                      : widget == QLatin1String("wheel") ? static_cast<QObject *>(&wheel)
                                                         : static_cast<QObject *>(&named);
    // The signal is named by string because the target is known only as a QObject. The spy starts
    // before the binding, so it also catches signals sent while the value is being shown.
    QSignalSpy echoes(target, SIGNAL(valueChanged(int)));
    s.bind([&](TmsrlDataPropsBox *c) { s.manager.bindInt(target, &c->count); });
    if (widget == QLatin1String("spinbox"))
        QCOMPARE(spin.value(), shown);
    else if (widget == QLatin1String("named"))
        QCOMPARE(named.shown, shown);
    QCOMPARE(echoes.count(), 0); // showing never writes back

    const int before = s.steps();
    QSignalSpy applied(&s.manager, &WysiwygPropertiesManager::propertiesChanged);
    // 42 differs from every shown value, so the spin box emits by itself. For the other two the
    // signal is emitted directly, which stands for the user's edit.
    if (widget == QLatin1String("spinbox"))
        spin.setValue(42);
    else if (widget == QLatin1String("wheel"))
        emit wheel.valueChanged(42);
    else
        emit named.valueChanged(42);
    // One signal for the whole edit, not one per component: three boxes still give a count of 1.
    QCOMPARE(applied.count(), 1);
    QCOMPARE(s.steps(), before + 1);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->count, 42);
    // A single undo gives every component its own old value back, so 10, 10, 25 returns as such
    // and not as one common value.
    s.canvas.scene()->undoStack()->undo();
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->count, values.at(i));
}

void TestInspectorManager::checkBox_data()
{
    QTest::addColumn<QList<bool>>("values");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("afterClick");
    QTest::newRow("all on") << QList<bool>{ true, true } << int(Qt::Checked) << false;
    QTest::newRow("all off") << QList<bool>{ false, false, false } << int(Qt::Unchecked) << true;
    // A tristate QCheckBox steps from unchecked to partially checked to checked and round again,
    // so the first click on a mixed box switches all components on.
    QTest::newRow("mixed") << QList<bool>{ true, false, true } << int(Qt::PartiallyChecked) << true;
}

void TestInspectorManager::checkBox()
{
    QFETCH(QList<bool>, values);
    QFETCH(int, state);
    QFETCH(bool, afterClick);
    Selection s(int(values.size()));
    s.store([&](TmsrlDataPropsBox *d, int i) { d->flag = values.at(i); });
    QCheckBox box;
    s.bind([&](TmsrlDataPropsBox *c) { s.manager.bindCheckBox(&box, &c->flag); });
    QCOMPARE(int(box.checkState()), state);
    // The third state is offered for mixed values alone; with a common value a click must go
    // straight from on to off or back.
    QCOMPARE(box.isTristate(), state == Qt::PartiallyChecked);

    const int before = s.steps();
    box.click();
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->flag, afterClick);
    QCOMPARE(s.steps(), before + 1);

    // A partial state reached by clicking on writes nothing.
    if (box.isTristate()) {
        box.click(); // unchecked
        // Taken after the unchecking click, so it holds the flag as off. The next click reaches
        // the partial state, which stands for no single value to write.
        const QString dump = s.data(0)->toXml(QStringLiteral("dump"));
        box.click(); // partially checked
        QCOMPARE(int(box.checkState()), int(Qt::PartiallyChecked));
        QCOMPARE(s.data(0)->toXml(QStringLiteral("dump")), dump);
    }
}

void TestInspectorManager::checkButtons_data()
{
    QTest::addColumn<bool>("groupBox");
    QTest::addColumn<QList<bool>>("values");
    QTest::addColumn<bool>("shown");
    for (bool group : { false, true }) {
        const char *w = group ? "group box" : "button";
        QTest::addRow("%s common on", w) << group << QList<bool>{ true, true } << true;
        // Neither widget has a third state, so mixed values appear as off and the first toggle
        // switches all components on.
        QTest::addRow("%s mixed", w) << group << QList<bool>{ true, false } << false;
    }
}

void TestInspectorManager::checkButtons()
{
    QFETCH(bool, groupBox);
    QFETCH(QList<bool>, values);
    QFETCH(bool, shown);
    Selection s(int(values.size()));
    s.store([&](TmsrlDataPropsBox *d, int i) { d->flag = values.at(i); });
    QPushButton button;
    button.setCheckable(true);
    QGroupBox group;
    // A group box made checkable starts checked, while the button starts unchecked. The mixed
    // group box therefore has to be unchecked by the binding, and the common-on button has to be
    // checked by it.
    group.setCheckable(true);
    s.bind([&](TmsrlDataPropsBox *c) {
        if (groupBox)
            s.manager.bindGroupBox(&group, &c->flag);
        else
            s.manager.bindCheckButton(&button, &c->flag);
    });
    QCOMPARE(groupBox ? group.isChecked() : button.isChecked(), shown);
    // Setting the opposite of the shown state guarantees a change, and without a change no toggled
    // signal would be sent.
    if (groupBox)
        group.setChecked(!shown);
    else
        button.toggle();
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->flag, !shown);
}

void TestInspectorManager::textBindings_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("shown");
    // A whole HTML document, as opposed to the short fragment in the rows below, which must be
    // taken literally.
    const QString rich = QStringLiteral("<!DOCTYPE HTML><html><head><meta name=\"qrichtext\" content=\"1\" />"
                                        "</head><body><p><b>Bold</b> words</p></body></html>");
    for (const char *w : { "line", "plain", "rich" }) {
        QTest::addRow("%s common", w) << w << QStringList{ "Hello", "Hello" } << "Hello";
        QTest::addRow("%s mixed", w) << w << QStringList{ "Hello", "World" } << "";
        // Shown as HTML, this would lose its tags and read "x & y"; the row requires the
        // characters themselves in all three widgets.
        QTest::addRow("%s mark-up kept as text", w) << w << QStringList{ "<b>x</b> & y" } << "<b>x</b> & y";
    }
    QTest::newRow("rich text stored by the text editor") << "rich" << QStringList{ rich } << "Bold words";
}

void TestInspectorManager::textBindings()
{
    QFETCH(QString, widget);
    QFETCH(QStringList, values);
    QFETCH(QString, shown);
    Selection s(int(values.size()));
    s.store([&](TmsrlDataPropsBox *d, int i) { d->text = values.at(i); });
    QLineEdit line;
    QPlainTextEdit plain;
    QTextEdit rich;
    s.bind([&](TmsrlDataPropsBox *c) {
        if (widget == QLatin1String("line"))
            s.manager.bindLineEdit(&line, &c->text);
        else if (widget == QLatin1String("plain"))
            s.manager.bindPlainTextEdit(&plain, &c->text);
        else
            s.manager.bindRichTextEdit(&rich, &c->text);
    });
    QWidget *edit = widget == QLatin1String("line") ? static_cast<QWidget *>(&line)
                    : widget == QLatin1String("plain") ? static_cast<QWidget *>(&plain)
                                                       : static_cast<QWidget *>(&rich);
    // The rich edit is also read as plain text, so one expected string serves all three widgets.
    const QString text = widget == QLatin1String("line") ? line.text()
                         : widget == QLatin1String("plain") ? plain.toPlainText()
                                                            : rich.toPlainText();
    QCOMPARE(text, shown);

    // Typing at the end: every stored text becomes what the edit shows, plain.
    edit->setFocus();
    // The expected text is the shown one with the typed characters after it, so the cursor must
    // stand at the end before typing.
    if (widget == QLatin1String("line"))
        line.end(false);
    else if (widget == QLatin1String("plain"))
        plain.moveCursor(QTextCursor::End);
    else
        rich.moveCursor(QTextCursor::End);
    const int before = s.steps();
    // Two keystrokes make two changes of the text. For "Hello" and "World" the edit starts empty,
    // so both components end up with "!?"; for a common "Hello" they get "Hello!?".
    QTest::keyClicks(edit, QStringLiteral("!?"));
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->text, shown + QStringLiteral("!?"));
    QCOMPARE(s.steps(), before + 1); // keystrokes of one run merge
    // One undo takes back both keystrokes. For the stored HTML document it must return the full
    // mark-up, which typing had replaced by plain text.
    s.canvas.scene()->undoStack()->undo();
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(s.data(i)->text, values.at(i));
}

void TestInspectorManager::comboBindings_data()
{
    QTest::addColumn<bool>("byText");
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<int>("index");
    for (bool byText : { false, true }) {
        const char *w = byText ? "text" : "int";
        // The items hold 1, 2 and 3, so the value 2 is at index 1. Mixed values select no item,
        // which is index -1.
        QTest::addRow("%s common", w) << byText << QList<int>{ 2, 2 } << 1;
        QTest::addRow("%s mixed", w) << byText << QList<int>{ 2, 3 } << -1;
        QTest::addRow("%s no such item keeps the shown one", w) << byText << QList<int>{ 9 } << 0;
    }
}

void TestInspectorManager::comboBindings()
{
    QFETCH(bool, byText);
    QFETCH(QList<int>, values);
    QFETCH(int, index);
    Selection s(int(values.size()));
    // Both fields are filled from the same number, so one list of values serves both kinds of
    // binding: 2 gives the count 2 and the text "v2".
    s.store([&](TmsrlDataPropsBox *d, int i) {
        d->count = values.at(i);
        d->text = QStringLiteral("v%1").arg(values.at(i));
    });
    QComboBox combo;
    // The value sits in the item's data and differs from its caption ("v2" against "Item 2"), so
    // looking it up by caption would find nothing.
    for (int v : { 1, 2, 3 }) {
        if (byText)
            combo.addItem(QStringLiteral("Item %1").arg(v), QStringLiteral("v%1").arg(v));
        else
            combo.addItem(QStringLiteral("Item %1").arg(v), v);
    }
    // The starting point for the value 9, which matches no item and must leave index 0 in place.
    combo.setCurrentIndex(0);
    s.bind([&](TmsrlDataPropsBox *c) {
        if (byText)
            s.manager.bindComboString(&combo, &c->text);
        else
            s.manager.bindComboInt(&combo, &c->count);
    });
    QCOMPARE(combo.currentIndex(), index);
    // QComboBox sends activated for a user's choice and not for setCurrentIndex, so it is emitted
    // by hand. The current index is still 1, -1 or 0 at this point, so the value 3 must come from
    // the index in the signal.
    emit combo.activated(2);
    for (int i = 0; i < values.size(); ++i) {
        if (byText)
            QCOMPARE(s.data(i)->text, QStringLiteral("v3"));
        else
            QCOMPARE(s.data(i)->count, 3);
    }
}

void TestInspectorManager::fontCombo()
{
    Selection s(2);
    QFontComboBox combo;
    s.store([&](TmsrlDataPropsBox *d, int i) { d->text = i ? QStringLiteral("Serif") : QStringLiteral("Sans"); });
    QString shownBefore;
    s.bind([&](TmsrlDataPropsBox *c) {
        // Runs once per component, and the last reading stays: the family shown after the first
        // component was bound and before the second, differing one. The comparison below thus
        // checks that the second binding leaves the display alone.
        shownBefore = combo.currentFont().family();
        s.manager.bindFontCombo(&combo, &c->text);
    });
    QCOMPARE(combo.currentFont().family(), shownBefore); // mixed: left as it was

    QFont chosen(QStringLiteral("Monospace"));
    // The combo's own font does not change here, so the name written must be that of the font in
    // the signal.
    emit combo.currentFontChanged(chosen);
    QCOMPARE(s.data(0)->text, chosen.family());
    QCOMPARE(s.data(1)->text, chosen.family());
}

void TestInspectorManager::colorBindings_data()
{
    QTest::addColumn<bool>("theme");
    QTest::addColumn<QList<QColor>>("values");
    QTest::addColumn<QColor>("shown");
    const QColor red(Qt::red);
    QTest::newRow("plain common") << false << QList<QColor>{ red, red } << red;
    // An invalid QColor marks a row in which no colour is to be shown.
    QTest::newRow("plain mixed") << false << QList<QColor>{ red, Qt::blue } << QColor();
    QTest::newRow("theme common") << true << QList<QColor>{ red, red } << red;
    QTest::newRow("theme mixed") << true << QList<QColor>{ red, Qt::blue } << QColor();
}

void TestInspectorManager::colorBindings()
{
    QFETCH(bool, theme);
    QFETCH(QList<QColor>, values);
    QFETCH(QColor, shown);
    Selection s(int(values.size()));
    s.store([&](TmsrlDataPropsBox *d, int i) {
        d->plain = values.at(i);
        d->color.setColor(values.at(i));
    });
    ColorControlPicker picker;
    // Green occurs in no row, so a colour the binding failed to replace would be noticed.
    picker.setColor(Qt::green);
    s.bind([&](TmsrlDataPropsBox *c) {
        if (theme)
            s.manager.bindColor(&picker, &c->color);
        else
            s.manager.bindPlainColor(&picker, &c->plain);
    });
    QCOMPARE(picker.hasNoColor(), !shown.isValid());
    // Theme colours are offered for the theme field with a common value. The plain field is a bare
    // QColor and cannot hold a palette reference.
    QCOMPARE(picker.isDynamicColorManagementEnabled(), theme && shown.isValid());
    if (shown.isValid())
        QCOMPARE(picker.color(), shown);

    const QColor chosen(10, 20, 30);
    emit picker.colorChanged(chosen);
    for (int i = 0; i < values.size(); ++i)
        QCOMPARE(theme ? s.data(i)->color.toQColor() : s.data(i)->plain, chosen);
    if (theme) {
        // The other overload passes a palette entry instead of a fixed colour. The field must keep
        // the reference itself, index 2 at 50 percent, and not a colour worked out from it.
        emit picker.colorChanged(2, QPalette::Window, 50);
        for (int i = 0; i < values.size(); ++i) {
            QVERIFY(s.data(i)->color.isDynamic());
            QCOMPARE(s.data(i)->color.paletteIndex(), 2);
            QCOMPARE(s.data(i)->color.alphaPercent(), 50);
        }
    }
}

void TestInspectorManager::xmlValue()
{
    // A picker is shown the common value once, however many components
    // hold it (a page of them selected would set it thousands of times),
    // and the neutral value once when they differ.
    Selection s(3);
    NamedValue picker;
    s.bind([&](TmsrlDataPropsBox *c) { s.manager.bindXmlValue(&picker, &c->background()); });
    QCOMPARE(picker.xmlShown.size(), 1);
    // The new boxes have equal backgrounds, so any of them gives the common text; the third is
    // compared to show that it agrees too.
    QCOMPARE(picker.xmlShown.first(), s.data(2)->background().toXml(QStringLiteral("dump"), true));

    s.data(1)->background().setBorderSize(4);
    // The copy needs the same change as the data, since bindXmlValue is given the address of the
    // copy's background.
    s.copy(1)->background().setBorderSize(4);
    picker.xmlShown.clear();
    s.bind([&](TmsrlDataPropsBox *c) { s.manager.bindXmlValue(&picker, &c->background()); });
    // The first component shows its value and the second, with border 4, turns the display
    // neutral. The third equals the first but must neither bring its value back nor repeat the
    // neutral one.
    QCOMPARE(picker.xmlShown.size(), 2);
    QCOMPARE(picker.xmlShown.last(), QString()); // mixed

    BackgroundProperties wanted;
    wanted.setCornerSize(9);
    emit picker.valueXmlChanged(wanted.toXml(QStringLiteral("dump"), true));
    QCOMPARE(s.data(0)->background().cornerSize(), 9);
    QCOMPARE(s.data(1)->background().cornerSize(), 9);
}

void TestInspectorManager::geometryEdits_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("label");
    QTest::newRow("x") << "x" << 33 << "Move";
    QTest::newRow("width") << "width" << 140 << "Resize";
    QTest::newRow("rotation") << "rot" << 90 << "rotation";
    // -90 is to be stored as 270, the same turn within 0 to 359.
    QTest::newRow("rotation normalised") << "rot" << -90 << "rotation";
}

void TestInspectorManager::geometryEdits()
{
    QFETCH(QString, field);
    QFETCH(int, value);
    QFETCH(QString, label);
    Selection s(1);
    // A copy, not a reference, because the edit changes the component's own geometry.
    const WysiwygGeometry before = s.data(0)->geometry();
    QSpinBox spin;
    spin.setRange(-1000, 1000);
    s.bind([&](TmsrlDataPropsBox *c) {
        // References throughout: rx() and rwidth() give access to the coordinate inside the
        // working copy, so the pointer bound below addresses the real field and not a temporary.
        WysiwygGeometry &g = c->geometry();
        int *f = field == QLatin1String("x") ? &g.pos.rx() : field == QLatin1String("width") ? &g.size.rwidth() : &g.rot;
        s.manager.bindInt(&spin, f);
    });
    // Also the index of the next command on the stack, which is how the text of the step just made
    // is read below.
    const int steps = s.steps();
    spin.setValue(value);
    QCOMPARE(s.steps(), steps + 1);
    QVERIFY2(s.canvas.scene()->undoStack()->text(steps).startsWith(label),
             qPrintable(s.canvas.scene()->undoStack()->text(steps)));
    const WysiwygGeometry &after = s.data(0)->geometry();
    if (field == QLatin1String("rot")) {
        // Adding 360 first keeps the remainder positive: -90 becomes 270 % 360 = 270, and 90
        // becomes 450 % 360 = 90.
        QCOMPARE(after.rot, (value + 360) % 360);
        // A 100 x 60 box turned a quarter keeps its centre: its 60 x 100
        // bounding box starts 20 px further right and 20 px higher.
        QCOMPARE(after.pos, before.pos + QPoint(20, -20));
    }
    // The rotation also moved the position, so the whole geometry is compared: undoing the angle
    // alone would leave the box shifted.
    s.canvas.scene()->undoStack()->undo();
    QVERIFY(s.data(0)->geometry() == before);
}

void TestInspectorManager::multiSelectionRotation()
{
    // One component already has the rotation the user types: the others must
    // still turn, in one step, each with its own geometry.
    Selection s(3);
    // The rotations become 0, 45, 0, so the spin box starts at the mixed value -1 and typing 45 is
    // a real change for it.
    s.store([](TmsrlDataPropsBox *d, int i) {
        if (i == 1)
            d->geometry().setRotation(45);
    });
    const WysiwygGeometry third = s.data(2)->geometry();
    QSpinBox spin;
    spin.setRange(-1, 359);
    s.bind([&](TmsrlDataPropsBox *c) { s.manager.bindInt(&spin, &c->geometry().rot); });
    QCOMPARE(spin.value(), -1);
    const int steps = s.steps();
    spin.setValue(45);
    QCOMPARE(s.steps(), steps + 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(s.data(i)->geometry().rot, 45);
    QCOMPARE(s.data(2)->geometry().size, third.size); // not another component's geometry
    // The item on the canvas must have turned as well, not just its stored data.
    QCOMPARE(s.items.at(2)->geometry().rot, 45);
    s.canvas.scene()->undoStack()->undo();
    // The undo returns the first box to 0 but leaves the second at 45, which it had before the
    // edit.
    QCOMPARE(s.data(0)->geometry().rot, 0);
    QCOMPARE(s.data(1)->geometry().rot, 45);
}

void TestInspectorManager::singleSelectionWidget()
{
    for (int count : { 1, 2 }) {
        Selection s(count);
        QPushButton button;
        // The button starts in the opposite of the expected state, disabled for one component and
        // enabled for two, so the manager has to change it in both cases.
        button.setEnabled(count == 2);
        // Called once per component, so with two of them the same button is added twice and must
        // still end up disabled.
        s.bind([&](TmsrlDataPropsBox *) { s.manager.addSingleSelectionWidget(&button); });
        QCOMPARE(button.isEnabled(), count == 1);
    }
}

void TestInspectorManager::nothingWrittenAfterClearOrDeletion_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cleared") << "clear";
    QTest::newRow("component removed") << "remove";
    QTest::newRow("addition undone") << "undo";
}

void TestInspectorManager::nothingWrittenAfterClearOrDeletion()
{
    QFETCH(QString, how);
    Selection s(2);
    QSpinBox spin;
    spin.setRange(-1, 1000);
    QLineEdit line;
    QCheckBox box;
    s.bind([&](TmsrlDataPropsBox *c) {
        s.manager.bindInt(&spin, &c->count);
        s.manager.bindLineEdit(&line, &c->text);
        s.manager.bindCheckBox(&box, &c->flag);
    });
    // Read before anything is removed, since the item may not be usable afterwards.
    const QString key = s.items.at(1)->uid();
    if (how == QLatin1String("clear"))
        s.manager.clear();
    else if (how == QLatin1String("remove"))
        s.canvas.scene()->removeComponents({ key });
    else
        s.canvas.scene()->undoStack()->undo(); // the second box's addition
    // Taken after the removal and before the late edits, so a difference can come only from those
    // edits.
    const QStringList dumps = s.canvas.dumps();
    const int steps = s.steps();
    // The widgets outlive their bindings and still send their signals, as an inspector sheet left
    // open would. The direct notification below must have no effect either.
    spin.setValue(77);
    line.setText(QStringLiteral("late"));
    box.click();
    s.manager.notifyPropertyChanged();
    QCOMPARE(s.canvas.dumps(), dumps);
    QCOMPARE(s.steps(), steps);
    // The list is empty in all three cases, although the first box is still on the canvas: losing
    // one component ends the whole selection's bindings.
    QVERIFY(s.manager.modules().isEmpty());
}

// Supplies main() with a QApplication, which the widgets need. The generated moc file is included
// after it because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestInspectorManager)
#include "test_inspector_manager.moc"
