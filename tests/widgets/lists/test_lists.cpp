/*
 * Tests list helpers: text validators, delete shortcuts, moving selected rows in lists and trees,
 * and the language dialog. The email validator is checked twice, against a table of expected
 * states and against Python's regular expressions. The move tests ask the matching canMove
 * function and then make the move, so that the two stay in agreement. The dialog tests separate
 * the current row, which typing may change, from the selected language, which stays empty until
 * the dialog is accepted.
 */
#include "widgets/lists/LangageChooserDlg.h"
#include "widgets/lists/ListCommands.h"
#include "widgets/lists/Validators.h"

#include "TestTools.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QTreeWidget>
#include <QValidator>
#include <QtTest>

// QtTest runs the private slots in the order declared here. A slot ending in _data is not a test
// itself but supplies the rows for the slot with the same name before the suffix.
class TestLists : public QObject
{
    Q_OBJECT

private slots:
    void emailAddresses_data();
    void emailAddresses();
    void acceptableAddressesAgreeWithPython();
    void nonBlank_data();
    void nonBlank();
    void validatorsAreShared();
    void deleteShortcuts();
    void moveList_data();
    void moveList();
    void treeTopLevelMoves();
    void treeEnableTests();
    void languageChooser();
    void languageChooserAcceptsOnlyWhenAsked();
};

// QValidator::validate takes both arguments by non-const reference, so this wrapper copies the
// text and provides a position, letting callers pass literals and constants.
static QValidator::State validate(QValidator *validator, QString text)
{
    int pos = 0;
    return validator->validate(text, pos);
}

void TestLists::emailAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    const int ok = QValidator::Acceptable, mid = QValidator::Intermediate, bad = QValidator::Invalid;
    QTest::newRow("plain") << "john.smith@example.com" << ok;
    QTest::newRow("single label") << "john@localhost" << ok;
    QTest::newRow("specials") << "a!#$%*/?|^{}`~&'+=-_b@x-y.org" << ok;
    QTest::newRow("leading dots") << "..john@example.com" << ok;
    QTest::newRow("quoted") << "\"John Smith\"@example.com" << ok;
    QTest::newRow("quoted escape") << "\"a\\\"b\"@example.com" << ok;
    QTest::newRow("local ends with dot") << "john.@example.com" << bad;
    QTest::newRow("underscore in domain") << "john@exa_mple.com" << bad;
    QTest::newRow("trailing dot") << "john@example.com." << mid;
    QTest::newRow("no at yet") << "john" << mid;
    QTest::newRow("empty domain") << "john@" << mid;
    QTest::newRow("two ats") << "a@b@c" << bad;
    QTest::newRow("blank unquoted") << "jo hn@example.com" << bad;
    QTest::newRow("accented") << "jos\u00e9@example.com" << bad;
}

void TestLists::emailAddresses()
{
    QFETCH(QString, text);
    QFETCH(int, state);
    QCOMPARE(int(validate(emailValidator(), text)), state);
}

// Python's re, with the same grammar, as an independent judge of what is acceptable.
void TestLists::acceptableAddressesAgreeWithPython()
{
    // The samples sit at the edges of the grammar. For example, "a@-" matches because a label may
    // be a lone hyphen, while "a@b..c" does not because a label must follow each dot.
    const QStringList samples = { "john.smith@example.com", "john@localhost", "..a@b", "a.@b",
                                  "\"x y\"@d.e", "a@b.", "a@b_c", "x+y=z@q-1.r2", "@b", "a@-",
                                  "\"\\\\\"@x", "a@b..c", "`~&'@x" };
    // The script reads a JSON array from standard input and prints 1 or 0 for each entry, in
    // order. fullmatch makes the pattern cover the whole text, so a valid beginning is not enough.
    const QByteArray script =
        "import re, sys, json\n"
        "p = r'''(([a-zA-Z0-9_\\-\\.!#$%\\*/?|^{}`~&'\\+=]*[a-zA-Z0-9_\\-!#$%\\*/?|^{}`~&'\\+=])|(\"([\\x01-\\x08,\\x0B,\\x0C,\\x0E-\\x19,\\x7F,\\x21,\\x23-\\x5B,\\x5D-\\x7E,\\x09,\\x20]|(\\\\[\\x01-\\x09,\\x0B,\\x0C,\\x0E-\\x7F]))*\"))@[a-zA-Z0-9\\-]+(\\.[a-zA-Z0-9\\-]+)*'''\n"
        "for line in json.load(sys.stdin):\n"
        "    print(1 if re.fullmatch(p, line) else 0)\n";
    QByteArray input = "[";
    for (int i = 0; i < samples.size(); ++i) {
        QString escaped = samples.at(i);
        // Backslashes are doubled before quotes are escaped. In the reverse order the backslash
        // added for a quote would be doubled too, and the quote would end the JSON string early.
        escaped.replace("\\", "\\\\").replace("\"", "\\\"");
        input += (i ? ",\"" : "\"") + escaped.toUtf8() + "\"";
    }
    input += "]";
    // The directory is removed when this object is destroyed, so it has to live until the script
    // has run.
    QTemporaryDir dir;
    QFile file(dir.filePath("judge.py"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(script);
    // Closing flushes the buffered script to disk before the interpreter opens it.
    file.close();
    const TestTools::RunResult result = TestTools::run(TestTools::python3(), { file.fileName() }, input);
    QVERIFY2(result.exitCode == 0, result.err.constData());
    const QList<QByteArray> verdicts = result.out.trimmed().split('\n');
    // The verdicts are matched to the samples by position, so equal counts are needed before the
    // loop indexes both lists. Trimming each verdict also drops a carriage return left by the
    // split.
    QCOMPARE(verdicts.size(), samples.size());
    for (int i = 0; i < samples.size(); ++i) {
        const bool acceptable = validate(emailValidator(), samples.at(i)) == QValidator::Acceptable;
        QVERIFY2(acceptable == (verdicts.at(i).trimmed() == "1"), qPrintable(samples.at(i)));
    }
}

void TestLists::nonBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("word") << "name" << true;
    // Only leading white space is refused. Blanks, and even a line break, are accepted after the
    // first visible character.
    QTest::newRow("inner blanks") << "a b  c " << true;
    QTest::newRow("two lines") << "a\nb" << true;
    QTest::newRow("leading blank") << " name" << false;
    QTest::newRow("leading tab") << "\tname" << false;
    QTest::newRow("empty") << "" << false;
}

void TestLists::nonBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    // Only acceptance is compared, so these rows do not say whether a refused text is Intermediate
    // or Invalid.
    QCOMPARE(validate(nonBlankValidator(), text) == QValidator::Acceptable, acceptable);
}

void TestLists::validatorsAreShared()
{
    // Repeated calls return the same object, whose parent is the application in the email case.
    // Callers therefore must not delete it.
    QCOMPARE(emailValidator(), emailValidator());
    QCOMPARE(nonBlankValidator(), nonBlankValidator());
    QCOMPARE(emailValidator()->parent(), QCoreApplication::instance());
}

void TestLists::deleteShortcuts()
{
    QListWidget list;
    QObject receiver;
    installDeleteShortcuts(&list, &receiver, [&receiver] { receiver.deleteLater(); }, {}, Qt::WidgetShortcut);
    // The shortcuts are found as children of the list, in the order they were created: Delete,
    // then Backspace.
    const QList<QShortcut *> shortcuts = list.findChildren<QShortcut *>();
    QCOMPARE(shortcuts.size(), 2);
    QCOMPARE(shortcuts.at(0)->key(), QKeySequence(QKeySequence::Delete));
    QCOMPARE(shortcuts.at(1)->key(), QKeySequence(Qt::Key_Backspace));
    for (QShortcut *s : shortcuts)
        QCOMPARE(s->context(), Qt::WidgetShortcut);
}

// Builds one row for each character of the selection string, named a, b, c and so on, with "x"
// marking a selected row. ".x." gives three rows with b selected. The caller owns the list.
static QListWidget *makeList(const QString &selection, int current = -1)
{
    auto *list = new QListWidget;
    // This comes before any row is selected, because in the default single-selection mode
    // selecting a row clears the previous one.
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int i = 0; i < selection.size(); ++i) {
        list->addItem(QString(QChar('a' + i)));
        list->item(i)->setSelected(selection.at(i) == 'x');
    }
    if (current >= 0)
        list->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    return list;
}

void TestLists::moveList_data()
{
    // Rows as letters; "x" marks a selected row.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("current");
    // After a move up the first moved row becomes current, and after a move down the last one
    // does. Here c and d each pass b and c is current; in the next row b and c pass d and c is
    // current again.
    QTest::newRow("adjacent up") << "..xx." << true << "acdbe" << ".xx.." << "c";
    QTest::newRow("adjacent down") << ".xx.." << false << "adbce" << "..xx." << "c";
    // One selected row at the edge blocks the whole move: b stays put although it has room below,
    // because e is already last.
    QTest::newRow("last row selected, down") << ".x..x" << false << "abcde" << ".x..x" << "";
    QTest::newRow("first row selected, up") << "x.x.." << true << "abcde" << "x.x.." << "";
    // Rows that are apart each move one place and keep their distance: b passes a, and d passes c.
    QTest::newRow("apart up") << ".x.x." << true << "badce" << "x.x.." << "b";
    QTest::newRow("nothing selected") << "....." << true << "abcde" << "....." << "";
}

void TestLists::moveList()
{
    QFETCH(QString, selection);
    QFETCH(bool, up);
    QFETCH(QString, order);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, current);
    std::unique_ptr<QListWidget> list(makeList(selection));
    bool canUp = true, canDown = true;
    canMoveSelectedItems(list.get(), &canUp, &canDown);
    // The expected answer of the can-move test is derived from the row itself: a move is possible
    // exactly when the expected order differs from the starting one.
    const bool moves = order != "abcde";
    QCOMPARE(up ? canUp : canDown, moves);
    // The move is made even when it was reported impossible, which checks that it then leaves the
    // order alone.
    if (up)
        moveSelectedItemsUp(list.get());
    else
        moveSelectedItemsDown(list.get());
    QString gotOrder, gotSelected;
    for (int i = 0; i < list->count(); ++i) {
        gotOrder += list->item(i)->text();
        gotSelected += list->item(i)->isSelected() ? 'x' : '.';
    }
    QCOMPARE(gotOrder, order);
    QCOMPARE(gotSelected, selectedAfter);
    // An empty value means that the row makes no claim about the current item.
    if (!current.isEmpty())
        QCOMPARE(list->currentItem() ? list->currentItem()->text() : QString(), current);
}

void TestLists::treeTopLevelMoves()
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    for (const char *name : { "a", "b", "c" })
        new QTreeWidgetItem(&tree, QStringList(name));
    tree.topLevelItem(1)->setSelected(true);
    tree.topLevelItem(2)->setSelected(true);
    // b and c pass a, giving b, c, a. The move down below takes them back to a, b, c, where they
    // touch the end and can only go up.
    moveSelectedTopLevelItemsUp(&tree);
    QCOMPARE(tree.topLevelItem(0)->text(0), QString("b"));
    QCOMPARE(tree.topLevelItem(1)->text(0), QString("c"));
    QCOMPARE(tree.currentItem()->text(0), QString("b"));
    moveSelectedTopLevelItemsDown(&tree);
    QCOMPARE(tree.topLevelItem(2)->text(0), QString("c"));
    // Each flag starts at the opposite of its expected value, so a function that failed to write
    // it would be noticed.
    bool up = false, down = true;
    canMoveSelectedTopLevelItems(&tree, &up, &down);
    QVERIFY(up);
    QVERIFY(!down);
}

void TestLists::treeEnableTests()
{
    QTreeWidget tree;
    tree.setSelectionMode(QAbstractItemView::MultiSelection);
    auto *p1 = new QTreeWidgetItem(&tree, QStringList("p1"));
    auto *p2 = new QTreeWidgetItem(&tree, QStringList("p2"));
    auto *c1 = new QTreeWidgetItem(p1, QStringList("c1"));
    auto *c2 = new QTreeWidgetItem(p1, QStringList("c2"));
    auto *d1 = new QTreeWidgetItem(p2, QStringList("d1"));
    bool up = true, down = true;
    canMoveSelectedTreeItems(&tree, &up, &down);
    QVERIFY(!up && !down);
    // c2 is the last of p1's two children, so only up is open. Once c1 is selected as well, the
    // selection fills its parent and neither way is left.
    c2->setSelected(true);
    canMoveSelectedTreeItems(&tree, &up, &down);
    QVERIFY(up && !down);
    c1->setSelected(true);
    canMoveSelectedTreeItems(&tree, &up, &down);
    QVERIFY(!up && !down);
    d1->setSelected(true);   // two parents
    c1->setSelected(false);
    // c2 and d1 are selected now. c2 alone could go up, but a selection spread over two parents
    // cannot move.
    canMoveSelectedTreeItems(&tree, &up, &down);
    QVERIFY(!up && !down);
}

void TestLists::languageChooser()
{
    const QStringList codes = LangageChooserDlg::languageCodes();
    QVERIFY(codes.contains("fr"));
    QVERIFY(codes.contains("en"));
    QCOMPARE(codes.count("fr"), 1);
    QCOMPARE(codes.count("C"), codes.contains("C") ? 1 : 0);
    // Codes carry no territory part, so regional variants of a language must not show up as
    // entries of their own.
    for (const QString &code : codes)
        QVERIFY2(!code.contains('_'), qPrintable(code));

    LangageChooserDlg dialog;
    QCOMPARE(dialog.size(), QSize(236, 262));
    QCOMPARE(dialog.windowTitle(), QString("Choose a language"));
    QListWidget *list = dialog.list();
    QCOMPARE(list->count(), codes.size());
    // QString's <= compares character codes and not locale order, so the list has to be sorted the
    // same way. The loop starts at 1 because each row is compared with the one before it.
    for (int i = 1; i < list->count(); ++i)
        QVERIFY(list->item(i - 1)->text() <= list->item(i)->text());

    // OK without a current item: accepted, no code.
    dialog.show();
    list->setCurrentItem(nullptr);
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedLanguage(), QString());

    LangageChooserDlg chooser;
    chooser.show();
    // Row texts end with the code in brackets, which finds a row without relying on the language's
    // name. The size check guards the first() calls that follow.
    const QList<QListWidgetItem *> french = chooser.list()->findItems("(fr)", Qt::MatchEndsWith);
    QCOMPARE(french.size(), 1);
    chooser.list()->setCurrentItem(french.first());
    emit chooser.list()->itemDoubleClicked(french.first());
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.selectedLanguage(), QString("fr"));
}

void TestLists::languageChooserAcceptsOnlyWhenAsked()
{
    LangageChooserDlg chooser;
    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    QListWidget *list = chooser.list();
    list->setMouseTracking(true);
    list->setFocus();
    const QList<QListWidgetItem *> faroese = list->findItems("(fo)", Qt::MatchEndsWith);
    QCOMPARE(faroese.size(), 1);
    // The row has to be scrolled into view first, or its rectangle could lie outside the viewport
    // the mouse is moved over.
    list->scrollToItem(faroese.first());
    // The mouse rests over "Faroese" while the user types "French".
    const QPoint over = list->visualItemRect(faroese.first()).center();
    QTest::mouseMove(list->viewport(), over);
    // Emitted directly, so the check does not depend on the platform delivering the mouse move.
    // Hovering must neither accept the dialog nor take the current row away from the typing.
    emit list->itemEntered(faroese.first());
    QTest::keyClicks(list, "French");
    QVERIFY(chooser.isVisible());
    // Typing has made French the current row, but no language counts as selected while the dialog
    // is still open.
    QCOMPARE(chooser.selectedLanguage(), QString());
    QVERIFY(list->currentItem()->text().endsWith("(fr)"));
    // Enter takes the language typed.
    QTest::keyClick(list, Qt::Key_Return);
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    QCOMPARE(chooser.selectedLanguage(), QString("fr"));
}

// Creates the application object that widgets need, and that the email validator is expected to
// have as its parent.
QTEST_MAIN(TestLists)
#include "test_lists.moc"
