/*
 * Compares the MD5, Base64 and uuencode functions with Python's hashlib, base64 and binascii,
 * using lengths around the padding and line boundaries. Each input goes to a python3 process on
 * its standard input, and the answer is read from its standard output. Rules that Python does not
 * share, such as the wrapping limit and the text forms of MD5, are checked with fixed values. The
 * uudecode tests end with cut, misleading and random input, where the result must stay within what
 * the input holds.
 */
#include "core/crypto/Md5.h"
#include "core/encoding/Base64Text.h"
#include "core/encoding/Uuencode.h"
#include "TestTools.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray randomBytes(int n, quint32 seed)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(n, '\0');
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Runs a python3 snippet that reads the bytes on its standard input and
// writes its answer on standard output.
QByteArray python(const char *script, const QByteArray &input)
{
    // The script is passed with -c, which leaves standard input free for the data.
    const TestTools::RunResult r = TestTools::run(TestTools::python3(), {"-c", QString::fromLatin1(script)}, input);
    // A failure is just reported here; the caller's comparison then fails on the missing answer,
    // with this warning as the reason.
    if (r.exitCode != 0)
        qWarning() << "python3 failed:" << r.err;
    return r.out;
}

// Adds the single "input" column and then the rows, so a caller may append rows of its own
// afterwards, as the uuencode test does. The seed n + 1 gives each length different bytes.
void addLengthRows(const QList<int> &lengths)
{
    QTest::addColumn<QByteArray>("input");
    for (int n : lengths)
        QTest::addRow("%d bytes", n) << randomBytes(n, quint32(n + 1));
}

} // namespace

class TestEncoding : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void md5MatchesHashlib_data();
    void md5MatchesHashlib();
    void md5TextForms();
    void base64MatchesPython_data();
    void base64MatchesPython();
    void base64WrapRule_data();
    void base64WrapRule();
    void uuencodeMatchesBinascii_data();
    void uuencodeMatchesBinascii();
    void uudecodeReadsFramedText();
    void uudecodeStaysInsideMalformedInput_data();
    void uudecodeStaysInsideMalformedInput();
    void uudecodeSurvivesRandomBytes();
};

void TestEncoding::initTestCase()
{
    REQUIRE_TOOL(TestTools::python3());
}

void TestEncoding::md5MatchesHashlib_data()
{
    // Around the padding boundaries (55/56/64 bytes) and over several blocks.
    addLengthRows({0, 1, 3, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 70000});
}

void TestEncoding::md5MatchesHashlib()
{
    QFETCH(QByteArray, input);
    const QByteArray expected =
        python("import sys,hashlib;sys.stdout.write(hashlib.md5(sys.stdin.buffer.read()).hexdigest())", input);
    QCOMPARE(md5HexOfBytes(input).toLatin1(), expected);
}

void TestEncoding::md5TextForms()
{
    QCOMPARE(md5Hex(QString()), QString("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(md5Hex("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(md5HexUtf8("abc"), md5Hex("abc"));
    // The accented letter is the one byte e9 in Latin-1 but the two bytes c3 a9 in UTF-8, so the
    // two functions must give different sums for it, while plain ASCII gives the same.
    const QString accented = QString::fromUtf8("caf\xc3\xa9");
    QCOMPARE(md5Hex(accented), md5HexOfBytes(QByteArray("caf\xe9")));
    QCOMPARE(md5HexUtf8(accented), md5HexOfBytes(QByteArray("caf\xc3\xa9")));
    // Outside Latin-1 the old form hashes "?".
    QCOMPARE(md5Hex(QString::fromUtf8("\xe2\x82\xac")), md5Hex("?"));
}

void TestEncoding::base64MatchesPython_data()
{
    // 57 bytes make exactly one line of 76 characters and 114 bytes make two; their neighbours
    // fall on either side of a break.
    addLengthRows({0, 1, 2, 3, 4, 5, 56, 57, 58, 59, 60, 113, 114, 115, 116, 171, 1000});
}

void TestEncoding::base64MatchesPython()
{
    QFETCH(QByteArray, input);
    const QByteArray plain =
        python("import sys,base64;sys.stdout.buffer.write(base64.b64encode(sys.stdin.buffer.read()))", input);
    QCOMPARE(base64Bytes(input, false), plain);
    QCOMPARE(base64OfBytes(input), plain);
    // Filled beforehand to show that the output is replaced, not appended to.
    QByteArray out("left over");
    encodeBase64(input, out, false);
    QCOMPARE(out, plain);

    // Python breaks every 76 characters and ends with a break; ours breaks
    // only from 80 characters on and never at the end.
    QByteArray wrapped =
        python("import sys,base64;sys.stdout.buffer.write(base64.encodebytes(sys.stdin.buffer.read()))", input);
    // Empty input has no final break, so the last character is removed only when it is one.
    if (wrapped.endsWith('\n'))
        wrapped.chop(1);
    if (plain.size() < 80)
        wrapped = plain;
    QCOMPARE(base64Bytes(input, true), wrapped);
}

void TestEncoding::base64WrapRule_data()
{
    // The text has 4 characters for each 3 bytes begun. 57 bytes give 76 characters, a full line
    // without a break; 60 give 80, so one break; 114 give 152, two full lines and still one break;
    // 117 give 156 and a second break.
    QTest::addColumn<int>("inputBytes");
    QTest::addColumn<int>("breaks");
    QTest::newRow("76 characters") << 57 << 0;
    QTest::newRow("80 characters") << 60 << 1;
    QTest::newRow("152 characters") << 114 << 1;
    QTest::newRow("156 characters") << 117 << 2;
    QTest::newRow("228 characters") << 171 << 2;
}

void TestEncoding::base64WrapRule()
{
    QFETCH(int, inputBytes);
    QFETCH(int, breaks);
    const QByteArray out = base64Bytes(QByteArray(inputBytes, 'x'), true);
    QCOMPARE(int(out.count('\n')), breaks);
    QVERIFY(!out.endsWith('\n'));
    if (breaks)
        QCOMPARE(out.indexOf('\n'), 76);
    QCOMPARE(base64Bytes("abc", true), QByteArray("YWJj"));
    QCOMPARE(base64Bytes("ab", true), QByteArray("YWI="));
    QCOMPARE(base64Utf8(QString::fromUtf8("a"), true), QByteArray("YQ=="));
    QVERIFY(base64Utf8(QString(), true).isEmpty());
}

void TestEncoding::uuencodeMatchesBinascii_data()
{
    // A uuencoded line holds up to 45 bytes, so these lengths lie around one and two full lines.
    addLengthRows({0, 1, 2, 3, 4, 44, 45, 46, 47, 89, 90, 91, 1000});
    QTest::newRow("abc") << QByteArray("abc");
    QTest::newRow("zero bytes") << QByteArray(50, '\0');
}

void TestEncoding::uuencodeMatchesBinascii()
{
    QFETCH(QByteArray, input);
    // backtick=True makes Python write zero bits as a backtick instead of a blank, the form
    // expected from uuencode().
    const QByteArray expected = python("import sys,binascii\n"
                                       "d=sys.stdin.buffer.read()\n"
                                       "for i in range(0,len(d),45):\n"
                                       "  sys.stdout.buffer.write(binascii.b2a_uu(d[i:i+45],backtick=True))\n",
                                       input);
    const QByteArray encoded = uuencode(input);
    QCOMPARE(encoded, expected);
    const qsizetype n = input.size();
    // Each line costs a length character and a line break, and each 3 bytes begun cost 4
    // characters. For 46 bytes that is 2 * 2 + 4 * 16 = 68.
    QCOMPARE(encoded.size(), 2 * ((n + 44) / 45) + 4 * ((n + 2) / 3));
    QCOMPARE(uudecode(encoded).toHex(), input.toHex());
    // Windows line ends decode the same.
    QByteArray crlf = encoded;
    crlf.replace("\n", "\r\n");
    QCOMPARE(uudecode(crlf).toHex(), input.toHex());
    if (input == "abc")
        QCOMPARE(encoded, QByteArray("#86)C\n"));
}

void TestEncoding::uudecodeReadsFramedText()
{
    const QByteArray data = randomBytes(100, 7);
    // Checks that blank lines and indentation before "begin" are skipped, that both keywords match
    // in any case, and that data after the end line is ignored.
    const QByteArray framed = "\r\n  BEGIN 644 photo.jpg\n\n" + uuencode(data) + "`\nEnd\n" + uuencode("after the end");
    QCOMPARE(uudecode(framed).toHex(), data.toHex());
    // Without "begin" nothing stops at "end"-like lines.
    QCOMPARE(uudecode(uuencode("x") + uuencode("yz")), QByteArray("xyz"));
    QVERIFY(uudecode(QByteArray()).isEmpty());
    // Python's own decoder agrees about the lines.
    const QByteArray lines = uuencode(data);
    const QByteArray viaPython = python("import sys,binascii\n"
                                        "for l in sys.stdin.buffer.read().splitlines():\n"
                                        "  sys.stdout.buffer.write(binascii.a2b_uu(l))\n",
                                        lines);
    QCOMPARE(viaPython.toHex(), data.toHex());
}

void TestEncoding::uudecodeStaysInsideMalformedInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // "M" is 32 + 45, so the line promises 45 bytes but holds one group of four characters; the
    // three bytes present are still decoded.
    QTest::newRow("announces 45, holds 4") << QByteArray("M86)C") << QByteArray("abc");
    QTest::newRow("announces 45, holds 4, newline") << QByteArray("M86)C\n#86)C\n") << QByteArray("abcabc");
    QTest::newRow("length only") << QByteArray("M") << QByteArray();
    // Two characters of a group of four are dropped, not decoded in part.
    QTest::newRow("half group at end") << QByteArray("#86") << QByteArray();
    QTest::newRow("begin only") << QByteArray("begin 644 x") << QByteArray();
    QTest::newRow("zero-length line") << QByteArray("`\n#86)C\n") << QByteArray("abc");
}

void TestEncoding::uudecodeStaysInsideMalformedInput()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // A heap copy of exactly the input size, so a read past the end shows
    // under the address sanitizer.
    QCOMPARE(uudecode(QByteArray(input.constData(), input.size())), expected);
}

void TestEncoding::uudecodeSurvivesRandomBytes()
{
    for (quint32 seed = 0; seed < 500; ++seed) {
        // Lengths run from 0 to 96, each with at least five different seeds.
        const QByteArray garbage = randomBytes(int(seed % 97), seed);
        // Four characters carry at most three bytes, so a result longer than its input would have
        // to come from outside it.
        QVERIFY(uudecode(garbage).size() <= garbage.size());
    }
}

QTEST_GUILESS_MAIN(TestEncoding)
#include "test_encoding.moc"
