/*
 * Tests the conversion of a movie description into an SWF file, both through SwfConverter in this
 * process and through the pavoline-swf tool. description() builds the XML, convert() writes the
 * movie, and walk() hands the result to a separate Python reader whose JSON the tests compare with
 * Qt's metrics and those of the font files. The stylesheet tests stop earlier, at the swfml text
 * that swfmlOf() returns. SwfConverter::instance() and the message capture are shared by the
 * tests, so a test that changes a flag or the capture has to put it back.
 */
#include "swf/compiler/SwfConverter.h"
#include "swf/compiler/SwfFile.h"
#include "swf/core/SwfMessages.h"
#include "TestTools.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>
#include <libxml/parser.h>

using namespace swfml;

namespace {
// One font element of a description. The style holds the letters b and i in any mix, with or
// without a leading @, and may be empty; the name is written as it stands, so it must already be
// percent-encoded.
struct FontLine
{
    QString id;
    QString style;
    QString name;     // percent-encoded family
    QString glyphs;
};

// The font library's description format.
QString description(const QList<FontLine> &fonts, const QString &movieExtra = QString())
{
    // movieExtra lands directly behind the framerate attribute inside the start tag, so it has to
    // begin with a space, as in " compressed="false"".
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n"
                                  "<movie version=\"8\" width=\"320\" height=\"240\" framerate=\"25\"%1>\n"
                                  "\t<background color=\"#ffffff\" />\n").arg(movieExtra);
    for (const FontLine &f : fonts) {
        QString entities;
        // Numeric references keep the text plain ASCII, whatever the declared encoding. They are
        // made for each UTF-16 unit, so a character beyond 0xFFFF would become two surrogate
        // references, which XML forbids.
        for (QChar c : f.glyphs)
            entities += QStringLiteral("&#%1;").arg(c.unicode());
        // The four values go in with a single arg() call. Chained calls would take the %20 of an
        // inserted name such as DejaVu%20Sans for a place marker and replace it.
        text += QStringLiteral("\t<font id=\"%1\" import=\"%2\" name=\"%3\" glyphs=\"%4\" />\n").arg(f.id, f.style, f.name, entities);
    }
    return text + QStringLiteral("</movie>");
}

// Runs the Python reader on a movie and returns its JSON. If the reader fails, its error text is
// printed and output that is no JSON object becomes an empty one, whose fields read as 0, false or
// empty, so the caller's comparisons fail rather than this function.
QJsonObject walk(const QString &path)
{
    const TestTools::RunResult r = TestTools::run(TestTools::python3(),
                                                  {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/swf_walk.py"), path});
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return QJsonDocument::fromJson(r.out).object();
}

// Turns a JSON array into integers. A value that is no array gives an empty list, and an element
// that is no whole number becomes 0.
QList<int> ints(const QJsonValue &v)
{
    QList<int> out;
    for (const QJsonValue &x : v.toArray())
        out << x.toInt();
    return out;
}

// The advance Qt measures for a character, cut down to a whole number. compileEndToEnd() expects
// the advances in the movie to equal it exactly.
int advanceOf(const QString &family, bool bold, bool italic, QChar c)
{
    QFont font(family);
    // At 1024 pixels to the em, a pixel of the measurement is one unit of the movie's font
    // metrics.
    font.setPixelSize(1024);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    return int(QFontMetricsF(font).horizontalAdvance(QString(c)));
}

// Metrics read straight from the font file, independently of Qt.
QJsonObject fileMetrics(const QString &family, bool bold, bool italic, const QString &text)
{
    QString file;
    // The style picks the file: bold DejaVu Sans is DejaVuSans-Bold.ttf. For the Liberation fonts
    // mid(11) cuts off "Liberation " with its space, so an italic "Liberation Serif" becomes
    // LiberationSerif-Italic.ttf. Other families leave the path empty.
    if (family == QLatin1String("DejaVu Sans"))
        file = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans%1.ttf").arg(bold ? (italic ? "-BoldOblique" : "-Bold") : (italic ? "-Oblique" : ""));
    else if (family.startsWith(QLatin1String("Liberation ")))
        file = QStringLiteral("/usr/share/fonts/truetype/liberation2/Liberation%1-%2.ttf")
                   .arg(family.mid(11), bold ? (italic ? "BoldItalic" : "Bold") : (italic ? "Italic" : "Regular"));
    // An unknown family or a font that isn't installed gives an empty object, which
    // compileEndToEnd() reports as a failure together with the family name.
    if (!QFile::exists(file))
        return QJsonObject();
    const TestTools::RunResult r = TestTools::run(TestTools::python3(),
                                                  {QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/ttf_metrics.py"), file, text});
    return QJsonDocument::fromJson(r.out).object();
}

QString tool()
{
    return QStringLiteral(PAVOLINE_BIN_DIR "/pavoline-swf");
}
} // namespace

class TestSwfConverter : public QObject
{
    Q_OBJECT
private slots:
    void successLeavesThreeLogLines()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
        SwfConverter &converter = SwfConverter::instance();
        QCOMPARE(converter.convert(description({{"font0", "", "DejaVu%20Sans", "ab"}}), out), 0);
        const qint64 size = QFileInfo(out).size();
        // The signature, version and length at the start of an SWF file take 8 bytes, so a larger
        // file holds more than these.
        QVERIFY(size > 8);
        // The logged size is the length field of the movie, which counts the bytes before
        // compression. It therefore comes from walk() and not from the size on disk.
        QCOMPARE(converter.logText(), QStringLiteral("Reading from source\nWriting SWF to %1\nSWF saved to %1 (%2 bytes).\n")
                                          .arg(out).arg(walk(out).value("fileLength").toInt()));
        // The listing also shows that no temporary file stays beside the movie.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"tmsrl_fonts.swf"}));
    }

    // Quiet drops the progress lines; verbose traces every record written; dump
    // prints the tree after loading.
    void flags()
    {
        QTemporaryDir dir;
        SwfConverter &converter = SwfConverter::instance();
        QByteArray out;
        QByteArray err;
        // setCapture() returns the capture it replaces. The new one writes into this function's
        // local byte arrays, so it must not stay installed after the function returns.
        const SwfMessages::Capture previous = SwfMessages::setCapture([&out, &err](SwfMessages::Stream s, const QByteArray &t) {
            (s == SwfMessages::Stream::Out ? out : err) += t;
        });
        converter.setQuiet(true);
        QCOMPARE(converter.convert(description({}), dir.filePath(QStringLiteral("q.swf"))), 0);
        QCOMPARE(converter.logText(), QString());
        QVERIFY(out.isEmpty());
        // The flags stay set on the shared converter, so each is switched off again for the runs
        // and tests that follow.
        converter.setQuiet(false);
        converter.setVerbose(true);
        converter.setDump(true);
        QCOMPARE(converter.convert(description({}), dir.filePath(QStringLiteral("v.swf"))), 0);
        converter.setVerbose(false);
        converter.setDump(false);
        // Put back before the checks below, because a failed check returns from the function at
        // once and would leave a capture that refers to dead variables.
        SwfMessages::setCapture(previous);
        // The dump's opening line goes to standard error, the tree to standard output.
        QVERIFY2(err.startsWith("version 8, size ") && err.contains("compressed\n"), err.constData());
        // Both runs write into the same buffer. The quiet run was found to add nothing, so the
        // start of the buffer is the start of the second run's dump.
        QVERIFY2(out.startsWith("    Header\n"), out.constData());
        QVERIFY(out.contains("WRITE Header @0\n"));
        QVERIFY(out.contains("WRITE SetBackgroundColor @"));
        QVERIFY(out.contains("WRITE End @"));
    }

    void missingFolder()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("no/such/folder/x.swf"));
        SwfConverter &converter = SwfConverter::instance();
        QCOMPARE(converter.convert(description({}), out), -1);
        // The log holds nothing but this error: the target is opened before "Reading from source"
        // is logged, so a bad path ends the conversion before the source is read.
        QCOMPARE(converter.logText(), QStringLiteral("ERROR: could not open file %1 for writing\n").arg(out));
    }

    // A failed conversion leaves the previous library as it was, and no other file.
    void failuresKeepThePreviousFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("log");
        // 55357 is 0xD83D, half of a surrogate pair. XML doesn't allow it as a character, so the
        // parser rejects the whole document.
        QTest::newRow("lone surrogate reference") << QStringLiteral("<movie><font import=\"\" name=\"x\" glyphs=\"&#55357;\"/></movie>")
                                                  << QStringLiteral("Reading from source\nERROR: input document could not be read.\n");
        QTest::newRow("not XML") << QStringLiteral("<movie>") << QStringLiteral("Reading from source\nERROR: input document could not be read.\n");
        // This source is well-formed and passes the stylesheet but yields no movie. The log then
        // reads like a success with 0 bytes, and the return value of -1 is what tells the failure.
        QTest::newRow("no swfml produced") << QStringLiteral("<other/>")
                                           << QStringLiteral("Reading from source\nWriting SWF to %1\nSWF saved to %1 (0 bytes).\n");
    }
    void failuresKeepThePreviousFile()
    {
        QFETCH(QString, text);
        QFETCH(QString, log);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
        // A file with known content stands in the target's place, so that a write to it, or its
        // removal, would show.
        QFile previous(out);
        QVERIFY(previous.open(QIODevice::WriteOnly));
        previous.write("previous library");
        previous.close();
        SwfConverter &converter = SwfConverter::instance();
        QCOMPARE(converter.convert(text, out), -1);
        // The first two rows have no %1, and arg() leaves their text unchanged. In the last row it
        // replaces both occurrences.
        QCOMPARE(converter.logText(), log.arg(out));
        QFile kept(out);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("previous library"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"tmsrl_fonts.swf"}));
    }

    void logStartsAfreshForEachConversion()
    {
        QTemporaryDir dir;
        SwfConverter &converter = SwfConverter::instance();
        // The unclosed element makes this conversion fail, which puts an error into the log that
        // the next conversion has to clear.
        converter.convert(QStringLiteral("<movie>"), dir.filePath(QStringLiteral("a.swf")));
        QVERIFY(converter.logText().contains(QStringLiteral("ERROR")));
        QCOMPARE(converter.convert(description({}), dir.filePath(QStringLiteral("b.swf"))), 0);
        QVERIFY(!converter.logText().contains(QStringLiteral("ERROR")));
    }

    // Fonts go from the import straight into the movie, not through swfml:
    // the file is the one their swfml gives, byte for byte, for every style,
    // symbol fonts and fonts whose outlines need every edge width.
    void fontsTakenStraightGiveTheBytesOfTheirSwfml()
    {
        // The 559 characters from 0x21 to 0x24F include &, < and the quote, which reach the XML as
        // numeric references, and the control characters from 0x7F to 0x9F.
        QString glyphs;
        for (char16_t c = 0x21; c < 0x250; ++c)
            glyphs += QChar(c);
        const QString text = description({{"font0", "", "DejaVu%20Sans", glyphs},
                                          {"font1", "b", "DejaVu%20Serif", glyphs},
                                          {"font2", "i", "DejaVu%20Sans", "AVWa"},
                                          {"font3", "", "Liberation%20Mono", QStringLiteral("Wo\u00e9")}});
        QTemporaryDir dir;
        SwfConverter &converter = SwfConverter::instance();
        const QString straight = dir.filePath(QStringLiteral("straight.swf"));
        QCOMPARE(converter.convert(text, straight), 0);

        // The second way to the same movie: the swfml is written out as text, parsed again and
        // saved through SwfFile.
        const QByteArray swfml = converter.swfmlOf(text);
        // 65 is A. Finding its outline here makes sure that the swfml really carries glyphs, so
        // the comparison below isn't one of two movies without them.
        QVERIFY(swfml.contains("<Glyph map=\"65\">"));
        // The parsed tree belongs to this function and is kept until the movie has been saved.
        // XML_PARSE_NONET keeps the parser from fetching anything over the network.
        xmlDocPtr doc = xmlReadMemory(swfml.constData(), int(swfml.size()), nullptr, nullptr, XML_PARSE_NONET);
        QVERIFY(doc);
        SwfFile file;
        QVERIFY(file.setXML(xmlDocGetRootElement(doc)) > 0);
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        QVERIFY(file.save(written) > 0);
        xmlFreeDoc(doc);

        QFile compiled(straight);
        QVERIFY(compiled.open(QIODevice::ReadOnly));
        // Compared as hex, so that a mismatch prints readable text instead of raw bytes.
        QCOMPARE(compiled.readAll().toHex(), written.data().toHex());
    }

    // A font counts its glyphs and kerning pairs in 16-bit fields: a glyph text
    // of 66,000 entries keeps 65,535 glyphs and pairs, and the movie, read from
    // the file format alone, holds exactly what its counts say.
    void glyphsBeyondTheCountAreLeftOut()
    {
        // 33,000 times two letters gives 66,000 entries, 465 more than a 16-bit count can hold.
        const QString glyphs = QStringLiteral("AV").repeated(33000);
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("big.swf"));
        SwfConverter &converter = SwfConverter::instance();
        QByteArray err;
        const SwfMessages::Capture previous = SwfMessages::setCapture([&err](SwfMessages::Stream, const QByteArray &t) {
            err += t;
        });
        // The status is kept and checked later, so that the capture is put back even when the
        // conversion fails.
        const int status = converter.convert(description({{"font0", "", "DejaVu%20Sans", glyphs}}), out);
        SwfMessages::setCapture(previous);
        QCOMPARE(status, 0);
        QVERIFY2(err.contains("has 66000 glyphs, only 65535 kept"), err.constData());
        QVERIFY2(err.contains("kerning pairs, only 65535 kept"), err.constData());

        const QJsonObject movie = walk(out);
        QCOMPARE(movie.value("trailing").toInt(), 0);
        const QJsonObject font = movie.value("fonts").toArray().first().toObject();
        QCOMPARE(font.value("codes").toArray().size(), 65535);
        // One more than the glyphs: the last entry is the offset of the code table that follows
        // the shapes.
        QCOMPARE(font.value("offsets").toArray().size(), 65536);
        QVERIFY(font.value("shapesFramed").toBool());
        QCOMPARE(font.value("kerning").toArray().size(), 65535);
        // The reader has to end exactly at the end of the record; a count that differs from the
        // data behind it would leave bytes over or run past the end.
        QCOMPARE(font.value("consumed").toInt(), font.value("bodyLength").toInt());
        const QList<int> codes = ints(font.value("codes"));
        QCOMPARE(codes.count(int('A')), 33000);
        // The glyphs are sorted by code before the cut, so the A glyphs (65) come first and all
        // stay, while the 465 entries too many are lost from the V glyphs (86): 33,000 - 465 =
        // 32,535.
        QCOMPARE(codes.count(int('V')), 32535);
    }

    // The swfml of the road: stage, background, fonts numbered in order.
    void stylesheetRoad()
    {
        SwfConverter &converter = SwfConverter::instance();
        // The second font has no glyphs and still takes number 2, so the third gets 3. Its style
        // "@b" has to come out as bold.
        const QByteArray swfml = converter.swfmlOf(description({{"fontX", "", "DejaVu%20Sans", "a"},
                                                                {"fontY", "", "DejaVu%20Sans", ""},
                                                                {"font0", "@b", "DejaVu%20Sans", "b"}}));
        QVERIFY(swfml.contains(R"(<swf version="8" compressed="1">)"));
        QVERIFY(swfml.contains(R"(<Header framerate="25" frames="1">)"));
        // SWF measures in twips, 20 to the pixel: 320 * 20 = 6400 and 240 * 20 = 4800.
        QVERIFY(swfml.contains(R"(<Rectangle left="0" right="6400" top="0" bottom="4800"/>)"));
        QVERIFY(swfml.contains(R"(<FileAttributes hasMetaData="0" useNetwork="0"/>)"));
        QVERIFY(swfml.contains(R"(<Color red="0xff" green="0xff" blue="0xff"/>)"));
        // The name stays percent-encoded in the movie. The expected text ends at the ascent,
        // because the metrics after it depend on the installed font.
        QVERIFY(swfml.contains("<DefineFont2 objectID=\"1\" isShiftJIS=\"0\" isUnicode=\"0\" isANSII=\"0\" wideGlyphOffsets=\"1\" italic=\"0\" bold=\"0\" language=\"0\" name=\"DejaVu%20Sans\" ascent=\""));
        QVERIFY(swfml.contains(R"(<DefineFont2 objectID="2" )"));
        QVERIFY(swfml.contains("<DefineFont2 objectID=\"3\" isShiftJIS=\"0\" isUnicode=\"0\" isANSII=\"0\" wideGlyphOffsets=\"1\" italic=\"0\" bold=\"1\""));
        QVERIFY(swfml.contains(R"(<Glyph map="97">)"));
        // The description has no frame element, and the stylesheet adds none of its own.
        QVERIFY(!swfml.contains("ShowFrame"));
        QVERIFY(swfml.indexOf("<End/>") > swfml.lastIndexOf("DefineFont2"));
    }

    // Each row gives a source and pieces of swfml that must appear in the result. Their order
    // isn't checked, nor is anything else the result may hold.
    void stylesheetOtherTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // An empty movie shows the defaults: version 7, compressed, 12 frames a second and 320 by
        // 240 pixels.
        QTest::newRow("defaults") << QStringLiteral("<movie/>")
                                  << QStringList({R"(<swf version="7" compressed="1">)", R"(<Header framerate="12" frames="1">)",
                                                  R"(<Rectangle left="0" right="6400" top="0" bottom="4800"/>)"});
        // The right edge is left plus width, in twips: (1 + 2) * 20 = 60.
        QTest::newRow("no FileAttributes before version 8") << QStringLiteral("<movie version=\"7\" compressed=\"false\" left=\"1\" width=\"2\"/>")
                                                            << QStringList({"compressed=\"0\"", "left=\"20\" right=\"60\""});
        // What counts is that the import attribute is there, even if it is empty. Without it, as
        // in the device font row below, the record names the font but holds no glyphs.
        QTest::newRow("empty import still imports") << QStringLiteral("<movie><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"a\"/></movie>")
                                                    << QStringList({"wideGlyphOffsets=\"1\"", R"(<Glyph map="97">)"});
        QTest::newRow("symbol font keeps the codes") << QStringLiteral("<movie><font import=\"\" symbol=\"true\" name=\"DejaVu%20Sans\" glyphs=\"a\"/></movie>")
                                                     << QStringList({R"(<Glyph map="97">)"});
        QTest::newRow("device font") << QStringLiteral("<movie><font id=\"f\" name=\"Arial\"/></movie>")
                                     << QStringList({R"(<DefineFont2 objectID="1" isShiftJIS="0" isUnicode="0" isANSII="0" wideGlyphOffsets="0" italic="0" bold="0" language="1" name="Arial"/>)"});
        QTest::newRow("frames and labels") << QStringLiteral("<movie><frame name=\"a\"/><frame/></movie>")
                                           << QStringList({R"(<FrameLabel label="a"/>)", "<ShowFrame/>"});
        QTest::newRow("records are copied") << QStringLiteral("<movie><frame><RemoveObject2 depth=\"3\"/></frame></movie>")
                                            << QStringList({R"(<RemoveObject2 depth="3"/>)"});
        // The green component is left out on purpose: a missing one becomes 200.
        QTest::newRow("background by components") << QStringLiteral("<movie><background red=\"1\" blue=\"3\"/></movie>")
                                                   << QStringList({R"(<Color red="1" green="200" blue="3"/>)"});
        QTest::newRow("metadata") << QStringLiteral("<movie version=\"8\"><meta title=\"T\" description=\"D\"/></movie>")
                                  << QStringList({"hasMetaData=\"1\"", "<rdf:Description rdf:about=\"\">", ">T</dc:title>", ">D</dc:description>"});
        // Ids are numbered in the order of their first use, so a becomes 1 and b becomes 2
        // although neither is defined here. The depth is still taken in the second frame, so a
        // RemoveObject2 is written for it. The string child becomes a clip event that sets the
        // variable v.
        QTest::newRow("place, then reuse of the depth")
            << QStringLiteral("<movie><frame><place id=\"a\" depth=\"1\" x=\"2\" name=\"n\"/></frame>"
                              "<frame><place id=\"b\" depth=\"1\" scale=\"2\"><string name=\"v\" value=\"w\"/></place></frame></movie>")
            << QStringList({"<PlaceObject2 objectID=\"1\" depth=\"1\" name=\"n\">",
                            "<Transform scaleX=\"1\" scaleY=\"1\" transX=\"40\" transY=\"0\"/>",
                            "<RemoveObject2 depth=\"1\"/>",
                            "<PlaceObject2 objectID=\"2\" depth=\"1\" morph=\"1\" allflags1=\"0x200\">",
                            "<Event flags1=\"0x200\">", "<StackString value=\"v\"/>", "<SetVariable/>", "<Event/>"});
        // The transform names the object by its id alone; the depth of 4 comes from the earlier
        // place element. y = 1 becomes 20 twips.
        QTest::newRow("transform of a placed object")
            << QStringLiteral("<movie><place id=\"a\" depth=\"4\"/><transform id=\"a\" y=\"1\"/></movie>")
            << QStringList({"<PlaceObject2 replace=\"1\" objectID=\"1\" depth=\"4\">", "transY=\"20\""});
        // The text field takes number 1, so the font it refers to gets 2. A thickness of 500 is
        // limited to 200, the missing height becomes 100 twips, and the markup inside the field is
        // stored as escaped text.
        QTest::newRow("text field and its settings")
            << QStringLiteral("<movie version=\"8\"><textfield id=\"t\" font=\"f\" width=\"10\" render=\"advanced\" gridFit=\"pixel\" thickness=\"500\"><b>x</b></textfield></movie>")
            << QStringList({"<DefineEditText objectID=\"1\" wordWrap=\"1\" multiLine=\"1\" fontRef=\"2\" fontHeight=\"240\" leading=\"20\" initialText=\"&lt;b&gt;x&lt;/b&gt;\">",
                            "<Rectangle left=\"0\" right=\"200\" top=\"0\" bottom=\"100\"/>",
                            "<Color red=\"0\" green=\"0\" blue=\"0\" alpha=\"255\"/>",
                            "<CSMTextSettings objectID=\"1\" useFlashType=\"1\" gridFit=\"1\" thickness=\"200\" sharpness=\"0\"/>"});
        QTest::newRow("video defaults") << QStringLiteral("<movie><video id=\"v\"/></movie>")
                                        << QStringList({"<DefineVideoStream objectID=\"1\" smoothing=\"0\" frames=\"0\" width=\"160\" height=\"120\" deblocking=\"0\" codec=\"0\"/>"});
        // The far edges are sums in twips: (1 + 3) * 20 = 80 and (2 + 4) * 20 = 120.
        QTest::newRow("scale grid from version 8") << QStringLiteral("<movie version=\"8\"><scale-grid id=\"c\" x=\"1\" y=\"2\" width=\"3\" height=\"4\"/></movie>")
                                                   << QStringList({"<Rectangle left=\"20\" right=\"80\" top=\"40\" bottom=\"120\"/>"});
        QTest::newRow("stop") << QStringLiteral("<movie><stop/></movie>") << QStringList({"<Stop/>", "<EndAction/>"});
        QTest::newRow("call") << QStringLiteral("<movie><call/></movie>")
                              << QStringList({"name=\"__Packages.pavoline.call.Main.main\"", "<DoInitAction sprite=\"1\">", "<CallMethod/>"});
        QTest::newRow("set") << QStringLiteral("<movie><set name=\"a\" member=\"b\" value=\"c\"/></movie>")
                             << QStringList({"<StackString value=\"_root\"/>", "<SetMember/>"});
        // The class name is split at its dots, so the package and the class are pushed as separate
        // strings.
        QTest::newRow("clip registering its class")
            << QStringLiteral("<movie><clip id=\"c\" class=\"pkg.sub.C\"/></movie>")
            << QStringList({"<DefineSprite objectID=\"1\" frames=\"1\">", "name=\"__Packages.pavoline.registerClass.c\"",
                            "<String value=\"pkg\"/>", "<String value=\"C\"/>", "<StackDictionaryLookup index=\"5\"/>"});
        QTest::newRow("import from version 8") << QStringLiteral("<movie version=\"8\"><import url=\"u.swf\" symbol=\"s\"/></movie>")
                                               << QStringList({"<ImportAssets2 url=\"u.swf\" reserved1=\"1\" reserved2=\"0\">", "<Symbol objectID=\"1\" name=\"s\"/>"});
        // An extension the stylesheet doesn't know drops the clip without an error, unlike the
        // .png in unavailableImportFails(), which ends the conversion.
        QTest::newRow("unknown extension is skipped") << QStringLiteral("<movie><clip id=\"c\" import=\"x.bmp\"/></movie>")
                                                      << QStringList({"<End/>"});
        QTest::newRow("exported clip in a library") << QStringLiteral("<movie><library><clip id=\"c\"/></library></movie>")
                                                    << QStringList({R"(<DefineSprite objectID="1" frames="1">)", R"(<Symbol objectID="1" name="c"/>)"});
    }
    void stylesheetOtherTemplates()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const QByteArray swfml = SwfConverter::instance().swfmlOf(text);
        // On failure the message shows the missing piece and below it the whole swfml.
        for (const QString &piece : expected)
            QVERIFY2(swfml.contains(piece.toUtf8()), (piece.toUtf8() + "\n" + swfml).constData());
    }

    // Functions the module does not provide fail the transformation.
    void unavailableImportFails()
    {
        QTemporaryDir dir;
        SwfConverter &converter = SwfConverter::instance();
        QCOMPARE(converter.convert(QStringLiteral("<movie><clip id=\"c\" import=\"x.png\"/></movie>"), dir.filePath(QStringLiteral("a.swf"))), -1);
        // The progress lines may come before the error, so just the end of the log is compared.
        QVERIFY(converter.logText().endsWith(QStringLiteral("ERROR: transformation failed.\n")));
    }

    // pavoline-swf end to end, read back by a reader written from the file format.
    void compileEndToEnd_data()
    {
        QTest::addColumn<QList<FontLine>>("fonts");
        QTest::addColumn<bool>("compressed");
        // The glyph texts are not in code order, so the sorting of the codes is tested too. The
        // styles cover plain, bold and bold italic.
        const QList<FontLine> three = {{"font0", "", "DejaVu%20Sans", "VAba"},
                                       {"font1", "@bi", "Liberation%20Serif", QString::fromUtf8("\u00e9o")},
                                       {"font2", "@b", "Liberation%20Mono", "z"}};
        // Both forms are tested with no, one and three fonts. CWS marks a movie compressed with
        // zlib, FWS an uncompressed one.
        for (bool compressed : {true, false}) {
            const char *form = compressed ? "CWS" : "FWS";
            QTest::addRow("no font, %s", form) << QList<FontLine>() << compressed;
            QTest::addRow("one font, %s", form) << QList<FontLine>({{"font0", "", "DejaVu%20Sans", "AV"}}) << compressed;
            QTest::addRow("three fonts, %s", form) << three << compressed;
        }
    }
    void compileEndToEnd()
    {
        QFETCH(QList<FontLine>, fonts);
        QFETCH(bool, compressed);
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("fonts.xml"));
        const QString out = dir.filePath(QStringLiteral("tmsrl_fonts.swf"));
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(description(fonts, compressed ? QString() : QStringLiteral(" compressed=\"false\"")).toUtf8());
        file.close();

        // The tool runs as its own process, so nothing the other tests set on the converter
        // reaches it.
        const TestTools::RunResult run = TestTools::run(tool(), {QStringLiteral("compile"), input, out});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("Reading from source\n"));

        const QJsonObject swf = walk(out);
        QCOMPARE(swf.value("signature").toString(), compressed ? QStringLiteral("CWS") : QStringLiteral("FWS"));
        QCOMPARE(swf.value("version").toInt(), 8);
        // The length field has to match the bytes the reader counts, for a compressed movie after
        // unpacking.
        QCOMPARE(swf.value("fileLength").toInt(), swf.value("actualLength").toInt());
        QVERIFY(run.out.contains(QStringLiteral("(%1 bytes).").arg(swf.value("fileLength").toInt()).toUtf8()));
        QCOMPARE(swf.value("trailing").toInt(), 0);
        QCOMPARE(ints(swf.value("frame")), QList<int>({0, 6400, 0, 4800}));
        QCOMPARE(swf.value("frameRate").toDouble(), 25.0);
        QCOMPARE(swf.value("frameCount").toInt(), 1);
        QCOMPARE(ints(swf.value("background")), QList<int>({255, 255, 255}));
        QCOMPARE(ints(swf.value("fileAttributes")), QList<int>({0, 0, 0, 0}));

        // The tags in file order: 69 is FileAttributes, 9 SetBackgroundColor, 48 DefineFont2 for
        // each font and 0 End.
        QList<int> tags = {69, 9};
        for (int i = 0; i < fonts.size(); ++i)
            tags << 48;
        tags << 0;
        QCOMPARE(ints(swf.value("tags")), tags);

        const QJsonArray read = swf.value("fonts").toArray();
        for (int k = 0; k < fonts.size(); ++k) {
            const QJsonObject f = read.at(k).toObject();
            const FontLine &line = fonts.at(k);
            // Qt and the font files need the plain family name, while the movie is expected to
            // keep the encoded one.
            const QString family = QUrl::fromPercentEncoding(line.name.toUtf8());
            const bool bold = line.style.contains('b');
            const bool italic = line.style.contains('i');
            // Object numbers start at 1 because 0 isn't used for a character.
            QCOMPARE(f.value("id").toInt(), k + 1);
            QCOMPARE(f.value("name").toString(), line.name);
            QCOMPARE(f.value("bold").toBool(), bold);
            QCOMPARE(f.value("italic").toBool(), italic);
            QVERIFY(f.value("hasLayout").toBool());
            QVERIFY(f.value("wideOffsets").toBool());
            QVERIFY(f.value("wideCodes").toBool());
            QVERIFY(f.value("shapesFramed").toBool());
            // The outlines decode bit by bit, every contour returns to its start and
            // the pen's extent is the glyph's bounds (which are taken from the exact
            // points, so they may differ from the rounded pen by one unit).
            QVERIFY(f.value("outlinesClosed").toBool());
            const QJsonArray boxes = f.value("outlineBoxes").toArray();
            const QJsonArray bounds = f.value("bounds").toArray();
            QCOMPARE(boxes.size(), bounds.size());
            for (int g = 0; g < boxes.size(); ++g) {
                const QList<int> box = ints(boxes.at(g));
                const QList<int> rect = ints(bounds.at(g));
                for (int e = 0; e < 4; ++e)
                    QVERIFY2(qAbs(box.value(e) - rect.value(e)) <= 1, qPrintable(QStringLiteral("glyph %1").arg(g)));
            }
            // As with the large font, the reader must use up the record to its last byte.
            QCOMPARE(f.value("consumed").toInt(), f.value("bodyLength").toInt());
            QList<int> codes;
            for (QChar c : line.glyphs)
                codes << c.unicode();
            // The movie lists its glyphs by ascending code, whatever the order in the description:
            // "VAba" becomes 65, 86, 97, 98. The advances and contours below use the same index.
            std::sort(codes.begin(), codes.end());
            QCOMPARE(ints(f.value("codes")), codes);
            QList<int> advances;
            for (int c : codes)
                advances << advanceOf(family, bold, italic, QChar(char16_t(c)));
            QCOMPARE(ints(f.value("advances")), advances);
            // A second source for the metrics, because advanceOf() asks Qt and would repeat any
            // error that Qt makes in both places.
            const QJsonObject file = fileMetrics(family, bold, italic, line.glyphs);
            QVERIFY2(!file.isEmpty(), qPrintable(family));
            // One unit of difference is allowed, since the two sides may round differently.
            QVERIFY(qAbs(f.value("ascent").toInt() - int(file.value("ascent").toDouble())) <= 1);
            QVERIFY(qAbs(f.value("descent").toInt() - int(file.value("descent").toDouble())) <= 1);
            for (int g = 0; g < codes.size(); ++g) {
                const double expected = file.value("advances").toObject().value(QString::number(codes[g])).toDouble();
                QVERIFY2(qAbs(advances[g] - int(expected)) <= 1, qPrintable(QStringLiteral("%1: %2 vs %3").arg(codes[g]).arg(advances[g]).arg(expected)));
            }
            // The letter o has an outer and an inner contour. Its place comes from the sorted
            // codes: in the second font o (111) stands before é (233), so its index is 0.
            if (line.glyphs.contains('o'))
                QCOMPARE(ints(f.value("contours")).value(int(codes.indexOf('o'))), 2);
            if (line.glyphs.contains('A') && line.glyphs.contains('V')) {
                bool av = false;
                // A pair is read as first code, second code and adjustment. The third value is
                // compared with itself, so the list comparison tests just the two codes and the
                // length; the adjustment then has to be negative, which moves V closer to A.
                for (const QJsonValue &p : f.value("kerning").toArray())
                    av = av || (ints(p) == QList<int>({'A', 'V', ints(p).value(2)}) && ints(p).value(2) < 0);
                QVERIFY(av);
            }
        }
    }

    void toolUsage()
    {
        // Without input and output paths the tool has to print its usage to standard error and end
        // with status 2.
        const TestTools::RunResult run = TestTools::run(tool(), {QStringLiteral("compile")});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("usage"));
    }
};

int main(int argc, char *argv[])
{
    // Must come before the tests, which use fonts through Qt.
    QGuiApplication app(argc, argv);
    TestSwfConverter test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_swf_converter.moc"
