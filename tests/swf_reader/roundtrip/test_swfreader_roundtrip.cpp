/*
 * Checks that SWF files and their XML form, swfml, convert into each other without loss. Most
 * tests take one loop: bytes are compiled from swfml or assembled by hand, loaded into a SwfFile,
 * written out as swfml, compiled again and compared with the starting bytes. The helpers at the
 * top build both kinds of input and close that loop, so a test mostly supplies records and an
 * expectation. The later tests look at the reader alone: its trace, its dump, its error messages
 * and its bounds on truncated or altered input. Messages are gathered in a Captured object, whose
 * out and err are cleared wherever a test must see the output of one step alone.
 */
#include "TestTools.h"
#include "swf/compiler/SwfConverter.h"
#include "swf/compiler/SwfFile.h"
#include "swf/core/SwfContext.h"
#include "swf/core/SwfMessages.h"
#include "SwfCompile.h"
#include "SwfMessageCapture.h"
#include "swf/core/SwfRegistry.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <libxml/parser.h>
#include <zlib.h>

using namespace swfml;

namespace {

// Wraps tag elements in a complete swfml movie and adds the closing End itself, so callers pass
// the tags without one. The fixed bounds matter to tests that quote offsets: 6400 needs 14 signed
// bits, so the rectangle takes 5 + 4 * 14 = 61 bits, or 8 bytes, and with two bytes each for frame
// rate and frame count the tags start at byte 12 of the body.
QByteArray movie(const QByteArray &tags, int version = 8, bool compressed = false)
{
    return "<swf version=\"" + QByteArray::number(version) + "\" compressed=\"" + (compressed ? "1" : "0")
           + "\"><Header framerate=\"12\" frames=\"1\"><size><Rectangle left=\"0\" right=\"6400\" top=\"0\" bottom=\"4800\"/></size><tags>"
           + tags + "<End/></tags></Header></swf>";
}


// Serialises a loaded movie as indented UTF-8. The document from getXML and the text buffer both
// belong to the caller, so the text is copied into the QByteArray before xmlFree and xmlFreeDoc
// release them. A null document gives an empty array, which a byte comparison with a real movie
// then rejects.
QByteArray swfmlOf(const SwfFile &file)
{
    xmlDocPtr doc = file.getXML();
    if (!doc)
        return QByteArray();
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    QByteArray result(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    xmlFreeDoc(doc);
    return result;
}

// SWF bytes -> swfml -> SWF bytes.
QByteArray throughXml(const QByteArray &swf, QByteArray *swfml = nullptr)
{
    SwfFile file;
    // A load that fails returns 0 or less, and the result is then an empty array with the caller's
    // swfml left untouched. Tests that compare the result with a non-empty movie therefore fail on
    // a refused load too.
    if (file.load(swf) <= 0)
        return QByteArray();
    const QByteArray xml = swfmlOf(file);
    if (swfml)
        *swfml = xml;
    // The second compile sees nothing but the XML text, so whatever the reader dropped or changed
    // on the way shows up as a difference in the final bytes.
    return compileSwfml(xml);
}

// zlib at level 9, as the compiler deflates.
QByteArray zlibBody(const QByteArray &body)
{
    // A SWF body is a bare zlib stream whose plain length stands in the file header, so the four
    // length bytes that qCompress puts in front must go. The level has to match the compiler's,
    // because byte-for-byte comparisons of CWS files depend on equal deflate output and not just
    // on equal contents.
    return qCompress(body, 9).mid(4); // qCompress prefixes the length
}

// Assembles a whole file: three signature letters, one version byte, the length as four
// little-endian bytes, then the body. The declared length is a separate argument so that tests can
// make it disagree with the body. For CWS the body is passed plain and deflated here, while the
// length still speaks of the plain size.
QByteArray fileOf(const char *signature, int version, const QByteArray &body, uint32_t declared)
{
    QByteArray file(signature);
    file += char(version);
    // Lowest byte first: a declared length of 5000, which is 0x1388, is written as 88 13 00 00.
    for (int i = 0; i < 4; ++i)
        file += char((declared >> (8 * i)) & 0xFF);
    return file + (QByteArray(signature) == "CWS" ? zlibBody(body) : body);
}

// An uncompressed file with a truthful length, which counts the 8 header bytes as well: a 22-byte
// body declares 30.
QByteArray fws(const QByteArray &body, int version = 6)
{
    return fileOf("FWS", version, body, uint32_t(body.size() + 8));
}

// Bounds 0..11000 x 0..8000, 12 frames a second, one frame.
const QByteArray kMovieHead = QByteArray::fromHex("7800055F00000FA000 000C 0100");

// Writes a tag header and its body. The header is a little-endian 16-bit word with the code in the
// upper ten bits and the length in the lower six: code 9 with 3 bytes gives 9 * 64 + 3 = 579 =
// 0x0243, stored as 43 02. Codes must stay within 0x3FF, or the word would not fit its two bytes.
QByteArray tag(int code, const QByteArray &body, bool longForm = false)
{
    QByteArray t;
    // The six length bits hold 0 to 62, since 63 (0x3F) announces that a 32-bit length follows.
    // Bodies of 63 bytes or more therefore need the long form, and longForm forces it on smaller
    // ones.
    if (body.size() < 63 && !longForm) {
        const int h = code << 6 | int(body.size());
        t += char(h & 0xFF);
        t += char(h >> 8);
    } else {
        const int h = code << 6 | 0x3F;
        t += char(h & 0xFF);
        t += char(h >> 8);
        const uint32_t n = uint32_t(body.size());
        for (int i = 0; i < 4; ++i)
            t += char((n >> (8 * i)) & 0xFF);
    }
    return t + body;
}

// The header form the compiler writes: short for bodies under 8 bytes.
QByteArray compilerTag(int code, const QByteArray &body)
{
    // Needed wherever expected bytes are compared with compiler output: a 6-byte body gets a
    // 2-byte header, and the 8-byte kPlacement gets a 6-byte one, although its length would fit
    // the short form.
    return tag(code, body, body.size() >= 8);
}

// A script: Play, an action code without a class, Push "a" and 7, GotoFrame 3,
// an unknown action with a payload, the end.
const QByteArray kActions = QByteArray::fromHex("06 01 960800 006100 0707000000 81020003 00 A50300010203 00");
// PlaceObject2 of object 1 at depth 1 moved by (20, -40).
const QByteArray kPlacement = QByteArray::fromHex("06 0100 0100 0E52C0");

QString tool()
{
    // PAVOLINE_BIN_DIR has to be defined by the build as a string literal, because the path is
    // formed by joining adjacent literals at compile time.
    return QStringLiteral(PAVOLINE_BIN_DIR "/pavoline-swf");
}

// Runs the converter from a movie description to a file at path and returns that file's bytes. A
// non-zero result from the converter or a file that cannot be opened gives an empty array, so
// callers check for that before using the movie. The converter's messages are captured for the
// length of this call only.
QByteArray compiledMovie(const QString &description, const QString &path)
{
    Captured quiet;
    if (SwfConverter::instance().convert(description, path) != 0)
        return QByteArray();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot named like another with _data
// appended supplies the rows for it: the body runs once per row and picks up the columns with
// QFETCH. Column names and types must agree between the two slots, as they are matched at run
// time.
class TestSwfRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    // Records the compiler writes read back to the same fields: swfml -> SWF
    // -> swfml -> SWF gives the same bytes.
    void recordsReadBack_data()
    {
        // The version travels with the tags because some records have a different layout by
        // version: the two text rows use different record elements for versions 8 and 6.
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<int>("version");
        const QByteArray bounds = R"(<bounds><Rectangle left="0" right="20" top="-3" bottom="20"/></bounds>)";
        const QByteArray glyph = R"(<Glyph map="65"><GlyphShape><edges><ShapeSetup x="1" y="-2" fillStyle0="1"/><LineTo x="20" y="0"/><CurveTo x1="3" y1="4" x2="-5" y2="6"/><LineTo x="0" y="-9"/><ShapeSetup/></edges></GlyphShape></Glyph>)";
        // Small control records, with values at the edge of their fields, such as depth 65535, the
        // largest 16-bit number. The second FrameLabel carries one more byte after its text (AQ==
        // is the single byte 01), which must survive as the record's flags.
        QTest::newRow("controls") << QByteArray(R"(<ShowFrame/><SetBackgroundColor><color><Color red="1" green="2" blue="3"/></color></SetBackgroundColor>
            <FileAttributes hasMetaData="1" useNetwork="1"/><RemoveObject objectID="1" depth="2"/><RemoveObject2 depth="65535"/>
            <FrameLabel label="a"/><FrameLabel label="b"><flags><data>AQ==</data></flags></FrameLabel><ScriptLimits maxRecursionDepth="256" timeout="15"/>
            <SetTabIndex depth="1" tabIndex="2"/><DefineScalingGrid objectID="1"><splitter><Rectangle left="-1" right="1" top="0" bottom="1"/></splitter></DefineScalingGrid>)") << 8;
        // Tags kept as raw bytes in base64. The ids go up to 0x3FF, the largest a ten-bit code can
        // hold, and the sizes cover both header forms: AAEC is 3 bytes and gets a short header,
        // the next body is 8 bytes and gets a long one, and the third is empty.
        QTest::newRow("unknown and raw tags") << QByteArray(R"(<UnknownTag id="0x3F">AAEC</UnknownTag><UnknownTag id="0x3FF">AAECAwQFBgc=</UnknownTag><UnknownTag id="0x7F"/>
            <DefineFont objectID="5"><data><data>AQID</data></data></DefineFont><DefineShape4 objectID="1"><data><data>/w==</data></data></DefineShape4>
            <DefineMorphShape objectID="1"/><DefineFontInfo3 objectID="2"/><DefineFont3 objectID="3"/>)") << 8;
        // A tag list inside a tag list: the inner sprite's End must close the inner list alone,
        // and the outer list has to go on after it.
        QTest::newRow("sprites nested") << QByteArray(R"(<DefineSprite objectID="1" frames="1"><tags><ShowFrame/><DefineSprite objectID="2" frames="2"><tags><ShowFrame/><End/></tags></DefineSprite><End/></tags></DefineSprite>)") << 8;
        // Function bodies are delimited by a byte count and not by an end marker. The nested
        // functions make the outer count include the inner body, with a Stop after it that must
        // still belong to the outer function. In h the count is given by hand: length 1 covers the
        // Play that follows, one byte long.
        QTest::newRow("function bodies") << QByteArray(R"(<DoAction><actions><DeclareFunction2 name="f" argc="1" regc="2" preloadThis="1"><args><Parameter reg="1" name="a"/></args>
                <actions><Play/><DeclareFunction2 name="g"><actions><Stop/></actions></DeclareFunction2><Stop/></actions></DeclareFunction2>
            <DeclareFunction name="h" argc="0" length="1"/><Play/><EndAction/></actions></DoAction>)") << 8;
        // The twenty values run from 0.25 to 19.25, and a binary float holds each of them exactly,
        // so rounding cannot disturb the comparison.
        QByteArray twenty;
        for (int i = 0; i < 20; ++i)
            twenty += "<Float value=\"" + QByteArray::number(i) + ".25\"/>";
        // Filters follow one another without a length of their own, so a matrix read with one
        // float too many or too few would shift all that comes next. The Blur after each matrix
        // filter is there to make such a shift visible.
        QTest::newRow("filters after matrices") << QByteArray(R"(<PlaceObject3 depth="1" objectID="1"><filters><ColorMatrix><matrix>)" + twenty + R"(</matrix></ColorMatrix>
                <Blur blurX="1.5" blurY="2" passes="1"/><Convolution matrixX="2" matrixY="1" divizor="1" bias="0.5" clamp="1"><matrix><Float value="1"/><Float value="-2"/></matrix>
                <defaultColor><Color red="1" green="2" blue="3" alpha="4"/></defaultColor></Convolution><Blur blurX="3" blurY="4" passes="2"/></filters></PlaceObject3>)") << 8;
        // Lists that end with an empty element: the bare Button and Event stand for the zero entry
        // that closes the list in the binary form. Leaving them out of the swfml would leave the
        // binary list without its end.
        QTest::newRow("buttons, events and text fields") << QByteArray(R"(<DefineButton objectID="1"><buttons><Button up="1" objectID="2" depth="3"/><Button/></buttons><actions><Stop/><EndAction/></actions></DefineButton>
            <DefineButton2 objectID="4"><buttons><Button over="1" down="1" objectID="2" depth="1"><transform><Transform transX="20" transY="-4"/></transform></Button><Button/></buttons>
                <conditions><Condition pointerPush="1" key="0"><actions><Play/><EndAction/></actions></Condition><Condition pointerReleaseInside="1" key="65"><actions><Stop/><EndAction/></actions></Condition></conditions></DefineButton2>
            <PlaceObject2 depth="2" allflags1="4"><transform><Transform scaleX="2" scaleY="0.5" transX="-40" transY="7"/></transform>
                <events><Event flags1="4" flags2="1"><actions><Play/><EndAction/></actions></Event><Event/></events></PlaceObject2>
            <DefineEditText objectID="5" wordWrap="1" multiLine="1" fontRef="2" fontHeight="240" leading="20" initialText="x"><size><Rectangle left="0" right="200" top="0" bottom="40"/></size></DefineEditText>)") << 8;
        // The metadata is itself XML inside the swfml, with a namespace of its own and an escaped
        // ampersand, both of which have to pass through two parses and two writes unchanged.
        QTest::newRow("metadata") << QByteArray(R"(<Metadata><r:RDF xmlns:r="urn:x"><r:a>t&amp;</r:a></r:RDF></Metadata>)") << 8;
        // The same kinds of record in several tag versions, since the enclosing tag decides the
        // layout: colours have three bytes in the first two shapes and four, with alpha, in
        // DefineShape3. The edges mix short and long distances and both signs, so that several bit
        // widths are written.
        QTest::newRow("shapes") << QByteArray(R"(<DefineShape objectID="1">)" + bounds + R"(
                <styles><StyleList><fillStyles><Solid><color><Color red="255" green="0" blue="0"/></color></Solid></fillStyles>
                <lineStyles><LineStyle width="20"><color><Color red="1" green="2" blue="3"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup x="0" y="0" fillStyle0="1" lineStyle="1"/><LineTo x="20" y="0"/><LineTo x="0" y="20"/><CurveTo x1="-10" y1="0" x2="-10" y2="-20"/>
                <ShapeSetup fillStyle1="1"/><LineTo x="-2000" y="0"/><ShapeSetup/></edges></Shape></shapes></DefineShape>
            <DefineShape2 objectID="2">)" + bounds + R"(<styles><StyleList><lineStyles><LineStyle width="1"><color><Color red="1" green="2" blue="3"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape2>
            <DefineShape3 objectID="3">)" + bounds + R"(<styles><StyleList><lineStyles><LineStyle width="1"><color><Color red="1" green="2" blue="3" alpha="4"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup x="5" y="5" lineStyle="1"/><LineTo x="1" y="1"/><ShapeSetup/></edges></Shape></shapes></DefineShape3>
            <DefineShape5 objectID="4" scalingStrokes="1">)" + bounds + R"(<strokeBounds><Rectangle left="0" right="0" top="0" bottom="0"/></strokeBounds>
                <styles><StyleList/></styles><shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape5>)") << 8;
        // Glyph indexes and advances are packed in bit fields whose widths are stored ahead of
        // them. Index 40 needs six bits and a signed advance of 300 needs ten, while the small
        // entry beside them has to share those widths and still read back as 1 and -7.
        QTest::newRow("texts, version 8") << QByteArray(R"(<DefineText objectID="1">)" + bounds + R"(
                <records><TextRecord><records><TextRecord6 objectID="1" fontHeight="240"/><TextRecord6><glyphs><TextEntry glyph="40" advance="300"/><TextEntry glyph="1" advance="-7"/></glyphs></TextRecord6><TextRecord6/></records></TextRecord></records></DefineText>
            <DefineText2 objectID="2">)" + bounds + R"(<records><TextRecord2><textString><TextRecord72 fontRef="1" fontHeight="20"><color><Color red="1" green="2" blue="3" alpha="4"/></color>
                <glyphs><TextEntry2 glyph="3" advance="-5"/></glyphs></TextRecord72></textString></TextRecord2></records></DefineText2>)") << 8;
        QTest::newRow("texts, version 6") << QByteArray(R"(<DefineText2 objectID="2">)" + bounds + R"(<records><TextRecord2><records><TextRecord62 objectID="1" fontHeight="20"><color><Color red="1" green="2" blue="3" alpha="4"/></color></TextRecord62>
                <TextRecord62><glyphs><TextEntry2 glyph="3" advance="-5"/></glyphs></TextRecord62><TextRecord62/></records></TextRecord2></records></DefineText2>)") << 6;
        // Fonts with and without the metrics block, without any glyph, and with wide offsets.
        // Character 300 does not fit in one byte, so the last font needs the wide kerning form,
        // while the second keeps the narrow one.
        QTest::newRow("fonts") << QByteArray(R"(<DefineFont2 objectID="1" name="f"><glyphs>)" + glyph + R"(</glyphs></DefineFont2>
            <DefineFont2 objectID="2" name="g" bold="1" ascent="900" descent="200" leading="10"><glyphs>)" + glyph + glyph + R"(</glyphs>
                <advance><Short value="512"/><Short value="65535"/></advance><bounds><Rectangle left="0" right="1" top="-2" bottom="0"/><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <kerning><Kerning a="65" b="66" adjustment="-2"/></kerning></DefineFont2>
            <DefineFont2 objectID="3" name="" wideGlyphOffsets="1"/>
            <DefineFont2 objectID="4" name="w" wideGlyphOffsets="1" ascent="1"><glyphs>)" + glyph + R"(</glyphs><advance><Short value="1"/></advance>
                <bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds><wideKerning><WideKerning a="300" b="65" adjustment="65279"/></wideKerning></DefineFont2>)") << 8;
    }
    void recordsReadBack()
    {
        QFETCH(QByteArray, tags);
        QFETCH(int, version);
        Captured quiet;
        // Both file forms go through the same loop: the compressed attribute has to survive in the
        // swfml, or a CWS file would come back as FWS and differ from its first byte.
        for (bool compressed : {false, true}) {
            const QByteArray swf = compileSwfml(movie(tags, version, compressed));
            QVERIFY(!swf.isEmpty());
            QByteArray xml;
            const QByteArray back = throughXml(swf, &xml);
            // On a mismatch the captured messages and the intermediate swfml are printed together,
            // which shows whether the reading or the second compile changed the record.
            QVERIFY2(back == swf, (quiet.err + quiet.out + xml).constData());
        }
    }

    // Every tag class of the registry, as the converter builds it from an empty
    // element, reads back to the same bytes.
    void everyTagClassReadsBack()
    {
        Captured quiet;
        int classes = 0;
        for (const SwfRegistry::Row &row : SwfRegistry::rows(SwfRegistry::Family::Tag)) {
            // A row without a create function or with a negative code has no element to build or
            // no tag code to write, so it cannot make this trip.
            if (!row.create || row.code < 0)
                continue;
            ++classes;
            const QByteArray element = "<" + QByteArray(row.name) + "/>";
            const QByteArray swf = compileSwfml(movie(element));
            QVERIFY2(!swf.isEmpty(), row.name);
            QVERIFY2(throughXml(swf) == swf, row.name);
        }
        // Guards against an empty pass: with an empty or mostly skipped registry the loop would
        // check next to nothing and still succeed.
        QVERIFY(classes > 20);
    }

    // Every action, stack item, fill style and filter class, as the compiler
    // writes it from an empty element, reads back to the same bytes.
    void everyNestedClassReadsBack_data()
    {
        // The family is passed as an int and cast back in the test, so the enum itself need not be
        // known to Qt's type system. The before and after texts are the smallest record in which
        // an element of that family may stand.
        QTest::addColumn<int>("family");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("actions") << int(SwfRegistry::Family::Action) << QByteArray("<DoAction><actions>")
                                 << QByteArray("<EndAction/></actions></DoAction>");
        QTest::newRow("stack items") << int(SwfRegistry::Family::StackItem) << QByteArray("<DoAction><actions><PushData><items>")
                                     << QByteArray("</items></PushData></actions></DoAction>");
        QTest::newRow("fill styles") << int(SwfRegistry::Family::Style)
                                     << QByteArray(R"(<DefineShape3 objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds><styles><StyleList><fillStyles>)")
                                     << QByteArray("</fillStyles></StyleList></styles><shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape3>");
        QTest::newRow("filters") << int(SwfRegistry::Family::Filter) << QByteArray(R"(<PlaceObject3 depth="1"><filters>)")
                                 << QByteArray("</filters></PlaceObject3>");
    }
    void everyNestedClassReadsBack()
    {
        QFETCH(int, family);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        Captured quiet;
        int classes = 0;
        for (const SwfRegistry::Row &row : SwfRegistry::rows(SwfRegistry::Family(family))) {
            if (!row.create || row.code < 0)
                continue;
            ++classes;
            // The element carries no attributes, so this exercises the default values of each
            // class, written by the compiler and then read back.
            const QByteArray swf = compileSwfml(movie(before + "<" + row.name + "/>" + after));
            QVERIFY2(!swf.isEmpty(), row.name);
            QByteArray xml;
            QVERIFY2(throughXml(swf, &xml) == swf, (QByteArray(row.name) + "\n" + quiet.err + xml).constData());
        }
        QVERIFY(classes > 0);
    }

    // Movies compiled end to end (fonts, glyphs, kerning, frames, controls).
    void compiledMoviesReadBack_data()
    {
        QTest::addColumn<QString>("description");
        QTest::newRow("fonts, version 8, CWS") << QStringLiteral("<movie version=\"8\"><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"AVaé\"/>"
                                                              "<font import=\"\" name=\"Liberation%20Serif\" style=\"@bi\" glyphs=\"To\"/></movie>");
        QTest::newRow("fonts, version 6, FWS") << QStringLiteral("<movie version=\"6\" compressed=\"false\"><font import=\"\" name=\"Liberation%20Mono\" glyphs=\"zq\"/></movie>");
        QTest::newRow("frames and controls") << QStringLiteral("<movie compressed=\"false\"><background red=\"1\" blue=\"3\"/><frame name=\"a\"/><frame/>"
                                                             "<frame><RemoveObject2 depth=\"3\"/></frame></movie>");
        QTest::newRow("device font") << QStringLiteral("<movie><font id=\"f\" name=\"Arial\"/></movie>");
    }
    void compiledMoviesReadBack()
    {
        QFETCH(QString, description);
        QTemporaryDir dir;
        // The movie is made before the capture below begins, because compiledMovie opens a capture
        // of its own for the conversion.
        const QByteArray swf = compiledMovie(description, dir.filePath(QStringLiteral("m.swf")));
        QVERIFY(!swf.isEmpty());
        Captured quiet;
        QCOMPARE(throughXml(swf), swf);
    }

    // The command-line road: toxml gives well-formed swfml, fromxml gives the
    // same bytes back; a compressed body inflates to the plain one.
    void toolRoundTrip()
    {
        QTemporaryDir dir;
        const QString swf = dir.filePath(QStringLiteral("m.swf"));
        const QByteArray original = compiledMovie(QStringLiteral("<movie version=\"8\"><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"ab\"/>"
                                                                 "<frame name=\"x\"/></movie>"), swf);
        // The description does not ask for a plain file, so this one is compressed. That is
        // required here, as the python step below inflates the file on disk.
        QVERIFY(original.startsWith("CWS"));
        const QString xml = dir.filePath(QStringLiteral("m.xml"));
        const QString back = dir.filePath(QStringLiteral("back.swf"));
        // The command-line tool runs as a separate process, so the movie passes through real files
        // in both directions, unlike in the tests that call the classes directly.
        QCOMPARE(TestTools::run(tool(), {"toxml", swf, xml}).exitCode, 0);
        REQUIRE_TOOL(QStringLiteral("xmllint"));
        const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {"--noout", xml});
        QVERIFY2(lint.exitCode == 0, lint.err.constData());
        QCOMPARE(TestTools::run(tool(), {"fromxml", xml, back}).exitCode, 0);
        QFile file(back);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), original);

        // The same movie uncompressed: python's zlib agrees on the body.
        QFile text(xml);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // Only the attribute in the text is changed, so the recompiled movie should differ from
        // the original in its signature and in the body not being deflated.
        QByteArray plainXml = text.readAll().replace("compressed=\"1\"", "compressed=\"0\"");
        const QByteArray plain = compileSwfml(plainXml);
        QVERIFY(plain.startsWith("FWS"));
        const TestTools::RunResult py = TestTools::run(
            TestTools::python3(),
            {"-c", "import sys,zlib;d=open(sys.argv[1],'rb').read();sys.stdout.write(zlib.decompress(d[8:]).hex())", swf});
        QCOMPARE(py.exitCode, 0);
        // Both files have the same 8-byte header layout, so everything from byte 8 on is the body.
        // Comparing in hex lets python's answer pass through standard output as plain text.
        QCOMPARE(py.out, plain.mid(8).toHex());
        // Bytes 4 to 7 hold the file length, which counts the inflated size in both forms and so
        // must be equal even though the compressed file is shorter on disk.
        QCOMPARE(plain.mid(4, 4), original.mid(4, 4));
    }

    // Files written byte by byte from the public format, with the tag headers
    // in the form the compiler writes, come back byte for byte, plain and
    // compressed.
    void handMadeFile()
    {
        // Puts known records between tags no class stands for. The last unknown tag has 70 bytes
        // and so cannot have a short header, and the label's length of 6 takes in the zero byte
        // that ends the string.
        const QByteArray body = kMovieHead + tag(9, QByteArray::fromHex("FF0000")) + tag(0x7F, QByteArray::fromHex("010203"))
                                + tag(0x3FF, QByteArray::fromHex("00")) + tag(0x3FE, QByteArray(70, 'z'), true)
                                + compilerTag(12, kActions) + compilerTag(43, QByteArray("intro", 6)) + compilerTag(26, kPlacement)
                                + tag(1, {}) + tag(0, {});
        for (bool compressed : {false, true}) {
            const QByteArray file = compressed ? fileOf("CWS", 6, body, uint32_t(body.size() + 8)) : fws(body);
            Captured quiet;
            QByteArray xml;
            QCOMPARE(throughXml(file, &xml), file);
            // Unknown tags and actions are legitimate content: they are carried along as bytes and
            // must not cause a message.
            QVERIFY2(quiet.err.isEmpty(), quiet.err.constData());
            // Bytes without a class show up in base64: 01 02 03 becomes AQID and the single byte
            // 00 becomes AA==.
            QVERIFY(xml.contains(R"(<UnknownTag id="0x7F">AQID</UnknownTag>)"));
            QVERIFY(xml.contains(R"(<UnknownTag id="0x3FF">AA==</UnknownTag>)"));
            QVERIFY(xml.contains(R"(<UnknownAction id="0x01"/>)"));
            QVERIFY(xml.contains(R"(<UnknownAction id="0xA5">AQID</UnknownAction>)"));
            QVERIFY(xml.contains(R"(<Rectangle left="0" right="11000" top="0" bottom="8000"/>)"));
            QVERIFY(xml.contains(R"(<Color red="255" green="0" blue="0"/>)"));
        }
    }

    // Other writers put a short header on bodies of 8 to 62 bytes, or a long
    // one on small bodies. swfml has no place for the header form: the records
    // come back the same, in the compiler's header form.
    void otherHeaderFormsComeBackInTheCompilersForm()
    {
        // Each of the three records has the header form the compiler would not choose: 3 bytes
        // behind a long header, and 25 and 8 bytes behind short ones.
        const QByteArray other = kMovieHead + tag(9, QByteArray::fromHex("FF0000"), true) + tag(12, kActions)
                                 + tag(26, kPlacement) + tag(1, {}) + tag(0, {});
        const QByteArray compilers = kMovieHead + compilerTag(9, QByteArray::fromHex("FF0000")) + compilerTag(12, kActions)
                                     + compilerTag(26, kPlacement) + tag(1, {}) + tag(0, {});
        // Without this difference the test would only repeat the plain round trip.
        QVERIFY(other != compilers);
        Captured quiet;
        QByteArray xml;
        const QByteArray back = throughXml(fws(other), &xml);
        // The length field changes along with the headers: the first header shrinks by 4 bytes and
        // the other two grow by 4 each, so the file goes from 71 bytes to 75.
        QCOMPARE(back, fws(compilers));
        QByteArray again;
        // After one pass the form is stable: a second pass changes neither the bytes nor the
        // swfml.
        QCOMPARE(throughXml(back, &again), back);
        QCOMPARE(again, xml);
    }

    // A font's name is counted by its length byte: the flags, the language code
    // (second form only) and the code map after it are read from their own bytes.
    void fontInformationName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QByteArray>("element");
        // The bytes are object 1, a name of two characters (41 62), the flags 06 and the code map
        // 41 00. In 06 the bits 4 and 2 are set, giving italic and bold. Taking the 41 for a
        // language code here would leave a map of one byte.
        QTest::newRow("first form: no language code")
            << 13 << QByteArray::fromHex("0100 02 4162 06 4100")
            << QByteArray(R"(<DefineFontInfo objectID="1" smallTextOrUnicode="0" isShiftJIS="0" isANSII="0" isItalic="1" isBold="1" isWide="0">)");
        // The same record with one byte 01 between flags and map, which must appear as the
        // language and not as the start of the code map.
        QTest::newRow("second form: a language code")
            << 62 << QByteArray::fromHex("0100 02 4162 06 01 4100")
            << QByteArray(R"(<DefineFontInfo2 objectID="1" smallTextOrUnicode="0" isShiftJIS="0" isANSII="0" isItalic="1" isBold="1" isWide="0" language="1">)");
    }
    void fontInformationName()
    {
        QFETCH(int, code);
        QFETCH(QByteArray, info);
        QFETCH(QByteArray, element);
        const QByteArray swf = fws(kMovieHead + tag(code, info) + tag(0, {}));
        SwfFile file;
        Captured quiet;
        // For a plain file that is read completely, load returns the number of bytes in it, so
        // this also shows that nothing was left over.
        QCOMPARE(file.load(swf), swf.size());
        QVERIFY2(quiet.err.isEmpty(), quiet.err.constData());
        const QByteArray xml = swfmlOf(file);
        QVERIFY2(xml.contains(element), xml.constData());
        // QQA= is the base64 of 41 00, the whole code map and nothing else.
        QVERIFY(xml.contains("<data>QQA=</data>"));
        file.dump();
        QVERIFY2(quiet.out.contains("          nameLength: 2\n          nameData: (length 2)\n             41 62\n"), quiet.out.constData());
    }

    // Reals keep 16 significant digits with their trailing zeros, or 17 where
    // 16 would change the value; 32-bit values read as signed.
    void numbersInSwfml()
    {
        Captured quiet;
        // The value 0.1 is stored as a 32-bit float, so what comes back is the nearest float,
        // shown with 16 digits as 0.1000000014901161. The double needs its 17th digit, because 16
        // digits would read back as 0.3. The offset 4294967295 has all 32 bits set and so is shown
        // as -1, which compiles to the same bits.
        const QByteArray swf = compileSwfml(movie(R"(<CSMTextSettings objectID="1" useFlashType="1" gridFit="2" thickness="1.5" sharpness="0.1"/>
            <DefineBitsJPEG3 objectID="2" offset_to_alpha="4294967295"/>
            <DoAction><actions><PushData><items><StackDouble value="0.30000000000000004"/></items></PushData></actions></DoAction>)"));
        QVERIFY(!swf.isEmpty());
        QByteArray xml;
        QCOMPARE(throughXml(swf, &xml), swf);
        QVERIFY2(xml.contains(R"(thickness="1.500000000000000" sharpness="0.1000000014901161")"), xml.constData());
        QVERIFY(xml.contains(R"(offset_to_alpha="-1")"));
        QVERIFY(xml.contains(R"(value="0.30000000000000004")"));
    }

    // The debug form adds where each record began and the values that only
    // describe the binary form, after the others; nested records stand once,
    // so the document still describes the same movie.
    void debugForm()
    {
        const QByteArray body = kMovieHead + compilerTag(26, kPlacement) + tag(0, {});
        SwfFile file;
        Captured quiet;
        QVERIFY(file.load(fws(body)) > 0);
        SwfContext ctx;
        // The extra attributes appear only when the context asks for them; the round-trip tests
        // call getXML without a context.
        ctx.writeComputed = true;
        xmlDocPtr doc = file.getXML(&ctx);
        QVERIFY(doc);
        xmlChar *text = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc, &text, &size);
        const QByteArray xml(reinterpret_cast<const char *>(text), size);
        xmlFree(text);
        xmlFreeDoc(doc);
        // Offsets count from the start of the body, after the 8-byte file header, so the movie's
        // bounds stand at 0. The 15 bits follow from 11000, which needs 14 bits and a sign.
        QVERIFY2(xml.contains(R"(<Rectangle left="0" right="11000" top="0" bottom="8000" file_offset="0" bits="15"/>)"), xml.constData());
        // The placement's body starts after 13 bytes of movie header and its 6-byte tag header.
        QVERIFY(xml.contains(R"(<PlaceObject2 replace="0" depth="1" objectID="1" file_offset="19" )"));
        QCOMPARE(xml.count("<Transform"), 1);
        QVERIFY(xml.contains("hasTransform=\"1\""));
        // The debug form still compiles to the same movie.
        QCOMPARE(compileSwfml(xml), fws(body));

        // A record built from swfml was read from no file.
        xmlDocPtr source = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET);
        SwfFile built;
        // The source document is freed right after this, so the built movie must have taken over
        // what it needs from the tree by the time setXML returns.
        QVERIFY(built.setXML(xmlDocGetRootElement(source)) > 0);
        xmlFreeDoc(source);
        SwfContext debug;
        debug.writeComputed = true;
        xmlDocPtr again = built.getXML(&debug);
        // The earlier text buffer was freed above, so the same two variables can receive the new
        // one.
        xmlDocDumpMemory(again, &text, &size);
        const QByteArray xml2(reinterpret_cast<const char *>(text), size);
        xmlFree(text);
        xmlFreeDoc(again);
        // An offset of 0 is a real position, that of the bounds, so a record that came from no
        // file has to be marked with -1 to be told apart.
        QVERIFY2(xml2.contains(R"(file_offset="-1")") && !xml2.contains(R"(file_offset="0")"), xml2.constData());
    }

    // The trace of a font's glyph table: its form, where each glyph should be,
    // the code map; glyphs the compiler wrote sit where their offsets say.
    void glyphTableTrace()
    {
        Captured quiet;
        const QByteArray swf = compileSwfml(movie(R"(<DefineFont2 objectID="1" name="f"><glyphs><Glyph map="65"><GlyphShape><edges><ShapeSetup x="1" y="-2" fillStyle0="1"/><LineTo x="20" y="0"/><ShapeSetup/></edges></GlyphShape></Glyph>
            <Glyph map="66"><GlyphShape><edges><ShapeSetup/></edges></GlyphShape></Glyph></glyphs></DefineFont2>)", 6));
        QVERIFY(!swf.isEmpty());
        // The trace goes to the same stream as the messages, so whatever the compile wrote is
        // dropped first and the checks below see the load alone.
        quiet.err.clear();
        SwfContext ctx;
        ctx.trace = true;
        SwfFile file;
        QVERIFY(file.load(swf, &ctx) > 0);
        // The tags run from byte 12 to 44 of the body. The two glyphs end at 40, the map adds one
        // byte for each and the End tag two more, which makes 44.
        QVERIFY2(quiet.err.contains("PARSE list<Tag> tags @12-0 :44\n"), quiet.err.constData());
        // Two 2-byte offsets and the map's after them, counted from the table at 32.
        QVERIFY(quiet.err.contains("GL nGlyphs: 2, glyphs narrow, map narrow\nGlyphs @32 offset[0]: 6\n"
                                   "PARSE glyph #0 @32 should be 32-38\n"));
        QVERIFY(quiet.err.contains("PARSE list<ShapeItem> edges @33-0 :38\n"));
        // SWF stores an edge's width less two: 20 needs six signed bits, hence the 4 in the trace.
        // The edges begin at 33 because the glyph's first byte, at 32, holds the widths of its
        // style indexes.
        QVERIFY(quiet.err.contains("PARSE LineTo @36: 4bits 20/0\n"));
        QVERIFY2(quiet.err.contains("PARSE glyph #1 @38 should be 38-40\n"), quiet.err.constData());
        QVERIFY(quiet.err.contains("- parse GlyphMap"));
        QVERIFY2(!quiet.err.contains("WARNING"), quiet.err.constData());
    }

    // Texts that are not UTF-8 (older movies) are written as Latin-1, and
    // characters XML cannot carry become U+FFFD: the swfml stays well-formed.
    void textsOfOldMovies_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<QByteArray>("attribute");
        QTest::newRow("UTF-8 kept") << QByteArray("caf\xc3\xa9") << QByteArray("label=\"caf\xc3\xa9\"");
        QTest::newRow("Latin-1 converted") << QByteArray("caf\xe9") << QByteArray("label=\"caf\xc3\xa9\"");
        // The literal is split because b is a hexadecimal digit: written as one piece, the escape
        // would take it in and give a single different character. The same holds for the expected
        // text.
        QTest::newRow("control character replaced") << QByteArray("a\x01" "b") << QByteArray("label=\"a\xef\xbf\xbd" "b\"");
    }
    void textsOfOldMovies()
    {
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, attribute);
        // Code 0x2B is FrameLabel. The label is put into the file by hand because the compiler's
        // input is XML, which could not carry the stray byte or the control character.
        const QByteArray swf = fws(kMovieHead + tag(0x2B, label + '\0') + tag(0, {}));
        SwfFile file;
        QCOMPARE(file.load(swf), swf.size());
        const QByteArray xml = swfmlOf(file);
        QVERIFY2(xml.contains(attribute), xml.constData());
        // Parsing the result again is the proof of well-formedness: libxml2 returns no document
        // for text that is not UTF-8 or holds a forbidden character, since recovery is not
        // requested.
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        QVERIFY(doc);
        xmlFreeDoc(doc);
    }

    // Damaged input ends in a failed load, never in a hang, a crash or an
    // allocation the input does not justify.
    void damagedFilesFail_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("message");
        const QByteArray end = tag(0, {});
        QTest::newRow("empty") << QByteArray() << QByteArray("too short");
        // Ten bytes are enough to pass the length check of the row above, so the signature is what
        // stops this one. The explicit size keeps the zero bytes, which would otherwise end the
        // string.
        QTest::newRow("not a SWF") << QByteArray("GIF89a\0\0\0\0", 10) << QByteArray("input is no SWF");
        QTest::newRow("declared length below the header") << fileOf("FWS", 6, kMovieHead + end, 7) << QByteArray("shorter than its header");
        QTest::newRow("compressed, 4 GB declared") << fileOf("CWS", 6, kMovieHead + end, 0xFFFFFFFFu) << QByteArray("larger than");
        // The body inflates to 15 bytes while the header promises 5000 in all, so the stream is
        // intact but ends before the declared length is reached.
        QTest::newRow("compressed, body shorter than declared") << fileOf("CWS", 6, kMovieHead + end, 5000) << QByteArray("ends too early");
        QTest::newRow("compressed, damaged stream") << QByteArray("CWS\x06\x20\x00\x00\x00" "garbage-not-zlib", 24) << QByteArray("decompressing");
        // Here the declared length is right (13 + 2 + 8 = 23), but the file is cut after 6 bytes
        // of its zlib stream.
        QTest::newRow("compressed, cut stream") << fileOf("CWS", 6, kMovieHead + end, uint32_t(kMovieHead.size() + 10)).left(14)
                                                 << QByteArray("ends too early");
        QTest::newRow("plain, cut in the bounds") << fws(kMovieHead + end).left(12) << QByteArray("ends too early");
        // The header announces 10 bytes and 6 follow. The cut is made before fws adds the file
        // length, so the file header is truthful and the tag's own length is what fails.
        QTest::newRow("tag longer than the file") << fws(kMovieHead + tag(0x7F, QByteArray(10, 'x')).left(8)) << QByteArray("ends too early");
        // FF 0F is code 0x3F with the length bits full, so the next four bytes are a 32-bit size,
        // read as signed: 0x7FFFFFFF is the largest value and, in the next row, 0x80000000 is the
        // smallest.
        QTest::newRow("ridiculous tag size") << fws(kMovieHead + QByteArray::fromHex("FF0FFFFFFF7F") + end) << QByteArray("ridiculous tag size: 2147483647");
        QTest::newRow("negative tag size") << fws(kMovieHead + QByteArray::fromHex("FF0F00000080") + end) << QByteArray("ridiculous tag size: -2147483648");
        // The sprite announces 4 + 2 + 100 = 106 bytes, but the cut leaves its 6-byte header and
        // 14 bytes of body.
        QTest::newRow("sprite declared past the end") << fws(kMovieHead + tag(0x27, QByteArray::fromHex("01000100") + tag(1, {}) + QByteArray(100, '\0'), true).left(20))
                                                       << QByteArray("ends too early");
        // Two bytes of count announce 65535 styles in a 3-byte shape body.
        QTest::newRow("huge style count") << fws(kMovieHead + tag(0x16, QByteArray::fromHex("0100 00 FF FFFF")) + end) << QByteArray("ends too early");
        // After the object number come a bounds byte with zero-width fields, one fill style and
        // its type 77. The trailing zeros give the reader enough to go on, so that the type is
        // what it rejects and not the end of the data.
        QTest::newRow("unknown fill style") << fws(kMovieHead + tag(2, QByteArray::fromHex("0100 00 01 77 00") + QByteArray(4, '\0')) + end)
                                             << QByteArray("unknown fill style type 0x77");
        // The bytes are object 1, two zero bytes, a one-letter name and a count of 65535 glyphs.
        // The offset table alone would need far more than the 8 bytes that follow.
        QTest::newRow("huge glyph count") << fws(kMovieHead + tag(0x30, QByteArray::fromHex("0100 00 00 0166 FFFF") + QByteArray(8, '\0')) + end)
                                           << QByteArray("ends too early");
        QByteArray nested = tag(1, {});
        // Each pass wraps the previous sprite in another one, so the lengths are all consistent
        // and the depth is the one thing wrong with the file. Without a limit on it, the input
        // would decide how deep the reader recurses.
        for (int i = 0; i < 200; ++i)
            nested = tag(0x27, QByteArray::fromHex("01000100") + nested, true);
        QTest::newRow("sprites nested 200 deep") << fws(kMovieHead + nested + end) << QByteArray("nested deeper");
    }
    void damagedFilesFail()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, message);
        Captured quiet;
        SwfFile swf;
        // Failure is exactly 0, and the message is checked as well, so that a row cannot pass by
        // being refused for some other reason.
        QCOMPARE(swf.load(file), 0);
        QVERIFY2(quiet.err.contains(message), quiet.err.constData());
    }

    // A body announced larger than the cap is refused before any inflation.
    void compressedBodyCap()
    {
        // The cap is shared by all SwfFile objects, so the old value is kept and put back before
        // the first check: a failing QCOMPARE leaves the function at once and would otherwise
        // leave the small cap to the tests that follow.
        const int previous = SwfFile::maxBodySize();
        SwfFile::setMaxBodySize(1000);
        const QByteArray body = kMovieHead + QByteArray(2000, '\0');
        Captured quiet;
        SwfFile swf;
        const int loaded = swf.load(fileOf("CWS", 6, body, uint32_t(body.size() + 8)));
        SwfFile::setMaxBodySize(previous);
        QCOMPARE(loaded, 0);
        QVERIFY(quiet.err.contains("larger than 1000"));
    }

    // Every prefix of a compiled movie, plain and compressed, fails cleanly.
    void truncatedFilesNeverOverread()
    {
        QTemporaryDir dir;
        const QByteArray cws = compiledMovie(QStringLiteral("<movie version=\"8\"><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"aV\"/>"
                                                            "<frame name=\"x\"/><frame><RemoveObject2 depth=\"3\"/></frame></movie>"),
                                             dir.filePath(QStringLiteral("m.swf")));
        QVERIFY(!cws.isEmpty());
        SwfFile whole;
        Captured quiet;
        // The size of a complete load is the reference for the compressed prefixes below, which
        // may reach either this value or 0.
        const int wholeSize = whole.load(cws);
        QVERIFY(wholeSize > 0);
        QByteArray plainXml = swfmlOf(whole).replace("compressed=\"1\"", "compressed=\"0\"");
        const QByteArray fwsFile = compileSwfml(plainXml);
        // A compressed prefix loads only when its whole body inflated (at
        // most the end of the stream is missing). A plain prefix is
        // read as far as it goes: it either fails, or loads what ends on a
        // record boundary with the size warning, never claiming bytes that
        // are not there.
        for (int n = 0; n < cws.size(); ++n) {
            SwfFile swf;
            const int loaded = swf.load(cws.left(n));
            QVERIFY2(loaded == 0 || loaded == wholeSize,
                     qPrintable(QString("%1 of %2: %3 / %4").arg(n).arg(cws.size()).arg(loaded).arg(wholeSize)));
        }
        int partial = 0;
        for (int n = 0; n < fwsFile.size(); ++n) {
            SwfFile swf;
            // Cleared for each prefix, so that the warning looked for below belongs to this load
            // and not to an earlier one.
            quiet.err.clear();
            const int loaded = swf.load(fwsFile.left(n));
            if (loaded == 0)
                continue;
            ++partial;
            // For a plain prefix the count returned must be the bytes really present, not the
            // length that the header still declares.
            QCOMPARE(loaded, n);
            QVERIFY2(quiet.err.contains("WARNING: size specified in SWF"), qPrintable(QString::number(n)));
        }
        // Prefixes that happen to end on a record boundary should be few. If many loaded, the
        // reader would be accepting records that were cut in the middle.
        QVERIFY(partial < fwsFile.size() / 4);
    }

    // The dump of a small version-7 file, as a developer reads it.
    void dumpText()
    {
        const QByteArray body = kMovieHead + tag(9, QByteArray::fromHex("FFFFFF")) + tag(1, {}) + tag(0, {});
        SwfFile file;
        Captured quiet;
        QVERIFY(file.load(fws(body, 7)) > 0);
        quiet.out.clear();
        quiet.err.clear();
        file.dump();
        // The summary line goes to the error stream and the records to standard output. Its size
        // is that of the body without the 8-byte file header: 13 + 5 + 2 + 2 = 22.
        QCOMPARE(quiet.err, QByteArray("version 7, size 22, uncompressed\n"));
        QCOMPARE(quiet.out, QByteArray("    Header\n"
                                       "      size: [Rectangle]\n"
                                       "        Rectangle\n"
                                       "          bits: 15\n"
                                       "          left: 0\n"
                                       "          right: 11000\n"
                                       "          top: 0\n"
                                       "          bottom: 8000\n"
                                       "      framerate: 12\n"
                                       "      frames: 1\n"
                                       "      tags: [list of Tags]\n"
                                       "        [09] SetBackgroundColor\n"
                                       "          color: [Color]\n"
                                       "            Color\n"
                                       "              red: 255\n"
                                       "              green: 255\n"
                                       "              blue: 255\n"
                                       "        [01] ShowFrame\n"
                                       "        [00] End\n"));
    }

    // Bytes, raw rests, glyph lists, shape lists and alpha in the dump.
    void dumpForms_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QByteArray>("expected");
        // Raw bytes are printed eight to a line, so 17 bytes take two full lines and a third with
        // one byte.
        QTest::newRow("17 bytes on three lines") << QByteArray(R"(<UnknownTag id="0x3FF">AAECAwQFBgcICQoLDA0ODxA=</UnknownTag>)")
            << QByteArray("        [3FF] UnknownTag\n          data: (length 17)\n"
                          "             00 01 02 03 04 05 06 07\n             08 09 0A 0B 0C 0D 0E 0F\n             10\n");
        QTest::newRow("rest") << QByteArray(R"(<FrameLabel label="a"><flags><data>AQ==</data></flags></FrameLabel>)")
            << QByteArray("          label: a\n          flags: [Rest]\n            Rest (length 1)\n               01\n");
        // An empty list prints its heading and nothing under it; the End that follows is the
        // movie's own, as its smaller indentation shows.
        QTest::newRow("empty list") << QByteArray(R"(<DefineSprite objectID="1" frames="0"><tags/></DefineSprite>)")
            << QByteArray("          tags: [list of Tags]\n        [00] End\n");
        QTest::newRow("alpha after DefineShape3") << QByteArray(R"(<DefineShape3 objectID="1"><bounds><Rectangle left="0" right="0" top="0" bottom="0"/></bounds>
                <styles><StyleList><lineStyles><LineStyle width="1"><color><Color red="1" green="2" blue="3" alpha="4"/></color></LineStyle></lineStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup/></edges></Shape></shapes></DefineShape3>)")
            << QByteArray("                      alpha: 4\n");
        QTest::newRow("glyph list ends with an empty line") << QByteArray(R"(<DefineFont2 objectID="1" name="f"><glyphs><Glyph map="65"><GlyphShape><edges><ShapeSetup/></edges></GlyphShape></Glyph></glyphs></DefineFont2>)")
            << QByteArray("          glyphs: [GlyphList]\n            GlyphList\n              GlyphShape\n                fillBits: 1\n                lineBits: 0\n"
                          "                edges: [list of ShapeItems]\n                  ShapeSetup\n");
    }
    void dumpForms()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QByteArray, expected);
        Captured quiet;
        const QByteArray swf = compileSwfml(movie(tags));
        SwfFile file;
        QVERIFY(file.load(swf) > 0);
        // Drops what loading printed, so that the expected text can be found only in the dump
        // itself.
        quiet.out.clear();
        file.dump();
        QVERIFY2(quiet.out.contains(expected), quiet.out.constData());
    }

    // Random damage to compiled movies: loading, writing swfml and dumping
    // always return, and what each one builds (records, swfml, dump lines) stays
    // within a fixed multiple of the damaged file's size: work linear in the
    // input, so time and memory are bounded however the bytes are damaged. Run
    // under AddressSanitizer to catch memory faults.
    void mutatedMoviesNeverCrash()
    {
        QTemporaryDir dir;
        QByteArray base = compiledMovie(QStringLiteral("<movie version=\"8\" compressed=\"false\"><font import=\"\" name=\"DejaVu%20Sans\" glyphs=\"aVé\"/>"
                                                       "<background red=\"1\"/><frame name=\"x\"/><frame/></movie>"),
                                        dir.filePath(QStringLiteral("m.swf")));
        // The work limit below is measured against the file size, which is a fair measure of the
        // body only while the body is not deflated.
        QVERIFY(base.startsWith("FWS"));
        // A second seed with records the first movie does not ask for: a filled shape with
        // straight and curved edges, a sprite with its own tag list and an unknown tag.
        const QByteArray extra = compileSwfml(movie(R"(<DefineShape objectID="1"><bounds><Rectangle left="0" right="20" top="0" bottom="20"/></bounds>
                <styles><StyleList><fillStyles><Solid><color><Color red="255" green="0" blue="0"/></color></Solid></fillStyles></StyleList></styles>
                <shapes><Shape><edges><ShapeSetup x="0" y="0" fillStyle0="1"/><LineTo x="20" y="0"/><CurveTo x1="3" y1="4" x2="-5" y2="6"/><ShapeSetup/></edges></Shape></shapes>
            </DefineShape><DefineSprite objectID="2" frames="1"><tags><ShowFrame/><End/></tags></DefineSprite><UnknownTag id="0x7F">AAEC</UnknownTag>)"));
        // The seed is fixed, so each run makes the same changes in the same order and a round
        // number in a failure message can be reproduced.
        QRandomGenerator random(20261212);
        Captured quiet;
        // Bytes of records and swfml, and characters of dump, per byte of file
        // (a plain file: its body is no larger than the file).
        constexpr qint64 kWorkPerByte = 1500;
        qint64 worst = 0;
        int loaded = 0;
        int refused = 0;
        for (const QByteArray &seed : {base, extra}) {
            for (int round = 0; round < 1500; ++round) {
                QByteArray file = seed;
                const int changes = 1 + int(random.bounded(4));
                for (int c = 0; c < changes; ++c) {
                    // Positions start at 8, so signature, version and declared length stay as they
                    // were and the damage falls on the body. Changing the signature would mostly
                    // test the first check of the loader.
                    const int at = 8 + int(random.bounded(file.size() - 8));
                    switch (random.bounded(3)) {
                    case 0:
                        file[at] = char(random.bounded(256));
                        break;
                    case 1:
                        // Flips a single bit, which leaves the byte close to its old value and so
                        // tends to alter one flag, width or count, where a random byte would
                        // replace the whole field.
                        file[at] = char(uint8_t(file[at]) ^ (1u << random.bounded(8)));
                        break;
                    default:
                        // The declared length is not adjusted, so a cut file also disagrees with
                        // its own header.
                        file.truncate(at);
                        break;
                    }
                    // A cut at position 8 leaves no body. Another change would then ask for a
                    // random position in an empty range, so the changes end here.
                    if (file.size() <= 8)
                        break;
                }
                SwfFile swf;
                SwfContext reading;
                quiet.out.clear();
                quiet.err.clear();
                if (swf.load(file, &reading) <= 0) {
                    ++refused;
                    // A refused file is held to the same limit: the reader must not have built far
                    // more than the input justifies before it gave up.
                    QVERIFY2(reading.memoryUsed <= kWorkPerByte * file.size(), qPrintable(QString::number(round)));
                    continue;
                }
                ++loaded;
                // Writing gets a fresh context, so its memoryUsed counts the swfml alone, to which
                // the characters of the dump are added.
                SwfContext writing;
                xmlDocPtr doc = swf.getXML(&writing);
                QVERIFY(doc);
                xmlFreeDoc(doc);
                swf.dump();
                const qint64 work = writing.memoryUsed + quiet.out.size();
                worst = qMax(worst, work / file.size());
                QVERIFY2(work <= kWorkPerByte * file.size(),
                         qPrintable(QString("round %1: %2 for %3 bytes").arg(round).arg(work).arg(file.size())));
            }
        }
        // Damage both breaks files and leaves readable ones.
        QVERIFY(loaded > 100);
        QVERIFY(refused > 100);
        qInfo("largest work per byte: %lld", worst);
    }
};

// Supplies main and runs the class. The class is declared in a source file and not in a header, so
// its generated moc code has to be included after it for Q_OBJECT to link.
QTEST_MAIN(TestSwfRoundTrip)
#include "test_swfreader_roundtrip.moc"
