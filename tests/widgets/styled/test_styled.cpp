/*
 * Tests the image-drawn button, the group that lines such buttons up as segments, the shaded label
 * and a few helpers for dialogs, fonts and window positions. Drawing is checked by grabbing a
 * widget and comparing single pixels with the border and centre images from the resources. A group
 * decides the size, position and first or last role of its buttons, and works them out again when
 * one is added or destroyed or the orientation changes. The expected coordinates follow from those
 * segment sizes.
 */
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/StylizedLabel.h"
#include "widgets/styled/WidgetUtils.h"

#include <QDialog>
#include <QVBoxLayout>
#include <QApplication>
#include <QFontInfo>
#include <QtTest>

class TestStyled : public QObject
{
    Q_OBJECT

private slots:
    void loneButtonLook();
    void segmentsOfAGroup();
    void emptyGroupSizeHint();
    void groupAlignment_data();
    void groupAlignment();
    void iconModeFollowsTheButtonState_data();
    void iconModeFollowsTheButtonState();
    void destroyedSegmentLeavesTheGroup();
    void verticalGroup();
    void labelLook();
    void utilities();
};

static QImage segmentImage(const char *name)
{
    // Both sides of a pixel comparison are brought to ARGB32, so equal colours have equal values
    // whatever format the file was stored in.
    return QImage(QString(":/styled_button/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32);
}

void TestStyled::loneButtonLook()
{
    StylizedButton button;
    QCOMPARE(button.size(), QSize(28, 23));
    QCOMPARE(button.minimumSize(), QSize(28, 23));
    QVERIFY(button.firstSegment() && button.lastSegment());
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage start = segmentImage("left_border1");
    const QImage middle = segmentImage("center1");
    // The right border is the left one mirrored, so there is no separate image to compare with.
    const QImage end = start.mirrored(true, false);
    QCOMPARE(start.size(), QSize(4, 22));
    // The first and last rows of the 22 px high images are left out of the comparison.
    for (int y = 1; y < 21; ++y) {
        QCOMPARE(image.pixel(2, y), start.pixel(2, y));
        // With 4 px borders on a 28 px button the middle covers x 4 to 23, and the right border
        // starts at 24.
        QCOMPARE(image.pixel(4, y), middle.pixel(0, y));
        QCOMPARE(image.pixel(23, y), middle.pixel(1, y));
        QCOMPARE(image.pixel(24, y), end.pixel(0, y));
        QCOMPARE(image.pixel(26, y), end.pixel(2, y));
    }
}

void TestStyled::segmentsOfAGroup()
{
    StylizedGroupButton group;
    group.resize(200, 23);
    auto *a = new StylizedButton;
    auto *b = new StylizedButton;
    auto *c = new StylizedButton;
    group.addButton(a);
    group.addButton(b);
    group.addButton(b);   // twice: one entry
    group.addButton(c);
    QCOMPARE(group.buttons().size(), 3);
    // Sizes of the segments; the widgets keep their minimum of 28 and the
    // later segment covers the spare column.
    QCOMPARE(a->buttonSize().width(), 27);
    QCOMPARE(b->buttonSize().width(), 26);
    QCOMPARE(c->buttonSize().width(), 26);
    QCOMPARE(a->x(), 0);
    QCOMPARE(b->x(), 27);
    QCOMPARE(c->x(), 53);
    QCOMPARE(group.sizeHint(), QSize(79, 23));
    // The group assigns the roles by position; a button on its own is both first and last.
    QVERIFY(a->firstSegment() && !a->lastSegment());
    QVERIFY(!b->firstSegment() && !b->lastSegment());
    QVERIFY(c->lastSegment() && !c->firstSegment());
}

void TestStyled::emptyGroupSizeHint()
{
    // With no button to measure, the group still asks for a fixed size, which is turned round for
    // the vertical orientation.
    QCOMPARE(StylizedGroupButton(nullptr, Qt::Horizontal).sizeHint(), QSize(30, 23));
    QCOMPARE(StylizedGroupButton(nullptr, Qt::Vertical).sizeHint(), QSize(23, 30));
}

void TestStyled::groupAlignment_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QPoint>("origin");
    QTest::newRow("left") << int(Qt::AlignLeft) << QPoint(0, 0);
    // Three buttons take 27 + 26 + 26 = 79 px of the 200, so right alignment starts at 200 - 79 =
    // 121.
    QTest::newRow("right top") << int(Qt::AlignRight | Qt::AlignTop) << QPoint(121, 0);
    // The spare space is halved and rounded down: (200 - 79) / 2 gives 60 and (50 - 23) / 2 gives
    // 13.
    QTest::newRow("centre") << int(Qt::AlignHCenter | Qt::AlignVCenter) << QPoint(60, 13);
    // Without a horizontal flag the buttons start at the left, as they start at the top without a
    // vertical one.
    QTest::newRow("vcenter") << int(Qt::AlignVCenter) << QPoint(0, 13);
    QTest::newRow("bottom") << int(Qt::AlignBottom) << QPoint(0, 27);
}

void TestStyled::groupAlignment()
{
    QFETCH(int, alignment);
    QFETCH(QPoint, origin);
    StylizedGroupButton group;
    group.resize(200, 50);
    for (int i = 0; i < 3; ++i)
        group.addButton(new StylizedButton);
    // Writing the member directly moves nothing, so the layout has to be updated by hand
    // afterwards.
    group.m_alignment = Qt::Alignment(alignment);
    group.updateLayout();
    QCOMPARE(group.buttons().first()->pos(), origin);
}

void TestStyled::iconModeFollowsTheButtonState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("normal") << "normal" << QColor(Qt::green);
    QTest::newRow("checked") << "checked" << QColor(Qt::blue);
    QTest::newRow("disabled") << "disabled" << QColor(Qt::red);
}

void TestStyled::iconModeFollowsTheButtonState()
{
    QFETCH(QString, state);
    QFETCH(QColor, expected);
    auto filled = [](const QColor &c) { QPixmap p(16, 16); p.fill(c); return p; };
    QIcon icon;
    // The button uses the On pixmap while it is unchecked and the Off pixmap while it is checked,
    // so green is expected for the normal row and blue for the checked one.
    icon.addPixmap(filled(Qt::green), QIcon::Normal, QIcon::On);
    icon.addPixmap(filled(Qt::blue), QIcon::Normal, QIcon::Off);
    icon.addPixmap(filled(Qt::red), QIcon::Disabled, QIcon::Off);
    // Yellow is expected in no row: it would show that the button had picked the Active mode for a
    // state that should not use it.
    icon.addPixmap(filled(Qt::yellow), QIcon::Active, QIcon::On);
    StylizedButton button;
    button.setIcon(icon);
    button.setCheckable(true);
    if (state == "checked")
        button.setChecked(true);
    if (state == "disabled")
        button.setEnabled(false);
    const QImage image = button.grab().toImage();
    // Middle area x 4..23, y 0..21: the 16 x 16 icon starts at (6, 3).
    QCOMPARE(image.pixelColor(13, 11), expected);
    if (state == "checked") {
        // The pressed look: its middle image is tiled where the icon leaves room.
        const QImage middle = segmentImage("center2");
        QCOMPARE(image.pixel(5, 10), middle.pixel(0, 10));
    }
}

void TestStyled::destroyedSegmentLeavesTheGroup()
{
    StylizedGroupButton group;
    auto *a = new StylizedButton;
    auto *b = new StylizedButton;
    group.addButton(a);
    group.addButton(b);
    QVERIFY(!a->lastSegment());
    // The group must notice the deletion by itself; otherwise it would keep a dangling pointer,
    // and the button left would still be drawn with an open right end.
    delete b;
    QCOMPARE(group.buttons().size(), 1);
    QVERIFY(a->firstSegment() && a->lastSegment());
    // As the only segment left, the button gets back the full size of a lone button instead of the
    // 27 px of a first segment.
    QCOMPARE(a->buttonSize(), QSize(28, 23));
}

void TestStyled::verticalGroup()
{
    StylizedGroupButton group(nullptr, Qt::Vertical);
    group.resize(50, 200);
    group.addButton(new StylizedButton);
    group.addButton(new StylizedButton);
    // Across the group's direction the buttons are centred: (50 - 23) / 2 rounds down to 13. Along
    // it they follow each other at 0 and 27.
    QCOMPARE(group.buttons().at(0)->pos(), QPoint(13, 0));
    QCOMPARE(group.buttons().at(0)->buttonSize(), QSize(23, 27));
    QCOMPARE(group.buttons().at(1)->pos(), QPoint(13, 27));
    QCOMPARE(group.buttons().at(1)->buttonSize(), QSize(23, 26));
    QCOMPARE(group.sizeHint(), QSize(23, 53));
    // Changing the orientation lays the buttons out again at once: the second segment goes from 23
    // x 26 to 26 x 23.
    group.setOrientation(Qt::Horizontal);
    QCOMPARE(group.buttons().at(1)->buttonSize(), QSize(26, 23));
}

void TestStyled::labelLook()
{
    StylizedLabel label;
    label.setText("Title");
    label.resize(120, 30);
    QCOMPARE(label.margin(), 2);
    QCOMPARE(label.indent(), 5);
    const QImage image = label.grab().toImage();
    QCOMPARE(image.pixelColor(60, 3).rgb(), QColor("#f6f7fa").rgb());   // above 0.2 h the first colour
    QCOMPARE(image.pixelColor(0, 15), QColor(Qt::gray));
    QCOMPARE(image.pixelColor(119, 15), QColor(Qt::gray));   // a drawn QRect ends one pixel past right()
    // The shading gets darker towards the bottom, so the red part near the lower edge is smaller
    // than the one higher up.
    QVERIFY(image.pixelColor(60, 28).red() < image.pixelColor(60, 10).red());
}

void TestStyled::utilities()
{
    QDialog dialog;
    dialog.resize(400, 300);
    const Qt::WindowFlags flags = dialog.windowFlags();
    fixDialogSize(&dialog);
    QCOMPARE(dialog.minimumSize(), QSize(400, 300));
    QCOMPARE(dialog.maximumSize(), QSize(400, 300));
    // The size is fixed through the minimum and maximum alone. Changing window flags on a visible
    // window would hide it.
    QCOMPARE(dialog.windowFlags(), flags);

    // A dialog with a parent and no size of its own, or one given less than
    // its layout needs: the layout's size wins.
    QWidget owner;
    // The first round leaves the child at its default size; the second gives it 50 x 20, far below
    // what its layout needs.
    for (bool resized : {false, true}) {
        QDialog child(&owner);
        auto *layout = new QVBoxLayout(&child);
        auto *field = new QWidget(&child);
        field->setMinimumSize(260, 140);
        layout->addWidget(field);
        if (resized)
            child.resize(50, 20);
        fixDialogSize(&child);
        // The layout adds its margins to the field's 260 x 140, and these depend on the style, so
        // only a lower bound is checked.
        QVERIFY2(child.minimumWidth() >= 260 && child.minimumHeight() >= 140,
                 qPrintable(QStringLiteral("%1 x %2").arg(child.minimumWidth()).arg(child.minimumHeight())));
        QCOMPARE(child.maximumSize(), child.minimumSize());
    }

    QWidget label;
    const QFont before = label.font();
    // 11 px was the dialogs' ordinary size: it is now the system font's, and
    // the other sizes keep their proportion to it.
    const qreal system = QFontInfo(QApplication::font()).pointSizeF();
    // The size is system * px / 11, so 11 gives the system's own size and 22 gives twice that.
    // Family and weight stay unless bold is asked for.
    setWidgetFont(&label, 11);
    QCOMPARE(label.font().pointSizeF(), system);
    QCOMPARE(label.font().family(), before.family());
    QCOMPARE(label.font().weight(), before.weight());
    setWidgetFont(&label, 22, true);
    QCOMPARE(label.font().pointSizeF(), 2 * system);
    QCOMPARE(label.font().weight(), QFont::Bold);

    QWidget reference;
    // Odd sides give the reference an exact middle pixel at (100, 50).
    reference.setGeometry(100, 100, 201, 101);
    reference.show();
    // The window system may still move the window until it is exposed, and the global position is
    // needed below.
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    QWidget window;
    window.resize(50, 30);
    centerOnWidget(&window, &reference);
    const QPoint centre = reference.mapToGlobal(QPoint(100, 50));
    // QRect::center() rounds down for even sizes: a 50 px wide window at x has its centre at x +
    // 24, and the position must allow for that.
    QCOMPARE(QRect(window.pos(), window.size()).center(), centre);
}

QTEST_MAIN(TestStyled)
#include "test_styled.moc"
