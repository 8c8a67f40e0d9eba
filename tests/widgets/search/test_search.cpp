/*
 * Tests a rounded search field with a magnifying glass at the left and a clear button at the
 * right. Geometry is checked as fixed pixel rectangles at 240 x 22, by the widget mask and by
 * pixels of a grabbed image. Mouse events are sent straight to the search widget, which decides by
 * position whether the glass or the clear button was hit, while typing goes to its inner line
 * edit. The hint is checked to remain a placeholder that is never taken for search text.
 */
#include "widgets/search/RoundTextSearch.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void geometry();
    void capsulePath_data();
    void capsulePath();
    void hintIsNeverASearch();
    void clearButton();
    void glassAndMenu();

private:
    static void mouse(QWidget *w, QEvent::Type type, const QPoint &p)
    {
        // During a press the left button counts as held; on release the set of held buttons is
        // empty, as Qt reports it for real events.
        QMouseEvent e(type, p, w->mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
};

void TestSearch::geometry()
{
    RoundTextSearch search;
    search.resize(240, 22);
    QCOMPARE(search.sizeHint(), QSize(240, 22));
    QCOMPARE(search.glassRect(), QRect(5, 6, 17, 14));
    QCOMPARE(search.clearButtonRect(), QRect(222, 5, 13, 13));
    QVERIFY(search.onClearButton(QPoint(228, 11)));
    // (30, 11) is at the right height, but the glass area ends at x = 21, so only the horizontal
    // position rules it out.
    QVERIFY(!search.onGlass(QPoint(30, 11)));
    search.show();
    const QImage image = search.grab().toImage();
    // The capsule shape: the corners are cut away by the mask.
    QVERIFY(search.mask().contains(QPoint(120, 11)));
    QVERIFY(!search.mask().contains(QPoint(0, 0)));
    QVERIFY(!search.mask().contains(QPoint(239, 21)));
    // The glass circle's ring lies in the 8 x 8 square at (5, 6).
    QVERIFY(image.pixelColor(5, 10).lightness() < 160);
}

void TestSearch::capsulePath_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("radius");
    // The radius is half the shorter side: 22 / 2 = 11 here and 10 / 2 = 5 for the tall one. The
    // odd height 15 rounds down to 7.
    QTest::newRow("wide") << QRect(0, 0, 240, 22) << 11;
    QTest::newRow("tall") << QRect(0, 0, 10, 40) << 5;
    QTest::newRow("odd") << QRect(2, 3, 31, 15) << 7;
}

void TestSearch::capsulePath()
{
    QFETCH(QRect, rect);
    QFETCH(int, radius);
    const QPainterPath path = RoundTextSearch::roundedPath(rect);
    // The path starts on the right edge where the top right arc begins. QRect::right() is left +
    // width - 1, so the wide row starts at (239, 11).
    QCOMPARE(path.elementAt(0).x, qreal(rect.right()));
    QCOMPARE(path.elementAt(0).y, qreal(rect.top() + radius));
    const QRectF bounds = path.boundingRect();
    QCOMPARE(bounds.left(), qreal(rect.left()));
    QCOMPARE(bounds.top(), qreal(rect.top()));
    // A corner point is outside, the middle inside.
    QVERIFY(!path.contains(QPointF(rect.left() + 0.5, rect.top() + 0.5)));
    QVERIFY(path.contains(QRectF(rect).center()));
}

// Focus leaving an empty field shows the hint, but the hint is no search:
// nothing is reported and the field's text stays empty.
void TestSearch::hintIsNeverASearch()
{
    QWidget window;
    auto *search = new RoundTextSearch(&window);
    auto *other = new QLineEdit(&window);
    // Moved below the search field so that the two do not overlap in the window.
    other->move(0, 40);
    search->resize(240, 22);
    QSignalSpy changed(search, &RoundTextSearch::textChanged);
    window.show();
    window.activateWindow();
    // Focus changes take effect only in an active window, so the checks below would time out
    // without this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    search->lineEdit()->setFocus();
    QTRY_VERIFY(search->lineEdit()->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    // The field is entered and left a second time, because a hint stored as text would show up on
    // coming back to it.
    search->lineEdit()->setFocus();
    QTRY_VERIFY(search->lineEdit()->hasFocus());
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(search->text(), QString());
    QCOMPARE(search->lineEdit()->placeholderText(), QString("Search..."));
    QCOMPARE(search->lineEdit()->palette().color(QPalette::PlaceholderText), QColor("#8E8F8F"));
    QVERIFY(!search->hasSearchText());

    search->setDefaultText("Find a page");
    QCOMPARE(search->lineEdit()->placeholderText(), QString("Find a page"));
    QCOMPARE(search->text(), QString());
    QCOMPARE(changed.count(), 0);

    RoundTextSearch typed("word", "Look up", nullptr);
    // A text given to the constructor is a real search text and is kept apart from the hint passed
    // next to it.
    QCOMPARE(typed.text(), QString("word"));
    QCOMPARE(typed.defaultText(), QString("Look up"));
}

void TestSearch::clearButton()
{
    RoundTextSearch search;
    search.resize(240, 22);
    search.show();
    QSignalSpy edited(&search, &RoundTextSearch::textEdited);
    QTest::keyClicks(search.lineEdit(), "abc");
    QCOMPARE(edited.count(), 3);
    QVERIFY(search.hasSearchText());
    const QImage image = search.grab().toImage();
    QCOMPARE(image.pixelColor(224, 6).rgb(), QColor("#BABABA").rgb());   // the button's disc, away from the cross
    QSignalSpy changed(&search, &RoundTextSearch::textChanged);
    // The button rectangle covers x 222 to 234 and y 5 to 17, so this release hits it. Clearing
    // "abc" is one change, not three.
    mouse(&search, QEvent::MouseButtonRelease, QPoint(228, 11));
    QCOMPARE(search.text(), QString());
    QCOMPARE(changed.count(), 1);
    // On a platform that never activates the window no widget has focus at all, so that case is
    // accepted too.
    QVERIFY(search.lineEdit()->hasFocus() || QApplication::focusWidget() == nullptr);
    // A release elsewhere leaves the text.
    search.setText("x");
    mouse(&search, QEvent::MouseButtonRelease, QPoint(120, 11));
    QCOMPARE(search.text(), QString("x"));
}

void TestSearch::glassAndMenu()
{
    RoundTextSearch search("some text");
    search.resize(240, 22);
    search.show();
    // Without a menu a press on the glass selects the whole text, ready to be typed over.
    mouse(&search, QEvent::MouseButtonPress, QPoint(8, 10));
    QCOMPARE(search.lineEdit()->selectedText(), QString("some text"));

    QMenu menu;
    menu.addAction("Pages");
    search.setMenu(&menu);
    // Once a menu is set, the same press opens it. The call returns while the menu is still open,
    // so its visibility can be checked here.
    mouse(&search, QEvent::MouseButtonPress, QPoint(8, 10));
    QVERIFY(menu.isVisible());
    // Closed before the next press, so that a visible menu afterwards could only come from that
    // press.
    menu.close();
    mouse(&search, QEvent::MouseButtonPress, QPoint(120, 10));
    QVERIFY(!menu.isVisible());
}

QTEST_MAIN(TestSearch)
#include "test_search.moc"
