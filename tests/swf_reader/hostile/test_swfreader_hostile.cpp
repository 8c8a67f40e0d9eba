// Hostile SWF files and swfml: files that inflate into millions of records,
// counts beyond the width that holds them, nesting beyond what the reader
// accepts, metadata that depends on its own document type.
#include "SwfCompile.h"
#include "SwfMessageCapture.h"
#include "swf/compiler/SwfFile.h"
#include "swf/core/SwfContext.h"
#include "swf/core/SwfWriter.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <libxml/parser.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zlib.h>

using namespace swfml;

namespace {

// Bounds 0..11000 x 0..8000, 12 frames a second, one frame.
const QByteArray kMovieHead = QByteArray::fromHex("7800055F00000FA000 000C 0100");

QByteArray tag(int code, const QByteArray &body)
{
    QByteArray t;
    const int h = code << 6 | 0x3F;
    t += char(h & 0xFF);
    t += char(h >> 8);
    const uint32_t n = uint32_t(body.size());
    for (int i = 0; i < 4; ++i)
        t += char((n >> (8 * i)) & 0xFF);
    return t + body;
}

const QByteArray kShowFrame = QByteArray::fromHex("4000");
const QByteArray kEnd = QByteArray::fromHex("0000");

QByteArray lengthBytes(uint32_t n)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += char((n >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray plainFile(const QByteArray &body)
{
    return "FWS\x08" + lengthBytes(uint32_t(body.size() + 8)) + body;
}

// A compressed file whose body is the head, prefix, count copies of unit,
// suffix and End: deflated piece by piece, so that the body is never held
// whole.
QByteArray compressedFile(const QByteArray &prefix, const QByteArray &unit, qint64 count,
                          const QByteArray &suffix = QByteArray())
{
    const qint64 bodySize = kMovieHead.size() + prefix.size() + unit.size() * count + suffix.size() + kEnd.size();
    QByteArray file = "CWS\x08" + lengthBytes(uint32_t(bodySize + 8));
    z_stream stream{};
    if (deflateInit(&stream, 6) != Z_OK)
        return QByteArray();
    QByteArray out(1 << 16, '\0');
    const auto feed = [&](const QByteArray &in, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(in.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            file.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(kMovieHead + prefix, Z_NO_FLUSH);
    const qint64 perChunk = qMax<qint64>(1, (1 << 20) / unit.size());
    const QByteArray chunk = unit.repeated(perChunk);
    qint64 left = count;
    for (; left >= perChunk; left -= perChunk)
        feed(chunk, Z_NO_FLUSH);
    feed(unit.repeated(left) + suffix + kEnd, Z_FINISH);
    deflateEnd(&stream);
    return file;
}

// A shape of vertical straight edges, four (five bytes) at a time: the tag's
// start before them, the end of shape after them.
QByteArray fourEdges()
{
    SwfWriter w(5);
    for (int i = 0; i < 4; ++i) {
        w.putNBitInt(3, 2, false); // straight edge
        w.putNBitInt(0, 4, false); // 2-bit deltas
        w.putNBitInt(0, 1, false); // not general
        w.putNBitInt(1, 1, false); // vertical
        w.putNBitInt(1, 2, true);
    }
    return w.bytes();
}

QByteArray shapeStart(qint64 edges)
{
    const qint64 length = 6 + edges / 4 * 5 + 1;
    // Object id, empty bounds, no styles, no style bits.
    return QByteArray::fromHex("BF00") + lengthBytes(uint32_t(length)) + QByteArray::fromHex("0100 00 00 00 00");
}

const QByteArray kShapeEnd = QByteArray(1, '\0');

QByteArray shapeOfEdges(int n)
{
    return shapeStart(n) + fourEdges().repeated(n / 4) + kShapeEnd;
}

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer serves every allocation from its own heap, which glibc's
// statistics do not see: ask it instead.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

// Heap in use by this process (small blocks and mapped ones).
int64_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return int64_t(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return int64_t(info.uordblks) + int64_t(info.hblkhd);
#endif
}

QByteArray serialized(xmlDocPtr doc)
{
    xmlChar *text = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &text, &size, "UTF-8", 1);
    QByteArray result(reinterpret_cast<const char *>(text), size);
    xmlFree(text);
    return result;
}

QByteArray swfmlOf(const SwfFile &file)
{
    xmlDocPtr doc = file.getXML();
    if (!doc)
        return QByteArray();
    const QByteArray text = serialized(doc);
    xmlFreeDoc(doc);
    return text;
}


QByteArray movie(const QByteArray &tags)
{
    return R"(<swf version="8" compressed="0"><Header framerate="12" frames="1"><size><Rectangle left="0" right="6400" top="0" bottom="4800"/></size><tags>)"
           + tags + "<End/></tags></Header></swf>";
}

// Restores the process-wide memory budget when a test ends.
struct BudgetScope
{
    const int64_t previous = SwfFile::memoryBudget();
    explicit BudgetScope(int64_t bytes) { SwfFile::setMemoryBudget(bytes); }
    ~BudgetScope() { SwfFile::setMemoryBudget(previous); }
};

} // namespace

class TestSwfHostileInput : public QObject
{
    Q_OBJECT
private slots:
    // Files that turn few bytes into many records. What reading and writing
    // swfml count is never less than what the heap really gives them, and a
    // budget below that count ends the work with a clear error, in the
    // phase that would pass it.
    void memoryBombsEndInAClearError_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("frames") << compressedFile({}, kShowFrame, 200000);
        QTest::newRow("frames inside a sprite")
            << plainFile(kMovieHead + tag(0x27, QByteArray::fromHex("0100 0100") + kShowFrame.repeated(200000) + kEnd) + kEnd);
        QTest::newRow("edges of one shape") << plainFile(kMovieHead + shapeOfEdges(200000) + kEnd);
        QTest::newRow("actions of one script")
            << plainFile(kMovieHead + tag(12, QByteArray(200000, '\x06') + QByteArray(1, '\0')) + kEnd);
        QTest::newRow("texts of a label")
            << plainFile(kMovieHead + tag(43, QByteArray(400, 'l') + QByteArray(1, '\0')).repeated(2000) + kEnd);
    }
    void memoryBombsEndInAClearError()
    {
        QFETCH(QByteArray, file);
        Captured quiet;
        SwfContext reading;
        SwfContext writing;
        {
            BudgetScope budget(int64_t(1) << 30);
            const int64_t before = heapInUse();
            SwfFile swf;
            QVERIFY(swf.load(file, &reading) > 0);
            const int64_t afterReading = heapInUse();
            xmlDocPtr doc = swf.getXML(&writing);
            QVERIFY(doc);
            const int64_t afterWriting = heapInUse();
            xmlFreeDoc(doc);
            // The body is freed once read; the records and the document stay.
            QVERIFY2(afterReading - before <= reading.memoryUsed,
                     qPrintable(QString("%1 > %2").arg(afterReading - before).arg(reading.memoryUsed)));
            QVERIFY2(afterWriting - before <= writing.memoryUsed,
                     qPrintable(QString("%1 > %2").arg(afterWriting - before).arg(writing.memoryUsed)));
            // Linear in what the file holds.
            const int64_t body = qFromLittleEndian<quint32>(file.constData() + 4) - 8;
            QVERIFY2(writing.memoryUsed <= 1000 * body, qPrintable(QString::number(writing.memoryUsed / body)));
        }
        {
            // Too little for the records: nothing is loaded.
            BudgetScope budget(reading.memoryUsed / 2);
            quiet.err.clear();
            SwfFile swf;
            QCOMPARE(swf.load(file), 0);
            QVERIFY2(quiet.err.contains("ERROR: reading this SWF file would take more than"), quiet.err.constData());
            QVERIFY(!quiet.err.contains("damaged"));
        }
        {
            // Enough for the records, not for their swfml.
            BudgetScope budget((reading.memoryUsed + writing.memoryUsed) / 2);
            quiet.err.clear();
            SwfFile swf;
            QVERIFY(swf.load(file) > 0);
            swf.dump(); // streams what was read
            quiet.out.clear();
            QVERIFY(!swf.getXML());
            QVERIFY2(quiet.err.contains("ERROR: the swfml document of this SWF file would take more than"),
                     quiet.err.constData());
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("out.xml"));
            QVERIFY(!swf.saveXML(path));
            QVERIFY(!QFile::exists(path));
        }
    }

    // The tool, given a compressed file whose body inflates to tens of
    // megabytes of frames, ends with the budget's message within an address
    // space the size of the budget (plus the program and the body), instead
    // of growing until the system refuses memory.
    void toolStaysWithinItsBudget_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("shape");
        QTest::addColumn<qint64>("units");
        QTest::newRow("toxml, 20 million frames") << QStringLiteral("toxml") << false << qint64(20) * 1000 * 1000;
        QTest::newRow("toxml, shape of 2 million edges") << QStringLiteral("toxml") << true << qint64(500) * 1000;
    }
    void toolStaysWithinItsBudget()
    {
        QFETCH(QString, command);
        QFETCH(bool, shape);
        QFETCH(qint64, units);
        QTemporaryDir dir;
        const QString bomb = dir.filePath(QStringLiteral("bomb.swf"));
        {
            QFile file(bomb);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray bytes = shape ? compressedFile(shapeStart(units * 4), fourEdges(), units, kShapeEnd)
                                           : compressedFile({}, kShowFrame, units);
            QVERIFY(bytes.size() < 200 * 1024);
            file.write(bytes);
        }
        const QString xml = dir.filePath(QStringLiteral("bomb.xml"));
        QProcess tool;
        tool.setProgram(QStringLiteral(PAVOLINE_BIN_DIR "/pavoline-swf"));
        tool.setArguments(command == QLatin1String("toxml") ? QStringList{command, bomb, xml} : QStringList{command, bomb});
        tool.setStandardOutputFile(QProcess::nullDevice());
        const rlim_t limit = rlim_t(SwfFile::memoryBudget()) + rlim_t(units * 5) + (rlim_t(640) << 20);
#if defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer the tool reserves terabytes of address space
        // for its shadow memory before main(): no limit on it can hold, and
        // only the budget's own message is checked.
        Q_UNUSED(limit);
#else
        tool.setChildProcessModifier([limit] {
            struct rlimit space = {limit, limit};
            setrlimit(RLIMIT_AS, &space);
        });
#endif
        tool.start();
        // The tool reads its way up to the budget: on a loaded machine that
        // takes minutes. The bound only stops a tool that never ends.
        QVERIFY(tool.waitForFinished(600000));
        const QByteArray err = tool.readAllStandardError();
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QCOMPARE(tool.exitCode(), 1);
        QVERIFY2(err.contains("would take more than 1024 MB of memory"), err.constData());
        QVERIFY(!QFile::exists(xml));
    }

    // A count written in a fixed width never wraps: the items it cannot
    // count are left out with a warning, and the file reads back whole.
    void countsBeyondTheirWidthAreCut_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QByteArray>("element");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QByteArray>("warning");
        const QByteArray glyph = R"(<Glyph map="65"><GlyphShape><edges><ShapeSetup/></edges></GlyphShape></Glyph>)";
        QTest::newRow("font of 66000 glyphs")
            << R"(<DefineFont2 objectID="1" wideGlyphOffsets="1" name="f"><glyphs>)" + glyph.repeated(66000) + "</glyphs></DefineFont2>"
            << QByteArray("<Glyph ") << 65535 << QByteArray("GlyphList has 66000 glyphs, only 65535 kept");
        QTest::newRow("font of 66000 glyphs with layout")
            << R"(<DefineFont2 objectID="1" wideGlyphOffsets="1" name="f" ascent="1" descent="1" leading="0"><glyphs>)" + glyph.repeated(66000)
                   + "</glyphs><advance>" + QByteArray(R"(<Short value="1"/>)").repeated(66000) + "</advance><bounds>"
                   + QByteArray(R"(<Rectangle left="0" right="1" top="0" bottom="1"/>)").repeated(66000) + "</bounds><wideKerning/></DefineFont2>"
            << QByteArray("<Short ") << 65535 << QByteArray("has 66000 advance, only 65535 kept");
        QTest::newRow("export of 70000 symbols")
            << "<Export><symbols>" + QByteArray(R"(<Symbol objectID="1" name="s"/>)").repeated(70000) + "</symbols></Export>"
            << QByteArray("<Symbol ") << 65535 << QByteArray("Export has 70000 symbols, only 65535 kept");
        QTest::newRow("filter of 300 colours")
            << R"(<PlaceObject3 depth="1" objectID="1"><filters><GradientGlow blurX="1" blurY="1" angle="0" distance="0" strength="1" passes="1"><colors>)"
                   + QByteArray(R"(<Color red="1" green="2" blue="3" alpha="4"/>)").repeated(300) + "</colors><ratio>"
                   + QByteArray(R"(<UChar value="1"/>)").repeated(300) + "</ratio></GradientGlow></filters></PlaceObject3>"
            << QByteArray("<UChar ") << 255 << QByteArray("GradientGlow has 300 colors, only 255 kept");
        QTest::newRow("font name of 300 bytes") << "<DefineFont2 objectID=\"1\" name=\"" + QByteArray(300, 'n') + "\"><glyphs/></DefineFont2>"
                                                << QByteArray("name=\"" + QByteArray(255, 'n') + "\"") << 1
                                                << QByteArray("name of DefineFont2 longer than 255 bytes, cut");
    }
    void countsBeyondTheirWidthAreCut()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QByteArray, element);
        QFETCH(int, kept);
        QFETCH(QByteArray, warning);
        Captured quiet;
        const QByteArray swf = compileSwfml(movie(tags));
        QVERIFY(!swf.isEmpty());
        QVERIFY2((quiet.out + quiet.err).contains(warning), (quiet.out + quiet.err).left(2000).constData());
        SwfFile back;
        QCOMPARE(back.load(swf), swf.size());
        QVERIFY2(!quiet.err.contains("WARNING: end of tag"), quiet.err.left(2000).constData());
        QCOMPARE(int(swfmlOf(back).count(element)), kept);
    }

    // A byte count that its 16-bit field cannot hold cannot be cut: the movie
    // is refused, with the reason, rather than written with the count modulo
    // 65536.
    void lengthsBeyondTheirWidthAreRefused_data()
    {
        QTest::addColumn<QByteArray>("tags");
        QTest::addColumn<QByteArray>("message");
        const QByteArray push = "<PushData><items><StackString value=\"" + QByteArray(40000, 's') + "\"/></items></PushData>";
        QTest::newRow("action of 70000 bytes")
            << "<DoAction><actions><PushData><items><StackString value=\"" + QByteArray(70000, 's')
                   + "\"/></items></PushData><EndAction/></actions></DoAction>"
            << QByteArray("ERROR: PushData of ");
        QTest::newRow("function body of 80000 bytes")
            << R"(<DoAction><actions><DeclareFunction2 name="f" argc="0" regc="1"><args/><actions>)" + push + push
                   + "</actions></DeclareFunction2><EndAction/></actions></DoAction>"
            << QByteArray("ERROR: DeclareFunction2 body of ");
        QTest::newRow("glyph table beyond narrow offsets")
            << R"(<DefineFont2 objectID="1" wideGlyphOffsets="0" name="f"><glyphs>)"
                   + QByteArray(R"(<Glyph map="65"><GlyphShape><edges><LineTo x="20000" y="20000"/><ShapeSetup/></edges></GlyphShape></Glyph>)").repeated(20000)
                   + "</glyphs></DefineFont2>"
            << QByteArray("ERROR: glyph table with narrow offsets of ");
    }
    void lengthsBeyondTheirWidthAreRefused()
    {
        QFETCH(QByteArray, tags);
        QFETCH(QByteArray, message);
        Captured quiet;
        QVERIFY(compileSwfml(movie(tags)).isEmpty());
        QVERIFY2(quiet.err.contains(message), quiet.err.left(2000).constData());
        QVERIFY2(quiet.err.contains(" bytes does not fit in its 16-bit length\n"), quiet.err.left(2000).constData());
    }

    // What the compiler writes, its own reader reads: nesting the reader
    // refuses is refused by the compiler too, with its reason.
    void nestingAgreesWithTheReader_data()
    {
        QTest::addColumn<int>("sprites");
        QTest::addColumn<bool>("script");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("63 sprites") << 63 << false << true;
        QTest::newRow("64 sprites") << 64 << false << false;
        QTest::newRow("62 sprites and a script") << 62 << true << true;
        QTest::newRow("63 sprites and a script") << 63 << true << false;
        QTest::newRow("250 sprites") << 250 << false << false;
    }
    void nestingAgreesWithTheReader()
    {
        QFETCH(int, sprites);
        QFETCH(bool, script);
        QFETCH(bool, accepted);
        QByteArray swfml = script ? QByteArray("<DoAction><actions><Play/><EndAction/></actions></DoAction>") : QByteArray();
        QByteArray binary = script ? tag(12, QByteArray::fromHex("0600")) : QByteArray();
        for (int i = 0; i < sprites; ++i) {
            swfml = R"(<DefineSprite objectID="1" frames="1"><tags>)" + swfml + "<ShowFrame/><End/></tags></DefineSprite>";
            binary = tag(0x27, QByteArray::fromHex("0100 0100") + binary + kShowFrame + kEnd);
        }
        Captured quiet;
        const QByteArray compiled = compileSwfml(movie(swfml));
        QCOMPARE(!compiled.isEmpty(), accepted);
        if (!accepted)
            QVERIFY2(quiet.err.contains("nests records deeper than 64 levels"), quiet.err.constData());
        const QByteArray file = accepted ? compiled : plainFile(kMovieHead + binary + kEnd);
        SwfFile swf;
        QCOMPARE(swf.load(file) > 0, accepted);
    }

    // Metadata whose text leans on its own document type comes out as
    // well-formed swfml that the compiler takes back; no declared entity is
    // resolved (an external one would read a local file).
    void metadataEntitiesStayWellFormed_data()
    {
        QTest::addColumn<QByteArray>("rdf");
        QTest::addColumn<QByteArray>("written");
        const QByteArray declared = "<!DOCTYPE RDF [<!ENTITY e \"v\">]>";
        QTest::newRow("in text") << declared + "<RDF>a &e; b</RDF>" << QByteArray("<RDF>a &amp;e; b</RDF>");
        QTest::newRow("in an attribute") << declared + "<RDF t=\"&e;\"/>" << QByteArray("<RDF t=\"&amp;e;\"/>");
        QTest::newRow("deeper") << declared + "<RDF><y><z>&e;&e;</z></y><y/></RDF>" << QByteArray("<z>&amp;e;&amp;e;</z>");
        QTest::newRow("external") << QByteArray("<!DOCTYPE RDF [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><RDF>&e;</RDF>")
                                  << QByteArray("<RDF>&amp;e;</RDF>");
    }
    void metadataEntitiesStayWellFormed()
    {
        QFETCH(QByteArray, rdf);
        QFETCH(QByteArray, written);
        Captured quiet;
        const QByteArray file = plainFile(kMovieHead + tag(77, rdf + QByteArray(1, '\0')) + kEnd);
        SwfFile swf;
        QVERIFY(swf.load(file) > 0);
        const QByteArray swfml = swfmlOf(swf);
        QVERIFY2(swfml.contains(written), swfml.constData());
        QVERIFY(!swfml.contains("root:")); // the first line of the password file
        xmlDocPtr strict = xmlReadMemory(swfml.constData(), int(swfml.size()), nullptr, nullptr,
                                         XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        QVERIFY2(strict, swfml.constData());
        xmlFreeDoc(strict);
        // Compiled back, the text is the one written.
        const QByteArray again = compileSwfml(swfml);
        QVERIFY(!again.isEmpty());
        SwfFile back;
        QVERIFY(back.load(again) > 0);
        QVERIFY(swfmlOf(back).contains(written));
    }
};

QTEST_MAIN(TestSwfHostileInput)
#include "test_swfreader_hostile.moc"
