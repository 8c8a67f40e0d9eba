// Components of a kind this version does not know (a newer version's, or a
// kind not built yet) are kept on their page exactly as the file held them:
// a site opened, saved and closed the way the main window does it writes
// them back byte for byte, in their places, and a build leaves them out.

#include "model/generation/ProjectGeneration.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/component/ForeignComponentData.h"
#include "model/component/TmsrlDataGeneric.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A component kind this version knows.
class KnownProbe : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(KnownProbe)
public:
    void mapExtra(XmlMappingContext &ctx) override
    {
        TmsrlDataGeneric::mapExtra(ctx);
        mapString(ctx, QStringLiteral("text"), text);
    }
    QString text;
};
XML_MAPPING_REGISTER(KnownProbe);

QByteArray known(const char *text)
{
    return QByteArray("    <OBJECT type=\"KnownProbe\">\n      <text val=\"") + text
           + "\"/>\n    </OBJECT>\n";
}

QByteArray pageFile(const QByteArray &components)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<web_page>\n  <version val=\"2\"/>\n"
           "  <components>\n"
           + components + "  </components>\n</web_page>\n";
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The "type" of every component of a page file, in order.
QStringList componentTypes(const QByteArray &bytes)
{
    QDomDocument document;
    if (!document.setContent(bytes))
        return {QStringLiteral("not well-formed")};
    QStringList types;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("components"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        types << child.attribute(QStringLiteral("type"));
    return types;
}

} // namespace

class TestUnknownComponents : public QObject
{
    Q_OBJECT
private slots:
    void keptByteForByteThroughOpenSaveClose_data();
    void keptByteForByteThroughOpenSaveClose();
    void leftOutOfTheBuildWithOneWarning();
    void neverTakenForAComponentOfItsKind();
};

void TestUnknownComponents::keptByteForByteThroughOpenSaveClose_data()
{
    QTest::addColumn<QByteArray>("unknown"); // the element, as another version wrote it
    QTest::addColumn<int>("place");          // among two known components

    QTest::newRow("newer kind with per-language data")
        << QByteArray("    <OBJECT type=\"TmsrlDataGalleryWall\">\n"
                      "      <geometry>\n        <pos x=\"10\" y=\"20\"/>\n      </geometry>\n"
                      "      <lang_datas>\n"
                      "        <OBJECT type=\"TmsrlLanguageDataGalleryWall\">\n"
                      "          <lang val=\"en\"/>\n          <title val=\"Summer\"/>\n"
                      "        </OBJECT>\n      </lang_datas>\n"
                      "      <unid val=\"abc123\"/>\n      <photos_count val=\"3\"/>\n"
                      "    </OBJECT>")
        << 1;
    QTest::newRow("attributes in another order and quoting")
        << QByteArray("<OBJECT  b=\"2\" type='TmsrlDataShop'  a=\"1\" ><items n='5'   x=\"y\"/></OBJECT >")
        << 0;
    QTest::newRow("character references and characters beyond ASCII")
        << QByteArray("<OBJECT type=\"NewKind\"><caption val=\"a&#10;b &amp; &lt;c&gt; &#x1F600; "
                      "\xc3\xa9 \xf0\x9f\x98\x80\" note='&quot;q&apos;'/></OBJECT>")
        << 2;
    QTest::newRow("raw line break and tab in an attribute")
        << QByteArray("<OBJECT type=\"OldKind\"><caption val=\"line one\nline\ttwo\"/></OBJECT>") << 1;
    QTest::newRow("Windows line ends")
        << QByteArray("<OBJECT type=\"NewKind\">\r\n      <a val=\"1\"/>\r\n    </OBJECT>") << 2;
    QTest::newRow("empty element") << QByteArray("<OBJECT type=\"NoSuchKind\"/>") << 2;
    QTest::newRow("comment and character data inside")
        << QByteArray("<OBJECT type=\"NewKind\"><!-- kept < too --><code><![CDATA[if (a < b && c) {}]]></code>"
                      "text &amp; more</OBJECT>")
        << 0;
    QTest::newRow("registered class that is no component")
        << QByteArray("<OBJECT type=\"LanguageDependantDataPage\"><web_title val=\"x\"/></OBJECT>") << 1;
    QTest::newRow("background image inside")
        << QByteArray("<OBJECT type=\"TmsrlDataFutureKind\"><background><img><ref val=\"photo.jpg\"/>"
                      "<synchro_publication val=\"p1.jpg\"/></img></background></OBJECT>")
        << 1;
}

void TestUnknownComponents::keptByteForByteThroughOpenSaveClose()
{
    QFETCH(QByteArray, unknown);
    QFETCH(int, place);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    {
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        QVERIFY(project.save());
        QVERIFY(project.closeProject(1));
    }
    QList<QByteArray> parts = {known("one"), known("two")};
    parts.insert(place, "    " + unknown + "\n");
    QVERIFY(QDir().mkpath(sitePath + QStringLiteral("web_pages")));
    const QString pagePath = sitePath + QStringLiteral("web_pages/p.wpml");
    QVERIFY(writeAll(pagePath, pageFile(parts.join())));
    QStringList expectedTypes = {QStringLiteral("KnownProbe"), QStringLiteral("KnownProbe")};
    expectedTypes.insert(place, componentTypes(pageFile("    " + unknown + "\n")).value(0));

    // As the main window does it: forced open, the page made current, the
    // page and the site saved, the site closed saving its current page.
    WebProject project;
    QVERIFY(project.open(sitePath, true));
    QVERIFY(project.openPage(QStringLiteral("p.wpml"), true));
    WebPageData *page = project.page(QStringLiteral("p.wpml"), true);
    QVERIFY(page);
    QCOMPARE(page->componentCount(), 3);
    QVERIFY(page->componentAt(place)->isPlaceholder());
    page->setModified();
    QVERIFY(project.savePage(QString()));
    QVERIFY(project.save());
    QVERIFY(project.closeProject(1));

    const QByteArray saved = readAll(pagePath);
    QCOMPARE(saved.count(unknown), 1);
    QCOMPARE(componentTypes(saved), expectedTypes);

    // Read again and saved again: still the same bytes.
    WebProject again;
    QVERIFY(again.open(sitePath, true));
    WebPageData *reread = again.page(QStringLiteral("p.wpml"), true);
    QVERIFY(reread);
    QVERIFY(reread->save());
    QCOMPARE(readAll(pagePath).count(unknown), 1);
    QVERIFY(again.closeProject(1));
}

void TestUnknownComponents::leftOutOfTheBuildWithOneWarning()
{
    WebPageData page(QStringLiteral("p.wpml"));
    QVERIFY(page.fromXml(QString::fromUtf8(pageFile(known("one") + "<OBJECT type=\"NewKind\"><unid val=\"u1\"/></OBJECT>"
                                                    + known("two"))),
                         QStringLiteral("web_page")));
    QCOMPARE(page.componentCount(), 3);

    ProjectGeneration build(nullptr, QStringLiteral("/out"), false);
    QSignalSpy log(&build, &ProjectGeneration::consoleInformations);
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
        Q_UNUSED(language)
        const QList<TmsrlDataGeneric *> generated = page.componentsToGenerate(&build);
        QCOMPARE(generated.size(), 2);
        QVERIFY(!generated.contains(page.componentAt(1)));
    }
    QCOMPARE(log.count(), 1);
    QVERIFY(log.first().first().toString().contains(QStringLiteral("NewKind")));
}

void TestUnknownComponents::neverTakenForAComponentOfItsKind()
{
    // The stand-in answers its own class name: code that picks components by
    // kind never casts it to the kind it stands for; nor can it be cloned
    // into one.
    WebPageData page(QStringLiteral("p.wpml"));
    QVERIFY(page.fromXml(QString::fromUtf8(pageFile("<OBJECT type=\"TmsrlDataBanner\"><geometry><size width=\"40\" "
                                                    "height=\"30\"/></geometry><unid val=\"f1\"/></OBJECT>")),
                         QStringLiteral("web_page")));
    TmsrlDataGeneric *component = page.componentAt(0);
    QVERIFY(component);
    QCOMPARE(component->className(), QStringLiteral("ForeignComponentData"));
    QCOMPARE(static_cast<ForeignComponentData *>(component)->foreignClassName(), QStringLiteral("TmsrlDataBanner"));
    // What the canvas needs to show it in its place.
    QCOMPARE(component->geometry().size, QSize(40, 30));
    QCOMPARE(page.findComponent(QStringLiteral("f1")), component);
    QVERIFY(!component->clone());
}

QTEST_MAIN(TestUnknownComponents)
#include "test_unknown_components.moc"
