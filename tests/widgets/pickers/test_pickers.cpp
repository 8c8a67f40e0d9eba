/*
 * Tests the widgets that edit a value through a pointer handed to them, along with an alignment
 * button group and an integer combo box. A picker loads the bound field, writes user changes back
 * to it, emits changed() and calls a notice for the receiver. The rebinding and lifetime tests
 * wrap each kind of picker in one common structure, so the same steps run on all of them by name.
 * The remaining tests cover what differs between kinds, such as null targets, values without an
 * item and calls made by name through the meta-object system.
 */
#include "model/gradient/QvGradient.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"
#include "widgets/pickers/PickerBoolWidgets.h"
#include "widgets/pickers/PickerColorWidget.h"
#include "widgets/pickers/PickerValueWidgets.h"
#include "widgets/styled/StylizedButton.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// One bindable picker with a field of its own, driven the way a user would.
struct BoundPicker
{
    // Owns the picker. The functions below keep a plain pointer to it, so they may be called only
    // while this structure holds the widget.
    std::unique_ptr<QWidget> widget;
    // May be called repeatedly; every call hands over the same field, so a second binding differs
    // from the first only in its receiver and notice.
    std::function<void(QObject *receiver, PickerNotice notice)> bind;
    // Performs one change as a user would, by a click, a key or the picker's own signal, and not
    // by writing to the field.
    std::function<void()> userChange;
    // True once the field holds the exact value that userChange leads to from the initial one.
    std::function<bool()> fieldChanged;
};

// Takes ownership of w. Callers name both template arguments because a lambda cannot be deduced as
// a std::function, and because a literal such as "a" has to become a QString field.
template <typename Picker, typename Field>
BoundPicker makeBound(Picker *w, Field initial, std::function<void(Picker *)> change,
                      std::function<bool(const Field &)> changed)
{
    // The field lives on the heap and is shared by the lambdas, so its address stays the same when
    // the structure is returned. It also outlives any receiver, which lets a test read it after
    // the receiver is gone.
    auto field = std::make_shared<Field>(initial);
    BoundPicker p;
    p.widget.reset(w);
    p.bind = [w, field](QObject *receiver, PickerNotice notice) {
        w->bindValue(field.get(), receiver, std::move(notice));
    };
    p.userChange = [w, change] { change(w); };
    p.fieldChanged = [field, changed] { return changed(*field); };
    return p;
}

BoundPicker boundPicker(const QString &kind)
{
    if (kind == "bool button")
        return makeBound<PickerBoolButtonWidget, bool>(
            new PickerBoolButtonWidget, false, [](auto *w) { w->click(); }, [](bool v) { return v; });
    if (kind == "bool check")
        return makeBound<PickerBoolCheckWidget, bool>(
            new PickerBoolCheckWidget, false, [](auto *w) { w->click(); }, [](bool v) { return v; });
    if (kind == "bool group") {
        auto *w = new PickerBoolGroupWidget;
        // The group has a checked state to toggle only once it is checkable, so this comes before
        // the binding.
        w->setCheckable(true);
        return makeBound<PickerBoolGroupWidget, bool>(
            w, false, [](auto *g) { g->setChecked(!g->isChecked()); }, [](bool v) { return v; });
    }
    if (kind == "combo int") {
        // The items are added before the binding, because the picker finds its current item by
        // looking up the field's value: 10 selects "ten", and Key_Down then moves to 20.
        auto *w = new PickerComboListIntWidget;
        w->addItem("ten", 10);
        w->addItem("twenty", 20);
        return makeBound<PickerComboListIntWidget, int>(
            w, 10, [](auto *c) { QTest::keyClick(c, Qt::Key_Down); }, [](int v) { return v == 20; });
    }
    if (kind == "combo text") {
        auto *w = new PickerComboListStringWidget;
        w->addItem("A", QString("a"));
        w->addItem("B", QString("b"));
        return makeBound<PickerComboListStringWidget, QString>(
            w, "a", [](auto *c) { QTest::keyClick(c, Qt::Key_Down); },
            [](const QString &v) { return v == "b"; });
    }
    // The key lands behind the loaded text, "x" to "xy", so the check also depends on the cursor
    // standing at the end after binding.
    if (kind == "edit")
        return makeBound<PickerEditStringWidget, QString>(
            new PickerEditStringWidget, "x", [](auto *e) { QTest::keyClick(e, 'y'); },
            [](const QString &v) { return v == "xy"; });
    if (kind == "spin box") {
        auto *w = new PickerSpinBoxIntWidget;
        // The range is set before the binding so that the loaded 5 lies inside it and one step up
        // gives 6.
        w->setRange(0, 100);
        return makeBound<PickerSpinBoxIntWidget, int>(
            w, 5, [](auto *s) { s->stepUp(); }, [](int v) { return v == 6; });
    }
    if (kind == "transparency")
        return makeBound<PickerTransparencySliderWidget, int>(
            new PickerTransparencySliderWidget, 35, [](auto *t) { t->slider()->setValue(60); },
            [](int v) { return v == 60; });
    if (kind == "colour") {
        // Built by hand because a colour is bound with bindColor, while makeBound calls bindValue.
        auto *w = new PickerColorWidget;
        auto field = std::make_shared<QColor>(Qt::blue);
        BoundPicker p;
        p.widget.reset(w);
        p.bind = [w, field](QObject *receiver, PickerNotice notice) {
            w->bindColor(field.get(), receiver, std::move(notice));
        };
        // Emitting the picker's own signal stands for choosing a colour, so no pop-up has to be
        // opened; the field goes from blue to red.
        p.userChange = [w] { emit w->colorChanged(QColor(Qt::red)); };
        p.fieldChanged = [field] { return *field == QColor(Qt::red); };
        return p;
    }
    if (kind == "theme colour") {
        auto *w = new PickerColorWidget;
        // The field starts as a fixed blue, so isDynamic() can turn true only when the theme
        // colour has been written to it.
        auto field = std::make_shared<TmsrlColor>(QColor(Qt::blue));
        BoundPicker p;
        p.widget.reset(w);
        p.bind = [w, field](QObject *receiver, PickerNotice notice) {
            w->bindDynamicColor(field.get(), receiver, std::move(notice));
        };
        p.userChange = [w] { emit w->colorChanged(2, QPalette::Dark, 50); };
        p.fieldChanged = [field] { return field->isDynamic(); };
        return p;
    }
    if (kind == "gradient") {
        auto *w = new PickerGradientWidget;
        auto gradient = std::make_shared<QvGradient>();
        BoundPicker p;
        p.widget.reset(w);
        p.bind = [w, gradient](QObject *receiver, PickerNotice notice) {
            // The first argument stays null; the gradient passed second is the one the check box
            // edits.
            w->bindValue(nullptr, gradient.get(), receiver, std::move(notice));
        };
        p.userChange = [w] { w->checkBox()->click(); };
        p.fieldChanged = [gradient] { return gradient->has_gradient; };
        return p;
    }
    // An unknown kind gives a null widget and empty functions. The tests check the widget first,
    // since calling an empty std::function throws.
    return {};
}

// The gradient picker edits a gradient it is handed (its own by default), not
// a field of the receiver, so it has no owner to outlive.
void addPickerKinds(bool withGradient)
{
    // The columns are shared by both table-driven lifetime tests, though only the rebinding test
    // fetches the number of reports.
    QTest::addColumn<QString>("kind");
    // Reports of one user change with a single binding. The transparency
    // slider's slider and spin box both pass the change on, so it reports twice.
    QTest::addColumn<int>("reports");
    for (const char *kind : { "bool button", "bool check", "bool group", "combo int", "combo text",
                              "edit", "spin box", "colour", "theme colour" })
        QTest::newRow(kind) << QString(kind) << 1;
    QTest::newRow("transparency") << QString("transparency") << 2;
    if (withGradient)
        QTest::newRow("gradient") << QString("gradient") << 1;
}

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void booleanPickers_data();
    void booleanPickers();
    void checkBoxShowsItsValuePressed();
    void comboPickersWriteUserData();
    void editPickerOnlyReportsWhenBound();
    void spinPicker();
    void alignmentButtons_data();
    void alignmentButtons();
    void comboBoxInteger();
    void colourPickerFields();
    void colourPickerDrivenByName();
    void rebindingReportsEachChangeOnce_data();
    void rebindingReportsEachChangeOnce();
    void fieldOfDestroyedOwnerIsLeftAlone_data();
    void fieldOfDestroyedOwnerIsLeftAlone();
};

void TestPickers::booleanPickers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("bound");
    for (const char *kind : { "button", "check", "group" }) {
        // Qt Test stores a const char * as a QString, so the plain literal matches the type of the
        // column.
        QTest::addRow("%s bound", kind) << kind << true;
        QTest::addRow("%s unbound", kind) << kind << false;
    }
}

void TestPickers::booleanPickers()
{
    QFETCH(QString, kind);
    QFETCH(bool, bound);
    // The field starts as true, which a newly made picker is not, so a checked picker shows that
    // binding loaded the value.
    bool field = true;
    // A null target means unbound: the picker still has to toggle and report, but has nowhere to
    // write.
    bool *target = bound ? &field : nullptr;
    std::unique_ptr<QWidget> widget;
    // The pickers share no base class with a changed() signal, so the spy below takes a plain
    // QObject and finds the signal by its text.
    QObject *picker = nullptr;
    std::function<void()> userToggle;
    if (kind == "button") {
        auto *w = new PickerBoolButtonWidget;
        w->bindValue(target);
        userToggle = [w] { w->click(); };
        picker = w;
        widget.reset(w);
    } else if (kind == "check") {
        auto *w = new PickerBoolCheckWidget;
        w->bindValue(target);
        userToggle = [w] { w->click(); };
        picker = w;
        widget.reset(w);
    } else {
        auto *w = new PickerBoolGroupWidget;
        // Without this the group would have no checked state for the toggle below to flip.
        w->setCheckable(true);
        w->bindValue(target);
        userToggle = [w] { w->setChecked(!w->isChecked()); };
        picker = w;
        widget.reset(w);
    }
    // The spy starts after the binding, so it counts only what the user's toggle causes.
    QSignalSpy changed(picker, SIGNAL(changed()));
    QCOMPARE(field, true);
    QCOMPARE(changed.count(), 0);
    if (bound)
        QCOMPARE(widget->property("checked").toBool(), true);
    userToggle();
    QCOMPARE(changed.count(), 1);
    // One toggle turns a bound field from true to false; an unbound one leaves the local variable
    // at true. Both cases equal !bound.
    QCOMPARE(field, !bound);
}

void TestPickers::checkBoxShowsItsValuePressed()
{
    bool on = true, off = false;
    PickerBoolCheckWidget a, b;
    a.bindValue(&on);
    b.bindValue(&off);
    // Binding has to set the pressed look together with the checked state, and leave both off for
    // a false value.
    QVERIFY(a.isChecked() && a.isDown());
    QVERIFY(!b.isChecked() && !b.isDown());
}

void TestPickers::comboPickersWriteUserData()
{
    PickerComboListIntWidget ints;
    ints.addItem("ten", 10);
    ints.addItem("twenty", 20);
    ints.addItem("thirty", 30);
    // A current item other than the first is chosen, so that "left alone" can be told apart from
    // "reset to the first item".
    ints.setCurrentIndex(1);
    int value = 99;   // no item carries it
    ints.bindValue(&value);
    QSignalSpy changed(&ints, SIGNAL(changed()));
    // A field value that no item carries changes neither side: the selection stays, and the field
    // is not overwritten with the current item's data.
    QCOMPARE(ints.currentIndex(), 1);
    QCOMPARE(value, 99);
    // The signal is emitted by hand in place of a user's choice. The picker writes the item's
    // data, 30, and not its index, 2.
    emit ints.activated(2);
    QCOMPARE(value, 30);
    emit ints.activated(2);   // choosing the current item again still counts
    QCOMPARE(changed.count(), 2);
    // Index -1 stands for no item, so there is no data to write and nothing to report.
    emit ints.activated(-1);
    QCOMPARE(changed.count(), 2);

    int known = 20;
    PickerComboListIntWidget other;
    other.addItem("ten", 10);
    other.addItem("twenty", 20);
    other.bindValue(&known);
    QCOMPARE(other.currentIndex(), 1);

    PickerComboListStringWidget texts;
    texts.addItem("Left", "l");
    texts.addItem("Right", "r");
    QString chosen = "r";
    texts.bindValue(&chosen);
    QCOMPARE(texts.currentIndex(), 1);
    emit texts.activated(0);
    QCOMPARE(chosen, QString("l"));

    // An unbound combo picker still reports the choice, unlike the unbound edit picker, which
    // stays silent.
    PickerComboListIntWidget unbound;
    unbound.addItem("a", 1);
    unbound.bindValue(nullptr);
    QSignalSpy unboundChanged(&unbound, SIGNAL(changed()));
    emit unbound.activated(0);
    QCOMPARE(unboundChanged.count(), 1);
}

void TestPickers::editPickerOnlyReportsWhenBound()
{
    // Typing into an edit picker bound to null is not reported at all, although the text itself
    // changes.
    PickerEditStringWidget unbound;
    unbound.bindValue(nullptr);
    QSignalSpy unboundChanged(&unbound, SIGNAL(changed()));
    QTest::keyClicks(&unbound, "abc");
    QCOMPARE(unboundChanged.count(), 0);

    QString field = "start";
    PickerEditStringWidget bound;
    bound.bindValue(&field);
    QSignalSpy changed(&bound, SIGNAL(changed()));
    QCOMPARE(bound.text(), QString("start"));
    QCOMPARE(changed.count(), 0);
    // The cursor goes to the end without selecting, so the keys extend "start" instead of landing
    // elsewhere or replacing it.
    bound.end(false);
    QTest::keyClicks(&bound, "xy");
    QCOMPARE(field, QString("startxy"));
    // Each key is written and reported on its own, so two keys make two reports.
    QCOMPARE(changed.count(), 2);
    // Text set from code passes through the same path as typing: the field is written and one
    // report is added.
    bound.setText("set");
    QCOMPARE(field, QString("set"));
    QCOMPARE(changed.count(), 3);
}

void TestPickers::spinPicker()
{
    int field = 7;
    PickerSpinBoxIntWidget spin;
    // The range must come before the binding, or a value outside the default range would be
    // clamped on loading.
    spin.setRange(0, 50);
    spin.bindValue(&field);
    QSignalSpy changed(&spin, SIGNAL(changed()));
    QCOMPARE(spin.value(), 7);
    QCOMPARE(changed.count(), 0);
    spin.stepUp();
    QCOMPARE(field, 8);
    QCOMPARE(changed.count(), 1);
    // Driven by name through QSpinBox's own pair.
    QVERIFY(QMetaObject::invokeMethod(&spin, "setValue", Q_ARG(int, 12)));
    QCOMPARE(field, 12);
}

void TestPickers::alignmentButtons_data()
{
    // A before of 0 means that no alignment is set first; an emitted of -1 means that no signal
    // may come.
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("emitted");
    QTest::newRow("left") << 0 << int(Qt::AlignLeft) << "left" << int(Qt::AlignLeft);
    QTest::newRow("right") << 0 << int(Qt::AlignRight) << "right" << int(Qt::AlignRight);
    QTest::newRow("centre") << 0 << int(Qt::AlignHCenter) << "center" << int(Qt::AlignHCenter);
    // The -1 is not an alignment flag. The group shows it as centred and reports AlignHCenter
    // instead of passing the -1 on.
    QTest::newRow("mixed shows centre") << 0 << -1 << "center" << int(Qt::AlignHCenter);
    // Justify has no button here, so the checked one stays and nothing is emitted, yet value()
    // returns the justify flag.
    QTest::newRow("justify keeps right") << int(Qt::AlignRight) << int(Qt::AlignJustify) << "right" << -1;
    QTest::newRow("zero keeps left") << int(Qt::AlignLeft) << 0 << "left" << -1;
}

void TestPickers::alignmentButtons()
{
    QFETCH(int, before);
    QFETCH(int, set);
    QFETCH(QString, checked);
    QFETCH(int, emitted);
    GroupTextAlignmentButtonWidget group;
    QCOMPARE(group.buttons().size(), 3);
    QCOMPARE(group.buttons().at(0), group.leftButton());
    QCOMPARE(group.buttons().at(2), group.rightButton());
    if (before)
        group.setValue(before);
    // Created after the preparing setValue, so that call is not counted.
    QSignalSpy spy(&group, &GroupTextAlignmentButtonWidget::valueChanged);
    // Calling by name works only if the meta-object knows a setValue taking an int; invokeMethod
    // returns false otherwise.
    QVERIFY(QMetaObject::invokeMethod(&group, "setValue", Q_ARG(int, set)));
    StylizedButton *expected = checked == "left" ? group.leftButton()
                             : checked == "right" ? group.rightButton() : group.centerButton();
    QVERIFY(expected->isChecked());
    for (StylizedButton *b : group.buttons())
        if (b != expected)
            QVERIFY(!b->isChecked());
    if (emitted < 0) {
        QCOMPARE(spy.count(), 0);
        // The value and the checked button may disagree here: value() gives what was set, even
        // though the buttons show the earlier choice.
        QCOMPARE(group.value(), set);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toInt(), emitted);
    }
    // A user click reports its single flag.
    spy.clear();
    group.leftButton()->click();
    // When left is already checked the click changes nothing, so the number of reports is not
    // fixed for those rows.
    if (checked != "left") {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).toInt(), int(Qt::AlignLeft));
    }
}

void TestPickers::comboBoxInteger()
{
    QWidget parent;
    // The items start at 0 and go up by 3 while they do not pass 10, giving 0, 3, 6 and 9; the
    // next would be 12.
    ComboBoxInteger combo(&parent, "sizes", 6, 0, 10, 3);
    QCOMPARE(combo.objectName(), QString("sizes"));
    QCOMPARE(combo.count(), 4);
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    QCOMPARE(items, QStringList({ "0", "3", "6", "9" }));
    QCOMPARE(combo.value(), 0);   // not editable: the value only shows on an editable box
    QVERIFY(!combo.isHidden());
    combo.setCurrentIndex(3);
    // The value is the number the item shows, 9, and not its index, 3.
    QCOMPARE(combo.value(), 9);
}

void TestPickers::colourPickerFields()
{
    TmsrlColor dynamic;
    dynamic.setDynamicColor(2, QPalette::Dark, 80);
    PickerColorWidget themed;
    QSignalSpy themedChanged(&themed, SIGNAL(changed()));
    themed.bindDynamicColor(&dynamic);
    QCOMPARE(themedChanged.count(), 0);
    QVERIFY(themed.hasDynamicColor());
    QCOMPARE(themed.alphaPercent(), 80);
    // A plain colour replaces the theme reference in the bound field, so the field stops being
    // dynamic and one change is reported.
    themed.setColor(QColor(Qt::red));
    QVERIFY(!dynamic.isDynamic());
    QCOMPARE(dynamic.toQColor(), QColor(Qt::red));
    QCOMPARE(themedChanged.count(), 1);

    QColor plain(Qt::blue);
    PickerColorWidget picker;
    picker.bindColor(&plain);
    TmsrlColor ref;
    ref.setDynamicColor(1, QPalette::NoRole, 100);
    // A plain QColor field cannot hold a theme reference, so the call is ignored on both sides:
    // field and picker stay blue.
    picker.setColor(ref);
    QCOMPARE(plain, QColor(Qt::blue));
    QCOMPARE(picker.color().toQColor(), QColor(Qt::blue));

    // A colour chosen in the pop-up goes into the field.
    picker.onChooseColor();
    // The frame may be destroyed while it handles the release, and a QPointer would then turn null
    // instead of dangling.
    QPointer<ColorCtrlFrame> frame = picker.frame();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers the release at once, so the field can be checked on the next line without
    // waiting.
    QCoreApplication::sendEvent(frame, &release);
    QCOMPARE(plain, QColor(Qt::white));
}

void TestPickers::colourPickerDrivenByName()
{
    PickerColorWidget picker;
    QSignalSpy plain(&picker, SIGNAL(colorChanged(QColor)));
    QSignalSpy changed(&picker, SIGNAL(changed()));
    // Blocking signals does not block calls by name, so the state still changes below while both
    // spies stay at zero.
    picker.blockSignals(true);
    QVERIFY(QMetaObject::invokeMethod(&picker, "enableDynamicColorManagement", Q_ARG(bool, true)));
    // The argument types must match the declared signature, including the ColorRole enum, or the
    // method is not found and the check fails.
    QVERIFY(QMetaObject::invokeMethod(&picker, "setDynamicColor", Q_ARG(int, 3),
                                      Q_ARG(QPalette::ColorRole, QPalette::Light), Q_ARG(int, 60)));
    QVERIFY(picker.hasDynamicColor());
    QVERIFY(QMetaObject::invokeMethod(&picker, "setColor", Q_ARG(QColor, QColor(1, 2, 3))));
    picker.blockSignals(false);
    QVERIFY(!picker.hasDynamicColor());
    QCOMPARE(picker.color().toQColor(), QColor());   // unbound: a default value
    QCOMPARE(plain.count(), 0);
    QCOMPARE(changed.count(), 0);
}

void TestPickers::rebindingReportsEachChangeOnce_data()
{
    addPickerKinds(true);
}

// Binding again replaces the binding: a user change is reported and reaches
// the receiver as often as with a single binding, however often the picker
// was bound.
void TestPickers::rebindingReportsEachChangeOnce()
{
    QFETCH(QString, kind);
    QFETCH(int, reports);
    BoundPicker picker = boundPicker(kind);
    QVERIFY(picker.widget);
    QObject receiver;
    int notices = 0;
    for (int i = 0; i < 3; ++i)
        picker.bind(&receiver, [&notices] { ++notices; });
    // Binding may call the notice itself, so the counter restarts and covers only the user's
    // change.
    notices = 0;
    QSignalSpy changed(picker.widget.get(), SIGNAL(changed()));
    picker.userChange();
    QVERIFY(picker.fieldChanged());
    // A binding left over from an earlier round would multiply the count: three bindings of the
    // transparency picker would give 6 instead of 2.
    QCOMPARE(changed.count(), reports);
    QCOMPARE(notices, reports);
}

void TestPickers::fieldOfDestroyedOwnerIsLeftAlone_data()
{
    addPickerKinds(false);
}

// The receiver owns the field: once it is gone, a user change neither writes
// the field nor reaches the receiver.
void TestPickers::fieldOfDestroyedOwnerIsLeftAlone()
{
    QFETCH(QString, kind);
    BoundPicker picker = boundPicker(kind);
    QVERIFY(picker.widget);
    int notices = 0;
    auto *owner = new QObject;
    // The picker gets the field and its owner together; the owner's lifetime is the only sign that
    // the field may still be written.
    picker.bind(owner, [&notices] { ++notices; });
    // Only the receiver dies here. The test's lambdas keep the field's memory alive, so a wrong
    // write would show up as a changed value.
    delete owner;
    picker.userChange();
    QVERIFY(!picker.fieldChanged());
    QCOMPARE(notices, 0);

    // The same picker bound to a living owner writes again.
    QObject living;
    // Binding again also reloads the field. The spin box stands at 6 after the ignored step, goes
    // back to 5, and the next step gives the expected 6.
    picker.bind(&living, [&notices] { ++notices; });
    picker.userChange();
    QVERIFY(picker.fieldChanged());
}

QTEST_MAIN(TestPickers)
#include "test_pickers.moc"
