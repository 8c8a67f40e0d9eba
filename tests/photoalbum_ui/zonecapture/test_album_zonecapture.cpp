/*
 * Checks how a rectangle drawn in an area becomes the text of an album zone, and how the side on
 * which a selector lies decides the anchoring of both selector and image. The functions under test
 * take plain rectangles and flags, so no widget, site or shared state is needed. The side found
 * from two rectangles selects a request for each zone, and the request then tells the text
 * function which offsets and sizes to write in pixels and which in percent. The last test chains
 * these last two steps, while the first two check the text and the side alone.
 */
#include "components/photoalbum/ui/PhotoAlbumZoneCapture.h"

#include <QtTest>

class TestAlbumZoneCapture : public QObject
{
    Q_OBJECT
private slots:
    void zoneText_data();
    void zoneText();
    void selectorSide_data();
    void selectorSide();
    void anchoring_data();
    void anchoring();
};

// The align values number a grid of three by three, row by row: 0 is top-left, 4 the centre, 8
// bottom-right, and -1 stands for none. An anchored axis writes a pixel offset without a percent
// sign; an axis that is not anchored writes percent of the area.
void TestAlbumZoneCapture::zoneText_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<bool>("relative");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("alignX");
    QTest::addColumn<bool>("alignY");
    QTest::addColumn<bool>("widthPx");
    QTest::addColumn<bool>("heightPx");
    QTest::addColumn<QString>("text");
    const QSize area(400, 300);
    const QRect box(20, 30, 100, 50);
    // 20 / 400 = 5%, 30 / 300 = 10%, 100 / 400 = 25% and 50 / 300 = 16.6667%: percentages carry
    // six significant digits.
    QTest::newRow("percent of the area") << area << box << false << 4 << true << true << false << false
                                         << "x:5%;y:10%;lx:25%;ly:16.6667%;align:4;";
    // Offsets run from the area's far edges to the box's far edges: 20 + 100 - 400 = -280 and 30 +
    // 50 - 300 = -220. Sizes are then percent of the room left before that edge: 100 / (400 - 280)
    // = 83.3333% and 50 / (300 - 220) = 62.5%.
    QTest::newRow("bottom-right anchored") << area << box << true << 8 << true << true << false << false
                                           << "x:-280;y:-220;lx:83.3333%;ly:62.5%;align:8;";
    // The offset goes from centre to centre: 20 + 50 - 200 = -130. A centred width stays a share
    // of the whole area, 25%, and the row axis, not anchored, keeps plain percentages.
    QTest::newRow("centre column only") << area << box << true << 4 << true << false << false << false
                                        << "x:-130;y:10%;lx:25%;ly:16.6667%;align:4;";
    // The room is what lies past the offset: 100 / (400 - 20) = 26.3158% and 50 / (300 - 30) =
    // 18.5185%.
    QTest::newRow("top-left anchored: room beside the offset")
        << area << box << true << 0 << true << true << false << false
        << "x:20;y:30;lx:26.3158%;ly:18.5185%;align:0;";
    QTest::newRow("width in pixels whatever the alignment")
        << area << box << true << 8 << true << true << true << false << "x:-280;y:-220;lx:100;ly:62.5%;align:8;";
    QTest::newRow("sizes in pixels, not relative")
        << area << box << false << -1 << false << false << true << true << "x:5%;y:10%;lx:100;ly:50;align:-1;";
    // An odd area: its half is truncated, the zone's half is not.
    QTest::newRow("odd area centre") << QSize(401, 301) << QRect(150, 100, 101, 51) << true << 4 << true << true
                                     << true << true << "x:0.5;y:-24.5;lx:101;ly:51;align:4;";
    // With align -1 the result equals the plain percent form, although relative and both axis
    // flags are set.
    QTest::newRow("align none ignores anchoring") << area << box << true << -1 << true << true << false << false
                                                  << "x:5%;y:10%;lx:25%;ly:16.6667%;align:-1;";
    // An area without size would divide by zero, so each percentage is written as 0%.
    QTest::newRow("empty area writes no infinity") << QSize(0, 0) << QRect(0, 0, 10, 10) << false << -1 << false
                                                   << false << false << false << "x:0%;y:0%;lx:0%;ly:0%;align:-1;";
}

void TestAlbumZoneCapture::zoneText()
{
    QFETCH(QSize, area);
    QFETCH(QRect, box);
    QFETCH(bool, relative);
    QFETCH(int, align);
    QFETCH(bool, alignX);
    QFETCH(bool, alignY);
    QFETCH(bool, widthPx);
    QFETCH(bool, heightPx);
    QFETCH(QString, text);
    // The members are filled by position and most are bool, so two swapped values would still
    // compile.
    PhotoAlbumZoneTextRequest request{relative, align, alignX, alignY, widthPx, heightPx};
    QCOMPARE(photoAlbumZoneText(area, box, request), text);
}

// A selector wider than it is high can be at the top or bottom; otherwise it can be at the left or
// right.
void TestAlbumZoneCapture::selectorSide_data()
{
    QTest::addColumn<QRect>("selector");
    QTest::addColumn<QRect>("image");
    QTest::addColumn<bool>("keepsSize");
    QTest::addColumn<PhotoAlbumSelectorSide>("side");
    const QRect image(50, 100, 300, 180);
    QTest::newRow("wide above") << QRect(50, 0, 300, 80) << image << true << PhotoAlbumSelectorSide::Top;
    QTest::newRow("wide below") << QRect(50, 290, 300, 60) << QRect(50, 10, 300, 250) << true
                                << PhotoAlbumSelectorSide::Bottom;
    QTest::newRow("tall right") << QRect(360, 0, 40, 300) << QRect(0, 0, 340, 300) << true
                                << PhotoAlbumSelectorSide::Right;
    QTest::newRow("tall left") << QRect(0, 0, 40, 300) << image << true << PhotoAlbumSelectorSide::Left;
    // The selector reaches x = 80 while the image starts at 50, so the two overlap. It still
    // counts as left because it begins before the image does.
    QTest::newRow("square counts as vertical") << QRect(0, 0, 80, 80) << image << true
                                               << PhotoAlbumSelectorSide::Left;
    // Rows 120 to 220 lie inside the image's 100 to 280, so the selector is neither above nor
    // below.
    QTest::newRow("wide within the image's rows") << QRect(50, 120, 300, 100) << image << true
                                                  << PhotoAlbumSelectorSide::None;
    QTest::newRow("tall within the image's columns") << QRect(100, 100, 40, 150) << image << true
                                                     << PhotoAlbumSelectorSide::None;
    // The same rectangles as in the first row; the flag alone turns Top into None.
    QTest::newRow("not kept: always none") << QRect(50, 0, 300, 80) << image << false
                                           << PhotoAlbumSelectorSide::None;
}

void TestAlbumZoneCapture::selectorSide()
{
    QFETCH(QRect, selector);
    QFETCH(QRect, image);
    QFETCH(bool, keepsSize);
    QFETCH(PhotoAlbumSelectorSide, side);
    QCOMPARE(photoAlbumSelectorSide(selector, image, keepsSize), side);
}

void TestAlbumZoneCapture::anchoring_data()
{
    QTest::addColumn<PhotoAlbumSelectorSide>("side");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("image");
    // Selector (0, 0, 400, 60) above an image (0, 70, 400, 230) on 400 x 300,
    // or the mirrored and turned arrangements.
    QTest::newRow("top") << PhotoAlbumSelectorSide::Top << "x:0%;y:0;lx:100%;ly:60;align:1;"
                         << "x:0%;y:70;lx:100%;ly:100%;align:1;";
    // Both zones hang from the bottom edge: the selector's offset is 0 + 60 - 300 = -240 and the
    // image's is 70 + 230 - 300 = 0. The image's height is then 230 / 300 = 76.6667%, whereas at
    // the top it fills the 230 left under its offset, hence 100%.
    QTest::newRow("bottom") << PhotoAlbumSelectorSide::Bottom << "x:0%;y:-240;lx:100%;ly:60;align:7;"
                            << "x:0%;y:0;lx:100%;ly:76.6667%;align:7;";
    // For the side positions the pixels move to the horizontal axis: the selector keeps its width
    // of 400, and the vertical values are shares of the area, 60 / 300 = 20% and 70 / 300 =
    // 23.3333%.
    QTest::newRow("left") << PhotoAlbumSelectorSide::Left << "x:0;y:0%;lx:400;ly:20%;align:3;"
                          << "x:0;y:23.3333%;lx:100%;ly:76.6667%;align:3;";
    QTest::newRow("right") << PhotoAlbumSelectorSide::Right << "x:0;y:0%;lx:400;ly:20%;align:5;"
                           << "x:0;y:23.3333%;lx:100%;ly:76.6667%;align:5;";
    QTest::newRow("none") << PhotoAlbumSelectorSide::None << "x:0%;y:0%;lx:100%;ly:20%;align:-1;"
                          << "x:0%;y:23.3333%;lx:100%;ly:76.6667%;align:-1;";
}

void TestAlbumZoneCapture::anchoring()
{
    QFETCH(PhotoAlbumSelectorSide, side);
    QFETCH(QString, selector);
    QFETCH(QString, image);
    const QSize area(400, 300);
    // Both rectangles stay the same for each row, so differences in the text come from the
    // requests alone. The selector keeps its thickness in pixels while the image takes a share of
    // the room.
    QCOMPARE(photoAlbumZoneText(area, QRect(0, 0, 400, 60), photoAlbumSelectorRequest(side)), selector);
    QCOMPARE(photoAlbumZoneText(area, QRect(0, 70, 400, 230), photoAlbumImageRequest(side)), image);
}

QTEST_MAIN(TestAlbumZoneCapture)
#include "test_album_zonecapture.moc"
