/*
 * Checks a colour picker button, the pop-up it opens with a 39 by 9 colour matrix, and the strip
 * and dialog that offer theme colours. A typical test opens the pop-up with onChooseColor(),
 * reaches it through frame(), sends it synthetic mouse or key events or clicks child widgets found
 * by object name, and then reads the outcome from spies on the two colorChanged overloads. One
 * overload carries a plain QColor; the other carries a theme index, a palette role and an alpha
 * percentage. Where a click leads to a modal dialog, a ScriptedAnswerer must be holding the reply
 * before the click. Expected matrix colours come from the table below, expected theme shades from
 * WidgetPalette.
 */
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/ColorCtrlFrame.h"
#include "model/color/ColorPalette.h"
#include "widgets/colors/ThemeColorDialog.h"
#include "widgets/colors/ThemeColorWidget.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/colors/WidgetPalette.h"

#include "ScriptedAnswerer.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

// The web-safe matrix, row by row, as the pop-up must offer it.
static const char *const kMatrix[9] = {
    "ffffff ccffff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ccccff ffccff ffcccc ffcccc ffcccc ffcccc ffcccc ffcccc ffcccc ffcccc ffcccc ffffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc ccffcc 33cccc 66cccc 99cccc cccccc cccc99 cccc99 ffcc99 ffcc99",
    "cccccc 99ffff 99ccff 9999ff 9999ff 9999ff 9999ff 9999ff 9999ff 9999ff cc99ff ff99ff ff99cc ff9999 ff9999 ff9999 ff9999 ff9999 ff9999 ff9999 ffcc99 ffff99 ccff99 99ff99 99ff99 99ff99 99ff99 99ff99 99ff99 99ff99 99ffcc 3399cc 6699cc 9999cc cc99cc 00cc99 33cc99 66cc99 99cc99",
    "cccccc 66ffff 66ccff 6699ff 6666ff 6666ff 6666ff 6666ff 6666ff 9966ff cc66ff ff66ff ff66cc ff6699 ff6666 ff6666 ff6666 ff6666 ff6666 ff9966 ffcc66 ffff66 ccff66 99ff66 66ff66 66ff66 66ff66 66ff66 66ff66 66ff99 66ffcc 3366cc 6666cc 9966cc cc66cc 99cc66 99cc66 cccc66 cccc66",
    "999999 33ffff 33ccff 3399ff 3366ff 3333ff 3333ff 3333ff 6633ff 9933ff cc33ff ff33ff ff33cc ff3399 ff3366 ff3333 ff3333 ff3333 ff6633 ff9933 ffcc33 ffff33 ccff33 99ff33 66ff33 33ff33 33ff33 33ff33 33ff66 33ff99 33ffcc 3333cc 6633cc 9933cc cc33cc 00cc66 33cc66 66cc66 99cc66",
    "999999 00ffff 00ccff 0099ff 0066ff 0000ff 0000ff 0000ff 6600ff 9900ff cc00ff ff00ff ff00cc ff0099 ff0066 ff0033 ff0000 ff3300 ff6600 ff9900 ffcc00 ffff00 ccff00 99ff00 66ff00 00ff00 00ff00 00ff00 00ff66 00ff99 00ffcc 333399 663399 993399 cc3399 33cc33 66cc33 99cc33 cccc33",
    "666666 00cccc 00cccc 0099cc 0066cc 0033cc 0000cc 3300cc 6600cc 9900cc cc00cc cc00cc cc00cc cc0099 cc0066 cc0033 cc0000 cc3300 cc6600 cc9900 cccc00 cccc00 cccc00 99cc00 66cc00 33cc00 00cc00 00cc33 00cc66 00cc99 00cccc 339999 669999 999999 cc9999 339933 669933 999933 cc9933",
    "666666 009999 009999 009999 006699 003399 000099 330099 660099 990099 990099 990099 990099 990099 990066 990033 990000 993300 996600 999900 999900 999900 999900 999900 669900 339900 009900 009933 009966 009999 009999 336699 666699 996699 cc6699 339966 669966 999966 cc9966",
    "333333 006666 006666 006666 006666 003366 000066 330066 660066 660066 660066 660066 660066 660066 660066 660033 660000 663300 666600 666600 666600 666600 666600 666600 666600 336600 006600 006633 006666 006666 006666 336666 666666 996666 cc6666 336633 666633 996633 cc6633",
    "000000 003333 003333 003333 003333 003333 000033 330033 330033 330033 330033 330033 330033 330033 330033 330033 330000 333300 333300 333300 333300 333300 333300 333300 333300 333300 003300 003333 003333 003333 333333 333366 663366 993366 cc3366 663333 993333 cc3333 ff6633",
};

using Role = QPalette::ColorRole;

// Qt Test runs the private slots as tests in the order they are declared. The static helpers sit
// in a plain private section, so they are not taken for tests.
class TestColorPicker : public QObject
{
    Q_OBJECT

private slots:
    void matrixCellsHoldTheirColours();
    // Qt Test calls a slot ending in _data before the test of the same name, which then runs once
    // per row.
    void matrixArithmetic_data();
    void matrixArithmetic();
    void firstMatchingCellIsSelected();
    void newPickerWithoutColourIsCrossedOut();
    void choosingACellAppliesTheAlphaPercent();
    void sliderReportsContinuously();
    void sliderOnDynamicPickerReportsThemeColour();
    void transparentButton();
    void escapeClosesWithoutColour();
    void popUpStaysOnTheDesktop();
    void dynamicSwatchShowsTheThemeShade();
    void droppedColours();
    void customColourDialog();
    void grabToolTipText();
    void themeStripGeometry();
    void themeStripClicks();
    void themeDialogMarksAndChooses();
    void themeDialogReturnAndCancel();
    void themeButtonOfThePopUp();

private:
    // Reads the reference colour of a cell, with cells numbered row by row. Index 40 gives row 40
    // / 39 = 1 and column 40 % 39 = 1, which is 99ffff. The index must lie in 0 to 350, as there
    // is no check here.
    static QColor tableColor(int index)
    {
        const QStringList row = QString::fromLatin1(kMatrix[index / 39]).split(' ');
        return QColor("#" + row.at(index % 39));
    }
    // Delivers the event synchronously with sendEvent, so its effects can be checked on the next
    // statement. The set of held buttons is empty because the left button is already up when a
    // release is reported. The position is in the coordinates of w.
    static void release(QWidget *w, const QPoint &p)
    {
        QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Counterpart of release(): here the left button is also listed among the held buttons, as Qt
    // reports it during a press.
    static void press(QWidget *w, const QPoint &p)
    {
        QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    // Cells repeat every 10 pixels, so adding 5 lands in the middle, away from the separating
    // lines. Index 40 gives (15, 15).
    static QPoint cellCentre(int index) { return QPoint((index % 39) * 10 + 5, (index / 39) * 10 + 5); }
};

void TestColorPicker::matrixCellsHoldTheirColours()
{
    ColorCtrlFrame frame(nullptr, QColor(), true, true);
    // 351 is 39 columns times 9 rows.
    for (int i = 0; i < 351; ++i)
        QCOMPARE(frame.cellColor(i), tableColor(i));
    // Both neighbours of the valid range 0 to 350 must give an invalid colour instead of reading
    // past the table.
    QVERIFY(!frame.cellColor(351).isValid());
    QVERIFY(!frame.cellColor(-1).isValid());
    // Cells are separated by black lines at multiples of 10.
    const QImage matrix(":/images/img_matrice_colors.png");
    // 39 * 10 + 1 by 9 * 10 + 1: the extra pixel is the line that closes the last column and row.
    QCOMPARE(matrix.size(), QSize(391, 91));
    // Height 45 is halfway through the fifth row, so a black pixel here can only belong to a
    // vertical line. The next loop does the same for horizontal lines at x 15, in the middle of
    // the second column.
    for (int x = 0; x <= 390; x += 10)
        QCOMPARE(matrix.pixelColor(x, 45), QColor(Qt::black));
    for (int y = 0; y <= 90; y += 10)
        QCOMPARE(matrix.pixelColor(15, y), QColor(Qt::black));
    // The last pixel before the lines at 20 still has the colour of row 1, column 1, which is cell
    // 1 * 39 + 1 = 40.
    QCOMPARE(matrix.pixelColor(19, 19), tableColor(40));
}

void TestColorPicker::matrixArithmetic_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("cell");
    // The rows probe both sides of the cell borders: x 9 still belongs to cell 0 and x 10 starts
    // cell 1.
    QTest::newRow("origin") << QPoint(0, 0) << 0;
    QTest::newRow("inside first") << QPoint(9, 9) << 0;
    QTest::newRow("second column") << QPoint(10, 0) << 1;
    QTest::newRow("second row") << QPoint(0, 10) << 39;
    // Column 389 / 10 = 38 and row 89 / 10 = 8 give 8 * 39 + 38 = 350.
    QTest::newRow("last cell") << QPoint(389, 89) << 350;
    // The image has a closing line at x 390, but no cell belongs to it, since 390 / 10 = 39 is one
    // past the last column.
    QTest::newRow("right of matrix") << QPoint(390, 5) << -1;
    QTest::newRow("below matrix") << QPoint(5, 90) << -1;
    // Integer division rounds towards zero, so -1 / 10 would give column 0; a negative position
    // has to be told apart before dividing.
    QTest::newRow("negative") << QPoint(-1, 5) << -1;
}

void TestColorPicker::matrixArithmetic()
{
    QFETCH(QPoint, point);
    QFETCH(int, cell);
    ColorCtrlFrame frame(nullptr, QColor(), true, true);
    QCOMPARE(frame.cellAt(point), cell);
    // Only real cells have an origin to compare. Dividing and multiplying by 10 drops the last
    // digit, so the point (389, 89) expects (380, 80), the top-left corner on the separating
    // lines.
    if (cell >= 0) {
        QPoint origin;
        QVERIFY(frame.cellOrigin(cell, &origin));
        QCOMPARE(origin, QPoint(point.x() / 10 * 10, point.y() / 10 * 10));
    }
}

void TestColorPicker::firstMatchingCellIsSelected()
{
    struct Case { QColor color; int expected; };
    // ff6633 occurs twice in the table, at 3 * 39 + 18 = 135 and in the last cell, 350. The loop
    // stops at the first hit, and the picker must settle on the same one.
    int firstFf6633 = -1;
    for (int i = 0; i < 351 && firstFf6633 < 0; ++i)
        if (tableColor(i) == QColor("#ff6633"))
            firstFf6633 = i;
    // ccccff fills a run of cells starting at 2, so the lowest index is expected. The same colour
    // with alpha 10 must also give 2, which shows that matching ignores alpha. A colour outside
    // the matrix and an invalid colour both give -1.
    const Case cases[] = { { QColor("#ccccff"), 2 }, { QColor("#ffffff"), 0 },
                           { QColor(0xcc, 0xcc, 0xff, 10), 2 }, { QColor("#ff6633"), firstFf6633 },
                           { QColor("#123456"), -1 }, { QColor(), -1 } };
    for (const Case &c : cases) {
        ColorCtrlFrame frame(nullptr, c.color, true, true);
        QCOMPARE(frame.findCell(c.color), c.expected);
        // The selection is expected straight from the constructor argument, without the frame
        // being shown or clicked.
        QCOMPARE(frame.selectedCell(), c.expected);
    }
}

void TestColorPicker::newPickerWithoutColourIsCrossedOut()
{
    ColorControlPicker picker;
    // colorChanged is overloaded, so qOverload has to name the signature that is spied on.
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.resize(40, 40);
    QVERIFY(picker.hasNoColor());
    QCOMPARE(picker.alphaPercent(), 0);
    QVERIFY(picker.hasTransparentChoice());
    QVERIFY(picker.hasAlphaChoice());
    // grab() renders the widget into a pixmap without showing it, so the pixels can be read
    // without a window on screen.
    const QImage image = picker.grab().toImage();
    // Swatch rectangle (3,3) 33x33: its diagonal is drawn black, the rest shows the motif.
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::black));
    QCOMPARE(image.pixelColor(10, 10), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 6), QColor(Qt::white));     // the motif is tiled from R's corner
    QCOMPARE(image.pixelColor(5, 12), QColor(204, 204, 204));
    // Creating, resizing and painting the picker must not be reported as a choice.
    QCOMPARE(plain.count(), 0);
}

void TestColorPicker::choosingACellAppliesTheAlphaPercent()
{
    // An alpha of 102 out of 255 is exactly 40 percent, so the conversion to a percentage and back
    // loses nothing.
    ColorControlPicker picker(nullptr, QColor(0xcc, 0xcc, 0xff, 102));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.onChooseColor();
    // QPointer becomes null if the frame is deleted, so the checks after closing cannot read a
    // dangling pointer.
    QPointer<ColorCtrlFrame> frame = picker.frame();
    QVERIFY(frame);
    QCOMPARE(picker.alphaPercent(), 40);
    // Choosing the cell of the current colour still emits once. The matrix itself has no alpha, so
    // the 102 in the result comes from the picker's 40 percent.
    release(frame, cellCentre(2));            // the cell of the current colour
    QCOMPARE(plain.count(), 1);
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(0xcc, 0xcc, 0xff, 102));
    QVERIFY(frame->isClosed());

    // Puts the 40 percent back before the next choice. White differs from the current colour and
    // is expected fully opaque, not at 40 percent.
    picker.setColor(QColor(0xcc, 0xcc, 0xff, 102));
    picker.onChooseColor();
    release(picker.frame(), cellCentre(0));   // white
    QCOMPARE(plain.count(), 2);
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(255, 255, 255, 255));

    // A release outside the matrix closes without a colour.
    picker.onChooseColor();
    frame = picker.frame();
    // Row 170 lies below the matrix, which ends at 90. The count must stay at 2 while the frame
    // closes all the same.
    release(frame, QPoint(200, 170));
    QCOMPARE(plain.count(), 2);
    QVERIFY(frame->isClosed());
}

void TestColorPicker::sliderReportsContinuously()
{
    ColorControlPicker picker(nullptr, QColor(10, 20, 30));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.onChooseColor();
    ColorCtrlFrame *frame = picker.frame();
    auto *slider = frame->findChild<PickerTransparencySliderWidget *>("slider_opacity");
    // isHidden() tells whether the slider itself was hidden, whereas isVisible() would also depend
    // on its parents.
    QVERIFY(slider && !slider->isHidden());
    QCOMPARE(slider->slider()->value(), 100);
    // Setting the value emits synchronously. 50 percent of 255 is 127.5, and the expected alpha is
    // the truncated 127.
    slider->slider()->setValue(50);
    // Slider and spin box may both pass the change on, so the test fixes a minimum and the last
    // value, not an exact number of signals.
    QVERIFY(plain.count() >= 1);
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(10, 20, 30, 127));
    QCOMPARE(picker.alphaPercent(), 50);
    // Unlike a cell, the slider leaves the pop-up open so that the value can be adjusted further.
    QVERIFY(!frame->isClosed());
    frame->close();
}

void TestColorPicker::sliderOnDynamicPickerReportsThemeColour()
{
    ColorControlPicker picker;
    picker.enableDynamicColorManagement(true);
    // Theme colour 2 in its Dark shade, fully opaque. Index and role must survive the slider move
    // below, with only the percentage changing.
    picker.setDynamicColor(2, QPalette::Dark, 100);
    QSignalSpy theme(&picker, qOverload<int, Role, int>(&ColorControlPicker::colorChanged));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.onChooseColor();
    ColorCtrlFrame *frame = picker.frame();
    QVERIFY(!frame->findChild<QPushButton *>("bt_theme")->isHidden());
    frame->findChild<PickerTransparencySliderWidget *>("slider_opacity")->slider()->setValue(30);
    QVERIFY(theme.count() >= 1);
    QCOMPARE(theme.last(), QList<QVariant>({ 2, QVariant::fromValue(QPalette::Dark), 30 }));
    // A picker on a theme colour reports through the theme overload alone; a plain colour as well
    // would make a listener lose the link to the theme.
    QCOMPARE(plain.count(), 0);
    frame->close();
}

void TestColorPicker::transparentButton()
{
    ColorControlPicker picker(nullptr, QColor(200, 100, 50));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.onChooseColor();
    QPointer<ColorCtrlFrame> frame = picker.frame();
    frame->findChild<QPushButton *>("butTransparent")->click();
    QCOMPARE(plain.count(), 1);
    // Only the alpha drops to 0; red, green and blue are kept, so raising the alpha later can
    // bring the colour back.
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(200, 100, 50, 0));
    QCOMPARE(picker.alphaPercent(), 0);
    QVERIFY(frame->isClosed());

    // Without the alpha choice both ways to transparency disappear, the button and the slider. The
    // theme button is hidden for another reason: dynamic colour management was not enabled on this
    // picker.
    picker.setHasAlphaChoice(false);
    picker.onChooseColor();
    QVERIFY(picker.frame()->findChild<QPushButton *>("butTransparent")->isHidden());
    QVERIFY(picker.frame()->findChild<PickerTransparencySliderWidget *>("slider_opacity")->isHidden());
    QVERIFY(picker.frame()->findChild<QPushButton *>("bt_theme")->isHidden());
    picker.frame()->close();
}

void TestColorPicker::escapeClosesWithoutColour()
{
    ColorControlPicker picker(nullptr, QColor(200, 100, 50));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    picker.onChooseColor();
    QPointer<ColorCtrlFrame> frame = picker.frame();
    // onChooseColor() returns while the pop-up is still open, which is what lets the test send it
    // a key.
    QVERIFY(frame->isVisible());
    QTest::keyClick(frame, Qt::Key_Escape);
    // Escape may either hide the frame or delete it; the QPointer makes both outcomes testable.
    QVERIFY(!frame || !frame->isVisible());
    QCOMPARE(plain.count(), 0);
}

void TestColorPicker::popUpStaysOnTheDesktop()
{
    const QSize desktop = QGuiApplication::primaryScreen()->virtualGeometry().size();
    // The platform may shift a moved pop-up by its own frame margins: measure it.
    QWidget probe(nullptr, Qt::Popup);
    // The offset between the requested and the reported position is subtracted from the positions
    // compared below.
    probe.move(100, 100);
    probe.show();
    const QPoint shift = probe.pos() - QPoint(100, 100);
    probe.close();
    QWidget window;
    // A 60 by 60 window in the bottom right corner leaves no room for the pop-up below or to the
    // right of the button.
    window.setGeometry(desktop.width() - 60, desktop.height() - 60, 60, 60);
    // The window owns the picker, which is therefore deleted along with it at the end of the test.
    auto *picker = new ColorControlPicker(&window, Qt::red);
    picker->setGeometry(20, 20, 30, 25);
    window.show();
    // Global coordinates are dependable only once the window system has placed the window.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    picker->onChooseColor();
    ColorCtrlFrame *frame = picker->frame();
    const QPoint buttonTop = picker->mapToGlobal(QPoint(0, 0));
    // Horizontally the pop-up is pushed left until its right edge meets the desktop edge.
    // Vertically it flips, with its bottom ending where the button starts.
    QCOMPARE(frame->pos() - shift, QPoint(desktop.width() - frame->width(), buttonTop.y() - frame->height()));
    frame->close();

    window.move(0, 0);
    picker->onChooseColor();
    // With room available, the pop-up opens below the button. The button is 25 high, so y 24 is
    // its last pixel row and the two overlap by one pixel.
    QCOMPARE(picker->frame()->pos() - shift, picker->mapToGlobal(QPoint(0, 24)));
    picker->frame()->close();
}

void TestColorPicker::dynamicSwatchShowsTheThemeShade()
{
    ColorControlPicker picker;
    picker.enableDynamicColorManagement(true);
    // With role and percentage left out, the Light shade at 100 percent is expected.
    picker.setDynamicColor(3);
    QCOMPARE(picker.paletteIndex(), 3);
    QCOMPARE(picker.paletteRole(), QPalette::Light);
    QCOMPARE(picker.alphaPercent(), 100);
    QVERIFY(picker.hasDynamicColor());
    // The reference goes through the same palette lookup for this widget, so the test does not
    // depend on particular theme colours.
    const QColor light = WidgetPalette::of(&picker).dynamicColor(3, QPalette::Light);
    QCOMPARE(picker.displayedColor().rgb(), light.rgb());
    picker.resize(40, 40);
    const QImage image = picker.grab().toImage();
    // A pixel near the corner of the swatch, clear of the letter in the middle, shows the bare
    // shade.
    QCOMPARE(image.pixelColor(6, 6).rgba(), light.rgba());
    // Counts dark pixels in the central 16 by 16 square. Fonts and smoothing differ between
    // systems, so a handful of dark pixels is enough and no exact shape is compared.
    int black = 0;
    for (int y = 12; y < 28; ++y)
        for (int x = 12; x < 28; ++x)
            black += image.pixelColor(x, y).lightness() < 60;
    QVERIFY(black > 3);   // the "D"

    // Switching the management off is enough to end the dynamic state; no plain colour has to be
    // set first.
    picker.enableDynamicColorManagement(false);
    QVERIFY(!picker.hasDynamicColor());
}

// The using declarations make the protected event handlers public, so the test can call them
// directly.
struct DropPicker : ColorControlPicker
{
    using ColorControlPicker::ColorControlPicker;
    using ColorControlPicker::dragEnterEvent;
    using ColorControlPicker::dropEvent;
};

void TestColorPicker::droppedColours()
{
    DropPicker picker(nullptr, QColor(0, 0, 0, 255));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));
    // Runs enter and drop in the order a real drag would. The mime data is a local that outlives
    // both events, which only point to it.
    auto drop = [&](const QColor &c) {
        QMimeData mime;
        mime.setColorData(c);
        QDropEvent e(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        picker.dragEnterEvent(&enter);
        QVERIFY(enter.isAccepted());
        picker.dropEvent(&e);   // outside a real drag, the application would not route a drop
    };
    // With no alpha choice the dropped alpha of 50 is discarded and the colour arrives opaque.
    picker.setHasAlphaChoice(false);
    drop(QColor(1, 2, 3, 50));
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(1, 2, 3, 255));
    picker.setHasAlphaChoice(true);   // alpha percent from the opaque colour: 100
    // Sets 60 percent through a theme colour. The opaque colour dropped next takes over that
    // percentage, 255 * 0.6 = 153, and the index falls back to -1 because a plain colour has
    // replaced the theme colour.
    picker.setDynamicColor(0, QPalette::NoRole, 60);
    drop(QColor(1, 2, 3));
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(1, 2, 3, 153));
    QCOMPARE(picker.paletteIndex(), -1);
}

void TestColorPicker::customColourDialog()
{
    ScriptedAnswerer answerer;
    ColorControlPicker picker(nullptr, QColor(10, 20, 30));
    QSignalSpy plain(&picker, qOverload<const QColor &>(&ColorControlPicker::colorChanged));

    // The reply has to be queued before the click, because the colour question is asked and
    // answered inside click().
    answerer.pushColor(QColor(40, 50, 60, 128));
    picker.onChooseColor();
    QPointer<ColorCtrlFrame> frame = picker.frame();
    frame->findChild<QToolButton *>("butCustom")->click();
    QVERIFY(frame->isClosed());
    QCOMPARE(answerer.asked().last().kind, ModalQuestion::Color);
    QVERIFY(answerer.asked().last().alpha);
    // The dialog starts from the colour the picker currently holds.
    QCOMPARE(answerer.asked().last().color, QColor(10, 20, 30));
    // The answer passes through a whole percentage: 128 * 100 / 255 is 50 after rounding, and 50
    // percent of 255 gives 127. An alpha can therefore come back one step lower than it was
    // chosen.
    QCOMPARE(picker.alphaPercent(), 50);
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(40, 50, 60, 127));

    // An invalid colour stands for a cancelled dialog. The count stays at 1, the signal of the
    // first round.
    answerer.pushColor(QColor());   // cancelled
    picker.onChooseColor();
    picker.frame()->findChild<QToolButton *>("butCustom")->click();
    QCOMPARE(plain.count(), 1);

    picker.setColor(QColor());
    // Without the alpha choice the question must also be asked without an alpha option.
    picker.setHasAlphaChoice(false);
    answerer.pushColor(QColor(7, 8, 9));
    picker.onChooseColor();
    picker.frame()->findChild<QToolButton *>("butCustom")->click();
    QVERIFY(!answerer.asked().last().alpha);
    QCOMPARE(answerer.asked().last().color, QColor(Qt::white));   // no colour starts from white
    QCOMPARE(plain.last().at(0).value<QColor>(), QColor(7, 8, 9));
    QCOMPARE(picker.alphaPercent(), 100);
}

void TestColorPicker::grabToolTipText()
{
    // Six non-breaking spaces on the sampled colour form the patch. The colour is written as
    // lower-case hex, followed by the position exactly as passed in.
    QCOMPARE(ColorCtrlFrame::grabToolTip(QColor(0x12, 0xab, 0xef), QPoint(5, 70)),
             QString("<span style=\"background-color:#12abef;\">&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                     "</span>&nbsp;<span><b>Press&nbsp;a&nbsp;key&nbsp;to&nbsp;select&nbsp;a&nbsp;Color"
                     "</b><br>#12abef (x:5 y:70)</span>"));
}

void TestColorPicker::themeStripGeometry()
{
    ThemeColorWidget strip;
    // Five theme colours share 386 pixels at 386 / 5 = 77 each, leaving one uncovered pixel on the
    // right. The upper row takes 60 percent of the height, 66 of 111, and the shades get the
    // remaining 45.
    strip.resize(386, 111);
    strip.show();
    // Five base colours come first, followed by four shades for each of them: 5 + 5 * 4 = 25.
    QCOMPARE(strip.cells().size(), 25);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(strip.cells().at(i).rect, QRect(77 * i, 0, 77, 66));
        QCOMPARE(strip.cells().at(i).role, QPalette::NoRole);
    }
    // A shade is 77 / 4 = 19 wide, so four of them cover 76 pixels and the next group starts at
    // 77, not 76. For k = 5 this means colour 1, Midlight, at x 96.
    const int lowerX[8] = { 0, 19, 38, 57, 77, 96, 115, 134 };
    const Role roles[4] = { QPalette::Light, QPalette::Midlight, QPalette::Dark, QPalette::Mid };
    for (int k = 0; k < 8; ++k) {
        const ThemeColorWidget::Cell &cell = strip.cells().at(5 + k);
        QCOMPARE(cell.rect, QRect(lowerX[k], 66, 19, 45));
        QCOMPARE(cell.index, k / 4);
        QCOMPARE(cell.role, roles[k % 4]);
        QCOMPARE(cell.color, WidgetPalette::of(&strip).dynamicColor(k / 4, roles[k % 4]));
    }

    // A site of one theme colour.
    const WidgetPalette::Finder before = WidgetPalette::install([](const QWidget *) {
        ColorPalette one;
        one.setColors({ Qt::red });
        return one;
    });
    // A failing QCOMPARE returns from the test at once. The guard restores the previous finder on
    // that path too, so later tests do not see the one-colour palette.
    const auto restore = qScopeGuard([before] { WidgetPalette::install(before); });
    strip.resize(100, 50);
    // One base colour and its four shades. At 100 by 50 the upper cell is 30 high and a shade 25
    // wide, so the last shade starts at x 75.
    QCOMPARE(strip.cells().size(), 5);
    QCOMPARE(strip.cells().at(0).rect, QRect(0, 0, 100, 30));
    QCOMPARE(strip.cells().at(4).rect, QRect(75, 30, 25, 20));
}

void TestColorPicker::themeStripClicks()
{
    ThemeColorWidget strip;
    strip.resize(386, 111);
    strip.show();
    QSignalSpy spy(&strip, &ThemeColorWidget::colorChanged);
    // The five cells end at 5 * 77 = 385, so the last covered x is 384.
    press(&strip, QPoint(385, 10));   // uncovered right margin
    QCOMPARE(spy.count(), 0);
    // 100 / 77 = 1, and y 10 is in the upper row, which offers the unshaded colours.
    press(&strip, QPoint(100, 10));
    QCOMPARE(spy.last(), QList<QVariant>({ 1, QVariant::fromValue(QPalette::NoRole) }));
    // Colour 1 starts at 77 and its second shade at 77 + 19 = 96; y 80 is below the border at 66.
    press(&strip, QPoint(96 + 4, 80));
    QCOMPARE(spy.last(), QList<QVariant>({ 1, QVariant::fromValue(QPalette::Midlight) }));
    // The pressed cell stays marked until the button is released, wherever that happens; here the
    // release falls on a different cell.
    QVERIFY(!strip.currentRect().isNull());
    release(&strip, QPoint(0, 0));
    QVERIFY(strip.currentRect().isNull());
}

void TestColorPicker::themeDialogMarksAndChooses()
{
    ColorControlPicker picker;
    picker.enableDynamicColorManagement(true);
    picker.setDynamicColor(2, QPalette::Dark, 30);
    QSignalSpy theme(&picker, qOverload<int, Role, int>(&ColorControlPicker::colorChanged));
    ThemeColorDialog dialog(nullptr, &picker);
    ThemeColorWidget *strip = dialog.colorsWidget();
    // The same size as in the strip tests, so the cell positions worked out there hold here too.
    QCOMPARE(strip->geometry(), QRect(30, 140, 386, 111));
    dialog.show();
    const QImage image = strip->grab().toImage();
    // Dark cell of colour 2: x from 154 + 38 = 192, y 66, 19 x 45; its diagonal, drawn from the
    // top-left corner over the outline, in the inverse colour.
    const QColor dark = WidgetPalette::of(strip).dynamicColor(2, QPalette::Dark);
    const QColor inverse(255 - dark.red(), 255 - dark.green(), 255 - dark.blue());
    QCOMPARE(image.pixelColor(192, 66).rgba(), inverse.rgba());
    // Ten across and forty down is well below the diagonal of the 19 by 45 cell, so the plain
    // shade shows.
    QCOMPARE(image.pixelColor(192 + 10, 66 + 40).rgba(), dark.rgba());
    // The press alone chooses: it emits, accepts the dialog and closes it. The new colour is
    // reported at 100 percent, not at the 30 percent of the colour it replaces.
    press(strip, QPoint(10, 10));
    QCOMPARE(theme.count(), 1);
    QCOMPARE(theme.last(), QList<QVariant>({ 0, QVariant::fromValue(QPalette::NoRole), 100 }));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());

    ColorControlPicker plainPicker(nullptr, Qt::red);
    ThemeColorDialog plainDialog(nullptr, &plainPicker);
    // This dialog is not shown, so the strip is given its size explicitly; the pixel position
    // below relies on it.
    plainDialog.colorsWidget()->resize(386, 111);
    const QImage plainImage = plainDialog.colorsWidget()->grab().toImage();
    // The picker holds a plain red, so no cell is marked and the corner pixel has the shade
    // itself, not its inverse.
    QCOMPARE(plainImage.pixelColor(192, 66).rgba(), dark.rgba());
}

void TestColorPicker::themeDialogReturnAndCancel()
{
    ColorControlPicker picker(nullptr, Qt::red);
    picker.enableDynamicColorManagement(true);
    QSignalSpy theme(&picker, qOverload<int, Role, int>(&ColorControlPicker::colorChanged));
    {
        // The inner block destroys the first dialog before the second one is created for the same
        // picker.
        ThemeColorDialog dialog(nullptr, &picker);
        dialog.show();
        dialog.buttonBox()->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Cancel must not bring up the colour pop-up, in contrast to the return button below.
        QVERIFY(picker.frame() == nullptr);
    }
    ThemeColorDialog dialog(nullptr, &picker);
    dialog.show();
    dialog.returnButton()->click();
    QVERIFY(!dialog.isVisible());
    // The return button closes the dialog and leads back to the matrix pop-up of the picker.
    QVERIFY(picker.frame() && picker.frame()->isVisible());
    picker.frame()->close();
    // Neither way out of the dialog counts as choosing a colour.
    QCOMPARE(theme.count(), 0);
}

void TestColorPicker::themeButtonOfThePopUp()
{
    ScriptedAnswerer answerer;
    ColorControlPicker picker(nullptr, Qt::red);
    picker.enableDynamicColorManagement(true);
    QSignalSpy theme(&picker, qOverload<int, Role, int>(&ColorControlPicker::colorChanged));
    // The function runs while the modal question is being asked, and plays the user inside the
    // dialog.
    answerer.push([](const ModalQuestion &q) {
        auto *dialog = qobject_cast<ThemeColorDialog *>(q.dialog);
        ModalAnswer a;
        // If another kind of dialog turns up, the default answer is returned and the checks after
        // the click fail.
        if (!dialog)
            return a;
        dialog->show();
        // 320 / 77 = 4, so this presses the fifth base colour. The press accepts the dialog, and
        // its result is handed on as the answer.
        press(dialog->colorsWidget(), QPoint(320, 10));
        a.code = dialog->result();
        return a;
    });
    picker.onChooseColor();
    picker.frame()->findChild<QPushButton *>("bt_theme")->click();
    QCOMPARE(answerer.asked().last().kind, ModalQuestion::Dialog);
    QCOMPARE(theme.count(), 1);
    QCOMPARE(theme.last(), QList<QVariant>({ 4, QVariant::fromValue(QPalette::NoRole), 100 }));
    // The picker started with a plain red; choosing in the dialog has turned it into a theme
    // colour.
    QVERIFY(picker.hasDynamicColor());
    picker.frame()->close();
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// after it.
QTEST_MAIN(TestColorPicker)
#include "test_colorpicker.moc"
