// The canvas previews of an album layout, checked by probing pixels: cells
// and empty slots of the selector, the navigation strip, the preview with
// its picture or placeholder, and the comment zone's sample text size.

#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"

#include <QPainter>
#include <QtTest>

#include <limits>

namespace {

const QColor selectorBg(0, 0, 128);
const QColor selection(255, 0, 0);
const QColor imageBorder(0, 255, 0);
const QColor navbar(0x12, 0x34, 0x56);

PhotoAlbumDesign probeDesign()
{
    PhotoAlbumDesign design;
    design.selector_bg_color = TmsrlColor(selectorBg);
    design.selector_border_color = TmsrlColor(selectorBg);
    design.selector_selection_color = TmsrlColor(selection);
    design.selector_images_border_color = TmsrlColor(imageBorder);
    design.selector_navbar_col_bg1 = TmsrlColor(navbar);
    design.selector_navbar_col_bg2 = TmsrlColor(navbar);
    design.selector_navbar_col_border = TmsrlColor(navbar);
    design.preview_bg_color = TmsrlColor(QColor(Qt::blue));
    return design;
}

// 40-pixel cells 4 pixels apart: a 180 x 100 thumbnail area under the band
// holds 4 x 2 cells starting at (14, 93).
PhotoAlbumLayoutSettings probeLayout()
{
    PhotoAlbumLayoutSettings layout;
    layout.thumbnail_size = 40;
    layout.thumbnail_size_is_percent = false;
    layout.selector_images_spacing = 10;
    return layout;
}

const QRect selectorZone(10, 50, 180, 135);

QImage canvas()
{
    QImage image(260, 220, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

QImage filled(const QColor &color, const QSize &size = QSize(8, 8))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

int share(const QImage &image, const QRect &rect, const QColor &color)
{
    int hits = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            hits += image.pixelColor(x, y) == color;
    return hits * 100 / (rect.width() * rect.height());
}

} // namespace

class TestAlbumPainting : public QObject
{
    Q_OBJECT
private slots:
    void selectorCells();
    void selectorWithoutImages();
    void zeroThumbnailSide();
    void hostileLayoutsPaintWhatCanBeSeen_data();
    void hostileLayoutsPaintWhatCanBeSeen();
    void stripOutsideTheZone();
    void mainImage();
    void commentText_data();
    void commentText();
    void includedComment();
};

void TestAlbumPainting::selectorCells()
{
    QImage image = canvas();
    QPainter painter(&image);
    const QStringList names{ "a", "b", "c" };
    const QMap<QString, QImage> thumbnails{ { "a", filled(Qt::yellow) }, { "c", filled(Qt::magenta) } };
    int count = 0;
    painter.setClipRect(QRect(0, 0, 100, 100));
    probeLayout().paintSelector(painter, probeDesign(), selectorZone, &count, &names, &thumbnails);
    // The clip in place before is given back.
    QCOMPARE(painter.clipBoundingRect(), QRectF(0, 0, 100, 100));
    painter.end();
    QCOMPARE(count, 8);
    QCOMPARE(image.pixelColor(14, 93), selection);          // first cell framed in the selection colour
    QCOMPARE(image.pixelColor(34, 113), QColor(Qt::yellow)); // its thumbnail
    QCOMPARE(image.pixelColor(58, 93), imageBorder);        // second cell's frame
    QCOMPARE(image.pixelColor(78, 113), QColor(Qt::lightGray)); // no thumbnail loaded
    QCOMPARE(image.pixelColor(122, 113), QColor(Qt::magenta));
    QCOMPARE(image.pixelColor(166, 113), selectorBg);       // empty slot: plain rectangle
    QCOMPARE(image.pixelColor(34, 157), selectorBg);
}

void TestAlbumPainting::selectorWithoutImages()
{
    QImage image = canvas();
    QPainter painter(&image);
    int count = 0;
    probeLayout().paintSelector(painter, probeDesign(), selectorZone, &count);
    painter.end();
    QCOMPARE(count, 8);
    for (const QPoint &cell : { QPoint(14, 93), QPoint(146, 137) }) {
        const QColor frame = cell == QPoint(14, 93) ? selection : imageBorder;
        QCOMPARE(image.pixelColor(cell), frame);
        QCOMPARE(image.pixelColor(cell + QPoint(20, 20)), QColor(Qt::lightGray));
    }
}

void TestAlbumPainting::zeroThumbnailSide()
{
    QImage image = canvas();
    QPainter painter(&image);
    PhotoAlbumLayoutSettings layout = probeLayout();
    layout.thumbnail_size = 0;
    int count = -5;
    layout.paintSelector(painter, probeDesign(), selectorZone, &count);
    painter.end();
    QCOMPARE(count, 1);
    // The background only: no cell anywhere in the area.
    QCOMPARE(share(image, QRect(12, 87, 176, 96), selectorBg), 100);
}

// Stored layouts of any values in a 1000 x 1000 album: the count never
// overflows, and the painting covers what a visitor would see in a bounded
// number of steps (1-pixel cells at -99 % spacing asked for 10^10 cells and
// never finished).
void TestAlbumPainting::hostileLayoutsPaintWhatCanBeSeen_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("count");
    QTest::addColumn<QPoint>("cellPixel");
    const int most = std::numeric_limits<int>::max();
    // The thumbnail area under the band is 1000 x 965 from (0, 35).
    QTest::newRow("1 px, -99 %") << 1 << -99 << most << QPoint(500, 500);
    QTest::newRow("1 px, -50 %") << 1 << -50 << 1000 * 965 * 4 << QPoint(700, 900);
    QTest::newRow("1 px, no spacing") << 1 << 0 << 1000 * 965 << QPoint(999, 999);
    QTest::newRow("2 px, -99 %") << 2 << -99 << most << QPoint(3, 40);
    QTest::newRow("3 px, no spacing") << 3 << 0 << 333 * 321 << QPoint(501, 501);
    QTest::newRow("10 px, -90 %") << 10 << -90 << 1000 * 965 << QPoint(990, 990);
}

void TestAlbumPainting::hostileLayoutsPaintWhatCanBeSeen()
{
    QFETCH(int, side);
    QFETCH(int, spacing);
    QFETCH(int, count);
    QFETCH(QPoint, cellPixel);
    PhotoAlbumLayoutSettings layout;
    layout.thumbnail_size = side;
    layout.thumbnail_size_is_percent = false;
    layout.selector_images_spacing = spacing;
    layout.orientation_nav_buttons = 1;
    const QRect album(0, 0, 1000, 1000);
    QImage image(1000, 1000, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    int painted = 0;
    layout.paintSelector(painter, probeDesign(), album, &painted);
    painter.end();
    QCOMPARE(painted, count);
    QCOMPARE(layout.visibleThumbnailCount(album), count);
    QCOMPARE(image.pixelColor(cellPixel), imageBorder);
    // Nothing outside the thumbnail area.
    QCOMPARE(share(image, QRect(0, 0, 200, 30), imageBorder), 0);
}

void TestAlbumPainting::stripOutsideTheZone()
{
    QImage image = canvas();
    QPainter painter(&image);
    PhotoAlbumLayoutSettings layout = probeLayout();
    layout.selector_has_increase_button = false;
    layout.selector_has_diaporama_button = false;
    layout.selector_has_navigation_buttons = false;
    PhotoAlbumDesign design = probeDesign();
    layout.paintSelector(painter, design, selectorZone);
    painter.end();
    if (qEnvironmentVariableIsSet("ALBUM_PAINT_DUMP"))
        image.save(qEnvironmentVariable("ALBUM_PAINT_DUMP"));
    // Four glyphs of 25 pixels, centred above the zone in the band's place.
    const QRect strip(50, 20, 100, 25);
    QCOMPARE(layout.navButtonsRect(selectorZone, 4), strip);
    QVERIFY(share(image, strip, navbar) > 30);
    QVERIFY(share(image, strip, Qt::white) > 3); // the glyphs
    QCOMPARE(share(image, QRect(0, 0, 260, 15), Qt::white), 100);

    // Without a band side there is no strip.
    QImage none = canvas();
    QPainter second(&none);
    layout.orientation_nav_buttons = 0;
    layout.paintSelector(second, design, selectorZone);
    second.end();
    QCOMPARE(share(none, QRect(0, 0, 260, 49), Qt::white), 100);
}

void TestAlbumPainting::mainImage()
{
    const QMap<QString, QImage> thumbnails{ { PhotoAlbumLayoutSettings::firstImageKey(), filled(Qt::red, QSize(100, 50)) } };
    PhotoAlbumDesign design = probeDesign();
    QImage image = canvas();
    QPainter painter(&image);
    PhotoAlbumLayoutSettings().paintMainImage(painter, design, QRect(0, 0, 200, 200), &thumbnails);
    painter.end();
    // Fitted to 200 x 100, less the 3-pixel border on each side.
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::red));
    QCOMPARE(image.pixelColor(100, 51), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(100, 30), QColor(Qt::white));

    // A border wider than half the fitted picture: the placeholder.
    design.preview_border_size = 60;
    QImage placeholder = canvas();
    QPainter second(&placeholder);
    PhotoAlbumLayoutSettings().paintMainImage(second, design, QRect(0, 0, 200, 200), &thumbnails);
    second.end();
    QCOMPARE(placeholder.pixelColor(30, 100), QColor(Qt::blue));
    QCOMPARE(placeholder.pixelColor(70, 70), QColor(Qt::gray));
    QCOMPARE(share(placeholder, QRect(0, 0, 200, 200), Qt::red), 0);
}

void TestAlbumPainting::commentText_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("expected");
    QTest::newRow("20 high, small font") << 20 << 12 << 12;
    QTest::newRow("20 high, large font") << 20 << 30 << 14;
    QTest::newRow("10 high") << 10 << 30 << 10;
}

void TestAlbumPainting::commentText()
{
    QFETCH(int, height);
    QFETCH(int, fontSize);
    PhotoAlbumDesign design = probeDesign();
    design.comment_font_size = fontSize;
    QImage image = canvas();
    QPainter painter(&image);
    PhotoAlbumLayoutSettings().paintCommentZone(painter, design, QRect(10, 10, 120, height));
    QTEST(painter.font().pixelSize(), "expected");
    painter.end();
    QVERIFY(share(image, QRect(12, 12, 116, height - 4), QColor(0xcc, 0xcc, 0xcc)) < 100);
}

void TestAlbumPainting::includedComment()
{
    // The comment band takes the bottom 15 % of the preview.
    PhotoAlbumLayoutSettings layout;
    layout.comment_included_align = 7;
    PhotoAlbumDesign design = probeDesign();
    design.comment_bg_color = TmsrlColor(QColor(Qt::cyan));
    design.comment_text_align = 0;
    QImage image = canvas();
    QPainter painter(&image);
    layout.paintPreviewZone(painter, design, QRect(0, 0, 200, 200));
    painter.end();
    QCOMPARE(image.pixelColor(100, 190), QColor(Qt::cyan));
    QCOMPARE(image.pixelColor(100, 100), QColor(Qt::gray));
}

QTEST_MAIN(TestAlbumPainting)
#include "test_album_painting.moc"
