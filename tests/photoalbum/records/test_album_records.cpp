// The album's stored records: zone lengths and zones (text forms, pixel
// boxes), layout settings (stored form, page-data block, templates, cells),
// the design and its palettes, pictures and their collection (crops,
// published names, page-data block), and the album data itself (key order,
// old keys, folder, formats, copies).

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "model/color/ColorPalette.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "model/site/SitePage.h"
#include "model/visitor/ProjectVisitor.h"
#include "TestTools.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// Malformed XML and a root without children both give an empty list, so a comparison with a named
// list fails in either case. Callers compare whole lists, which makes the order of the stored keys
// part of what they check.
QStringList childNames(const QString &xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        return {};
    QStringList names;
    // The walk stays on the root's direct children in document order; keys nested deeper, such as
    // the parts of a stored zone, do not show up in the list.
    for (QDomElement e = document.documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// A short write counts as failure, since the byte count must match. The file closes when the
// object goes out of scope, so its content has left the buffer before a caller reads the path.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty result means well-formed; otherwise the text is what xmllint wrote to its error output.
// The option --noout keeps it from echoing the document, and the temporary folder disappears with
// the file on return.
QString lintXml(const QString &xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.xml"));
    writeFile(path, xml.toUtf8());
    const TestTools::RunResult r = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
    return r.exitCode == 0 ? QString() : QString::fromUtf8(r.err);
}

// An album with a unid and a page, of a given size.
std::unique_ptr<TmsrlDataPhotoAlbum> makeAlbum(const QSize &size = QSize(400, 320))
{
    auto album = std::make_unique<TmsrlDataPhotoAlbum>();
    // The unid k3 comes back in albumFolder(), where the expected folder names end in "_k3/". No
    // page is attached here; a test that needs one calls setPage() itself.
    album->fromXml(QStringLiteral("<dump><unid val=\"k3\"/></dump>"), QStringLiteral("dump"));
    album->setSize(size);
    // With border and corner at zero the content box equals the album's size. The last check of
    // imageFormats() rests on this: it takes 90% of 400 and 30% of 320 straight from the album's
    // dimensions.
    album->background().fromXml(QStringLiteral("<background><border_size val=\"0\"/><corner_size val=\"0\"/></background>"),
                                QStringLiteral("background"));
    return album;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot ending in _data
// first to fill the table for the slot of the same name. A new test must be declared here, and its
// table must follow that naming, or its rows are not found. The class has no fields, so tests
// share nothing and each builds its own records.
class TestAlbumRecords : public QObject
{
    Q_OBJECT
private slots:
    void zoneValueText_data();
    void zoneValueText();
    void zoneValueResolve_data();
    void zoneValueResolve();
    void zoneText_data();
    void zoneText();
    void zoneRect_data();
    void zoneRect();
    void zonesAreIndependentValues();

    void layoutStoredForm();
    void layoutBlock();
    void layoutGeometry_data();
    void layoutGeometry();
    void layoutTemplates();

    void designDefaultsAndStoredForm();
    void designPalettes();
    void designLines();

    void defaultCrops_data();
    void defaultCrops();
    void rotationTurnsBothCopies();
    void collectionEdits();
    void publishedNames();
    void imageBlockEscaping();

    void albumKeyOrder();
    void oldRandomKey_data();
    void oldRandomKey();
    void albumFolder_data();
    void albumFolder();
    void imageFormats();
    void albumCopy();
    void pluginCopyIsWhatReadingGives();

    void pluginInUse_data();
    void pluginInUse();
};

// --- Zone lengths -----------------------------------------------------------

void TestAlbumRecords::zoneValueText_data()
{
    // A row stores each value under the type of the expression, which must be that of its column.
    // Hence 90.0 and not 90 for the double column; string literals are turned into QString.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("script");
    // Bounds start at 10 and 20 to show which texts keep them.
    QTest::newRow("percent") << "90%" << 90.0 << true << 10 << 20 << "90%(10|20);" << "'90%(10|20)'";
    // The stored form ends in a semicolon and the script form is quoted without one. Bounds are
    // written as (min|max) behind the number, and left out when both are -1, as in the "12.5%"
    // row.
    QTest::newRow("bounded") << "50%(100|400)" << 50.0 << true << 100 << 400 << "50%(100|400);"
                             << "'50%(100|400)'";
    QTest::newRow("pixels") << "0" << 0.0 << false << 10 << 20 << "0(10|20);" << "'0(10|20)'";
    QTest::newRow("unbounded again") << "12.5%(-1|-1)" << 12.5 << true << -1 << -1 << "12.5%;" << "'12.5%'";
    // A bounds part that cannot be read whole is dropped, while the number in front of it still
    // counts: "50%(100|400" gives 50% with the earlier 10 and 20. Three bounds are treated the
    // same way.
    QTest::newRow("bounds cut short") << "50%(100|400" << 50.0 << true << 10 << 20 << "50%(10|20);"
                                      << "'50%(10|20)'";
    QTest::newRow("three bounds") << "7(1|2|3)" << 7.0 << false << 10 << 20 << "7(10|20);" << "'7(10|20)'";
    QTest::newRow("empty") << "" << 0.0 << false << 10 << 20 << "0(10|20);" << "'0(10|20)'";
    // Text that is no number reads as 0, yet the percent sign is still noticed, so the result is
    // "0%" and not "0".
    QTest::newRow("not a number") << "abc%" << 0.0 << true << 10 << 20 << "0%(10|20);" << "'0%(10|20)'";
    // Writing uses six significant digits, so 1234567 becomes 1.23457e+06 although the value in
    // memory stays exact. The bounds -1 and 0 are written because leaving them out takes -1 on
    // both sides.
    QTest::newRow("large") << "1234567" << 1234567.0 << false << -1 << 0 << "1.23457e+06(-1|0);"
                           << "'1.23457e+06(-1|0)'";
}

void TestAlbumRecords::zoneValueText()
{
    QFETCH(QString, text);
    PhotoAlbumZoneValue v;
    v.min = 10;
    v.max = 20;
    // These two rows need other starting bounds, and they are picked by row name. Renaming a row
    // in the table without changing the name here makes it start at 10 and 20 again.
    if (QString(QTest::currentDataTag()) == QLatin1String("unbounded again")
        || QString(QTest::currentDataTag()) == QLatin1String("large")) {
        v.min = -1;
        v.max = QString(QTest::currentDataTag()) == QLatin1String("large") ? 0 : -1;
    }
    // The bounds must be set before this call: fromString() overwrites them only when the text
    // carries a readable pair, and the kept values are what several rows look for.
    v.fromString(text);
    // QTEST compares with the column of the given name in the current row, so the expected values
    // need no QFETCH of their own.
    QTEST(v.value, "value");
    QTEST(v.is_percent, "percent");
    QTEST(v.min, "min");
    QTEST(v.max, "max");
    QTEST(v.toString(), "written");
    QTEST(v.toJsString(), "script");
}

void TestAlbumRecords::zoneValueResolve_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reference");
    QTest::addColumn<double>("expected");
    // Half of 1200 is 600, which the upper bound cuts to 400. In the next row half of 150 is 75,
    // which the lower bound lifts to 100.
    QTest::newRow("raised to max") << "50%(100|400)" << 1200 << 400.0;
    QTest::newRow("raised to min") << "50%(100|400)" << 150 << 100.0;
    // A bound of 0 means no bound. Were the maximum of 0 applied, the 75 would shrink to 0.
    QTest::newRow("zero bounds do not apply") << "50%(0|0)" << 150 << 75.0;
    QTest::newRow("pixels ignore the reference") << "33" << 1000 << 33.0;
    QTest::newRow("not rounded") << "33%" << 100 << 33.0;
    // The result keeps its fraction, 12.5% of 9 being 1.125. Rounding comes later, when a zone
    // turns its lengths into a pixel box.
    QTest::newRow("fraction") << "12.5%" << 9 << 1.125;
}

void TestAlbumRecords::zoneValueResolve()
{
    QFETCH(QString, text);
    QFETCH(int, reference);
    PhotoAlbumZoneValue v;
    v.fromString(text);
    QTEST(v.resolve(reference), "expected");
}

// --- Zones -----------------------------------------------------------------

void TestAlbumRecords::zoneText_data()
{
    // The two written forms differ: the stored one joins key:value pairs with semicolons and
    // closes with one, while the script one joins them with commas, quotes the four lengths and
    // leaves align as a bare number.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("script");
    QTest::newRow("selector default") << "x:0;y:0;lx:90%;ly:30%;align:1;" << "x:0;y:0;lx:90%;ly:30%;align:1;"
                                      << "x:'0',y:'0',lx:'90%',ly:'30%',align:1";
    QTest::newRow("bounded") << "x:10;y:5%;lx:50%(100|400);ly:200;align:8;"
                             << "x:10;y:5%;lx:50%(100|400);ly:200;align:8;"
                             << "x:'10',y:'5%',lx:'50%(100|400)',ly:'200',align:8";
    // A pair must split into exactly two pieces at the colon. "y:1:2" has three and is skipped, so
    // y keeps 0, and the unknown key q leaves no trace in either output.
    QTest::newRow("unknown key and double colon ignored") << "x:3;q:9;y:1:2;lx:4;ly:5;align:2;"
                                                          << "x:3;y:0;lx:4;ly:5;align:2;"
                                                          << "x:'3',y:'0',lx:'4',ly:'5',align:2";
    // A missing align reads as 0, which places the zone at the top left. The value -1 is something
    // else, no alignment, and is written out like any other.
    QTest::newRow("missing align is top left") << "x:0;y:0;lx:1;ly:1;" << "x:0;y:0;lx:1;ly:1;align:0;"
                                               << "x:'0',y:'0',lx:'1',ly:'1',align:0";
    QTest::newRow("later key wins") << "x:1;x:2%;y:0;lx:1;ly:1;align:-1;" << "x:2%;y:0;lx:1;ly:1;align:-1;"
                                    << "x:'2%',y:'0',lx:'1',ly:'1',align:-1";
}

void TestAlbumRecords::zoneText()
{
    QFETCH(QString, text);
    const PhotoAlbumLayoutZone z(text);
    QTEST(z.toString(), "written");
    QTEST(z.toJsObject(), "script");
    // The stored form gives the same zone back.
    PhotoAlbumLayoutZone back;
    // The stored form is taken from a temporary copy because z is const. Reading into a default
    // zone and comparing the whole objects shows that the text loses nothing for these rows.
    QVERIFY(back.fromXml(PhotoAlbumLayoutZone(z).toXml(QStringLiteral("zone")), QStringLiteral("zone")));
    QVERIFY(back == z);
}

void TestAlbumRecords::zoneRect_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("container");
    QTest::addColumn<QRect>("expected");
    const QRect box(0, 0, 1200, 700);
    // The align values 0 to 8 number a three by three grid row by row, so 1 is top centre. The box
    // is 90% of 1200 by 30% of 700, that is 1080 by 210, and half the spare width, (1200 - 1080) /
    // 2, gives x = 60.
    QTest::newRow("selector default") << "x:0;y:0;lx:90%;ly:30%;align:1;" << box << QRect(60, 0, 1080, 210);
    // Align 7 is bottom centre: the box is 960 by 455, the left edge is (1200 - 960) / 2 = 120 and
    // the top is 700 - 455 = 245.
    QTest::newRow("preview default") << "x:0;y:0;lx:80%;ly:65%;align:7;" << box << QRect(120, 245, 960, 455);
    QTest::newRow("text default") << "x:0;y:0;lx:30%;ly:30%;align:7;" << box << QRect(420, 490, 360, 210);
    // A pixel offset is taken off the container before a percent width is worked out: 50% of 1000
    // - 20 is 490, not 500. This keeps a wide zone from running past the far side by the offset.
    QTest::newRow("left, pixel offset, percent width") << "x:20;y:0;lx:50%;ly:10;align:0;"
                                                      << QRect(0, 0, 1000, 100) << QRect(20, 0, 490, 10);
    // At a right-hand alignment a negative offset moves the box inwards: 1000 - 100 - 10 = 890.
    QTest::newRow("right, negative offset") << "x:-10;y:0;lx:100;ly:10;align:2;" << QRect(0, 0, 1000, 100)
                                            << QRect(890, 0, 100, 10);
    // The size of the offset counts whatever its sign: 50% of 1000 - 10 is 495, and the left edge
    // is 1000 - 495 - 10 = 495. Align 5 centres the height, (100 - 10) / 2 = 45.
    QTest::newRow("right, percent width beside offset") << "x:-10;y:0;lx:50%;ly:10;align:5;"
                                                        << QRect(0, 0, 1000, 100) << QRect(495, 45, 495, 10);
    // A percent offset is a position measured from the container's top left, so align 8 has no
    // effect here. The width is then 10% of the full 1000, without the deduction that a pixel
    // offset brings.
    QTest::newRow("percent offset ignores alignment") << "x:10%;y:10%;lx:10%;ly:10%;align:8;"
                                                      << QRect(0, 0, 1000, 100) << QRect(100, 10, 100, 10);
    QTest::newRow("no alignment") << "x:5;y:6;lx:10;ly:10;align:-1;" << QRect(0, 0, 1000, 100)
                                  << QRect(5, 6, 10, 10);
    // The container's own corner is added at the end: the centred box sits at 50, 25 inside it,
    // and adding 100, 50 gives 150, 75.
    QTest::newRow("moved container") << "x:0;y:0;lx:50%;ly:50%;align:4;" << QRect(100, 50, 200, 100)
                                     << QRect(150, 75, 100, 50);
    // The spare 101 - 10 = 91 halves to 45.5, and the expected position is 45. Rounding it up
    // would shift the box by a pixel.
    QTest::newRow("odd centre truncates the half") << "x:0;y:0;lx:10;ly:10;align:4;" << QRect(0, 0, 101, 101)
                                                   << QRect(45, 45, 10, 10);
    // Lengths are rounded with halves going towards plus infinity, so 2.5 gives 3 while -2.5 gives
    // -2. Rounding halves away from zero would give -3 for the height.
    QTest::newRow("halves round up") << "x:0;y:0;lx:2.5;ly:-2.5;align:0;" << QRect(0, 0, 100, 100)
                                     << QRect(0, 0, 3, -2);
}

void TestAlbumRecords::zoneRect()
{
    QFETCH(QString, text);
    QFETCH(QRect, container);
    const PhotoAlbumLayoutZone z(text);
    const QRect first = z.rect(container);
    QTEST(first, "expected");
    // The same at every computation.
    QCOMPARE(z.rect(container), first);
}

void TestAlbumRecords::zonesAreIndependentValues()
{
    // Copies of a layout (the album takes them to compute sizes) carry their
    // zones by value: changing or computing one leaves the other alone.
    PhotoAlbumLayoutSettings layout;
    PhotoAlbumLayoutSettings copy = layout;
    copy.conf_rect_selector.fromString(QStringLiteral("x:0;y:0;lx:10;ly:10;align:0;"));
    QCOMPARE(layout.conf_rect_selector.toString(), QStringLiteral("x:0;y:0;lx:90%;ly:30%;align:1;"));
    // The result is declared outside the block so that it outlives the container it was computed
    // from; the comparison at the end shows that it depends on neither that container nor the
    // later computation.
    QRect computed;
    {
        const QRect temporary(0, 0, 1200, 700);
        computed = layout.conf_rect_selector.rect(temporary);
    }
    const PhotoAlbumLayoutSettings later = layout;
    // The copy computes from the stored percentages and not from the box found for the larger
    // container: 90% of 600 is 540, 30% of 350 is 105, and the left edge is (600 - 540) / 2 = 30.
    QCOMPARE(later.conf_rect_selector.rect(QRect(0, 0, 600, 350)), QRect(30, 0, 540, 105));
    QCOMPARE(computed, QRect(60, 0, 1080, 210));
}

// --- Layout settings -------------------------------------------------------

void TestAlbumRecords::layoutStoredForm()
{
    PhotoAlbumLayoutSettings layout;
    // The value 50 differs from the default on purpose, because this field has no key in the
    // stored form and must be seen to get lost.
    layout.size_nav_buttons = 50;
    layout.thumbnail_size = 64;
    layout.conf_rect_img.fromString(QStringLiteral("x:1;y:2;lx:33.3333%;ly:50%(10|500);align:4;"));
    const QString xml = layout.toXml(QStringLiteral("config"));
    // The whole list is compared, so adding, dropping or reordering a stored key fails here. The
    // spacing is stored as selector_images_spacing_percent, whereas the page-data block calls it
    // selector_images_spacing.
    QCOMPARE(childNames(xml),
             QStringList({ "selector_images_spacing_percent", "selector_has_increase_button",
                           "selector_has_diaporama_button", "selector_has_navigation_buttons",
                           "selector_keep_size_when_window_resizing", "comment_is_included",
                           "comment_included_align", "has_zone_selector", "has_zone_preview", "has_zone_comment",
                           "thumbnail_size", "thumbnail_size_is_percent", "orientation_nav_buttons",
                           "nav_has_horizontal_flow", "conf_rect_selector", "conf_rect_img", "conf_rect_text" }));
    PhotoAlbumLayoutSettings back;
    QVERIFY(back.fromXml(xml, QStringLiteral("config")));
    // The 50 set above was not written, so the record read back has its default of 35.
    QCOMPARE(back.size_nav_buttons, 35);
    QCOMPARE(back.thumbnail_size, 64);
    // The figure 33.3333 has six significant digits, just what the text form keeps. A longer
    // fraction would come back changed and fail this exact comparison.
    QCOMPARE(back.conf_rect_img.lx.value, 33.3333);
    QCOMPARE(back.conf_rect_img.toString(), layout.conf_rect_img.toString());
    // Equality also covers size_nav_buttons, which is not stored. A layout read back therefore
    // differs from its source until that one field is set by hand in the next line.
    QVERIFY(back != layout);
    back.size_nav_buttons = 50;
    QVERIFY(back == layout);
    // An index past the last zone gives a null pointer. A valid one gives the address of the
    // member itself, so a caller that writes through the pointer changes the layout.
    QCOMPARE(back.zone(3), nullptr);
    QCOMPARE(back.zone(PhotoAlbumLayoutSettings::TextZone), &back.conf_rect_text);
}

void TestAlbumRecords::layoutBlock()
{
    // Exact text is compared, so the order of lines, the "v" attribute and booleans written as 1
    // and 0 are all fixed. Unlike the stored form, the block carries size_nav_buttons and
    // selector_bg_rounded_arc.
    const QString expected = QStringLiteral(
        "<config_normal_mode>\n"
        "<thumbnail_size v=\"90\"/>\n"
        "<thumbnail_size_is_percent v=\"1\"/>\n"
        "<size_nav_buttons v=\"35\"/>\n"
        "<layout_nav v=\"x:0;y:0;lx:90%;ly:30%;align:1;\"/>\n"
        "<layout_img v=\"x:0;y:0;lx:80%;ly:65%;align:7;\"/>\n"
        "<layout_text v=\"x:0;y:0;lx:30%;ly:30%;align:7;\"/>\n"
        "<orientation_nav_buttons v=\"1\"/>\n"
        "<nav_has_horizontal_flow v=\"1\"/>\n"
        "<selector_images_spacing v=\"10\"/>\n"
        "<selector_keep_size_when_window_resizing v=\"1\"/>\n"
        "<selector_bg_rounded_arc v=\"5\"/>\n"
        "<selector_has_increase_button v=\"1\"/>\n"
        "<selector_has_diaporama_button v=\"1\"/>\n"
        "<selector_has_navigation_buttons v=\"1\"/>\n"
        "<comment_is_included v=\"1\"/>\n"
        "<comment_included_align v=\"1\"/>\n"
        "<has_zone_selector v=\"1\"/>\n"
        "<has_zone_preview v=\"1\"/>\n"
        "<has_zone_comment v=\"1\"/>\n"
        "</config_normal_mode>\n");
    QCOMPARE(PhotoAlbumLayoutSettings().configXml(QStringLiteral("config_normal_mode")), expected);
    PhotoAlbumLayoutSettings off;
    off.has_zone_comment = false;
    // The tag passed in also closes the block, and has_zone_comment is its last line, which is why
    // one search covers both the 0 and the end of the text.
    QVERIFY(off.configXml(QStringLiteral("x")).contains(QStringLiteral("<has_zone_comment v=\"0\"/>\n</x>\n")));
}

void TestAlbumRecords::layoutGeometry_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("buttons");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<QRect>("selector");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QRect>("strip");
    QTest::addColumn<bool>("horizontal");
    const QRect r(0, 0, 300, 100);
    // The button band takes the default 35 pixels off the top, leaving 300 by 65. The side is 90%
    // of the shorter edge, 58.5. With 10% spacing a cell is 64.35, so 4 fit across and 1 down. A
    // button is 35 - 2 * 5 = 25, three make a strip of 75, and (300 - 75) / 2 truncates to 112.
    QTest::newRow("band on top") << 1 << true << 90 << true << r << QRect(0, 35, 300, 65) << 58.5 << 4
                                 << QRect(112, 5, 75, 25) << true;
    // Only the side of the band changes: the area starts at 0 and the strip at 65 + 5 = 70.
    QTest::newRow("band at the bottom") << 7 << true << 90 << true << r << QRect(0, 0, 300, 65) << 58.5 << 4
                                        << QRect(112, 70, 75, 25) << true;
    // With the band at the side the strip runs downwards, 25 by 75, from (100 - 75) / 2 = 12. A
    // side of 40 pixels makes cells of 44, so 6 fit in 265 and 2 in 100, which gives 12.
    QTest::newRow("band on the left") << 3 << true << 40 << false << r << QRect(35, 0, 265, 100) << 40.0 << 12
                                      << QRect(5, 12, 25, 75) << false;
    QTest::newRow("band on the right") << 5 << true << 40 << false << r << QRect(0, 0, 265, 100) << 40.0 << 12
                                       << QRect(270, 12, 25, 75) << false;
    // Without buttons no band is taken off, so thumbnails get the full 100 of height: 90 per side,
    // 99 with spacing, 3 across. The strip is still computed, a band's height above the zone: 5 -
    // 35 = -30.
    QTest::newRow("no buttons: strip outside the zone") << 1 << false << 90 << true << r << r << 90.0 << 3
                                                        << QRect(112, -30, 75, 25) << true;
    // Orientation 0 names none of the band sides, so the area stays whole and the strip is an
    // empty box.
    QTest::newRow("no band side") << 0 << true << 90 << true << r << r << 90.0 << 3 << QRect(0, 0, 0, 0) << true;
    // A zone narrower than the strip gives a negative left edge: (10 - 75) / 2 is -32.5, cut
    // towards zero to -32. The area left is 10 by 5, so the side is 4.5 and a cell 4.95, which
    // fits twice across and once down.
    QTest::newRow("tiny zone") << 1 << true << 90 << true << QRect(0, 0, 10, 40)
                                              << QRect(0, 35, 10, 5) << 4.5 << 2 << QRect(-32, 5, 75, 25) << true;
    // A side of 0 would mean dividing by zero when counting cells, so the count is fixed at 1.
    QTest::newRow("side 0 is one cell") << 1 << true << 0 << false << r << QRect(0, 35, 300, 65) << 0.0 << 1
                                        << QRect(112, 5, 75, 25) << true;
}

void TestAlbumRecords::layoutGeometry()
{
    QFETCH(int, orientation);
    QFETCH(bool, buttons);
    QFETCH(QRect, selector);
    PhotoAlbumLayoutSettings layout;
    layout.orientation_nav_buttons = orientation;
    layout.selector_has_increase_button = buttons;
    layout.selector_has_diaporama_button = buttons;
    layout.selector_has_navigation_buttons = buttons;
    QFETCH(int, size);
    QFETCH(bool, percent);
    layout.thumbnail_size = size;
    layout.thumbnail_size_is_percent = percent;
    QTEST(layout.thumbnailArea(selector), "area");
    QTEST(layout.thumbnailPixelSize(selector), "side");
    QTEST(layout.visibleThumbnailCount(selector), "cells");
    // The flag starts as false, so rows that expect true show that navButtonsRect() really writes
    // through the pointer.
    bool horizontal = false;
    QTEST(layout.navButtonsRect(selector, 3, &horizontal), "strip");
    QTEST(horizontal, "horizontal");
    // Without a selector zone the count is -1, a value no real count can take; callers have to
    // tell it apart from a number of cells.
    layout.has_zone_selector = false;
    QCOMPARE(layout.visibleThumbnailCount(selector), -1);
}

void TestAlbumRecords::layoutTemplates()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    // "b" sorts after "A" ignoring case; the wrong root comes first in
    // name order and must not be taken for a layout.
    QVERIFY(writeFile(folder + "0_a_wrong_root_config_top_00.xml",
                      "<other><thumbnail_size val=\"11\"/></other>"));
    QVERIFY(writeFile(folder + "0_B_config_top_00.xml",
                      "<config><thumbnail_size val=\"22\"/><has_zone_comment val=\"false\"/></config>"));
    QVERIFY(writeFile(folder + "0_c_config_top_00.xml", "<config><thumbnail_size val=\"33\"/></config>"));
    // This file breaks off inside a tag and comes before the good one by name. The search has to
    // step over an unreadable file instead of giving up on it.
    QVERIFY(writeFile(folder + "1_bad_config_preview_only.xml", "<config><thumbnail_size"));
    QVERIFY(writeFile(folder + "1_good_config_preview_only.xml",
                      "<config><has_zone_selector val=\"false\"/></config>"));

    PhotoAlbumLayoutSettings layout;
    // The value 77 is in none of the templates; if it were still there after loading, the template
    // would have been laid over the old settings.
    layout.selector_images_spacing = 77;
    QVERIFY(layout.loadTemplateFrom(folder, QStringLiteral("config_top_00.xml")));
    QCOMPARE(layout.thumbnail_size, 22);
    QVERIFY(!layout.has_zone_comment);
    // Fields the template leaves out take their defaults, not earlier values.
    QCOMPARE(layout.selector_images_spacing, 10);

    QVERIFY(layout.loadTemplateFrom(folder, QStringLiteral("config_preview_only.xml")));
    QVERIFY(!layout.has_zone_selector);
    // The second template does not mention the size, so 90 is the default again and the 22 from
    // the previous load is gone.
    QCOMPARE(layout.thumbnail_size, 90);

    const PhotoAlbumLayoutSettings before = layout;
    // No matching file and a missing folder both return false, and the comparison below shows that
    // the layout is then left as it was. A caller can try a template without keeping a backup.
    QVERIFY(!layout.loadTemplateFrom(folder, QStringLiteral("nothing.xml")));
    QVERIFY(!layout.loadTemplateFrom(folder + "missing/", QStringLiteral("config_top_00.xml")));
    QVERIFY(layout == before);
    QVERIFY(!PhotoAlbumLayoutSettings::readTemplateFile(folder + "0_a_wrong_root_config_top_00.xml"));
    QVERIFY(PhotoAlbumLayoutSettings::readTemplateFile(folder + "0_c_config_top_00.xml"));

    // The installation's own templates are layouts.
    PhotoAlbumLayoutSettings installed;
    // Unlike the calls above, these look in the installation's own folder, so the test needs its
    // templates in place.
    QVERIFY(installed.loadTemplate(QStringLiteral("config_top_00.xml")));
    QVERIFY(installed.loadTemplate(QStringLiteral("config_preview_only.xml")));
}

// --- Design ----------------------------------------------------------------

void TestAlbumRecords::designDefaultsAndStoredForm()
{
    PhotoAlbumDesign design;
    // The text form is red, green, blue and alpha as two hex digits each: cc is 204, and 204 of
    // 255 is 80%, the percentage expected next.
    QCOMPARE(design.selector_bg_color.toString(), QStringLiteral("646464cc"));
    QCOMPARE(design.selector_bg_color.alphaPercent(), 80);
    QCOMPARE(design.selector_selection_color.toQColor(), QColor(255, 255, 255, 200));
    // The percentage is not derived from the QColor here: the alpha of that colour is 200 of 255,
    // about 78%, while alphaPercent() says 100. Code that needs one of the two must not work it
    // out from the other.
    QCOMPARE(design.selector_selection_color.alphaPercent(), 100);
    QCOMPARE(design.comment_bg_color.alphaPercent(), 90);
    QCOMPARE(design.bg_gradient_fullpage.pt2, QPointF(0, 99));
    QCOMPARE(design.bg_gradient_fullpage.col1.alphaPercent(), 90);
    QVERIFY(!design.bg_gradient_fullpage.has_gradient);

    const QString xml = design.toXml(QStringLiteral("design"));
    const QStringList names = childNames(xml);
    // Count, first, last and one position in the middle pin the order of the stored keys. A new
    // field moves these numbers, and the test has to follow.
    QCOMPARE(names.size(), 35);
    QCOMPARE(names.first(), QStringLiteral("enabled_diaporama"));
    QCOMPARE(names.indexOf("random_diaporama_startup"), 30);
    QCOMPARE(names.last(), QStringLiteral("type_bg_img_full_page"));

    // A stored record without "comment_text_align" and with a key the record
    // does not know.
    QString stored = xml;
    stored.remove(QRegularExpression(QStringLiteral("<comment_text_align[^>]*/>")));
    stored.replace(QStringLiteral("</design>"), QStringLiteral("<unknown_key val=\"1\"/></design>"));
    // The replacement matches only while the default font size is 12 and the element is written in
    // just this form. If it found nothing, the check for 30 at the end would fail.
    stored.replace(QStringLiteral("<comment_font_size val=\"12\"/>"), QStringLiteral("<comment_font_size val=\"30\"/>"));
    PhotoAlbumDesign back;
    back.comment_text_align = 1;
    back.comment_text_align = PhotoAlbumDesign().comment_text_align;
    QVERIFY(back.fromXml(stored, QStringLiteral("design")));
    // The text no longer has this key, so 132 can come only from what the record held before
    // reading.
    QCOMPARE(back.comment_text_align, 132);
    QCOMPARE(back.comment_font_size, 30);
}

void TestAlbumRecords::designPalettes()
{
    PhotoAlbumDesign design;
    // Font and border size are changed along with the colours to show where a palette choice ends:
    // it resets colours and the gradient switch, and leaves these two alone.
    design.comment_font_family = QStringLiteral("Verdana");
    design.preview_border_size = 9;
    design.selector_bg_color.setColor(Qt::red);
    design.bg_gradient_fullpage.has_gradient = true;
    QVERIFY(design.applyPaletteChoice(PhotoAlbumDesign::defaultPaletteKey()));
    QCOMPARE(design.selector_bg_color.toString(), QStringLiteral("646464cc"));
    QVERIFY(!design.bg_gradient_fullpage.has_gradient);
    QCOMPARE(design.comment_font_family, QStringLiteral("Verdana"));
    QCOMPARE(design.preview_border_size, 9);

    QVERIFY(design.applyPaletteChoice(PhotoAlbumDesign::themePaletteKey()));
    // In the theme palette a colour is a reference and not a value: "@3" names an entry of the
    // site's palette, and "@0-4" adds a shade role, 4 being QPalette::Dark. The named palette
    // below resolves the same references.
    QCOMPARE(design.selector_bg_color.toString(), QStringLiteral("@3"));
    QCOMPARE(design.comment_bg_color.toString(), QStringLiteral("@0-4"));
    QCOMPARE(design.selector_navbar_col_button_over.toString(), QStringLiteral("@2-2"));

    // A named palette with two colours: role-17 fields of higher entries are black.
    ColorPalette palette;
    palette.setColors({ QColor("#102030"), QColor("#405060") });
    // A named palette turns the references into fixed colours at once, so isDynamic() is false
    // afterwards. Entry 0 is #102030 and entry 1 #405060; selector_bg_color refers to entry 3,
    // which two colours do not reach, and becomes black.
    QVERIFY(design.applyPaletteChoice(palette.toXml(QStringLiteral("dump"))));
    QVERIFY(!design.selector_border_color.isDynamic());
    QCOMPARE(design.selector_images_border_color.toQColor(), QColor("#102030"));
    QCOMPARE(design.selector_selection_color.toQColor(), QColor("#405060"));
    QCOMPARE(design.selector_bg_color.toQColor(), QColor(Qt::black));
    // This field is "@0-4" in the theme palette, so its fixed colour has to equal the dark shade
    // of entry 0.
    QCOMPARE(design.comment_bg_color.toQColor(), palette.dynamicColor(0, QPalette::Dark));

    const PhotoAlbumDesign before = design;
    // A text that is no palette returns false before anything is changed, so the design never ends
    // up half recoloured.
    QVERIFY(!design.applyPaletteChoice(QStringLiteral("<not a palette")));
    QVERIFY(design == before);
    // The name is percent-encoded from its UTF-8 bytes: the space becomes %20, and the accented
    // letter takes two bytes, %C3%A1.
    QCOMPARE(PhotoAlbumDesign::encodedFontFamily(QStringLiteral("Times New Román")),
             QStringLiteral("Times%20New%20Rom%C3%A1n"));
}

void TestAlbumRecords::designLines()
{
    PhotoAlbumDesign design;
    design.comment_font_family = QStringLiteral("Times Román");
    design.useThemeColors();
    design.random_diaporama_startup = true;
    QTemporaryDir out;
    // The records are written into a memory buffer of the stream, so a generation without a
    // project is enough; the temporary folder just gives it an output path.
    ProjectGeneration generation(nullptr, out.path() + QLatin1Char('/'), true);
    GenerationContext context(&generation);
    GenerationStream stream(&context, QStringLiteral("home.wpml"));
    design.writeDataXml(&stream);
    QStringList keys;
    QStringList lines = stream.dataBuffer().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        // Nested lines of the gradient block have no key of their own here.
        if (!line.startsWith(QStringLiteral("</")))
            keys << line.mid(1, line.indexOf(QRegularExpression(QStringLiteral("[ >]"))) - 1);
    }
    const QStringList expected{ "enabled_diaporama", "selector_bg_color", "selector_border_color",
                                "selector_selection_color", "selector_images_border_color", "selector_bg_shadow",
                                "selector_button_shadow", "preview_bg_color", "preview_border_size",
                                "preview_has_shadow", "display_comment_zone", "comment_display_ImageNumber",
                                "comment_display_ImageFileName", "display_tooltip_on_selector",
                                "tooltip_display_ImageNumber", "tooltip_display_ImageFileName",
                                "tooltip_display_comment_by_default", "enabled_comment_zone_closing",
                                "comment_font_family", "comment_font_size", "comment_text_align", "comment_bg_color",
                                "comment_border_color", "comment_font_color", "selector_navbar_col_bg1",
                                "selector_navbar_col_bg2", "selector_navbar_col_border",
                                "selector_navbar_col_button_normal", "selector_navbar_col_button_over",
                                "b_diapo_at_startup", "b_has_fullpage_config", "bg_gradient_fullpage" };
    // Head and tail are compared apart because the lines nested inside bg_gradient_fullpage come
    // between them and also land in the list.
    QCOMPARE(keys.mid(0, expected.size()), expected);
    QCOMPARE(keys.mid(keys.size() - 2), QStringList({ "bg_img_fullpage", "type_bg_img_full_page" }));
    const QString data = stream.dataBuffer();
    // Theme colours go into the page data as references; they are not resolved to fixed colours at
    // this point.
    QVERIFY(data.contains(QStringLiteral("<selector_bg_color v=\"@3\"/>\n")));
    QVERIFY(data.contains(QStringLiteral("<comment_bg_color v=\"@0-4\"/>\n")));
    QVERIFY(data.contains(QStringLiteral("<comment_font_family v=\"Times%20Rom%C3%A1n\"/>\n")));
    QVERIFY(data.contains(QStringLiteral("<comment_text_align v=\"132\"/>\n")));
    // The random start is left out of the page data but is part of the stored record, as the last
    // check of this test shows.
    QVERIFY(!data.contains(QStringLiteral("random_diaporama_startup")));
    // Stored unencoded.
    PhotoAlbumDesign back;
    QVERIFY(back.fromXml(design.toXml(QStringLiteral("design")), QStringLiteral("design")));
    QCOMPARE(back.comment_font_family, QStringLiteral("Times Román"));
    QVERIFY(back.random_diaporama_startup);
}

// --- Pictures ----------------------------------------------------------------

void TestAlbumRecords::defaultCrops_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("turn");
    QTest::addColumn<QRectF>("crop");
    // Crops are percentages of the picture, and the default is the largest centred square: 300 of
    // 400 is 75% of the width, and the margin (100 - 75) / 2 = 12.5 is cut to 12.
    QTest::newRow("wide") << QSize(400, 300) << 0 << QRectF(12, 0, 75, 100);
    QTest::newRow("wider") << QSize(1000, 500) << 0 << QRectF(25, 0, 50, 100);
    // For a tall picture the roles change: 300 of 1200 is 25% of the height, and the margin 37.5
    // is cut to 37.
    QTest::newRow("tall") << QSize(300, 1200) << 0 << QRectF(0, 37, 100, 25);
    QTest::newRow("square") << QSize(64, 64) << 0 << QRectF(0, 0, 100, 100);
    // The invalid size makes the test write no file, so the dimensions are unknown and the crop
    // falls back to the whole picture.
    QTest::newRow("unreadable") << QSize() << 0 << QRectF(0, 0, 100, 100);
    // The crop is measured on the turned picture. After a quarter turn 400 by 300 is seen as 300
    // by 400, so the 75% and the margin of 12 move to the vertical axis; half a turn changes
    // nothing.
    QTest::newRow("wide turned a quarter") << QSize(400, 300) << 90 << QRectF(0, 12, 100, 75);
    QTest::newRow("wide turned back") << QSize(400, 300) << -90 << QRectF(0, 12, 100, 75);
    QTest::newRow("wide upside down") << QSize(400, 300) << 180 << QRectF(12, 0, 75, 100);
}

void TestAlbumRecords::defaultCrops()
{
    QFETCH(QSize, size);
    QFETCH(int, turn);
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    if (size.isValid()) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(folder + "p.png"));
    }
    PhotoAlbumImage picture;
    picture.setImageName(QStringLiteral("p.png"));
    // The turn has to come before the settings: rotate() empties the crop, and
    // applyThumbnailSettings() works out a default only when there is none.
    picture.rotate(turn);
    picture.applyThumbnailSettings(QSize(120, 120), 70, folder);
    QTEST(picture.thumbnailCrop(), "crop");
    const ImageTransformation t = picture.thumbnailReference().transformation();
    QCOMPARE(t.size(), QSize(120, 120));
    QCOMPARE(t.quality(), 70);
    QVERIFY(t.keepRatio());
    // A crop once set is kept by the next update.
    picture.setThumbnailCrop(QRectF(1, 2, 3, 4));
    picture.applyThumbnailSettings(QSize(90, 90), 50, folder);
    QCOMPARE(picture.thumbnailCrop(), QRectF(1, 2, 3, 4));
}

void TestAlbumRecords::rotationTurnsBothCopies()
{
    PhotoAlbumImage picture;
    picture.setImageName(QStringLiteral("a.jpg"));
    picture.setThumbnailCrop(QRectF(10, 10, 50, 50));
    picture.rotate(90);
    // The stored angle runs against the argument and stays within a full circle: 0 - 90 wraps to
    // 270, and turning by -90 brings 270 back to 0. The large copy carries the same angle.
    QCOMPARE(picture.rotation(), 270);
    QCOMPARE(picture.imageReference().transformation().rotation(), 270);
    // A crop is measured on the turned picture, so an old one would mark the wrong part after a
    // turn. It is emptied, which lets the next update choose a new default.
    QCOMPARE(picture.thumbnailCrop(), QRectF(0, 0, 0, 0));
    picture.rotate(-90);
    QCOMPARE(picture.rotation(), 0);
    QCOMPARE(picture.imageReference().transformation().rotation(), 0);

    // The large copy: size and quality, ratio kept, crop and turn left alone.
    picture.rotate(180);
    picture.applyImageSettings(QSize(800, 800), 60);
    const ImageTransformation t = picture.imageReference().transformation();
    QCOMPARE(t.size(), QSize(800, 800));
    QCOMPARE(t.quality(), 60);
    QVERIFY(t.keepRatio());
    QVERIFY(t.limitMaxIsRealSize());
    QCOMPARE(t.rotation(), 180);
}

void TestAlbumRecords::collectionEdits()
{
    PhotoAlbumImageCollection images;
    QVERIFY(images.addImage(QStringLiteral("a.jpg")));
    QVERIFY(images.addImage(QStringLiteral("b.jpg")));
    QVERIFY(images.addImage(QStringLiteral("A.jpg")));
    // Names are compared with case, so "A.jpg" is a picture of its own while a second "a.jpg" is
    // refused and the list stays as it is.
    QVERIFY(!images.addImage(QStringLiteral("a.jpg")));
    QCOMPARE(images.count(), 3);
    // Unlike addImage(), append() does not look for duplicates. The list can thus hold one name
    // twice, which the removal below makes use of.
    images.append(images.at(0));
    QCOMPARE(images.imageNames(), QStringList({ "a.jpg", "b.jpg", "A.jpg", "a.jpg" }));
    QCOMPARE(images.indexOf(QStringLiteral("A.jpg")), 2);
    QCOMPARE(images.imageNameAt(4), QString());
    QCOMPARE(images.imageNameAt(-1), QString());
    // The first match goes and the later duplicate stays, so the positions behind it move down by
    // one.
    QVERIFY(images.removeImage(QStringLiteral("a.jpg")));
    QVERIFY(!images.removeImage(QStringLiteral("zzz")));
    QCOMPARE(images.imageNames(), QStringList({ "b.jpg", "A.jpg", "a.jpg" }));

    // Texts by position while both lists last; the third keeps its own.
    TmsrlLanguageDataPhotoAlbum fr;
    fr.setLang(QStringLiteral("fr"));
    fr.appendImageTexts(PhotoAlbumImageTexts(QStringLiteral("un"), QString()));
    fr.appendImageTexts(PhotoAlbumImageTexts(QStringLiteral("deux"), QStringLiteral("t")));
    // The language data has two texts for three pictures. This one, at index 2, is beyond the end
    // of that list and must survive attachTexts().
    images[2].setTexts(QStringLiteral("fr"), PhotoAlbumImageTexts(QStringLiteral("trois"), QString()));
    images.attachTexts(fr);
    QCOMPARE(images.at(0).texts(QStringLiteral("fr")).description(), QStringLiteral("un"));
    QCOMPARE(images.at(1).texts(QStringLiteral("fr")).tooltip(), QStringLiteral("t"));
    QCOMPARE(images.at(2).texts(QStringLiteral("fr")).description(), QStringLiteral("trois"));
    QCOMPARE(images.at(0).texts(QStringLiteral("de")).description(), QString());
    // A position past the end gives an empty text pair, so callers may ask for any picture without
    // checking the count.
    QCOMPARE(fr.imageTextsAt(5), PhotoAlbumImageTexts());

    // Picture records read back in field order.
    PhotoAlbumImage one = images.at(0);
    one.has_custom_tooltip = true;
    QCOMPARE(childNames(one.toXml(QStringLiteral("img"))),
             QStringList({ "img_name", "ref_img", "ref_img_thumb", "has_custom_tooltip", "img_link" }));
}

void TestAlbumRecords::publishedNames()
{
    PhotoAlbumImageCollection images;
    // The names are picked to collide once an ending is added: x.png becomes x.png.jpg, which is
    // also the next picture's own name, and X.PNG.JPG differs from that only by case.
    for (const char *name : { "a.jpg", "b.PNG", "c", "x.JPEG", "x.png", "x.png.jpg", "X.PNG.JPG" })
        QVERIFY(images.addImage(QString::fromLatin1(name)));
    // Read from a page file: not one plain name.
    PhotoAlbumImage unsafe;
    unsafe.setImageName(QStringLiteral("../escape.jpg"));
    images.append(unsafe);

    const QString folder = QStringLiteral("tmsrl_pa_home_p_7cq2x1/");
    ProjectVisitor visitor(ProjectVisitor::PublishImages);
    images.visit(folder, &visitor, nullptr);
    QStringList large, thumbnails;
    for (const PhotoAlbumImage &image : images.images()) {
        large << image.imageReference().synchroPublication();
        thumbnails << image.thumbnailReference().synchroPublication();
    }
    // Names ending in .jpg or .JPEG and those without an ending stay, and .png gets .jpg added. A
    // taken name gets a number before its ending: x.png.jpg is used, so the next is x.png-2.jpg
    // and the upper-case one X.PNG-3.JPG. Case is ignored here so that the files do not overwrite
    // each other on a server that ignores it. The name with a path gets no published name.
    QCOMPARE(large, QStringList({ folder + "a.jpg", folder + "b.PNG.jpg", folder + "c", folder + "x.JPEG",
                                  folder + "x.png.jpg", folder + "x.png-2.jpg", folder + "X.PNG-3.JPG",
                                  QString() }));
    // A thumbnail takes the name of its large copy with "th_" in front, number included, so the
    // two can be matched by name.
    QCOMPARE(thumbnails, QStringList({ folder + "th_a.jpg", folder + "th_b.PNG.jpg", folder + "th_c",
                                       folder + "th_x.JPEG", folder + "th_x.png.jpg", folder + "th_x.png-2.jpg",
                                       folder + "th_X.PNG-3.JPG", QString() }));

    // Names given stay through further visits until the picture changes.
    images[0].imageReference().setSynchroPublication(folder + "kept.jpg");
    images[0].thumbnailReference().setSynchroPublication(folder + "th_kept.jpg");
    // A visit with another folder does not rename a picture that already has a name.
    images.visit(QStringLiteral("other/"), &visitor, nullptr);
    QCOMPARE(images.at(0).imageReference().synchroPublication(), folder + "kept.jpg");
    // A new crop changes the picture's content but not where it is published, so the next visit
    // keeps the given thumbnail name.
    images[0].setThumbnailCrop(QRectF(1, 1, 5, 5));
    images.visit(folder, &visitor, nullptr);
    QCOMPARE(images.at(0).thumbnailReference().synchroPublication(), folder + "th_kept.jpg");
}

void TestAlbumRecords::imageBlockEscaping()
{
    PhotoAlbumImage picture;
    picture.setImageName(QStringLiteral("a&b\".jpg"));
    picture.assignPublicationNames(QStringLiteral("f/"), PhotoAlbumImage::publishedFileName(picture.img_name));
    picture.setTexts(QStringLiteral("en"),
                     PhotoAlbumImageTexts(QStringLiteral("a<b\nc & d"), QStringLiteral("l'été")));
    picture.setTexts(QString(), PhotoAlbumImageTexts(QStringLiteral("x"), QString()));
    const QString block = picture.toDataXml(nullptr);
    // Two escapes follow each other. The text is first made HTML: "<" becomes &lt;, "&" becomes
    // &amp; and the line break becomes <br>. Then the attribute value is escaped with numeric
    // references, which turns &lt; into &#38;lt; and <br> into &#60;br&#62;. In the other order
    // the line break tag would show up as text.
    QVERIFY2(block.contains(QStringLiteral("<desc lang=\"en\" v=\"a&#38;lt;b&#60;br&#62;c &#38;amp; d\" />\n")),
             qPrintable(block));
    // A file name is escaped for the attribute only, once, because it is an address and not HTML:
    // "&" gives &#38; and the quote &#34;.
    QVERIFY(block.startsWith(QStringLiteral("<img>\n<big v=\"f/a&#38;b&#34;.jpg\" />\n")));
    QVERIFY(block.contains(QStringLiteral("<desc lang=\"\" v=\"x\" />\n")));
    QVERIFY(block.endsWith(QStringLiteral("</img>\n")));

    REQUIRE_TOOL(QStringLiteral("xmllint"));
    const QString wrapped = QStringLiteral("<r>") + block + QStringLiteral("</r>");
    QCOMPARE(lintXml(wrapped), QString());
    QDomDocument document;
    QVERIFY(document.setContent(wrapped));
    const QDomElement img = document.documentElement().firstChildElement(QStringLiteral("img"));
    QCOMPARE(img.firstChildElement(QStringLiteral("big")).attribute(QStringLiteral("v")), QStringLiteral("f/a&b\".jpg"));
    QDomElement desc = img.firstChildElement(QStringLiteral("desc"));
    // Two descriptions exist and their order is not assumed. The loop ends only if the English one
    // is there, which the check on the block above has made sure of, since a failed check leaves
    // the function.
    while (desc.attribute(QStringLiteral("lang")) != QLatin1String("en"))
        desc = desc.nextSiblingElement(QStringLiteral("desc"));
    // Parsing takes away the attribute layer, and what is left is the HTML a viewer shows.
    QCOMPARE(desc.attribute(QStringLiteral("v")), QStringLiteral("a&lt;b<br>c &amp; d"));

    PhotoAlbumImageCollection empty;
    QTemporaryDir out;
    ProjectGeneration generation(nullptr, out.path() + QLatin1Char('/'), true);
    GenerationContext context(&generation);
    GenerationStream stream(&context, QStringLiteral("home.wpml"));
    empty.writeDataXml(&stream);
    // An empty collection still writes its element, so a reader of the page data finds "images"
    // even without pictures.
    QCOMPARE(stream.dataBuffer(), QStringLiteral("<images id=\"images\">\n</images>\n"));
}

// --- Album data ----------------------------------------------------------------

void TestAlbumRecords::albumKeyOrder()
{
    auto album = makeAlbum();
    // Asking for a language that has no entry yet creates it. The key checks below need one entry
    // with at least one text.
    album->languageData(QStringLiteral("en"))->appendImageTexts(PhotoAlbumImageTexts(QStringLiteral("d"), QString()));
    album->img_collection.addImage(QStringLiteral("a.jpg"));
    const QString xml = album->toXml(QStringLiteral("dump"));
    QCOMPARE(childNames(xml),
             QStringList({ "geometry", "lang_datas", "background", "config", "config_fullpage", "img_collection",
                           "images_max_resolution", "custom_image_compression", "default_diaporama_time",
                           "UI_ThumbnailSize", "design", "plugin", "xml_definition", "unid", "hidden_langs",
                           "text_vector" }));
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    const QDomElement entry = document.documentElement().firstChildElement("lang_datas").firstChildElement();
    // The type attribute names the class to create when the entry is read, so renaming the class
    // would change the stored form.
    QCOMPARE(entry.attribute(QStringLiteral("type")), QStringLiteral("TmsrlLanguageDataPhotoAlbum"));
    QStringList entryNames;
    for (QDomElement e = entry.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        entryNames << e.tagName();
    QCOMPARE(entryNames, QStringList({ "lang", "items" }));
    QCOMPARE(entry.firstChildElement("items").firstChildElement().tagName(), QStringLiteral("OBJECT"));
    // Wrapped in an outer element, the plug-in settings count as one child: the record is a single
    // element, and its keys lie inside it.
    QCOMPARE(childNames(QStringLiteral("<a>") + album->plugin.toXml(QStringLiteral("plugin")) + "</a>").size(), 1);
    QCOMPARE(childNames(album->plugin.toXml(QStringLiteral("plugin"))),
             QStringList({ "plugin_gallery_file", "plugin_gallery_type", "plugin_gallery_swf",
                           "plugin_gallery_file_fullscreen", "plugin_gallery_open_in_fullscreen",
                           "plugin_gallery_swfobject_vars", "plugin_gallery_xml_vars" }));
    // The class can be made from its name alone, which needs it to be registered under exactly
    // this text.
    QVERIFY(XmlMapping::createInstanceOf<TmsrlDataPhotoAlbum>(QStringLiteral("TmsrlDataPhotoAlbum")));
}

void TestAlbumRecords::oldRandomKey_data()
{
    QTest::addColumn<QString>("extra");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("expected");
    // Here the key stands directly in the album record and not inside "design", yet its value has
    // to end up in the design.
    QTest::newRow("true turns it on") << "<random_diaporama_startup val=\"true\"/>" << false << true;
    // An empty value counts as no statement. Read as false, it would switch off what the design
    // already says.
    QTest::newRow("empty leaves it") << "<random_diaporama_startup val=\"\"/>" << true << true;
    QTest::newRow("missing leaves it") << "" << true << true;
    QTest::newRow("false turns it off") << "<random_diaporama_startup val=\"false\"/>" << true << false;
}

void TestAlbumRecords::oldRandomKey()
{
    QFETCH(QString, extra);
    QFETCH(bool, before);
    TmsrlDataPhotoAlbum album;
    album.design.random_diaporama_startup = before;
    QVERIFY(album.fromXml(QStringLiteral("<dump><unid val=\"k3\"/>") + extra + QStringLiteral("</dump>"),
                          QStringLiteral("dump")));
    QTEST(album.design.random_diaporama_startup, "expected");
}

void TestAlbumRecords::albumFolder_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("folder");
    // The folder is a fixed prefix, the page id with its ending shortened to a letter, and the
    // unid: "index" + "_p" + "_k3".
    QTest::newRow("page") << "index.wpml" << "tmsrl_pa_index_p_k3/";
    QTest::newRow("template") << "base.wtml" << "tmsrl_pa_base_t_k3/";
    // The ending is compared with case, so ".WPML" is not recognised and stays in the name as it
    // is.
    QTest::newRow("upper case stays") << "A.WPML" << "tmsrl_pa_A.WPML_k3/";
    // Both kinds of slash become underscores, so the dots in front are just part of one folder
    // name and cannot lead up out of the output folder.
    QTest::newRow("separators in a page id stay in the folder") << "../x/y\\z.wpml" << "tmsrl_pa_.._x_y_z_p_k3/";
}

namespace {

// Just enough of a page to be attached to an album. isTemplate() is false for every id, yet
// base.wtml is expected to give "_t", so the letter comes from the ending of the id and not from
// this method.
struct AlbumPage : SitePage
{
    QString pageId;
    QString id() const override { return pageId; }
    OpenSite *site() const override { return nullptr; }
    bool isTemplate() const override { return false; }
    bool isMultilanguage() const override { return false; }
    bool isPasswordProtected() const override { return false; }
    bool isUnderConstruction(const GenerationStream *) const override { return false; }
    QString publishedHtmlFileName(const QString &) const override { return QString(); }
    QString publishedFlashFileName(const QString &) const override { return QString(); }
    void visit(ProjectVisitor *) override {}
};

} // namespace

void TestAlbumRecords::albumFolder()
{
    QFETCH(QString, page);
    auto album = makeAlbum();
    AlbumPage sitePage;
    sitePage.pageId = page;
    album->setPage(&sitePage);
    QTEST(album->albumFolder(), "folder");
    // Must come after setPage(), because the three published names checked below are built from
    // the folder, and the folder from the page's id.
    album->refreshDefinition();
    QCOMPARE(album->xml_definition.reference().synchroPublication(),
             album->albumFolder() + QStringLiteral("photo-album-definition.js"));
    QCOMPARE(album->plugin.plugin_gallery_file.synchroPublication(),
             album->albumFolder() + QStringLiteral("plugin-gallery.xml"));
    QCOMPARE(album->plugin.plugin_gallery_file_fullscreen.synchroPublication(),
             album->albumFolder() + QStringLiteral("plugin-gallery.html"));
}

void TestAlbumRecords::imageFormats()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    QImage image(QSize(400, 300), QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(folder + "p.png"));

    auto album = makeAlbum(QSize(400, 320));
    album->img_collection.addImage(QStringLiteral("p.png"));
    // A normal-layout side of 80 pixels gives at least 120.
    album->config.thumbnail_size = 80;
    album->config.thumbnail_size_is_percent = false;
    album->design.b_has_fullpage_config = false;
    album->custom_image_compression = 0;
    album->updateImageFormats(folder);
    // This is a copy of the picture, so it has to be fetched anew after each updateImageFormats()
    // to show the new formats.
    PhotoAlbumImage first = album->imageAt(0);
    QCOMPARE(first.thumbnailReference().transformation().size(), QSize(120, 120));
    QCOMPARE(first.thumbnailReference().transformation().quality(), 0);
    // The 400 by 300 file gives the same centred square as in defaultCrops(), so the folder passed
    // to the update is where the dimensions are read from.
    QCOMPARE(first.thumbnailCrop(), QRectF(12, 0, 75, 100));
    // Without plug-in and full page: the content box bounds the pictures.
    QCOMPARE(first.imageReference().transformation().size(), album->contentRect().size());

    // Full page on, with a 150-pixel side there.
    album->design.b_has_fullpage_config = true;
    album->config_fullpage.thumbnail_size = 150;
    album->config_fullpage.thumbnail_size_is_percent = false;
    album->custom_image_compression = -1;
    album->images_max_resolution = 640;
    album->updateImageFormats(folder);
    first = album->imageAt(0);
    // The largest of the sides in use wins: the floor is 120, the normal layout asks for 80 and
    // the full page for 150. In the first step the full page was off and did not count.
    QCOMPARE(first.thumbnailReference().transformation().size(), QSize(150, 150));
    // A custom compression of -1 means none is set, so the quality comes from imageQuality(). The
    // 0 used before is a real value and was taken as it is.
    QCOMPARE(first.thumbnailReference().transformation().quality(), album->imageQuality());
    QCOMPARE(first.imageReference().transformation().size(), QSize(640, 640));

    // "Original size": the pictures are not scaled.
    album->images_max_resolution = -1;
    album->updateImageFormats(folder);
    // A maximum of -1 is passed on as a size of -1 by -1, which stands for no scaling.
    QCOMPARE(album->imageAt(0).imageReference().transformation().size(), QSize(-1, -1));
    QCOMPARE(album->imageAt(7).imageName(), QString());

    // The normal side in the album's own box: 90 % of 320 - 30 % band.
    album->config = PhotoAlbumLayoutSettings();
    // The default selector is 90% of 400 = 360 wide and 30% of 320 = 96 high. The band takes 35
    // off the shorter edge, and 90% of the remaining 61 is 54.9, cut to 54.
    QCOMPARE(album->thumbnailSize(), int((std::min(360, 96) - 35) * 0.9));
}

void TestAlbumRecords::albumCopy()
{
    auto source = makeAlbum();
    for (const QString &code : { QStringLiteral("fr"), QStringLiteral("en") })
        source->languageData(code)->appendImageTexts(PhotoAlbumImageTexts(code + "-d", code + "-t"));
    source->img_collection.addImage(QStringLiteral("a.jpg"));
    source->img_collection[0].setTexts(QStringLiteral("fr"), PhotoAlbumImageTexts(QStringLiteral("x"), QString()));
    source->config.conf_rect_selector.fromString(QStringLiteral("x:5;y:5;lx:50%;ly:20%;align:0;"));
    source->config_fullpage.has_zone_selector = false;
    source->design.comment_font_family = QStringLiteral("Georgia");
    source->plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
    source->plugin.plugin_gallery_xml_vars.append(FlashVariable(QStringLiteral("a"), QStringLiteral("1")));
    source->images_max_resolution = 1024;
    // Fills in the definition's published name and stamp, so that the comparisons of the two
    // albums further down have something to compare.
    source->refreshDefinition();

    auto target = std::make_unique<TmsrlDataPhotoAlbum>();
    // The target starts with three languages the source does not have. A copy that merged instead
    // of replacing would end up with five entries and not two.
    for (const QString &code : { QStringLiteral("de"), QStringLiteral("it"), QStringLiteral("es") })
        target->languageData(code);
    // The cast picks the overload that takes the general base type. The call returns the target
    // itself, also for the null source further down.
    QCOMPARE(target->copyFrom(static_cast<const XmlMapping *>(source.get())), target.get());
    QCOMPARE(target->languageDataList().list().size(), 2);
    QCOMPARE(target->toXml(QStringLiteral("dump")), source->toXml(QStringLiteral("dump")));
    QCOMPARE(target->unid(), source->unid());
    QCOMPARE(target->img_collection.at(0).texts(QStringLiteral("fr")).description(), QStringLiteral("x"));
    QCOMPARE(target->xml_definition.reference().synchroPublication(),
             source->xml_definition.reference().synchroPublication());
    QCOMPARE(target->xml_definition.reference().synchroModification(),
             source->xml_definition.reference().synchroModification());

    // Independent afterwards.
    QVERIFY(target->languageDataList().list().first() != source->languageDataList().list().first());
    target->languageData(QStringLiteral("fr"))->clearImageTexts();
    target->img_collection[0].rotate(90);
    target->config.conf_rect_selector.align = 8;
    target->plugin.plugin_gallery_xml_vars.clear();
    QCOMPARE(source->findLanguageData(QStringLiteral("fr"))->imageTexts().size(), 1);
    QCOMPARE(source->img_collection.at(0).rotation(), 0);
    QCOMPARE(source->config.conf_rect_selector.align, 0);
    QCOMPARE(source->plugin.plugin_gallery_xml_vars.count(), 1);

    // A null source changes nothing.
    const QString before = target->toXml(QStringLiteral("dump"));
    QCOMPARE(target->copyFrom(static_cast<const XmlMapping *>(nullptr)), target.get());
    QCOMPARE(target->toXml(QStringLiteral("dump")), before);

    // The working copy the framework makes.
    std::unique_ptr<TmsrlDataPhotoAlbum> clone = source->cloneAs<TmsrlDataPhotoAlbum>();
    QVERIFY(clone);
    QCOMPARE(clone->toXml(QStringLiteral("dump")), source->toXml(QStringLiteral("dump")));
}

// An album given back a recorded state (an undo or redo step) holds the
// plug-in that reading that state's stored form gives: file stamps kept
// where the state has none, a movie link as read, unsafe names dropped.
void TestAlbumRecords::pluginCopyIsWhatReadingGives()
{
    using Setup = std::function<void(TmsrlDataPhotoAlbum &)>;
    const Setup nothing = [](TmsrlDataPhotoAlbum &) {};
    const Setup published = [](TmsrlDataPhotoAlbum &album) {
        for (ResourceReference *file : {&album.plugin.plugin_gallery_file, &album.plugin.plugin_gallery_file_fullscreen}) {
            file->setRef(file == &album.plugin.plugin_gallery_file ? QStringLiteral("plugin-gallery.xml")
                                                                   : QStringLiteral("plugin-gallery.html"));
            file->setSynchroModification(QStringLiteral("stamp-") + file->ref());
            file->setSynchroPublication(QStringLiteral("album/") + file->ref());
            // The flag is cleared last, so it ends up false whatever the setters before it do to
            // it.
            file->setModified(false);
        }
    };
    // Sets the file's name but no stamp and no published name. Copied over an album that has both,
    // it shows whether the older values are kept.
    const Setup unpublished = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_file.setRef(QStringLiteral("plugin-gallery.xml"));
        album.plugin.plugin_gallery_file.setModified(false);
    };
    const Setup viewerChosen = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_type = PhotoAlbumPluginSettings::tiltViewerType();
        album.plugin.plugin_gallery_open_in_fullscreen = false;
    };
    const Setup movie = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_type = PhotoAlbumPluginSettings::simpleViewerType();
        album.plugin.plugin_gallery_swf.setType(HyperLink::WebLink);
        album.plugin.plugin_gallery_swf.setUrl(QStringLiteral("www.example.com/viewer.swf"));
    };
    const Setup siteScript = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_swf.setSiteScript(QStringLiteral("open()"));
    };
    const Setup variables = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_swfobject_vars.append(FlashVariable(QStringLiteral("a"), QStringLiteral("1")));
    };
    const Setup unsafe = [](TmsrlDataPhotoAlbum &album) {
        album.plugin.plugin_gallery_file.setSynchroPublication(QStringLiteral("../../plugin-gallery.xml"));
    };
    const auto both = [](Setup a, Setup b) {
        // Captures by value, because both steps are parameters of the outer function and would be
        // gone by the time the returned step runs. The second one runs on top of the first, so it
        // can replace a value that the first has set.
        return [=](TmsrlDataPhotoAlbum &album) {
            a(album);
            b(album);
        };
    };
    struct Case
    {
        const char *name;
        Setup source;
        Setup target;
    };
    const QList<Case> cases = {
        {"no plug-in into a new album", published, nothing},
        {"stamps kept where the other has none", unpublished, published},
        {"viewer chosen, no movie yet", both(published, viewerChosen), nothing},
        {"movie named", both(published, movie), published},
        {"movie dropped", published, both(published, movie)},
        {"the site's script is not a stored link", nothing, siteScript},
        {"variables", both(published, variables), nothing},
        {"variables dropped", nothing, variables},
        {"unsafe publication name", both(published, unsafe), nothing},
    };
    const QString tag = QStringLiteral("plugin");
    for (const Case &c : cases) {
        auto source = makeAlbum();
        c.source(*source);
        auto copied = makeAlbum();
        // The target step runs on two albums, so that both ways start from the same state and a
        // difference at the end can come only from copying or reading.
        c.target(*copied);
        auto read = makeAlbum();
        c.target(*read);
        // One album takes the fields directly and the other reads the source's stored text. Any
        // field whose reading does more than a plain assignment needs the same treatment in
        // assignStoredFields().
        QVERIFY(copied->assignStoredFields(*source));
        read->plugin.fromXml(source->plugin.toXml(tag), tag);
        const PhotoAlbumPluginSettings &a = copied->plugin;
        const PhotoAlbumPluginSettings &b = read->plugin;
        // The cast is needed because toXml() is not const. It is harmless here, as the settings
        // behind both references belong to albums that are not const.
        const QString copiedForm = const_cast<PhotoAlbumPluginSettings &>(a).toXml(tag);
        const QString readForm = const_cast<PhotoAlbumPluginSettings &>(b).toXml(tag);
        QVERIFY2(copiedForm == readForm, qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + copiedForm
                                                    + QStringLiteral(" instead of ") + readForm));
        // The modified flags and the site script mark are compared on their own, since equal
        // stored text does not show them to be equal.
        QVERIFY2(a.plugin_gallery_file.isModified() == b.plugin_gallery_file.isModified(), c.name);
        QVERIFY2(a.plugin_gallery_file_fullscreen.isModified() == b.plugin_gallery_file_fullscreen.isModified(), c.name);
        QVERIFY2(a.plugin_gallery_swf.isSiteScript() == b.plugin_gallery_swf.isSiteScript(), c.name);
    }
}

// --- Gallery plug-in --------------------------------------------------------

// A plug-in replaces the album's own viewer only with a type and a movie
// the link names: choosing a type leaves a file link without a target until
// the user picks the movie, and that must keep the album's viewer.
void TestAlbumRecords::pluginInUse_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("linkType");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("fullscreen");
    QTest::addColumn<bool>("movie");
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("inPage");
    const QString simple = PhotoAlbumPluginSettings::simpleViewerType();
    const QString tilt = PhotoAlbumPluginSettings::tiltViewerType();
    // The columns are of type int, and a row stores a value under its own type. An enumerator put
    // in directly would not match the column, hence the int constants and casts.
    const int none = HyperLink::NoLink;
    const int file = HyperLink::FileLink;
    QTest::newRow("no type, no link") << QString() << none << QString() << false << false << false << false;
    // The two answers part here: the link names a movie, so there is something to embed, but
    // without a type the plug-in does not take over from the album's viewer.
    QTest::newRow("no type, movie named") << QString() << file << "viewer.swf" << false << true << false << false;
    QTest::newRow("type, no link") << simple << none << QString() << false << false << false << false;
    QTest::newRow("type, file link without a file") << simple << file << QString() << false << false << false << false;
    // Blanks do not count as a target, so the result is the same as for an empty one.
    QTest::newRow("type, file link of blanks") << tilt << file << "   " << false << false << false << false;
    // A shop cart link is a link type that is set, but it names no movie.
    QTest::newRow("type, shop cart link") << simple << int(HyperLink::MarketCartLink) << QString() << false << false
                                          << false << false;
    QTest::newRow("type and file, in the page") << simple << file << "viewer.swf" << false << true << true << true;
    // In full screen the plug-in is in use while the page itself keeps no live content, so inPage
    // is false although used is true.
    QTest::newRow("type and file, full screen") << tilt << file << "TiltViewer.swf" << true << true << true << false;
    QTest::newRow("type and web address") << tilt << int(HyperLink::WebLink) << "https://example.org/t.swf" << false
                                          << true << true << true;
}

void TestAlbumRecords::pluginInUse()
{
    QFETCH(QString, type);
    QFETCH(int, linkType);
    QFETCH(QString, target);
    QFETCH(bool, fullscreen);
    QFETCH(bool, movie);
    QFETCH(bool, used);
    QFETCH(bool, inPage);
    std::unique_ptr<TmsrlDataPhotoAlbum> album = makeAlbum();
    album->plugin.plugin_gallery_type = type;
    // The type comes first and the target second, the same order as when a user picks a link type
    // and then the movie.
    album->plugin.plugin_gallery_swf.setType(linkType);
    album->plugin.plugin_gallery_swf.setUrl(target);
    album->plugin.plugin_gallery_open_in_fullscreen = fullscreen;
    QCOMPARE(album->plugin.isUsed(), used);
    QCOMPARE(album->hasLiveContent(), inPage);

    // The embedding markup needs only a movie to embed.
    QTemporaryDir out;
    ProjectGeneration generation(nullptr, out.path() + QLatin1Char('/'), false);
    GenerationContext context(&generation);
    GenerationStream stream(&context, QStringLiteral("index.wpml"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    // The markup follows the link alone and ignores the type and the full-screen choice. A caller
    // has to ask isUsed() first if the plug-in should appear only when it is chosen.
    QCOMPARE(!album->plugin.embedMarkup(&stream, *album).isEmpty(), movie);
}

// Runs with a core application and no window system; QImage and QColor, as used here, do not need
// one. The .moc file is included below because the class with Q_OBJECT is declared in a source
// file and not in a header.
QTEST_GUILESS_MAIN(TestAlbumRecords)
#include "test_album_records.moc"
