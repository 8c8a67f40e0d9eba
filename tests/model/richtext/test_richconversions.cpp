/*
 * Checks the conversions around stored rich text: saving and loading as XML, parsing into
 * characters, turning markup into HTML, wrapping it anew for a box, and moving between text styles
 * and character formats. Most cases start from a content object holding markup and a separate list
 * of links; the markup refers to a link by its index in that list. Parsing, HTML output and reflow
 * each combine the two in their own way, and the tests pin down when a link is kept, replaced or
 * dropped. Expected font tags use the 20 pixel test font.
 */
#include "model/color/ColorPalette.h"
#include "model/link/HyperLink.h"
#include "model/text/RichCharList.h"
#include "model/text/RichTextContent.h"
#include "model/text/StyledMarkup.h"
#include "model/text/TextStyle.h"

#include "RichTextTestFont.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// The opening value decides the link's target in HTML: in the html rows, -1 gives target="_blank"
// and 0 gives no target.
HyperLink webLink(const QString &url, int opening)
{
    HyperLink link;
    link.setExternalUrl(url);
    link.setOpening(opening);
    return link;
}

RichTextContent::LinkList twoLinks()
{
    RichTextContent::LinkList links;
    links.append(webLink(QStringLiteral("http://a.example/"), -1));
    links.append(webLink(QStringLiteral("http://b.example/"), 0));
    return links;
}

QString fontTag()
{
    return QStringLiteral("<font STYLE=\"font-size:20px;color:000000;font-family:%1;\">").arg(RichTextTestFont::family());
}

} // namespace

class TestRichConversions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RichTextTestFont::family(); }
    void storedForm();
    void parseResolvesLinksAgainstACopy();
    void html_data();
    void html();
    void reflow();
    void reflowWithAFormat();
    void styled();
    void formatsAndTextStyles();
};

void TestRichConversions::storedForm()
{
    RichTextContent fresh;
    QCOMPARE(fresh.toXml(QStringLiteral("content")),
             QStringLiteral("<content>\n  <links>\n  </links>\n  <text val=\"\"/>\n"
                            "  <exceeding_text val=\"false\"/>\n  <valid_text val=\"true\"/>\n</content>\n"));

    RichTextContent content;
    // The markup holds "<", "&" and quotes, which the XML has to escape for the text to come back
    // unchanged.
    content.setText(QStringLiteral("<a href=\"1\">x</a>\"&<br>"), twoLinks());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.xml"));
    QVERIFY(content.saveFile(path, QStringLiteral("content")));
    RichTextContent back;
    QVERIFY(back.loadFile(path, QStringLiteral("content")));
    QCOMPARE(back.text(), content.text());
    QCOMPARE(back.links().count(), 2);
    QCOMPARE(back.links().at(1).url(), QStringLiteral("http://b.example/"));
    QVERIFY(back.isEqual(content));

    // Setting a text without a list empties the links, so indexes in new markup cannot point at
    // old entries.
    content.setText(QStringLiteral("plain"));
    QCOMPARE(content.links().count(), 0);

    // The outside check comes last, so the comparisons above have run whatever happens when the
    // tool is missing. The temporary directory, and the file in it, live until the end of the
    // function.
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);
}

void TestRichConversions::parseResolvesLinksAgainstACopy()
{
    RichTextContent content;
    RichTextContent::LinkList links = twoLinks();
    links.append(HyperLink()); // not set
    content.setText(QStringLiteral("<a href=\"0\">a</a><a href=\"2\">b</a><a href=\"1\">c"), links);

    RichCharList chars;
    RichTextContent::LinkList copy;
    // One entry is already in the list, so the count of 3 below shows that parsing replaces its
    // contents and does not append.
    copy.append(HyperLink());
    content.parse(chars, &copy);
    QCOMPARE(copy.count(), 3);
    QCOMPARE(chars.at(0)->format().link(), 0);
    QCOMPARE(chars.at(1)->format().link(), -1);
    QCOMPARE(chars.at(2)->format().link(), 1);

    // chars still holds links 0 and 1 from the parse before, so finding -1 throughout also shows
    // that parsing refills the list from the start.
    content.parse(chars);
    for (int i = 0; i < chars.count(); ++i)
        QCOMPARE(chars.at(i)->format().link(), -1);
    QCOMPARE(content.plainText(), QStringLiteral("abc"));
}

void TestRichConversions::html_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QString>("html");
    const QString a0 = QStringLiteral("<a style='text-decoration:none' href=\"http://a.example/\" target=\"_blank\" >");
    const QString a1 = QStringLiteral("<a style='text-decoration:none' href=\"http://b.example/\" >");
    // Index 10 has no entry and keeps its tag as written; it must not be taken for index 1
    // followed by a "0".
    QTest::newRow("links replaced, others kept")
        << "<a href=\"0\">x</a><a href=\"1\">y</a><a href=\"10\">z</a>" << 0 << false
        << a0 + "x</a>" + a1 + "y</a><a href=\"10\">z</a>";
    QTest::newRow("margin") << "x" << 12 << false << "<div style='margin:12px'>x</div>";
    // A wrap point and the hidden blank after it make one blank together, not two, and the cut
    // mark stays in the text.
    QTest::newRow("breaks become blanks without cut")
        << "<div align=\"left\">a<br w><nd:&nbsp;>b<br>c<end>d</div>" << 0 << false
        << "<div align=\"left\">a b c<end>d</div>";
    // With cutting, a wrap point becomes a real break and its hidden blank goes. The text after
    // the cut mark is dropped, but the closing div is kept so that the block stays balanced.
    QTest::newRow("cut at the cut point")
        << "<div align=\"left\">a<br w><nd:&nbsp;>b<br>c<end>d</div>" << 0 << true
        << "<div align=\"left\">a<br>b<br>c</div>";
    // In a justified block, fixed blanks and wrap points become plain blanks, which lets the
    // browser spread the words itself. The left-aligned block keeps its fixed blank and gets a
    // break.
    QTest::newRow("justified blocks")
        << "<div align=\"justify\">a&nbsp;b<br w>c</div><div align=\"left\">d&nbsp;e<br w>f</div>" << 0 << true
        << "<div align=\"justify\">a b c</div><div align=\"left\">d&nbsp;e<br>f</div>";
}

void TestRichConversions::html()
{
    QFETCH(QString, markup);
    QFETCH(int, margin);
    QFETCH(bool, cut);
    QFETCH(QString, html);
    RichTextContent content;
    content.setText(markup, twoLinks());
    QCOMPARE(content.toHtml(nullptr, margin, cut), html);
}

void TestRichConversions::reflow()
{
    const QString text = fontTag() + QStringLiteral("aa&nbsp;bb&nbsp;cc</font>");
    RichTextContent content;
    content.setText(QStringLiteral("<div align=\"left\">") + text + QStringLiteral("</div>"), twoLinks());

    content.reflow(QRect(0, 0, 1000, 1000), true);
    QVERIFY(content.isValidText());
    QVERIFY(!content.isExceedingText());
    QCOMPARE(content.text(), QStringLiteral("<div align=\"left\">") + fontTag() + "aa&nbsp;bb&nbsp;cc</font></div>");

    const QFontMetrics metrics(RichTextTestFont::font(20));
    const int column = metrics.horizontalAdvance(QChar(u'a'));
    const int line = metrics.ascent() + metrics.descent();
    // Room for two characters across and two lines down, with a pixel to spare each way. "aa" and
    // "bb" take the two lines and their following blanks are hidden; "cc" would be a third line,
    // so the cut falls before it.
    content.reflow(QRect(0, 0, column * 2 + 1, line * 2 + 1), true);
    QVERIFY(content.isExceedingText());
    QCOMPARE(content.text(), QStringLiteral("<div align=\"left\">") + fontTag()
                                 + "aa<br w><nd:&nbsp;>bb<br w><nd:&nbsp;></font><end>" + fontTag() + "cc</font></div>");
    QCOMPARE(content.links().count(), 2);

    // Links are dropped from the markup unless asked for; the list stays.
    content.setText(QStringLiteral("<a href=\"0\">") + text + QStringLiteral("</a>"), twoLinks());
    content.reflow(QRect(0, 0, 1000, 1000), false);
    QVERIFY(!content.text().contains(QStringLiteral("<a href")));
    QCOMPARE(content.links().count(), 2);
    // The reflow above removed the link from the markup, so the text has to be set again before
    // the other case.
    content.setText(QStringLiteral("<a href=\"0\">") + text + QStringLiteral("</a>"), twoLinks());
    content.reflow(QRect(0, 0, 1000, 1000), true);
    QVERIFY(content.text().contains(QStringLiteral("<a href=\"0\">")));
}

void TestRichConversions::reflowWithAFormat()
{
    RichTextContent content;
    content.setText(QStringLiteral("<a href=\"0\">ab</a>"), twoLinks());
    RichCharFormat format(RichTextTestFont::font(20), Qt::red);
    format.setLink(1);
    // The given format replaces what the markup says, link included: index 0 becomes 1, and 132
    // centres the paragraph.
    content.reflow(QRect(0, 0, 1000, 1000), true, format, 132);
    QCOMPARE(content.text(), QStringLiteral("<div align=\"center\"><a href=\"1\"><font STYLE=\"font-size:20px;"
                                            "color:ff0000;font-family:%1;\">ab</font></a></div>")
                                 .arg(RichTextTestFont::family()));
    // Leaving out the alignment gives a div without align, although the text was centred by the
    // call before.
    content.reflow(QRect(0, 0, 1000, 1000), true, format);
    QVERIFY(content.text().startsWith(QStringLiteral("<div><a href=\"1\">")));
}

void TestRichConversions::styled()
{
    TextStyle style;
    style.setBold(true);
    style.setSize(14);
    ColorPalette palette;
    palette.setDefaultColors();
    // The colour is written with "#" here, while the reflowed markup above has it without; the
    // reader takes both forms.
    QCOMPARE(styledMarkup(QStringLiteral("caf\u00e9 & co"), style, palette),
             QStringLiteral("<font STYLE=\"font-weight:bold;font-size:14px;color:#000000;font-family:Arial;\">"
                            "caf&#233;&nbsp;&#38;&nbsp;co</font>"));
    QVERIFY(styledMarkup(QString(), style, palette).isNull());
    QVERIFY(styledMarkup(QStringLiteral("x"), style, palette, true).isNull());

    // Read back as rich text: the style's font and the text, blanks included.
    RichTextContent content;
    content.setText(styledMarkup(QStringLiteral("caf\u00e9 & co"), style, palette));
    RichCharList chars;
    content.parse(chars);
    QCOMPARE(chars.plainText(), QStringLiteral("caf\u00e9 & co"));
    QCOMPARE(chars.at(0)->format().font().weight(), int(QFont::Bold));
    QCOMPARE(chars.at(0)->format().font().pixelSize(), 14);
}

void TestRichConversions::formatsAndTextStyles()
{
    TextStyle style;
    style.setFamily(RichTextTestFont::family());
    style.setItalic(true);
    style.setUnderline(true);
    style.setSize(26);
    style.setColor(TmsrlColor(QColor(10, 20, 30)));
    RichCharFormat format;
    format.setLink(4);
    // The link is set before the style is applied, to show that taking over font and colour leaves
    // it alone.
    format.setFromTextStyle(style);
    QCOMPARE(format.link(), 4);
    QCOMPARE(format.color(), QColor(10, 20, 30));
    QCOMPARE(format.font().pixelSize(), 26);
    QVERIFY(format.font().italic() && format.font().underline());
    QCOMPARE(format.font().weight(), int(QFont::Normal));

    const TextStyle back = format.toTextStyle();
    QCOMPARE(back.family(), style.family());
    QCOMPARE(back.size(), 26.0);
    QVERIFY(back.italic() && back.underline() && !back.bold());
    QCOMPARE(back.color().toQColor(), QColor(10, 20, 30));

    // Sizes from rich text are kept below the styles' minimum.
    const RichCharFormat small(RichTextTestFont::font(5, true), Qt::black);
    QCOMPARE(small.toTextStyle().size(), 5.0);
    QVERIFY(small.toTextStyle().bold());
}

QTEST_MAIN(TestRichConversions)
#include "test_richconversions.moc"
