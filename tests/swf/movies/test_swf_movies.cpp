/*
 * Compiles a small movie made of XML and an SVG drawing with the pavoline-swf program and checks
 * the finished file through a separate reader. The sources go into a temporary directory, the
 * compiler runs as its own process, and a Python script turns the SWF into JSON. The test then
 * searches a flattened list of tags for what may sit inside sprites, and the top-level codes for
 * what belongs to the main timeline. Sources are in pixels, while the file holds twips, twenty to
 * the pixel.
 */
#include "TestTools.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

class TestSwfMovies : public QObject
{
    Q_OBJECT
private slots:
    void scriptedMovieReadsBack_data();
    void scriptedMovieReadsBack();
};

namespace {

// The checks lean on this drawing: red is 50 pixels wide with a 2-pixel stroke, clear has neither
// fill nor line, twice reuses red, and the two tspans come back as one text with a line break.
const char *const kDrawing = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
     xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape" width="100" height="100">
  <g id="layer" transform="translate(10,20)" inkscape:label="#Layer 1">
    <rect id="red" x="0" y="0" width="50" height="30" style="fill:#ff0000;stroke:#000000;stroke-width:2"/>
    <rect id="clear" x="10" y="10" width="5" height="5" style="fill:none;stroke:none" transform="matrix(1,0,0,1,3,4)"/>
  </g>
  <use id="twice" xlink:href="#red" transform="scale(2,2)"/>
  <text id="caption" x="5" y="90"><tspan>line one</tspan><tspan>line two</tspan></text>
</svg>
)svg";

// A movie that uses placements with scripts, a sprite, a text field, an SVG
// drawing, frame and init scripts and an import.
QString movie(const QString &svgPath, int version)
{
    // The drawing and the box both use depth 1, in different frames, so the compiler has to free
    // the depth in between. The path is filled in before the version, so it must not contain a %2
    // of its own.
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<movie version="%2" width="200" height="100" framerate="12" frames="2">
  <background color="#336699"/>
  <font id="vera" name="Arial"/>
  <textfield id="field" font="vera" x="10" y="10" width="100" height="20" text="Hello" variableName="v" color="#ff0000ff" render="advanced" gridFit="pixel"/>
  <clip id="drawing" import="%1"/>
  <clip id="box"><frame><stop/></frame></clip>
  <frame>
    <place id="drawing" depth="1" x="5" y="5" name="art"><string name="a" value="b"/><number name="n" value="2"/><boolean name="t" value="true"/></place>
    <place id="field" depth="2"/>
    <stop/>
  </frame>
  <frame>
    <place id="box" depth="1"/>
    <transform id="box" x="3"/>
  </frame>
  <call object="Main" method="main"/>
  <import url="lib.swf" symbol="shared"/>
</movie>)").arg(svgPath).arg(version);
}

QJsonObject scan(const QString &path, QByteArray *error)
{
    const TestTools::RunResult r = TestTools::run(TestTools::python3(),
                                                  {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/swf_scan.py"), path});
    *error = r.err;
    // Output that is not JSON gives an empty object; the caller tests for that and shows the
    // script's error text.
    return QJsonDocument::fromJson(r.out).object();
}

// Every tag of the movie and its sprites, depth first.
void flatten(const QJsonArray &tags, QList<QJsonObject> *out)
{
    for (const QJsonValue &v : tags) {
        const QJsonObject t = v.toObject();
        // The parent goes in before its children, so a sprite's id counts as defined by the time
        // the placements inside it are met.
        out->append(t);
        flatten(t.value("tags").toArray(), out);
    }
}

QList<int> codes(const QJsonArray &tags)
{
    // Sprites are not entered here, so a code found in this list lies on the main timeline.
    QList<int> out;
    for (const QJsonValue &v : tags)
        out << v.toObject().value("code").toInt();
    return out;
}

} // namespace

void TestSwfMovies::scriptedMovieReadsBack_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("version 8") << 8;
    QTest::newRow("version 6") << 6;
}

void TestSwfMovies::scriptedMovieReadsBack()
{
    QFETCH(int, version);
    QTemporaryDir dir;
    const QString svg = dir.filePath(QStringLiteral("drawing.svg"));
    QFile drawing(svg);
    QVERIFY(drawing.open(QIODevice::WriteOnly));
    drawing.write(kDrawing);
    drawing.close();
    const QString input = dir.filePath(QStringLiteral("movie.xml"));
    QFile file(input);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(movie(svg, version).toUtf8());
    file.close();
    const QString out = dir.filePath(QStringLiteral("movie.swf"));

    const TestTools::RunResult run = TestTools::run(QStringLiteral(PAVOLINE_BIN_DIR "/pavoline-swf"), {QStringLiteral("compile"), input, out});
    QVERIFY2(run.exitCode == 0, run.out + run.err);
    // A warning fails the test even when the compiler exits with 0.
    QVERIFY2(!run.out.contains("WARNING") && !run.err.contains("WARNING"), run.out + run.err);

    QByteArray error;
    const QJsonObject swf = scan(out, &error);
    QVERIFY2(!swf.isEmpty(), error.constData());
    QCOMPARE(swf.value("version").toInt(), version);
    QCOMPARE(swf.value("frameCount").toInt(), 2);

    QList<QJsonObject> all;
    flatten(swf.value("tags").toArray(), &all);

    // Every placed id is defined (or imported) before it is placed.
    QSet<int> defined;
    int placements = 0;
    int shapes = 0;
    int texts = 0;
    QStringList exported;
    QList<int> top = codes(swf.value("tags").toArray());
    for (const QJsonObject &t : all) {
        const int code = t.value("code").toInt();
        // Tags that carry the id they define: sprite, font, edit text and shape.
        if (code == 39 || code == 48 || code == 37 || code == 32)
            defined.insert(t.value("id").toInt());
        if (code == 57 || code == 71 || code == 56) {
            for (const QJsonValue &s : t.value("symbols").toArray()) {
                // A symbol is a pair of id and name. Imports (57 and 71) bring in a new id, while
                // exports (56) give a name to an id that exists already.
                if (code != 56)
                    defined.insert(s.toArray().at(0).toInt());
                else
                    exported << s.toArray().at(1).toString();
            }
        }
        // A placement without an id changes what is already at its depth, so there is nothing to
        // look up.
        if (code == 26 && t.contains("id")) {
            ++placements;
            QVERIFY2(defined.contains(t.value("id").toInt()), qPrintable(QStringLiteral("id %1 placed before it is defined").arg(t.value("id").toInt())));
        }
        if (code == 32) {
            ++shapes;
            // Both shapes are rectangles, so the outline has four edges and returns to its start.
            QVERIFY(t.value("closed").toBool());
            QCOMPARE(t.value("edges").toInt(), 4);
        }
        if (code == 37)
            ++texts;
    }
    QVERIFY(placements >= 8);
    // Red and clear make two shapes; the use element refers to red and must not add a third.
    QCOMPARE(shapes, 2);
    // One is the text field of the movie, the other the caption of the drawing.
    QCOMPARE(texts, 2);
    QVERIFY(exported.contains(QStringLiteral("layer")));
    QVERIFY(exported.contains(QStringLiteral("red")));
    QVERIFY(exported.contains(QStringLiteral("caption")));
    QVERIFY(exported.contains(QStringLiteral("__Packages.pavoline.call.Main.main")));

    // The SVG styles reach the shapes: a red fill with a 2-pixel black line,
    // and a fill and line left transparent.
    for (const QJsonObject &t : all) {
        if (t.value("code").toInt() != 32)
            continue;
        const QJsonArray fill = t.value("fills").toArray().at(0).toArray();
        const QJsonArray line = t.value("lines").toArray().at(0).toArray();
        // Bounds run left, right, top, bottom. A right edge of 50 * 20 = 1000 picks out the red
        // rectangle; the other shape is the clear one.
        if (t.value("bounds").toArray().at(1).toInt() == 1000) {
            QCOMPARE(fill, QJsonArray({255, 0, 0, 255}));
            // The line is its width followed by red, green, blue and alpha: 2 pixels give 40.
            QCOMPARE(line, QJsonArray({40, 0, 0, 0, 255}));
        } else {
            QCOMPARE(fill.at(3).toInt(), 0);
            QCOMPARE(line.at(4).toInt(), 0);
        }
    }

    // The text field with its settings, and the SVG text.
    bool field = false;
    bool caption = false;
    for (const QJsonObject &t : all) {
        if (t.value("code").toInt() != 37)
            continue;
        if (t.value("text").toString() == QLatin1String("Hello")) {
            field = true;
            // x 10 and width 100 give 200 to 2200, y 10 and height 20 give 200 to 600.
            QCOMPARE(t.value("bounds").toArray(), QJsonArray({200, 2200, 200, 600}));
            QCOMPARE(t.value("color").toArray(), QJsonArray({255, 0, 0, 255}));
            // The movie names no size for the field, so this is the default of 12 pixels, 12 * 20.
            QCOMPARE(t.value("height").toInt(), 240);
            QCOMPARE(t.value("flags").toArray().at(0).toInt(), 0xE5);
        } else if (t.value("text").toString() == QLatin1String("line one\nline two")) {
            caption = true;
        }
    }
    QVERIFY(field);
    QVERIFY(caption);
    // The advanced rendering settings take a tag of their own, which the version 8 file has and
    // the version 6 file leaves out, although the source asks for them in both cases.
    QCOMPARE(top.contains(74), version >= 8);

    // Placements: the first carries its initialise event with three SetVariable
    // actions; the reused depth is freed and the later move replaces.
    const QJsonObject first = [&] {
        for (const QJsonObject &t : all) {
            if (t.value("code").toInt() == 26 && t.value("name").toString() == QLatin1String("art"))
                return t;
        }
        // An empty object makes the depth check below fail, since a missing number reads as 0.
        return QJsonObject();
    }();
    QCOMPARE(first.value("depth").toInt(), 1);
    QCOMPARE(first.value("matrix").toObject().value("translate").toArray(), QJsonArray({100, 100}));
    const QJsonArray events = first.value("events").toArray();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.at(0).toObject().value("flags").toInt(), 0x200);
    const QJsonArray script = events.at(0).toObject().value("actions").toArray();
    // A push (0x96) and a SetVariable (0x1D) for the string, the number and the boolean, then the
    // end marker.
    QCOMPARE(script, QJsonArray({0x96, 0x1D, 0x96, 0x1D, 0x96, 0x1D, 0x00}));
    // The drawing has to leave depth 1 before the box can take it in the second frame.
    QVERIFY(top.contains(28));
    // The transform element moves the box to x 3, which is 60 twips, by a placement with the move
    // flag.
    bool moved = false;
    for (const QJsonObject &t : all)
        moved = moved || (t.value("code").toInt() == 26 && t.value("move").toBool() && t.value("matrix").toObject().value("translate").toArray() == QJsonArray({60, 0}));
    QVERIFY(moved);

    // Frame and init scripts.
    bool stop = false;
    bool init = false;
    for (const QJsonObject &t : all) {
        // The whole script must be a stop and the end marker; a stop from the main timeline or
        // from the box sprite will do.
        if (t.value("code").toInt() == 12 && t.value("actions").toArray() == QJsonArray({0x07, 0x00}))
            stop = true;
        // The call element turns into an init script, recognised by its method call action 0x52.
        if (t.value("code").toInt() == 59)
            init = t.value("actions").toArray().contains(0x52);
    }
    QVERIFY(stop);
    QVERIFY(init);
    // The main timeline has to close with the End tag, as a sprite's own list does not appear
    // here.
    QCOMPARE(top.last(), 0);
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    TestSwfMovies test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_swf_movies.moc"
