/*
 * Checks compressText, which shortens text by replacing repeats with references to earlier text.
 * Exact packed strings fix the format and the choice among matches, while random, generated and
 * real texts are packed and read back. An independent reader, unpack, does the reading and also
 * lists the references it met, so their limits can be checked as well as the text. Further rows
 * make sure that a reference never cuts a surrogate pair, because the packed text must survive
 * being written as UTF-8.
 */
#include "core/general/TextPacker.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

namespace {

struct Reference
{
    // Both position and offset count UTF-16 units; the copied text starts at position - offset.
    qsizetype position; // in the rebuilt text
    qsizetype offset;
    qsizetype length;
};

// The reader of the site's runtime player, written from the packed format.
bool unpack(const QString &packed, QString &text, QList<Reference> *references = nullptr)
{
    text.clear();
    if (!packed.startsWith(QStringLiteral("v1.0 ")) || packed.size() < 6)
        return false;
    // The sixth character names the escape chosen for this text, and the one after it is always
    // literal because nothing precedes it that could be copied. A packed empty text ends right
    // after the escape.
    const QChar escape = packed.at(5);
    qsizetype i = 6;
    if (i < packed.size())
        text += packed.at(i++);
    while (i < packed.size()) {
        const QChar c = packed.at(i++);
        if (c != escape) {
            text += c;
            continue;
        }
        if (i + 3 > packed.size())
            return false;
        // Two digits in base 114, each raised by 14, hold the distance back, and a third character
        // holds the length. The codes run from 14 to 127, one byte each in UTF-8. For 0x0E, 0x19,
        // 0x18 the offset is 0 * 114 + 11 = 11 and the length is 10.
        const qsizetype offset = (packed.at(i).unicode() - 14) * 114 + (packed.at(i + 1).unicode() - 14);
        const qsizetype length = packed.at(i + 2).unicode() - 14;
        i += 3;
        if (offset <= 0 || offset > text.size() || length <= 0)
            return false;
        if (references)
            references->append({text.size(), offset, length});
        // The start is fixed before copying, because text grows inside the loop and its size no
        // longer marks the reference's position.
        const qsizetype from = text.size() - offset;
        for (qsizetype k = 0; k < length; ++k)
            text += text.at(from + k);
    }
    return true;
}

bool isValidUtf16(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s.at(i).isHighSurrogate()) {
            if (i + 1 >= s.size() || !s.at(i + 1).isLowSurrogate())
                return false;
            // Steps over the low half just checked, which would otherwise be taken for a lone one
            // on the next turn.
            ++i;
        } else if (s.at(i).isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

QString randomText(QRandomGenerator &rng, qsizetype size, const QList<QString> &alphabet)
{
    QString s;
    while (s.size() < size) {
        // Mostly copies of earlier pieces, so that references are made.
        if (s.size() > 20 && rng.bounded(3) == 0) {
            // Start and length ignore character borders, so a copy can cut a surrogate pair and
            // the result may be invalid UTF-16. The text can also end up longer than size by most
            // of one copy.
            const qsizetype from = rng.bounded(int(s.size()));
            const qsizetype len = rng.bounded(1, 150);
            s += s.mid(from, len);
        } else {
            s += alphabet.at(rng.bounded(int(alphabet.size())));
        }
    }
    return s;
}

} // namespace

class TestTextPacker : public QObject
{
    Q_OBJECT
private slots:
    void exactForms_data();
    void exactForms();
    void noFreeEscapeGivesEmptyText();
    void roundTripKeepsReferencesInBounds_data();
    void roundTripKeepsReferencesInBounds();
    void surrogatePairsAreNeverSplit_data();
    void surrogatePairsAreNeverSplit();
    void benchmarkGeneratedData();
};

void TestTextPacker::exactForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("packed");
    // The escape is the first character from 0xA1 on that the text does not contain. In "run of
    // one letter" six letters stay literal, because a reference needs at least 5 characters and
    // must leave out the one just before it; offset 6 and length 5 then cover up to position 11,
    // and the last letter is literal.
    const QString prefix = QStringLiteral("v1.0 ");
    QTest::newRow("empty") << QString() << prefix + QChar(0xA1);
    QTest::newRow("one character") << "x" << prefix + QChar(0xA1) + "x";
    QTest::newRow("repeated words")
        << "abcdefghij abcdefghij"
        << prefix + QChar(0xA1) + "abcdefghij " + QChar(0xA1) + QChar(0x0E) + QChar(0x19) + QChar(0x18);
    // The character just before the position is never part of the window.
    QTest::newRow("run of one letter")
        << "aaaaaaaaaaaa"
        << prefix + QChar(0xA1) + "aaaaaa" + QChar(0xA1) + QChar(0x0E) + QChar(0x14) + QChar(0x13) + "a";
    QTest::newRow("escape skips characters of the text")
        << QString(QChar(0xA1)) + QChar(0xA2) + "b" << prefix + QChar(0xA3) + QChar(0xA1) + QChar(0xA2) + "b";
    // Four characters match, which is too short for a reference.
    QTest::newRow("short repeat stays literal") << "abcdxabcd" << prefix + QChar(0xA1) + "abcdxabcd";
    // Of two equal matches the leftmost one (farthest back) is taken.
    QTest::newRow("leftmost occurrence")
        << "abcdef-abcdef+abcdef" << prefix + QChar(0xA1) + "abcdef-" + QChar(0xA1) + QChar(0x0E)
               + QChar(0x0E + 7) + QChar(0x0E + 6) + "+" + QChar(0xA1) + QChar(0x0E)
               + QChar(0x0E + 14) + QChar(0x0E + 6);
    // Longer prefixes are tried only while the shorter one is found: "abcdeY"
    // is found later in the window than "abcde".
    QTest::newRow("longest prefix moves right")
        << "abcdeXabcdeY-abcdeY" << prefix + QChar(0xA1) + "abcdeX" + QChar(0xA1) + QChar(0x0E)
               + QChar(0x0E + 6) + QChar(0x0E + 5) + "Y-" + QChar(0xA1) + QChar(0x0E)
               + QChar(0x0E + 7) + QChar(0x0E + 6);
}

void TestTextPacker::exactForms()
{
    QFETCH(QString, text);
    QFETCH(QString, packed);
    QCOMPARE(compressText(text), packed);
}

void TestTextPacker::noFreeEscapeGivesEmptyText()
{
    QString text = QStringLiteral("data ");
    // Uses up all 30 candidates for the escape. Empty text then means failure and cannot be
    // confused with a packed empty text, which has six characters. Freeing 0xB0 makes packing
    // possible again.
    for (char16_t c = 0xA1; c <= 0xBE; ++c)
        text += QChar(c);
    QVERIFY(compressText(text).isEmpty());
    text.remove(QChar(0xB0));
    QCOMPARE(compressText(text).at(5), QChar(0xB0));
}

void TestTextPacker::roundTripKeepsReferencesInBounds_data()
{
    QTest::addColumn<QString>("text");
    // The fixed seed gives the same texts on each run, so a failing row can be repeated. All
    // random rows draw from this one generator, so a row added in between changes the texts after
    // it.
    QRandomGenerator rng(20090305);
    const QList<QString> ascii{"a", "b", "c", " ", "<x v=\"", "\"/>\n", "1", "2"};
    // Pairs that share a high half or a low half tempt a split reference.
    const QList<QString> wide{"é", "€", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x81",
                              "\xf0\x90\x98\x80", "a", "\n", "&"};
    for (int i = 0; i < 12; ++i)
        QTest::addRow("random ascii %d", i) << randomText(rng, rng.bounded(1, 3000), ascii);
    for (int i = 0; i < 12; ++i)
        QTest::addRow("random wide %d", i) << randomText(rng, rng.bounded(1, 3000), wide);
    // Repeats farther back than the window reaches.
    QString farApart = randomText(rng, 200, ascii);
    QString filler;
    // The filler's 13000 characters exceed the largest offset of 12995, so the second copy of
    // farApart cannot refer to the first. The filler repeats every 43 characters and so produces
    // references of its own.
    for (int i = 0; i < 13000; ++i)
        filler += QChar(u'0' + (i * 7919) % 43);
    QTest::newRow("beyond the window") << farApart + filler + farApart;
    QTest::newRow("long run") << QString(5000, QChar(u'z'));

    QFile self(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/test_textpacker.cpp"));
    QVERIFY(self.open(QIODevice::ReadOnly));
    QTest::newRow("real source text") << QString::fromUtf8(self.readAll());

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<page>\n");
    for (int i = 0; i < 400; ++i)
        xml += QStringLiteral("  <comp id=\"c%1\" x=\"%2\" y=\"%3\" text=\"Caf\u00e9 n\u00b0%1 \u00e0 Z\u00fcrich\"/>\n")
                   .arg(i).arg(i * 13 % 800).arg(i * 29 % 600);
    xml += QStringLiteral("</page>\n");
    QTest::newRow("generated page data") << xml;
}

void TestTextPacker::roundTripKeepsReferencesInBounds()
{
    QFETCH(QString, text);
    const QString packed = compressText(text);
    QVERIFY(!packed.isEmpty());
    QString back;
    QList<Reference> refs;
    QVERIFY(unpack(packed, back, &refs));
    QCOMPARE(back, text);
    for (const Reference &r : refs) {
        // The length must fit in one character, at most 127 - 14 = 113. The largest offset is 113
        // * 114 + 113 = 12995, and the smallest is 6, the shortest length of 5 plus the character
        // left out.
        QVERIFY2(r.length >= 5 && r.length <= 113, qPrintable(QString::number(r.length)));
        QVERIFY2(r.offset >= 6 && r.offset <= 12995, qPrintable(QString::number(r.offset)));
        // The copied characters end before the character just before the reference.
        QVERIFY(r.offset >= r.length + 1);
    }
    if (text.size() > 500)
        QVERIFY2(!refs.isEmpty(), "a long repetitive text is packed with references");
    // Random texts may already hold half a pair, so valid output is demanded only for valid input.
    if (isValidUtf16(text))
        QVERIFY(isValidUtf16(packed));
}

void TestTextPacker::surrogatePairsAreNeverSplit_data()
{
    // Copying "abcd" with D83D would leave DE01 alone as a literal. In the second row a copy
    // starting at DE00 would leave D801 alone before it; starting one unit later, at "wxyz0", is
    // still long enough for a reference.
    QTest::addColumn<QString>("text");
    const QString smile = QString::fromUtf8("\xf0\x9f\x98\x80");   // D83D DE00
    const QString grin = QString::fromUtf8("\xf0\x9f\x98\x81");    // D83D DE01
    const QString other = QString::fromUtf8("\xf0\x90\x98\x80");   // D801 DE00
    // The longest match "abcd" + D83D ends between the halves of grin.
    QTest::newRow("match ending inside a pair") << "abcd" + smile + "-abcd" + grin;
    // The low half DE00 and what follows occur after another high half.
    QTest::newRow("match starting inside a pair")
        << "abcd" + smile + "wxyz0-abcd" + grin + "|" + other + "wxyz0";
    QTest::newRow("runs of pairs") << smile + grin + smile + "-" + smile + grin + smile + grin + other
                                          + grin + smile + grin + smile + grin;
}

void TestTextPacker::surrogatePairsAreNeverSplit()
{
    QFETCH(QString, text);
    const QString packed = compressText(text);
    QVERIFY(isValidUtf16(packed));
    // Written as UTF-8 and read back, the packed text is unchanged.
    QCOMPARE(QString::fromUtf8(packed.toUtf8()), packed);
    QString back;
    QVERIFY(unpack(packed, back));
    QCOMPARE(back, text);
}

void TestTextPacker::benchmarkGeneratedData()
{
    QString xml;
    for (int i = 0; i < 2000; ++i)
        xml += QStringLiteral("<item name=\"n%1\" v=\"%2\"/>\n").arg(i).arg(i * 31 % 1000);
    // QBENCHMARK repeats the call as often as its measurement needs. The text is built outside, so
    // only the packing is timed, and no time limit is enforced.
    QBENCHMARK {
        compressText(xml);
    }
}

QTEST_GUILESS_MAIN(TestTextPacker)
#include "test_textpacker.moc"
