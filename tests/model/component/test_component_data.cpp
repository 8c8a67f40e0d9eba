/*
 * Checks the stored data of a component: its geometry, its list of per-language entries, its XML
 * form and its way through a clipboard record. Two small probe classes play the part of real kinds
 * and are registered by name, because reading XML and asking for a language on demand both create
 * objects from a class name. Language entries are held by pointer, so the tests keep asking two
 * things: that a lookup returns the very entry in the list, and that copying a list or a component
 * makes new entries.
 */
#include "model/component/ComponentClipboard.h"
#include "model/component/WysiwygComponentData.h"
#include "model/component/ComponentsMimeType.h"
#include "wysiwyg/clipboard/WysiwygClipboardRecord.h"
#include "TestTools.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

// A kind's per-language data and a kind's component data, as the component
// subsystems declare them.
class ProbeLanguageData : public WysiwygLanguageData
{
    XML_MAPPING_CLASS(ProbeLanguageData)
public:
    QString title;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override
    {
        // The base maps its own fields, the language code among them. Without this call an entry
        // would be stored with its title alone and could not be found by language after a read.
        WysiwygLanguageData::map(ctx);
        mapString(ctx, QStringLiteral("title"), title);
    }
};
// Makes the class available under its name, both for languageData and for the type attribute of an
// OBJECT element. A name that is not registered, such as "Gone" below, creates nothing.
XML_MAPPING_REGISTER(ProbeLanguageData);

// Overrides mapExtra rather than map, so the base class goes on mapping geometry and language
// entries and the caption is added after them; the file test checks that order.
class ProbeComponentData : public WysiwygComponentData
{
    XML_MAPPING_CLASS(ProbeComponentData)
public:
    QString caption;
    void mapExtra(XmlMappingContext &ctx) override
    {
        mapString(ctx, QStringLiteral("caption"), caption);
    }
};
XML_MAPPING_REGISTER(ProbeComponentData);

namespace {

// The cast gives null for a null entry and for one of another class. Callers here dereference the
// result directly, so the entry has to exist and be a ProbeLanguageData.
ProbeLanguageData *probe(WysiwygLanguageData *entry)
{
    return dynamic_cast<ProbeLanguageData *>(entry);
}

// Finds the entry or creates it, so a second call with the same code changes the title of the
// first entry. New entries keep the order of the calls.
void addEntry(WysiwygLanguageDataList &list, const QString &code, const QString &title)
{
    probe(list.languageData(code, true, "ProbeLanguageData"))->title = title;
}

} // namespace

class TestComponentData : public QObject
{
    Q_OBJECT
private slots:
    void languageDataOnDemand_data();
    void languageDataOnDemand();
    void listCopiesAreDeepAndOrdered();
    void readingReplacesEntriesAndDropsUnknownClasses();
    void defaultGeometryStoredForm();
    void rotationKeepsTheBoxCentre_data();
    void rotationKeepsTheBoxCentre();
    void geometryEquality();
    void componentRoundTripsThroughAFile();
    void copyThroughXmlGivesIndependentEntries();
    void clipboardHelpers();
    void clipboardRecordRoundTrip();
};

void TestComponentData::languageDataOnDemand_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("create");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("foundIndex"); // -1 none, n existing entry, 99 new entry
    QTest::addColumn<int>("count");
    QTest::newRow("absent, no create") << QStringList() << "fr" << false << "ProbeLanguageData"
                                       << -1 << 0;
    QTest::newRow("absent, no class") << QStringList() << "fr" << true << "" << -1 << 0;
    QTest::newRow("absent, unknown class") << QStringList() << "fr" << true << "NoSuchClass"
                                           << -1 << 0;
    // This name is registered, but its class is not language data: the result is null and the list
    // stays empty.
    QTest::newRow("absent, not language data") << QStringList() << "fr" << true
                                               << "ProbeComponentData" << -1 << 0;
    QTest::newRow("absent, created") << QStringList{ "en" } << "fr" << true
                                     << "ProbeLanguageData" << 99 << 2;
    QTest::newRow("present") << QStringList{ "en", "fr" } << "fr" << true << "ProbeLanguageData"
                             << 1 << 2;
    // An empty code is a key like the others. The entry made with "" is found through a null
    // QString, since QString compares the two as equal, and no class name is needed when nothing
    // is created.
    QTest::newRow("empty code") << QStringList{ "en", "" } << QString() << false << "" << 1 << 2;
}

void TestComponentData::languageDataOnDemand()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, code);
    QFETCH(bool, create);
    QFETCH(QString, className);
    QFETCH(int, foundIndex);
    QFETCH(int, count);
    ProbeComponentData data;
    for (const QString &c : existing)
        data.languageData(c, true, "ProbeLanguageData");
    WysiwygLanguageData *found = data.languageData(code, create, className);
    QCOMPARE(data.languageDataList().count(), count);
    if (foundIndex < 0) {
        QVERIFY(!found);
    } else {
        // New entries go to the end: with "en" present the count becomes 2 and "fr" stands at
        // index 1.
        const int index = foundIndex == 99 ? count - 1 : foundIndex;
        QCOMPARE(found, data.languageDataList().list().at(index));
        QCOMPARE(found->lang(), code);
        // Asking again gives the very same entry.
        QCOMPARE(data.languageData(code, create, className), found);
        QCOMPARE(data.languageDataList().count(), count);
    }
}

void TestComponentData::listCopiesAreDeepAndOrdered()
{
    WysiwygLanguageDataList list;
    addEntry(list, "en", "Hello");
    addEntry(list, "fr", "Bonjour");
    WysiwygLanguageDataList copy(list);
    WysiwygLanguageDataList assigned;
    addEntry(assigned, "de", "Hallo");
    assigned = list;
    // Clearing the target before copying would empty the source as well here.
    assigned = assigned; // self-assignment keeps the entries
    for (WysiwygLanguageDataList *other : { &copy, &assigned }) {
        QCOMPARE(other->languages(), QStringList({ "en", "fr" }));
        for (int i = 0; i < 2; ++i) {
            // Different pointers with equal contents make the copy a deep one; a shared entry
            // would let a change in one list reach the other.
            QVERIFY(other->list().at(i) != list.list().at(i));
            QVERIFY(other->list().at(i)->isEqual(*list.list().at(i)));
        }
    }
    probe(copy.languageData("en"))->title = "Changed";
    QCOMPARE(probe(list.languageData("en"))->title, QStringLiteral("Hello"));
}

void TestComponentData::readingReplacesEntriesAndDropsUnknownClasses()
{
    ProbeComponentData data;
    addEntry(data.languageDataList(), "de", "Hallo");
    // The entry of class "Gone" is skipped and its neighbours keep their order. The "de" entry
    // added above must not survive the read.
    const QString xml = "<c><lang_datas>"
                        "<OBJECT type=\"ProbeLanguageData\"><lang val=\"en\"/><title val=\"Hi\"/></OBJECT>"
                        "<OBJECT type=\"Gone\"><lang val=\"it\"/></OBJECT>"
                        "<OBJECT type=\"ProbeLanguageData\"><lang val=\"fr\"/></OBJECT>"
                        "</lang_datas></c>";
    QVERIFY(data.fromXml(xml, "c"));
    QCOMPARE(data.languageDataList().languages(), QStringList({ "en", "fr" }));
    QCOMPARE(probe(data.languageData("en"))->title, QStringLiteral("Hi"));
}

void TestComponentData::defaultGeometryStoredForm()
{
    WysiwygGeometry geometry;
    // The whole text is compared, which fixes the element order and the defaults. The size of -1
    // by -1 is Qt's invalid QSize.
    QCOMPARE(geometry.toXml("geometry"),
             QStringLiteral("<geometry>\n"
                            "  <pos x=\"0\" y=\"0\"/>\n"
                            "  <size width=\"-1\" height=\"-1\"/>\n"
                            "  <rot val=\"0\"/>\n"
                            "  <z val=\"0\"/>\n"
                            "  <kp_ratio val=\"false\"/>\n"
                            "  <size_kp_ratio width=\"100\" height=\"100\"/>\n"
                            "</geometry>\n"));
}

void TestComponentData::rotationKeepsTheBoxCentre_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("angle");
    QTest::addColumn<QPoint>("newPos");
    QTest::addColumn<int>("newRotation");
    // The position is the top left corner of the box around the turned component, while size stays
    // the unturned one. The centre of 100 x 50 at (10, 10) is (60, 35); after a quarter turn the
    // box is 50 x 100, so its corner is (60 - 25, 35 - 50) = (35, -15).
    QTest::newRow("quarter turn") << QSize(100, 50) << QPoint(10, 10) << 0 << 90 << QPoint(35, -15)
                                  << 90;
    // Turned by 45 degrees, a square of 100 needs a box about 141.4 wide. From the centre at 50
    // the corner is 50 - 70.7 = -20.7, rounded to -21.
    QTest::newRow("eighth turn") << QSize(100, 100) << QPoint(0, 0) << 0 << 45 << QPoint(-21, -21)
                                 << 45;
    // The centre is worked out from the rounded position, -21 + 70.7 = 49.7, and 49.7 - 50 = -0.3
    // rounds to 0, so the way back ends where it began.
    QTest::newRow("back from an eighth") << QSize(100, 100) << QPoint(-21, -21) << 45 << 0
                                         << QPoint(0, 0) << 0;
    // 100 x 51 turned a quarter: the centre moves half a pixel, rounded up.
    QTest::newRow("negative half rounds up") << QSize(100, 51) << QPoint(0, 0) << 0 << 90
                                             << QPoint(25, -24) << 90;
    QTest::newRow("full turn") << QSize(10, 10) << QPoint(3, 4) << 0 << 360 << QPoint(3, 4) << 0;
    QTest::newRow("minus quarter") << QSize(10, 10) << QPoint(3, 4) << 0 << -90 << QPoint(3, 4)
                                   << 270;
    // One full turn is added, -400 + 360 = -40, so the stored angle can stay negative. The box is
    // about 14.08 wide, and the centre (8, 9) less 7.04 gives (0.96, 1.96), rounded to (1, 2).
    QTest::newRow("below -360") << QSize(10, 10) << QPoint(3, 4) << 0 << -400 << QPoint(1, 2)
                                << -40;
}

void TestComponentData::rotationKeepsTheBoxCentre()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, pos);
    QFETCH(int, rotation);
    QFETCH(int, angle);
    QFETCH(QPoint, newPos);
    QFETCH(int, newRotation);
    WysiwygGeometry geometry;
    geometry.size = size;
    geometry.pos = pos;
    // Set directly, because setRotation would move pos. The call below needs this starting angle
    // to find the centre of the box.
    geometry.rot = rotation;
    geometry.z = 7;
    geometry.setRotation(angle);
    QCOMPARE(geometry.pos, newPos);
    QCOMPARE(geometry.rot, newRotation);
    QCOMPARE(geometry.size, size);
    QCOMPARE(geometry.z, 7);
}

void TestComponentData::geometryEquality()
{
    WysiwygGeometry a;
    WysiwygGeometry b;
    QVERIFY(a == b);
    // The ratio size counts in the comparison even while kp_ratio is false.
    b.size_kp_ratio = QSize(100, 101);
    QVERIFY(a != b);
    b = a;
    b.kp_ratio = true;
    QVERIFY(a != b);
}

void TestComponentData::componentRoundTripsThroughAFile()
{
    QTemporaryDir dir;
    ProbeComponentData data;
    // The ampersand and quotes need escaping inside an attribute. The line break in the title
    // below needs a character reference, because an XML reader turns a plain one in an attribute
    // into a space.
    data.caption = "A & \"B\"";
    data.setSize(QSize(120, 40));
    data.geometry().pos = QPoint(-5, 7);
    data.geometry().z = 3;
    addEntry(data.languageDataList(), "en", "Hello\nworld");
    const QString path = dir.filePath("component.xml");
    QVERIFY(data.saveFile(path, "component"));
    QCOMPARE(TestTools::run("xmllint", { "--noout", path }).exitCode, 0);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype geometry = text.indexOf("<geometry>");
    const qsizetype languages = text.indexOf("<lang_datas>\n    <OBJECT type=\"ProbeLanguageData\">");
    const qsizetype caption = text.indexOf("<caption val=");
    // indexOf gives -1 for a text it does not find, so a first position above 0 and rising ones
    // after it show that all three are present and in order.
    QVERIFY2(geometry > 0 && languages > geometry && caption > languages, qPrintable(text));

    ProbeComponentData back;
    QVERIFY(back.loadFile(path, "component"));
    QVERIFY(back.isEqual(data));
    QCOMPARE(probe(back.languageData("en"))->title, QStringLiteral("Hello\nworld"));
}

void TestComponentData::copyThroughXmlGivesIndependentEntries()
{
    ProbeComponentData source;
    source.caption = "source";
    source.geometry().rot = 30;
    addEntry(source.languageDataList(), "en", "Hello");
    addEntry(source.languageDataList(), "fr", "Bonjour");

    ProbeComponentData target;
    addEntry(target.languageDataList(), "de", "Hallo");
    target.copyFrom(&source);
    QCOMPARE(target.caption, QStringLiteral("source"));
    QCOMPARE(target.geometry().rot, 30);
    QCOMPARE(target.languageDataList().languages(), QStringList({ "en", "fr" }));
    QVERIFY(target.languageData("en") != source.languageData("en"));
    probe(target.languageData("en"))->title = "Changed";
    QCOMPARE(probe(source.languageData("en"))->title, QStringLiteral("Hello"));
    target.copyFrom(&target); // copying from itself changes nothing
    QCOMPARE(target.languageDataList().count(), 2);
}

void TestComponentData::clipboardHelpers()
{
    QVERIFY(!mimeDataHasComponents(nullptr));
    QMimeData text;
    text.setText("x");
    QVERIFY(!mimeDataHasComponents(&text));
    QMimeData components;
    // The format alone decides: this dump holds no component and still counts.
    components.setData(componentsMimeType(), "<dump/>");
    QVERIFY(mimeDataHasComponents(&components));

    ProbeComponentData back;
    ProbeComponentData front;
    back.geometry().z = 1;
    front.geometry().z = 2;
    QVERIFY(componentDataLessByZ(&back, &front));
    QVERIFY(!componentDataLessByZ(&front, &back));
    // An item is not less than itself, as sorting algorithms such as std::sort require of their
    // comparison. A null on either side gives false as well.
    QVERIFY(!componentDataLessByZ(&back, &back));
    QVERIFY(!componentDataLessByZ(nullptr, &front));
    QVERIFY(!componentDataLessByZ(&back, nullptr));
}

void TestComponentData::clipboardRecordRoundTrip()
{
    WysiwygClipboardRecord record;
    record.context().key = "/sites/a/web_project.xml";
    record.context().pathResources = "/sites/a/resources/";
    record.context().keyPage = "home.wpml";
    auto *component = new ProbeComponentData;
    component->caption = "copied";
    record.components().append(component);
    const QString xml = record.toXml("dump", true);

    WysiwygClipboardRecord back;
    QVERIFY(back.fromXml(xml, "dump"));
    QCOMPARE(back.key(), QStringLiteral("/sites/a/web_project.xml"));
    QCOMPARE(back.pageKey(), QStringLiteral("home.wpml"));
    QCOMPARE(back.components().size(), 1);
    // The component has to come back as its own class, not just as the base: the result of the
    // cast is dereferenced directly.
    QCOMPARE(dynamic_cast<ProbeComponentData *>(back.components().first())->caption,
             QStringLiteral("copied"));
}

QTEST_MAIN(TestComponentData)
#include "test_component_data.moc"
