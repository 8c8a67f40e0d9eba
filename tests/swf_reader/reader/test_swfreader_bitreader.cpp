/*
 * Checks how SwfReader turns raw bytes into bit fields, integers, floating and fixed-point numbers
 * and strings, and how it fails. A test decodes a small hex literal, builds a reader over its
 * bytes and compares the returned values with the reader's position, pending bit count and error
 * code. Reads share that one cursor, so their order in a test has to follow the layout of the
 * bytes. Tests that expect a warning, or expect none, capture the message stream before reading.
 */
#include "swf/core/SwfMessages.h"
#include "SwfMessageCapture.h"
#include "swf/core/SwfReader.h"

#include <QtTest>

using namespace swfml;

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in the literals only
// separate fields.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The result points into the array's own storage, so the array must outlive the pointer and stay
// unmodified. Callers keep it in a const local declared before the reader.
const uint8_t *bytes(const QByteArray &a)
{
    return reinterpret_cast<const uint8_t *>(a.constData());
}

} // namespace

// Qt Test runs the private slots as tests; a slot whose name ends in _data fills the table that
// its namesake then runs through once per row.
class TestSwfBitReader : public QObject
{
    Q_OBJECT
private slots:
    // A movie's bounds: five bits of width, then four signed 15-bit fields.
    void rectangleBits()
    {
        const QByteArray data = hex("7800055F00000FA000");
        Captured capture;
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.readBits(5, false), 15);
        // Position counts bytes already taken into the bit buffer, even partly used ones: five
        // bits of 0x78 (01111 000) give 15, leaving position 1 and three bits pending.
        QCOMPARE(r.position(), 1);
        QCOMPARE(r.bitCount(), 3);
        QCOMPARE(r.readBits(15, true), 0);
        QCOMPARE(r.readBits(15, true), 11000);
        QCOMPARE(r.readBits(15, true), 0);
        QCOMPARE(r.readBits(15, true), 8000);
        // 5 + 4 * 15 is 65 bits, so the ninth byte has given one bit. Its other seven are zero and
        // are dropped without a warning.
        r.byteAlign();
        QCOMPARE(r.position(), 9);
        QCOMPARE(r.error(), 0);
        QVERIFY(capture.err.isEmpty());
    }

    void bitFields_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("position");
        QTest::newRow("signed 1000") << hex("80") << 4 << true << -8 << 1;
        QTest::newRow("signed 0111") << hex("70") << 4 << true << 7 << 1;
        QTest::newRow("signed one bit set") << hex("80") << 1 << true << -1 << 1;
        QTest::newRow("signed one bit clear") << hex("00") << 1 << true << 0 << 1;
        // Bit reads take the high bit of the first byte first, so 34 12 gives 0x3412, while
        // readWord makes 0x1234 of the same bytes.
        QTest::newRow("16 bits are big-endian") << hex("3412") << 16 << false << 0x3412 << 2;
        QTest::newRow("zero bits read nothing") << hex("FF") << 0 << false << 0 << 0;
        QTest::newRow("32 bits top set") << hex("80000001") << 32 << false << int(0x80000001u) << 4;
        // A damaged width above 32: every bit is consumed, the last 32 returned.
        QTest::newRow("40 bits keep the low 32") << hex("FF12345678") << 40 << false << 0x12345678 << 5;
        // The sign comes from the top bit of the 32 that are kept: FFFFFFFE is -2, although the
        // first bit read was 0.
        QTest::newRow("40 bits signed from bit 31") << hex("00FFFFFFFE") << 40 << true << -2 << 5;
    }
    void bitFields()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        QFETCH(bool, isSigned);
        QFETCH(int, expected);
        QFETCH(int, position);
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.readBits(count, isSigned), expected);
        QCOMPARE(r.position(), position);
        QCOMPARE(r.error(), 0);
    }

    // Whole-byte reads leave pending bits for the next bit read.
    void pendingBitsSurviveByteReads()
    {
        const QByteArray data = hex("A0 7F 3412");
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.readBits(5, false), 0x14);
        QCOMPARE(r.readByte(), 0x7F);
        QCOMPARE(r.readWord(), 0x1234);
        // These are the low three bits of A0, still pending after three whole bytes were read from
        // further on.
        QCOMPARE(r.readBits(3, false), 0);
        QCOMPARE(r.bitCount(), 0);
    }

    void byteValues()
    {
        const QByteArray data = hex("3412 78563412 0100000002000000 0000F03F00000000 0000803F");
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.readWord(), 4660);
        QCOMPARE(r.readDWord(), 0x12345678);
        // The high half comes first, each half little-endian: 01000000 is the upper 1, 02000000
        // the lower 2. The double below has the same order, its high half being 3FF00000.
        QCOMPARE(r.readQWord(), (uint64_t(1) << 32) + 2);
        QCOMPARE(r.readDouble(), 1.0);
        QCOMPARE(r.readFloat(), 1.0f);
        QCOMPARE(r.error(), 0);
        QCOMPARE(r.position(), data.size());
    }

    void fixedPoint_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("fraction");
        QTest::addColumn<double>("expected");
        // The bytes are little-endian: 0xFFFF0000 as a signed value is -65536, and divided by 2^16
        // gives -1. Likewise 40 02 is 0x0240, and 576 / 256 is 2.25.
        QTest::newRow("16.16 minus one") << hex("0000FFFF") << 32 << 16 << -1.0;
        QTest::newRow("16.16 one and a half") << hex("00800100") << 32 << 16 << 1.5;
        QTest::newRow("8.8 high bit is the sign") << hex("0080") << 16 << 8 << -128.0;
        QTest::newRow("8.8 minus one as the writer puts it") << hex("00FF") << 16 << 8 << -1.0;
        QTest::newRow("8.8 two and a quarter") << hex("4002") << 16 << 8 << 2.25;
    }
    // Fixed point is two's complement at its own width, as the writer encodes it.
    void fixedPoint()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, bits);
        QFETCH(int, fraction);
        QFETCH(double, expected);
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.fixedpoint2(bits, fraction), expected);
        QCOMPARE(r.position(), bits / 8);
    }

    void fixedPointOddSizeWarns()
    {
        const QByteArray data = hex("FFFF");
        Captured capture;
        SwfReader r(bytes(data), int32_t(data.size()));
        // A refused size consumes nothing and is not a read error; the result is 0 and only the
        // warning tells of it.
        QCOMPARE(r.fixedpoint2(12, 4), 0.0);
        QCOMPARE(r.position(), 0);
        QCOMPARE(r.error(), 0);
        QCOMPARE(capture.err, QByteArray("WARNING: fixedpoint2 needs a size that is divisible by 8"));
    }

    void strings()
    {
        const QByteArray data = hex("03616263 78797A00 0141");
        SwfReader r(bytes(data), int32_t(data.size()));
        QCOMPARE(r.readPString(), QByteArray("abc"));
        QCOMPARE(r.position(), 4);
        QCOMPARE(r.readString(), QByteArray("xyz"));
        // Starts at the 01 length byte only because readString also consumed the zero after "xyz".
        QCOMPARE(r.readPString(), QByteArray("A"));
        QCOMPARE(r.error(), 0);
    }

    // Every failed read yields nothing, moves past the end and stays failed;
    // no read looks beyond the buffer.
    void readsPastTheEnd_data()
    {
        QTest::addColumn<QByteArray>("data");
        // Selects the read that the switch in the test performs.
        QTest::addColumn<int>("what");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("word at the last byte") << hex("1234 56") << 0 << QByteArray();
        // An unterminated string still returns the bytes up to the end, but sets the error.
        QTest::newRow("string without terminator") << hex("61626364") << 1 << QByteArray("abcd");
        QTest::newRow("string at the end") << QByteArray() << 1 << QByteArray();
        QTest::newRow("pstring longer than the data") << hex("0561") << 2 << QByteArray();
        QTest::newRow("block of 2^31-1 bytes") << hex("00") << 3 << QByteArray();
        QTest::newRow("negative block") << hex("00") << 4 << QByteArray();
    }
    void readsPastTheEnd()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, what);
        QFETCH(QByteArray, text);
        // A copy without spare capacity, so any over-read is a heap error under ASan.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[size_t(qMax<qsizetype>(1, data.size()))]);
        memcpy(exact.get(), data.constData(), size_t(data.size()));
        SwfReader r(exact.get(), int32_t(data.size()));
        switch (what) {
        case 0:
            QCOMPARE(r.readWord(), 0x3412);
            // One byte, 56, is left: a partial word gives 0, not 0x56.
            QCOMPARE(r.readWord(), 0);
            break;
        case 1:
            QCOMPARE(r.readString(), text);
            break;
        case 2:
            QCOMPARE(r.readPString(), text);
            break;
        case 3:
            QVERIFY(r.readBlock(0x7FFFFFFF).isEmpty());
            break;
        case 4:
            QVERIFY(r.readBlock(-1).isEmpty());
            break;
        }
        QCOMPARE(r.error(), 2);
        // One past the size marks failure; a reader that consumed everything correctly stops at
        // the size itself, with error 0.
        QCOMPARE(r.position(), r.size() + 1);
        QCOMPARE(r.readByte(), 0);
        QCOMPARE(r.error(), 2);
    }

    void byteAlignWarnsOnlyForSetBits_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("warning");
        // 05 is 00000 101, so the three bits left after the read are set. F8 is 11111 000: only
        // bits already read are set, and nothing is reported.
        QTest::newRow("pending 101") << hex("05") << QByteArray("buf is nonzero in byteAlign() @1\n");
        QTest::newRow("pending 000") << hex("F8") << QByteArray();
    }
    void byteAlignWarnsOnlyForSetBits()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, warning);
        Captured capture;
        SwfReader r(bytes(data), int32_t(data.size()));
        r.readBits(5, false);
        r.byteAlign();
        QCOMPARE(capture.err, warning);
        QCOMPARE(r.bitCount(), 0);
        QCOMPARE(r.position(), 1);
    }
};

// The guiless main creates a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestSwfBitReader)
#include "test_swfreader_bitreader.moc"
