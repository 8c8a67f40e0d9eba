// The dynamic menu's stored records: key order and spelling, older forms,
// the per-language lists beside the shared tree, deep trees, and the layout
// rules measured with a font loaded by path.

#include "../dynmenu_support/DynMenuFixtures.h"

#include "TestTools.h"
#include "core/xml/XmlMappingContext.h"

#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>

using namespace DynMenuFixtures;

namespace {

// Lists the tag names of an element's direct children in document order, keeping duplicates and
// skipping text nodes, so one comparison checks spelling, order and number of keys together. A
// null element gives an empty list: a wrong path in a test shows up as a list mismatch and not as
// a crash.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// Returns the root element of an XML string. The element keeps its own reference to the node data,
// so its subtree stays readable after the local document is gone. Text that does not parse gives a
// null element, which childNames() turns into an empty list, so the comparison that follows fails.
QDomElement parse(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

} // namespace

// QtTest runs the private slots in order of declaration. A slot whose name ends in _data is not a
// test of its own: it fills the table of rows, and the slot of the same name without the suffix
// then runs once per row, reading the columns by name with QFETCH. The tests build their own menu,
// so none depends on what an earlier one left behind.
class TestDynMenuRecords : public QObject
{
    Q_OBJECT
private slots:
    void storedKeyOrder();
    void storedEntryRecords();
    void oldOrientation_data();
    void oldOrientation();
    void defaults();
    void visibleLabel_data();
    void visibleLabel();
    void labelDropsLineFeeds();
    void itemsFollowTheTreeInPreOrder();
    void shortListGivesEmptyRecords();
    void componentRoundTripThroughAFile();
    void deepTreeIsCut();
    void subWidthRule();
    void horizontalThreshold_data();
    void horizontalThreshold();
    void horizontalFitsAndOverflows();
    void verticalReserve_data();
    void verticalReserve();
    void hoverDescription();
    void copyKeepsEverything();
};

void TestDynMenuRecords::storedKeyOrder()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu);
    const QDomElement root = parse(menu.toXml(QStringLiteral("dump")));
    const QStringList names = childNames(root);
    // The kind's own fields follow the shared ones, in this order.
    const int background = int(names.indexOf(QStringLiteral("background")));
    // indexOf() gives -1 for a missing key, and 0 would mean that no shared field comes first, so
    // both are refused here. The three names taken from this position must then be neighbours,
    // which also catches a new key written between them.
    QVERIFY(background > 0);
    QCOMPARE(names.mid(background, 3),
             (QStringList{ QStringLiteral("background"), QStringLiteral("menu_data"),
                           QStringLiteral("menu_graphics") }));
    // The whole list is compared, so a key added, dropped, renamed or moved in menu_graphics fails
    // here. A change to the mapped fields has to be made in this list as well.
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("menu_graphics"))),
             (QStringList{ "root_style", "submenu_style", "color_separator", "menu_orientation",
                           "height_rootmenu", "height_submenu", "gradient_bg_main_menu",
                           "main_menu_border_color", "main_menu_corner_size", "gradient_bg_sub_menu",
                           "sub_menu_border_color", "sub_menu_corner_size", "sub_menu_has_shadow" }));
    QCOMPARE(childNames(root.firstChildElement(QStringLiteral("menu_graphics"))
                            .firstChildElement(QStringLiteral("root_style"))),
             (QStringList{ "text_style", "over_style", "active_style" }));

    // Tree: "childs" with one OBJECT per entry, each "childs" then "data"/"link".
    const QDomElement childs = root.firstChildElement(QStringLiteral("menu_data"))
                                   .firstChildElement(QStringLiteral("childs"));
    QCOMPARE(childNames(childs), (QStringList{ "OBJECT", "OBJECT" }));
    const QDomElement a = childs.firstChildElement();
    QCOMPARE(childNames(a), (QStringList{ "childs", "data" }));
    QCOMPARE(childNames(a.firstChildElement(QStringLiteral("childs"))), (QStringList{ "OBJECT", "OBJECT" }));
    QCOMPARE(childNames(a.firstChildElement(QStringLiteral("data"))), QStringList{ "link" });
    // The opening bracket is part of the search text, so the old key is found while the current
    // <menu_orientation does not match.
    QVERIFY(!menu.toXml(QStringLiteral("dump")).contains(QStringLiteral("<orientation")));
    // No label is stored in the tree.
    QVERIFY(!childs.text().contains(QStringLiteral("A1")));
    // This searches the raw XML of the tree, attributes included, so neither a key nor a value
    // containing the word may appear. Labels belong to the per-language lists, while the tree is
    // shared by the languages.
    QVERIFY(!menu.menuData().toXml(QStringLiteral("dump")).contains(QStringLiteral("label")));
}

void TestDynMenuRecords::storedEntryRecords()
{
    TmsrlLanguageDataDynMenu entries;
    entries.setLang(QStringLiteral("en"));
    // The label holds an ampersand and angle brackets, which are markup in XML. It comes back
    // unchanged from parse() only if the writer escapes it, and from fromXml() only if the reader
    // undoes the escaping once.
    DynMenuItem item(QStringLiteral("Home & <away>"));
    item.setSubWidth(120);
    item.setRootWidth(57);
    // -1 is a meaningful value in max_visible and in index_visible_topmenu: no cut for the first,
    // no entry in the bar for the second. It must be written out as text and read back as -1, and
    // not be dropped or turned into 0.
    item.setMaxVisible(-1);
    entries.appendItem(item);
    entries.setSubExtWidth(20);
    entries.setIndexVisibleTopMenu(-1);
    const QDomElement root = parse(entries.toXml(QStringLiteral("dump")));
    QCOMPARE(childNames(root), (QStringList{ "lang", "data", "sub_ext_width", "index_visible_topmenu" }));
    const QDomElement object = root.firstChildElement(QStringLiteral("data")).firstChildElement();
    QCOMPARE(object.tagName(), QStringLiteral("OBJECT"));
    QCOMPARE(childNames(object), (QStringList{ "label", "sub_width", "root_width", "max_visible", "hidden" }));
    QCOMPARE(object.firstChildElement(QStringLiteral("label")).attribute(QStringLiteral("val")),
             QStringLiteral("Home & <away>"));
    QCOMPARE(object.firstChildElement(QStringLiteral("hidden")).attribute(QStringLiteral("val")),
             QStringLiteral("false"));
    QCOMPARE(root.firstChildElement(QStringLiteral("index_visible_topmenu")).attribute(QStringLiteral("val")),
             QStringLiteral("-1"));

    TmsrlLanguageDataDynMenu back;
    // The root name given to fromXml() is the one toXml() was called with. The checks after it
    // cover the entry's fields as well as the two values stored beside the list.
    QVERIFY(back.fromXml(entries.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QCOMPARE(back.items().size(), 1);
    QCOMPARE(back.items().first().label(), QStringLiteral("Home & <away>"));
    QCOMPARE(back.items().first().rootWidth(), 57);
    QCOMPARE(back.items().first().maxVisible(), -1);
    QCOMPARE(back.subExtWidth(), 20);
    QCOMPARE(back.indexVisibleTopMenu(), -1);
}

// The old key holds a truth value as text: "true" and "1" give 1, other text such as "yes" gives
// 0, and an empty value leaves the field as it was. When both keys are present menu_orientation
// decides in either order: the rows pairing old true with current 0 expect 0 both ways, so the
// reader can't simply let the last key win.
void TestDynMenuRecords::oldOrientation_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("orientation");
    const QString old = QStringLiteral("<orientation val=\"%1\"/>");
    const QString current = QStringLiteral("<menu_orientation val=\"%1\"/>");
    QTest::newRow("old true") << old.arg("true") << 1;
    QTest::newRow("old 1") << old.arg("1") << 1;
    QTest::newRow("old false") << old.arg("false") << 0;
    QTest::newRow("old other text") << old.arg("yes") << 0;
    QTest::newRow("old empty keeps the value") << old.arg("") << 1;
    QTest::newRow("old true, then current 0") << old.arg("true") + current.arg("0") << 0;
    QTest::newRow("current 0 written before old true") << current.arg("0") + old.arg("true") << 0;
    QTest::newRow("current 1 alone") << current.arg("1") << 1;
}

void TestDynMenuRecords::oldOrientation()
{
    QFETCH(QString, stored);
    QFETCH(int, orientation);
    DynMenuGraphics graphics;
    graphics.menuOrientation = 1; // shows what a missing or empty key keeps
    QVERIFY(graphics.fromXml(QStringLiteral("<dump>") + stored + QStringLiteral("</dump>"),
                             QStringLiteral("dump")));
    QCOMPARE(graphics.menuOrientation, orientation);
    // A record read from the old key is written back without it, so loading and saving moves a
    // file to the current form. The blank after the name limits the match to that very tag.
    QVERIFY(!graphics.toXml(QStringLiteral("dump")).contains(QStringLiteral("<orientation ")));
}

void TestDynMenuRecords::defaults()
{
    const DynMenuGraphics g;
    QCOMPARE(g.heightRootMenu, 0);
    QCOMPARE(g.heightSubMenu, 0);
    // The description is compared as one string, so the order of its parts, the 0 and 1 used for
    // flags and the comma after the last part are all fixed by this test. A changed default or a
    // reordered part shows here first.
    QCOMPARE(g.rootStyle().textStyle().toDescription(),
             QStringLiteral("font-family=Arial,font-size=12,font-bold=1,font-italic=0,font-underlined=0,"
                            "text-align=left,font-color=ffffff,bg-color=00000000,"));
    QCOMPARE(g.submenuStyle().textStyle().size(), 10.0);
    QCOMPARE(g.rootStyle().overStyle().backgroundColor().toQColor(), QColor(0xeb, 0x80, 0x15));
    QCOMPARE(g.submenuStyle().overStyle().backgroundColor().toQColor(), QColor(0x88, 0x8e, 0xa1));
    // Hover starts enabled and the active style disabled, so a new menu reacts to the pointer
    // without any setting, while its active entry gets no look of its own.
    QVERIFY(g.rootStyle().overStyle().isEnabled());
    QVERIFY(!g.rootStyle().activeStyle().isEnabled());
    QVERIFY(g.gradientBgMainMenu.has_gradient);
    QCOMPARE(g.gradientBgMainMenu.pt2, QPointF(0, 99));
    QVERIFY(!g.gradientBgSubMenu.has_gradient);
    QCOMPARE(g.gradientBgSubMenu.col1.toString(), QStringLiteral("ffffffa8"));
    QCOMPARE(g.subMenuBorderColor.toString(), QStringLiteral("333333"));
    QCOMPARE(g.subMenuCornerSize, 1);
    QVERIFY(g.hasSeparator());
    QVERIFY(!g.isVertical());
    TmsrlDataDynMenu menu;
    QCOMPARE(menu.geometry().size, QSize(100, 100));
    QCOMPARE(menu.className(), QStringLiteral("TmsrlDataDynMenu"));
    // The component and its per-language record must both be obtainable from the class name as
    // text. Renaming either class without keeping the old name known to the factory breaks this.
    QVERIFY(XmlMapping::createInstanceOf<TmsrlDataDynMenu>(QStringLiteral("TmsrlDataDynMenu")));
    QVERIFY(XmlMapping::createInstanceOf<TmsrlLanguageDataDynMenu>(QStringLiteral("TmsrlLanguageDataDynMenu")));
}

// Zero and negative counts mean no cut, and a positive count keeps that many characters from the
// start: 5 turns the label into "Twent". The label has 21 characters, so 40 reaches past its end
// and must return it whole, without padding.
void TestDynMenuRecords::visibleLabel_data()
{
    QTest::addColumn<int>("maxVisible");
    QTest::addColumn<QString>("visible");
    const QString label = QStringLiteral("Twenty-one characters");
    QTest::newRow("-1") << -1 << label;
    QTest::newRow("0") << 0 << label;
    QTest::newRow("negative") << -7 << label;
    QTest::newRow("5") << 5 << QStringLiteral("Twent");
    QTest::newRow("past the end") << 40 << label;
}

void TestDynMenuRecords::visibleLabel()
{
    QFETCH(int, maxVisible);
    QFETCH(QString, visible);
    DynMenuItem item(QStringLiteral("Twenty-one characters"));
    item.setMaxVisible(maxVisible);
    QCOMPARE(item.visibleLabel(), visible);
}

// Line feeds are removed and not replaced by a blank, so "Our\nshop\n" becomes "Ourshop". The
// setter and the constructor must agree on this, otherwise an entry's label would depend on how
// the entry was built.
void TestDynMenuRecords::labelDropsLineFeeds()
{
    DynMenuItem item;
    item.setLabel(QStringLiteral("Our\nshop\n"));
    QCOMPARE(item.label(), QStringLiteral("Ourshop"));
    QCOMPARE(DynMenuItem(QStringLiteral("a\nb")).label(), QStringLiteral("ab"));
}

// The labels of a language are a flat list beside the shared tree, tied to it by position alone in
// a pre-order walk: A is 0, A1 is 1, A2 is 2 and B is 3. So the second child of the first node
// takes record 2 and the second root takes record 3. Inserting or moving a node without doing the
// same in each language's list would shift the labels after it.
void TestDynMenuRecords::itemsFollowTheTreeInPreOrder()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu, { QStringLiteral("en"), QStringLiteral("fr") });
    QCOMPARE(labels(menu.languageData(QStringLiteral("fr"))),
             (QStringList{ "A-fr", "A1-fr", "A2-fr", "B-fr" }));
    DynMenuTree &tree = menu.menuData();
    tree.loadItems(menu.languageData(QStringLiteral("en")));
    QCOMPARE(tree.nodes().at(0).children().at(1).item().label(), QStringLiteral("A2-en"));
    QCOMPARE(tree.nodes().at(1).item().label(), QStringLiteral("B-en"));
    // A second load replaces what the nodes carried, so they show one language at a time. Load the
    // wanted language before reading a label from a node.
    tree.loadItems(menu.languageData(QStringLiteral("fr")));
    QCOMPARE(tree.nodes().at(0).item().label(), QStringLiteral("A-fr"));
    // entryCount() counts entries of all levels, here two roots and two children, which is also
    // the length a complete language list has.
    QCOMPARE(tree.entryCount(), 4);
}

void TestDynMenuRecords::shortListGivesEmptyRecords()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu);
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    // The width set on the first record shows that loadItems() brings over the whole record and
    // not just the label.
    entries->items()[0].setRootWidth(77);
    entries->items().resize(2); // A, A1 only
    DynMenuTree &tree = menu.menuData();
    tree.loadItems(entries);
    // Only records 0 and 1 are left, so A and A1 keep theirs while A2 and B get empty ones.
    // Storing then writes one record per node, which brings the list back from two records to
    // four.
    QCOMPARE(tree.nodes().at(0).item().rootWidth(), 77);
    QCOMPARE(tree.nodes().at(0).children().at(1).item().label(), QString());
    QCOMPARE(tree.nodes().at(1).item().label(), QString());
    tree.storeItems(entries);
    QCOMPARE(labels(entries), (QStringList{ "A-en", "A1-en", "", "" }));
    tree.storeItems(nullptr); // nothing to store into: no effect, no crash
    // A language never written gets an empty record per node.
    tree.loadItems(menu.languageData(QStringLiteral("de")));
    // The nodes still held the English records before this load. The empty label shows that they
    // were replaced and that A-en did not leak into German.
    QCOMPARE(tree.nodes().at(0).item().label(), QString());
}

void TestDynMenuRecords::componentRoundTripThroughAFile()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu, { QStringLiteral("en"), QStringLiteral("fr") });
    HyperLink link;
    // The ampersand and double quotes in this address, and the apostrophe and quotes in the font
    // family below, would break an attribute value if written as they are. They make both the
    // xmllint run and the reload test the escaping.
    link.setExternalUrl(QStringLiteral("https://example.org/?a=1&b=\"2\""));
    menu.menuData().nodes()[1].linkData().setLink(link);
    menu.menuGraphics().setVertical(true);
    menu.menuGraphics().rootStyle().textStyle().setFamily(QStringLiteral("O'Brien \"Sans\""));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("menu.xml"));
    QVERIFY(menu.saveFile(path, QStringLiteral("component")));

    REQUIRE_TOOL(QStringLiteral("xmllint"));
    // With --noout xmllint prints no document and reports through its exit code whether the file
    // is well formed. This is a second opinion from a parser other than the one that reads the
    // file back.
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), { QStringLiteral("--noout"), path });
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    TmsrlDataDynMenu back;
    QVERIFY(back.loadFile(path, QStringLiteral("component")));
    // Comparing the two dumps covers the stored fields in one go. The checks after it use the
    // accessors, so a value that is stored correctly but read wrongly is caught too.
    QCOMPARE(back.toXml(QStringLiteral("dump")), menu.toXml(QStringLiteral("dump")));
    QVERIFY(back.menuGraphics().isVertical());
    QCOMPARE(back.menuData().nodes().at(1).linkData().link().url(), link.url());
    QCOMPARE(labels(back.languageData(QStringLiteral("fr"))), (QStringList{ "A-fr", "A1-fr", "A2-fr", "B-fr" }));
}

void TestDynMenuRecords::deepTreeIsCut()
{
    // Builds a chain with one entry per level. Each level adds two nested elements, OBJECT and
    // childs, so 400 levels nest 802 elements with the outer dump and childs, and 20000 levels
    // nest 40002. The two loops must run equally often or the XML would not be well formed.
    const auto nested = [](int levels) {
        QString xml = QStringLiteral("<dump><childs>");
        for (int i = 0; i < levels; ++i)
            xml += QStringLiteral("<OBJECT><childs>");
        for (int i = 0; i < levels; ++i)
            xml += QStringLiteral("</childs><data/></OBJECT>");
        return xml + QStringLiteral("</childs></dump>");
    };
    // Far beyond what any file of ours nests: refused before it is parsed.
    DynMenuTree refused;
    // The expected warning has to be announced before the call that prints it. QtTest also fails
    // the test if the message never comes, so this line checks that the refusal is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("XML document refused")));
    QVERIFY(!refused.fromXml(nested(20000), QStringLiteral("dump")));
    QVERIFY(refused.nodes().isEmpty());

    // A corrupt page nesting entries far deeper than any menu, within what an
    // XML file may nest: read in time, cut at the bound, written back without
    // recursion trouble.
    const QString xml = nested(400);
    DynMenuTree tree;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("nested deeper")));
    QVERIFY(tree.fromXml(xml, QStringLiteral("dump")));
    int depth = 0;
    // Walks down the chain through first children. The loop has no condition of its own: the break
    // must come before the step, because first() on an empty list is not allowed. The depth is
    // raised before the test, so the last node is counted too.
    for (const DynMenuNode *n = &tree.nodes().first();; n = &n->children().first()) {
        ++depth;
        if (!n->hasChildren())
            break;
    }
    QCOMPARE(depth, DynMenuTree::maxDepth);
    // With one entry per level the number of entries equals the depth. The cut therefore keeps the
    // levels down to the bound and drops the rest, and does not throw the whole tree away.
    QCOMPARE(tree.entryCount(), DynMenuTree::maxDepth);
    DynMenuTree again;
    QVERIFY(again.fromXml(tree.toXml(QStringLiteral("dump")), QStringLiteral("dump")));
    QCOMPARE(again.entryCount(), DynMenuTree::maxDepth);

    // A tree exactly at the bound is kept whole.
    QString exact = QStringLiteral("<dump><childs>");
    // Repeats the shape of nested() with exactly maxDepth levels. Together with the cut above it
    // pins the bound to the level: a comparison off by one would lose the deepest entry here.
    for (int i = 0; i < DynMenuTree::maxDepth; ++i)
        exact += QStringLiteral("<OBJECT><childs>");
    for (int i = 0; i < DynMenuTree::maxDepth; ++i)
        exact += QStringLiteral("</childs><data/></OBJECT>");
    exact += QStringLiteral("</childs></dump>");
    DynMenuTree whole;
    QVERIFY(whole.fromXml(exact, QStringLiteral("dump")));
    QCOMPARE(whole.entryCount(), DynMenuTree::maxDepth);
}

void TestDynMenuRecords::subWidthRule()
{
    DynMenuGraphics g;
    // The widths below depend on the font, so the test font is set before anything is measured.
    useTestFont(g);
    g.heightRootMenu = 20;
    DynMenuNode leaf = node(QStringLiteral("Leaf"));
    leaf.measure(g, true, 500, 30);
    // An entry without children still gets the smallest sub-menu width: 100 plus 20 for the arrow
    // gives 120.
    QCOMPARE(leaf.item().subWidth(), 120);
    QVERIFY(leaf.item().rootWidth() >= DynMenuTree::minRootItemWidth);
    QCOMPARE(leaf.item().maxVisible(), -1);

    // Children wider than the sub-menu's bound: 300 + the arrow.
    DynMenuNode wide = node(QStringLiteral("Wide"),
                            { node(QString(60, QLatin1Char('W'))), node(QStringLiteral("x")) });
    wide.measure(g, true, 500, 30);
    // Sixty wide letters measure more than the bound, so the width stops at 300 and the arrow's 20
    // are added after the limit, giving 320. The children are measured as sub-menu entries, hence
    // their root width of 0.
    QCOMPARE(wide.item().subWidth(), 320);
    QCOMPARE(wide.children().at(1).item().rootWidth(), 0);

    // Narrow children: at least 100 + the arrow.
    DynMenuNode narrow = node(QStringLiteral("N"), { node(QStringLiteral("ab")) });
    narrow.measure(g, true, 500, 30);
    QCOMPARE(narrow.item().subWidth(), 120);
    QVERIFY(narrow.childrenMeasuredWidth() > 0);

    // A negative box measures nothing, not even the children.
    wide.measure(g, true, -1, 30);
    // The same node held 320 from the call before. Getting 0 shows that a negative box resets the
    // results and does not leave old ones standing.
    QCOMPARE(wide.item().subWidth(), 0);
    QCOMPARE(wide.measuredWidth(), 0);

    // The measured width counts the last character twice (kept as the site
    // script and player expect it), so it exceeds the text's own width.
    QFont font;
    // The style is applied to a plain QFont so that the label is measured here with the same font
    // as in measure(). Without it the two widths could not be compared.
    g.rootStyle().textStyle().applyTo(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(QStringLiteral("Leaf"));
    QVERIFY2(leaf.measuredWidth() > textWidth, qPrintable(QString::number(leaf.measuredWidth())));
}

// The step lies between 49 and 50 pixels of room: 55 - 6 = 49 leaves the entry out, 56 - 6 = 50
// lets it in. The second column is the index of the last entry shown in the bar, so -1 means none
// and 0 means the single entry.
void TestDynMenuRecords::horizontalThreshold_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("visible");
    // One entry: the room offered is width - 6.
    QTest::newRow("49 offered: stops before measuring") << 55 << -1;
    QTest::newRow("50 offered: measured and shown") << 56 << 0;
}

void TestDynMenuRecords::horizontalThreshold()
{
    QFETCH(int, width);
    QFETCH(int, visible);
    TmsrlDataDynMenu menu;
    useTestFont(menu.menuGraphics());
    menu.menuGraphics().heightSubMenu = 14;
    fill(menu, { node(QStringLiteral("Go")) });
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    DynMenuTree &tree = menu.menuData();
    // The order of these three calls matters. loadItems() gives the nodes their labels,
    // computeLayout() measures them and writes the bar's index and the extension width straight
    // into the language record, and storeItems() brings the widths from the nodes back to the
    // list. Without the last call the item read below would still have its old widths.
    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), width, 30, entries);
    tree.storeItems(entries);
    QCOMPARE(entries->indexVisibleTopMenu(), visible);
    const DynMenuItem &item = entries->items().first();
    if (visible == -1) {
        // Moved to the extension menu: measured as a sub-menu entry.
        QCOMPARE(item.rootWidth(), 0);
        QCOMPARE(entries->subExtWidth(), tree.nodes().first().measuredWidth() + 20);
        QVERIFY(entries->subExtWidth() > 20);
    } else {
        // The label is so short that the minimum applies. Nothing went to the extension menu, so
        // its width is the bare 20 of the arrow.
        QCOMPARE(item.rootWidth(), DynMenuTree::minRootItemWidth);
        QCOMPARE(entries->subExtWidth(), 20);
    }
}

void TestDynMenuRecords::horizontalFitsAndOverflows()
{
    TmsrlDataDynMenu menu;
    useTestFont(menu.menuGraphics());
    menu.menuGraphics().heightRootMenu = 15;
    menu.menuGraphics().heightSubMenu = 12;
    fill(menu, { node(QStringLiteral("Home")), node(QStringLiteral("Products and services")),
                 node(QStringLiteral("Contact")) });
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    DynMenuTree &tree = menu.menuData();

    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), 2000, 30, entries);
    tree.storeItems(entries);
    // The index is zero-based, so 2 means that all three entries fit. This wide layout gives the
    // reference widths for the narrow one.
    QCOMPARE(entries->indexVisibleTopMenu(), 2);
    QCOMPARE(entries->subExtWidth(), 20);
    // This is a copy of the list, so the widths stay available after the next layout has
    // overwritten the stored ones.
    const QList<DynMenuItem> wide = entries->items();
    QVERIFY(wide.at(1).rootWidth() > wide.at(0).rootWidth());
    for (const DynMenuItem &item : wide)
        QCOMPARE(item.maxVisible(), -1);

    // Room for the first entry and its neighbours' arrow only: the second
    // label would be cut, so it and everything after go to the extension.
    const int narrow = wide.at(0).rootWidth() + 7 + 6 + 20 + 60;
    // The narrow width is built from the measured width of the first entry and not from a fixed
    // number, so the case holds for whatever that entry measures in the test font.
    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), narrow, 30, entries);
    tree.storeItems(entries);
    QCOMPARE(entries->indexVisibleTopMenu(), 0);
    QCOMPARE(entries->items().at(1).rootWidth(), 0);
    // The extension menu lists its entries one below the other, so the widest sets the width and
    // not their sum: entries measuring 130 and 60 would give 130 + 20 = 150. The root width of 0
    // checked before it shows that an entry moved out loses the value from the wide layout.
    QCOMPARE(entries->subExtWidth(),
             qMax(tree.nodes().at(1).measuredWidth(), tree.nodes().at(2).measuredWidth()) + 20);

    // First label cut in width - 26: nothing in the bar.
    tree.loadItems(entries);
    // A width of 60 leaves 34 pixels for "Home". The index can be read without storeItems(), since
    // computeLayout() puts it into the record itself.
    tree.computeLayout(menu.menuGraphics(), 60, 30, entries);
    QCOMPARE(entries->indexVisibleTopMenu(), -1);
}

// A row that is not the last must also leave 20 pixels for the arrow. At 45 the first row of 26
// fits but 46 would be needed, so nothing is shown, and at 46 it is. The last row needs no arrow
// below it, so two rows fit in exactly 52, while 51 falls back to the first.
void TestDynMenuRecords::verticalReserve_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("visible");
    // Rows of 20 + 6 = 26 pixels; two entries.
    QTest::newRow("first row but not the arrow room") << 26 + 19 << -1;
    QTest::newRow("first row and the arrow room") << 26 + 20 << 0;
    QTest::newRow("last row one pixel short") << 51 << 0;
    QTest::newRow("last row ends at the bottom") << 52 << 1;
}

void TestDynMenuRecords::verticalReserve()
{
    QFETCH(int, height);
    QFETCH(int, visible);
    TmsrlDataDynMenu menu;
    useTestFont(menu.menuGraphics());
    menu.menuGraphics().setVertical(true);
    menu.menuGraphics().heightRootMenu = 20;
    // The first entry has a child to show that the rows count root entries alone: a sub-entry
    // takes no height in the column.
    fill(menu, { node(QStringLiteral("One"), { node(QStringLiteral("One.1")) }), node(QStringLiteral("Two")) });
    TmsrlLanguageDataDynMenu *entries = menu.languageData(QStringLiteral("en"));
    DynMenuTree &tree = menu.menuData();
    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), 150, height, entries);
    QCOMPARE(entries->indexVisibleTopMenu(), visible);

    // A vertical bar cuts a long label rather than moving the entry out.
    fill(menu, { node(QString(80, QLatin1Char('M'))) });
    // The second fill leaves a single entry, and the record pointer taken earlier is used again,
    // so the test relies on the menu keeping the same record for the language.
    tree.loadItems(entries);
    tree.computeLayout(menu.menuGraphics(), 150, 200, entries);
    QCOMPARE(entries->indexVisibleTopMenu(), 0);
    // A positive count is what makes visibleLabel() cut. The column is 150 wide and the label has
    // 80 letters, so some of them show and the rest are dropped, while the index of 0 above says
    // the entry stays in the column.
    QVERIFY(tree.nodes().first().item().maxVisible() > 0);
    QVERIFY(tree.nodes().first().item().visibleLabel().size() < 80);
}

// A hover description is the text style with the hover colours laid over it, provided the hover
// style is enabled. Underline is combined and not replaced: text 1 with hover 0 gives 1, and text
// 0 with hover 1 gives 1. The comma in the searched strings closes the value, so a longer one
// starting with the same digits would not match.
void TestDynMenuRecords::hoverDescription()
{
    TextStyle text;
    text.setUnderline(true);
    HyperlinkStyle hover;
    hover.setTextColor(TmsrlColor(QColor(0x11, 0x22, 0x33)));
    hover.setBackgroundColor(TmsrlColor(QColor(0x44, 0x55, 0x66)));
    hover.setUnderlined(false);
    // Disabled: the text style unchanged.
    QCOMPARE(DynMenuLevelStyle::hoverDescription(text, hover), text.toDescription());
    hover.setEnabled(true);
    const QString description = DynMenuLevelStyle::hoverDescription(text, hover);
    QVERIFY(description.contains(QStringLiteral("font-color=112233,")));
    QVERIFY(description.contains(QStringLiteral("bg-color=445566,")));
    // Underline is set by the hover style, never cleared.
    QVERIFY(description.contains(QStringLiteral("font-underlined=1,")));
    text.setUnderline(false);
    hover.setUnderlined(true);
    QVERIFY(DynMenuLevelStyle::hoverDescription(text, hover).contains(QStringLiteral("font-underlined=1,")));
}

void TestDynMenuRecords::copyKeepsEverything()
{
    TmsrlDataDynMenu menu;
    fillABExample(menu, { QStringLiteral("en"), QStringLiteral("fr") });
    menu.menuGraphics().subMenuHasShadow = true;
    menu.languageData(QStringLiteral("fr"))->setSubExtWidth(44);
    TmsrlDataDynMenu copy;
    // The cast picks the copyFrom() overload for the general mapping type, so the test shows that
    // a copy made through the base type still brings over the menu's own parts: tree, graphics and
    // language records.
    copy.copyFrom(static_cast<const XmlMapping *>(&menu));
    QCOMPARE(copy.toXml(QStringLiteral("dump")), menu.toXml(QStringLiteral("dump")));
    QCOMPARE(copy.languageData(QStringLiteral("fr"))->subExtWidth(), 44);
    // The copy is deep: changing it leaves the original alone.
    copy.menuData().nodes()[0].children()[0].item().setLabel(QStringLiteral("changed"));
    // Removing children is the stronger test, since a shared node list would lose A1 and A2 in the
    // original as well.
    copy.menuData().nodes()[0].clearChildren();
    QCOMPARE(menu.menuData().nodes().at(0).children().size(), 2);
}

// QFontMetrics needs a running GUI application, which this macro creates before the slots run. The
// moc file has to be included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestDynMenuRecords)
#include "test_dynmenu_records.moc"
