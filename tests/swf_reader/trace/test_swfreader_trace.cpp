/*
 * Feeds short hand-written byte strings to the SWF record and tag readers and checks the text they
 * print while reading. Each test fills a SwfContext, lays a SwfReader over the bytes, starts a
 * Captured object and then parses, so capture.err holds what the parse said. One test compares the
 * whole trace of a record, the table-driven one keeps the condition lines and also checks that
 * reading stopped exactly at the last byte, and the last one expects silence when ctx.trace is
 * left unset.
 */
#include "swf/core/SwfFamilies.h"
#include "swf/core/SwfMessages.h"
#include "SwfMessageCapture.h"
#include "swf/records/RecordCatalog.h"
#include "swf/core/SwfReader.h"

#include <QtTest>

using namespace swfml;

namespace {

// Splitting at the line ends removes them, so each kept line gets its own back. The empty piece
// after the last line end fails the prefix test and adds nothing, and a trace without conditions
// gives an empty array.
QByteArray conditionLines(const QByteArray &trace)
{
    QByteArray lines;
    for (const QByteArray &line : trace.split('\n')) {
        if (line.startsWith("PARSE IF "))
            lines += line + '\n';
    }
    return lines;
}

} // namespace

class TestSwfReaderTrace : public QObject
{
    Q_OBJECT
private slots:
    // The movie bounds, read with the trace on: the record's opening line, then
    // one line per field, nothing else (the dropped padding bits are zero).
    void rectangleTrace()
    {
        // The first five bits, 01111, give a width of 15 to the four numbers that follow: 5 + 4 *
        // 15 = 65 bits, hence nine bytes with seven bits of padding. The right edge, for example,
        // is 010101011111000 = 11000.
        const QByteArray data = QByteArray::fromHex("7800055F00000FA000");
        SwfItemPtr rectangle = RecordCatalog::create("Rectangle");
        QVERIFY(rectangle);
        SwfContext ctx;
        ctx.trace = true;
        SwfReader reader(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
        Captured capture;
        QVERIFY(rectangle->parse(reader, 9, ctx));
        QCOMPARE(capture.err, QByteArray("PARSE Rectangle @0-0 :9\nPARSE bits: 15\nPARSE left: 0\nPARSE right: 11000\n"
                                         "PARSE top: 0\nPARSE bottom: 8000\n"));
        QCOMPARE(reader.position(), 9);
    }

    // Conditions that reading names in its trace, with the answer it got; a
    // condition inside a group that is not read says nothing.
    void conditionTrace_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("swfVersion");
        QTest::addColumn<int>("tagVersion");
        QTest::addColumn<bool>("alpha");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("colour without alpha") << QByteArray("Color") << QByteArray("010203") << 8 << 0 << false
                                              << QByteArray("PARSE IF ctx->alpha - FALSE\n");
        QTest::newRow("colour with alpha") << QByteArray("Color") << QByteArray("01020304") << 8 << 0 << true
                                           << QByteArray("PARSE IF ctx->alpha - TRUE\n");
        QTest::newRow("line style of a version-3 shape") << QByteArray("LineStyle") << QByteArray("1400 010203") << 8 << 3 << false
            << QByteArray("PARSE IF ctx->tagVersion < 4 - TRUE\nPARSE IF ctx->alpha - FALSE\nPARSE IF ctx->tagVersion > 3 - FALSE\n");
        // Two bytes of width, two of flags, two for the joint and three of colour make the nine
        // bytes. The first flag byte, 0x20, is 00100000: the 10 in its third and fourth bits is
        // jointStyle 2, which brings in the pair 0100.
        QTest::newRow("line style of a version-4 shape, mitre joint, no fill")
            << QByteArray("LineStyle") << QByteArray("1400 2000 0100 010203") << 8 << 4 << false
            << QByteArray("PARSE IF ctx->tagVersion < 4 - FALSE\nPARSE IF ctx->tagVersion > 3 - TRUE\nPARSE IF jointStyle==2 - TRUE\n"
                          "PARSE IF hasFill - FALSE\nPARSE IF !hasFill - TRUE\nPARSE IF ctx->alpha - FALSE\n");
        QTest::newRow("button list terminator") << QByteArray("Button") << QByteArray("00") << 8 << 2 << false
                                                << QByteArray("PARSE IF hitTest || down || over || up - FALSE\n");
        QTest::newRow("button of DefineButton") << QByteArray("Button") << QByteArray("01 0100 0100 00") << 8 << 1 << false
            << QByteArray("PARSE IF hitTest || down || over || up - TRUE\nPARSE IF ctx->tagVersion >= 2 - FALSE\n");
        QTest::newRow("event list end, version 5") << QByteArray("Event") << QByteArray("0000") << 5 << 0 << false
            << QByteArray("PARSE IF ctx->swfVersion>=6 - FALSE\nPARSE IF (flags1 | flags2) - FALSE\n");
        // From version 6 on the flags take four bytes in place of two, so the same terminator is
        // twice as long as in the row before.
        QTest::newRow("event list end, version 6") << QByteArray("Event") << QByteArray("0000 0000") << 6 << 0 << false
            << QByteArray("PARSE IF ctx->swfVersion>=6 - TRUE\nPARSE IF (flags1 | flags2) - FALSE\n");
        QTest::newRow("text records of a version-6 movie") << QByteArray("TextRecord2") << QByteArray() << 6 << 0 << false
            << QByteArray("PARSE IF ctx->swfVersion < 7 - TRUE\nPARSE IF ctx->swfVersion >= 7 - FALSE\n");
        QTest::newRow("text records of DefineText") << QByteArray("TextRecord") << QByteArray() << 8 << 1 << false
            << QByteArray("PARSE IF ctx->tagVersion < 2 - TRUE\nPARSE IF ctx->tagVersion >= 2 - FALSE\n");
        // Tags, read with their header.
        QTest::newRow("lossless bitmap with a colour map") << QByteArray("Tag") << QByteArray("0809 0100 03 0100 0100 00") << 8 << 0 << false
                                                          << QByteArray("PARSE IF format==3 - TRUE\n");
        // A tag starts with its header, low byte first: 4403 is 0x0344 = 13 * 64 + 4, so tag 13
        // with a body of four bytes. A row whose body changes length needs a new header.
        QTest::newRow("font information, first form") << QByteArray("Tag") << QByteArray("4403 0100 00 00") << 5 << 0 << false
                                                      << QByteArray("PARSE IF tag==DefineFontInfo2 - FALSE\n");
        QTest::newRow("sound stream head, ADPCM") << QByteArray("Tag") << QByteArray("8404 0E 2E 8004") << 8 << 0 << false
                                                  << QByteArray("PARSE IF compression==2 - TRUE\n");
        QTest::newRow("placement without events") << QByteArray("Tag") << QByteArray("8506 02 0100 0100") << 8 << 0 << false
                                                  << QByteArray();
        // The header 8D06 is 26 * 64 + 13. The version condition comes twice because flags are
        // read twice, once for the placement as a whole and once for the closing event, whose zero
        // flags end the list.
        QTest::newRow("placement with events, version 6")
            << QByteArray("Tag") << QByteArray("8D06 80 0100 0000 0000 0000 0000 0000") << 6 << 0 << false
            << QByteArray("PARSE IF ctx->swfVersion>=6 - TRUE\nPARSE IF ctx->swfVersion>=6 - TRUE\nPARSE IF (flags1 | flags2) - FALSE\n");
    }
    void conditionTrace()
    {
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, bytes);
        QFETCH(int, swfVersion);
        QFETCH(int, tagVersion);
        QFETCH(bool, alpha);
        QFETCH(QByteArray, expected);
        const QByteArray data = QByteArray::fromHex(bytes);
        SwfContext ctx;
        ctx.trace = true;
        ctx.swfVersion = swfVersion;
        ctx.tagVersion = tagVersion;
        ctx.alpha = alpha;
        SwfReader reader(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
        Captured capture;
        // Tag::get reads the header and finds the tag by itself; a record has no header and must
        // be created by name.
        if (record == "Tag") {
            QVERIFY(Tag::get(reader, int(data.size()), ctx));
        } else {
            SwfItemPtr item = RecordCatalog::create(record);
            QVERIFY(item);
            item->parse(reader, int(data.size()), ctx);
        }
        QCOMPARE(reader.error(), 0);
        // A condition answered wrongly would read too few or too many bytes, so the end position
        // checks the branch itself and not just its trace line.
        QCOMPARE(reader.position(), int(data.size()));
        // Looks at the whole capture, since conditionLines would drop a warning.
        QVERIFY2(!capture.err.contains("WARNING"), capture.err.constData());
        QCOMPARE(conditionLines(capture.err), expected);
    }

    // Without the trace, reading a record says nothing.
    void silentWithoutTrace()
    {
        // With the trace on, these bytes and this tag version give six condition lines in the
        // table above.
        const QByteArray data = QByteArray::fromHex("1400 2000 0100 010203");
        SwfContext ctx;
        ctx.tagVersion = 4;
        SwfItemPtr item = RecordCatalog::create("LineStyle");
        SwfReader reader(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
        Captured capture;
        QVERIFY(item->parse(reader, int(data.size()), ctx));
        QVERIFY(capture.err.isEmpty());
    }
};

QTEST_MAIN(TestSwfReaderTrace)
#include "test_swfreader_trace.moc"
