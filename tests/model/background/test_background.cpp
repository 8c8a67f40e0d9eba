/*
 * Checks the background settings of elements and pages in three ways: the CSS they give, the XML
 * they store and read back, and the border and cross they paint. CSS is written through a Build,
 * which supplies the stream and afterwards shows which images were queued. Painted shapes go onto
 * a transparent image and are checked pixel by pixel, so an alpha of 0 means that nothing was
 * drawn there. Stored forms are read into a fresh object, from a file in a temporary folder or
 * straight from a string, and compared with what was set.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/generation/GenerationStream.h"
#include "model/background/BackgroundProperties.h"
#include "model/color/ColorPalette.h"
#include "model/background/IdeSettings.h"
#include "model/background/PageProperties.h"
#include "TestTools.h"

#include <QImage>
#include <algorithm>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The three objects a toCss() call needs. The context is given the generation's address and the
// stream the context's, and members are initialised in the order they are declared, so that order
// has to stay as it is.
struct Build
{
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    // The flag goes straight to the generation. backgroundCss passes true and expects its image
    // under "../$preview/"; pageCss passes false and expects the bare file name.
    explicit Build(bool preview)
        : generation(nullptr, "/out", preview)
        , context(&generation)
        , stream(&context, "home.wpml")
    {
    }
};

// Paints only the border of a background and returns the image for its pixels to be read. A null
// image means that paintBorder left a brush set on the painter.
QImage ring(const BackgroundProperties &background, const QRect &rect, bool scale)
{
    // The image reaches past the box, so paint outside it would not be cut off unseen. For a box
    // of 100 by 50 at the origin, right() is 99 and bottom() 49, which makes an image of 109 by
    // 59.
    QImage image(rect.right() + 10, rect.bottom() + 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    background.paintBorder(painter, rect, scale, ColorPalette());
    if (painter.brush().style() != Qt::NoBrush)
        return QImage(); // the painter must be left without a brush
    return image;
}

} // namespace

// The slots share no state: each builds its own objects, so they can be run singly or in another
// order.
class TestBackground : public QObject
{
    Q_OBJECT
private slots:
    void backgroundCss_data();
    void backgroundCss();
    void backgroundStoredOrderAndRoundTrip();
    void storedNumbersAreReadWithinTheirRanges_data();
    void storedNumbersAreReadWithinTheirRanges();
    void borderRing();
    void cross();
    void fixInvalidColors();
    void pageCss_data();
    void pageCss();
    void pageStoredForm();
    void transparentPageColourReadsBackWhite_data();
    void transparentPageColourReadsBackWhite();
    void workspaceAndEditingDefaults();
};

// The setup number picks the preparation in backgroundCss(): 0 leaves the defaults, 1 makes both
// gradient colours invalid, 2 does the same and adds a border, 3 sets image, colour and opacity.
// In the css column QString() and "" differ: the first asks for a null result, the second for one
// without text.
void TestBackground::backgroundCss_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("css");
    // The default colour is fully transparent but valid, so the background counts as visible and
    // still writes its colour.
    QTest::newRow("default") << 0 << true << "background-color:rgba(0,0,0,0);";
    QTest::newRow("no colour, image or border") << 1 << false << QString();
    QTest::newRow("border only") << 2 << true << "";
    // The space in the file name is encoded for the address. The opacity of 40 is written three
    // times, once as a percentage and twice as 0.40.
    QTest::newRow("image, colour, opacity")
        << 3 << true
        << "background-image:url(../$preview/bg%20a.png);background-color:#ff0000;"
           "filter:alpha(opacity=40);-moz-opacity:0.40;opacity:0.40;";
}

void TestBackground::backgroundCss()
{
    QFETCH(int, setup);
    QFETCH(bool, visible);
    QFETCH(QString, css);
    BackgroundProperties background;
    // Both colours have to go, because the default ones are valid and would keep the background
    // visible. With setup 2 the border is then the only thing left to see.
    if (setup == 1 || setup == 2) {
        background.gradient().col1 = TmsrlColor();
        background.gradient().col2 = TmsrlColor();
    }
    if (setup == 2)
        background.setBorderSize(1);
    if (setup == 3) {
        ImageReference image("bg a.png");
        background.setImage(image);
        background.image().setSynchroPublication("bg a.png");
        background.setColor(Qt::red);
        background.setOpacity(40);
    }
    Build build(true);
    QCOMPARE(background.isVisible(), visible);
    const QString result = background.toCss(&build.stream);
    QCOMPARE(result, css);
    // QCOMPARE takes a null and an empty QString as equal, so the difference needs a check of its
    // own.
    if (css.isNull())
        QVERIFY(result.isNull());
}

// Saves a background with most fields changed, checks the order of the elements in the file, then
// loads it into a second object.
void TestBackground::backgroundStoredOrderAndRoundTrip()
{
    QTemporaryDir dir;
    BackgroundProperties background;
    background.setBorderBlur(3);
    background.setBorderSize(2);
    background.setCornerSize(8);
    background.setShadow(true);
    background.image().setRef("a.jpg");
    background.borderColor().setDynamicColor(1, 17, 60);
    const QString path = dir.filePath("bg.xml");
    QVERIFY(background.saveFile(path, "background"));
    // An outside parser has to accept the file too, so an error shared by our writer and reader
    // does not go unnoticed.
    QCOMPARE(TestTools::run("xmllint", { "--noout", path }).exitCode, 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Holds where each element starts in the text, in the order expected. If the positions are
    // already ascending, the file has that order; an element that is missing gives -1.
    QStringList order;
    for (const char *name : { "<bg_image>", "<opacity ", "<corner_size ", "<border_size ",
                              "<border_color>", "<has_shadow ", "<border_blur ", "<gradient>" })
        order << QString::number(text.indexOf(QLatin1String(name)));
    QStringList sorted = order;
    // The positions are kept as text but must be compared as numbers: as text, "100" would come
    // before "20".
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.toInt() < b.toInt();
    });
    QVERIFY2(!order.contains("-1") && order == sorted, qPrintable(text));

    BackgroundProperties back;
    QVERIFY(back.loadFile(path, "background"));
    QVERIFY(back.isEqual(background));
    // Of the three values given to setDynamicColor(1, 17, 60), the written form shows the first
    // and the last.
    QCOMPARE(back.borderColor().toString(), QStringLiteral("@1:60"));
    QCOMPARE(back.borderBlur(), 3);
}

// Stored numbers beyond what the sheet offers are read within its ranges, each
// with one warning naming the file and the field (a blur of a million froze the
// canvas; 2^30 crashed it).
void TestBackground::storedNumbersAreReadWithinTheirRanges_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected"); // -1: no warning, the stored value stands
    QTest::newRow("blur a million") << "border_blur" << "1000000" << 20;
    QTest::newRow("blur 2^30") << "border_blur" << "1073741824" << 20;
    QTest::newRow("blur int max") << "border_blur" << "2147483647" << 20;
    // The lowest value a 32-bit int can hold, so it still converts and is then raised to 0.
    QTest::newRow("blur below int") << "border_blur" << "-2147483648" << 0;
    QTest::newRow("blur -1") << "border_blur" << "-1" << 0;
    // This does not fit an int. It must end at the upper limit of 20 like other large values, and
    // not at 0 like text that is no number.
    QTest::newRow("blur beyond int") << "border_blur" << "99999999999" << 20;
    QTest::newRow("blur not a number") << "border_blur" << "lots" << 0;
    // The limit itself belongs to the range: 20 stays 20 and gives no warning.
    QTest::newRow("blur at its end") << "border_blur" << "20" << -1;
    QTest::newRow("opacity 101") << "opacity" << "101" << 100;
    QTest::newRow("corner -3") << "corner_size" << "-3" << 0;
    QTest::newRow("border huge") << "border_size" << "100000" << 10000;
}

// Writes a file holding a single field, loads it, and checks the value, the warning and what is
// saved afterwards.
void TestBackground::storedNumbersAreReadWithinTheirRanges()
{
    QFETCH(QString, field);
    QFETCH(QString, stored);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("bg.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<background><%1 val=\"%2\"/></background>\n")
                   .arg(field, stored).toUtf8());
    // Closing writes out the buffered text; loadFile opens the same path next.
    file.close();
    // This has to come before loadFile. An expected message that never arrives fails the test, so
    // the warning is required and not just silenced. The path is escaped because its dots would
    // otherwise match any character.
    if (expected >= 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path) + ".*" + field
                                                              + ".*outside the range.*read as " + QString::number(expected)));
    BackgroundProperties background;
    QVERIFY(background.loadFile(path, "background"));
    const int value = field == "border_blur" ? background.borderBlur()
                      : field == "opacity"   ? background.opacity()
                      : field == "corner_size" ? background.cornerSize()
                                               : background.borderSize();
    // Rows with -1 expect the stored number itself, so "20" must come back as 20.
    QCOMPARE(value, expected >= 0 ? expected : stored.toInt());
    // Saving over the same file must write the value as it was read: a stored blur of 1000000 goes
    // back as 20.
    QVERIFY(background.saveFile(path, "background"));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(QStringLiteral("<%1 val=\"%2\"/>").arg(field).arg(value).toUtf8()));
}

void TestBackground::borderRing()
{
    BackgroundProperties background;
    background.borderColor().setColor(QColor(0, 0, 255));

    // No border: nothing is drawn.
    QImage none = ring(background, QRect(0, 0, 100, 50), false);
    QCOMPARE(none.pixelColor(1, 25).alpha(), 0);

    // A border thicker than half the box fills all of it.
    background.setBorderSize(10);
    // Two borders of 10 need 20 pixels and the box has 15, so they meet and no hole is left. The
    // pixel at (7, 7) is the middle of the box.
    QImage full = ring(background, QRect(0, 0, 15, 15), false);
    QCOMPARE(full.pixelColor(7, 7), QColor(0, 0, 255));

    // A ring: the border is painted, the hole is left empty.
    background.setBorderSize(5);
    background.setCornerSize(20);
    const QRect rect(0, 0, 100, 50);
    for (bool scale : { false, true }) {
        QImage image = ring(background, rect, scale);
        // With a border of 5 on a box of 100 by 50, (50, 2) lies in the top edge, (2, 25) in the
        // left edge and (50, 25) in the middle of the hole.
        QCOMPARE(image.pixelColor(50, 2), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(50, 25).alpha(), 0);
        QCOMPARE(image.pixelColor(2, 25), QColor(0, 0, 255));
        // Outside the rounded outer corner nothing is painted.
        QCOMPARE(image.pixelColor(1, 1).alpha(), 0);
    }

    // Scaling the inner radius changes the inner corners only; without
    // rounded corners the flag makes no difference.
    QVERIFY(ring(background, rect, true) != ring(background, rect, false));
    background.setCornerSize(0);
    QCOMPARE(ring(background, rect, true), ring(background, rect, false));

    // An invalid border colour draws nothing.
    background.borderColor() = TmsrlColor();
    // The border size is still 5 here, so the colour alone decides that nothing is drawn.
    QImage invalid = ring(background, rect, false);
    QCOMPARE(invalid.pixelColor(50, 2).alpha(), 0);
}

// The cross is upright with arms of five pixels: from (10, 10) it reaches 5 and 15 on both axes.
// Pixel (4, 10) is one step too far, and (12, 12) would be painted only by a diagonal cross.
void TestBackground::cross()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    BackgroundProperties::drawCross(painter, QPointF(10, 10));
    painter.end();
    for (const QPoint &p : { QPoint(5, 10), QPoint(15, 10), QPoint(10, 5), QPoint(10, 15) })
        QCOMPARE(image.pixelColor(p), QColor(Qt::red));
    QCOMPARE(image.pixelColor(4, 10).alpha(), 0);
    QCOMPARE(image.pixelColor(12, 12).alpha(), 0);
}

// Invalid colours become black with alpha 0, which is a valid colour; the red one shows that valid
// colours are left alone.
void TestBackground::fixInvalidColors()
{
    BackgroundProperties background;
    background.gradient().col1 = TmsrlColor();
    background.borderColor() = TmsrlColor();
    background.gradient().col2.setColor(Qt::red);
    background.fixInvalidColors();
    QCOMPARE(background.gradient().col1.toQColor(), QColor(0, 0, 0, 0));
    QCOMPARE(background.borderColor().toQColor(), QColor(0, 0, 0, 0));
    QCOMPARE(background.gradient().col2.toQColor(), QColor(Qt::red));
}

// The queued column counts the images that toCss() leaves in the generation's queue.
void TestBackground::pageCss_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("css");
    QTest::addColumn<int>("queued");
    QTest::newRow("colour and fixed") << true << "" << "background-color:#0000ff;background-attachment:fixed;"
                                      << 0;
    QTest::newRow("with image") << true << "bg.png"
                                << "background-image:url(bg.png);background-color:#0000ff;"
                                   "background-attachment:fixed;"
                                << 1;
    // With the stream disabled no CSS is returned, but the image must still be queued, or the
    // unchanged page would lose it from the queue.
    QTest::newRow("unchanged page still queues") << false << "bg.png" << QString() << 1;
}

void TestBackground::pageCss()
{
    QFETCH(bool, enabled);
    QFETCH(QString, image);
    QFETCH(QString, css);
    QFETCH(int, queued);
    PageProperties page;
    page.color().setColor(QColor(0, 0, 255));
    page.setFixedBackground(true);
    if (!image.isEmpty()) {
        ImageReference reference(image);
        reference.setSynchroPublication(image);
        page.image() = reference;
    }
    Build build(false);
    // Must be set before toCss(), which takes the stream as it finds it.
    build.stream.setEnabled(enabled);
    const QString result = page.toCss(&build.stream);
    QCOMPARE(result, css);
    if (css.isNull())
        QVERIFY(result.isNull());
    QCOMPARE(build.generation.queuedImages().size(), queued);
}

// Fixes the exact text and order of the page's first elements, then reads a page back. No image is
// set at first, so no "<img>" element may appear.
void TestBackground::pageStoredForm()
{
    PageProperties page;
    page.setTemplateName("master.wtml");
    page.setHeadCode("<meta name=\"x\">");
    const QString xml = page.toXml("bk_properties");
    QVERIFY(!xml.contains("<img>"));
    // Only the beginning is compared, so elements after head_code are left open. The markup in the
    // head code is escaped, as it is stored in an attribute.
    QVERIFY2(xml.startsWith("<bk_properties>\n  <color>\n    <col val=\"ffffff\"/>\n  </color>\n"
                            "  <template_name val=\"master.wtml\"/>\n  <workspace>\n"
                            "    <size width=\"800\" height=\"1300\"/>\n"
                            "    <centered val=\"true\"/>\n  </workspace>\n"
                            "  <page_footer val=\"\"/>\n  <custom_page_name val=\"\"/>\n"
                            "  <head_code val=\"&lt;meta name=&quot;x&quot;&gt;\"/>\n"),
             qPrintable(xml));

    page.image().setRef("bg.jpg");
    PageProperties back;
    // The root name given to toXml() and fromXml() is the same, here a short one in place of
    // "bk_properties".
    QVERIFY(back.fromXml(page.toXml("p"), "p"));
    QCOMPARE(back.imageRef(), QStringLiteral("bg.jpg"));
    QCOMPARE(back.headCode(), QStringLiteral("<meta name=\"x\">"));
    QVERIFY(back.hasTemplate());
    QVERIFY(!back.hasPageFooter());
}

// A page colour with no opacity, or one that cannot be read, comes back as opaque white. The form
// "@1:0" is a colour reference followed by its opacity.
void TestBackground::transparentPageColourReadsBackWhite_data()
{
    QTest::addColumn<QString>("col");
    QTest::addColumn<QColor>("read");
    QTest::newRow("reference with opacity 0") << "@1:0" << QColor(Qt::white);
    QTest::newRow("invalid text") << "zz" << QColor(Qt::white);
    QTest::newRow("opaque") << "123456" << QColor(0x12, 0x34, 0x56);
}

void TestBackground::transparentPageColourReadsBackWhite()
{
    QFETCH(QString, col);
    QFETCH(QColor, read);
    PageProperties page;
    // The colour text is put into the attribute as it is, so rows must not hold quotes, "<" or
    // "&".
    QVERIFY(page.fromXml("<p><color><col val=\"" + col + "\"/></color></p>", "p"));
    QCOMPARE(page.color().toQColor(), read);
}

void TestBackground::workspaceAndEditingDefaults()
{
    PageWorkspace workspace;
    QCOMPARE(workspace.size(), QSize(800, 1300));
    QVERIFY(workspace.isCentered());
    IdeSettings settings;
    QVERIFY(settings.isMagnetismEnabled());
    QCOMPARE(settings.toXml("ide_settings"),
             QStringLiteral("<ide_settings>\n  <inter_comp_magnetism val=\"true\"/>\n</ide_settings>\n"));
    // False is the opposite of the default, so a fromXml() that read nothing would leave true and
    // be noticed.
    settings.setMagnetismEnabled(false);
    IdeSettings back;
    QVERIFY(back.fromXml(settings.toXml("i"), "i"));
    QVERIFY(!back.isMagnetismEnabled());
}

QTEST_MAIN(TestBackground)
#include "test_background.moc"
