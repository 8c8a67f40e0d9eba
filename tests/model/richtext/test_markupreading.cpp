/*
 * Checks how rich-text markup is read, at three depths: the numbered tokens cut from a text, the
 * entities decoded inside one run, and the characters with font, colour, alignment and link that
 * the full reader builds. Two helpers turn markup into something comparable, a list of token
 * strings or a RichCharList, so a case is mostly input and expected output. Table-driven cases
 * pair a data function with a test that Qt Test runs once per row. The tests share nothing but the
 * font family, registered before the first of them runs.
 */
#include "model/text/MarkupEntities.h"
#include "model/text/MarkupReader.h"
#include "model/text/MarkupScanner.h"
#include "model/text/RichCharList.h"

#include "RichTextTestFont.h"

#include <QtTest>

namespace {

// The tokens of a markup text as "code" or "code:value".
QStringList tokensOf(const QString &markup)
{
    MarkupScanner scanner(markup);
    QStringList out;
    // The bound turns a scanner that stops advancing into a failed comparison instead of a hang:
    // after 10000 tokens the list ends in "no end", which no expected list contains.
    for (int guard = 0; guard < 10000; ++guard) {
        const int token = scanner.nextToken();
        if (token == MarkupScanner::EndOfInput)
            return out;
        // These two kinds are compared with their value. It comes back as Latin-1 bytes, one per
        // character, so a UTF-8 conversion here would spoil the accented row.
        if (token == MarkupScanner::Text || token == MarkupScanner::String)
            out << QString::number(token) + QLatin1Char(':') + QString::fromLatin1(scanner.tokenText());
        else
            out << QString::number(token);
    }
    out << QStringLiteral("no end");
    return out;
}

// Without a list of links the characters come out unlinked; with one, an entry tells whether the
// link of that index is set.
RichCharList read(const QString &markup, const QList<bool> *links = nullptr)
{
    RichCharList chars;
    MarkupReader::read(markup, chars, links);
    return chars;
}

} // namespace

class TestMarkupReading : public QObject
{
    Q_OBJECT

private slots:
    // Registers the font before the first test, so later calls just return the stored name. It
    // needs the application object that QTEST_MAIN creates.
    void initTestCase() { RichTextTestFont::family(); }
    void tokens_data();
    void tokens();
    void scannersAreIndependent();
    void entities_data();
    void entities();
    void plainText_data();
    void plainText();
    void fontTagsAndFontEnd();
    void styleDeclarations();
    void alignments();
    void links();
    void malformedMarkupEnds_data();
    void malformedMarkupEnds();
};

void TestMarkupReading::tokens_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QStringList>("tokens");
    QTest::newRow("empty") << QString() << QStringList();
    QTest::newRow("text ends with a run") << QStringLiteral("ab") << QStringList{"257:ab"};
    QTest::newRow("white space skipped, run kept whole")
        << QStringLiteral("a b\t\nc") << QStringList{"257:abc"};
    // The tags stand in the order of their codes, 258 to 273, so a swapped code shows at its place
    // in the list. The opening font and link tags end at "=", which is why ">" has a code of its
    // own, 266.
    QTest::newRow("every tag")
        << QStringLiteral("<br><div><div align=\"center\"><div align=\"right\"><div align=\"left\">"
                          "</div><font STYLE=</font>><end><br w><a href=</a>\"s\"<nd:&nbsp;>"
                          "<div align=\"justify\">")
        << QStringList{"258", "259", "260", "261", "262", "263", "264", "265", "266", "267",
                       "268", "269", "270", "271:s", "272", "273"};
    QTest::newRow("run before a tag is returned first")
        << QStringLiteral("ab<br>cd") << QStringList{"257:ab", "258", "257:cd"};
    QTest::newRow("unknown tag is text, its > a token")
        << QStringLiteral("<b>x") << QStringList{"257:<b", "266", "257:x"};
    QTest::newRow("string holds line feeds and tags")
        << QStringLiteral("\"a\n<br>\"") << QStringList{"271:a\n<br>"};
    QTest::newRow("unclosed quote is text") << QStringLiteral("a\"b") << QStringList{"257:a\"b"};
    // A tag has to match to its last character. "<br " begins like the wrap tag but goes on with
    // "<", so it stays text and just its blank is lost.
    QTest::newRow("lone < and prefixes of tags")
        << QStringLiteral("<br <div x</fon") << QStringList{"257:<br<divx</fon"};
    QTest::newRow("carriage return is a character")
        << QStringLiteral("a\rb") << QStringList{"257:a\rb"};
    // One "?" stands for one character, not one UTF-16 unit: the euro sign gives the first, and
    // U+1F600, a surrogate pair in QString, the second.
    QTest::newRow("outside Latin-1 becomes ?")
        << QStringLiteral("\u20ac\U0001F600\u00e9") << QStringList{QStringLiteral("257:??\u00e9")};
    // The length 7 is passed because fromUtf16 would otherwise stop at the NUL itself, and the
    // scanner would not get to see it.
    QTest::newRow("cut at NUL") << QString::fromUtf16(u"ab\0<br>", 7) << QStringList{"257:ab"};
    QTest::newRow("font tag")
        << QStringLiteral("<font STYLE=\"color:ff0000;\">x</font>")
        << QStringList{"264", "271:color:ff0000;", "266", "257:x", "265"};
}

void TestMarkupReading::tokens()
{
    QFETCH(QString, markup);
    QFETCH(QStringList, tokens);
    QCOMPARE(tokensOf(markup), tokens);
}

void TestMarkupReading::scannersAreIndependent()
{
    // Two texts read in turn, token by token: each scanner keeps its own value.
    MarkupScanner a(QStringLiteral("first<br>\"one\""));
    MarkupScanner b(QStringLiteral("second<br>\"two\""));
    QCOMPARE(a.nextToken(), int(MarkupScanner::Text));
    QCOMPARE(b.nextToken(), int(MarkupScanner::Text));
    QCOMPARE(a.tokenText(), QByteArray("first"));
    QCOMPARE(b.tokenText(), QByteArray("second"));
    QCOMPARE(a.nextToken(), int(MarkupScanner::Br));
    QCOMPARE(b.nextToken(), int(MarkupScanner::Br));
    QCOMPARE(a.nextToken(), int(MarkupScanner::String));
    QCOMPARE(b.nextToken(), int(MarkupScanner::String));
    // Both scanners have already moved to their strings, b last; a buffer shared between them
    // would now give "two" for a as well.
    QCOMPARE(b.tokenText(), QByteArray("two"));
    QCOMPARE(a.tokenText(), QByteArray("one"));
    QCOMPARE(a.nextToken(), int(MarkupScanner::EndOfInput));
    QCOMPARE(a.nextToken(), int(MarkupScanner::EndOfInput));
}

void TestMarkupReading::entities_data()
{
    QTest::addColumn<QByteArray>("run");
    QTest::addColumn<QString>("text");
    QTest::newRow("numeric") << QByteArray("&#65;") << QStringLiteral("A");
    // A character that is not a digit ends the number. A ";" is swallowed with the entity, but "x"
    // is kept.
    QTest::newRow("numeric, other end kept") << QByteArray("&#65x") << QStringLiteral("Ax");
    // No digits count as the number 0. The expected text is built from QChar(0) so that it holds a
    // real NUL character before "ab".
    QTest::newRow("numeric without digits") << QByteArray("&#;ab") << QString(QChar(0)) + "ab";
    QTest::newRow("accented") << QByteArray("caf&#233;") << QStringLiteral("caf\u00e9");
    QTest::newRow("nbsp") << QByteArray("a&nbsp;b") << QStringLiteral("a b");
    QTest::newRow("named ampersand stays") << QByteArray("&amp;") << QStringLiteral("&amp;");
    // The match runs through "&nb" and fails at "x". What was matched is lost together with the
    // "x", and reading goes on at ";".
    QTest::newRow("broken nbsp dropped to the mismatch") << QByteArray("&nbx;") << QStringLiteral(";");
    QTest::newRow("short tail copied") << QByteArray("a&#6") << QStringLiteral("a&#6");
    QTest::newRow("latin-1 bytes") << QByteArray("\xe9\xff") << QStringLiteral("\u00e9\u00ff");
}

void TestMarkupReading::entities()
{
    QFETCH(QByteArray, run);
    QFETCH(QString, text);
    QCOMPARE(decodeMarkupEntities(run), text);
}

void TestMarkupReading::plainText_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("raw blank dropped") << QStringLiteral("a b") << QStringLiteral("ab");
    QTest::newRow("nbsp entity") << QStringLiteral("a&nbsp;b") << QStringLiteral("a b");
    QTest::newRow("hidden blank") << QStringLiteral("a<nd:&nbsp;>b") << QStringLiteral("a b");
    QTest::newRow("unknown tag loses its >") << QStringLiteral("<b>x</b>") << QStringLiteral("<bx</b");
    // A string serves as the value of a font or link tag; found elsewhere it adds no characters.
    QTest::newRow("quoted word vanishes") << QStringLiteral("say \"hello\" now") << QStringLiteral("saynow");
    QTest::newRow("breaks, wrap and cut points")
        << QStringLiteral("a<br>b<br w>c<end>d") << QStringLiteral("a\nbcd");
    QTest::newRow("outside Latin-1") << QStringLiteral("x\u0416y") << QStringLiteral("x?y");
    QTest::newRow("carriage return kept") << QStringLiteral("a\rb") << QStringLiteral("a\rb");
    // The scanner drops the line feed before entities are decoded, so the two pieces join to
    // "&#233;". Decoding the pieces apart would not give the accented letter.
    QTest::newRow("entities across a raw line feed")
        << QStringLiteral("&#2\n33;") << QStringLiteral("\u00e9");
}

void TestMarkupReading::plainText()
{
    QFETCH(QString, markup);
    QFETCH(QString, text);
    QCOMPARE(read(markup).plainText(), text);
}

void TestMarkupReading::fontTagsAndFontEnd()
{
    const QString family = RichTextTestFont::family();
    const RichCharList chars = read(
        QStringLiteral("<font STYLE=\"font-weight:bold;font-style:italic;text-decoration:underline;"
                       "font-size:20px;color:ff0000;font-family:%1;\">a</font>b"
                       "<font STYLE=\"font-size:30px;\">c")
            .arg(family));
    QCOMPARE(chars.count(), 3);
    const QFont a = chars.at(0)->format().font();
    QCOMPARE(a.weight(), int(QFont::Bold));
    QVERIFY(a.italic());
    QVERIFY(a.underline());
    QCOMPARE(a.pixelSize(), 20);
    QCOMPARE(a.family(), family);
    QCOMPARE(chars.at(0)->format().color(), QColor(Qt::red));

    // </font> clears bold, italic and underline only.
    const QFont b = chars.at(1)->format().font();
    QCOMPARE(b.weight(), int(QFont::Normal));
    QVERIFY(!b.italic());
    QVERIFY(!b.underline());
    QCOMPARE(b.pixelSize(), 20);
    QCOMPARE(b.family(), family);
    QCOMPARE(chars.at(1)->format().color(), QColor(Qt::red));

    // c's tag names a size alone, so 30 replaces 20 while the red set by the first tag still
    // holds.
    QCOMPARE(chars.at(2)->format().font().pixelSize(), 30);
    QCOMPARE(chars.at(2)->format().color(), QColor(Qt::red));

    // Without </font> a later tag keeps what it does not name.
    const RichCharList kept = read(QStringLiteral(
        "<font STYLE=\"font-weight:bold;\">a<font STYLE=\"font-size:25px;\">b"));
    QCOMPARE(kept.at(1)->format().font().weight(), int(QFont::Bold));
    QCOMPARE(kept.at(1)->format().font().pixelSize(), 25);
}

void TestMarkupReading::styleDeclarations()
{
    const RichCharList base = read(QStringLiteral("<font STYLE=\"font-size:20px;color:#00ff00;\">x"));
    QCOMPARE(base.at(0)->format().color(), QColor(Qt::green));
    // Unknown values, names with blanks, parts without ":" and a background
    // colour change nothing.
    const RichCharList chars = read(QStringLiteral(
        "<font STYLE=\"font-size:20px;color:00ff00;\">"
        "<font STYLE=\"font-weight:normal;font-style:oblique; color:ff0000;nothing;;"
        "background-color:0000ff;text-decoration:none;\">x"));
    // The first tag alone sets size 20 and green, so finding both shows that the second replaced
    // neither. " color" with its leading blank is not taken for "color", "background-color" is not
    // matched by its ending, and "oblique" does not count as italic.
    const RichCharFormat &f = chars.at(0)->format();
    QCOMPARE(f.font().pixelSize(), 20);
    QCOMPARE(f.font().weight(), int(QFont::Normal));
    QVERIFY(!f.font().italic());
    QVERIFY(!f.font().underline());
    QCOMPARE(f.color(), QColor(Qt::green));
}

void TestMarkupReading::alignments()
{
    const RichCharList chars = read(QStringLiteral(
        "a<div align=\"center\">b<div align=\"right\">c<div align=\"justify\">d</div>e"
        "<div align=\"right\">f<div>g<div align=\"right\">h<div align=\"left\">i"));
    // 1 is left, 132 centre, 2 right and 8 justified, the values of Qt's alignment flags. Divs do
    // not nest: e follows a closing tag with three divs open and goes back to 1, not to the 2 of
    // the div around it. The div before g has no align and also gives 1.
    const QList<int> expected{1, 132, 2, 8, 1, 2, 1, 2, 1};
    QCOMPARE(chars.count(), expected.size());
    for (int i = 0; i < chars.count(); ++i)
        QCOMPARE(chars.at(i)->alignment(), expected.at(i));
}

void TestMarkupReading::links()
{
    // d's link is not closed, so e's tag meets a link already in force. After a closing tag,
    // keeping the old link and having none would both give -1.
    const QString markup = QStringLiteral(
        "<a href=\"0\">a</a>b<a href=\"1\">c</a><a href=\"0\">d<a href=\"5\">e<a href=\"x\">f");
    const QList<bool> defined{true, false};
    const RichCharList chars = read(markup, &defined);
    // a:0, b:none, c: link 1 not set, d:0, e: out of range keeps 0, f: "x" is 0.
    const QList<int> expected{0, -1, -1, 0, 0, 0};
    QCOMPARE(chars.count(), expected.size());
    for (int i = 0; i < chars.count(); ++i)
        QCOMPARE(chars.at(i)->format().link(), expected.at(i));

    const RichCharList unlinked = read(markup);
    for (int i = 0; i < unlinked.count(); ++i)
        QCOMPARE(unlinked.at(i)->format().link(), -1);
}

void TestMarkupReading::malformedMarkupEnds_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");
    QTest::newRow("font tag at the end") << QStringLiteral("ab<font STYLE=") << QStringLiteral("ab");
    QTest::newRow("font tag without its >")
        << QStringLiteral("<font STYLE=\"color:ff0000;\"ab") << QStringLiteral("ab");
    // The token after the tag is a run, not a string. It is kept as text, and the break behind it
    // still counts.
    QTest::newRow("font tag without a value")
        << QStringLiteral("<font STYLE=ab<br>c") << QStringLiteral("ab\nc");
    // The break directly after "href=" is not swallowed as the missing value, so the text starts
    // with a line feed.
    QTest::newRow("link tag without a value")
        << QStringLiteral("<a href=<br>x") << QStringLiteral("\nx");
    QTest::newRow("link tag at the end") << QStringLiteral("x<a href=\"1\"") << QStringLiteral("x");
    QTest::newRow("unclosed quote") << QStringLiteral("<font STYLE=\"abc") << QStringLiteral("\"abc");
    QTest::newRow("only tags") << QStringLiteral(">>></div></a></font>") << QString();
}

void TestMarkupReading::malformedMarkupEnds()
{
    QFETCH(QString, markup);
    QFETCH(QString, text);
    QCOMPARE(read(markup).plainText(), text);
}

QTEST_MAIN(TestMarkupReading)
#include "test_markupreading.moc"
