/*
 * Feeds small swfml texts to SwfFile and checks its return values, the bytes it writes and the
 * messages it prints. Most tests go through compile(), which parses, loads and saves in one go and
 * hands back all results in a Saved. body() then drops the 8-byte file header and inflates the
 * rest where needed, so the same expected bytes serve plain and compressed files. The second-load
 * and write-failure tests drive SwfFile directly, since they need two loads on one object or a
 * device that refuses writes.
 */
#include "swf/compiler/SwfFile.h"
#include "swf/core/SwfMessages.h"

#include <QBuffer>
#include "SwfMessageCapture.h"

#include <QtTest>
#include <libxml/parser.h>
#include <zlib.h>

using namespace swfml;

namespace {
struct Saved
{
    int loaded = 0;
    int saved = 0;
    QByteArray file;
    QByteArray err;
};

// A refused load does not stop the save: both calls run, so err can hold the messages of both, in
// call order.
Saved compile(const QByteArray &swfml)
{
    Saved s;
    // Has to exist before SwfFile runs, and its text is copied into the result before the return
    // destroys it.
    Captured messages;
    xmlDocPtr doc = xmlReadMemory(swfml.constData(), int(swfml.size()), nullptr, nullptr, XML_PARSE_NONET);
    SwfFile file;
    s.loaded = file.setXML(xmlDocGetRootElement(doc));
    QBuffer buffer(&s.file);
    buffer.open(QIODevice::WriteOnly);
    s.saved = file.save(buffer);
    xmlFreeDoc(doc);
    s.err = messages.err;
    return s;
}

QByteArray body(const Saved &s)
{
    if (s.file.startsWith("FWS"))
        return s.file.mid(8);
    // uncompress() cannot grow its output, so the inflated body must fit in 20 times the file size
    // plus 1024 bytes: a 40-byte file gets 1824.
    QByteArray out(int(s.file.size()) * 20 + 1024, '\0');
    // Goes in as the capacity and comes out as the real size, which the truncation below relies
    // on.
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length,
                   reinterpret_cast<const Bytef *>(s.file.constData()) + 8, uLong(s.file.size() - 8)) != Z_OK)
        return QByteArray("not zlib");
    out.truncate(int(length));
    return out;
}

// The rectangle packs into 5 bits of field width and four 14-bit fields (6400 needs 13 bits and a
// sign), 61 bits padded to 8 bytes. That puts the frame rate at byte 8 of the body; other bounds
// can move it.
const char kMovie[] = R"(<Header framerate="25"><size><Rectangle left="0" right="6400" top="0" bottom="4800"/></size>
    <tags><SetBackgroundColor><color><Color red="1" green="2" blue="3"/></color></SetBackgroundColor><End/></tags></Header>)";
} // namespace

class TestSwfFile : public QObject
{
    Q_OBJECT
private slots:
    void refusedDocuments_data()
    {
        QTest::addColumn<QByteArray>("swfml");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("upper-case root") << QByteArray("<SWF><Header/></SWF>") << QByteArray("doesn't seem to be a swfml file\n");
        QTest::newRow("swfml root") << QByteArray("<swfml><Header/></swfml>") << QByteArray("doesn't seem to be a swfml file\n");
        // Element names are case-sensitive: a lower-case header does not count as the Header.
        QTest::newRow("no Header") << QByteArray("<swf version=\"8\"><header/></swf>") << QByteArray("swfml file is empty\n");
    }
    void refusedDocuments()
    {
        QFETCH(QByteArray, swfml);
        QFETCH(QByteArray, message);
        const Saved s = compile(swfml);
        QCOMPARE(s.loaded, 0);
        QCOMPARE(s.saved, 0);
        QVERIFY(s.file.isEmpty());
        // The first line comes from setXML(), the second from save(), which finds nothing loaded.
        QCOMPARE(s.err, message + "no SWF loaded to save\n");
    }

    void signatureAndVersion_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<int>("version");
        QTest::newRow("compressed 0") << QByteArray(R"(compressed="0")") << QByteArray("FWS") << 7;
        // Zero, negative and missing values all leave the file uncompressed; 1 and 2 both compress
        // it.
        QTest::newRow("compressed -1") << QByteArray(R"(compressed="-1")") << QByteArray("FWS") << 7;
        QTest::newRow("compressed missing") << QByteArray() << QByteArray("FWS") << 7;
        QTest::newRow("compressed 1") << QByteArray(R"(compressed="1")") << QByteArray("CWS") << 7;
        // Numbers follow C prefixes: 010 is octal 8, and 0x6 below is 6.
        QTest::newRow("compressed 2, octal version") << QByteArray(R"(compressed="2" version="010")") << QByteArray("CWS") << 8;
        QTest::newRow("hexadecimal version") << QByteArray(R"(version="0x6")") << QByteArray("FWS") << 6;
    }
    void signatureAndVersion()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QByteArray, signature);
        QFETCH(int, version);
        const Saved s = compile("<swf " + attributes + ">" + kMovie + "</swf>");
        QCOMPARE(s.file.left(3), signature);
        QCOMPARE(int(uchar(s.file[3])), version);
        const QByteArray plain = body(s);
        // The length field holds the uncompressed length, also for CWS.
        const quint32 length = qFromLittleEndian<quint32>(s.file.constData() + 4);
        QCOMPARE(int(length), int(plain.size()) + 8);
        // Both calls return the uncompressed total, so a CWS file is shorter than the number
        // save() reports.
        QCOMPARE(s.saved, int(length));
        QCOMPARE(s.loaded, int(length));
        // Frame size, then 25 frames per second as 00 19, then one frame.
        QCOMPARE(plain.mid(8, 4).toHex(' '), QByteArray("00 19 01 00"));
        // 43 02 is 0x0243 little-endian, tag code 9 with a length of 3; the three colour bytes
        // follow, and 00 00 is the End tag.
        QCOMPARE(plain.right(7).toHex(' '), QByteArray("43 02 01 02 03 00 00"));
    }

    // Without a version attribute, every version test sees 7 as the file says.
    void versionConditionsSeeTheFileVersion_data()
    {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("record");
        QTest::newRow("missing means 7") << QByteArray() << QByteArray("01 02 00");
        QTest::newRow("7") << QByteArray(R"(version="7")") << QByteArray("01 02 00");
        QTest::newRow("6") << QByteArray(R"(version="6")") << QByteArray("81 01 00");
    }
    void versionConditionsSeeTheFileVersion()
    {
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, record);
        // Both children are given, with different x values, so the last bytes tell which one was
        // written: x 2 from TextRecord72 under version 7, x 1 from TextRecord62 under version 6.
        const QByteArray text = R"(<DefineText2 objectID="1"><records><TextRecord2><records><TextRecord62 x="1"/></records>
            <textString><TextRecord72 x="2"/></textString></TextRecord2></records></DefineText2>)";
        const Saved s = compile("<swf " + version + "><Header framerate=\"1\"><size><Rectangle left=\"0\" right=\"0\" top=\"0\" bottom=\"0\"/></size><tags>"
                                + text + "</tags></Header></swf>");
        QVERIFY(body(s).toHex(' ').endsWith(record));
    }

    void missingFramesIsOne()
    {
        const Saved s = compile(R"(<swf><Header framerate="0x0180"><size><Rectangle left="0" right="0" top="0" bottom="0"/></size></Header></swf>)");
        // An all-zero rectangle shrinks to one byte. The rate is written high byte first, 0x0180
        // as 01 80, and the missing frame count becomes 01 00.
        QCOMPARE(body(s).toHex(' '), QByteArray("00 01 80 01 00"));
    }

    void secondLoadIsRefused()
    {
        Captured messages;
        const QByteArray text = QByteArray("<swf>") + kMovie + "</swf>";
        xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, 0);
        SwfFile file;
        QVERIFY(file.setXML(xmlDocGetRootElement(doc)) > 0);
        QCOMPARE(file.setXML(xmlDocGetRootElement(doc)), 0);
        // An exact match, so it also proves that the first load printed nothing.
        QCOMPARE(messages.err, QByteArray("SWF file already in memory, not loading XML\n"));
        xmlFreeDoc(doc);
    }

    // A device that refuses the bytes makes the save fail instead of reporting success.
    void writeFailureIsAFailure()
    {
        // Plain and compressed output are both tried, as each has to notice the failed write.
        for (const char *compressed : {"0", "1"}) {
            Captured messages;
            const QByteArray text = QByteArray("<swf compressed=\"") + compressed + "\">" + kMovie + "</swf>";
            xmlDocPtr doc = xmlReadMemory(text.constData(), int(text.size()), nullptr, nullptr, 0);
            SwfFile file;
            QVERIFY(file.setXML(xmlDocGetRootElement(doc)) > 0);
            QByteArray sink;
            QBuffer readOnly(&sink);
            // QBuffer rejects writes when opened read-only, which stands for a failing device.
            readOnly.open(QIODevice::ReadOnly);
            QCOMPARE(file.save(readOnly), 0);
            xmlFreeDoc(doc);
        }
    }
};

QTEST_GUILESS_MAIN(TestSwfFile)
#include "test_swf_file.moc"
