// The photo album's runtime: its zone and thumbnail-grid code under node,
// and the viewer in headless Chromium on a page in the generated form with
// hand-written album definitions (tests/runtime/photo_album/site/), served
// by PHP on 127.0.0.1. Screenshots are left in tests/bin/album-shots/.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "TestTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

using BrowserRun::Run;

namespace {

// The runtime is loaded from the published installation folder, so the node cases test the same
// file name the installation carries.
QString albumScript()
{
    return RuntimeSite::installationFolder() + QStringLiteral("lite/photo_album/pv_photo_album.js");
}

// An unreadable file and an empty one both give an empty array. A caller that depends on the
// content checks for that itself, as initTestCase() does for the layout.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    // QFile does not create folders when it opens a file, so the parent folder is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // write() returns the number of bytes taken, or -1 on an error, so a short write counts as a
    // failure too.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs an expression under node with the album script loaded as 'pa'.
QJsonValue nodeEval(const QString &expression)
{
    // The path goes through a one-element JSON array whose brackets are then cut off, which leaves
    // a quoted and escaped JavaScript string. Both arguments are passed to a single arg() call, so
    // a percent sign with a digit in the path is not taken for a placeholder.
    const QString program = QStringLiteral("const pa = require(%1);\nprocess.stdout.write(JSON.stringify(%2));\n")
                                .arg(QString::fromUtf8(QJsonDocument(QJsonArray{albumScript()}).toJson(QJsonDocument::Compact))
                                         .mid(1)
                                         .chopped(1),
                                     expression);
    const TestTools::RunResult r = TestTools::run(QStringLiteral("node"), {QStringLiteral("-e"), program});
    if (r.exitCode != 0)
        qWarning() << r.err;
    // The brackets make any output a valid JSON document, a bare number or string included. When
    // node printed nothing the array is empty and at(0) is an undefined value, which the callers
    // read as an empty object and fail on their expected rectangles.
    return QJsonDocument::fromJson("[" + r.out + "]").array().at(0);
}

// A picture of one colour with a white band whose place tells its number.
void writePicture(const QString &path, const QSize &size, const QColor &colour, int number)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    // The band is a tenth of the height and moves down a tenth per number. Picture 3 at height 240
    // has it at 72, 24 pixels tall; picture 10 comes to 240, which the modulo brings back to 0.
    p.fillRect(QRect(0, (number * size.height() / 10) % size.height(), size.width(), size.height() / 10), Qt::white);
    // Painting is ended before the image is saved, so the painter no longer holds it.
    p.end();
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "JPG");
}

QColor pictureColour(int i)
{
    // 47 and 360 share no factor, so hues repeat only after 360 pictures: picture 1 has hue 47,
    // picture 8 has 376 - 360 = 16.
    return QColor::fromHsv((i * 47) % 360, 200, 200);
}

} // namespace

// Qt Test runs initTestCase() first, and it builds the site that the browser cases share. zones()
// and thumbnailGrid() need only node: each runs once per row of its _data() function and compares
// what the script computes with that row. The viewer cases drive pages from m_server and check the
// values their steps return.
class TestPhotoAlbumRuntime : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void zones_data();
    void zones();
    void thumbnailGrid_data();
    void thumbnailGrid();
    void viewerShowsPagesKeysSlideshowAndFullPage();
    void eachLanguageLoadsItsOwnDefinition();
    void missingDefinitionIsOneConsoleLine();
    void largeAlbumLoads();

private:
    // An empty fileLanguage goes with photo-album-definition.js, "fr" with
    // photo-album-definition_fr.js. Returns false when the page cannot be written.
    bool writeAlbumPage(const QString &name, const QString &language, const QString &fileLanguage, const QString &folder);
    QString shot(const QString &name) const { return m_shots + QLatin1Char('/') + name + QStringLiteral(".png"); }

    // Declared before m_server on purpose of order: members are destroyed in reverse, so the
    // server goes before the folder it serves is removed.
    QTemporaryDir m_site;
    QString m_shots;
    // Stays null when initTestCase() returns early for want of PHP or Chromium. Each browser case
    // therefore names both in REQUIRE_TOOL before it touches the server.
    std::unique_ptr<RuntimeSite::PhpServer> m_server;
};

bool TestPhotoAlbumRuntime::writeAlbumPage(const QString &name, const QString &language, const QString &fileLanguage,
                                           const QString &folder)
{
    // The template's placeholders are filled by plain text replacement. The stamp s1 comes back in
    // the definition's address as ?t=s1, which eachLanguageLoadsItsOwnDefinition() expects
    // literally.
    QString page = QString::fromUtf8(readFile(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/site/album_page.txt")));
    page.replace(QStringLiteral("$FILE_LANG"), fileLanguage)
        .replace(QStringLiteral("$LANG"), language)
        .replace(QStringLiteral("$FOLDER"), folder)
        .replace(QStringLiteral("$STAMP"), QStringLiteral("s1"));
    return writeFile(m_site.filePath(name), page.toUtf8());
}

void TestPhotoAlbumRuntime::initTestCase()
{
    REQUIRE_TOOL("node");
    // Checked here once, because without the script every node case would fail with a less direct
    // message.
    QVERIFY(QFile::exists(albumScript()));
    // Without PHP or Chromium no site is built, but the node cases can still run, so this is a
    // plain return and not a failure.
    if (!TestTools::hasProgram("php") || !TestTools::hasProgram(BrowserRun::chromium()))
        return; // the browser cases say what is missing
    QString error;
    QVERIFY2(RuntimeSite::publishRuntime(m_site.path(), RuntimeSite::PrivateSettings(), &error), qPrintable(error));
    const QString common = QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../browser/site/");
    // QFile::copy() does not overwrite, so this fails if publishRuntime() has already put a file
    // of the same name in the site.
    for (const char *name : {"pv_common_messages_en.js", "pv_site_global_settings.js"})
        QVERIFY(QFile::copy(common + QLatin1String(name), m_site.filePath(QLatin1String(name))));

    // The seven-picture album in two languages, and a page whose album has
    // no definition.
    QVERIFY(QDir().mkpath(m_site.filePath(QStringLiteral("album"))));
    // QFile::copy() does not create folders either, hence the mkpath() above.
    for (const char *name : {"photo-album-definition.js", "photo-album-definition_fr.js"})
        QVERIFY(QFile::copy(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/site/") + QLatin1String(name),
                            m_site.filePath(QStringLiteral("album/") + QLatin1String(name))));
    // Seven pictures are one more than the six cells of a thumbnail page, so the album has a
    // second page with a single cell. Picture and thumbnail get the same number and thus the same
    // colour and relative band position.
    for (int i = 1; i <= 7; ++i) {
        writePicture(m_site.filePath(QStringLiteral("album/p%1.jpg").arg(i)), QSize(320, 240), pictureColour(i), i);
        writePicture(m_site.filePath(QStringLiteral("album/th_p%1.jpg").arg(i)), QSize(80, 60), pictureColour(i), i);
    }
    QVERIFY(writeAlbumPage(QStringLiteral("album.html"), QStringLiteral("en"), QString(), QStringLiteral("album")));
    QVERIFY(writeAlbumPage(QStringLiteral("album_fr.html"), QStringLiteral("fr"), QStringLiteral("fr"), QStringLiteral("album")));
    // The folder "nowhere" is never created, so the request for this page's definition finds no
    // file.
    QVERIFY(writeAlbumPage(QStringLiteral("nowhere.html"), QStringLiteral("en"), QString(), QStringLiteral("nowhere")));

    // 500 pictures: the hand-written layout, one entry per picture in the
    // definition's form.
    QByteArray entries;
    for (int i = 1; i <= 500; ++i) {
        // The comma goes before each entry but the first, so the finished array has no trailing
        // one.
        if (i > 1)
            entries += ',';
        // arg() replaces all four %1 marks with the same number. The entry names the thumbnail
        // q1.jpg while the file written below is th_q1.jpg: the prefix belongs to the file and not
        // to the definition.
        entries += QStringLiteral("{th:\"q%1.jpg\",\nfn:\"q%1.jpg\",\nmod_th:\"1\",\nmod:\"1\",\nsize:{w:320,h:240},\n"
                                  "comment:\"Picture %1\",\ntooltip:\"Picture %1\",\nurl:\"\"}\n")
                       .arg(i)
                       .toUtf8();
        writePicture(m_site.filePath(QStringLiteral("big/q%1.jpg").arg(i)), QSize(320, 240), pictureColour(i), i);
        writePicture(m_site.filePath(QStringLiteral("big/th_q%1.jpg").arg(i)), QSize(80, 60), pictureColour(i), i);
    }
    const QByteArray layout = readFile(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/site/layout.txt"));
    // readFile() reports a failure only as an empty result; without this check the big album would
    // be written without its layout.
    QVERIFY(!layout.isEmpty());
    // The layout goes first, since the assignment after it needs pv_global_photo_album["pv-id-a1"]
    // to exist by then.
    QVERIFY(writeFile(m_site.filePath(QStringLiteral("big/photo-album-definition.js")),
                      layout + "pv_global_photo_album[\"pv-id-a1\"].def = [" + entries + "];"));
    QVERIFY(writeAlbumPage(QStringLiteral("big.html"), QStringLiteral("en"), QString(), QStringLiteral("big")));

    // Outside the temporary site folder, so the screenshots outlive the run.
    m_shots = QCoreApplication::applicationDirPath() + QStringLiteral("/album-shots");
    QDir().mkpath(m_shots);
    m_server = std::make_unique<RuntimeSite::PhpServer>(m_site.path());
    QVERIFY(m_server->isRunning());
}

// Rows of zone definition, container and expected rectangle (left, top, width, height). The
// alignment counts through a 3 x 3 grid row by row: 0 is top left, 4 the centre, 8 bottom right,
// so the column is align % 3 and the row align / 3.
void TestPhotoAlbumRuntime::zones_data()
{
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QRect>("container");
    QTest::addColumn<QRect>("expected");
    const QRect wide(0, 0, 1200, 700);
    // 90 % of 1200 is 1080, centred with 60 left over on either side; 30 % of 700 is 210.
    QTest::newRow("top centre") << "{x:'0',y:'0',lx:'90%',ly:'30%',align:1}" << wide << QRect(60, 0, 1080, 210);
    // 80 % of 1200 is 960, which leaves 120 on each side. 65 % of 700 is 455, and the bottom row
    // puts the top at 700 - 455 = 245.
    QTest::newRow("bottom centre") << "{x:'0',y:'0',lx:'80%',ly:'65%',align:7}" << wide << QRect(120, 245, 960, 455);
    // The same alignment with 360 x 210: left is (1200 - 360) / 2 = 420, top is 700 - 210 = 490.
    QTest::newRow("bottom centre, small") << "{x:'0',y:'0',lx:'30%',ly:'30%',align:7}" << wide << QRect(420, 490, 360, 210);
    // The offset of 20 is taken off before the percentage: half of 1000 - 20 is 490, not 500. The
    // middle row gives a top of (500 - 10) / 2 = 245.
    QTest::newRow("left, width in percent of what the offset leaves")
        << "{x:'20',y:'0',lx:'50%',ly:'10',align:3}" << QRect(0, 0, 1000, 500) << QRect(20, 245, 490, 10);
    // On the right the offset is added to the aligned place: 1000 - 100 - 10 = 890, so a negative
    // offset moves the zone inward.
    QTest::newRow("right, negative offset") << "{x:'-10',y:'0',lx:'100',ly:'50',align:2}" << QRect(0, 0, 1000, 500)
                                            << QRect(890, 0, 100, 50);
    // Half of 1200 is 600, which the upper bound of 400 cuts down.
    QTest::newRow("upper bound") << "{x:'0',y:'0',lx:'50%(100|400)',ly:'10',align:0}" << wide << QRect(0, 0, 400, 10);
    // Half of 150 is 75, which the lower bound raises to 100.
    QTest::newRow("lower bound") << "{x:'0',y:'0',lx:'50%(100|400)',ly:'10',align:0}" << QRect(0, 0, 150, 100)
                                 << QRect(0, 0, 100, 10);
    // Without the closing bracket the bounds do not count, and the plain 50 % gives 600.
    QTest::newRow("bounds cut off are ignored") << "{x:'0',y:'0',lx:'50%(100|400',ly:'10',align:0}" << wide
                                                << QRect(0, 0, 600, 10);
    // Alignment 8 would push the zone to the bottom right. With percent offsets it lands at 10 %
    // of 1000 and of 500, which is (100, 50).
    QTest::newRow("percent offset ignores the alignment") << "{x:'10%',y:'10%',lx:'100',ly:'100',align:8}"
                                                          << QRect(0, 0, 1000, 500) << QRect(100, 50, 100, 100);
    // -1 is treated as top left: the container's own 5 plus the offset of 10 gives 15 both ways.
    QTest::newRow("alignment outside the grid") << "{x:'10',y:'10',lx:'100',ly:'50',align:-1}" << QRect(5, 5, 1000, 500)
                                                << QRect(15, 15, 100, 50);
    // The container's origin is added after centring: 100 + (1000 - 100) / 2 = 550 and 50 + (700 -
    // 50) / 2 = 375.
    QTest::newRow("centre of an offset container") << "{x:'0',y:'0',lx:'100',ly:'50',align:4}" << QRect(100, 50, 1000, 700)
                                                   << QRect(550, 375, 100, 50);
    // The rounding is that of JavaScript's Math.round: -0.5 becomes 0, 2.5 becomes 3 and 10.5
    // becomes 11. Rounding halves away from zero would give -1 for the first.
    QTest::newRow("halves round upward") << "{x:'-0.5',y:'2.5',lx:'10.5',ly:'-0.5',align:0}" << QRect(0, 0, 100, 100)
                                         << QRect(0, 3, 11, 0);
    // Offsets that are text or empty count as 0, so the rectangle keeps whole numbers: half of 100
    // and half of 80.
    QTest::newRow("not a number") << "{x:'abc',y:'',lx:'50%',ly:'50%',align:0}" << QRect(0, 0, 100, 80)
                                  << QRect(0, 0, 50, 40);
}

void TestPhotoAlbumRuntime::zones()
{
    QFETCH(QString, zone);
    QFETCH(QRect, container);
    QFETCH(QRect, expected);
    // The definition is inserted first and the later arg() calls scan it as well, so a row must
    // not have a percent sign directly followed by a digit.
    const QJsonObject r =
        nodeEval(QStringLiteral("pa.zoneRect(%1,{left:%2,top:%3,width:%4,height:%5})")
                     .arg(zone)
                     .arg(container.left())
                     .arg(container.top())
                     .arg(container.width())
                     .arg(container.height()))
            .toObject();
    // toInt() gives 0 for a missing value and for one that is not whole, so an unrounded 10.5
    // would show up as 0 and not as 10.
    QCOMPARE(QRect(r.value("left").toInt(), r.value("top").toInt(), r.value("width").toInt(), r.value("height").toInt()),
             expected);
}

// Rows of selector definition, zone and expected grid. The button band takes 35 pixels off one
// side of the zone, and the cells are counted in the area that remains.
void TestPhotoAlbumRuntime::thumbnailGrid_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QRect>("zone");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    const QString percent90 = "th_size:{size:90,percent:true},th_spacing:10";
    // The band leaves 100 - 35 = 65, and 90 % of that is a side of 58.5. Four cells with three
    // gaps of 10 take 264 of the 300 pixels; a fifth would need 332.5.
    QTest::newRow("band on top, 90 %") << "{nav_but_orient:1," + percent90 + "}" << QRect(0, 0, 300, 100)
                                       << QRect(0, 35, 300, 65) << 58.5 << 4 << 1;
    // With the band at the bottom the area keeps the zone's origin (10, 10) and loses only height.
    QTest::newRow("band at the bottom") << "{nav_but_orient:7," + percent90 + "}" << QRect(10, 10, 300, 100)
                                        << QRect(10, 10, 300, 65) << 58.5 << 4 << 1;
    // A band at the left moves the area to 35 and leaves 235 - 35 = 200 pixels: four cells of 50
    // across, two in the height of 120.
    QTest::newRow("band on the left, pixels") << "{nav_but_orient:3,th_size:{size:50,percent:false},th_spacing:0}"
                                              << QRect(0, 0, 235, 120) << QRect(35, 0, 200, 120) << 50.0 << 4 << 2;
    // The same sizes, but the area starts at 0 because the band lies behind it.
    QTest::newRow("band on the right") << "{nav_but_orient:5,th_size:{size:50,percent:false},th_spacing:0}"
                                       << QRect(0, 0, 235, 120) << QRect(0, 0, 200, 120) << 50.0 << 4 << 2;
    QTest::newRow("no band") << "{nav_but_orient:0,th_size:{size:50,percent:false},th_spacing:0}" << QRect(0, 0, 100, 100)
                             << QRect(0, 0, 100, 100) << 50.0 << 2 << 2;
    // A grid has at least one column and one row, even when the cell of 500 does not fit the 100
    // pixels.
    QTest::newRow("cell larger than the area") << "{nav_but_orient:0,th_size:{size:500,percent:false},th_spacing:10}"
                                               << QRect(0, 0, 100, 100) << QRect(0, 0, 100, 100) << 500.0 << 1 << 1;
    // A side of 0 is a case of its own: with the spacing of 10 alone, a division would give some
    // 30 columns in place of one.
    QTest::newRow("side 0: one cell, no division")
        << "{nav_but_orient:1,th_size:{size:0,percent:false},th_spacing:10}" << QRect(0, 0, 300, 100)
        << QRect(0, 35, 300, 65) << 0.0 << 1 << 1;
    // 20 - 35 is negative, so the area's height is held at 0. The side, 90 % of it, is 0 too,
    // which leads to the single cell of the row above.
    QTest::newRow("zone thinner than the band") << "{nav_but_orient:1," + percent90 + "}" << QRect(0, 0, 300, 20)
                                                << QRect(0, 35, 300, 0) << 0.0 << 1 << 1;
}

void TestPhotoAlbumRuntime::thumbnailGrid()
{
    QFETCH(QString, selector);
    QFETCH(QRect, zone);
    QFETCH(QRect, area);
    QFETCH(double, side);
    QFETCH(int, columns);
    QFETCH(int, rows);
    const QJsonObject g = nodeEval(QStringLiteral("pa.selectorGrid(%1,{left:%2,top:%3,width:%4,height:%5})")
                                       .arg(selector)
                                       .arg(zone.left())
                                       .arg(zone.top())
                                       .arg(zone.width())
                                       .arg(zone.height()))
                              .toObject();
    // The area is a nested object; the side stays a double because a percentage can leave a
    // fraction, while columns and rows are whole.
    const QJsonObject a = g.value("area").toObject();
    QCOMPARE(QRect(a.value("left").toInt(), a.value("top").toInt(), a.value("width").toInt(), a.value("height").toInt()),
             area);
    // QCOMPARE compares doubles with a tolerance, so 58.5 need not match to the last bit.
    QCOMPARE(g.value("side").toDouble(), side);
    QCOMPARE(g.value("columns").toInt(), columns);
    QCOMPARE(g.value("rows").toInt(), rows);
}

// One browser session whose steps build on each other: the current picture goes from 1 to 7, wraps
// to 1 and moves on to 5, the slideshow takes it to 6, and the full page opens from there. A
// change to one step shifts what the later ones see.
void TestPhotoAlbumRuntime::viewerShowsPagesKeysSlideshowAndFullPage()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL(BrowserRun::chromium());
    const QString main = "#photo-album-main-pv-id-a1";
    // The query string is cut off each address, so the expected names hold whatever the runtime
    // appends to them.
    const QString cells = "Array.from(document.querySelectorAll('" + main + " .pv-album-cell img')).map(function(i){"
                          "return i.getAttribute('src').replace(/\\?.*/,'')}).join(' ')";
    const QString preview = "document.querySelector('" + main + " .pv-album-picture').getAttribute('src').replace(/\\?.*/,'')";
    const QString comment = "document.querySelector('" + main + " .pv-album-comment')";
    // Results are read by a step's position in this list, counted from 0, as the trailing numbers
    // show. A step put in or taken out moves the numbers of all that follow.
    const Run run = BrowserRun::drive({
        QJsonObject{{"goto", m_server->url("album.html")}},
        QJsonObject{{"waitFor", "document.querySelector('" + main + " .pv-album-cell')"}},
        QJsonObject{{"eval", cells}},                                                       // 2
        QJsonObject{{"eval", preview + "+'|'+" + comment + ".textContent"}},                 // 3
        QJsonObject{{"screenshot", shot("album")}},
        QJsonObject{{"click", main + " .pv-album-next"}},
        QJsonObject{{"eval", cells}},                                                       // 6
        QJsonObject{{"click", main + " .pv-album-cell"}},
        QJsonObject{{"eval", preview}},                                                     // 8
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"eval", preview + "+'|'+" + comment + ".textContent+'|'+" + comment + ".querySelectorAll('br').length"}}, // 11
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"eval", comment + ".textContent+'|'+" + comment + ".children.length+'|'+document.title"}}, // 13
        QJsonObject{{"eval", "document.querySelectorAll('" + main + " .pv-album-cell img')[2].title"}},         // 14
        QJsonObject{{"eval", "PV_photoAlbum.albums['pv-id-a1'].pictures.map(function(p){return p.link}).join(' ')"}}, // 15
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"key", "ArrowRight"}},
        QJsonObject{{"click", main + " .pv-album-picture"}},
        QJsonObject{{"sleep", 200}},
        QJsonObject{{"eval", "location.pathname+'|'+document.title"}},                       // 20
        QJsonObject{{"click", main + " .pv-album-slideshow"}},
        QJsonObject{{"waitFor", preview + ".indexOf('p6.jpg')>=0"}, {"timeout", 3000}},                 // 22
        QJsonObject{{"click", main + " .pv-album-slideshow"}},
        QJsonObject{{"click", main + " .pv-album-fullpage"}},
        QJsonObject{{"waitFor", "document.querySelector('#pv-album-fullpage-pv-id-a1 .pv-album-picture')"}}, // 25
        QJsonObject{{"eval", "(function(){var l=document.getElementById('pv-album-fullpage-pv-id-a1'),r=l.getBoundingClientRect();"
                             "return getComputedStyle(l).position+' '+r.width+'x'+r.height+' '+"
                             "l.querySelectorAll('.pv-album-cell').length+' '+"
                             "l.querySelector('.pv-album-picture').getAttribute('src').replace(/\\?.*/,'');})()"}}, // 26
        QJsonObject{{"screenshot", shot("album-fullpage")}},
        QJsonObject{{"key", "Escape"}},
        QJsonObject{{"eval", "!!document.getElementById('pv-album-fullpage-pv-id-a1')"}},   // 29
    });
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(1), qPrintable(run.error(1)));
    // Six cells fit the 540 x 85 thumbnail area; only they load pictures.
    QCOMPARE(run.value(2).toString(),
             QString("album/th_p1.jpg album/th_p2.jpg album/th_p3.jpg album/th_p4.jpg album/th_p5.jpg album/th_p6.jpg"));
    QCOMPARE(run.value(3).toString(), QString("album/p1.jpg|Harbour at dawn"));
    // The second page holds what is left after six cells, the seventh thumbnail alone.
    QCOMPARE(run.value(6).toString(), QString("album/th_p7.jpg"));
    // The click was on the first cell of page two, so the cell's place has to be counted from the
    // start of its page to arrive at picture 7.
    QCOMPARE(run.value(8).toString(), QString("album/p7.jpg"));
    // From the last picture the arrow wraps to the first, then the second.
    QCOMPARE(run.value(11).toString(), QString::fromUtf8("album/p2.jpg|Line oneLine two \u2018quoted\u2018 & more|1"));
    // The comment's markup appears as text: it has no child elements, and the title is still the
    // page's own.
    QCOMPARE(run.value(13).toString(), QString("<script>document.title=1</script> stays text|0|Album en"));
    // The third cell exists only on the first page, so this also shows that the grid went back
    // there when the arrow wrapped.
    QCOMPARE(run.value(14).toString(), QString("Third <b>picture</b>"));
    // Seven links joined by six spaces: only the fourth picture has one. The fifth, which step 18
    // clicks, has an empty link.
    QCOMPARE(run.value(15).toString(), QString("   https://example.org/   "));
    // A "javascript:" link is not followed.
    QCOMPARE(run.value(20).toString(), QString("/album.html|Album en"));
    QVERIFY2(run.ok(22), qPrintable(run.error(22)));
    QVERIFY2(run.ok(25), qPrintable(run.error(25)));
    // The four parts in order: CSS position, size, number of cells, address of the picture.
    const QStringList full = run.value(26).toString().split(' ');
    QCOMPARE(full.value(0), QString("fixed"));
    QCOMPARE(full.value(1), QString("1000x760"));
    QVERIFY(full.value(2).toInt() >= 1);
    // Only the start of the name is compared, since the slideshow can have moved past picture 6
    // before the click that stops it.
    QVERIFY(full.value(3).startsWith("album/p"));
    QCOMPARE(run.value(29).toBool(), false);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestPhotoAlbumRuntime::eachLanguageLoadsItsOwnDefinition()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL(BrowserRun::chromium());
    const QString main = "#photo-album-main-pv-id-a1";
    // The browser's resource timing lists what the current document has loaded. Joined by spaces,
    // a second definition file would show up in the compared text, so the test proves that only
    // one was fetched.
    const QString loaded = "performance.getEntriesByType('resource').map(function(e){return e.name})"
                           ".filter(function(n){return n.indexOf('photo-album-definition')>=0})"
                           ".map(function(n){return n.replace(/^.*\\//,'')}).join(' ')";
    const QString comment = "document.querySelector('" + main + " .pv-album-comment').textContent";
    // The French page comes first and the English one second in the same browser, so a definition
    // kept from the first page would show in the second result.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", m_server->url("album_fr.html")}},
                                       QJsonObject{{"waitFor", "document.querySelector('" + main + " .pv-album-comment')"}},
                                       QJsonObject{{"eval", loaded + "+'|'+" + comment}},
                                       QJsonObject{{"goto", m_server->url("album.html")}},
                                       QJsonObject{{"waitFor", "document.querySelector('" + main + " .pv-album-comment')"}},
                                       QJsonObject{{"eval", loaded + "+'|'+" + comment}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QCOMPARE(run.value(2).toString(), QString::fromUtf8("photo-album-definition_fr.js?t=s1|Le port à l\u2018aube"));
    QCOMPARE(run.value(5).toString(), QString("photo-album-definition.js?t=s1|Harbour at dawn"));
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

void TestPhotoAlbumRuntime::missingDefinitionIsOneConsoleLine()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL(BrowserRun::chromium());
    // There is no album element to wait for on this page, hence the fixed pause before the check.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", m_server->url("nowhere.html")}},
                                       QJsonObject{{"sleep", 300}},
                                       QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    // The page counts as drawn although its album has no definition, so the missing file does not
    // hold up the rest.
    QCOMPARE(run.value(2).toString(), QString("1"));
    QCOMPARE(run.lines({"exception"}), QStringList());
    const QStringList warnings = run.lines({"warning"});
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().contains("nowhere/photo-album-definition.js"), qPrintable(warnings.first()));
}

// The page's own timing of a 500-picture album: load event, album ready,
// and the last of the preview and visible thumbnails to arrive (the first
// visit warms the browser's caches). Figures to read.
void TestPhotoAlbumRuntime::largeAlbumLoads()
{
    REQUIRE_TOOL("php");
    REQUIRE_TOOL(BrowserRun::chromium());
    const QString main = "#photo-album-main-pv-id-a1";
    // Images without a src attribute are left out, so the list has only those that were told to
    // load.
    const QString shown = "Array.from(document.querySelectorAll('" + main + " img')).filter(function(i){"
                          "return i.getAttribute('src')})";
    // Image addresses are matched with the resource entries by their full URL, and the latest
    // responseEnd is the arrival of the last picture. If the album's ready mark is missing, ready
    // is reported as -1.
    const QString timing =
        "(function(){var imgs=" + shown + ",names={};imgs.forEach(function(i){names[i.src]=1});"
        "var last=0;performance.getEntriesByType('resource').forEach(function(e){if(names[e.name])last=Math.max(last,e.responseEnd)});"
        "var n=performance.getEntriesByType('navigation')[0],a=performance.getEntriesByName('pv-album-ready-pv-id-a1')[0];"
        "return JSON.stringify({load:n.loadEventEnd,ready:a?a.startTime:-1,pictures:last,shown:imgs.length,"
        "cells:document.querySelectorAll('" + main + " .pv-album-cell').length});})()";
    // every() is true for an empty list, hence the length check. A broken image also counts as
    // complete, so the natural width is what tells a loaded one.
    const QString complete = shown + ".length>0 && " + shown + ".every(function(i){return i.complete && i.naturalWidth>0})";
    // The page is opened twice, with a query the second time, and the timing in step 4 belongs to
    // the second visit.
    const Run run = BrowserRun::drive({QJsonObject{{"goto", m_server->url("big.html")}},
                                       QJsonObject{{"waitFor", complete}, {"timeout", 10000}},
                                       QJsonObject{{"goto", m_server->url("big.html?again")}},
                                       QJsonObject{{"waitFor", complete}, {"timeout", 10000}},
                                       QJsonObject{{"eval", timing}},
                                       QJsonObject{{"screenshot", shot("album-500")}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(3), qPrintable(run.error(3)));
    // The page returns its figures as a JSON string, so they are parsed here a second time.
    const QJsonObject t = QJsonDocument::fromJson(run.value(4).toString().toUtf8()).object();
    qInfo("500 pictures: load event end %.0f ms, album ready %.0f ms, preview and %d visible thumbnails in %.0f ms",
          t.value("load").toDouble(), t.value("ready").toDouble(), t.value("cells").toInt(), t.value("pictures").toDouble());
    // Only the visible cells and the preview load a picture.
    QCOMPARE(t.value("shown").toInt(), t.value("cells").toInt() + 1);
    QVERIFY(t.value("cells").toInt() < 20);
    QVERIFY2(run.errors().isEmpty(), qPrintable(run.errors().join('\n')));
}

// No QGuiApplication is needed, because the pictures are filled and saved without drawing text.
// The moc file is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPhotoAlbumRuntime)
#include "test_photo_album_runtime.moc"
