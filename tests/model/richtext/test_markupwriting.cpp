/*
 * Checks how laid-out rich text is written as markup and that reading it back gives the same
 * characters. Characters are built by hand or read from markup, laid out with or without a box,
 * written, and compared with an exact string or with a second pass through the same steps. The
 * layout has to run before the writing, because wrap points, hidden blanks and the cut point come
 * from it. Later tests look for a fixed point: markup that has been written once must be read and
 * written again unchanged, even when the first input was broken.
 */
#include "model/text/MarkupReader.h"
#include "model/text/RichCharList.h"
#include "model/text/RichTextLayout.h"

#include "RichTextTestFont.h"

#include <QtTest>

namespace {

RichCharFormat format(bool bold = false, QColor color = Qt::black, int link = -1)
{
    RichCharFormat f(RichTextTestFont::font(20, bold), color);
    f.setLink(link);
    return f;
}

// Builds the font tag expected for the 20 pixel test font. The argument has two parts split at
// "|": declarations that go before the size, then the colour, so "font-weight:bold;|000000" gives
// weight, size, colour and family in that order. The comparisons are exact, so the order must
// match the writer's.
QString fontTag(const QString &declarations)
{
    return QStringLiteral("<font STYLE=\"%1font-size:20px;color:%2;font-family:%3;\">")
        .arg(declarations.section(QLatin1Char('|'), 0, 0), declarations.section(QLatin1Char('|'), 1, 1),
             RichTextTestFont::family());
}

// Lays out first, then writes; the layout works on the caller's list through a pointer, so the
// list has to outlive it. A null box means no limit.
QString laidOut(RichCharList &list, bool withStyles, const QRect *box = nullptr)
{
    RichTextLayout layout(&list, box);
    layout.layout(true);
    return layout.toMarkup(withStyles);
}

// Markup read (with every link set) and written again without a box limit.
QString rewritten(const QString &markup)
{
    RichCharList list;
    // Four set links, so href values 0 to 3 survive the rewriting; a larger index such as the "9"
    // in a malformed row names no link.
    const QList<bool> links(4, true);
    MarkupReader::read(markup, list, &links);
    return laidOut(list, true);
}

} // namespace

class TestMarkupWriting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RichTextTestFont::family(); }
    void runsAndAlignment();
    void characters_data();
    void characters();
    void wrapPointsAndHiddenBlanks_data();
    void wrapPointsAndHiddenBlanks();
    void cutPointSplitsARun();
    void withoutStyles();
    void links();
    void roundTrip_data();
    void roundTrip();
    void familyWithQuotesAndSemicolons();
    void randomMarkupIsStable();
};

void TestMarkupWriting::runsAndAlignment()
{
    const QString plain = fontTag(QStringLiteral("|000000"));
    const QString bold = fontTag(QStringLiteral("font-weight:bold;|000000"));

    RichCharList same;
    same.appendText(QStringLiteral("abc"), format(), 1);
    QCOMPARE(laidOut(same, true), QStringLiteral("<div align=\"left\">") + plain + "abc</font></div>");

    RichCharList mixed;
    mixed.appendText(QStringLiteral("a"), format(), 1);
    mixed.appendText(QStringLiteral("b"), format(true), 1);
    mixed.appendText(QStringLiteral("c"), format(), 1);
    QCOMPARE(laidOut(mixed, true), QStringLiteral("<div align=\"left\">") + plain + "a</font>" + bold
                                       + "b</font>" + plain + "c</font></div>");

    RichCharList aligned;
    aligned.appendText(QStringLiteral("ab"), format(), 1);
    // The break belongs to the paragraph it ends: it is written inside the left-aligned div and
    // font tag, and the centred div opens after it.
    aligned.append(RichChar(RichChar::LineBreak, format(), 1));
    aligned.appendText(QStringLiteral("cd"), format(), 132);
    QCOMPARE(laidOut(aligned, true), QStringLiteral("<div align=\"left\">") + plain
                                         + "ab<br></font></div><div align=\"center\">" + plain
                                         + "cd</font></div>");

    RichCharList unset;
    // An alignment of -1 means none was set and gives a div without an align attribute.
    unset.appendText(QStringLiteral("x"), format(false, Qt::red), -1);
    QCOMPARE(laidOut(unset, true), QStringLiteral("<div>") + fontTag(QStringLiteral("|ff0000")) + "x</font></div>");

    // No characters give no markup at all, not even an empty div.
    RichCharList empty;
    QCOMPARE(laidOut(empty, true), QString());
}

void TestMarkupWriting::characters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");
    QTest::newRow("blank") << QStringLiteral("a b") << QStringLiteral("a&nbsp;b");
    QTest::newRow("accent") << QStringLiteral("\u00e9") << QStringLiteral("&#233;");
    QTest::newRow("markup characters")
        << QStringLiteral("&<>\"") << QStringLiteral("&#38;&#60;&#62;&#34;");
    // The two characters sit on the border of what is written as is: "}" is 125 and stays, "~" is
    // 126 and becomes a number.
    QTest::newRow("brace kept, tilde not") << QStringLiteral("}~") << QStringLiteral("}&#126;");
    QTest::newRow("control characters") << QString::fromUtf16(u"a\0\t\n\r", 5)
                                        << QStringLiteral("a&#0;&#9;&#10;&#13;");
    // Written as its two UTF-16 units, 0xD83D and 0xDE00, with one entity for each.
    QTest::newRow("outside the first 65536")
        << QStringLiteral("\U0001F600") << QStringLiteral("&#55357;&#56832;");
}

void TestMarkupWriting::characters()
{
    QFETCH(QString, text);
    QFETCH(QString, markup);
    RichCharList list;
    list.appendText(text, format(), 1);
    QCOMPARE(laidOut(list, false), markup);
    // And back.
    RichCharList read;
    MarkupReader::read(markup, read, nullptr);
    QCOMPARE(read.plainText(), text);
}

void TestMarkupWriting::wrapPointsAndHiddenBlanks_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("markup");
    // "aa  bb cc" in a box of so many character widths.
    QTest::newRow("blanks past the edge are hidden")
        << 2 << QStringLiteral("aa<br w><nd:&nbsp;><nd:&nbsp;>bb<br w><nd:&nbsp;>cc");
    // "aa" and two blanks fill the four columns, so the blanks lie inside the edge and are written
    // as ordinary ones before the wrap. In the row above, "aa" alone fills the line and the same
    // blanks fall past the edge, which makes them hidden.
    QTest::newRow("blanks before a moved word stay")
        << 4 << QStringLiteral("aa&nbsp;&nbsp;<br w>bb&nbsp;<br w>cc");
    QTest::newRow("no wrap") << 20 << QStringLiteral("aa&nbsp;&nbsp;bb&nbsp;cc");
}

void TestMarkupWriting::wrapPointsAndHiddenBlanks()
{
    QFETCH(int, columns);
    QFETCH(QString, markup);
    RichCharList list;
    list.appendText(QStringLiteral("aa  bb cc"), format(), 1);
    const QFontMetrics metrics(RichTextTestFont::font(20));
    // The spare pixel makes room for exactly the wanted number of characters: with an advance of
    // 12, two columns give 25 pixels, and a third character would need 36. The height of 1000
    // keeps a cut point out of the result.
    const QRect box(0, 0, metrics.horizontalAdvance(QChar(u'a')) * columns + 1, 1000);
    QCOMPARE(laidOut(list, false, &box), markup);
    const QString styled = laidOut(list, true, &box);
    QCOMPARE(styled, QStringLiteral("<div align=\"left\">") + fontTag(QStringLiteral("|000000"))
                         + markup + "</font></div>");
    // Read back: the same characters, the wrap points gone.
    RichCharList read;
    MarkupReader::read(styled, read, nullptr);
    QCOMPARE(read.plainText(), QStringLiteral("aa  bb cc"));
}

void TestMarkupWriting::cutPointSplitsARun()
{
    RichCharList list;
    list.appendText(QStringLiteral("abcde"), format(), 1);
    list.append(RichChar(RichChar::LineBreak, format(), 1));
    list.appendText(QStringLiteral("fghi"), format(), 1);
    const QFontMetrics metrics(RichTextTestFont::font(20));
    // High enough for one line of text but not for two, so the cut falls after the line break:
    // "abcde" takes indexes 0 to 4, the break 5, and "f" is the first character left over, at 6.
    const QRect box(0, 0, 1000, metrics.ascent() + metrics.descent() + 3);
    RichTextLayout layout(&list, &box);
    layout.layout(true);
    QCOMPARE(layout.overflowIndex(), 6);
    const QString tag = fontTag(QStringLiteral("|000000"));
    // The font tag is closed before the cut mark and opened again after it although the format
    // does not change, so neither half has an unclosed font tag. The div runs on across the cut.
    QCOMPARE(layout.toMarkup(true), QStringLiteral("<div align=\"left\">") + tag + "abcde<br></font><end>"
                                        + tag + "fghi</font></div>");
    QCOMPARE(layout.toMarkup(false), QStringLiteral("abcde<br><end>fghi"));
}

void TestMarkupWriting::withoutStyles()
{
    RichCharList list;
    list.appendText(QStringLiteral("a"), format(), 1);
    list.appendText(QStringLiteral("b"), format(true, Qt::red, 1), 132);
    QCOMPARE(laidOut(list, false), QStringLiteral("ab"));
}

void TestMarkupWriting::links()
{
    RichCharList list;
    list.appendText(QStringLiteral("a"), format(false, Qt::black, 0), 1);
    list.appendText(QStringLiteral("b"), format(false, Qt::black, 1), 1);
    list.appendText(QStringLiteral("c"), format(), 1);
    const QString tag = fontTag(QStringLiteral("|000000"));
    QCOMPARE(laidOut(list, true), QStringLiteral("<div align=\"left\"><a href=\"0\">") + tag
                                      + "a</font></a><a href=\"1\">" + tag + "b</font></a>" + tag
                                      + "c</font></div>");
}

void TestMarkupWriting::roundTrip_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<bool>("written"); // as the writer writes it: read and written unchanged
    const QString f = QStringLiteral("<font STYLE=\"font-weight:bold;font-style:italic;"
                                     "text-decoration:underline;font-size:31px;color:12ab34;"
                                     "font-family:%1;\">")
                          .arg(RichTextTestFont::family());
    QTest::newRow("plain") << QStringLiteral("hello world") << false;
    QTest::newRow("styled with links and alignment")
        << QStringLiteral("<div align=\"right\">") + f + "x&nbsp;y</font><a href=\"2\">" + f
               + "&#233;&#38;</font></a>" + f + "<br></font></div><div align=\"justify\">" + f
               + "z</font></div>"
        << true;
    // Covers an unknown tag, a loose string, a font tag without its ">", an entity name that is
    // not decoded and a link index out of range. The first writing tidies these up, so the result
    // differs from the input.
    QTest::newRow("malformed")
        << QStringLiteral("<b>bold</b> \"q\" <font STYLE=\"color:ff0000\"x<div align=\"center\">&amp;<a href=\"9\">y")
        << false;
    // The wrap and cut points are not read as characters, and laying out without a box makes no
    // new ones, so they are gone after the first writing.
    QTest::newRow("breaks and cut points") << QStringLiteral("a<br w>b<nd:&nbsp;><end>c<br><br>") << false;
}

void TestMarkupWriting::roundTrip()
{
    QFETCH(QString, markup);
    QFETCH(bool, written);
    const QString once = rewritten(markup);
    const QString twice = rewritten(once);
    QCOMPARE(twice, once);
    if (written)
        QCOMPARE(once, markup);

    // The same characters in the same fonts. (Alignment changes inside a
    // paragraph give way to the paragraph's first character when laid out.)
    RichCharList a;
    RichCharList b;
    MarkupReader::read(markup, a, nullptr);
    MarkupReader::read(once, b, nullptr);
    QCOMPARE(b.plainText(), a.plainText());
    QCOMPARE(b.count(), a.count());
    for (int i = 0; i < a.count(); ++i)
        QVERIFY(RichCharFormat::sameFont(&a.at(i)->format(), &b.at(i)->format()));
}

void TestMarkupWriting::familyWithQuotesAndSemicolons()
{
    QFont odd = RichTextTestFont::font(20);
    odd.setFamily(QStringLiteral("Odd \"Font\"; color:00ff00 \u00c9"));
    RichCharList list;
    list.appendText(QStringLiteral("x"), RichCharFormat(odd, Qt::red), 1);
    const QString markup = laidOut(list, true);
    // Quotes and semicolons in the name must be written as numbers: a raw quote would end the
    // STYLE value and a raw ";" the declaration. Blanks can stay, since the scanner keeps them
    // inside a string. The reader must also tell the ";" that ends an entity from the one that
    // ends a declaration.
    QVERIFY(markup.contains(QStringLiteral("font-family:Odd &#34;Font&#34;&#59; color:00ff00 &#201;;")));

    RichCharList read;
    MarkupReader::read(markup, read, nullptr);
    QCOMPARE(read.at(0)->format().font().family(), odd.family());
    QCOMPARE(read.at(0)->format().color(), QColor(Qt::red));
    QCOMPARE(rewritten(markup), markup);
}

void TestMarkupWriting::randomMarkupIsStable()
{
    // Texts cut from tags, broken tags, quotes, entities and plain characters,
    // in a fixed pseudo-random order: reading ends, and the text written back
    // reads as the same characters in the same fonts, and writes itself again.
    const QStringList pieces{
        "<br>", "<br w>", "<end>", "<nd:&nbsp;>", "<div>", "<div align=\"center\">", "<div align=\"right\">",
        "<div align=\"justify\">", "</div>", "<font STYLE=", "\"font-weight:bold;font-size:17px;\"",
        "\"color:#ff0000;text-decoration:underline\"", "\"font-family:Odd&#59;Name;\"", "</font>", ">", "<a href=",
        "\"1\"", "\"x\"", "</a>", "\"", "<", "&", "&#", "&#233;", "&nbsp;", "&nb", "&amp;", "a", "Z", " ", "\n",
        "\t", "\r", "\u00e9", "\u0416", "~", "}", ";"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 400; ++round) {
        QString markup;
        // The upper bound is exclusive: a text has 1 to 39 pieces.
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            markup += pieces.at(random.bounded(int(pieces.size())));
        const QString once = rewritten(markup);
        QCOMPARE(rewritten(once), once);
        RichCharList a;
        RichCharList b;
        const QList<bool> links(4, true);
        MarkupReader::read(markup, a, &links);
        MarkupReader::read(once, b, &links);
        // The message is the generated markup, without which a failing round could not be
        // identified.
        QVERIFY2(b.plainText() == a.plainText(), qPrintable(markup));
        for (int i = 0; i < a.count(); ++i) {
            QVERIFY2(RichCharFormat::sameFont(&a.at(i)->format(), &b.at(i)->format()), qPrintable(markup));
            QCOMPARE(b.at(i)->format().link(), a.at(i)->format().link());
        }
    }
}

QTEST_MAIN(TestMarkupWriting)
#include "test_markupwriting.moc"
