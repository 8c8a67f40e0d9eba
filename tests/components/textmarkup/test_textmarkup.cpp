// The text markup: the reader's walk, the writer's exact text, round trips
// through the editor's document, and the seven readers' outputs.
#include "components/text/TextCompDocument.h"
#include "components/text/TextMarkupGlyphCollector.h"
#include "components/text/TextMarkupLinkVisitor.h"
#include "components/text/TextMarkupParser.h"
#include "components/text/TextMarkupToHtmlVersion.h"
#include "components/text/TextMarkupToPlainText.h"
#include "components/text/TextMarkupToPlayerText.h"
#include "components/text/TextMarkupToQtHtml.h"
#include "components/text/TextMarkupToSiteHtml.h"
#include "model/collect/GlyphCollector.h"
#include "model/visitor/ProjectVisitor.h"

#include "TestTools.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

namespace {

// Each reader's input must begin with exactly this tag, and the writer puts it first in its
// output, so tests can cut it off by its length to get at the lines.
const QString tag02 = QStringLiteral("<tmsrl_text_02>");

// Writes down every hook call, with the attributes that matter to it.
class HookRecorder : public TextMarkupParser
{
public:
    explicit HookRecorder(const QString &markup) : TextMarkupParser(markup) {}

protected:
    // Header, footer, lines and empty lines each leave their own mark ended by a semicolon, so the
    // expected strings check the order of the calls as well as their arguments.
    QString header() override { return QStringLiteral("H;"); }
    QString footer() override { return QStringLiteral("F;"); }
    // The marks come in a fixed order: text, link, bold, family. A run "x" with lnk=y and b=1
    // gives r[x]@y+b, whatever order the tag had them in.
    QString textRun(const QString &text) override
    {
        QString out = QStringLiteral("r[") + text + QLatin1Char(']');
        if (!attribute(QStringLiteral("lnk")).isEmpty())
            out += QStringLiteral("@") + attribute(QStringLiteral("lnk"));
        if (isSet(QStringLiteral("b")))
            out += QStringLiteral("+b");
        // Arial is the family in effect when the markup names none, so only another value is
        // noted. An empty family differs from it too and shows up as a bare "+f=".
        if (attribute(QStringLiteral("f")) != QLatin1String("Arial"))
            out += QStringLiteral("+f=") + attribute(QStringLiteral("f"));
        return out;
    }
    // The runs arrive already joined in one string, so nested marks such as L(r[a]r[b]+b) show
    // which runs belonged to the same line.
    QString line(const QString &runs) override { return QStringLiteral("L(") + runs + QStringLiteral(");"); }
    // A stretch of empty lines comes as one call with its length: two leading separators give E2,
    // not E1 twice.
    QString emptyLines(int count) override { return QStringLiteral("E%1;").arg(count); }
};

// Runs the editor's reader over the markup and gives its whole HTML. The document is declared
// before the reader that points to it, so it is destroyed after it.
QString htmlOf(const QString &markup)
{
    QTextDocument document;
    TextMarkupToQtHtml reader(&document, markup);
    reader.parse();
    return reader.output();
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name. Each test builds its own documents and readers, so no state passes
// between them and they can run alone. Adding a case to a table needs no change in the test that
// reads it.
class TestTextMarkup : public QObject
{
    Q_OBJECT

private slots:
    void parserHooks_data();
    void parserHooks();
    void withoutRootTag();
    void attributeTexts();
    void hostileMarkupEnds();

    void writerWorkedExample();
    void writerEscapes_data();
    void writerEscapes();
    void writerPixelSizedFontInPoints();
    void writerAlignments();
    void writerEmptyDocument();
    void writerOffsetsFollowTheLayout();
    void familyPercentEncoding();

    void roundTripStable();
    void nonBmpCharacterRoundTrip();
    void surrogateReferencesJoined();
    void fitToBox();

    void qtHtmlReader();
    void qtHtmlWellFormed();
    void qtHtmlEscapesHostileValues();
    void playerText();
    void htmlVersion();
    void siteHtml_data();
    void siteHtml();
    void siteHtmlLinks();
    void plainText();
    void linkVisitorRewrites();
    void linkVisitorOtherKinds();
    void glyphCollector();
};

// The body column is what follows the root tag, and the hooks column is the trace that
// HookRecorder must give for it.
void TestTextMarkup::parserHooks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("hooks");

    QTest::newRow("root alone") << "" << "H;F;";
    QTest::newRow("one run") << "<b=1>Hi" << "H;L(r[Hi]+b);F;";
    // A separator at the end of the text opens no further line, so "Hi" with one, or with three,
    // gives the same trace as "Hi" alone.
    QTest::newRow("trailing separator has no effect") << "<b=1>Hi&#10;" << "H;L(r[Hi]+b);F;";
    QTest::newRow("several trailing separators") << "Hi&#10;&#10;&#10;" << "H;L(r[Hi]);F;";
    QTest::newRow("two leading separators") << "&#10;&#10;Hi" << "H;E2;L(r[Hi]);F;";
    QTest::newRow("empty line between") << "a&#10;&#10;b" << "H;L(r[a]);E1;L(r[b]);F;";
    // Unlike the other attributes, lnk holds for a single run and is dropped after it, so "two" is
    // bold but no longer linked.
    QTest::newRow("lnk links one run") << "<lnk=x>one<b=1>two" << "H;L(r[one]@xr[two]+b);F;";
    // With nothing between the two tags the reader still makes an empty run there, and that run
    // uses up the link. A link must therefore stand in the last tag before its text.
    QTest::newRow("adjacent tags lose lnk") << "<lnk=x><b=1>two" << "H;L(r[]@xr[two]+b);F;";
    // Bold set on the first line still holds for "b" on the second, until b=0 turns it off for
    // "c". Attributes belong to the whole walk, not to a line.
    QTest::newRow("attributes persist over lines") << "<b=1>a&#10;b<b=0>c" << "H;L(r[a]+b);L(r[b]+br[c]);F;";
    // An unquoted value ends at the first blank, and the words left over have no equal sign and
    // are ignored. This is why the writer must encode the blanks of a family name as %20.
    QTest::newRow("blank cuts a value") << "<f=Times New Roman>x" << "H;L(r[x]+f=Times);F;";
    QTest::newRow("quoted value") << "<f='Verdana'>x" << "H;L(r[x]+f=Verdana);F;";
    // A lone quote mark is taken as a value of no characters, not as a family named by the quote.
    QTest::newRow("single quote value is empty") << "<f='>x" << "H;L(r[x]+f=);F;";
    QTest::newRow("several blanks count as one") << "<   b=1    lnk=y  >x" << "H;L(r[x]@y+b);F;";
    QTest::newRow("item without equal ignored") << "<bold b=1>x" << "H;L(r[x]+b);F;";
    QTest::newRow("run before and after tags") << "a<b=1>b" << "H;L(r[a]r[b]+b);F;";
    // A tag that closes a line leaves an empty run after it, so readers have to cope with runs
    // that hold no text.
    QTest::newRow("line ending with a tag") << "a<b=1>" << "H;L(r[a]r[]+b);F;";
    // Without a ">" the rest of the line stays visible as text in a run of its own, and b=1 does
    // not take effect.
    QTest::newRow("unclosed tag is text") << "ab<b=1 c" << "H;L(r[ab]r[<b=1 c]);F;";
    // Lines are cut at the separators before tags are looked for, so a tag cannot reach over a
    // line break and here "<b=1" stays text on the first line.
    QTest::newRow("unclosed tag at line start") << "<b=1&#10;x" << "H;L(r[<b=1]);L(r[x]);F;";
    QTest::newRow("unknown key kept silently") << "<zz=1>x" << "H;L(r[x]);F;";
}

void TestTextMarkup::parserHooks()
{
    QFETCH(QString, body);
    QFETCH(QString, hooks);
    HookRecorder recorder(tag02 + body);
    QVERIFY(recorder.parse());
    QCOMPARE(recorder.output(), hooks);
}

// The root tag is compared exactly: another number, other letter case, plain text and a null
// string are all refused. The header has been written by then, but no line and no footer follow.
void TestTextMarkup::withoutRootTag()
{
    for (const QString &input : {QStringLiteral("<tmsrl_text_01>x"), QStringLiteral("<TMSRL_TEXT_02>x"),
                                 QStringLiteral("plain"), QString()}) {
        HookRecorder recorder(input);
        QVERIFY(!recorder.parse());
        QCOMPARE(recorder.output(), QStringLiteral("H;"));
    }
}

void TestTextMarkup::attributeTexts()
{
    HookRecorder recorder(tag02 + QStringLiteral("<s=12 c=#ff0000 y=4 lnk=z>x"));
    QVERIFY(recorder.parse());
    // The items come in a fixed order, not in that of the tag, each with a blank after it. Those
    // the tag did not set show their defaults, such as f=Arial and a=left, and lnk is left out
    // because it belongs to one run only.
    QCOMPARE(recorder.attributesText(),
             QStringLiteral("f=Arial s=12 a=left c=#ff0000 b=0 i=0 u=0 y=4 "));
    // A key that was never set gives an empty value instead of an error.
    QCOMPARE(recorder.attributeText(QStringLiteral("nothing")), QStringLiteral("nothing= "));
}

void TestTextMarkup::hostileMarkupEnds()
{
    // Each of these used to be able to loop or blow up; they must end with
    // output proportional to the input.
    const QStringList inputs = {
        tag02 + QStringLiteral("<").repeated(20000),
        tag02 + QStringLiteral("a<").repeated(20000),
        tag02 + QStringLiteral("&#10;").repeated(20000),
        tag02 + QStringLiteral("<s=1e308>x<s=nan>y<s=-1e308>z"),
        tag02 + QStringLiteral("<c=red a=middle>x&#99999999999;&#;&#"),
    };
    // Each input takes two ways: into a document and back to markup, and through the site's
    // reader.
    for (const QString &input : inputs) {
        QTextDocument document;
        TextCompDocument::setMarkup(&document, input);
        const QString markup = TextCompDocument::toMarkup(&document);
        QVERIFY(markup.startsWith(tag02));
        TextMarkupToSiteHtml site(nullptr, nullptr, input);
        QVERIFY(site.parse());
        // A linear limit catches output that grows with the square of the input. The first input
        // has 15 + 20000 characters, so its output must stay under 801600; the added 1000 leaves
        // room for the fixed HTML around the short inputs.
        QVERIFY(site.output().size() < input.size() * 40 + 1000);
    }
}

void TestTextMarkup::writerWorkedExample()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Times New Roman")});
    format.setFontPointSize(12);
    format.setFontWeight(QFont::Bold);
    format.setForeground(QColor(Qt::black));
    cursor.insertText(QStringLiteral("Hi"), format);
    // The second paragraph stays empty and has no run to write, so its only trace in the markup is
    // the separator at the end.
    cursor.insertBlock();
    QCOMPARE(TextCompDocument::toMarkup(&document),
             QStringLiteral("<tmsrl_text_02><a=left f=Times%20New%20Roman s=12 c=#000000 y=0 b=1 "
                            "i=0 u=0 >Hi&#10;"));
}

// Each row pairs raw text with its escaped form. References are decimal, so é, U+00E9, becomes
// &#233;.
void TestTextMarkup::writerEscapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("accent") << QStringLiteral("é") << "&#233;";
    // The equal sign and the tilde are escaped too, not only the characters that HTML reserves.
    QTest::newRow("tilde and equal") << "~=" << "&#126;&#61;";
    QTest::newRow("markup characters") << "\"&<>" << "&#34;&#38;&#60;&#62;";
    QTest::newRow("tab dropped") << "a\tb" << "ab";
    QTest::newRow("line separator dropped") << QStringLiteral("a\u2028b") << "ab";
    QTest::newRow("no-break space is a blank") << QStringLiteral("a\u00a0b") << "a b";
    QTest::newRow("other spaces are blanks") << QStringLiteral("a\u2003b") << "a b";
    QTest::newRow("plain ASCII stays") << "Hello, world! (1+2)*3;" << "Hello, world! (1+2)*3;";
    // The character takes two UTF-16 units in the QString but must come out as one reference:
    // 0x1F600 is 128512.
    QTest::newRow("non-BMP is one reference") << QStringLiteral("\U0001F600") << "&#128512;";
    // Half of a pair names no character, so nothing is written for it.
    QTest::newRow("lone surrogate dropped") << QString(QChar(0xD83D)) << "";
}

void TestTextMarkup::writerEscapes()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(TextCompDocument::escapeText(text), escaped);
}

void TestTextMarkup::writerPixelSizedFontInPoints()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    QFont font(QStringLiteral("DejaVu Sans"));
    // A font sized in pixels reports -1 as its point size, so the writer has to convert: 16 pixels
    // at 96 dots per inch are 16 * 72 / 96 = 12 points. The second check catches the -1 reaching
    // the markup.
    font.setPixelSize(16);
    format.setFont(font);
    cursor.insertText(QStringLiteral("x"), format);
    const QString markup = TextCompDocument::toMarkup(&document);
    QVERIFY2(markup.contains(QStringLiteral(" s=12 ")), qPrintable(markup));
    QVERIFY(!markup.contains(QStringLiteral("s=-")));
}

void TestTextMarkup::writerAlignments()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    const QList<Qt::Alignment> alignments = {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignJustify,
                                             Qt::AlignAbsolute};
    for (int i = 0; i < alignments.size(); ++i) {
        // A new document already has one paragraph, so a block is inserted only from the second
        // alignment on; otherwise the count of four lines below would be off.
        if (i > 0)
            cursor.insertBlock();
        QTextBlockFormat block;
        block.setAlignment(alignments.at(i));
        cursor.setBlockFormat(block);
        cursor.insertText(QString::number(i));
    }
    const QString markup = TextCompDocument::toMarkup(&document);
    // The root tag is cut off first so that each piece, the first included, begins with its own
    // tag.
    const QStringList lines = markup.mid(tag02.size()).split(QStringLiteral("&#10;"));
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("<a=right ")));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("<a=center ")));
    QVERIFY(lines.at(2).startsWith(QStringLiteral("<a=justify ")));
    // An alignment that matches no known horizontal one gets no "a" item at all, so the tag begins
    // with the family, the next item in the writer's order.
    QVERIFY2(lines.at(3).startsWith(QStringLiteral("<f=")), qPrintable(lines.at(3)));
}

// A new QTextDocument still holds one empty paragraph; it must add neither a tag nor a separator.
void TestTextMarkup::writerEmptyDocument()
{
    QTextDocument document;
    QCOMPARE(TextCompDocument::toMarkup(&document), tag02);
}

void TestTextMarkup::writerOffsetsFollowTheLayout()
{
    // "y" is each paragraph's distance below the first, in the fonts of the
    // machine: it starts at 0, grows with every paragraph, and a bigger font
    // above makes the gap bigger.
    auto offsets = [](double firstSize) {
        QTextDocument document;
        QTextCursor cursor(&document);
        QTextCharFormat big;
        big.setFontPointSize(firstSize);
        cursor.insertText(QStringLiteral("first"), big);
        QTextCharFormat small;
        small.setFontPointSize(10);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("second"), small);
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("third"), small);
        QList<int> ys;
        // The blanks on both sides keep the pattern from matching inside another item. They are
        // there because the writer puts a blank after each item.
        static const QRegularExpression y(QStringLiteral(" y=(\\d+) "));
        // A line without a "y" would also read as 0 here, since an empty capture converts to 0;
        // the checks that the later offsets grow would then fail.
        for (const QString &line : TextCompDocument::toMarkup(&document).split(QStringLiteral("&#10;")))
            ys << y.match(line).captured(1).toInt();
        return ys;
    };
    const QList<int> normal = offsets(10);
    QCOMPARE(normal.size(), 3);
    QCOMPARE(normal.at(0), 0);
    QVERIFY(normal.at(1) > 0);
    QVERIFY(normal.at(2) > normal.at(1));
    // With one font size throughout, the second gap equals the first. One unit of difference is
    // allowed because the offsets are written as whole numbers.
    QVERIFY(qAbs((normal.at(2) - normal.at(1)) - normal.at(1)) <= 1);
    const QList<int> tall = offsets(30);
    // Only the first paragraph's font changed, from 10 to 30 points, so the second paragraph must
    // start lower.
    QVERIFY(tall.at(1) > normal.at(1));
}

// The name mixes a blank, a letter outside ASCII and signs that have a meaning in URLs or in the
// markup, "%" itself among them. Python writes raw UTF-8 bytes, so the comparison does not depend
// on the machine's locale.
void TestTextMarkup::familyPercentEncoding()
{
    // The encoding must be what an independent URL decoder reads back.
    const QString family = QStringLiteral("Gill Sans é/%&;'");
    const QString encoded = TextCompDocument::encodeFamily(family);
    QVERIFY(!encoded.contains(QLatin1Char(' ')));
    const QString python = TestTools::python3();
    REQUIRE_TOOL(python);
    const auto result = TestTools::run(
        python, {QStringLiteral("-c"),
                 QStringLiteral("import sys,urllib.parse;sys.stdout.buffer.write("
                                "urllib.parse.unquote(sys.argv[1]).encode('utf-8'))"),
                 encoded});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(QString::fromUtf8(result.out), family);
}

void TestTextMarkup::roundTripStable()
{
    // Markup written from a document, read back and written again, is the
    // same text: what the editor stores reads back as it was.
    QRandomGenerator random(20261212);
    const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                  QStringLiteral("DejaVu Sans Mono")};
    const QList<Qt::Alignment> alignments = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                             Qt::AlignJustify};
    const QString alphabet = QStringLiteral("abc XYZ 012 é~=&<>\"'ü€\U0001F600");
    for (int round = 0; round < 300; ++round) {
        QTextDocument document;
        QTextCursor cursor(&document);
        const int blocks = 1 + random.bounded(4);
        for (int b = 0; b < blocks; ++b) {
            if (b > 0)
                cursor.insertBlock();
            QTextBlockFormat blockFormat;
            blockFormat.setAlignment(alignments.at(random.bounded(alignments.size())));
            cursor.setBlockFormat(blockFormat);
            // Zero fragments are possible, which gives empty paragraphs at the start, in the
            // middle and at the end of the document.
            const int fragments = random.bounded(4);
            for (int f = 0; f < fragments; ++f) {
                QTextCharFormat format;
                format.setFontFamilies({families.at(random.bounded(families.size()))});
                // Sizes go from 6 to 6 + 39 * 0.5 = 25.5 points in half steps, so fractions are
                // tested as well as whole sizes.
                format.setFontPointSize(6 + random.bounded(40) * 0.5);
                format.setFontWeight(random.bounded(2) ? QFont::Bold : QFont::Normal);
                format.setFontItalic(random.bounded(2));
                format.setFontUnderline(random.bounded(2));
                format.setForeground(QColor::fromRgb(random.generate() & 0xffffff));
                if (random.bounded(4) == 0) {
                    format.setAnchor(true);
                    format.setAnchorHref(QStringLiteral("http://example.org/p%1|").arg(round));
                }
                QString text;
                const int length = 1 + random.bounded(8);
                for (int c = 0; c < length; ++c) {
                    const int at = random.bounded(alphabet.size());
                    // The last character of the alphabet takes two of its units. Picking either
                    // half adds the whole character, because a lone half would be dropped by the
                    // writer and the texts would then differ.
                    if (alphabet.at(at).isSurrogate())
                        text += QStringLiteral("\U0001F600");
                    else
                        text += alphabet.at(at);
                }
                cursor.insertText(text, format);
            }
        }
        const QString first = TextCompDocument::toMarkup(&document);
        QTextDocument reloaded;
        TextCompDocument::setMarkup(&reloaded, first);
        const QString second = TextCompDocument::toMarkup(&reloaded);
        QTextDocument again;
        TextCompDocument::setMarkup(&again, second);
        // The second and third markup are compared, not the first: reading drops empty paragraphs
        // at the end, so the first may carry separators that the later ones lack.
        QCOMPARE(TextCompDocument::toMarkup(&again), second);
        // Empty paragraphs at the end have no effect on the markup.
        auto withoutTrailingLines = [](QString text) {
            while (text.endsWith(QLatin1Char('\n')))
                text.chop(1);
            return text.replace(QChar(0x00a0), QLatin1Char(' '));
        };
        QCOMPARE(withoutTrailingLines(reloaded.toPlainText()), withoutTrailingLines(document.toPlainText()));
    }
}

void TestTextMarkup::nonBmpCharacterRoundTrip()
{
    QTextDocument document;
    TextCompDocument::setMarkup(&document, tag02 + QStringLiteral("<s=12 >a&#128512;b"));
    QCOMPARE(document.toPlainText(), QStringLiteral("a\U0001F600b"));
    // The two units read from one reference must go back into one, not into a reference for each.
    QVERIFY(TextCompDocument::toMarkup(&document).endsWith(QStringLiteral(">a&#128512;b")));
}

void TestTextMarkup::surrogateReferencesJoined()
{
    // Older writers made two references of a character beyond the BMP.
    QTextDocument document;
    // 55357 is 0xD83D and 56832 is 0xDE00, the high and low halves of U+1F600. They make one
    // character only when joined, though they arrive as separate references.
    TextCompDocument::setMarkup(&document, tag02 + QStringLiteral("<s=12 >&#55357;&#56832;"));
    QCOMPARE(document.toPlainText(), QStringLiteral("\U0001F600"));
}

void TestTextMarkup::fitToBox()
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("some words"));
    // The border is taken off both sides: 200 - 2 * 5 = 190. The height of -1 leaves the text free
    // to grow downwards.
    TextCompDocument::fitToBox(&document, QSize(200, 100), 5, -1);
    QCOMPARE(document.pageSize(), QSizeF(190, -1));
    TextCompDocument::fitToBox(&document, QSize(300, 50), 0, 0);
    QCOMPARE(document.pageSize(), QSizeF(300, -1));

    // A horizontal marquee of a single page keeps the page size.
    TextCompDocument::fitToBox(&document, QSize(300, 50), 0, 1);
    QCOMPARE(document.pageSize(), QSizeF(300, -1));
    document.setPlainText(QStringLiteral("line\n").repeated(200));
    document.setPageSize(QSizeF(100, 40));
    // Makes sure that the text really fills several pages before the call, since a single page
    // would take the other branch, tested above.
    QVERIFY(document.pageCount() > 1);
    TextCompDocument::fitToBox(&document, QSize(300, 50), 2, 1);
    // Now the height is the fixed side, 50 - 2 * 2 = 46, and the width is left open so that the
    // text runs on sideways.
    QCOMPARE(document.pageSize(), QSizeF(-1, 46));
}

void TestTextMarkup::qtHtmlReader()
{
    const QString html = htmlOf(tag02 + QStringLiteral("<a=center f=Times%20New%20Roman s=10.5 c=#ff0000 b=1 u=1>Hi"
                                                       "<lnk=http://x.org/|>L&#10;&#10;&#10;&#10;<b=0 u=0 i=1>z"));
    const QStringList lines = html.split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" "
                                         "\"http://www.w3.org/TR/REC-html40/strict.dtd\">"));
    // The body carries the reader's defaults; the family and size given in the markup go on the
    // runs instead.
    QCOMPARE(lines.at(4), QStringLiteral("<body style=\" font-family:'Arial'; font-size:13pt;"
                                         "font-weight:400; font-style:normal;\">"));
    // The link's style leaves out the underline and the colour though both still hold, and its
    // address keeps the "|" at the end. The family comes out decoded from its %20 form.
    QCOMPARE(lines.at(5),
             QStringLiteral("<p style=\"margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; "
                            "-qt-block-indent:0; text-indent:0px;\" align='center'>"
                            "<span style=\"font-family:'Times New Roman';font-size:10.5pt;font-weight:bold;"
                            "text-decoration:underline;color:#ff0000;\" >Hi</span>"
                            "<a style=\"font-family:'Times New Roman';font-size:10.5pt;font-weight:bold;\" "
                            "href=\"http://x.org/|\">L</a></p>"));
    // Four separators in a row enclose three empty lines. Each is a paragraph of its own with the
    // family and size in effect, so that it keeps the height of a line in that font.
    const QString empty = QStringLiteral(
        "<p style=\"-qt-paragraph-type:empty; margin-top:0px; margin-bottom:0px; margin-left:0px; "
        "margin-right:0px; -qt-block-indent:0; text-indent:0px;font-family:'Times New Roman';"
        "font-size:10.5pt;\" ></p>");
    QCOMPARE(lines.at(6), empty);
    QCOMPARE(lines.at(7), empty);
    QCOMPARE(lines.at(8), empty);
    // The red was set on the first line and still holds here, while bold and underline were turned
    // off by the tag before "z".
    QVERIFY(lines.at(9).contains(QStringLiteral("font-style:italic;color:#ff0000;\" >z</span>")));
    QVERIFY(html.endsWith(QStringLiteral("</p>\n</body></html>")));
    // A line of tags only writes no paragraph.
    QVERIFY(!htmlOf(tag02 + QStringLiteral("<b=1><i=1>")).contains(QStringLiteral("<p")));
}

void TestTextMarkup::qtHtmlWellFormed()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    // The family decodes to a name with both kinds of quote, and the address holds an "&" and
    // quotes, the characters that would upset an attribute if they were written as they are.
    const QString html = htmlOf(tag02 + QStringLiteral("<f=a%27b%22c s=12 lnk=http://a.b/?x=1&y=\"2\">L"
                                                       "<c=#00ff00>&#60;tag&#62; é&#10;&#10;x"));
    QTemporaryDir dir;
    const auto result = TestTools::run(QStringLiteral("xmllint"),
                                       {QStringLiteral("--html"), QStringLiteral("--noout"), QStringLiteral("-")},
                                       html.toUtf8());
    QCOMPARE(result.exitCode, 0);
    // An exit code of 0 is not enough, because the HTML parser recovers from many errors and only
    // reports them on its error output.
    QVERIFY2(result.err.isEmpty(), result.err.constData());
}

void TestTextMarkup::qtHtmlEscapesHostileValues()
{
    // A hostile page file must not be able to break out of the editor's HTML.
    const QString html = htmlOf(tag02 + QStringLiteral("<f=x%27%22%3E%3Cscript%3E c=red;background:url(x) "
                                                       "a='><script> lnk=\"><img>x>run<unclosed tag"));
    QVERIFY(!html.contains(QStringLiteral("<script")));
    QVERIFY(!html.contains(QStringLiteral("<img")));
    QVERIFY(!html.contains(QStringLiteral("<unclosed")));
    // A value that is not a plain colour is replaced whole by black, so nothing of what followed
    // "red" gets into the style.
    QVERIFY(html.contains(QStringLiteral("color:#000000;")));
    QVERIFY(html.contains(QStringLiteral("align='left'")));
    QTextDocument document;
    document.setHtml(html);
    // The unclosed tag must be escaped, not lost: the editor still shows it as text.
    QVERIFY(document.toPlainText().contains(QStringLiteral("<unclosed tag")));
}

void TestTextMarkup::playerText()
{
    TextMarkupToPlayerText reader(nullptr, tag02 + QStringLiteral("&#10;<s=16 b=1>A\tB<lnk=http://x.org/|>C<>&#10;&#10;"));
    QVERIFY(reader.parse());
    // Each run gets the full set of attributes, with lnk added only where it applies. The
    // separator at the start is kept, the tab is dropped, the <> after "C" leaves no run, and the
    // two separators at the end come out as one.
    QCOMPARE(reader.output(),
             QStringLiteral("&#10;<f=Arial s=16 a=left c=#000000 b=1 i=0 u=0 y=0 >AB"
                            "<f=Arial s=16 a=left c=#000000 b=1 i=0 u=0 y=0 lnk=http://x.org/| >C&#10;"));
}

void TestTextMarkup::htmlVersion()
{
    TextMarkupToHtmlVersion reader(nullptr, tag02 + QStringLiteral("A<lnk=http://x.org/|>B&#10;&#10;C"));
    QVERIFY(reader.parse());
    // Only text and links are left: no styles, a blank where runs and lines meet, and an address
    // without its closing "|".
    QCOMPARE(reader.output(), QStringLiteral("A <a href=\"http://x.org/\">B</a> C  "));
}

void TestTextMarkup::siteHtml_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("html");
    // Sizes are cut to whole points before the conversion. 10.5 points would be 14 pixels, but as
    // 10 points it gives 13.33, cut to 13.
    QTest::newRow("sizes in pixels, 10.5 truncated")
        << "<s=10>a<s=10.5>b"
        << "<div align=\"left\"><span style=\"font-family:Arial,sans-serif;font-size:13px;color:#000000;\" >a</span>"
           "<span style=\"font-family:Arial,sans-serif;font-size:13px;color:#000000;\" >b</span></div>";
    // HTML folds blanks in a row into one, so every second blank becomes &nbsp;. Three blanks give
    // a blank, &nbsp; and a blank.
    QTest::newRow("pairs of blanks")
        << "<s=12>a  b   c"
        << "<div align=\"left\"><span style=\"font-family:Arial,sans-serif;font-size:16px;color:#000000;\" >a &nbsp;b &nbsp; c</span></div>";
    // Here a line of tags alone does leave an element, unlike in the editor's HTML, where it
    // writes no paragraph.
    QTest::newRow("tags only give an empty div") << "<b=1>" << "<div align=\"left\"></div>";
    // The empty lines share one div with a <br> for each of the three, and it takes the font and
    // weight in effect so that its height fits.
    QTest::newRow("three empty lines")
        << "<s=12 b=1>a&#10;&#10;&#10;&#10;<a=right>b"
        << "<div align=\"left\"><span style=\"font-family:Arial,sans-serif;font-size:16px;font-weight:bold;color:#000000;\" >a</span></div>"
           "<div style=\"font-family:'Arial',sans-serif;font-size:16px;font-weight:bold;\">&nbsp;<br><br><br></div>"
           "<div align=\"right\"><span style=\"font-family:Arial,sans-serif;font-size:16px;font-weight:bold;color:#000000;\" >b</span></div>";
    // The words Bold and Italic leave the family name and turn into styles; the italic comes from
    // the name alone, as the tag has no "i". The value "true" counts like 1, and the colour keeps
    // its letter case.
    QTest::newRow("style words of the family and true as bold")
        << "<f=Verdana%20Bold%20Italic s=12 u=1 b=true c=#AbCdEf>x"
        << "<div align=\"left\"><span style=\"font-family:Verdana,sans-serif;font-size:16px;font-weight:bold;"
           "font-style:italic;text-decoration:underline;color:#AbCdEf;\" >x</span></div>";
    // Five digits make no colour and the alignment holds a quote, so black and left are used. The
    // missing size gives 13 pixels, the same as s=10.
    QTest::newRow("bad colour and alignment give the defaults")
        << "<a=x\"onload c=#12345>x"
        << "<div align=\"left\"><span style=\"font-family:Arial,sans-serif;font-size:13px;color:#000000;\" >x</span></div>";
}

void TestTextMarkup::siteHtml()
{
    QFETCH(QString, body);
    QFETCH(QString, html);
    TextMarkupToSiteHtml reader(nullptr, nullptr, tag02 + body);
    QVERIFY(reader.parse());
    QCOMPARE(reader.output(), html);
    QVERIFY(!reader.hasLinks());
}

void TestTextMarkup::siteHtmlLinks()
{
    TextMarkupToSiteHtml reader(nullptr, nullptr, tag02 + QStringLiteral("<s=12 u=1 c=#ff0000 lnk=http://x.org/|>go"));
    QVERIFY(reader.parse());
    QVERIFY(reader.hasLinks());
    const QString out = reader.output();
    QVERIFY2(out.startsWith(QStringLiteral("<div align=\"left\"><a style=\"\" href=\"http://x.org/\" ")),
             qPrintable(out));
    // The span inside the link has no colour and no underline although the tag sets both.
    QVERIFY(out.endsWith(QStringLiteral("><span style=\"font-family:Arial,sans-serif;font-size:16px;\" >go</span></a></div>")));

    // A hostile family cannot leave the style attribute.
    TextMarkupToSiteHtml hostile(nullptr, nullptr, tag02 + QStringLiteral("<f=a%22%3E%3Cb%3E>x&#10;&#10;y"));
    QVERIFY(hostile.parse());
    QVERIFY2(!hostile.output().contains(QStringLiteral("<b>")), qPrintable(hostile.output()));
    QVERIFY(!hostile.output().contains(QStringLiteral("a\">")));
}

void TestTextMarkup::plainText()
{
    TextMarkupToPlainText reader(tag02 + QStringLiteral("<b=1>&#26085;&#26412;x<i=1>&#8364;&#10;&#10;y<b=1>"));
    QVERIFY(reader.parse());
    // Each run is followed by one blank and a line break adds none. The tag after "y" leaves an
    // empty run, whose blank is the second one at the end.
    QCOMPARE(reader.output(), QStringLiteral("日本x € y  "));
    TextMarkupToPlainText blanks(tag02 + QStringLiteral("a&nbsp;b"));
    QVERIFY(blanks.parse());
    QCOMPARE(blanks.output(), QStringLiteral("a b "));
}

void TestTextMarkup::linkVisitorRewrites()
{
    ProjectVisitor visitor(ProjectVisitor::ClearForeignLinks);
    TextMarkupLinkVisitor reader(&visitor, tag02 + QStringLiteral("<s=12 lnk=tmsrl://other.wpml|>page<lnk=http://x.org/|>web&#10;&#10;<b=1><i=1>z"));
    QVERIFY(reader.parse());
    QVERIFY(reader.changed());
    // The tmsrl link is gone but its text stays, and the web link is kept. Each run is written
    // with its full attributes, and the empty run between <b=1> and <i=1> is left out.
    QCOMPARE(reader.output(),
             tag02 + QStringLiteral("<f=Arial s=12 a=left c=#000000 b=0 i=0 u=0 y=0 >page"
                                    "<f=Arial s=12 a=left c=#000000 b=0 i=0 u=0 y=0 lnk=http://x.org/| >web&#10;&#10;"
                                    "<f=Arial s=12 a=left c=#000000 b=1 i=1 u=0 y=0 >z&#10;"));
    // The rewritten markup reads back as the same text.
    QTextDocument a;
    TextCompDocument::setMarkup(&a, reader.output());
    QCOMPARE(a.toPlainText(), QStringLiteral("pageweb\n\nz"));

    ProjectVisitor none(ProjectVisitor::ClearForeignLinks);
    TextMarkupLinkVisitor unchanged(&none, tag02 + QStringLiteral("<lnk=http://x.org/|>web"));
    QVERIFY(unchanged.parse());
    // Without a tmsrl link there is nothing to clear, and the reader must report no change even
    // though it walked the same way.
    QVERIFY(!unchanged.changed());
}

void TestTextMarkup::linkVisitorOtherKinds()
{
    ProjectVisitor visitor(ProjectVisitor::CollectReferences);
    TextMarkupLinkVisitor reader(&visitor, tag02 + QStringLiteral("<lnk=tmsrl://p1.wpml|>a<lnk=tmsrl://p2.wpml|>b"));
    QVERIFY(reader.parse());
    QVERIFY(!reader.rewrites());
    // This kind only reads: the names come in the order of the text, without the scheme and the
    // closing "|".
    QCOMPARE(visitor.results(), (QStringList{QStringLiteral("p1.wpml"), QStringLiteral("p2.wpml")}));
}

void TestTextMarkup::glyphCollector()
{
    GlyphCollector collector;
    TextMarkupGlyphCollector reader(tag02 + QStringLiteral("<f=Times%20New%20Roman>ab&#233;<b=1>ba&#10;<i=1 b=0>c"), &collector);
    QVERIFY(reader.parse());
    // The reader's own output stays empty because the characters go to the collector instead.
    QCOMPARE(reader.output(), QString());
    // The family is decoded and put in lower case to make the key. Characters are filed by style
    // as well, so "a" and "b" appear under both regular and bold, in the order they were first
    // met.
    QCOMPARE(collector.glyphs(GlyphCollector::Regular).value(QStringLiteral("times new roman")),
             QStringLiteral("abé"));
    QCOMPARE(collector.glyphs(GlyphCollector::Bold).value(QStringLiteral("times new roman")),
             QStringLiteral("ba"));
    QCOMPARE(collector.glyphs(GlyphCollector::Italic).value(QStringLiteral("times new roman")),
             QStringLiteral("c"));
}

// Creates the application object before the tests run; the documents need it for their fonts and
// layout.
QTEST_MAIN(TestTextMarkup)
#include "test_textmarkup.moc"
