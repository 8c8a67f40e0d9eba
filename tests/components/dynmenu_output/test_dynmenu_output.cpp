// What a dynamic menu writes into the generated site: its page-data object,
// its HTML table with the mouse handlers, and the declaration in the page's
// load script; checked as text, with xmllint, python3's html.parser and node.

#include "../dynmenu_support/DynMenuFixtures.h"

#include "StandInRuntime.h"
#include "model/color/ColorPalette.h"
#include "TestTools.h"
#include "core/web/HtmlText.h"
#include "model/generation/GenerationStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

using namespace DynMenuFixtures;

namespace {

// A, A1, A2 in the bar's first cell and B in the extension, with sizes set
// as a layout would have left them.
void prepareBarWithExtension(TmsrlDataDynMenu &menu)
{
    // The list of entries is flat, in the order A, A1, A2, B, so indexes 0 to 3 below name them in
    // that order. The expected texts of many tests rest on the numbers set here; changing one
    // means working those texts out again.
    fillABExample(menu);
    menu.geometry().pos = QPoint(10, 20);
    menu.setSize(QSize(200, 30));
    // The two heights feed different results: page data carries 14 and 12 as they are, while the
    // script adds 6 to each, giving 20 for a vertical row and 18 for a sub-menu row.
    menu.menuGraphics().heightRootMenu = 14;
    menu.menuGraphics().heightSubMenu = 12;
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    QList<DynMenuItem> &items = entries->items();
    // The bar's size for A is this width plus 6, so 60 becomes 66 in root_sizes and also moves the
    // next cell's anchor from x 10 to x 76. B gets no root width, which is why it comes out as 0
    // in page data and 6 in the script when it is shown in the bar.
    items[0].setRootWidth(60);
    // The width of the sub-menu that A opens. Page data writes it on the entries inside that
    // sub-menu, so A1 and A2 both show 130 and not the 120 set on themselves below.
    items[0].setSubWidth(130);
    items[1].setSubWidth(120);
    items[2].setSubWidth(120);
    items[3].setSubWidth(120);
    // Index of the last root entry shown in the bar: 0 shows A and leaves B to the extension, 1
    // shows both, -1 shows none.
    entries->setIndexVisibleTopMenu(0);
    // Written as the menu_width of the root entries moved to the extension, so B shows 90 there
    // instead of its own 120.
    entries->setSubExtWidth(90);
}

// The width the sub-menu script is given for an entry of a sub-menu whose
// rows are height high: its label's, as the layout measures it.
int scriptWidth(const TmsrlDataDynMenu &menu, const QString &label, int height)
{
    // A node of its own, outside the menu's tree, is enough because the label, the graphics
    // settings and the row height are the inputs here. Expected widths are thus measured on the
    // machine running the test, not fixed as numbers that would change with its fonts.
    DynMenuNode node;
    node.setItem(DynMenuItem(label));
    return node.labelWidth(menu.menuGraphics(), false, DynMenuTree::maxSubMenuWidth, height);
}

// Names of the elements that open at the start of a line, in order. Closing tags do not match
// because a slash follows their bracket: an object line, a label line and a closing object line
// give just "object" and "label".
QStringList dataNames(const QString &data)
{
    QStringList names;
    // Multiline mode lets the caret match after each line break; without it only the first line of
    // the data could be found. A space or a closing bracket must follow the name, so a tag with a
    // slash straight after its name is skipped.
    static const QRegularExpression line(QStringLiteral("^<([A-Za-z_0-9]+)[ >]"),
                                         QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(data); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// Result of parseHtml. When ok is false, error holds either the interpreter's error output or the
// JSON listing the unbalanced tags, ready to be shown by QVERIFY2.
struct HtmlFacts {
    bool ok = false;
    QStringList onmouseover; // decoded as a browser reads the attributes
    QString error;
};

// python3's html.parser: the attribute values as a browser decodes them, and
// whether table, tr, td and a open and close in balance.
HtmlFacts parseHtml(const QString &html)
{
    // Balance is checked with a stack of the open table, td, a, div and script tags. A closing tag
    // that does not match the top goes to "bad" and leaves the stack alone; whatever remains at
    // the end is "open". Rows are not tracked, since the horizontal table ends without closing its
    // row, which HTML allows. The parser treats script content as raw text up to the closing
    // script tag, so such a tag inside a string would upset the balance.
    const QString script = QStringLiteral(R"PY(
import sys, json
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.over = []; self.stack = []; self.bad = []
    def handle_starttag(self, tag, attrs):
        for k, v in attrs:
            if k == 'onmouseover': self.over.append(v)
        if tag in ('table', 'td', 'a', 'div', 'script'): self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag in ('table', 'td', 'a', 'div', 'script'):
            if not self.stack or self.stack[-1] != tag: self.bad.append(tag)
            else: self.stack.pop()
p = P(); p.feed(sys.stdin.read()); p.close()
print(json.dumps({'over': p.over, 'bad': p.bad, 'open': p.stack}))
)PY");
    HtmlFacts facts;
    // The program goes in through -c, which leaves standard input free to carry the HTML.
    const TestTools::RunResult r = TestTools::run(TestTools::python3(), { QStringLiteral("-c"), script },
                                                  html.toUtf8());
    if (r.exitCode != 0) {
        facts.error = QString::fromUtf8(r.err);
        return facts;
    }
    const QJsonObject o = QJsonDocument::fromJson(r.out).object();
    for (const QJsonValue &v : o.value(QStringLiteral("over")).toArray())
        facts.onmouseover << v.toString();
    // Balanced means that both lists are empty: no closing tag without its partner, and no tracked
    // tag left open.
    facts.ok = o.value(QStringLiteral("bad")).toArray().isEmpty() && o.value(QStringLiteral("open")).toArray().isEmpty();
    if (!facts.ok)
        facts.error = QString::fromUtf8(r.out);
    return facts;
}

// Runs the load script and the handlers under node with recording stubs;
// returns the recorded calls as JSON.
QJsonArray runScripts(const QString &loadScript, const QStringList &handlers, QString *error)
{
    // The functions made by rec drop their first argument, which is the cell passed as "this", so
    // a handler call is recorded as name, menu id, entry list, anchor. PV_declare_menu has no such
    // argument and keeps its id; it also records the object's keys, because JSON.stringify leaves
    // out members whose value is undefined and a count made afterwards could miss them.
    QString js = QStringLiteral(
        "var calls = [];\n"
        "function rec(name) { return function () { calls.push([name].concat(Array.prototype.slice.call(arguments, 1))); }; }\n"
        "var PV_declare_menu = function (id, o) { calls.push(['PV_declare_menu', id, o, Object.keys(o)]); };\n"
        "var PV_canvas = rec('PV_canvas');\n"
        "var PV_declare = function () {};\n"
        "var PV_dynmenu_onmouseover = rec('over');\n"
        "var PV_dynmenu_onmouseover_off = rec('off');\n"
        "var PV_dynmenu_onmouseout = rec('out');\n");
    // The load script runs before the handlers, so its declaration is call 0 and the handlers
    // follow from call 1 in page order. The tests index the result by that order.
    js += loadScript + QStringLiteral(";\n");
    // Each handler gets a function of its own, as a browser gives it, with an empty object
    // standing for the cell that "this" would be.
    for (const QString &h : handlers)
        js += QStringLiteral("(function () { ") + h + QStringLiteral("; }).call({});\n");
    js += QStringLiteral("console.log(JSON.stringify(calls));\n");
    const TestTools::RunResult r = TestTools::run(QStringLiteral("node"), { QStringLiteral("-") }, js.toUtf8());
    // A syntax error in the generated script ends up here. The whole program is added to the
    // message so that the position node reports can be looked up. The caller sees an empty array,
    // which it must check before indexing; error is written in this case alone and must not be
    // null.
    if (r.exitCode != 0) {
        *error = QString::fromUtf8(r.err) + QLatin1Char('\n') + js;
        return {};
    }
    return QJsonDocument::fromJson(r.out).array();
}

// The menu's own line of the load script (the shared header declares the
// component's element before it).
QString menuLine(const QString &script)
{
    // Everything from the declaration to the end of the script is kept, so a caller that checks
    // the ending also checks that nothing follows the menu's line. Without a declaration the
    // result is an empty string, which fails the callers' startsWith and endsWith checks.
    const int at = int(script.indexOf(QStringLiteral("PV_declare_menu(")));
    return at < 0 ? QString() : script.mid(at);
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot whose name ends in _data
// supplies the rows for the one it is named after. Every test builds its own menu and streams, so
// none depends on what another has written.
class TestDynMenuOutput : public QObject
{
    Q_OBJECT
private slots:
    // Order and form of the menu's own settings in the page data, ahead of its entries.
    void pageDataLines();
    void pageDataEntries();
    // On a password-protected page the labels still go to the page data, but the hidden HTML stays
    // empty.
    void hiddenHtmlNotOnProtectedPages();
    void disabledStreamWritesNothing();
    void htmlTable();
    void htmlChecksWithOracles();
    // Runs the load script against the shared recorder instead of this file's own stubs.
    void loadScriptUnderTheStandInRuntime();
    void scriptStringsAreEscaped();
    void declarationFollowsTheMenu_data();
    void declarationFollowsTheMenu();
    void separatorAndAlignmentCells_data();
    void separatorAndAlignmentCells();
    void verticalRows();
    void nothingFitsAndEmptyMenu();
    void missingLanguageIsNotCreated();
};

void TestDynMenuOutput::pageDataLines()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeDataXml(&stream, 3);
    const QString data = stream.dataBuffer();
    QVERIFY(data.startsWith(QStringLiteral("<object class='WebCompDynamicMenuData'>\n")));
    QVERIFY(data.endsWith(QStringLiteral("</object>\n")));
    QStringList names = dataNames(data);
    // The menu's lines come after those of the enclosing object, whose own tag is at index 0.
    // Requiring more than 0 therefore rejects both a missing name, which gives -1, and a name with
    // nothing before it.
    const int first = int(names.indexOf(QStringLiteral("text_normal_style_root")));
    QVERIFY(first > 0);
    names = names.mid(first);
    // The menu's lines in their order; gradients hold their own members.
    const QStringList expected = { "text_normal_style_root", "main_menu_bg_gradient" };
    // Compared before the gradient's members are removed, so this also shows that the gradient
    // follows the root style directly.
    QCOMPARE(names.mid(0, 2), expected);
    // Point and colour lines inside a gradient would sit between the menu's own names. Taking them
    // out leaves one flat sequence to compare.
    names.removeIf([](const QString &n) {
        return n == QLatin1String("pt1") || n == QLatin1String("pt2") || n == QLatin1String("col1")
               || n == QLatin1String("col2") || n == QLatin1String("has_gradient") || n == QLatin1String("x")
               || n == QLatin1String("y");
    });
    // The first fifteen names are pinned; what comes after them, the entries included, is left to
    // pageDataEntries.
    QCOMPARE(names.mid(0, 15),
             (QStringList{ "text_normal_style_root", "main_menu_bg_gradient", "text_over_style_root",
                           "text_normal_style_sub", "text_over_style_sub", "menu_vertical_orientation",
                           "height_rootmenu", "height_submenu", "root_separator_color",
                           "main_menu_border_color", "main_menu_corner_size", "sub_menu_corner_size",
                           "sub_menu_has_shadow", "sub_menu_bg_gradient", "sub_menu_border_color" }));
    QVERIFY(data.contains(QStringLiteral("<menu_vertical_orientation v=\"0\"/>\n<height_rootmenu v=\"14\"/>\n"
                                         "<height_submenu v=\"12\"/>\n<root_separator_color v=\"000000\"/>\n")));
    QVERIFY(data.contains(QStringLiteral("<text_over_style_root v=\"font-family=Arial,font-size=12,font-bold=1,"
                                         "font-italic=0,font-underlined=0,text-align=left,font-color=ffffff,"
                                         "bg-color=eb8015,\"/>")));

    // Placed after the text checks, so those run whether or not the tool is there.
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    // XML allows a single root element, so the data is wrapped in one; the check then does not
    // depend on how many elements stand at its top level. With --noout the document is not
    // printed, and the exit code carries the result.
    const TestTools::RunResult lint = TestTools::run(
        QStringLiteral("xmllint"), { QStringLiteral("--noout"), QStringLiteral("-") },
        (QStringLiteral("<page>") + data + QStringLiteral("</page>")).toUtf8());
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
}

void TestDynMenuOutput::pageDataEntries()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    HyperLink link;
    link.setExternalUrl(QStringLiteral("https://example.org/"));
    // First child of the first root node, which is A1. Links belong to the tree, whereas labels
    // belong to the language's flat list, where the same entry is items()[1].
    menu.menuData().nodes()[0].children()[0].linkData().setLink(link);
    menu.languageData(QStringLiteral("en"))->items()[1].setLabel(QStringLiteral("Été à Paris"));
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeDataXml(&stream, 3);
    const QString data = stream.dataBuffer();
    // Everything before the first entry is the menu's settings and is cut away.
    const int start = int(data.indexOf(QStringLiteral("<object class='WebCompItemMenuData'>")));
    QVERIFY(start > 0);
    QString entries = data.mid(start);
    // The last closing tag belongs to the menu's object, which was opened before the cut, so it
    // goes as well.
    entries.chop(QStringLiteral("</object>\n").size());
    // The link block is the link's own; only its place is checked here.
    const int linkStart = int(entries.indexOf(QStringLiteral("<link class='HyperLink'>")));
    QVERIFY(linkStart > 0);
    // The 8 is the length of the closing link tag and its line break, so the whole block is
    // replaced, together with its last line end.
    const int linkEnd = int(entries.indexOf(QStringLiteral("</link>\n"), linkStart)) + 8;
    entries.replace(linkStart, linkEnd - linkStart, QStringLiteral("[link]\n"));
    // A's children are nested inside its object, while B sits in external_menu because the last
    // visible index is 0. The widths come from three places: 60 is A's root width, 130 the width
    // of A's sub-menu for both children, and 90 the extension's width. Accented letters are
    // written as numeric references, so É becomes &#201;.
    QCOMPARE(entries,
             QStringLiteral("<object class='WebCompItemMenuData'>\n"
                            "<label v=\"A-en\"/>\n"
                            "<menu_width v=\"60\"/>\n"
                            "<object class='WebCompItemMenuData'>\n"
                            "<label v=\"&#201;t&#233; &#224; Paris\"/>\n"
                            "[link]\n"
                            "<menu_width v=\"130\"/>\n"
                            "</object>\n"
                            "<object class='WebCompItemMenuData'>\n"
                            "<label v=\"A2-en\"/>\n"
                            "<menu_width v=\"130\"/>\n"
                            "</object>\n"
                            "</object>\n"
                            "<external_menu class='WebCompItemMenuData'>\n"
                            "<object class='WebCompItemMenuData'>\n"
                            "<label v=\"B-en\"/>\n"
                            "<menu_width v=\"90\"/>\n"
                            "</object>\n"
                            "</external_menu>\n"));
    // The hidden HTML is a run of labels in tree order, each with a space before it. A1 is an
    // anchor because it has a link; the others are plain text. B is included even though it is not
    // shown in the bar.
    QVERIFY(stream.hiddenHtml().startsWith(QStringLiteral(" A-en <a href=\"")));
    QVERIFY(stream.hiddenHtml().endsWith(QStringLiteral("\">&#201;t&#233; &#224; Paris</a> A2-en B-en")));

    // All entries in the bar: no extension menu at all.
    menu.languageData(QStringLiteral("en"))->setIndexVisibleTopMenu(1);
    // A second stream is needed: the first one already holds an external_menu, and the check below
    // is for its absence.
    GenerationStream all(nullptr, QStringLiteral("index.html"));
    all.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeDataXml(&all, 3);
    QVERIFY(!all.dataBuffer().contains(QStringLiteral("external_menu")));
    // As a bar entry B is written with its root width, which was not set and is 0, no longer with
    // the extension's 90.
    QVERIFY(all.dataBuffer().contains(QStringLiteral("<label v=\"B-en\"/>\n<menu_width v=\"0\"/>")));
}

void TestDynMenuOutput::hiddenHtmlNotOnProtectedPages()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    GenerationStream stream(nullptr, QStringLiteral("private.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    stream.setPasswordProtected(true);
    menu.writeDataXml(&stream, 3);
    // Shows that the menu was really written, so that the empty hidden HTML below is not just the
    // result of writing nothing.
    QVERIFY(stream.dataBuffer().contains(QStringLiteral("<label v=\"A1-en\"/>")));
    QCOMPARE(stream.hiddenHtml(), QString());
}

void TestDynMenuOutput::disabledStreamWritesNothing()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    // Both writers are called on the disabled stream, and the four buffers they fill on an enabled
    // one must all stay empty.
    stream.setEnabled(false);
    menu.writeDataXml(&stream, 3);
    menu.writeHtml(&stream, 3);
    QCOMPARE(stream.dataBuffer(), QString());
    QCOMPARE(stream.htmlBuffer(), QString());
    QCOMPARE(stream.loadScript(), QString());
    QCOMPARE(stream.hiddenHtml(), QString());
}

void TestDynMenuOutput::htmlTable()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    const QString id = QStringLiteral("canvas-") + menu.unid();
    // The border (opaque black by default) makes the box one pixel larger.
    const QString canvas = QStringLiteral("<div style=\"position:absolute;\"><script type=\"text/javascript\">\n"
                                          "PV_canvas(\"%1\",201,31)\n</script>\n</div>").arg(id);
    QVERIFY2(html.contains(canvas), qPrintable(html));
    const int tableStart = int(html.indexOf(QStringLiteral("<table ")));
    const int tableEnd = int(html.indexOf(QStringLiteral("</table>"))) + 8;
    const QString table = html.mid(tableStart, tableEnd - tableStart);
    const QString css = menu.menuGraphics().rootStyle().textStyle().toCss(ColorPalette::inScope());
    // A's cell is 64 wide: 60 plus 6, less the 2 of padding. Its sub-menu opens at x 10, the bar's
    // left edge, and y 50, which is the top at 20 plus the height of 30. The extension's cell
    // starts after A, at x 10 + 66 = 76. Each script entry holds label, address, frame and
    // sub-menu width, 0 for a leaf, and each list ends with its own width. A's sub-menu is
    // measured with the bar's height of 14, the extension with the sub-menus' 12.
    const QString expected =
        QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 style=\"position:absolute;left:0px;top:0px;"
                       "width:100%;height:100%;") + css + QStringLiteral("\"><tr>"
                       "<td onmouseout=\"PV_dynmenu_onmouseout(this)\" onmouseover=\"PV_dynmenu_onmouseover(this,"
                       "'%1',[[['A1-en','','',0]],[['A2-en','','',0]],%2],{x:10,y:50})\" "
                       "style=\"width:64px;border-right-style:none;border-right-width:1px;border-right-color:#000000;"
                       "padding-left:2px;\"  >A-en</td>"
                       "<td onmouseout=\"PV_dynmenu_onmouseout(this)\" onmouseover=\"PV_dynmenu_onmouseover(this,"
                       "'%1',[[['B-en','','',0]],%3],{x:76,y:50})\" style=\"\">&nbsp;</td></table>")
            .arg(id)
            .arg(qMax(scriptWidth(menu, QStringLiteral("A1-en"), 14), scriptWidth(menu, QStringLiteral("A2-en"), 14)))
            .arg(scriptWidth(menu, QStringLiteral("B-en"), 12));
    QCOMPARE(table, expected);

    // Without a border the box keeps the component's size.
    menu.menuGraphics().mainMenuBorderColor.setColor(QColor(0, 0, 0, 0));
    GenerationStream plain(nullptr, QStringLiteral("index.html"));
    plain.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&plain, 3);
    QVERIFY(plain.htmlBuffer().contains(QStringLiteral("PV_canvas(\"%1\",200,30)").arg(id)));
    QVERIFY(plain.loadScript().contains(QStringLiteral("root_border:0,")));
    QVERIFY(plain.loadScript().contains(QStringLiteral("root_lx:200,root_ly:30,")));
    // The first stream still holds the output written before the colour was changed, which gives
    // the bordered values to set against the plain ones.
    QVERIFY(stream.loadScript().contains(QStringLiteral("root_border:1,")));
    QVERIFY(stream.loadScript().contains(QStringLiteral("root_lx:201,root_ly:31,")));
}

void TestDynMenuOutput::htmlChecksWithOracles()
{
    REQUIRE_TOOL(TestTools::python3());
    REQUIRE_TOOL(QStringLiteral("node"));
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    HyperLink link;
    // The ampersand and the question mark are there to go through attribute quoting: the page must
    // still parse in balance with this address on A's own cell.
    link.setExternalUrl(QStringLiteral("https://example.org/a?b=1&c=2"));
    link.setOpening(1);
    menu.menuData().nodes()[0].linkData().setLink(link);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    stream.setOriginOffset(QPoint(100, 7));
    menu.writeHtml(&stream, 3);

    const HtmlFacts facts = parseHtml(stream.htmlBuffer());
    QVERIFY2(facts.ok, qPrintable(facts.error));
    // One handler for A's cell and one for the extension's. The closing handlers are onmouseout
    // and are not collected.
    QCOMPARE(facts.onmouseover.size(), 2);
    QString error;
    const QJsonArray calls = runScripts(stream.loadScript(), facts.onmouseover, &error);
    QVERIFY2(!calls.isEmpty(), qPrintable(error));
    // The declaration plus the two handlers. PV_canvas is recorded too, so this number also shows
    // that the load script itself does not call it.
    QCOMPARE(calls.size(), 3);
    const QJsonArray declare = calls.at(0).toArray();
    QCOMPARE(declare.at(0).toString(), QStringLiteral("PV_declare_menu"));
    QCOMPARE(declare.at(1).toString(), QStringLiteral("canvas-") + menu.unid());
    QCOMPARE(declare.at(3).toArray().size(), 28); // 27 entries, the sizes of the box being two
    const QJsonArray first = calls.at(1).toArray();
    QCOMPARE(first.at(0).toString(), QStringLiteral("over"));
    QCOMPARE(first.at(1).toString(), QStringLiteral("canvas-") + menu.unid());
    // The origin's y is added to the anchor, its x is not.
    QCOMPARE(first.at(3).toObject().value(QStringLiteral("x")).toInt(), 10);
    QCOMPARE(first.at(3).toObject().value(QStringLiteral("y")).toInt(), 57);
    // The path goes from the call's entry list to its first entry, then to that entry's head,
    // whose first value is the label.
    QCOMPARE(first.at(2).toArray().at(0).toArray().at(0).toArray().at(0).toString(), QStringLiteral("A1-en"));
}

void TestDynMenuOutput::loadScriptUnderTheStandInRuntime()
{
    REQUIRE_TOOL(QStringLiteral("node"));
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);
    // The stand-in has no recorder for the shared element declaration.
    const QString js = QStringLiteral("var window = globalThis;\n") + StandInRuntime::recorderScript()
                       + QStringLiteral("\nif (typeof PV_declare === 'undefined') var PV_declare = function () {};\n")
                       + stream.loadScript()
                       + QStringLiteral(";\nconsole.log(JSON.stringify(pvCalls));\n");
    const TestTools::RunResult r = TestTools::run(QStringLiteral("node"), { QStringLiteral("-") }, js.toUtf8());
    QVERIFY2(r.exitCode == 0, r.err.constData());
    const QJsonArray calls = QJsonDocument::fromJson(r.out).array();
    QJsonArray declared;
    // The recorder notes other calls too, so the declaration is looked up by name. If there is
    // none, the array stays empty and the id comparison below fails.
    for (const QJsonValue &call : calls) {
        if (call.toArray().at(0).toString() == QLatin1String("PV_declare_menu"))
            declared = call.toArray();
    }
    QCOMPARE(declared.at(1).toString(), QStringLiteral("canvas-") + menu.unid());
    const QJsonObject o = declared.at(2).toObject();
    // Just A is in the bar, at 60 + 6. B is left over, and that is what sets root_extend.
    QCOMPARE(o.value(QStringLiteral("root_sizes")).toArray(), QJsonArray{ 66 });
    QCOMPARE(o.value(QStringLiteral("root_extend")).toBool(), true);
    QCOMPARE(o.value(QStringLiteral("sub_col_bg")).toObject().value(QStringLiteral("has_gradient")).toBool(), false);
}

void TestDynMenuOutput::scriptStringsAreEscaped()
{
    REQUIRE_TOOL(TestTools::python3());
    REQUIRE_TOOL(QStringLiteral("node"));
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    // Holds one of each character that could end a string, an attribute or the script element
    // early, plus a letter outside ASCII.
    const QString hostile = QStringLiteral("It's \"x\" </script> \\ é");
    menu.languageData(QStringLiteral("en"))->items()[1].setLabel(hostile);
    HyperLink link;
    link.setExternalUrl(QStringLiteral("https://example.org/it's\"quoted\"\\"));
    link.setFrameTarget(QStringLiteral("fr'ame"));
    menu.menuData().nodes()[0].children()[0].linkData().setLink(link);
    // A family name with an apostrophe must not end the object's string.
    menu.menuGraphics().submenuStyle().textStyle().setFamily(QStringLiteral("O'Neil \"Sans\""));
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);

    const HtmlFacts facts = parseHtml(stream.htmlBuffer());
    QVERIFY2(facts.ok, qPrintable(facts.error));
    QString error;
    const QJsonArray calls = runScripts(stream.loadScript(), facts.onmouseover, &error);
    QVERIFY2(!calls.isEmpty(), qPrintable(error));
    // Call 1 is A's handler; its entry list starts with A1, whose head is label, address, frame
    // and width.
    const QJsonArray a1 = calls.at(1).toArray().at(2).toArray().at(0).toArray().at(0).toArray();
    // The menu script receives the label in its HTML form, whole.
    QString label = htmlEntities(hostile, true);
    label.replace(QLatin1Char('\''), QStringLiteral("&lsquo;"));
    QCOMPARE(a1.at(0).toString(), label);
    QCOMPARE(a1.at(1).toString(), link.htmlUrl(&stream, nullptr));
    // The apostrophe must come through unchanged after both the attribute and the JavaScript
    // string have been decoded.
    QCOMPARE(a1.at(2).toString(), QStringLiteral("fr'ame"));
    const QJsonObject declared = calls.at(0).toArray().at(2).toObject();
    QVERIFY(declared.value(QStringLiteral("sub_style_text")).toString().contains(QStringLiteral("O")));
    // A browser ends a script element at this text even inside a JavaScript string, so it may not
    // appear in the load script.
    QVERIFY(!stream.loadScript().contains(QStringLiteral("</script")));
    // The trailing space tells the label's tag from the canvas script's own closing tag, which is
    // followed by a line break.
    QVERIFY(!stream.htmlBuffer().contains(QStringLiteral("</script> ")));
}

void TestDynMenuOutput::declarationFollowsTheMenu_data()
{
    QTest::addColumn<int>("visible");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QString>("sizes");
    QTest::addColumn<bool>("extend");
    // root_sizes lists the shown entries, and root_extend is true when a root entry is left over.
    // A gives 60 + 6 = 66; B, whose root width is unset, gives 0 + 6 = 6. In a vertical bar the
    // sizes are row heights instead, 14 + 6 = 20 for each row.
    QTest::newRow("first shown") << 0 << false << QStringLiteral("root_sizes:[66]") << true;
    QTest::newRow("all shown") << 1 << false << QStringLiteral("root_sizes:[66,6]") << false;
    QTest::newRow("none shown") << -1 << false << QStringLiteral("root_sizes:[]") << true;
    QTest::newRow("vertical rows") << 1 << true << QStringLiteral("root_sizes:[20,20]") << false;
}

void TestDynMenuOutput::declarationFollowsTheMenu()
{
    QFETCH(int, visible);
    QFETCH(bool, vertical);
    QFETCH(QString, sizes);
    QFETCH(bool, extend);
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    menu.menuGraphics().setVertical(vertical);
    menu.languageData(QStringLiteral("en"))->setIndexVisibleTopMenu(visible);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);
    const QString script = menuLine(stream.loadScript());
    QVERIFY(script.startsWith(QStringLiteral("PV_declare_menu('canvas-%1',{root_col_text:'#ffffff',"
                                             "root_col_text_over:'#ffffff',root_col_bg_over:'#eb8015',"
                                             "root_text_u:false,root_text_u_over:false,sub_col_border:'#333333',"
                                             "sub_col_bg:{").arg(menu.unid())));
    // The line break after the bracket is part of the ending, so the declaration must be the last
    // thing in the script.
    QVERIFY(script.endsWith(QStringLiteral(",root_vertical:%1,root_extend:%2,%3})\n")
                                .arg(vertical ? "true" : "false", extend ? "true" : "false", sizes)));
    // These members do not change with the rows of the table. The sub-menu row is 12 + 6 = 18 high
    // in a horizontal and a vertical bar alike.
    QVERIFY(script.contains(QStringLiteral(",sub_align_text:'left',sub_menu_height:18,sub_menu_shadow:false,"
                                           "sub_menu_corner:1,sub_col_text:'#000000',sub_col_text_over:'#ffffff',"
                                           "sub_col_bg_over:'#888ea1',sub_text_u:false,sub_text_u_over:false,"
                                           "sub_corner:1,root_corner:0,root_border:1,root_col_border:'#000000',"
                                           "root_col_separator:'#000000',root_bg:'")));
    REQUIRE_TOOL(QStringLiteral("node"));
    QString error;
    // The declaration runs alone, without the header before it and without handlers, to show that
    // it is valid JavaScript by itself.
    const QJsonArray calls = runScripts(script, {}, &error);
    QVERIFY2(!calls.isEmpty(), qPrintable(error));
}

void TestDynMenuOutput::separatorAndAlignmentCells_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<QStringList>("cells");
    const QString sep = QStringLiteral("border-right-style:none;border-right-width:1px;border-right-color:#000000;");
    // Root widths 60, 70, 80; all three shown.
    QTest::newRow("left, separator") << 1 << true
                                     << QStringList{ "width:64px;" + sep + "padding-left:2px;\"  >",
                                                     "width:73px;" + sep + "padding-left:2px;\"  >",
                                                     "width:83px;padding-left:2px;\"  >" };
    QTest::newRow("right, separator") << 2 << true
                                      << QStringList{ "width:64px;" + sep + "padding-right:2px;\"  align=right >",
                                                      "width:73px;" + sep + "padding-right:2px;\"  align=right >",
                                                      "width:83px;padding-right:2px;\"  align=right >" };
    // Centred text has no padding, and without a separator nothing is taken off, so the cells keep
    // the full 66, 76 and 86.
    QTest::newRow("centre, no separator") << 4 << false
                                          << QStringList{ "width:66px;\"  align=center >",
                                                          "width:76px;\"  align=center >",
                                                          "width:86px;\"  align=center >" };
}

void TestDynMenuOutput::separatorAndAlignmentCells()
{
    QFETCH(int, align);
    QFETCH(bool, separator);
    QFETCH(QStringList, cells);
    TmsrlDataDynMenu menu;
    fill(menu, { node(QStringLiteral("a")), node(QStringLiteral("b")), node(QStringLiteral("c")) });
    menu.menuGraphics().rootStyle().textStyle().setAlign(align);
    // As with the border, a transparent colour is what means no separator.
    if (!separator)
        menu.menuGraphics().colorSeparator.setColor(QColor(0, 0, 0, 0));
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    for (int i = 0; i < 3; ++i)
        entries->items()[i].setRootWidth(60 + 10 * i);
    // The third root entry is the last one shown, so nothing is left for an extension cell.
    entries->setIndexVisibleTopMenu(2);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    int from = 0;
    for (const QString &cell : cells) {
        const int at = int(html.indexOf(QStringLiteral("style=\"") + cell, from));
        QVERIFY2(at >= 0, qPrintable(cell + QStringLiteral("\n") + html));
        // Searching on from just past the last match makes the cells appear in the listed order,
        // not merely somewhere in the page.
        from = at + 1;
    }
    // Every root entry is a leaf: the handler that only closes sub-menus.
    QCOMPARE(html.count(QStringLiteral("PV_dynmenu_onmouseover_off(this,'canvas-")), 3);
}

void TestDynMenuOutput::verticalRows()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    menu.menuGraphics().setVertical(true);
    // A sub-menu font larger than the bar's does not move the rows.
    menu.menuGraphics().heightSubMenu = 40;
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    menu.writeHtml(&stream, 3);
    const QString html = stream.htmlBuffer();
    // Row 0 at the top, 20 high; anchors beside the bar's right edge.
    QVERIFY2(html.contains(QStringLiteral("<tr ><td align=\"left\" onmouseout=\"PV_dynmenu_onmouseout(this)\" "
                                          "onmouseover=\"PV_dynmenu_onmouseover(this,'canvas-%1',"
                                          "[[['A1-en','','',0]],[['A2-en','','',0]],%2],{x:210,y:20})\" "
                                          "style=\"border-bottom-style:none;border-bottom-width:1px;"
                                          "border-bottom-color:#000000;height:20px;\"  >A-en</td></tr>")
                               .arg(menu.unid())
                               .arg(qMax(scriptWidth(menu, QStringLiteral("A1-en"), 14),
                                         scriptWidth(menu, QStringLiteral("A2-en"), 14)))),
             qPrintable(html));
    // The extension on the next row.
    QVERIFY(html.contains(QStringLiteral("[[['B-en','','',0]],%1],{x:210,y:40})\" style=\"\">&nbsp;</td></tr></table>")
                              .arg(scriptWidth(menu, QStringLiteral("B-en"), 40))));
    // The extension's row opens with a plain tr tag and no align on its cell, unlike the entry
    // rows, which have a space inside the tag.
    QVERIFY(html.contains(QStringLiteral("<tr><td onmouseout=")));
}

void TestDynMenuOutput::nothingFitsAndEmptyMenu()
{
    TmsrlDataDynMenu menu;
    prepareBarWithExtension(menu);
    menu.languageData(QStringLiteral("en"))->setIndexVisibleTopMenu(-1);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    // Both writers can share one stream because HTML and page data go to separate buffers.
    menu.writeHtml(&stream, 3);
    menu.writeDataXml(&stream, 3);
    // No entry cell; the extension carries both root entries.
    QCOMPARE(stream.htmlBuffer().count(QStringLiteral("<td ")), 1);
    // In the extension A is an entry with children: its head carries the sub-menu's width where a
    // leaf has 0, and the list of children follows the head.
    QVERIFY(stream.htmlBuffer().contains(
        QStringLiteral("[[['A-en','','',%1],[[['A1-en'")
            .arg(qMax(scriptWidth(menu, QStringLiteral("A1-en"), 14), scriptWidth(menu, QStringLiteral("A2-en"), 14)))));
    // No cell stands before the extension's, so its anchor is at the bar's left edge, x 10.
    QVERIFY(stream.htmlBuffer().contains(QStringLiteral("{x:10,y:50})\" style=\"\">&nbsp;</td>")));
    QVERIFY(stream.dataBuffer().contains(QStringLiteral("<external_menu class='WebCompItemMenuData'>\n"
                                                        "<object class='WebCompItemMenuData'>\n<label v=\"A-en\"/>")));

    TmsrlDataDynMenu empty;
    GenerationStream none(nullptr, QStringLiteral("index.html"));
    none.setLanguages(QStringLiteral("en"), QStringLiteral("en"));
    empty.writeHtml(&none, 1);
    empty.writeDataXml(&none, 1);
    // An empty menu still writes a table with one blank cell, but that cell has no mouse handlers.
    QVERIFY(none.htmlBuffer().contains(QStringLiteral("<tr><td style=\"\">&nbsp;</td></table>")));
    QVERIFY(!none.dataBuffer().contains(QStringLiteral("WebCompItemMenuData")));
    // The sizes are empty as with index -1, but with no entry left over root_extend is false here.
    QVERIFY(menuLine(none.loadScript()).endsWith(QStringLiteral("root_extend:false,root_sizes:[]})\n")));
}

// Writing a language the menu has no entry for leaves the menu as it is:
// no entry is added for it.
void TestDynMenuOutput::missingLanguageIsNotCreated()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu);
    GenerationStream stream(nullptr, QStringLiteral("index.html"));
    stream.setLanguages(QStringLiteral("de"), QStringLiteral("de"));
    menu.writeDataXml(&stream, 1);
    // The fixture gives the menu one language, so a size of 1 after writing means that nothing was
    // added; the next check makes sure that the one present was not turned into "de".
    QCOMPARE(menu.languageDataList().list().size(), 1);
    QVERIFY(!menu.languageDataList().list().first()->matches(QStringLiteral("de")));
}

// Supplies main() with the application object created before the slots run. The class is declared
// in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestDynMenuOutput)
#include "test_dynmenu_output.moc"
