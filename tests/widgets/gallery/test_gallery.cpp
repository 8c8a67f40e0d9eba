/*
 * Fills a grid of five rows with widgets, sets them to states that differ visibly, and grabs the
 * result as an image. Values are set before the window is shown; the message box is grabbed
 * separately and put into the grid as a picture once the window is exposed. The automatic check is
 * coarse: the image has to save and hold more than 50 different colours in a sample of its pixels.
 */
#include "widgets/code/HTMLSyntaxHighlighter.h"
#include "widgets/code/PlainTextHighlighter.h"
#include "widgets/colors/ColorControlPicker.h"
#include "widgets/colors/HarmonyCircleWidget.h"
#include "widgets/colors/ThemeColorWidget.h"
#include "widgets/colors/TransparencySlider.h"
#include "widgets/gradient/PickerGradientWidget.h"
#include "widgets/imagepicker/PickerImageWidget.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/misc/DetailledView.h"
#include "widgets/misc/Gauge.h"
#include "widgets/misc/Wheel.h"
#include "widgets/pickers/GroupTextAlignmentButtonWidget.h"
#include "widgets/search/RoundTextSearch.h"
#include "widgets/styled/StylizedLabel.h"

#include "model/gradient/QvGradient.h"

#include <QGridLayout>
#include <QLabel>
#include <QTextEdit>
#include <QtTest>

// Builds one window with the toolkit's main widgets and saves its picture as
// widgets_gallery.png in the test's working folder, for a person to look at.
class TestGallery : public QObject
{
    Q_OBJECT

private slots:
    void gallery();
};

void TestGallery::gallery()
{
    // The widgets below are created without a parent; adding them to the grid makes them children
    // of this window, which deletes them at the end of the test.
    QWidget window;
    window.setWindowTitle("Widget toolkit");
    auto *grid = new QGridLayout(&window);

    auto *title = new StylizedLabel;
    title->setText("Styled label");
    grid->addWidget(title, 0, 0, 1, 3);

    auto *pickers = new QWidget;
    auto *row = new QHBoxLayout(pickers);
    // Four pickers side by side show an opaque colour, a translucent one with alpha 120 of 255, no
    // valid colour at all, and a dynamic colour given by number.
    auto *plain = new ColorControlPicker(nullptr, QColor(200, 40, 40));
    plain->setFixedSize(30, 30);
    auto *translucent = new ColorControlPicker(nullptr, QColor(40, 120, 200, 120));
    translucent->setFixedSize(30, 30);
    auto *none = new ColorControlPicker(nullptr, QColor());
    none->setFixedSize(30, 30);
    auto *dynamic = new ColorControlPicker;
    dynamic->enableDynamicColorManagement(true);
    dynamic->setDynamicColor(3);
    dynamic->setFixedSize(30, 30);
    row->addWidget(plain);
    row->addWidget(translucent);
    row->addWidget(none);
    row->addWidget(dynamic);
    auto *align = new GroupTextAlignmentButtonWidget;
    align->setMinimumSize(90, 23);
    align->setValue(Qt::AlignHCenter);
    row->addWidget(align);
    grid->addWidget(pickers, 1, 0);

    auto *slider = new TransparencySlider;
    slider->setValue(60);
    grid->addWidget(slider, 1, 1);

    auto *search = new RoundTextSearch;
    search->setFixedSize(240, 22);
    search->setText("gallery");
    grid->addWidget(search, 1, 2);

    auto *strip = new ThemeColorWidget;
    strip->setFixedSize(386, 111);
    strip->setSelectedColor(2, QPalette::Dark);
    grid->addWidget(strip, 2, 0);

    auto *gradient = new PickerGradientWidget;
    gradient->setFixedSize(160, 100);
    // Nothing outside is bound; the gradient to show is passed in afterwards as XML text.
    gradient->bindValue(nullptr, nullptr, nullptr, nullptr);
    QvGradient g;
    // Without this flag the picker would hide its gradient editor and its second colour.
    g.has_gradient = true;
    g.col1.setColor(QColor(250, 200, 40));
    g.col2.setColor(QColor(40, 80, 220, 200));
    gradient->setXmlValue(QvGradient(g).toXml("dump", true));
    grid->addWidget(gradient, 2, 1);

    // Gets no image, so the picture shows the picker's empty face.
    auto *image = new PickerImageWidget;
    image->setFixedSize(120, 90);
    grid->addWidget(image, 2, 2);

    // The sample mixes markup, a PHP block and two kinds of comment, with a "$" both outside and
    // inside the PHP part.
    auto *code = new PlainTextHighlighter("<p class=\"note\">$5</p>\n<?php echo $name; // greet ?>\n<!-- a comment -->");
    HTMLSyntaxHighlighter::attach("html", code);
    code->setFixedHeight(90);
    grid->addWidget(code, 3, 0);

    auto *gauge = new Gauge;
    // 35 of 100 MiB puts the gauge at 35 percent. The maximum, 104857600, still fits a 32-bit int.
    gauge->setMax(100 * 1024 * 1024);
    gauge->setValue(35 * 1024 * 1024);
    grid->addWidget(gauge, 3, 1);

    auto *wheel = new WheelSpinBox;
    wheel->setValue(135);
    grid->addWidget(wheel, 3, 2);

    auto *harmony = new HarmonyCircleWidget;
    harmony->setFixedSize(160, 160);
    harmony->setColor(QColor(40, 160, 90));
    harmony->setHarmonyColors({ QColor(200, 60, 60), QColor(60, 60, 200) });
    grid->addWidget(harmony, 4, 0);

    auto *details = new DetailledView;
    details->setDetailWidget(new QTextEdit("Detail text"));
    details->setDetailled(true);
    grid->addWidget(details, 4, 1);

    // This dialog is not opened. It is drawn into a pixmap further down, so the test does not wait
    // for an answer.
    StylizedMessageBox box(nullptr, QPixmap(":/images/infos.png"), "Delete the page?",
                           "The page and its components are removed.", QString());
    box.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    box.setDefaultButton(QDialogButtonBox::No);
    auto *boxPicture = new QLabel;
    grid->addWidget(boxPicture, 4, 2);

    window.resize(1000, 560);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A dialog that was not shown has not been laid out yet, and grab() draws it at its current
    // size, so it is first brought to the size its content asks for.
    box.adjustSize();
    boxPicture->setPixmap(box.grab());
    // The new pixmap changes the label's size; this runs the event loop so that the grid can
    // settle and repaint before the window is grabbed.
    QTest::qWait(50);

    const QImage picture = window.grab().toImage();
    QVERIFY(picture.save("widgets_gallery.png"));
    QSet<QRgb> colours;
    // Every seventh pixel both ways is enough: at 1000 x 560 that makes 143 x 80 = 11440 samples.
    for (int y = 0; y < picture.height(); y += 7)
        for (int x = 0; x < picture.width(); x += 7)
            colours.insert(picture.pixel(x, y));
    // A blank or barely painted window would have just a handful of colours.
    QVERIFY(colours.size() > 50);
}

QTEST_MAIN(TestGallery)
#include "test_gallery.moc"
