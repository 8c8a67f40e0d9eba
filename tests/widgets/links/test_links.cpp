/*
 * Tests rich-text labels whose links can be short names, and the message box built around such a
 * label. A name is looked up in the label's own table first, then in the one filled by
 * setNamedUrl. That second table belongs to no object, so its entries last from one test to the
 * next, and a test sets the names it relies on. The box tests go from a locked close button
 * through unlock to the deletion that follows closing, so the closing tests watch the box through
 * a QPointer.
 */
#include "widgets/links/NamedUrls.h"
#include "widgets/links/QvAdvancedMessageBox.h"
#include "widgets/links/QvAdvancedTextBrowser.h"

#include "ScriptedAnswerer.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestLinks : public QObject
{
    Q_OBJECT

private slots:
    void namedLinks();
    void resolving_data();
    void resolving();
    void clickedLinkIsReportedResolved();
    void textWrapping();
    void boxLayout();
    void twoButtons();
    void closingRules();
    void execReturnsTheButton_data();
    void execReturnsTheButton();
};

void TestLinks::namedLinks()
{
    // No test here may register "nowhere": the shared table outlives the test that fills it.
    QCOMPARE(namedUrl("nowhere"), QString());
    QVERIFY(!hasNamedUrl("nowhere"));
    setNamedUrl("help", "https://example.org/help");
    // Setting a name again replaces its address. The lookup is case-sensitive, so "Help" finds
    // nothing although "help" is set.
    setNamedUrl("help", "https://example.org/help2");
    QCOMPARE(namedUrl("help"), QString("https://example.org/help2"));
    QCOMPARE(namedUrl("Help"), QString());
}

void TestLinks::resolving_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("address");
    QTest::newRow("named") << "forum" << "https://example.org/forum";
    // resolving() registers "home" in both tables with different addresses, and the label's own
    // entry has to win.
    QTest::newRow("own table first") << "home" << "https://own.example/";
    // Outer blanks go and inner runs shrink to one, so this text is looked up as "my site". Text
    // that matches no name comes back with only its outer blanks removed.
    QTest::newRow("blanks simplified") << "  my   site " << "https://example.org/site";
    QTest::newRow("unknown stays") << " https://x.example/a " << "https://x.example/a";
}

void TestLinks::resolving()
{
    QFETCH(QString, link);
    QFETCH(QString, address);
    setNamedUrl("forum", "https://example.org/forum");
    setNamedUrl("home", "https://example.org/");
    setNamedUrl("my site", "https://example.org/site");
    QvAdvancedTextBrowser label;
    label.setLink("home", "https://own.example/");
    QCOMPARE(label.resolveLink(link), address);
}

void TestLinks::clickedLinkIsReportedResolved()
{
    setNamedUrl("forum", "https://example.org/forum");
    QvAdvancedTextBrowser label(nullptr, "message");
    QCOMPARE(label.objectName(), QString("message"));
    label.setOpenLinks(false);   // no browser in tests
    label.setText("See <a href='forum'>the forum</a>", Qt::blue);
    QSignalSpy spy(&label, &QvAdvancedTextBrowser::advancedTextLinkClicked);
    // Emitting the signal plays the click without needing a position inside the rendered text.
    emit label.linkActivated("forum");
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().at(0).toString(), QString("https://example.org/forum"));
    QCOMPARE(label.text(), QString("See <a href='forum'>the forum</a>"));   // colour dropped
}

void TestLinks::textWrapping()
{
    QvAdvancedTextBrowser label;
    label.setText("a", QColor(Qt::green));
    QCOMPARE(label.text(), QString("<font color='#ff0000'>a</font>"));
    // An alignment takes effect at the next setText and lasts for later ones. Only its horizontal
    // part reaches the markup, as a div placed outside any font tag.
    label.setTextAlignment(Qt::AlignRight | Qt::AlignTop);
    label.setText("b");
    QCOMPARE(label.text(), QString("<div align=right>b</div>"));
    label.setTextAlignment(Qt::AlignHCenter);
    label.setText("c", Qt::red);
    QCOMPARE(label.text(), QString("<div align=center><font color='#ff0000'>c</font></div>"));
    // A null text is ignored, so the label keeps "c". rawText gives the text without the div and
    // font wrapping.
    label.setText(QString());
    QCOMPARE(label.rawText(), QString("c"));
}

void TestLinks::boxLayout()
{
    auto *box = new QvAdvancedMessageBox(nullptr, "Title", "Short", "Close", QString());
    QPointer<QvAdvancedMessageBox> guard(box);
    // The height of wrapped text depends on the font, so a second label with the same text and
    // width supplies the expected value. With 20 added each way, the text area is 300 + 20 = 320
    // wide, and the box is 320 + 50 = 370.
    QLabel measure;
    measure.setText(box->textBrowser()->text());
    measure.setMinimumWidth(300);
    measure.setWordWrap(true);
    measure.adjustSize();
    const QSize text(measure.width() + 20, measure.height() + 20);
    QCOMPARE(text.width(), 320);
    QCOMPARE(box->size(), QSize(370, text.height() + 100));
    QCOMPARE(box->textBrowser()->geometry(), QRect(QPoint(25, 30), text));
    QPushButton *close = box->button(0);
    QVERIFY(close && !box->button(1));
    QCOMPARE(close->x(), (370 - close->width()) / 2);
    QCOMPARE(close->y(), box->height() - close->height() - 20);
    QVERIFY(!close->isEnabled());
    box->setText(QString());
    QCOMPARE(box->textBrowser()->rawText(), QString("Short"));
    box->unlock("Longer message");
    QCOMPARE(box->textBrowser()->rawText(), QString("Longer message"));
    QVERIFY(close->isEnabled());
    delete box;
}

void TestLinks::twoButtons()
{
    auto box = new QvAdvancedMessageBox(nullptr, "T", "Short", "A", "B");
    box->button(0)->resize(80, 30);
    box->button(1)->resize(120, 30);
    // The positions are read after this call, once both widths are set. The row takes 80 + 20 +
    // 120 = 220, so it starts at (370 - 220) / 2 = 75, and the second button at 75 + 80 + 20 =
    // 175.
    box->setButtonVisible(1, true);
    QCOMPARE(box->width(), 370);
    QCOMPARE(box->button(0)->x(), 75);
    QCOMPARE(box->button(1)->x(), 175);
    box->setButtonVisible(0, false);
    QCOMPARE(box->button(1)->x(), 0);
    delete box;
}

void TestLinks::closingRules()
{
    auto *box = new QvAdvancedMessageBox(nullptr, "T", "Text", "Close", "Go");
    QPointer<QvAdvancedMessageBox> guard(box);
    // showModal returns at once, unlike exec, so the test can go on acting on the open box.
    box->showModal();
    QVERIFY(!box->button(0)->isEnabled());
    box->close();                      // refused until unlocked
    QVERIFY(box->isVisible());
    QTest::keyClick(box, Qt::Key_Escape);
    QVERIFY(box->isVisible());
    box->reject();
    QVERIFY(box->isVisible());
    box->unlock();
    QSignalSpy clicked(box, &QvAdvancedMessageBox::clicked);
    box->button(1)->click();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).toInt(), 1);
    // The deletion happens in the event loop, which QTRY_VERIFY keeps running until the pointer
    // turns null.
    QTRY_VERIFY(!guard);               // deleted on close
}

void TestLinks::execReturnsTheButton_data()
{
    QTest::addColumn<int>("action");   // 0 / 1: click that button; -1: the close box
    QTest::newRow("close") << 0;
    QTest::newRow("launch anyway") << 1;
    QTest::newRow("close box") << -1;
}

void TestLinks::execReturnsTheButton()
{
    QFETCH(int, action);
    ScriptedAnswerer answerer;
    // The handler runs while exec is waiting and plays the user. click() does nothing on a
    // disabled button, so the "close" row also needs button 0 to be enabled by then.
    answerer.push([action](const ModalQuestion &q) {
        auto *box = qobject_cast<QvAdvancedMessageBox *>(q.dialog);
        box->show();
        if (action >= 0)
            box->button(action)->click();
        else
            box->close();
        return ModalAnswer();
    });
    QPointer<QvAdvancedMessageBox> box = new QvAdvancedMessageBox(nullptr, "Pavoline", "Unreachable",
                                                                  "Close", "Launch");
    QCOMPARE(box->exec(), action);
    QTRY_VERIFY(!box);
}

QTEST_MAIN(TestLinks)
#include "test_links.moc"
