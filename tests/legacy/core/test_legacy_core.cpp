// Pages of the previous page format: each component of that format becomes a
// component of the current class of its kind while the page is read, in its
// place; what cannot be converted stays in the page as the file held it; out
// of bounds values are clamped; and the page file as it was is kept aside
// before it is first rewritten.

#include "LegacyPageFixture.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "components/anchor/TmsrlDataAnchor.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "components/counter/TmsrlDataCounter.h"
#include "components/flash/TmsrlDataFlash.h"
#include "components/frame/TmsrlDataFrame.h"
#include "components/htmlcode/TmsrlDataHtml.h"
#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"
#include "legacy/image/LanguageDependantDataImage.h"
#include "legacy/image/WebCompImageData.h"
#include "model/component/ForeignComponentData.h"
#include "model/legacy_base/WebCompData.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <limits>
#include <optional>

namespace {

namespace LPF = LegacyPageFixture;

// The page read from a previous-format file text, outside any site.
std::unique_ptr<WebPageData> readPage(const QStringList &components, const QString &id = QStringLiteral("p.wpml"))
{
    // The id stands in for the file name and turns up in the warnings of the reading, which is how
    // a test can expect "page big.wpml". A refused text gives a null pointer, so callers check the
    // page before they use it.
    auto page = std::make_unique<WebPageData>(id);
    if (!page->fromXml(QString::fromUtf8(LPF::page(components)), QStringLiteral("web_page")))
        return nullptr;
    return page;
}

// A value of an object's stored XML: "a/b@attr" is the attribute of the
// element reached by the path; "<absent>" when an element is missing.
QString storedValue(const QDomElement &root, const QString &path)
{
    // For "geometry/size@width" the part before the first @ is walked down as geometry, then size,
    // and the part after it names the attribute. A path without @, such as "background", gives the
    // element's text. A missing attribute reads as an empty string, not as "<absent>", which is
    // kept for missing elements.
    const QString elementPath = path.section(QLatin1Char('@'), 0, 0);
    const QString attribute = path.section(QLatin1Char('@'), 1);
    QDomElement element = root;
    for (const QString &name : elementPath.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // The first child of that name is taken, so a path into a list of OBJECT elements reaches
        // the first entry and no later one.
        element = element.firstChildElement(name);
        if (element.isNull())
            return QStringLiteral("<absent>");
    }
    return attribute.isEmpty() ? element.text() : element.attribute(attribute);
}

// The element returned belongs to the tree of the document passed in. The caller holds that
// document, and must keep it for as long as it reads from the element.
QDomElement storedXml(XmlMapping &object, QDomDocument &document)
{
    document.setContent(object.toXml(QStringLiteral("dump")));
    return document.documentElement();
}

// A file that cannot be opened gives an empty array, the same as an empty file. Comparing the
// result with known non-empty bytes therefore also proves that the file is there.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way and replaces a file already there. It succeeds when the count of
// bytes taken equals the size given, so a partial write is a failure. It returns false when a
// plain file stands where a folder is needed.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Pulls the tokens one after another without keeping them, so the memory used does not grow with a
// tree of the whole page. An error also ends the loop, since the reader then reports its end, and
// hasError() tells the two endings apart.
bool isWellFormed(const QByteArray &bytes)
{
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// A new empty site in folder, saved and closed.
bool makeSite(const QString &sitePath)
{
    WebProject project;
    // The calls are chained by &&, so a step that fails stops the ones after it and makes the
    // whole call false. Tests write their page files into the site afterwards, while no project
    // has it open.
    return project.open(sitePath, true) && project.save() && project.closeProject(1);
}

// The component classes of a page file, in order.
QStringList componentTypes(const QByteArray &bytes)
{
    QDomDocument document;
    // Malformed bytes give a one-entry list that matches no class name, so a comparison with the
    // expected classes fails and shows the cause instead of an empty list.
    if (!document.setContent(bytes))
        return {QStringLiteral("not well-formed")};
    QStringList types;
    const QDomElement list = document.documentElement().firstChildElement(QStringLiteral("components"));
    // The walk goes over the direct children of the components element, so the position in the
    // list is the position on the page. A child without a type still takes its place, as an empty
    // string.
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        types << child.attribute(QStringLiteral("type"));
    return types;
}

// The link is written by HyperLink itself, so the fixture carries whatever keys that class stores.
// The tag is the element name the owner expects: "link" for an image or a frame, "file" for the
// movie of a Flash component. Anchor and frame target are the same fixed words for every link made
// here.
QString linkXml(int type, const QString &target, int opening, const QString &tag = QStringLiteral("link"))
{
    HyperLink link;
    link.setRawType(type);
    link.setUrl(target);
    link.setOpening(opening);
    link.setAnchor(QStringLiteral("top"));
    link.setFrameTarget(QStringLiteral("main"));
    return link.toXml(tag).trimmed();
}

// Takes a class out of the registry for as long as it lives.
class UnregisteredClass
{
public:
    // The registry is shared by the whole program, so the creator taken out is held here until the
    // destructor puts it back. The name has to be a registered one, as the destructor inserts
    // whatever was taken.
    explicit UnregisteredClass(const QString &name)
        : m_name(name)
        , m_creator(XmlMapping::classRegistry().take(name))
    {
    }
    // Putting the class back in the destructor covers a failed check too: QVERIFY and QCOMPARE
    // leave the test function by a return, and the tests that follow still need the class.
    ~UnregisteredClass() { XmlMapping::classRegistry().insert(m_name, m_creator); }

private:
    QString m_name;
    XmlMapping::Creator m_creator;
};

const QString imageClass = QStringLiteral("WebCompImageData");

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot named with _data fills the
// table of the slot of the same name, which then runs once per row. The object has no fields: a
// test that needs files builds its own temporary folder, and the class registry, which is shared,
// is put back by UnregisteredClass.
class TestLegacyCore : public QObject
{
    Q_OBJECT
private slots:
    void convertedStoredFields_data();
    void convertedStoredFields();
    void zoneMendsInvalidColoursCounterKeepsThem();
    void perLanguageRecordsCarriedOver();
    void directConversionsNeedVersionTwoPointFive_data();
    void directConversionsNeedVersionTwoPointFive();
    void boundsClampWithOneWarning();
    void pictureSizeReadOnlyInsideTheImagesFolder_data();
    void pictureSizeReadOnlyInsideTheImagesFolder();
    void pictureSizeOfAnOpenSiteBecomesTheKeepRatioSize();

    void mixedPageKeepsOrderAndSavesCurrentClassesOnly();
    void twoReadingsGiveDifferentUnids();
    void unconvertibleComponentsStayAsTheyStand_data();
    void unconvertibleComponentsStayAsTheyStand();
    void previousPageFileIsKeptOnceBeforeItsFirstRewrite();
    void hostilePagesThroughOpenSaveClose_data();
    void hostilePagesThroughOpenSaveClose();
};

// A row holds one component of the previous format, the class it has to become and the stored
// values to find afterwards. Values the old element did not carry are listed too, such as a
// rotation of 0, because they pin down the defaults a conversion leaves.
void TestLegacyCore::convertedStoredFields_data()
{
    QTest::addColumn<QString>("component"); // the previous-format element
    QTest::addColumn<QString>("currentClass");
    QTest::addColumn<QStringList>("expected"); // "path@attribute=value" of the stored XML

    const QString rect200 = LPF::rect(10, 20, 200, 100);
    // The keep-ratio size is what remains inside the border: 200 - 2 * 5 = 190 wide and 100 - 2 *
    // 5 = 90 high, while the outer size stays 200 x 100. No ratio setting is stored, and the
    // result is locked.
    QTest::newRow("image: size less twice the border, ratio locked by default")
        << LPF::component(imageClass, rect200 + LPF::zIndex(7) + LPF::background(5)
                                          + LPF::value(QStringLiteral("display_as_anim_gif"), QStringLiteral("true")))
        << "TmsrlDataImage"
        << QStringList{"geometry/pos@x=10", "geometry/pos@y=20", "geometry/size@width=200",
                       "geometry/size@height=100", "geometry/size_kp_ratio@width=190",
                       "geometry/size_kp_ratio@height=90", "geometry/kp_ratio@val=true", "geometry/z@val=7",
                       "geometry/rot@val=0", "background/border_size@val=5", "has_animated_gif@val=true",
                       "type_effect@val=0"};
    // With no background given there is no border to take off, so the keep-ratio width stays at
    // 200. The stored "false" overrides the locked default of the row above.
    QTest::newRow("image: ratio not locked")
        << LPF::component(imageClass, rect200 + LPF::value(QStringLiteral("freezed_ratio"), QStringLiteral("false")))
        << "TmsrlDataImage" << QStringList{"geometry/kp_ratio@val=false", "geometry/size_kp_ratio@width=200"};
    // 8 - 2 * 5 = -2 is no usable length, so the keep-ratio size is left at the 100 x 100 the
    // current class starts with. The outer size still passes as 8.
    QTest::newRow("image: border eats the whole size, the class default stays")
        << LPF::component(imageClass, LPF::rect(0, 0, 8, 8) + LPF::background(5)) << "TmsrlDataImage"
        << QStringList{"geometry/size@width=8", "geometry/size_kp_ratio@width=100",
                       "geometry/size_kp_ratio@height=100"};
    // A size of 0 x 0 leaves nothing for the keep-ratio size either, so it too stays at 100. The
    // component is converted all the same and is not refused for its missing rectangle.
    QTest::newRow("image: no rectangle is 0 x 0 at the origin")
        << LPF::component(imageClass, QString()) << "TmsrlDataImage"
        << QStringList{"geometry/pos@x=0", "geometry/size@width=0", "geometry/size@height=0",
                       "geometry/size_kp_ratio@width=100"};
    // The numbers of the link pass through as they are, type 2 and opening 1, and the nested
    // picture reference keeps its place under roll_over/img.
    QTest::newRow("image: link and pictures copied")
        << LPF::component(imageClass, rect200 + linkXml(2, QStringLiteral("http://example.org/"), 1)
                                          + LPF::element(QStringLiteral("roll_over"),
                                                         LPF::element(QStringLiteral("img"),
                                                                      LPF::value(QStringLiteral("ref"),
                                                                                 QStringLiteral("a.png")))
                                                             + LPF::value(QStringLiteral("opacity"), 60)))
        << "TmsrlDataImage"
        << QStringList{"link/type@val=2", "link/opening@val=1", "roll_over/img/ref@val=a.png",
                       "roll_over/opacity@val=60"};

    // Unlike an image, the keep-ratio size is the full 300 x 200. Taking the border of 4 off would
    // have given 292 x 192. The stored result has no background element, hence "<absent>" and not
    // an empty value.
    QTest::newRow("HTML code: border not taken off, background dropped")
        << LPF::component(QStringLiteral("WebCompHTMLData"),
                          LPF::rect(0, 0, 300, 200) + LPF::background(4)
                              + LPF::element(QStringLiteral("html_data"),
                                             LPF::value(QStringLiteral("code_html"), QStringLiteral("<b>hi</b>"))))
        << "TmsrlDataHtml"
        << QStringList{"geometry/size@width=300", "geometry/size_kp_ratio@width=300",
                       "geometry/size_kp_ratio@height=200", "geometry/kp_ratio@val=false", "background=<absent>",
                       "html_data/code_html@val=<b>hi</b>", "html_data/active@val=true",
                       "enabled_preview@val=false"};
    QTest::newRow("HTML code: inactive stays inactive")
        << LPF::component(QStringLiteral("WebCompHTMLData"),
                          LPF::element(QStringLiteral("html_data"),
                                       LPF::value(QStringLiteral("active"), QStringLiteral("false"))))
        << "TmsrlDataHtml" << QStringList{"html_data/active@val=false"};
    // An empty expected value still demands that the element is there, since a missing code_html
    // would read as "<absent>".
    QTest::newRow("HTML code: none stored is an empty active block")
        << LPF::component(QStringLiteral("WebCompHTMLData"), LPF::rect(0, 0, 10, 10)) << "TmsrlDataHtml"
        << QStringList{"html_data/active@val=true", "html_data/code_html@val="};
    // The code comes from the key "code" and is stored under "code_html". The placeholder changes
    // its name from TAMSOREL_URL to PV_INTERN_URL, while the file name in the brackets and the
    // markup around it stay as they were.
    QTest::newRow("HTML code: older key read, its placeholders renamed")
        << LPF::component(QStringLiteral("WebCompHTMLData"),
                          LPF::element(QStringLiteral("html_data"),
                                       LPF::value(QStringLiteral("code"),
                                                  QStringLiteral("<img src=\"TAMSOREL_URL[a.png]\">"))))
        << "TmsrlDataHtml" << QStringList{"html_data/code_html@val=<img src=\"PV_INTERN_URL[a.png]\">"};

    // The hidden languages are stored as one value joined by semicolons, in the order the old
    // element listed them, so fr stays before de.
    QTest::newRow("anchor: name, stacking and hidden languages")
        << LPF::component(QStringLiteral("WebCompAnchorData"),
                          LPF::rect(5, 6, 100, 30) + LPF::zIndex(3) + LPF::hiddenLanguages({"fr", "de"})
                              + LPF::value(QStringLiteral("anchor_name"), QStringLiteral("chapter-2")))
        << "TmsrlDataAnchor"
        << QStringList{"anchor_name@val=chapter-2", "geometry/z@val=3", "hidden_langs@val=fr;de",
                       "geometry/size_kp_ratio@width=100", "geometry/size_kp_ratio@height=30"};

    // The variables are given as c, a, b on purpose. The path reaches the first OBJECT, so finding
    // c there shows that the list was not sorted by name, which would have put a first.
    QTest::newRow("Flash: file and variables in order, no full screen")
        << LPF::component(QStringLiteral("WebCompFlashData"),
                          LPF::rect(0, 0, 320, 240) + linkXml(4, QStringLiteral("movie.swf"), 0, QStringLiteral("file"))
                              + LPF::element(QStringLiteral("flash_vars"),
                                             LPF::element(QStringLiteral("OBJECT"),
                                                          LPF::value(QStringLiteral("name"), QStringLiteral("c"))
                                                              + LPF::value(QStringLiteral("value"), QStringLiteral("3")))
                                                 + LPF::element(QStringLiteral("OBJECT"),
                                                                LPF::value(QStringLiteral("name"), QStringLiteral("a"))
                                                                    + LPF::value(QStringLiteral("value"), QStringLiteral("1")))
                                                 + LPF::element(QStringLiteral("OBJECT"),
                                                                LPF::value(QStringLiteral("name"), QStringLiteral("b"))
                                                                    + LPF::value(QStringLiteral("value"), QStringLiteral("2")))))
        << "TmsrlDataFlash"
        << QStringList{"file/type@val=4", "file/url@val=movie.swf", "use_fullscreen@val=false",
                       "flash_vars/OBJECT/name@val=c", "geometry/size_kp_ratio@width=320"};

    // The border of 3 is not taken off the 400, and the background has no place in the stored
    // frame. The link keeps its raw type and opening numbers under frame_data.
    QTest::newRow("frame: link kept exactly")
        << LPF::component(QStringLiteral("WebCompFrameData"),
                          LPF::rect(0, 0, 400, 300) + LPF::background(3)
                              + LPF::element(QStringLiteral("frame_data"),
                                             linkXml(1, QStringLiteral("about.wpml"), 1)))
        << "TmsrlDataFrame"
        << QStringList{"frame_data/link/type@val=1", "frame_data/link/opening@val=1", "background=<absent>",
                       "geometry/size_kp_ratio@width=400", "enabled_preview@val=true"};

    // The 100 x 100 here is neither the size, 88 x 31, nor the size less the border, 84 x 27. The
    // zone is the kind whose keep-ratio size is left alone although its rectangle would give a
    // usable one.
    QTest::newRow("colour zone: keep-ratio size stays the class default")
        << LPF::component(QStringLiteral("WebCompColorizedZoneData"), LPF::rect(0, 0, 88, 31) + LPF::background(2))
        << "TmsrlDataColorZone"
        << QStringList{"geometry/size@width=88", "geometry/size@height=31", "geometry/size_kp_ratio@width=100",
                       "geometry/size_kp_ratio@height=100", "background/border_size@val=2", "link/type@val=0"};
    // The key "original_heigth" is spelled this way in the previous format and in the current one.
    // Correcting the spelling on one side alone would make the value unreadable.
    QTest::newRow("counter: keep-ratio size is the size, look carried")
        << LPF::component(QStringLiteral("WebCompCounterData"),
                          LPF::rect(0, 0, 88, 31)
                              + LPF::element(QStringLiteral("counter_data"),
                                             LPF::value(QStringLiteral("aspect_code"), QStringLiteral("K"))
                                                 + LPF::value(QStringLiteral("original_heigth"), 17)))
        << "TmsrlDataCounter"
        << QStringList{"geometry/size@width=88", "geometry/size_kp_ratio@width=88",
                       "geometry/size_kp_ratio@height=31", "counter_data/aspect_code@val=K",
                       "counter_data/original_heigth@val=17", "html@val="};
    // With no counter_data element the look falls back to A and the original height to 0, so a
    // counter stored without them still converts.
    QTest::newRow("counter: without a look it is A")
        << LPF::component(QStringLiteral("WebCompCounterData"), LPF::rect(0, 0, 88, 31)) << "TmsrlDataCounter"
        << QStringList{"counter_data/aspect_code@val=A", "counter_data/original_heigth@val=0"};
}

void TestLegacyCore::convertedStoredFields()
{
    QFETCH(QString, component);
    QFETCH(QString, currentClass);
    QFETCH(QStringList, expected);

    // The conversion happens inside this reading, so the test calls no convert step of its own.
    // The page hands out the current component at index 0.
    std::unique_ptr<WebPageData> page = readPage({component});
    QVERIFY(page);
    QCOMPARE(page->componentCount(), 1);
    TmsrlDataGeneric *converted = page->componentAt(0);
    QCOMPARE(converted->className(), currentClass);
    QVERIFY(page->readFromPreviousFormat());

    QDomDocument document;
    // The checks go through the stored XML instead of the members, so they cover the key names and
    // the writing as well as the converted values.
    const QDomElement root = storedXml(*converted, document);
    for (const QString &check : expected) {
        const QString path = check.section(QLatin1Char('='), 0, 0);
        // Everything after the first equals sign belongs to the value. An HTML value such as <img
        // src="..."> contains further equals signs and must arrive whole.
        const QString value = check.section(QLatin1Char('='), 1);
        // The path is appended to both sides, so it cannot change the outcome, but a failure then
        // names the field that differs.
        QCOMPARE(storedValue(root, path) + QStringLiteral(" (") + path + QLatin1Char(')'),
                 value + QStringLiteral(" (") + path + QLatin1Char(')'));
    }
}

void TestLegacyCore::zoneMendsInvalidColoursCounterKeepsThem()
{
    // An invalid border colour: the zone's becomes transparent black, the
    // counter's stays as it was.
    const QString background = LPF::background(
        1, LPF::element(QStringLiteral("border_color"), LPF::value(QStringLiteral("col"), QStringLiteral("bad"))));
    // Both components get the very same background, so a difference in the results comes from the
    // two conversions and not from the input. "bad" is no colour the reader can parse.
    std::unique_ptr<WebPageData> page
        = readPage({LPF::component(QStringLiteral("WebCompColorizedZoneData"), LPF::rect(0, 0, 50, 50) + background),
                    LPF::component(QStringLiteral("WebCompCounterData"), LPF::rect(0, 0, 50, 50) + background)});
    QVERIFY(page);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(page->componentAt(0));
    auto *counter = dynamic_cast<TmsrlDataCounter *>(page->componentAt(1));
    QVERIFY(zone && counter);
    QVERIFY(!counter->background().borderColor().isValid());
    const QColor mended = zone->background().borderColor().toQColor();
    QVERIFY(mended.isValid());
    QCOMPARE(mended.alpha(), 0);
    // QColor::rgb() reports an opaque alpha byte whatever the colour's real alpha is, so black
    // comes out as 0xff000000. The mask leaves the three colour channels, and the alpha is checked
    // by itself above.
    QCOMPARE(mended.rgb() & 0xffffff, 0u);
}

void TestLegacyCore::perLanguageRecordsCarriedOver()
{
    // Fields stored under the same key pass; a key the current record does
    // not know is dropped; languages the site may no longer have pass too.
    const QString records = LPF::languageList(
        {LPF::record(QStringLiteral("LanguageDependantDataImage"),
                     LPF::value(QStringLiteral("lang"), QStringLiteral("en"))
                         + LPF::value(QStringLiteral("toolip"), QStringLiteral("Sea & sky\nat dusk"))),
         LPF::record(QStringLiteral("LanguageDependantDataImage"),
                     LPF::value(QStringLiteral("lang"), QStringLiteral("xx"))
                         + LPF::value(QStringLiteral("toolip"), QStringLiteral("Mer")))});
    // The second image has no records at all. It serves to show that the conversion does not make
    // up records for a component that had none.
    std::unique_ptr<WebPageData> page = readPage({LPF::component(imageClass, LPF::rect(0, 0, 20, 20) + records),
                                                  LPF::component(imageClass, LPF::rect(0, 0, 20, 20))});
    QVERIFY(page);
    auto *image = dynamic_cast<TmsrlDataImage *>(page->componentAt(0));
    QVERIFY(image);
    QCOMPARE(image->languageDataList().count(), 2);
    // The record changes its class along with the component. A record left in the class of the
    // previous format would be of a kind that the reading of current components refuses.
    QCOMPARE(image->languageDataList().list().at(0)->className(), QStringLiteral("TmsrlLanguageDataImage"));
    // The text holds an ampersand and a line break, both of which have to survive an XML
    // attribute, where a bare line break would be read back as a space.
    QCOMPARE(image->languageData(QStringLiteral("en"))->toolip, QStringLiteral("Sea & sky\nat dusk"));
    QCOMPARE(image->languageData(QStringLiteral("xx"))->toolip, QStringLiteral("Mer"));

    auto *bare = dynamic_cast<TmsrlDataImage *>(page->componentAt(1));
    QVERIFY(bare);
    QCOMPARE(bare->languageDataList().count(), 0);

    // The step alone: a record of another class takes only the keys it maps.
    LanguageDependantDataImage legacy;
    legacy.setLanguage(QStringLiteral("fr"));
    legacy.tooltip = QStringLiteral("bonjour");
    TmsrlLanguageDataImage current;
    // The two members are named differently, tooltip and toolip, and the text still passes,
    // because the matching goes by the stored key. Renaming a member does no harm, while changing
    // a key on one side would drop the text.
    LegacyConversion::carryRecord(legacy, current);
    QCOMPARE(current.lang(), QStringLiteral("fr"));
    QCOMPARE(current.toolip, QStringLiteral("bonjour"));
}

void TestLegacyCore::directConversionsNeedVersionTwoPointFive_data()
{
    QTest::addColumn<QString>("legacyClass");
    for (const char *name : {"WebCompImageData", "WebCompFrameData", "WebCompHTMLData", "WebCompAnchorData",
                             "WebCompFlashData", "WebCompColorizedZoneData", "WebCompCounterData"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestLegacyCore::directConversionsNeedVersionTwoPointFive()
{
    QFETCH(QString, legacyClass);
    std::unique_ptr<WebCompData> legacy = XmlMapping::createInstanceOf<WebCompData>(legacyClass);
    QVERIFY(legacy);
    // The version has to be 2.5 itself, a number binary floating point holds exactly. 2.50001
    // rules out both a "2.5 or later" test and a loose comparison. NaN compares unequal to every
    // number, so it must be refused too, which a pair of less-than and greater-than tests would
    // fail to do.
    QVERIFY(!legacy->convert(2.0));
    QVERIFY(!legacy->convert(2.50001));
    QVERIFY(!legacy->convert(std::nan("")));
    // The object was created empty and nothing was read into it, so a conversion must cope with a
    // component that holds its defaults alone.
    std::unique_ptr<XmlMapping> converted = legacy->convert(2.5);
    QVERIFY(converted);
    QVERIFY(dynamic_cast<TmsrlDataGeneric *>(converted.get()));
    {
        // The current class missing from the registry: nothing to convert into.
        const QString current = converted->className();
        // The same object converted a moment ago, so the failure shows that the registry is asked
        // at each conversion. The inner block puts the class back before the function ends.
        UnregisteredClass gone(current);
        QVERIFY(!legacy->convert(2.5));
    }
}

void TestLegacyCore::boundsClampWithOneWarning()
{
    // The largest int, held in 64 bits as the fixture takes it. Its negative, -2147483647, still
    // fits an int.
    const qint64 huge = std::numeric_limits<int>::max();
    // The border is a field of the background, whose own description bounds it
    // as it is read; the geometry is the previous format's.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"bg_properties/border_size\" holds "
                                                                         "\"2147483647\", outside the range")));
    // The expected messages are announced before the page is read, and Qt Test fails the function
    // if one does not come. The fields appear in one warning, in a fixed order. The width is
    // optional in the pattern, in line with the looser check on it below.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("page big\\.wpml: component of class WebCompImageData "
                                                           "had values out of bounds \\(rect x, rect y, (rect width, )?rect height\\), "
                                                           "clamped")));
    std::unique_ptr<WebPageData> page = readPage(
        {LPF::component(imageClass, LPF::rect(huge, -huge, huge, huge) + LPF::background(int(huge)))},
        QStringLiteral("big.wpml"));
    QVERIFY(page);
    TmsrlDataGeneric *image = page->componentAt(0);
    QCOMPARE(image->geometry().pos, QPoint(LegacyBounds::maxCoordinate, -LegacyBounds::maxCoordinate));
    // The width is held to its range and the height to the exact maximum. The x and the width
    // together go beyond the int range, 2147483647 + 2147483647, whereas the y and the height
    // cancel out, -2147483647 + 2147483647 = 0.
    QVERIFY(image->geometry().size.width() >= 0 && image->geometry().size.width() <= LegacyBounds::maxLength);
    QCOMPARE(image->geometry().size.height(), LegacyBounds::maxLength);
    QCOMPARE(image->background().borderSize(), LegacyBounds::maxBorder);
    QCOMPARE(image->geometry().size_kp_ratio, QSize(100, 100)); // less the border it is nothing

    // Within bounds nothing is said.
    LegacyBounds quiet(QStringLiteral("p"), QStringLiteral("C"));
    // The limits themselves are allowed values: 100000 in either direction for a coordinate,
    // 100000 for a length, 10000 for a side of a resolution, and 0 at the lower end. The two
    // clamped checks that follow tell this from a value that was quietly replaced.
    QCOMPARE(quiet.coordinate(-100000, "x"), -100000);
    QCOMPARE(quiet.length(100000, "w"), 100000);
    QCOMPARE(quiet.resolution(QSize(10000, 0), "r"), QSize(10000, 0));
    QVERIFY(!quiet.clamped());
    // A negative border becomes 0 and is the first value this object clamps, so the list of
    // clamped fields holds "b" alone and none of the names passed before it.
    QCOMPARE(quiet.border(-3, "b"), 0);
    QCOMPARE(quiet.clampedFields(), QStringList{"b"});
    // The message is announced last because it comes when the object goes out of scope at the
    // closing brace. Announcing it after that would be too late.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("page p: component of class C")));
}

// An invalid QSize, which is -1 x -1 and not 0 x 0, stands for "no size known". The refused
// references and the unreadable files share that one answer.
void TestLegacyCore::pictureSizeReadOnlyInsideTheImagesFolder_data()
{
    QTest::addColumn<QString>("ref");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("inside") << "pic.png" << QSize(64, 48);
    QTest::newRow("in a sub-folder") << "sub/pic.png" << QSize(64, 48);
    QTest::newRow("leads out of the folder") << "../outside.png" << QSize();
    // The absolute path depends on the temporary folder, which does not exist yet when the table
    // is filled. The test replaces this mark once it has the folder.
    QTest::newRow("absolute") << "@ABS@" << QSize();
    QTest::newRow("missing") << "none.png" << QSize();
    QTest::newRow("not a picture") << "text.png" << QSize();
    QTest::newRow("empty") << "" << QSize();
}

void TestLegacyCore::pictureSizeReadOnlyInsideTheImagesFolder()
{
    QFETCH(QString, ref);
    QFETCH(QSize, expected);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString images = folder.path() + QStringLiteral("/images/");
    QVERIFY(QDir().mkpath(images + QStringLiteral("sub")));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(images + QStringLiteral("pic.png")));
    QVERIFY(picture.save(images + QStringLiteral("sub/pic.png")));
    // This picture is as readable as the two inside the folder. When the relative or the absolute
    // reference to it gives no size, the reason is its place and not the file.
    QVERIFY(picture.save(folder.path() + QStringLiteral("/outside.png")));
    // The name ends in .png while the content is plain text, so the content has to be read to tell
    // that there is no size to give.
    QVERIFY(writeAll(images + QStringLiteral("text.png"), "not a picture"));
    ref.replace(QStringLiteral("@ABS@"), folder.path() + QStringLiteral("/outside.png"));
    QCOMPARE(WebCompImageData::pictureSize(images, ref), expected);
}

void TestLegacyCore::pictureSizeOfAnOpenSiteBecomesTheKeepRatioSize()
{
    ScriptedAnswerer answers;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    QVERIFY(makeSite(sitePath));
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(QDir().mkpath(sitePath + QStringLiteral("resources/images")));
    QVERIFY(picture.save(sitePath + QStringLiteral("resources/images/photo.png")));
    // The picture is named by a path relative to the site's resources/images folder, so its size
    // can be found once the site is open.
    const QString rollOver = LPF::element(
        QStringLiteral("roll_over"),
        LPF::element(QStringLiteral("img"), LPF::value(QStringLiteral("ref"), QStringLiteral("photo.png"))));
    QVERIFY(LPF::writePage(sitePath + QStringLiteral("web_pages/p.wpml"),
                           {LPF::component(imageClass, LPF::rect(0, 0, 200, 100) + LPF::background(5) + rollOver)}));

    WebProject project;
    QVERIFY(project.open(sitePath, true));
    WebPageData *page = project.page(QStringLiteral("p.wpml"), true);
    QVERIFY(page);
    QCOMPARE(page->componentCount(), 1);
    QCOMPARE(page->componentAt(0)->geometry().size, QSize(200, 100));
    // The picture's own 640 x 480 wins over the size less the border, which would be 200 - 10 =
    // 190 by 100 - 10 = 90. The rectangle on the page stays 200 x 100.
    QCOMPARE(page->componentAt(0)->geometry().size_kp_ratio, QSize(640, 480));
    QVERIFY(project.closeProject(1));
}

void TestLegacyCore::mixedPageKeepsOrderAndSavesCurrentClassesOnly()
{
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    QVERIFY(makeSite(sitePath));
    TmsrlDataAnchor first;
    first.anchorName = QStringLiteral("first");
    TmsrlDataAnchor last;
    last.anchorName = QStringLiteral("last");
    const QString pagePath = sitePath + QStringLiteral("web_pages/p.wpml");
    // toXml() writes the element without its class, which the page file carries in the type
    // attribute, so the attribute is put in by text replacement. The two current anchors enclose
    // two components of the previous format, in a page that states version 1.7.
    QVERIFY(LPF::writePage(pagePath, {first.toXml(QStringLiteral("OBJECT")).replace(
                                          QStringLiteral("<OBJECT>"), QStringLiteral("<OBJECT type=\"TmsrlDataAnchor\">")),
                                      LPF::component(QStringLiteral("WebCompFrameData"), LPF::rect(1, 2, 30, 40)),
                                      LPF::component(QStringLiteral("WebCompHTMLData"), LPF::rect(3, 4, 50, 60)),
                                      last.toXml(QStringLiteral("OBJECT")).replace(
                                          QStringLiteral("<OBJECT>"), QStringLiteral("<OBJECT type=\"TmsrlDataAnchor\">"))},
                           QString(), QStringLiteral("1.7")));
    // The converted components keep their places between the anchors. Had they been appended after
    // the current ones, the list would read anchor, anchor, frame, HTML.
    const QStringList expected = {"TmsrlDataAnchor", "TmsrlDataFrame", "TmsrlDataHtml", "TmsrlDataAnchor"};

    ScriptedAnswerer answers; // the notice that the previous file is kept
    QStringList firstDumps;
    {
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        QVERIFY(project.openPage(QStringLiteral("p.wpml"), true));
        WebPageData *page = project.page(QStringLiteral("p.wpml"), true);
        QVERIFY(page);
        QStringList classes;
        for (TmsrlDataGeneric *component : page->components()) {
            QVERIFY(!dynamic_cast<WebCompData *>(static_cast<XmlMapping *>(component)));
            classes << component->className();
            // Taken before the page is saved, so that the comparison at the end sets the converted
            // components against what the file gives back.
            firstDumps << component->toXml(QStringLiteral("dump"));
        }
        QCOMPARE(classes, expected);
        QCOMPARE(dynamic_cast<TmsrlDataAnchor *>(page->componentAt(3))->anchorName, QStringLiteral("last"));
        page->setModified();
        QVERIFY(project.savePage(QString()));
        QVERIFY(project.save());
        QVERIFY(project.closeProject(1));
    }

    // The project is closed and destroyed by now, so these are the bytes left on disk and not a
    // state still held in memory.
    const QByteArray saved = readAll(pagePath);
    QCOMPARE(componentTypes(saved), expected);
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), pagePath});
    QCOMPARE(lint.exitCode, 0);
    const TestTools::RunResult version = TestTools::run(
        QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("string(/web_page/version/@val)"), pagePath});
    QCOMPARE(version.out.trimmed(), QByteArray("2"));
    const TestTools::RunResult legacyLeft = TestTools::run(
        QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("count(//components/OBJECT[starts-with(@type,'WebComp')])"), pagePath});
    // Counts the elements whose class name still begins with WebComp, the prefix of the previous
    // format. Together with the class list above this shows that no old component was left behind
    // beside its converted one.
    QCOMPARE(legacyLeft.out.trimmed(), QByteArray("0"));

    // Read back: the same components, field for field.
    WebPageData again(QStringLiteral("p.wpml"));
    QVERIFY(again.load(pagePath));
    // The rewritten file must no longer count as one of the previous format. Otherwise its next
    // save would ask for a kept copy again.
    QVERIFY(!again.readFromPreviousFormat());
    QStringList secondDumps;
    for (TmsrlDataGeneric *component : again.components())
        secondDumps << component->toXml(QStringLiteral("dump"));
    QCOMPARE(secondDumps, firstDumps);
}

void TestLegacyCore::twoReadingsGiveDifferentUnids()
{
    // One component has a stored unid and the other has none. Both must come out with a fresh one,
    // so the same file read twice gives two sets that do not clash.
    const QStringList components = {LPF::component(imageClass, LPF::unid(QStringLiteral("oldid")) + LPF::rect(0, 0, 9, 9)),
                                    LPF::component(QStringLiteral("WebCompCounterData"), LPF::rect(0, 0, 9, 9))};
    std::unique_ptr<WebPageData> one = readPage(components);
    std::unique_ptr<WebPageData> two = readPage(components);
    QVERIFY(one && two);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(!one->componentAt(i)->unid().isEmpty());
        QVERIFY(one->componentAt(i)->unid() != two->componentAt(i)->unid());
        QVERIFY(one->componentAt(i)->unid() != QStringLiteral("oldid"));
    }
}

// Each row is a component that must stay in the page as text, with the warning that gives the
// reason. The second column makes an otherwise convertible class fail by taking its target out of
// the registry.
void TestLegacyCore::unconvertibleComponentsStayAsTheyStand_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("unregister"); // a current class taken away for the case
    QTest::addColumn<QString>("warning");

    // The "future" field and its escaped ampersand are there to be found again in the saved file.
    // Writing the component from its known fields would lose the one and might spell the other
    // differently.
    QTest::newRow("conversion gives nothing")
        << LPF::component(QStringLiteral("WebCompCounterData"),
                          LPF::rect(5, 5, 88, 31) + LPF::value(QStringLiteral("future"), QStringLiteral("a&amp;b")))
        << "TmsrlDataCounter" << "keeps a component of class WebCompCounterData as it stands: it could not be converted";
    QTest::newRow("per-language records of an unknown class")
        << LPF::component(imageClass, LPF::rect(0, 0, 10, 10)
                                          + LPF::languageList({LPF::record(QStringLiteral("LanguageDependantDataHologram"),
                                                                           LPF::value(QStringLiteral("lang"), QStringLiteral("en")))}))
        << "" << "keeps a component of class WebCompImageData as it stands: its per-language records of class "
                 "LanguageDependantDataHologram cannot be read";
    // Registered record classes of the wrong kind: their texts would not pass
    // into the converted component.
    const auto imageWithRecordOf = [](const QString &recordClass) {
        // Builds an image that differs from a convertible one in the class of its record alone.
        // The alt text is what would silently disappear if the image were converted without the
        // record.
        return LPF::component(imageClass,
                              LPF::rect(0, 0, 10, 10)
                                  + LPF::languageList({LPF::record(recordClass, LPF::value(QStringLiteral("lang"), QStringLiteral("en"))
                                                                                    + LPF::value(QStringLiteral("alt"), QStringLiteral("Kept words")))}));
    };
    for (const char *recordClass : {"TmsrlLanguageDataImage", "LanguageDependantDataText", "LanguageDependantDataProject"})
        QTest::addRow("per-language records of class %s", recordClass)
            << imageWithRecordOf(QString::fromLatin1(recordClass)) << ""
            << QStringLiteral("keeps a component of class WebCompImageData as it stands: its per-language records of class %1 "
                              "cannot be read").arg(QString::fromLatin1(recordClass));
    // The record class is one that images accept, so the refusal comes from the frame, which has
    // no place to put per-language records.
    QTest::newRow("per-language records of a kind that keeps none")
        << LPF::component(QStringLiteral("WebCompFrameData"),
                          LPF::rect(0, 0, 10, 10)
                              + LPF::languageList({LPF::record(QStringLiteral("LanguageDependantDataImage"),
                                                               LPF::value(QStringLiteral("lang"), QStringLiteral("en")))}))
        << "" << "keeps a component of class WebCompFrameData as it stands: its per-language records of class "
                 "LanguageDependantDataImage cannot be read";
    // A current component holding a record of the previous format (or of no
    // known class) would lose it at the next save.
    for (const char *recordClass : {"LanguageDependantDataImage", "LanguageDependantDataHologram"})
        QTest::addRow("current component with per-language records of class %s", recordClass)
            << LPF::component(QStringLiteral("TmsrlDataImage"),
                              LPF::element(QStringLiteral("lang_datas"),
                                           LPF::record(QString::fromLatin1(recordClass),
                                                       LPF::value(QStringLiteral("lang"), QStringLiteral("en"))
                                                           + LPF::value(QStringLiteral("alt"), QStringLiteral("Kept words")))))
            << ""
            << QStringLiteral("keeps a component of class TmsrlDataImage as it stands: its per-language records of class %1 "
                              "cannot be read").arg(QString::fromLatin1(recordClass));
    QTest::newRow("unknown component class")
        << LPF::component(QStringLiteral("WebCompHologramData"), LPF::rect(0, 0, 10, 10)) << ""
        << "keeps a component of unknown class WebCompHologramData as it stands";
    // Class names are matched with their exact letter case, so this one is as unknown as an
    // invented name.
    QTest::newRow("class name in another letter case")
        << LPF::component(QStringLiteral("webcompimagedata"), LPF::rect(0, 0, 10, 10)) << ""
        << "keeps a component of unknown class webcompimagedata as it stands";
}

void TestLegacyCore::unconvertibleComponentsStayAsTheyStand()
{
    QFETCH(QString, element);
    QFETCH(QString, unregister);
    QFETCH(QString, warning);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    QVERIFY(makeSite(sitePath));
    const QString pagePath = sitePath + QStringLiteral("web_pages/p.wpml");
    // The component under test stands between two that do convert. This shows that one failure
    // does not stop the reading of the rest, and that the kept element holds its place.
    const QStringList components = {LPF::component(QStringLiteral("WebCompAnchorData"), LPF::rect(0, 0, 9, 9)), element,
                                    LPF::component(QStringLiteral("WebCompAnchorData"), LPF::rect(0, 0, 9, 9))};
    QVERIFY(LPF::writePage(pagePath, components));

    // Empty unless the row names a class. When filled, it lives to the end of the function, so the
    // class is missing during the saving as well as during the reading. It is created after the
    // site and page are written.
    std::optional<UnregisteredClass> gone;
    if (!unregister.isEmpty())
        gone.emplace(unregister);
    ScriptedAnswerer answers;
    // The warning is escaped so that its characters are matched literally. The pattern is not
    // anchored, so the text before it, such as the page's name, is free.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    {
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        QVERIFY(project.openPage(QStringLiteral("p.wpml"), true));
        WebPageData *page = project.page(QStringLiteral("p.wpml"), true);
        QVERIFY(page);
        QCOMPARE(page->componentCount(), 3);
        QVERIFY(page->componentAt(1)->isPlaceholder());
        QCOMPARE(page->componentAt(0)->className(), QStringLiteral("TmsrlDataAnchor"));
        QCOMPARE(page->componentAt(2)->className(), QStringLiteral("TmsrlDataAnchor"));
        page->setModified();
        QVERIFY(project.savePage(QString()));
        QVERIFY(project.save());
        QVERIFY(project.closeProject(1));
    }
    const QByteArray saved = readAll(pagePath);
    // The exact text must be in the file once: a count of 0 would mean that it was rewritten, and
    // 2 that it was written beside another copy.
    QCOMPARE(saved.count(element.toUtf8()), 1);
    QCOMPARE(componentTypes(saved).size(), 3);
    // The type is compared with that of a page made from the element alone, so the test needs no
    // column for the class name.
    QCOMPARE(componentTypes(saved).at(1), componentTypes(LPF::page({element})).at(0));
}

void TestLegacyCore::previousPageFileIsKeptOnceBeforeItsFirstRewrite()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    QVERIFY(makeSite(sitePath));
    const QString pagePath = sitePath + QStringLiteral("web_pages/old.wpml");
    QVERIFY(LPF::writePage(pagePath, {LPF::component(QStringLiteral("WebCompAnchorData"),
                                                     LPF::rect(0, 0, 9, 9) + LPF::background(2))}));
    // The bytes are taken before a project touches the file, and the kept copy is compared with
    // them whole, not just with its components.
    const QByteArray original = readAll(pagePath);
    const QString keptPath = sitePath + QStringLiteral("web_pages/previous_format/old.wpml");

    ScriptedAnswerer answers;
    {
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        WebPageData *page = project.page(QStringLiteral("old.wpml"), true);
        QVERIFY(page);
        QVERIFY(page->readFromPreviousFormat());
        QVERIFY(!QFile::exists(keptPath)); // reading alone keeps nothing
        // This first save makes the copy and then rewrites the page. The three checks that follow
        // tell the cases apart: the copy holds the old bytes, the page file no longer does, and
        // the page has stopped counting as one of the previous format.
        QVERIFY(page->save());
        QCOMPARE(readAll(keptPath), original);
        QVERIFY(readAll(pagePath) != original);
        QVERIFY(!page->readFromPreviousFormat());
        // A second save of the same page finds the mark cleared, so it has nothing left to keep
        // aside.
        QVERIFY(page->save());

        // A new page and a current page keep nothing.
        QVERIFY(project.closeProject(1));
    }
    // Two saves gave one notice, and its text names the folder where the copy lies.
    QCOMPARE(answers.asked().size(), 1);
    QVERIFY(answers.asked().first().text.contains(QDir::toNativeSeparators(sitePath + QStringLiteral("web_pages/previous_format/"))));

    // Read again (its kept copy there) and rewritten: the copy stays the first file.
    {
        // A different page of the previous format, with another rectangle, takes the place of the
        // rewritten one. Its save must leave the first copy alone, so the earliest file is the one
        // that stays.
        QVERIFY(writeAll(pagePath, LPF::page({LPF::component(QStringLiteral("WebCompAnchorData"), LPF::rect(1, 1, 5, 5))})));
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        WebPageData *page = project.page(QStringLiteral("old.wpml"), true);
        QVERIFY(page && page->save());
        QCOMPARE(readAll(keptPath), original);
        QVERIFY(project.closeProject(1));
    }
    // One file in the folder means that the second page was not kept under another name either,
    // and the count of notices has not moved.
    QCOMPARE(QDir(sitePath + QStringLiteral("web_pages/previous_format")).entryList(QDir::Files).size(), 1);
    QCOMPARE(answers.asked().size(), 1);

    // When the copy cannot be made, the page file is not rewritten.
    const QString blockedSite = folder.path() + QStringLiteral("/blocked/");
    QVERIFY(makeSite(blockedSite));
    const QString blockedPage = blockedSite + QStringLiteral("web_pages/old.wpml");
    QVERIFY(writeAll(blockedPage, original));
    // A plain file under the folder's name makes it impossible to create the folder, which is a
    // failure that does not depend on file permissions.
    QVERIFY(writeAll(blockedSite + QStringLiteral("web_pages/previous_format"), "a file where the folder goes"));
    {
        WebProject project;
        QVERIFY(project.open(blockedSite, true));
        WebPageData *page = project.page(QStringLiteral("old.wpml"), true);
        QVERIFY(page);
        QString error;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("previous-format file could not be kept")));
        // The save has to give up before it opens the page file for writing. It returns false,
        // fills the error text and leaves the old bytes in place, as checked below.
        QVERIFY(!page->save(&error));
        QVERIFY(error.contains(QStringLiteral("previous format")));
        QCOMPARE(readAll(blockedPage), original);
        QVERIFY(project.closeProject(1));
    }
}

void TestLegacyCore::hostilePagesThroughOpenSaveClose_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<QString>("warning"); // a pattern one warning matches; empty for none

    const QString anchor = LPF::component(QStringLiteral("WebCompAnchorData"),
                                          LPF::rect(0, 0, 9, 9) + LPF::value(QStringLiteral("anchor_name"), QStringLiteral("a")));
    // The cut at two thirds leaves elements open, so the text cannot be well-formed. Such a page
    // must be refused as a whole, not shown with the components read so far.
    const QByteArray whole = LPF::page({anchor, anchor});
    QTest::newRow("truncated page") << whole.left(whole.size() * 2 / 3) << false << QString();

    // Each level expands the one before ten times: fifty million characters
    // if the parser let it (a real bomb goes further; this one stays within
    // what a test machine survives should the parser ever give in).
    QByteArray bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE web_page [\n <!ENTITY e0 \"laugh\">\n";
    // Starting from the 5 characters of "laugh", level 1 stands for 50 and level 7 for 5 * 10^7.
    // The file itself stays small, as a level is written as ten references to the one below. The
    // one use of &e7; in the page sets off the expansion.
    for (int level = 1; level <= 7; ++level) {
        bomb += " <!ENTITY e" + QByteArray::number(level) + " \"";
        for (int i = 0; i < 10; ++i)
            bomb += "&e" + QByteArray::number(level - 1) + ";";
        bomb += "\">\n";
    }
    bomb += "]>\n<web_page><components><OBJECT type=\"WebCompAnchorData\"><anchor_name val=\"&e7;\"/>"
            "</OBJECT></components></web_page>\n";
    QTest::newRow("entity-expansion bomb") << bomb << false << QString();

    const qint64 huge = std::numeric_limits<int>::max();
    QTest::newRow("rectangle and stacking at 2^31 - 1")
        << LPF::page({LPF::component(QStringLiteral("WebCompHTMLData"),
                                     LPF::rect(huge, huge, huge, huge) + LPF::zIndex(int(huge)) + LPF::background(int(huge)))})
        << true << "component of class WebCompHTMLData had values out of bounds";
    // Kinds of other folders: converted when their classes are there (with
    // their own limits), else kept as they stand; either way nothing is lost.
    const auto nestedMenu = [](int levels) {
        // Opens two elements per level and then closes them in reverse, so 400 levels nest 800
        // elements, which with the few around them stays below the limit of 1000. With 10,000
        // levels it is 20,000 elements, far beyond it.
        QString deep;
        for (int level = 0; level < levels; ++level)
            deep += QStringLiteral("<childs><OBJECT>");
        for (int level = 0; level < levels; ++level)
            deep += QStringLiteral("</OBJECT></childs>");
        return LPF::page({LPF::component(QStringLiteral("WebCompDynamicMenuData"),
                                         LPF::rect(0, 0, 200, 40) + LPF::element(QStringLiteral("menu_data"), deep))});
    };
    // Beyond the menu's own limit, within what any XML file of ours may nest.
    QTest::newRow("menu entries nested 400 deep")
        << nestedMenu(400) << true << "(nested deeper|unknown class WebCompDynamicMenuData)";
    // Beyond what any file of ours nests: refused before the page is parsed.
    QTest::newRow("menu entries nested 10,000 deep")
        << nestedMenu(10000) << false << "XML document refused: elements are nested deeper than 1000 levels";
    QString slides;
    // The numbers wrap at 50000, so each picture name occurs twice. The list is long and also
    // holds duplicates, which must not be merged or refused.
    for (int i = 0; i < 100000; ++i)
        slides += QStringLiteral("<OBJECT><ref val=\"s%1.png\"/></OBJECT>").arg(i % 50000);
    QTest::newRow("100,000 slides")
        << LPF::page({LPF::component(QStringLiteral("WebCompSlideshowData"),
                                     LPF::rect(0, 0, 300, 200)
                                         + LPF::element(QStringLiteral("data"), LPF::element(QStringLiteral("images"), slides)))})
        << true << QString();
    // Both extents are below zero, and x lies far outside its range. The component is still
    // converted, with a size that the test requires to be 0 or more.
    QTest::newRow("negative extents")
        << LPF::page({LPF::component(QStringLiteral("WebCompCounterData"), LPF::rect(-huge, -5, -huge, -7))}) << true
        << "component of class WebCompCounterData had values out of bounds";
}

void TestLegacyCore::hostilePagesThroughOpenSaveClose()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, readable);
    QFETCH(QString, warning);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString sitePath = folder.path() + QStringLiteral("/site/");
    QVERIFY(makeSite(sitePath));
    const QString pagePath = sitePath + QStringLiteral("web_pages/hostile.wpml");
    QVERIFY(writeAll(pagePath, file));
    // A row without a pattern announces nothing, so a warning in that case neither passes nor
    // fails the test.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

    ScriptedAnswerer answers;
    bool converted = false;
    {
        WebProject project;
        QVERIFY(project.open(sitePath, true));
        QString error;
        WebPageData *page = project.page(QStringLiteral("hostile.wpml"), true, &error);
        // The comparison works both ways: a page that should be refused must not come back half
        // read, and a readable one must not be refused.
        QCOMPARE(page != nullptr, readable);
        if (page) {
            QVERIFY(project.openPage(QStringLiteral("hostile.wpml"), true));
            for (const TmsrlDataGeneric *component : page->components()) {
                if (component->isPlaceholder())
                    continue; // written back as the file held it
                // Set when at least one component is no placeholder. It decides below which of the
                // two promises about the old file applies.
                converted = true;
                const WysiwygGeometry &geometry = component->geometry();
                QVERIFY(qAbs(geometry.pos.x()) <= LegacyBounds::maxCoordinate);
                QVERIFY(qAbs(geometry.pos.y()) <= LegacyBounds::maxCoordinate);
                QVERIFY(geometry.size.width() >= 0 && geometry.size.width() <= LegacyBounds::maxLength);
                QVERIFY(geometry.size.height() >= 0 && geometry.size.height() <= LegacyBounds::maxLength);
                // The outer size may be 0, but the keep-ratio size must stay positive. The
                // clamping alone does not ensure that, so this also covers the fall back to the
                // class's own 100 x 100.
                QVERIFY(geometry.size_kp_ratio.width() > 0 && geometry.size_kp_ratio.height() > 0);
            }
            page->setModified();
            QVERIFY(project.savePage(QString()));
        } else {
            QVERIFY(!error.isEmpty());
        }
        // The site has to save and close normally even when one of its pages was refused.
        QVERIFY(project.save());
        QVERIFY(project.closeProject(1));
    }
    if (!readable) {
        // Saving the site must not replace the refused page with an empty one, as the file is the
        // sole copy of its content.
        QCOMPARE(readAll(pagePath), file); // an unreadable page stays byte for byte
        return;
    }
    // Read through, not built into a tree: a page of 100,000 slides is
    // saved as tens of megabytes of album records.
    QVERIFY(isWellFormed(readAll(pagePath)));
    // What a conversion changed is kept as it was; a page whose components
    // were all kept as they stand is written back the same and needs no copy.
    const QString keptPath = sitePath + QStringLiteral("web_pages/previous_format/hostile.wpml");
    // Without a conversion, the text from the first <OBJECT to the last </OBJECT> must be in the
    // saved file once. The 9 is the length of </OBJECT>, which brings the closing tag into the
    // slice. What surrounds the components may be written anew.
    if (converted)
        QCOMPARE(readAll(keptPath), file);
    else
        QCOMPARE(readAll(pagePath).count(file.mid(file.indexOf("<OBJECT"), file.lastIndexOf("</OBJECT>") + 9 - file.indexOf("<OBJECT"))), 1);
}

// Called by main once the QApplication exists and the settings folders point into a temporary
// place. The result is not 0 when a test fails, and main combines it with that of the end-to-end
// tests, so a failure in either shows in the exit status.
int runLegacyCoreTests(int argc, char **argv)
{
    TestLegacyCore test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_legacy_core.moc"
