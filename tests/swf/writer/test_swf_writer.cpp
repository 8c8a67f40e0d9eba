/*
 * Pins the exact bytes, error state and warnings that SwfWriter produces, and checks the BitCount
 * and Base64 helpers next to it. Most byte layouts are table rows holding a small script, which
 * bytes runs on a fresh writer before comparing a hex dump. Bit fields fill each byte from its
 * highest bit, whereas words and dwords are little-endian and start on a byte boundary. Where
 * messages matter, a Captured object is created before the writer, so that its err holds
 * everything printed during the test.
 */
#include "swf/core/Base64.h"
#include "swf/core/BitCount.h"
#include "swf/core/SwfMessages.h"
#include "swf/core/SwfWriter.h"

#include "SwfMessageCapture.h"

#include <QtTest>
#include <functional>

using namespace swfml;

namespace {
QByteArray hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toUpper();
}

} // namespace

using WriterScript = std::function<void(SwfWriter &)>;

class TestSwfWriter : public QObject
{
    Q_OBJECT
private slots:
    void bytes_data()
    {
        QTest::addColumn<WriterScript>("script");
        QTest::addColumn<QByteArray>("expected");
        // Five ones give 11111, and putWord first pads them with zeros to F8, then writes its low
        // byte first.
        QTest::newRow("five bits padded before a word") << WriterScript([](SwfWriter &w) {
            for (int i = 0; i < 5; ++i)
                w.putNBitInt(1, 1, false);
            w.putWord(0x1234);
        }) << QByteArray("F8 34 12");
        // 101 and 11111 join to 10111111, BF. The byte is already complete, so no padding byte may
        // appear before AA.
        QTest::newRow("3 + 5 bits complete a byte") << WriterScript([](SwfWriter &w) {
            w.putNBitInt(0b101, 3, false);
            w.putNBitInt(0b11111, 5, false);
            w.putByte(0xAA);
        }) << QByteArray("BF AA");
        // 111, seven zeros and 11 make twelve bits, 11100000 0011, and byteAlign pads the last
        // four to give E0 30.
        QTest::newRow("3 + 7 bits leave 2 pending") << WriterScript([](SwfWriter &w) {
            w.putNBitInt(0b111, 3, false);
            w.putNBitInt(0, 7, false);
            w.putNBitInt(0b11, 2, false);
            w.byteAlign();
        }) << QByteArray("E0 30");
        // -3 is 1101 in four-bit two's complement; padding on the right gives D0.
        QTest::newRow("signed -3 in 4 bits") << WriterScript([](SwfWriter &w) {
            w.putNBitInt(-3, 4, true);
            w.byteAlign();
        }) << QByteArray("D0");
        // 1 + 18 = 19 one bits fill two bytes and leave three, 11100000 or E0.
        QTest::newRow("field across three bytes") << WriterScript([](SwfWriter &w) {
            w.putNBitInt(1, 1, false);
            w.putNBitInt(0x3FFFF, 18, false);
            w.byteAlign();
        }) << QByteArray("FF FF E0");
        QTest::newRow("word") << WriterScript([](SwfWriter &w) { w.putWord(0x1234); }) << QByteArray("34 12");
        QTest::newRow("dword") << WriterScript([](SwfWriter &w) { w.putDWord(0x01020304); }) << QByteArray("04 03 02 01");
        // The high dword 3FF00000 comes first and each half is little-endian, so this is not a
        // plain little-endian double.
        QTest::newRow("double 1.0") << WriterScript([](SwfWriter &w) { w.putDouble(1.0); })
                                    << QByteArray("00 00 F0 3F 00 00 00 00");
        QTest::newRow("float 1.0") << WriterScript([](SwfWriter &w) { w.putFloat(1.0f); }) << QByteArray("00 00 80 3F");
        // 1.5 * 65536 = 0x00018000, stored low byte first. The next row does the same with -1 *
        // 256 = 0xFF00.
        QTest::newRow("fixed2 1.5 32.16") << WriterScript([](SwfWriter &w) { w.putFixed2(1.5, 32, 16); })
                                          << QByteArray("00 80 01 00");
        QTest::newRow("fixed2 -1 16.8") << WriterScript([](SwfWriter &w) { w.putFixed2(-1.0, 16, 8); })
                                        << QByteArray("00 FF");
        // putString ends with a zero byte; putPString puts a length byte in front and has no
        // terminator.
        QTest::newRow("string") << WriterScript([](SwfWriter &w) { w.putString("ab"); }) << QByteArray("61 62 00");
        QTest::newRow("pstring") << WriterScript([](SwfWriter &w) { w.putPString("ab"); }) << QByteArray("02 61 62");
        // 1.0 becomes 65536, which takes 17 bits plus a sign bit. The leading 01 and sixteen
        // zeros, padded, give 40 00 00.
        QTest::newRow("fixed bits 16.16") << WriterScript([](SwfWriter &w) {
            w.putNBitFixed(1.0, 18, 16, true);
            w.byteAlign();
        }) << QByteArray("40 00 00");
    }
    void bytes()
    {
        QFETCH(WriterScript, script);
        QFETCH(QByteArray, expected);
        Captured messages;
        SwfWriter w(64);
        script(w);
        QCOMPARE(hex(w.bytes()), expected);
        QCOMPARE(w.error(), 0);
        QVERIFY2(messages.err.isEmpty(), messages.err.constData());
    }

    // 12 is not divisible by 8, so the value is dropped entirely. This warning has no line break
    // at its end, unlike the range warnings.
    void fixed2WithOddSizeWarnsAndWritesNothing()
    {
        Captured messages;
        SwfWriter w(8);
        w.putFixed2(1.0, 12, 8);
        QCOMPARE(w.position(), 0);
        QCOMPARE(messages.err, QByteArray("WARNING: fixedpoint2 needs a size that is divisible by 8"));
    }

    // 300 is 0x12C, so the length byte holds just the low eight bits, 0x2C, while all 300
    // characters follow: 1 + 300 = 301.
    void longPStringKeepsAllBytes()
    {
        SwfWriter w(400);
        w.putPString(QByteArray(300, 'x'));
        QCOMPARE(w.position(), 301);
        QCOMPARE(uint8_t(w.bytes()[0]), uint8_t(0x2C));
    }

    void overflowReportsAndStays()
    {
        Captured messages;
        SwfWriter w(4);
        w.putByte(1);
        w.putByte(2);
        w.putByte(3);
        // Three bytes are used and two more would pass the capacity of four, so the word is
        // refused as a whole and the position stays at 3.
        w.putWord(0xFFFF);
        QCOMPARE(messages.err, QByteArray("Write buffer full (3+2 >= 4)\n"));
        QCOMPARE(w.error(), 2);
        QCOMPARE(w.position(), 3);
        // A single byte still fits in the last place. The earlier error code remains set after
        // this successful write.
        w.putByte(4);
        QCOMPARE(w.error(), 2);
        QCOMPARE(hex(w.bytes()), QByteArray("01 02 03 04"));
    }

    // A bit field that ends exactly on the last byte of the buffer fits.
    void bitFieldEndingAtCapacityFits()
    {
        Captured messages;
        SwfWriter w(2);
        // Bit fields go out highest bit first, giving AB CD where putWord would give CD AB.
        w.putNBitInt(0xABCD, 16, false);
        QCOMPARE(w.error(), 0);
        QCOMPARE(hex(w.bytes()), QByteArray("AB CD"));
        QVERIFY(messages.err.isEmpty());
    }

    // Four bits hold 0 to 15 unsigned and -8 to 7 signed; the rows sit on and just beyond these
    // limits. The max in the message is a different number, 16 or 32, and is compared literally.
    void rangeWarnings_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<int>("bits");
        QTest::addColumn<bool>("isSigned");
        QTest::addColumn<QByteArray>("warning");
        QTest::newRow("fits unsigned") << qint64(15) << 4 << false << QByteArray();
        QTest::newRow("too big unsigned") << qint64(16) << 4 << false
                                          << QByteArray("WARNING: (unsigned) value 16 is too big to be represented in 4 bits (max 16)\n");
        QTest::newRow("negative unsigned") << qint64(-1) << 4 << false
                                           << QByteArray("WARNING: (unsigned) value -1 is too big to be represented in 4 bits (max 16)\n");
        QTest::newRow("fits signed") << qint64(-8) << 4 << true << QByteArray();
        QTest::newRow("too small signed") << qint64(-9) << 4 << true
                                          << QByteArray("WARNING: (signed) value -9 is too small to be represented in 4 bits (max 32)\n");
        QTest::newRow("too big signed") << qint64(8) << 4 << true
                                        << QByteArray("WARNING: (signed) value 8 is too big to be represented in 4 bits (max 32)\n");
    }
    void rangeWarnings()
    {
        QFETCH(qint64, value);
        QFETCH(int, bits);
        QFETCH(bool, isSigned);
        QFETCH(QByteArray, warning);
        Captured messages;
        SwfWriter w(8);
        w.putNBitInt(value, bits, isSigned);
        QCOMPARE(messages.err, warning);
        // A value out of range still takes up its full width, so fields after it keep their
        // positions. Four bits complete no byte and therefore all stay pending.
        QCOMPARE(w.pendingBits(), bits);
    }

    void bitCounts()
    {
        // -1 read as unsigned has all 64 bits set.
        QCOMPARE(BitCount::bitsNeeded(-1, false), 64);
        QCOMPARE(BitCount::bitsNeeded(0, true), 0);
        QCOMPARE(BitCount::bitsNeeded(255, false), 8);
        // 100 needs seven bits, plus one for the sign.
        QCOMPARE(BitCount::bitsNeeded(100, true), 8);
        // The results for negatives match the bits of the magnitude plus a sign bit: 3 takes 2 +
        // 1, 1 takes 1 + 1 and 8 takes 4 + 1, even though -8 would fit in four bits.
        QCOMPARE(BitCount::signedBitsNeeded64(-3), 3);
        QCOMPARE(BitCount::signedBitsNeeded64(-1), 2);
        QCOMPARE(BitCount::signedBitsNeeded64(-8), 5);
        // The widest value decides: 5 needs 3 + 1 bits and -3 needs 3. An empty list needs none.
        QCOMPARE(BitCount::maxBitsNeeded(true, {5, -3}), 4);
        QCOMPARE(BitCount::maxBitsNeeded(true, {}), 0);
        QCOMPARE(BitCount::fixedBitsNeeded(1.0), 18);
    }

    void base64_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        // The explicit lengths are needed because the data contains zero bytes, at which a plain C
        // string would end.
        QTest::newRow("one pad") << QByteArray("AAE=") << true << QByteArray("\x00\x01", 2);
        QTest::newRow("two pads") << QByteArray("AA==") << true << QByteArray("\x00", 1);
        QTest::newRow("full group") << QByteArray("AAEC") << true << QByteArray("\x00\x01\x02", 3);
        // Blanks and line breaks are refused rather than skipped, and a refused text must leave
        // the output empty.
        QTest::newRow("blank inside") << QByteArray("AA EC") << false << QByteArray();
        QTest::newRow("line break inside") << QByteArray("AAEC\nAAEC") << false << QByteArray();
        QTest::newRow("not a multiple of four") << QByteArray("AAE") << false << QByteArray();
        QTest::newRow("empty") << QByteArray() << true << QByteArray();
    }
    void base64()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        QByteArray decoded;
        QCOMPARE(Base64::decode(text, &decoded), valid);
        QCOMPARE(decoded, bytes);
        // decoded still holds the first result here, so for non-empty data this passes only if
        // decode replaces its output instead of appending.
        if (valid)
            QCOMPARE(Base64::decode(Base64::encode(bytes), &decoded) && decoded == bytes, true);
        // The standard library agrees on what valid text means.
        if (valid)
            QCOMPARE(QByteArray::fromBase64(text), bytes);
    }
};

QTEST_GUILESS_MAIN(TestSwfWriter)
#include "test_swf_writer.moc"
