// The text component's page-data record and its HTML, checked with the
// independent parsers and node.
#include "components/text/TmsrlDataText.h"
#include "model/generation/GenerationContext.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"

#include "TestTools.h"

#include "core/locale/Translators.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The members are built in the order they are declared: the context takes the address of the
// generation and the stream that of the context, so reordering them would hand out pointers to
// objects not yet constructed. A new TextBuild gives a test its own stream, whose buffers hold
// only what that test wrote.
struct TextBuild
{
    ProjectGeneration generation;
    GenerationContext context;
    GenerationStream stream;
    TextBuild()
        : generation(nullptr, QStringLiteral("/out"), true)
        , context(&generation)
        , stream(&context, QStringLiteral("home.wpml"))
    {
        // The same code under which textComponent() stores its markup, so the page's language and
        // the component's text match.
        stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
        stream.setMessageLanguage(QStringLiteral("en"));
    }
};

// Gives a component of a known size with one English text. The positions and sizes expected by
// boxStyleAndDiv() and blogButton() are worked out from this width and height, so changing the
// defaults changes those expectations.
std::unique_ptr<TmsrlDataText> textComponent(const QString &markup, int width = 200, int height = 100)
{
    auto data = std::make_unique<TmsrlDataText>();
    data->setSize(QSize(width, height));
    data->languageData(QStringLiteral("en"), true)->setText(markup);
    return data;
}

// The value of a page-data line, as an XML reader reads it.
QString dataLine(const QString &data, const QString &name)
{
    // The record is a fragment, so it gets a <page> root before parsing. Only the first object's
    // direct children are searched, and the first one with the name wins. Unreadable data and a
    // missing line give marker texts instead of an empty string, which a failed comparison could
    // not tell from an empty value.
    QDomDocument document;
    if (!document.setContent(QStringLiteral("<page>") + data + QStringLiteral("</page>")))
        return QStringLiteral("<unreadable>");
    const QDomElement line = document.documentElement().firstChildElement().firstChildElement(name);
    return line.isNull() ? QStringLiteral("<missing>") : line.attribute(QStringLiteral("v"));
}

} // namespace

// Most slots build a component, let it write into a TextBuild and then compare the stream's
// buffers; optionText() and marqueeTiming() ask the component directly. The slots ending in _data
// feed the rows of the slot with the same name. Strings are matched exactly, so spacing, letter
// case and the order of attributes in the output are part of what is fixed here.
class TestTextOutput : public QObject
{
    Q_OBJECT
private slots:
    void optionText_data();
    void optionText();
    void marqueeTiming_data();
    void marqueeTiming();
    void dataRecord();
    void passwordProtectedPage();
    void disabledStream();
    void boxStyleAndDiv_data();
    void boxStyleAndDiv();
    void marqueeElement();
    void linkRules();
    void blogButton();
    void htmlParses();
    void blogDeclarationRunsInNode();
};

void TestTextOutput::optionText_data()
{
    QTest::addColumn<int>("margin");
    QTest::addColumn<bool>("marquee");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("text");
    QTest::newRow("defaults") << 0 << false << 10 << 0 << true << "margin=0,orientation=0,hide_scroll_auto=1,";
    // The two marquee entries appear only while the marquee is on, and they sit between the margin
    // and the orientation.
    QTest::newRow("horizontal marquee") << 5 << true << 25 << 1 << false
                                        << "margin=5,marquee=1,marquee-speed=25,orientation=1,hide_scroll_auto=0,";
    QTest::newRow("speed below 1 written as 1") << 0 << true << 0 << 0 << true
                                                << "margin=0,marquee=1,marquee-speed=1,orientation=0,hide_scroll_auto=1,";
    // Orientation is written even with the marquee off, while the speed is left out, so a stored
    // direction survives in the record.
    QTest::newRow("stored orientation without marquee") << 0 << false << 10 << 1 << true
                                                        << "margin=0,orientation=0,hide_scroll_auto=1,";
}

void TestTextOutput::optionText()
{
    QFETCH(int, margin);
    QFETCH(bool, marquee);
    QFETCH(int, speed);
    QFETCH(int, orientation);
    QFETCH(bool, hide);
    QFETCH(QString, text);
    TmsrlDataText data;
    data.areaStyle().textMargin = margin;
    data.areaStyle().marquee = marquee;
    data.areaStyle().marqueeSpeed = speed;
    data.areaStyle().orientation = orientation;
    data.areaStyle().hideScrollbarAutomatically = hide;
    // The whole string is compared, with its order and its trailing comma.
    QCOMPARE(data.optionText(), text);
}

// For speeds up to 10 the amount divided by the delay gives the speed back: 1 / 0.2 = 5. The
// amount is a whole number, so 25 at a delay of 0.1 is expected as 2, not 2.5 or a rounded 3, and
// the real pace is then 20.
void TestTextOutput::marqueeTiming_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("delay");
    QTest::newRow("25") << 25 << 2 << "0.1";
    QTest::newRow("10") << 10 << 1 << "0.1";
    QTest::newRow("5") << 5 << 1 << "0.2";
    // The delay is text, so its format counts too: a third is cut to three digits, and a whole
    // second is "1" without a decimal point.
    QTest::newRow("3") << 3 << 1 << "0.333";
    QTest::newRow("1") << 1 << 1 << "1";
    QTest::newRow("0 counts as 1") << 0 << 1 << "1";
    QTest::newRow("negative counts as 1") << -7 << 1 << "1";
}

void TestTextOutput::marqueeTiming()
{
    QFETCH(int, speed);
    QFETCH(int, amount);
    QFETCH(QString, delay);
    // Both outputs start with values no row expects, so a call that left one of them unset would
    // fail.
    int gotAmount = 0;
    QString gotDelay;
    TmsrlDataText::marqueeTiming(speed, &gotAmount, &gotDelay);
    QCOMPARE(gotAmount, amount);
    QCOMPARE(gotDelay, delay);
}

void TestTextOutput::dataRecord()
{
    TextBuild build;
    // The second tag names only a size and a link, so the bold of the first must carry over to it.
    // The two line breaks end the linked run, and "x" must then start a run without the link.
    auto data = textComponent(QStringLiteral("<tmsrl_text_02><s=12 b=1>Hi<s=9 lnk=http://x.org/|>there&#10;&#10;x"));
    data->setBlogEnabled(true);
    data->setBlogId(QStringLiteral("blog1"));
    data->writeDataXml(&build.stream, 3);
    const QString out = build.stream.dataBuffer();
    QVERIFY(out.startsWith(QStringLiteral("<object class='WebCompTextData'>")));
    // Each run is written with its full set of properties, and the sizes grow by 4/3: 12 becomes
    // 16 and 9 becomes 12. dataLine() has already decoded the XML, so a literal &#10; here means
    // that the record escaped the ampersand. A line break is added after the last run.
    QCOMPARE(dataLine(out, QStringLiteral("text")),
             QStringLiteral("<f=Arial s=16 a=left c=#000000 b=1 i=0 u=0 y=0 >Hi"
                            "<f=Arial s=12 a=left c=#000000 b=1 i=0 u=0 y=0 lnk=http://x.org/| >there&#10;"
                            "&#10;<f=Arial s=12 a=left c=#000000 b=1 i=0 u=0 y=0 >x&#10;"));
    QCOMPARE(dataLine(out, QStringLiteral("text_opt")), QStringLiteral("margin=0,orientation=0,hide_scroll_auto=1,"));
    // No colour was set, so this is the component's starting value, written as six hex digits
    // without a leading #.
    QCOMPARE(dataLine(out, QStringLiteral("lnk1_col")), QStringLiteral("0000ff"));
    QCOMPARE(dataLine(out, QStringLiteral("blog_enabled")), QStringLiteral("1"));
    QCOMPARE(dataLine(out, QStringLiteral("blog_col_but_gloss")), QStringLiteral("80a5b7"));
    QCOMPARE(dataLine(out, QStringLiteral("id_blog")), QStringLiteral("blog1"));
    QCOMPARE(dataLine(out, QStringLiteral("optim_text_adjust")), QStringLiteral("0"));
    // Names in their order, then the background and the end of the record.
    const QStringList names = {"text", "text_opt", "lnk1_col", "lnk1_u", "lnk2_col", "lnk2_u", "blog_enabled",
                               "blog_col_but_bg1", "blog_col_but_gloss", "blog_col_but_text", "blog_3d_effect",
                               "blog_but_shadow", "id_blog", "blog_form_has_url", "optim_text_adjust", "bg_img"};
    // Each search starts at the previous hit. A name that is missing, or stands only before that
    // hit, gives -1, which is below any position, so one check covers both absence and wrong
    // order.
    qsizetype at = 0;
    for (const QString &name : names) {
        // The bracket and the " v=" keep a short name from matching a longer one: "<text v=" is
        // not found in "<text_opt v=".
        const qsizetype found = out.indexOf(QLatin1Char('<') + name + QStringLiteral(" v="), at);
        QVERIFY2(found >= at, qPrintable(name));
        at = found;
    }
    QVERIFY(out.trimmed().endsWith(QStringLiteral("</object>")));
    // The hidden copy drops fonts and sizes but keeps the link as an anchor. The bar that ends the
    // stored link does not reach the href, and line breaks turn into spaces.
    QCOMPARE(build.stream.hiddenHtml(), QStringLiteral("Hi <a href=\"http://x.org/\">there</a> x  <br>"));

    // The record is well-formed inside a root element.
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    // The dash makes xmllint read standard input, and --noout leaves the exit code as the result.
    // Without an XML declaration the bytes are taken as UTF-8, which is what is passed.
    const auto result = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("-")},
                                       (QStringLiteral("<page>") + out + QStringLiteral("</page>")).toUtf8());
    QCOMPARE(result.exitCode, 0);
}

void TestTextOutput::passwordProtectedPage()
{
    TextBuild build;
    // The flag has to be set before writing, since the component decides while it writes whether
    // to add the hidden copy.
    build.stream.setPasswordProtected(true);
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>secret"));
    data->writeDataXml(&build.stream, 1);
    QVERIFY(build.stream.hiddenHtml().isEmpty());
    // Only the plain copy is left out; the data record still carries the text.
    QVERIFY(dataLine(build.stream.dataBuffer(), QStringLiteral("text")).contains(QStringLiteral("secret")));
}

void TestTextOutput::disabledStream()
{
    TextBuild build;
    build.stream.setEnabled(false);
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>x"));
    // With the blog on, an enabled stream would get a load script line and have the BLOG kind
    // marked, as blogButton() shows. So all the outputs checked below have a reason to fill up if
    // the disabled state were ignored.
    data->setBlogEnabled(true);
    data->writeDataXml(&build.stream, 1);
    data->writeHtml(&build.stream, 1);
    QVERIFY(build.stream.dataBuffer().isEmpty());
    QVERIFY(build.stream.htmlBuffer().isEmpty());
    QVERIFY(build.stream.loadScript().isEmpty());
    QVERIFY(!build.stream.isKindUsed(QStringLiteral("BLOG")));
}

// From the default box of 200 by 100, the left and right paddings leave 200 - 2 - 2 = 196 and the
// top padding leaves 100 - 2 = 98. A shadow moves the text 6 pixels down and right but does not
// change its size.
void TestTextOutput::boxStyleAndDiv_data()
{
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<QString>("style");
    QTest::newRow("no shadow") << false
                               << "position:absolute;top:0px;left:0px;z-index:10;width:196px;height:98px;"
                                  "padding-left:2px;padding-right:2px;padding-top:2px;";
    QTest::newRow("shadow") << true
                            << "position:absolute;top:6px;left:6px;z-index:10;width:196px;height:98px;"
                               "padding-left:2px;padding-right:2px;padding-top:2px;";
}

void TestTextOutput::boxStyleAndDiv()
{
    QFETCH(bool, shadow);
    QFETCH(QString, style);
    TextBuild build;
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>plain"));
    data->background().setShadow(shadow);
    data->writeHtml(&build.stream, 1);
    const QString html = build.stream.htmlBuffer();
    QVERIFY2(html.contains(QStringLiteral("<div style=\"") + style
                           + QStringLiteral("overflow:auto;word-wrap:break-word;\" >")),
             qPrintable(html));
    // A text without a link gets neither the class nor any style rules; linkRules() checks the
    // opposite case.
    QVERIFY(!html.contains(QStringLiteral("class=\"pvCSStext")));
    QVERIFY(build.stream.styleSheet().isEmpty());
}

void TestTextOutput::marqueeElement()
{
    TextBuild build;
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>news"));
    data->areaStyle().marquee = true;
    data->areaStyle().orientation = 1;
    // Speed 25 must come out as amount 2 and delay 0.1, the same pair marqueeTiming() expects, and
    // orientation 1 as direction "left".
    data->areaStyle().marqueeSpeed = 25;
    data->writeHtml(&build.stream, 1);
    const QString html = build.stream.htmlBuffer();
    QVERIFY2(html.contains(QStringLiteral("<MARQUEE direction=\"left\" SCROLLAMOUNT=\"2\" SCROLLDELAY=\"0.1\" style=\"")),
             qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("\" onmouseover=\"this.stop()\" onmouseout=\"this.start()\" >")));
    // The text's span and div must close before the marquee does, so the moving element holds the
    // whole text.
    QVERIFY(html.contains(QStringLiteral("news</span></div></MARQUEE>")));
}

void TestTextOutput::linkRules()
{
    TextBuild build;
    auto data = textComponent(QStringLiteral("<tmsrl_text_02><lnk=http://x.org/|>go"));
    // The colours have a different value in each byte, so swapped channels would show in the
    // rules.
    data->areaStyle().normalLinkColor.setColor(QColor(0x12, 0x34, 0x56));
    data->areaStyle().overLinkColor.setColor(QColor(0xab, 0xcd, 0xef));
    // Only the hover underline is switched off; the underline of the other two states stays at its
    // default and is expected in the sheet.
    data->areaStyle().overLinkUnderlined = false;
    data->writeHtml(&build.stream, 1);
    // The component's own id is part of the class name, so the link colours of one text do not
    // reach another on the same page.
    const QString cls = QStringLiteral(".pvCSStext") + data->unid();
    // The order matters as well: the three selectors have equal weight, so a browser lets the last
    // matching one win, and a hover rule placed before the others would have no effect.
    QCOMPARE(build.stream.styleSheet(),
             cls + " A:link{color:#123456;text-decoration:underline;}\n" + cls
                 + " A:visited{color:#123456;text-decoration:underline;}\n" + cls
                 + " A:hover {color:#abcdef;text-decoration:none;}\n");
    QVERIFY(build.stream.htmlBuffer().contains(QStringLiteral("class=\"pvCSStext") + data->unid() + QStringLiteral("\">")));
}

void TestTextOutput::blogButton()
{
    TextBuild build;
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>x"), 300, 200);
    data->setBlogEnabled(true);
    data->setBlogButtonShadow(false);
    data->setBlogId(QStringLiteral("blog1"));
    data->writeHtml(&build.stream, 1);
    QVERIFY(build.stream.isKindUsed(QStringLiteral("BLOG")));
    // The label's length decides the size: E = 6 × its characters.
    const QString label = QStringLiteral("(*) ") + translateForLanguage("WebCommonMessages", "label_message(s)", QStringLiteral("en"));
    const int e = 6 * int(label.size());
    const QString html = build.stream.htmlBuffer();
    // The button sits below the box, right-aligned with a 2 pixel gap. A label of 20 characters
    // gives e = 120, a width of 148 and a left of 300 - 148 - 2 = 150.
    const QString expected = QStringLiteral("<div style=\"position:absolute;top:200px;left:%1px;z-index:10;width:%2px;"
                                            "height:15px;margin:2px;\">")
                                 .arg(300 - (e + 28) - 2)
                                 .arg(e + 28);
    QVERIFY2(html.contains(expected), qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("button-") + data->unid() + QStringLiteral("-div0")));
    // The declaration ties the blog id to the div just checked. Its last argument follows the
    // form's URL setting, here left at its default; blogDeclarationRunsInNode() covers false.
    QVERIFY(build.stream.loadScript().contains(QStringLiteral("PV_blog_declare('blog1','button-") + data->unid()
                                               + QStringLiteral("-div0',true)\n")));

    // With the shadow the button moves 6 pixels up and left.
    TextBuild shadowed;
    data->setBlogButtonShadow(true);
    // The same component is written into a second build, so the button without a shadow is not in
    // the text searched.
    data->writeHtml(&shadowed.stream, 1);
    // The 8 is the 2 pixel gap plus the 6 pixel shift: with a label of 20 characters the left goes
    // from 150 to 144.
    QVERIFY(shadowed.stream.htmlBuffer().contains(QStringLiteral("top:194px;left:%1px;").arg(300 - (e + 28) - 8)));
}

void TestTextOutput::htmlParses()
{
    // The same component with a harmless text, for the tags every text writes.
    TextBuild plain;
    auto harmless = textComponent(QStringLiteral("<tmsrl_text_02>x"));
    harmless->setBlogEnabled(true);
    harmless->writeHtml(&plain.stream, 1);
    TextBuild build;
    // The markup puts quotes, angle brackets and an ampersand into the font name, the text and the
    // link, partly percent-encoded and partly as character references, and ends with a tag that
    // never closes. None of it may turn into a tag of the page.
    auto data = textComponent(QStringLiteral("<tmsrl_text_02><f=A%22B%3C%3E s=12 c=#ff0000>\"x\" &#60;&#62;&#10;&#10;"
                                             "<lnk=http://x.org/?a=1&b=%22|>link<unclosed"));
    data->setBlogEnabled(true);
    data->writeHtml(&build.stream, 1);
    const QString html = build.stream.htmlBuffer();
    const QString python = TestTools::python3();
    REQUIRE_TOOL(python);
    // Every start tag the parser sees must be one we wrote on purpose.
    const QString script = QStringLiteral(
        "import sys\n"
        "from html.parser import HTMLParser\n"
        "allowed={'div','span','a','br','canvas','img','marquee','p','table','tr','td','script'}\n"
        "class P(HTMLParser):\n"
        "  def __init__(s):\n"
        "    super().__init__(); s.bad=[]\n"
        "  def handle_starttag(s,t,a):\n"
        "    if t not in allowed: s.bad.append(t)\n"
        "p=P(); p.feed(sys.stdin.read()); p.close()\n"
        "print(','.join(p.bad)); sys.exit(1 if p.bad else 0)\n");
    // The program goes in as an argument and the page on standard input. The parser reports tag
    // names in lower case, so MARQUEE matches the list. Unexpected names are printed and set exit
    // code 1, and the check below shows them in its message.
    const auto result = TestTools::run(python, {QStringLiteral("-c"), script}, html.toUtf8());
    QVERIFY2(result.exitCode == 0, result.out.constData());
    // The parser's list allows script, so one smuggled in by the text would pass it. Comparing the
    // count with that of the plain component closes this gap.
    QCOMPARE(html.count(QStringLiteral("<script")), plain.stream.htmlBuffer().count(QStringLiteral("<script")));
    QVERIFY(!html.contains(QStringLiteral("<unclosed")));
}

void TestTextOutput::blogDeclarationRunsInNode()
{
    TextBuild build;
    auto data = textComponent(QStringLiteral("<tmsrl_text_02>x"));
    data->setBlogEnabled(true);
    data->setBlogFormHasUrl(false);
    // The id holds an apostrophe, a backslash, a double quote and a closing script tag. The
    // declaration puts the id in single quotes, so an unescaped apostrophe would end the argument
    // early and the eval in node would fail.
    data->setBlogId(QStringLiteral("it's\\\"</script>"));
    data->writeHtml(&build.stream, 1);
    REQUIRE_TOOL(QStringLiteral("node"));
    const QString script = QStringLiteral(
        "var calls=[];\n"
        "function PV_blog_declare(id,ref,url){calls.push([id,ref,url]);}\n"
        "var PV_declare=function(){},PV_div_offset=function(){},PV_bg=function(){},PV_but=function(){},"
        "PV_drawBackground=function(){},PV_canvas_bg=function(){};\n"
        "var lines=%1;\n"
        "for (var i=0;i<lines.length;i++){ if (lines[i].indexOf('PV_blog_declare')===0) eval(lines[i]); }\n"
        "if (calls.length!==1) throw new Error('calls '+calls.length);\n"
        "if (calls[0][0]!==%2) throw new Error('id '+calls[0][0]);\n"
        "if (calls[0][1]!=='button-%3-div0') throw new Error('ref '+calls[0][1]);\n"
        "if (calls[0][2]!==false) throw new Error('url');\n");
    // Each line of the load script becomes a JSON string, and a JSON array is also a valid
    // JavaScript expression. Node thus receives the lines unchanged and evaluates only those that
    // begin with the blog declaration, so the declaration has to fit on one line.
    QJsonArray lines;
    for (const QString &line : build.stream.loadScript().split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(line);
    // All three values go into one arg() call, so a percent sequence inside a script line is not
    // taken for a placeholder. A JSON document holds an array or an object, not a bare string, so
    // the id is wrapped in an array and its two brackets are cut off again.
    const QString filled = script.arg(QString::fromUtf8(QJsonDocument(lines).toJson(QJsonDocument::Compact)),
                                      QString::fromUtf8(QJsonDocument(QJsonArray{data->blogId()}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                                      data->unid());
    const auto result = TestTools::run(QStringLiteral("node"), {QStringLiteral("-e"), filled});
    // Any failed comparison in the script throws, which makes node exit with a non-zero code and
    // leave the message on its error output.
    QVERIFY2(result.exitCode == 0, result.err.constData());
}

QTEST_MAIN(TestTextOutput)
#include "test_textoutput.moc"
