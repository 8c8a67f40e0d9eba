// Record lists: lists of value records (and of texts) stored as "OBJECT" elements.
#include "core/xml/XmlRecordList.h"
#include "TestTools.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks how lists of records and lists of texts are written to XML and read back. The record
// classes declare their fields in map(), and the tests drive them through toXml, fromXml, saveFile
// and loadFile. FileList holds a record list beside a text list, while MenuNode holds a list of
// its own type, so one mapping recurses to the full depth of a menu. The tests compare the text
// written, the values read back and, for saved files, what xmllint or Python makes of them.
class FileRecord : public XmlMapping
{
public:
    QString key;
    // These defaults differ from the values the tests write, so a field that was absent from the
    // XML can be told from one that was read.
    QString idModif = QStringLiteral("none");
    int size = -1;
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "key", key);
        mapString(ctx, "id_modif", idModif);
        mapInt(ctx, "size", size);
    }
    // QCOMPARE needs this for single records and for whole lists. A field added to map() must be
    // added here too, or a round trip that loses it would still pass.
    bool operator==(const FileRecord &o) const
    {
        return key == o.key && idModif == o.idModif && size == o.size;
    }
};

FileRecord fileRecord(const QString &key, const QString &id, int size)
{
    FileRecord r;
    r.key = key;
    r.idModif = id;
    r.size = size;
    return r;
}

class FileList : public XmlMapping
{
public:
    XmlRecordList<FileRecord> items;
    XmlTextList languages;
    QString rootTag() const override { return QStringLiteral("list_items"); }
    void map(XmlMappingContext &ctx) override
    {
        // The order of these calls is the order of the blocks in the expected text: items first,
        // then languages.
        mapObject(ctx, "items", items);
        mapObject(ctx, "languages", languages);
    }
};

// A menu tree whose nodes hold their children as a record list of nodes.
class MenuEntry : public XmlMapping
{
public:
    QString label;
    int subWidth = 100;
    bool hidden = false;
    void map(XmlMappingContext &ctx) override
    {
        mapString(ctx, "label", label);
        mapInt(ctx, "sub_width", subWidth);
        mapBool(ctx, "hidden", hidden);
    }
};

class MenuNode : public XmlMapping
{
public:
    MenuEntry data;
    // MenuNode is still an incomplete type here, so XmlRecordList must keep its records in storage
    // that allows that; a direct MenuNode member would not compile.
    XmlRecordList<MenuNode> childs;
    void map(XmlMappingContext &ctx) override
    {
        mapObject(ctx, "data", data);
        mapObject(ctx, "childs", childs);
    }
};

class Menu : public XmlMapping
{
public:
    XmlRecordList<MenuNode> childs;
    QString rootTag() const override { return QStringLiteral("menu"); }
    void map(XmlMappingContext &ctx) override { mapObject(ctx, "childs", childs); }
};

// Labels in depth-first order, each prefixed by its depth: "0:a 1:a.1 ...".
QString outline(const XmlRecordList<MenuNode> &nodes, int depth = 0)
{
    QString text;
    // A node's own label comes before those of its children. Each entry ends with a space, so the
    // expected string does too, and an empty list gives an empty string.
    for (const MenuNode &n : nodes)
        text += QString::number(depth) + ":" + n.data.label + " " + outline(n.childs, depth + 1);
    return text;
}

// With no children given, the node is a leaf. Its width and hidden flag keep the defaults of
// MenuEntry.
MenuNode node(const QString &label, QList<MenuNode> children = {})
{
    MenuNode n;
    n.data.label = label;
    n.childs.records = children;
    return n;
}

} // namespace

class TestXmlRecords : public QObject
{
    Q_OBJECT
private slots:
    void recordsAreObjectBlocks();
    void emptyAndMissingLists();
    void anyChildElementIsARecord();
    void textList();
    void menuTreeKeepsItsFullDepth();
};

void TestXmlRecords::recordsAreObjectBlocks()
{
    FileList list;
    list.items.append(fileRecord("a.pdf", "k1", 10));
    list.items.append(fileRecord("b & c.zip", "k2", 20));
    // The languages list was left empty on purpose: its opening and closing tags are still
    // expected, with nothing between them.
    const QString xml = list.toXml("list_items");
    QCOMPARE(xml, QStringLiteral("<list_items>\n"
                                 "  <items>\n"
                                 "    <OBJECT>\n"
                                 "      <key val=\"a.pdf\"/>\n"
                                 "      <id_modif val=\"k1\"/>\n"
                                 "      <size val=\"10\"/>\n"
                                 "    </OBJECT>\n"
                                 "    <OBJECT>\n"
                                 "      <key val=\"b &amp; c.zip\"/>\n"
                                 "      <id_modif val=\"k2\"/>\n"
                                 "      <size val=\"20\"/>\n"
                                 "    </OBJECT>\n"
                                 "  </items>\n"
                                 "  <languages>\n"
                                 "  </languages>\n"
                                 "</list_items>\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath("list.xml");
    QVERIFY(list.saveFile(path));
    // A second parser judges the file, so a mistake shared by the writer and reader here cannot
    // hide. With --noout, xmllint prints errors only.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", path});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    FileList back;
    QVERIFY(back.loadFile(path));
    QCOMPARE(back.items.count(), 2);
    QCOMPARE(back.items.records, list.items.records);
}

void TestXmlRecords::emptyAndMissingLists()
{
    FileList list;
    // The list is filled first so that reading an empty block has something to clear; otherwise
    // the check would pass even if nothing were read.
    list.items.append(fileRecord("x", "y", 1));
    QVERIFY(list.fromXml("<list_items><items>\n</items></list_items>"));
    QVERIFY(list.items.isEmpty());

    // Both lists are filled again because the root alone, without either block, must empty them as
    // well.
    list.items.append(fileRecord("x", "y", 1));
    list.languages.append("en");
    QVERIFY(list.fromXml("<list_items/>"));
    QVERIFY(list.items.isEmpty());
    QVERIFY(list.languages.isEmpty());
}

void TestXmlRecords::anyChildElementIsARecord()
{
    FileList list;
    // Three of the children are elements, whatever their tags, so three records are expected. The
    // comment and the loose text add none.
    QVERIFY(list.fromXml("<list_items><items>"
                         "<OBJECT><key val=\"one\"/><size val=\"1\"/></OBJECT>"
                         "<!-- a comment -->text"
                         "<entry><key val=\"two\"/></entry>"
                         "<OBJECT/>"
                         "</items></list_items>"));
    QCOMPARE(list.items.count(), 3);
    QCOMPARE(list.items.at(0), fileRecord("one", "none", 1));
    QCOMPARE(list.items.at(1), fileRecord("two", "none", -1)); // missing fields keep defaults
    // An element without fields still counts as a record, made of defaults alone.
    QCOMPARE(list.items.at(2), FileRecord());
}

void TestXmlRecords::textList()
{
    FileList list;
    // One case each: plain text, the five characters XML escapes, a line break and an empty text.
    list.languages.records = {"en", "a&b<c>\"d'", "two\nlines", ""};
    const QString xml = list.toXml("list_items");
    // The line break must be written as a character reference: an XML parser turns a raw one
    // inside an attribute into a space, and the text would not come back the same.
    QVERIFY2(xml.contains("  <languages>\n"
                          "    <OBJECT val=\"en\"/>\n"
                          "    <OBJECT val=\"a&amp;b&lt;c&gt;&quot;d&apos;\"/>\n"
                          "    <OBJECT val=\"two&#10;lines\"/>\n"
                          "    <OBJECT val=\"\"/>\n"
                          "  </languages>\n"),
             qPrintable(xml));
    FileList back;
    QVERIFY(back.fromXml(xml, "list_items"));
    QCOMPARE(back.languages.records, list.languages.records);

    // The list still holds four texts from the read above, so getting two shows that reading
    // replaces and does not append. The element without val gives an empty text.
    QVERIFY(back.fromXml("<list_items><languages><x/><y val=\"fr\"/></languages></list_items>"));
    QCOMPARE(back.languages.records, (QStringList{"", "fr"}));
}

void TestXmlRecords::menuTreeKeepsItsFullDepth()
{
    Menu menu;
    menu.childs.records = {
        node("a", {node("a.1", {node("a.1.1", {node("a.1.1.1")}), node("a.1.2")}), node("a.2")}),
        node("b"),
    };
    // This is a.2, the second child of a. The outline shows labels only, so the flag is checked
    // apart after loading.
    menu.childs[0].childs[1].data.hidden = true;
    const QString expected = QStringLiteral("0:a 1:a.1 2:a.1.1 3:a.1.1.1 2:a.1.2 1:a.2 0:b ");
    QCOMPARE(outline(menu.childs), expected);

    QTemporaryDir dir;
    const QString path = dir.filePath("menu.xml");
    QVERIFY(menu.saveFile(path));
    // python's parser sees the nesting: the deepest label sits under four node levels.
    const QString script = QStringLiteral(
        "import sys, xml.etree.ElementTree as E\n"
        "r = E.parse(sys.argv[1]).getroot()\n"
        "p = 'childs/OBJECT/childs/OBJECT/childs/OBJECT/childs/OBJECT/data/label'\n"
        "print([e.get('val') for e in r.findall(p)])\n");
    // With -c, the path after the script becomes sys.argv[1]. The search starts below the root
    // element, so the script's path begins at childs and not at menu.
    const TestTools::RunResult r = TestTools::run(TestTools::python3(), {"-c", script, path});
    QCOMPARE(r.out.trimmed(), QByteArray("['a.1.1.1']"));

    Menu back;
    QVERIFY(back.loadFile(path));
    QCOMPARE(outline(back.childs), expected);
    QVERIFY(back.childs.at(0).childs.at(1).data.hidden);
    // Covers the fields the outline leaves out, such as the widths.
    QVERIFY(back.isEqual(menu));
}

// Nothing here needs a widget or a display, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestXmlRecords)
#include "test_xml_records.moc"
