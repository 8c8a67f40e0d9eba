/*
 * Tests the message box both through its static calls, which return the code of the chosen button,
 * and as an object whose layout and state can be examined. A static call blocks until the box is
 * answered, so a ScriptedAnswerer must exist, normally with its answer queued, before the call is
 * made. The answer is either a button code or a handler that works on the live dialog. The
 * answerer also records the questions, which the tests read afterwards. Of the two calls,
 * showMessage carries the information icon and showInfo the question icon.
 */
#include "widgets/messagebox/StylizedMessageBox.h"

#include "ScriptedAnswerer.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using Btn = QDialogButtonBox;

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void answeredButtonIsReturned_data();
    void answeredButtonIsReturned();
    void questionCarriesTextsAndIcon();
    void unansweredBoxGivesItsDefault();
    void enterActivatesTheOnlyDefaultButton();
    void escapeAndCloseReturnZero();
    void detailedTextShownOnlyWhenPresent();
    void defaultOutsideTheSetChangesNothing();
    void layoutAndSize();
    void longTextsAreShownWhole_data();
    void longTextsAreShownWhole();
    void nonClosingButtonIsRecordedAndKeepsTheBoxOpen();
};

void TestMessageBox::answeredButtonIsReturned_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("notice ok") << false << int(Btn::Ok) << int(Btn::NoButton) << int(Btn::Ok) << int(Btn::Ok);
    QTest::newRow("notice ok/cancel") << false << int(Btn::Ok | Btn::Cancel) << int(Btn::Cancel) << int(Btn::Cancel) << int(Btn::Cancel);
    QTest::newRow("yes/no answers yes") << true << int(Btn::Yes | Btn::No) << int(Btn::No) << int(Btn::Yes) << int(Btn::Yes);
    QTest::newRow("yes/no/cancel answers cancel") << true << int(Btn::Yes | Btn::No | Btn::Cancel) << int(Btn::Yes) << int(Btn::Cancel) << int(Btn::Cancel);
    // An answer of 0 closes the box without a button, and the result is 0 even though No is the
    // default.
    QTest::newRow("closed without button") << true << int(Btn::Yes | Btn::No) << int(Btn::No) << 0 << 0;
    // A code that matches no button of the box counts as closing it, so Yes on a box with only Ok
    // gives 0.
    QTest::newRow("button not in the box closes") << false << int(Btn::Ok) << 0 << int(Btn::Yes) << 0;
}

void TestMessageBox::answeredButtonIsReturned()
{
    QFETCH(bool, question);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, answer);
    QFETCH(int, expected);

    ScriptedAnswerer answerer;
    answerer.pushCode(answer);
    // Both functions are static and share one signature, so one pointer can hold either. Default
    // arguments are lost when calling through a pointer, so all seven are written out.
    const auto call = question ? &StylizedMessageBox::showInfo : &StylizedMessageBox::showMessage;
    const int result = call(nullptr, "T", "main", QString(), QString(), Btn::StandardButtons(buttons),
                            Btn::StandardButton(defaultButton));
    QCOMPARE(result, expected);
    QCOMPARE(answerer.asked().size(), 1);
    QCOMPARE(answerer.asked().first().kind, ModalQuestion::Message);
    QCOMPARE(answerer.asked().first().buttons, buttons);
}

void TestMessageBox::questionCarriesTextsAndIcon()
{
    ScriptedAnswerer answerer;
    QImage seenIcon;
    // The icon is copied inside the handler, while the dialog is known to be alive. If the cast
    // failed, seenIcon would stay null and the size check below would fail.
    answerer.push([&](const ModalQuestion &q) {
        auto *box = qobject_cast<StylizedMessageBox *>(q.dialog);
        if (box) {
            const QList<QLabel *> labels = box->findChildren<QLabel *>();
            for (QLabel *l : labels)
                if (!l->pixmap().isNull())
                    seenIcon = l->pixmap().toImage();
        }
        ModalAnswer a;
        a.code = Btn::Ok;
        return a;
    });
    QCOMPARE(StylizedMessageBox::showMessage(nullptr, "Title", "Main", "Info", "Detail", Btn::Ok), int(Btn::Ok));
    // A copy is taken because the answerer goes on to record the next question further down.
    const ModalQuestion q = answerer.asked().first();
    QCOMPARE(q.title, QString("Title"));
    QCOMPARE(q.text, QString("Main"));
    QCOMPARE(q.informativeText, QString("Info"));
    QCOMPARE(q.icon, ModalQuestion::Information);
    QCOMPARE(seenIcon.size(), QSize(48, 48));

    answerer.pushCode(Btn::No);
    StylizedMessageBox::showInfo(nullptr, QString(), "Sure?", QString(), QString(), Btn::Yes | Btn::No, Btn::No);
    QCOMPARE(answerer.asked().last().icon, ModalQuestion::Question);
    QCOMPARE(answerer.asked().last().defaultButton, int(Btn::No));
}

void TestMessageBox::unansweredBoxGivesItsDefault()
{
    ScriptedAnswerer answerer;
    // With nothing queued the box gives its default button, here No. The second call names no
    // default and gives 0. Both are counted as unanswered.
    QCOMPARE(StylizedMessageBox::showInfo(nullptr, QString(), "q", QString(), QString(), Btn::Yes | Btn::No, Btn::No), int(Btn::No));
    QCOMPARE(StylizedMessageBox::showMessage(nullptr, QString(), "n", QString(), QString(), Btn::Ok), 0);
    QCOMPARE(answerer.unanswered(), 2);
}

// The handler plays the user: it shows the box and presses a key in it.
static ModalAnswer pressKey(const ModalQuestion &q, Qt::Key key)
{
    q.dialog->show();
    QTest::keyClick(q.dialog, key);
    // The empty answer leaves the outcome to the key, which has already acted on the box.
    return ModalAnswer();
}

void TestMessageBox::enterActivatesTheOnlyDefaultButton()
{
    ScriptedAnswerer answerer;
    QList<bool> defaults;
    // The default flags are collected before the key is pressed, while the box is still open.
    // Exactly one of the two buttons may be default, or Return would be ambiguous.
    answerer.push([&](const ModalQuestion &q) {
        for (QPushButton *b : q.dialog->findChildren<QPushButton *>())
            defaults << b->isDefault();
        return pressKey(q, Qt::Key_Return);
    });
    QCOMPARE(StylizedMessageBox::showInfo(nullptr, QString(), "q", QString(), QString(), Btn::Yes | Btn::No, Btn::No), int(Btn::No));
    QCOMPARE(defaults.count(true), 1);
    QCOMPARE(defaults.size(), 2);
}

void TestMessageBox::escapeAndCloseReturnZero()
{
    ScriptedAnswerer answerer;
    answerer.push([](const ModalQuestion &q) { return pressKey(q, Qt::Key_Escape); });
    // The default is No, so a result of 0 shows that Escape does not fall back on the default
    // button.
    QCOMPARE(StylizedMessageBox::showInfo(nullptr, QString(), "q", QString(), QString(), Btn::Yes | Btn::No, Btn::No), 0);
    answerer.push([](const ModalQuestion &q) {
        q.dialog->show();
        q.dialog->close();
        return ModalAnswer();
    });
    QCOMPARE(StylizedMessageBox::showMessage(nullptr, QString(), "n", QString(), QString(), Btn::Ok), 0);
}

void TestMessageBox::detailedTextShownOnlyWhenPresent()
{
    ScriptedAnswerer answerer;
    StylizedMessageBox box(nullptr, QPixmap(), "a", "b", QString());
    box.setStandardButtons(Btn::Ok);
    // The detailed text is the item in row 2, column 0, the place that layoutAndSize() checks as
    // well. Moving it in the grid means changing both tests.
    QLabel *detailed = qobject_cast<QLabel *>(box.m_gridLayout->itemAtPosition(2, 0)->widget());
    QVERIFY(detailed);
    answerer.pushCode(Btn::Ok);
    box.exec();
    // isHidden tells whether the label itself was hidden. isVisible would be no use here, since it
    // is also false when the box around the label is closed.
    QVERIFY(detailed->isHidden());
    box.setDetailedText("more");
    answerer.pushCode(Btn::Ok);
    // Called on an object, exec returns the dialog result, here Accepted, and not the button code
    // the static calls give. This second run on the same box also shows that the label's
    // visibility is worked out again.
    QCOMPARE(box.exec(), int(QDialog::Accepted));
    QVERIFY(!detailed->isHidden());
    QCOMPARE(box.detailedText(), QString("more"));
}

void TestMessageBox::defaultOutsideTheSetChangesNothing()
{
    StylizedMessageBox box(nullptr, QPixmap(), "a", QString(), QString());
    box.setStandardButtons(Btn::Ok | Btn::Cancel);
    // Yes is not among the buttons, so the call must have no effect. The box is deliberately left
    // unshown, because a QDialogButtonBox without a default button picks an accepting one when it
    // is shown.
    box.setDefaultButton(Btn::Yes);
    for (QPushButton *b : box.findChildren<QPushButton *>())
        QVERIFY(!b->isDefault());
}

void TestMessageBox::layoutAndSize()
{
    StylizedMessageBox box(nullptr, QPixmap(), "a", QString(), QString());
    QCOMPARE(box.sizeHint(), QSize(400, 100));
    struct Cell { int index, row, column, rowSpan, columnSpan; };
    // Each entry gives an item's index in the layout, then its row, column, row span and column
    // span. The first item covers rows 0 and 1 of column 0 beside the two texts, and the last two
    // stretch over both columns. The index follows the order of insertion, so adding the items in
    // another order breaks the test even if the picture is the same.
    const Cell expected[] = { {0, 0, 0, 2, 1}, {1, 0, 1, 1, 1}, {2, 1, 1, 1, 1}, {3, 2, 0, 1, 2}, {4, 4, 0, 1, 2} };
    QCOMPARE(box.m_gridLayout->count(), 5);
    for (const Cell &c : expected) {
        int r, col, rs, cs;
        box.m_gridLayout->getItemPosition(c.index, &r, &col, &rs, &cs);
        // Comparing lists checks the four numbers at once. The round brackets keep the commas
        // inside the braces from splitting the macro's arguments.
        QCOMPARE(QList<int>({r, col, rs, cs}), QList<int>({c.row, c.column, c.rowSpan, c.columnSpan}));
    }
    // The five items leave row 3 without any, between the detailed text and the buttons.
    QVERIFY(box.m_gridLayout->itemAtPosition(3, 1) == nullptr);
    QVERIFY(qobject_cast<QDialogButtonBox *>(box.m_gridLayout->itemAtPosition(4, 0)->widget()) == box.buttonBox());
}

void TestMessageBox::longTextsAreShownWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("informative");
    // The path is long and has no blanks, which makes wrapping, and so the height needed, harder
    // to get right than with ordinary words.
    const QString path = "/home/someone/.local/share/Pavoline/profiles/anna/web_sites/site_1/web_project.xml";
    const QString sentence = "The file " + path + " could not be read: Premature end of document (line 1, column 40). "
                             "It has been kept as " + path + ".damaged-20261213-101500, and default settings are "
                             "used in its place.";
    QTest::newRow("long text") << sentence << QString();
    QTest::newRow("long text and long informative text") << sentence << sentence;
    QTest::newRow("short text, long informative text") << QString("Open it here anyway?") << sentence;
}

void TestMessageBox::longTextsAreShownWhole()
{
    QFETCH(QString, text);
    QFETCH(QString, informative);
    StylizedMessageBox box(nullptr, QPixmap(), text, informative, QString());
    box.setStandardButtons(Btn::Ok);
    box.show();
    // Label sizes are final only after the layout has run for the shown window, so they are not
    // measured before it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Every wrapped line has its room: no label is lower than its text at its width.
    for (QLabel *label : box.findChildren<QLabel *>()) {
        // Labels that are hidden or have no text, such as the icon, have no lines to cut off.
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QString("%1 px for %2 px of text: %3")
                                .arg(label->height())
                                .arg(label->heightForWidth(label->width()))
                                .arg(label->text().left(40))));
    }
}

void TestMessageBox::nonClosingButtonIsRecordedAndKeepsTheBoxOpen()
{
    StylizedMessageBox box(nullptr, QPixmap(), "a", QString(), QString());
    box.setStandardButtons(Btn::Apply | Btn::Close);
    QSignalSpy clicked(&box, &StylizedMessageBox::clicked);
    // show returns at once where exec would block, so the test can click and then look at the box
    // while it is open.
    box.show();
    // Apply has neither an accepting nor a rejecting role, so the click is recorded and signalled
    // but does not end the dialog.
    box.buttonBox()->button(Btn::Apply)->click();
    QCOMPARE(box.m_clickedStandardButton, int(Btn::Apply));
    QCOMPARE(box.m_clickedButton, box.buttonBox()->button(Btn::Apply));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(box.isVisible());
}

QTEST_MAIN(TestMessageBox)
#include "test_messagebox.moc"
