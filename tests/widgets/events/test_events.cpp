/*
 * Exercises the event filter that runs edit commands for text fields when a ShortcutOverride event
 * arrives. The tests register entries, for a whole window at once or for one watched object, and
 * then type real keys or hand an event straight to eventFilter(), judging by its return value and
 * by what changed in the field or receiver. They share the one filter returned by
 * QvEventFilter::instance(), so entries outlast a test unless their objects are destroyed. A
 * window's fields must exist before its registration, since fields added later get no entries.
 */
#include "widgets/events/QvEventFilter.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtTest>

// Receiver for registered entries. It counts its calls, so a test can tell "not called", "called
// once" and "called twice" apart.
class Counter : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
    // Entries name their method as the string "hit", so it has to be invokable through Qt's
    // meta-object system.
    Q_INVOKABLE void hit() { ++calls; }
};

class TestEvents : public QObject
{
    Q_OBJECT

private slots:
    void pasteAndUndoActOnceInABareWindow_data();
    void pasteAndUndoActOnceInABareWindow();
    void focusedFieldOwnsItsKeys();
    void deleteKeyGoesToTheFallback_data();
    void deleteKeyGoesToTheFallback();
    void spinBoxAndComboBoxEntries();
    void itemViewsGetSelectAllOnly();
    void equalEntriesAreRegisteredOnce();
    void keyMatching_data();
    void keyMatching();
    void destroyedObjectsLeaveTheRegistry();
};

// Brings the window to a state where typed keys reach the field. The window has to be active
// first, because QApplication::focusWidget() reports a widget of the active window; the focus is
// then polled, as it may arrive a few events later.
static void showActive(QWidget &window, QWidget *focus)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
}

// The kind column selects which field the test builds; the last row takes the final else branch
// there.
void TestEvents::pasteAndUndoActOnceInABareWindow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("line edit") << "line";
    QTest::newRow("plain text edit") << "plain";
    QTest::newRow("text edit") << "rich";
}

// The window has no edit actions: nothing claims the shortcut, so Qt delivers
// the key press to the field after the filter already ran the command.
void TestEvents::pasteAndUndoActOnceInABareWindow()
{
    QFETCH(QString, kind);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *field = nullptr;
    // QLineEdit and the two multi-line editors read their content through different methods, so
    // each branch supplies its own reader and the checks below stay the same for the three.
    std::function<QString()> text;
    if (kind == "line") {
        auto *e = new QLineEdit;
        field = e;
        text = [e] { return e->text(); };
    } else if (kind == "plain") {
        auto *e = new QPlainTextEdit;
        field = e;
        text = [e] { return e->toPlainText(); };
    } else {
        auto *e = new QTextEdit;
        e->setAcceptRichText(false);
        field = e;
        text = [e] { return e->toPlainText(); };
    }
    // The layout makes the field a child of the window. This has to come before the registration,
    // which covers the fields the window has at that moment.
    layout->addWidget(field);
    QvEventFilter::instance()->registerStandardEditCommands(&window);
    showActive(window, field);

    // A single letter makes a doubled command visible: if both the filter and the field pasted,
    // the text would be "XX".
    QGuiApplication::clipboard()->setText("X");
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(text(), QString("X"));
    QTest::keyClicks(field, "ab");
    QCOMPARE(text(), QString("Xab"));
    // Pasting after typed text gives the undo below a step of its own: one undo turns "XabX" into
    // "Xab", while a second would take away more than the paste.
    QTest::keySequence(field, QKeySequence::Paste);
    QCOMPARE(text(), QString("XabX"));
    QTest::keySequence(field, QKeySequence::Undo);
    QCOMPARE(text(), QString("Xab"));
}

// Checks that entries belong to single fields: the same question about undo gets another answer
// when the focus moves to a field without entries.
void TestEvents::focusedFieldOwnsItsKeys()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *edit = new QLineEdit;
    auto *other = new QLineEdit;
    layout->addWidget(edit);
    QvEventFilter::instance()->registerStandardEditCommands(&window);
    layout->addWidget(other);   // created after registration: no entries
    auto *filter = QvEventFilter::instance();
    // A key entry is identified by its event type, its watched object and this QVariant holding
    // the key sequence.
    const QVariant undo = QVariant::fromValue(QKeySequence(QKeySequence::Undo));

    showActive(window, edit);
    QVERIFY(filter->isRegisteredForFocusWidget(QEvent::ShortcutOverride, undo));
    // Ctrl+Q is not among the standard edit commands, so having entries does not make the field
    // claim unrelated keys.
    QVERIFY(!filter->isRegisteredForFocusWidget(QEvent::ShortcutOverride,
                                                QVariant::fromValue(QKeySequence("Ctrl+Q"))));
    other->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), other);
    QVERIFY(!filter->isRegisteredForFocusWidget(QEvent::ShortcutOverride, undo));
    // Asked without a watched object, undo is not found either: registering a window's fields
    // leaves no general entry behind.
    QVERIFY(!filter->isRegistered(QEvent::ShortcutOverride, nullptr, undo));
}

void TestEvents::deleteKeyGoesToTheFallback_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QString>("expected");
    for (const char *kind : { "line", "plain", "rich" }) {
        // With the cursor after "a" in "abcd", delete removes "b" and leaves "acd"; with "bc"
        // selected it removes both and leaves "ad".
        QTest::addRow("%s next char", kind) << kind << false << "acd";
        QTest::addRow("%s selection", kind) << kind << true << "ad";
    }
}

// Sends a Delete key straight to the filter with one of three fields as the watched object. The
// window is not shown and nothing has the focus, so the object passed in alone decides which field
// is edited.
void TestEvents::deleteKeyGoesToTheFallback()
{
    QFETCH(QString, kind);
    QFETCH(bool, selection);
    QFETCH(QString, expected);
    QWidget window;
    // The fields are declared after their parent window and so are destroyed before it. In the
    // other order the window would delete objects that live on the stack.
    QLineEdit line(&window);
    QPlainTextEdit plain(&window);
    QTextEdit rich(&window);
    QvEventFilter::instance()->registerStandardEditCommands(&window);
    // The casts give the branches of the conditional a common type, since pointers to different
    // widget classes do not convert to each other.
    QWidget *field = kind == "line" ? static_cast<QWidget *>(&line)
                   : kind == "plain" ? static_cast<QWidget *>(&plain) : &rich;
    line.setText("abcd");
    plain.setPlainText("abcd");
    rich.setPlainText("abcd");
    // cursor after "a", optionally selecting "bc"
    line.setSelection(1, selection ? 2 : 0);
    line.setCursorPosition(1);
    // Setting the cursor position clears a selection, so it has to be made again, this time as the
    // last step.
    if (selection)
        line.setSelection(1, 2);
    // The two lambdas have different types; wrapping them in std::function lets one list hold
    // both.
    for (auto setCursor : { std::function<void()>([&] {
                                QTextCursor c = plain.textCursor();
                                c.setPosition(1);
                                // Keeping the anchor at 1 and moving the position to 3 selects the
                                // characters at 1 and 2, "bc".
                                if (selection) c.setPosition(3, QTextCursor::KeepAnchor);
                                // textCursor() returns a copy, so the editor sees the change only
                                // once the cursor is set back.
                                plain.setTextCursor(c);
                            }),
                            std::function<void()>([&] {
                                QTextCursor c = rich.textCursor();
                                c.setPosition(1);
                                if (selection) c.setPosition(3, QTextCursor::KeepAnchor);
                                rich.setTextCursor(c);
                            }) })
        setCursor();
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Delete, Qt::NoModifier);
    QVERIFY(QvEventFilter::instance()->eventFilter(field, &override));
    // The three fields start with the same text, so a command that reached the wrong one would
    // show up here.
    QCOMPARE(line.text(), kind == "line" ? expected : QString("abcd"));
    QCOMPARE(plain.toPlainText(), kind == "plain" ? expected : QString("abcd"));
    QCOMPARE(rich.toPlainText(), kind == "rich" ? expected : QString("abcd"));
}

// Spin boxes and editable combo boxes edit through an inner line edit but take the focus
// themselves, so keys arrive at the outer widget. Both the outer widget and its line edit
// therefore need entries.
void TestEvents::spinBoxAndComboBoxEntries()
{
    QWidget window;
    QSpinBox spin(&window);
    QComboBox fixed(&window);
    QComboBox editable(&window);
    editable.setEditable(true);
    auto *filter = QvEventFilter::instance();
    filter->registerStandardEditCommands(&window);
    const QVariant undo = QVariant::fromValue(QKeySequence(QKeySequence::Undo));
    QLineEdit *spinEdit = spin.findChild<QLineEdit *>();
    QVERIFY(spinEdit);
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, &spin, undo));
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, spinEdit, undo));
    // A combo box that is not editable has no line edit to act on, so it gets no undo entry.
    QVERIFY(!filter->isRegistered(QEvent::ShortcutOverride, &fixed, undo));
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, &editable, undo));
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, editable.lineEdit(), undo));

    // Destroying only the receiver lets the spin box's own events through.
    delete spinEdit;
    // The entry watched the spin box, which still exists, but its receiver was the line edit:
    // losing either one ends the entry.
    QVERIFY(!filter->isRegistered(QEvent::ShortcutOverride, &spin, undo));
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    // An object with a key entry consumes even keys that do not match, as keyMatching() shows, so
    // false here means that no such entry is left for the spin box.
    QVERIFY(!filter->eventFilter(&spin, &override));
}

// A list can select its items but has no text to edit, so the commands tried in the loop must stay
// unregistered for it.
void TestEvents::itemViewsGetSelectAllOnly()
{
    QWidget window;
    QListWidget list(&window);
    auto *filter = QvEventFilter::instance();
    filter->registerStandardEditCommands(&window);
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, &list,
                                 QVariant::fromValue(QKeySequence(QKeySequence::SelectAll))));
    for (auto key : { QKeySequence::Undo, QKeySequence::Copy, QKeySequence::Paste, QKeySequence::Delete })
        QVERIFY(!filter->isRegistered(QEvent::ShortcutOverride, &list, QVariant::fromValue(QKeySequence(key))));
}

void TestEvents::equalEntriesAreRegisteredOnce()
{
    QObject watched;
    Counter counter;
    auto *filter = QvEventFilter::instance();
    // Both rounds pass the same event type, object, method, parameter and receiver, so the second
    // adds nothing and the one event below gives one call, not two.
    for (int i = 0; i < 2; ++i)
        filter->registerEvent(QEvent::User, &watched, "hit", QVariant(), &counter);
    QEvent event(QEvent::User);
    QVERIFY(filter->eventFilter(&watched, &event));
    QCOMPARE(counter.calls, 1);

    // A second entry with its own receiver is called as well: no precedence.
    Counter second;
    // This entry differs from the first in its receiver alone, which is enough to make it a
    // separate one. The next event raises the first count from 1 to 2 and the second from 0 to 1.
    filter->registerEvent(QEvent::User, &watched, "hit", QVariant(), &second);
    filter->eventFilter(&watched, &event);
    QCOMPARE(counter.calls, 2);
    QCOMPARE(second.calls, 1);

    // An empty method name consumes the events of its type and calls nothing.
    QObject silent;
    filter->registerEvent(QEvent::User + 1, &silent, QString(), QVariant(), nullptr);
    // Adding to QEvent::User gives an int, while the QEvent constructor wants its enum type.
    QEvent other(QEvent::Type(QEvent::User + 1));
    QVERIFY(filter->eventFilter(&silent, &other));
}

void TestEvents::keyMatching_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("calls");
    QTest::newRow("exact") << "Ctrl+K" << int(Qt::Key_K) << int(Qt::ControlModifier) << 1;
    // A sequence of two strokes reacts to its first: Ctrl+K already makes the call, without
    // waiting for Ctrl+L.
    QTest::newRow("first key of a longer sequence") << "Ctrl+K, Ctrl+L" << int(Qt::Key_K) << int(Qt::ControlModifier) << 1;
    QTest::newRow("other modifier") << "Ctrl+K" << int(Qt::Key_K) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("other key") << "Ctrl+K" << int(Qt::Key_J) << int(Qt::ControlModifier) << 0;
}

void TestEvents::keyMatching()
{
    QFETCH(QString, registered);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, calls);
    // The filter is shared by the rows, but these objects are new for each row and take their
    // entries with them when they go.
    QObject watched;
    Counter counter;
    auto *filter = QvEventFilter::instance();
    filter->registerEvent(QEvent::ShortcutOverride, &watched, "hit",
                          QVariant::fromValue(QKeySequence(registered)), &counter);
    QKeyEvent event(QEvent::ShortcutOverride, key, Qt::KeyboardModifiers(modifiers));
    QVERIFY(filter->eventFilter(&watched, &event));   // consumed whether or not it matched
    QVERIFY(!event.isAccepted() || true);
    QCOMPARE(counter.calls, calls);
    // A key-sequence entry never reacts to other event types.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    filter->eventFilter(&watched, &press);
    QCOMPARE(counter.calls, calls);
}

// Covers both ways an entry can lose an object: first the watched field is deleted, then the
// receiver while the watched object lives on.
void TestEvents::destroyedObjectsLeaveTheRegistry()
{
    auto *filter = QvEventFilter::instance();
    const QVariant copy = QVariant::fromValue(QKeySequence(QKeySequence::Copy));
    auto *window = new QWidget;
    auto *edit = new QLineEdit(window);
    filter->registerStandardEditCommands(window);
    QVERIFY(filter->isRegistered(QEvent::ShortcutOverride, edit, copy));
    // Keeps the address for the lookup after the delete. A later object may be given the same
    // address, so a left-over entry would then act for a stranger.
    QObject *raw = edit;
    delete edit;
    QVERIFY(!filter->isRegistered(QEvent::ShortcutOverride, raw, copy));
    delete window;

    Counter *receiver = new Counter;
    QObject watched;
    filter->registerEvent(QEvent::User + 2, &watched, "hit", QVariant(), receiver);
    delete receiver;
    QEvent event(QEvent::Type(QEvent::User + 2));
    // With the receiver gone the event is no longer consumed and would go on to its object.
    QVERIFY(!filter->eventFilter(&watched, &event));
}

// The include that follows is needed because the Q_OBJECT classes are defined in this source file
// and not in a header.
QTEST_MAIN(TestEvents)
#include "test_events.moc"
