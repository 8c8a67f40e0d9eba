/*
 * Checks how a web page record is saved to its page file, read back, linked to other pages,
 * visited, fingerprinted with stamps, and given snapshots, published names and removal. Tests that
 * need files build a Site, a project on a temporary folder, fill pages through addProbe() and
 * compare what lands on disk or comes back from it. TmsrlDataProbe stands in for a real component
 * and feeds known text to the font and word collectors, so expected glyphs and words can be worked
 * out by hand. LegacyProbe plays the objects of the previous format, and initTestCase() has to
 * register it before a page file naming those classes is loaded. Slots ending in _data supply the
 * rows that the slot of the same name fetches with QFETCH.
 */
#include "model/generation/GenerationContext.h"
#include "model/generation/ProjectGeneration.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationStream.h"
#include "model/language/LanguageDependantDataPage.h"
#include "model/legacy_base/WebCompData.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "model/component/ForeignComponentData.h"
#include "model/component/TmsrlDataGeneric.h"
#include "TestTools.h"

#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

namespace {

// A component kind with a text that counts for the fonts and the search.
class TmsrlDataProbe : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataProbe)
public:
    QString text;
    // Counts the calls of refresh(), so a test can tell that refreshComponents() reached the
    // component once.
    int refreshes = 0;

    void mapExtra(XmlMappingContext &ctx) override
    {
        // The base mapping comes first, so the text element follows whatever the base class maps.
        // Reading and writing go through this same function, which keeps both in step.
        TmsrlDataGeneric::mapExtra(ctx);
        mapString(ctx, QStringLiteral("text"), text);
    }
    void visit(ProjectVisitor *visitor) override
    {
        TmsrlDataGeneric::visit(visitor);
        // A visitor hands out a collector just for what it gathers. A null pointer means this pass
        // wants no glyphs, or below no words, and the component then adds nothing.
        if (GlyphCollector *glyphs = visitor->glyphs())
            glyphs->add(QStringLiteral("Arial"), false, false, text);
        if (SearchWords *words = visitor->searchWords())
            SearchWords::addText(words, QString(), text, QString(), 3);
    }
    void refresh() override { ++refreshes; }
};
// Makes the class known under its name, which lets load() build a probe from an OBJECT element
// whose type is "TmsrlDataProbe".
XML_MAPPING_REGISTER(TmsrlDataProbe);

// A component of the previous format: converted into a probe carrying its
// text, or (with an empty text) into nothing.
class LegacyProbe : public WebCompData
{
public:
    explicit LegacyProbe(const QString &name) : m_name(name) {}
    // The name comes from the constructor instead of being fixed, so this one class can answer for
    // several registered names.
    QString className() const override { return m_name; }
    void mapKind(XmlMappingContext &ctx) override { mapString(ctx, QStringLiteral("text"), text); }
    // Gives null for an empty text or for a version other than 2.5. The exact comparison of
    // doubles holds because 2.5 has an exact binary form. The caller owns the returned object.
    std::unique_ptr<XmlMapping> convert(double version) override
    {
        if (text.isEmpty() || version != 2.5)
            return nullptr;
        auto converted = std::make_unique<TmsrlDataProbe>();
        converted->text = text + QStringLiteral("@") + pageId();
        return converted;
    }
    QString text;

private:
    QString m_name;
};

// A project on a temporary folder of its own. The folder is declared before the project and is
// therefore destroyed after it, so the project never outlives the files it works on.
struct Site
{
    QTemporaryDir folder;
    WebProject project;
    // QTemporaryDir::path() ends without a slash, so one is appended for the project's folder.
    Site() { project.context().setFolder(folder.path() + QLatin1Char('/')); }
    // The project takes the page over. The returned pointer is borrowed and must not be deleted by
    // the test.
    WebPageData *add(const QString &id) { return project.addPage(std::make_unique<WebPageData>(&project, id)); }
    // With both flags off the site is published as HTML alone; see publishedNames() for what each
    // combination means for file names.
    void setRenderings(bool flash, bool mobile)
    {
        project.generalSettings().hasWebRenderingFlash = flash;
        project.generalSettings().hasMobileVersion = mobile;
    }
    QString pages() const { return folder.path() + QStringLiteral("/web_pages/"); }
    QString snaps() const { return pages() + QStringLiteral("snaps/"); }
};

// Ownership moves to the page and the caller gets a borrowed pointer for later checks. The
// downcast holds because the object handed over was made here as a probe.
TmsrlDataProbe *addProbe(WebPageData *page, const QString &text)
{
    auto probe = std::make_unique<TmsrlDataProbe>();
    probe->text = text;
    return static_cast<TmsrlDataProbe *>(page->addComponent(std::move(probe)));
}

// Lists the direct child elements in document order. Text and comment nodes are skipped, so
// indentation in the file does not matter.
QStringList childNames(const QDomElement &parent)
{
    QStringList names;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    return names;
}

// An unreadable or missing file gives the same empty array as an empty file; tests that care about
// the difference ask QFile::exists().
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, so a test can name a file in web_pages/snaps/ before anything
// else has made that folder. A short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool writeImage(const QString &path, const QSize &size, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // The format is named outright, so the result does not depend on the ending of the file name.
    return image.save(path, "PNG");
}

} // namespace

// Qt Test runs each private slot as a test, in the order of declaration. Every test builds its own
// pages, so apart from the registrations in initTestCase() they do not depend on one another.
class TestProjectPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pageFileForm();
    void pageReadBack();
    void olderPageFile();
    void legacyComponentsConverted();
    void loadFailures_data();
    void loadFailures();
    void unsafeIdsMakeNoPath_data();
    void unsafeIdsMakeNoPath();
    void failedSaveReported();
    void identity_data();
    void identity();
    void relatedPages();
    void loopingRelationsEnd();
    void longRelationChainsAreWalked_data();
    void longRelationChainsAreWalked();
    void visitSavesWhatChanged();
    void replaceComponent_data();
    void replaceComponent();
    void flagsDependOnSiteAndBuild();
    void setModifiedRenewsStamps();
    void homePageAndSiteProperties();
    void renderingsDecideVisitedStamps_data();
    void renderingsDecideVisitedStamps();
    void virtualFile();
    void fontsAndWordsOfTemplateCount();
    void publishedNames();
    void snapshots();
    void removingAPageRemovesOnlyItsSnapshots_data();
    void removingAPageRemovesOnlyItsSnapshots();
    void combinedSnapshotNameFromFile();
};

// Qt Test calls this slot once before the first test. The class registry is reached through a
// static function and keeps its entries, so the factories added here serve the later page loads.
void TestProjectPage::initTestCase()
{
    // Probes stand for the previous format's classes in this test.
    XmlMapping::classRegistry().insert(QStringLiteral("WebCompTextData"),
                                       []() -> XmlMapping * { return new LegacyProbe("WebCompTextData"); });
    // The legacy test gives this class an empty text, so it covers a known name whose conversion
    // yields nothing.
    XmlMapping::classRegistry().insert(QStringLiteral("WebCompHTMLData"),
                                       []() -> XmlMapping * { return new LegacyProbe("WebCompHTMLData"); });
    // A previous-format object under a name that is not converted.
    XmlMapping::classRegistry().insert(QStringLiteral("WebCompUnknownData"),
                                       []() -> XmlMapping * { return new LegacyProbe("WebCompUnknownData"); });
}

// Fills a page with values that each leave a trace in the file, saves it, and then checks the file
// as text, as a DOM tree and through the external xmllint tool.
void TestProjectPage::pageFileForm()
{
    Site site;
    site.project.languages().setLanguageCodes({"fr", "en"});
    WebPageData *page = site.add("home.wpml");
    auto *fr = static_cast<LanguageDependantDataPage *>(page->languageData("fr", true));
    // Quotes, an ampersand and a line feed all need escaping inside an XML attribute, so one title
    // covers the three cases.
    fr->setWebTitle("Accueil \"A&B\"\nligne");
    page->pageProperties().setTemplateName("t.wtml");
    page->pageProperties().setPageFooter("f.wpml");
    page->multilanguageSupport().setEnabled(true);
    page->setProtected(true);
    page->setUnderConstruction(true);
    // Sets the modification time and the synchronisation stamps, which are expected to be filled
    // in further down.
    page->setModified();
    addProbe(page, "Hello there");
    addProbe(page, "Second");
    QString error;
    QVERIFY2(page->save(&error), qPrintable(error));
    const QString path = site.pages() + "home.wpml";
    QCOMPARE(page->filePath(), path);

    // A second parser, independent of Qt, judges whether the file is well-formed. The test also
    // fails if xmllint cannot be started.
    const TestTools::RunResult lint = TestTools::run("xmllint", {"--noout", path});
    QVERIFY2(lint.started && lint.exitCode == 0, lint.err.constData());

    const QByteArray bytes = readFile(path);
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\""));
    QDomDocument document;
    QVERIFY(document.setContent(bytes));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("web_page"));
    // Compares the order as well as the names, so moving a mapping call in the page class shows up
    // here.
    QCOMPARE(childNames(root),
             QStringList({"lang_dependant_data", "synchro_page", "synchro_xml_page", "synchro_dhtml_page",
                          "bk_properties", "multilanguage", "protected_page", "fonts_glyphs",
                          "search_index", "time_modification", "under_construction", "version",
                          "components"}));
    // A missing element gives a null QDomElement, whose attribute() returns an empty string, so an
    // absent field fails the comparison instead of crashing.
    const auto val = [&root](const char *name) {
        return root.firstChildElement(QString::fromLatin1(name)).attribute("val");
    };
    QCOMPARE(val("protected_page"), QStringLiteral("true"));
    QCOMPARE(val("under_construction"), QStringLiteral("true"));
    QCOMPARE(val("version"), QStringLiteral("2"));
    QVERIFY(QDateTime::fromString(val("time_modification"), Qt::ISODate).isValid());
    QCOMPARE(root.firstChildElement("bk_properties").firstChildElement("template_name").attribute("val"),
             QStringLiteral("t.wtml"));
    QCOMPARE(root.firstChildElement("multilanguage").firstChildElement("multilanguage_support").attribute("val"),
             QStringLiteral("true"));
    QVERIFY(!root.firstChildElement("synchro_page").firstChildElement("synchro_modification").attribute("val").isEmpty());
    // The title's line feed survives as a character reference.
    QVERIFY(bytes.contains("Accueil &quot;A&amp;B&quot;&#10;ligne"));

    const QDomElement components = root.firstChildElement("components");
    QStringList types;
    for (QDomElement e = components.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        types << e.tagName() + QLatin1Char(':') + e.attribute("type");
    QCOMPARE(types, QStringList({"OBJECT:TmsrlDataProbe", "OBJECT:TmsrlDataProbe"}));
    // Fonts and words are recomputed from the components when saving.
    const QDomElement fonts = root.firstChildElement("fonts_glyphs").firstChildElement("items").firstChildElement();
    // The probe registers its text under "Arial", while the file holds the family in lower case.
    QCOMPARE(fonts.firstChildElement("family").attribute("val"), QStringLiteral("arial"));
    // Both texts merge into one set of distinct characters in code order: the space, then H and S,
    // then the small letters. The repeated e, l and o of "Hello there" and "Second" appear once.
    QCOMPARE(fonts.firstChildElement("glyphs").attribute("val"), QStringLiteral(" HScdehlnort"));
    // The words come out in lower case and sorted across components, so "second" from the second
    // probe stands between the two words of the first.
    QCOMPARE(page->searchIndex().words(QString()), QStringList({"hello:1", "second:1", "there:1"}));
}

// Saves one page object and loads a second one with the same id from the same file. The second is
// a local object that is not added to the project, so it must get its values from the file.
void TestProjectPage::pageReadBack()
{
    Site site;
    WebPageData *page = site.add("news.wpml");
    static_cast<LanguageDependantDataPage *>(page->languageData("en", true))->setWebKeywords("a, b");
    page->pageProperties().setCustomPageName("nouvelles");
    // An XML parser turns a raw line feed or tab in an attribute into a space. These characters
    // survive only if they are written as character references.
    page->pageProperties().setHeadCode("<meta name=\"x\">\n\t");
    page->pageProperties().workspace().setSize(QSize(1000, 640));
    page->setProtected(true);
    page->setModified();
    // Set after setModified(), because that call clears the publication names and would wipe this
    // value.
    page->pageReference().setSynchroPublication("news.html");
    TmsrlDataProbe *first = addProbe(page, "one");
    addProbe(page, "two");
    first->geometry().size = QSize(30, 40);
    QVERIFY(page->save());

    WebPageData back(&site.project, "news.wpml");
    QString error;
    QVERIFY2(back.load(QString(), &error), qPrintable(error));
    // Every field comes back: both write the same text.
    QCOMPARE(back.toXml("web_page"), page->toXml("web_page"));
    // Equal texts would not reveal a field that neither object writes, so single values are
    // checked as well.
    QCOMPARE(back.customPageName(), QStringLiteral("nouvelles"));
    QCOMPARE(back.headCode(), QStringLiteral("<meta name=\"x\">\n\t"));
    QCOMPARE(back.pageProperties().workspace().size(), QSize(1000, 640));
    QVERIFY(back.isProtected());
    QVERIFY(!back.isUnderConstruction());
    QCOMPARE(back.modificationStamp(), page->modificationStamp());
    QCOMPARE(back.pageReference().synchroPublication(), QStringLiteral("news.html"));
    // Compared in whole seconds, so a fraction of a second that the file form may drop does not
    // fail the test.
    QCOMPARE(back.modificationTime().toSecsSinceEpoch(), page->modificationTime().toSecsSinceEpoch());
    QCOMPARE(back.components().size(), 2);
    // The component's identifier is stored in the file, so references by identifier still work
    // after reloading. Position 0 also confirms that the order is kept.
    QCOMPARE(back.components().at(0)->unid(), first->unid());
    QCOMPARE(static_cast<TmsrlDataProbe *>(back.components().at(1))->text, QStringLiteral("two"));
    QCOMPARE(back.components().at(0)->geometry().size, QSize(30, 40));
    QCOMPARE(back.components().at(0)->pageId(), QStringLiteral("news.wpml"));
    QCOMPARE(back.findComponent(first->unid()), back.components().at(0));
    // An unknown identifier gives null rather than some default component.
    QVERIFY(!back.findComponent("nothing"));
    QCOMPARE(back.usedFonts(), page->usedFonts());
    QCOMPARE(static_cast<LanguageDependantDataPage *>(back.findLanguageData("en"))->webKeywords(),
             QStringLiteral("a, b"));

    // Reading again replaces the components instead of adding to them.
    QVERIFY(back.load());
    QCOMPARE(back.components().size(), 2);
}

// Loads a file holding a single field. It has no version, no modification time and no workspace,
// so those must fall back to defaults without the load failing.
void TestProjectPage::olderPageFile()
{
    Site site;
    const QString path = site.pages() + "old.wpml";
    QVERIFY(writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<web_page>\n"
                            "  <protected_page val=\"true\"/>\n</web_page>\n"));
    WebPageData *page = site.add("old.wpml");
    // One second of slack lets a time kept in whole seconds pass. Without it, a value cut down to
    // the second could lie just before this moment.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QVERIFY(page->load());
    QVERIFY(page->isProtected());
    // With no time in the file, the page counts as modified now: its time must lie between the two
    // moments taken around the load.
    QVERIFY(page->modificationTime() >= before);
    QVERIFY(page->modificationTime() <= QDateTime::currentDateTime());
    // The default workspace size used when the file gives none.
    QCOMPARE(page->pageProperties().workspace().size(), QSize(800, 1300));
    QVERIFY(page->save());
    QDomDocument document;
    QVERIFY(document.setContent(readFile(path)));
    // Saving brings the file to the current form: the version element it lacked is now there.
    QCOMPARE(document.documentElement().firstChildElement("version").attribute("val"), QStringLiteral("2"));
}

// Loads six objects that mix a current component, two convertible ones, one whose conversion
// yields nothing, one legacy class outside the conversion and one class nobody registered.
void TestProjectPage::legacyComponentsConverted()
{
    Site site;
    const QString path = site.pages() + "legacy.wpml";
    QVERIFY(writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<web_page>\n<components>\n"
                            "<OBJECT type=\"TmsrlDataProbe\"><text val=\"current\"/></OBJECT>\n"
                            "<OBJECT type=\"WebCompTextData\"><text val=\"old\"/></OBJECT>\n"
                            "<OBJECT type=\"WebCompHTMLData\"><text val=\"\"/></OBJECT>\n"
                            "<OBJECT type=\"WebCompUnknownData\"><text val=\"kept?\"/></OBJECT>\n"
                            "<OBJECT type=\"NoSuchClass\"/>\n"
                            "<OBJECT type=\"WebCompTextData\"><text val=\"later\"/></OBJECT>\n"
                            "</components>\n</web_page>\n"));
    WebPageData *page = site.add("legacy.wpml");
    // The file states no version, yet LegacyProbe converts at 2.5 and at no other value, so the
    // expected texts also show that load() passes 2.5 to convert().
    QVERIFY(page->load());
    QStringList texts;
    QStringList kept;
    for (TmsrlDataGeneric *component : page->components()) {
        // isPlaceholder() decides which downcast is valid. A placeholder is a ForeignComponentData
        // and has no text to read as a probe.
        if (component->isPlaceholder())
            kept << static_cast<ForeignComponentData *>(component)->foreignClassName();
        else
            texts << static_cast<TmsrlDataProbe *>(component)->text;
    }
    // Converted in place with the page known during the conversion. An
    // object whose conversion gives nothing is kept as the file held it, as
    // are the objects the page cannot use as components, in their places.
    QCOMPARE(texts, QStringList({"current", "old@legacy.wpml", "later@legacy.wpml"}));
    // "WebCompUnknownData" has a text and would convert if asked, giving "kept?@legacy.wpml". Its
    // presence here shows that being registered is not enough to be converted.
    QCOMPARE(kept, QStringList({"WebCompHTMLData", "WebCompUnknownData", "NoSuchClass"}));
    // Positions 2, 3 and 4 are the third to fifth objects of the file. With the two lists above
    // this pins the whole order: two probes, three placeholders, one probe.
    QVERIFY(page->componentAt(2)->isPlaceholder());
    QVERIFY(page->componentAt(3)->isPlaceholder());
    QVERIFY(page->componentAt(4)->isPlaceholder());
}

void TestProjectPage::loadFailures_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("errorPart"); // besides the file's path

    // Empty content is the marker for writing no file at all, which loadFailures() checks before
    // calling writeFile().
    QTest::newRow("missing file") << QByteArray() << "does not exist";
    // The version element is never closed, so the parser stops at the end tag of web_page. The
    // message must say where in the file that happened.
    QTest::newRow("not well-formed") << QByteArray("<web_page><version val=\"2\"></web_page>")
                                     << "line 1, column";
    // Read as an empty page, it would be saved over the file.
    QTest::newRow("another root element")
        << QByteArray("<other><protected_page val=\"true\"/></other>") << "\"other\"";
}

// Each way a load can fail must return false, name the file and give the reason. The page is built
// fresh, so anything set on it afterwards would come from the rejected file.
void TestProjectPage::loadFailures()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, errorPart);
    Site site;
    if (!content.isEmpty())
        QVERIFY(writeFile(site.pages() + "p.wpml", content));
    WebPageData page(&site.project, "p.wpml");
    QString error;
    QVERIFY(!page.load(QString(), &error));
    // The message shows the path with the platform's own separators, so the expected path is
    // converted before comparing.
    QVERIFY2(error.contains(QDir::toNativeSeparators(site.pages() + "p.wpml")), qPrintable(error));
    QVERIFY2(error.contains(errorPart), qPrintable(error));
    // The row with another root element carries protected_page "true". The flag would be set here
    // if the content were read before the root's name was checked.
    QVERIFY(!page.isProtected());
}

void TestProjectPage::unsafeIdsMakeNoPath_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent folder") << "../escape.wpml";
    QTest::newRow("sub-folder") << "sub/page.wpml";
    // A backslash separates folders on Windows alone, but the id is refused on every platform, so
    // a project behaves the same wherever it is opened.
    QTest::newRow("backslash") << "..\\page.wpml";
    QTest::newRow("dot-dot") << "..";
    QTest::newRow("empty") << "";
    // "$" marks the pages folder's own stores: the pages and templates trees.
    QTest::newRow("pages tree store") << "$virtual_dir_vdir_pages.xml";
    QTest::newRow("templates tree store") << "$virtual_dir_vdir_templates.xml";
    // Apart from the leading "$" this is an ordinary page name, which shows that the first
    // character alone is enough for a refusal.
    QTest::newRow("dollar page") << "$page.wpml";
}

// Whoever makes the page record (the project, a loader, a component), an id
// that is no safe page file name reaches no file: nothing is read, written
// or erased through it.
void TestProjectPage::unsafeIdsMakeNoPath()
{
    QFETCH(QString, id);
    Site site;
    // This file lies exactly where "../escape.wpml" leads from the pages folder. The targets are
    // made to exist because a load that reached a missing file would fail anyway and prove
    // nothing.
    QVERIFY(writeFile(site.folder.path() + "/escape.wpml", "<web_page/>"));
    QVERIFY(writeFile(site.pages() + "$virtual_dir_vdir_pages.xml", "<virtual_dir name=\"pages\"/>"));
    QVERIFY(writeFile(site.pages() + "$virtual_dir_vdir_templates.xml", "<virtual_dir name=\"templates\"/>"));
    QVERIFY(writeFile(site.pages() + "$page.wpml", "<web_page/>"));
    // Maps every file of the project folder and the pages folder to its content, hidden ones
    // included. Comparing two such maps reveals a file that was added, removed or rewritten.
    const auto files = [&site]() {
        QMap<QString, QByteArray> all;
        for (const QString &folder : {site.folder.path() + "/", site.pages()})
            for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                all.insert(folder + name, readFile(folder + name));
        return all;
    };
    const QMap<QString, QByteArray> before = files();

    WebPageData page(&site.project, id);
    QVERIFY(!WebPageData::isSafeId(id));
    // An empty path is the signal for "no file", and the load, save and removal below must all
    // respect it.
    QVERIFY(page.filePath().isEmpty());
    QVERIFY(page.snapshotFilePath().isEmpty());
    QString error;
    QVERIFY(!page.load(QString(), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!page.save(&error));
    // Returns nothing to check, so its harmlessness is judged by the file map that follows.
    page.removeFiles();
    QVERIFY(files() == before);

    // The same through the project's own paths: caching, saving, erasing.
    WebPageData *cached = site.add(id);
    // The project accepts the record under such an id and keeps it in memory; the refusal comes
    // when the id would have to become a file.
    QVERIFY(!site.project.savePage(id));
    if (!id.isEmpty()) // an empty id is no page to erase
        site.project.erasePage(cached, true);
    QVERIFY(!site.project.readPage(id));
    QVERIFY(files() == before);
}

void TestProjectPage::failedSaveReported()
{
    Site site;
    WebPageData *page = site.add("a.wpml");
    // A folder of that name makes the write fail whatever rights the user running the test has,
    // which a read-only file would not ensure.
    QVERIFY(QDir().mkpath(site.pages() + "a.wpml")); // a folder where the file belongs
    QString error;
    QVERIFY(!page->save(&error));
    QVERIFY(!error.isEmpty());

    WebPageData orphan(nullptr, "b.wpml"); // no project: nowhere to write
    // Called without an error string: the argument is optional, and failing must work without it.
    QVERIFY(!orphan.save());
}

void TestProjectPage::identity_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("isTemplate");
    QTest::addColumn<QString>("snapshot");

    QTest::newRow("page") << "home.wpml" << false << "home_wpml_snap.png";
    QTest::newRow("template") << "about.wtml" << true << "about_wtml_snap.png";
    // The capital ending is not taken for a template, and the snapshot name keeps the case of the
    // id.
    QTest::newRow("template id is case-sensitive") << "about.WTML" << false << "about_WTML_snap.png";
    // Each dot turns into an underscore and "_snap.png" is appended, so "my.page.wpml" gives
    // "my_page_wpml" and then "my_page_wpml_snap.png".
    QTest::newRow("every dot") << "my.page.wpml" << false << "my_page_wpml_snap.png";
}

void TestProjectPage::identity()
{
    QFETCH(QString, id);
    QFETCH(bool, isTemplate);
    QFETCH(QString, snapshot);
    // The static check and the member must agree. Neither needs a project, as the answer depends
    // on the id alone.
    QCOMPARE(WebPageData::isTemplateId(id), isTemplate);
    QCOMPARE(WebPageData(nullptr, id).isTemplate(), isTemplate);
    QCOMPARE(WebPageData::snapshotFileName(id), snapshot);
}

// A page stores the names of its template and footer, and looks the pages up through the project
// when asked. The test covers names that resolve, names that do not, and pages without a project.
void TestProjectPage::relatedPages()
{
    Site site;
    WebPageData *page = site.add("p.wpml");
    WebPageData *base = site.add("t.wtml");
    WebPageData *footer = site.add("f.wpml");
    QVERIFY(!page->hasTemplate());
    QVERIFY(!page->templatePage());

    page->pageProperties().setTemplateName("t.wtml");
    page->pageProperties().setPageFooter("f.wpml");
    QVERIFY(page->hasTemplate());
    // Compares pointers: the page handed out is the project's own object, not a copy.
    QCOMPARE(page->templatePage(), base);
    QCOMPARE(page->footerPage(), footer);

    // Naming itself or a missing page is as naming none.
    page->pageProperties().setTemplateName("p.wpml");
    page->pageProperties().setPageFooter("gone.wpml");
    QVERIFY(!page->templatePage());
    QVERIFY(!page->footerPage());

    WebPageData orphan(nullptr, "o.wpml");
    orphan.pageProperties().setTemplateName("t.wtml");
    QVERIFY(!orphan.templatePage());
    QVERIFY(orphan.virtualFile().isEmpty());

    // The guarded project pointer follows the project's end.
    auto project = std::make_unique<WebProject>();
    // Built on the stack and not added to the project, so this page outlives the project when it
    // is reset below.
    WebPageData loose(project.get(), "x.wpml");
    loose.pageProperties().setTemplateName("t.wtml");
    project.reset();
    // The pointer has turned null by itself, so asking for the template ends in null instead of
    // reaching a destroyed project.
    QVERIFY(!loose.project());
    QVERIFY(!loose.templatePage());
}

void TestProjectPage::loopingRelationsEnd()
{
    // a's footer is b, b's footer is a, and b is built on t, which is built on a.
    Site site;
    WebPageData *a = site.add("a.wpml");
    WebPageData *b = site.add("b.wpml");
    WebPageData *t = site.add("t.wtml");
    a->pageProperties().setPageFooter("b.wpml");
    b->pageProperties().setPageFooter("a.wpml");
    b->pageProperties().setTemplateName("t.wtml");
    t->pageProperties().setTemplateName("a.wpml");
    addProbe(a, "alpha");
    TmsrlDataProbe *inB = addProbe(b, "beta");
    TmsrlDataProbe *inT = addProbe(t, "gamma");

    // Saving collects fonts and words from the related pages too, so this call walks the whole
    // loop and must visit each page once to come to an end.
    QVERIFY(a->save());
    // Being walked on behalf of page a must not make the components of b and t take a for their
    // page.
    QCOMPARE(inB->pageId(), QStringLiteral("b.wpml"));
    QCOMPARE(inT->pageId(), QStringLiteral("t.wtml"));
    QStringList families;
    for (const FontUsage &font : a->usedFonts().fonts())
        families << font.glyphs();
    // "alpha", "beta" and "gamma" share one font entry, because each probe names the same family
    // and style. Their distinct letters in order are a b e g h l m p t.
    QCOMPARE(families, QStringList({"abeghlmpt"}));

    // Read back, the relations are followed again without end.
    WebPageData back(&site.project, "a.wpml");
    QVERIFY(back.load());
    QCOMPARE(back.components().size(), 1);

    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    // The visit saves the pages it reaches. Page a was saved above, and with b and t now on disk
    // the second project below can read all three.
    a->visit(&republish);
    QVERIFY(QFile::exists(b->filePath()));
    QVERIFY(QFile::exists(t->filePath()));

    // Another project on the same folder reads the pages through its page
    // cache: each page read reads its relations, which lead back.
    WebProject reopened;
    reopened.context().setFolder(site.folder.path() + QLatin1Char('/'));
    WebPageData *readA = reopened.page("a.wpml", true);
    QVERIFY(readA);
    WebPageData *readB = readA->footerPage();
    QVERIFY(readB);
    // The same pointer on both sides means that the loop closes on one cached object, not on a
    // second copy of page a.
    QCOMPARE(readB->footerPage(), reopened.page("a.wpml", true));
    QCOMPARE(readB->components().at(0)->pageId(), QStringLiteral("b.wpml"));
    // Follows b to t and t back to a, the other way round the loop.
    QCOMPARE(readB->templatePage()->templatePage(), reopened.page("a.wpml", true));
}

void TestProjectPage::longRelationChainsAreWalked_data()
{
    QTest::addColumn<bool>("footers");   // each page names the next as its footer page
    QTest::addColumn<bool>("templates"); // each page names the next as its template
    QTest::addColumn<bool>("loop");      // the last page leads back to the first
    QTest::newRow("footer chain") << true << false << false;
    QTest::newRow("template chain") << false << true << false;
    QTest::newRow("footer chain back to its start") << true << false << true;
}

// Page files may name each other in chains of any length: reading, saving and
// visiting the first page follow the whole chain without exhausting the stack.
void TestProjectPage::longRelationChainsAreWalked()
{
    QFETCH(bool, footers);
    QFETCH(bool, templates);
    QFETCH(bool, loop);
    const int length = 6000;
    // Pads the number to five digits: 7 gives "p00007.wpml", and the last page of the chain is
    // "p05999.wpml".
    const auto id = [](int i) { return QStringLiteral("p%1.wpml").arg(i, 5, 10, QLatin1Char('0')); };

    // One page file made once, then copied with the names filled in: saving
    // each page of a chain would walk the rest of it every time.
    WebPageData form(nullptr, "form.wpml");
    if (footers)
        form.pageProperties().setPageFooter("NEXT.wpml");
    if (templates)
        form.pageProperties().setTemplateName("NEXT.wpml");
    addProbe(&form, "LETTER");
    const QString xml = form.toXml(QStringLiteral("web_page"), true);
    Site site;
    for (int i = 0; i < length; ++i) {
        const bool last = i == length - 1;
        QString text = xml;
        // Page 0 names "p00001.wpml" and so on. The last page gets an empty name, which ends the
        // chain, or in the loop row the name of page 0.
        text.replace("NEXT.wpml", last ? (loop ? id(0) : QString()) : id(i + 1));
        // The last page alone holds a "z", so finding that letter among the fonts of the first
        // page proves that the walk reached the end.
        text.replace("LETTER", last ? "z" : "a");
        QVERIFY(writeFile(site.pages() + id(i), text.toUtf8()));
    }

    WebProject reader;
    reader.context().setFolder(site.folder.path() + QLatin1Char('/'));
    WebPageData *first = reader.page(id(0), true);
    QVERIFY(first);
    // Every page of the chain was read, and its components know their page.
    WebPageData *last = reader.pageCache().object(id(length - 1)).get();
    QVERIFY(last);
    QCOMPARE(last->components().size(), 1);
    QCOMPARE(last->components().at(0)->pageId(), id(length - 1));

    // Saving walks the chain again, for the fonts and words it shows.
    QVERIFY(first->save());
    QStringList glyphs;
    for (const FontUsage &font : first->usedFonts().fonts())
        glyphs << font.glyphs();
    QCOMPARE(glyphs, QStringList{"az"});

    // A query that saves every page it reaches, from near the end (every
    // page saved walks the rest again, so a loop would take the whole chain
    // as many times).
    if (!loop) {
        ProjectVisitor republish(ProjectVisitor::ForceRepublish);
        // Starts at page 5997, so the visit covers 5997, 5998 and 5999. The file of page 5996,
        // compared below, lies before the start.
        reader.pageCache().object(id(length - 3))->visit(&republish);
        QVERIFY(readFile(site.pages() + id(length - 1)) != readFile(site.pages() + id(length - 4)));
        QVERIFY(readFile(site.pages() + id(length - 1)).contains("<synchro_page"));
    }
}

// Visits the same page with three kinds of visitor: one that merely collects, one that changes
// something, and one that forces republication. Files may appear on disk only from the second on.
void TestProjectPage::visitSavesWhatChanged()
{
    Site site;
    // With the Flash rendering on, a republishing visit renews the page reference, which is the
    // one modificationStamp() reads. With HTML alone that stamp would stay the same.
    site.setRenderings(true, false);
    WebPageData *page = site.add("p.wpml");
    WebPageData *base = site.add("t.wtml");
    page->pageProperties().setTemplateName("t.wtml");
    base->pageProperties().image().setRef("back.png");

    ProjectVisitor nothing(ProjectVisitor::CollectImages);
    page->visit(&nothing);
    QCOMPARE(nothing.images().count(), 1); // the template's background
    QVERIFY(!QFile::exists(page->filePath()));
    QVERIFY(!QFile::exists(base->filePath()));

    // Found in the template: the template and the page built on it are saved.
    ImageReference removed("back.png");
    ProjectVisitor removal;
    // The visitor is given the address of the reference, so the reference is declared before the
    // visitor and outlives it.
    removal.setupRemoveReference(&removed);
    page->visit(&removal);
    QVERIFY(QFile::exists(base->filePath()));
    QVERIFY(QFile::exists(page->filePath()));

    // Republishing renews the page's own stamps.
    const QString stamp = page->modificationStamp();
    // Lets the clock move on, so a stamp drawn from the time cannot equal the one noted just
    // before.
    QTest::qWait(2);
    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    page->visit(&republish);
    QVERIFY(page->modificationStamp() != stamp);
}

// Components are written as letters: "abc" is a page with three probes, and the expected string
// gives their order afterwards.
void TestProjectPage::replaceComponent_data()
{
    QTest::addColumn<QString>("list");       // letters of the components, in order
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("replacement"); // "" for none, "=" for old itself
    QTest::addColumn<QString>("expected");

    QTest::newRow("in place") << "abc" << "b" << "x" << "axc";
    QTest::newRow("null removes") << "abc" << "b" << "" << "ac";
    QTest::newRow("not on the page") << "ab" << "z" << "x" << "ab";
    QTest::newRow("its own replacement") << "ab" << "a" << "=" << "ab";
}

// Checks three things about a replacement: the order of the page's components, what is handed
// back, and who owns the object offered.
void TestProjectPage::replaceComponent()
{
    QFETCH(QString, list);
    QFETCH(QString, old);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);

    WebPageData page(nullptr, "p.wpml");
    QMap<QChar, TmsrlDataProbe *> onPage;
    for (const QChar letter : list) {
        auto probe = std::make_unique<TmsrlDataProbe>();
        probe->text = letter;
        onPage[letter] = static_cast<TmsrlDataProbe *>(page.addComponent(std::move(probe)));
    }
    auto outside = std::make_unique<TmsrlDataProbe>();
    // The letter "z" is on no page, so it stands for a component that is not part of this one; the
    // other letters pick the page's own probes.
    const TmsrlDataGeneric *target = old == "z" ? outside.get() : onPage.value(old.at(0));
    std::unique_ptr<TmsrlDataGeneric> with;
    if (replacement == "=") {
        // For a moment two owners hold one object. replaceComponent() has to give up one of them
        // without deleting, or the page would keep a pointer to a destroyed component.
        with.reset(onPage.value(old.at(0))); // the page's own object handed in again
    } else if (!replacement.isEmpty()) {
        auto probe = std::make_unique<TmsrlDataProbe>();
        probe->text = QStringLiteral("x");
        with = std::move(probe);
    }
    // Noted before the call, because std::move leaves the unique_ptr empty and the address is
    // needed for the comparison.
    const TmsrlDataGeneric *offered = with.get();
    std::unique_ptr<TmsrlDataGeneric> back = page.replaceComponent(target, std::move(with));
    // Handed back exactly when nothing was replaced.
    QCOMPARE(back.get(), old == "z" ? offered : nullptr);

    QString result;
    for (TmsrlDataGeneric *component : page.components())
        result += static_cast<TmsrlDataProbe *>(component)->text;
    QCOMPARE(result, expected);
}

// Each question combines the page's own flag with a condition outside the page: the site's
// language setting, its access password, or the kind of build. The flag alone is not enough for a
// yes.
void TestProjectPage::flagsDependOnSiteAndBuild()
{
    Site site;
    WebPageData *page = site.add("p.wpml");
    page->multilanguageSupport().setEnabled(true);
    QVERIFY(!page->isMultilanguage()); // single-language site
    site.project.languages().setMultilanguage(true);
    QVERIFY(page->isMultilanguage());
    // A default-constructed support object is switched off, so assigning it withdraws the page's
    // flag while the site stays multilingual.
    MultilanguageSupport off;
    page->setMultilanguageSupport(off);
    QVERIFY(!page->isMultilanguage());

    page->setProtected(true);
    QVERIFY(!page->isPasswordProtected()); // no access password
    site.project.generalSettings().setAccessPassword("secret");
    QVERIFY(page->isPasswordProtected());
    page->setProtected(false);
    QVERIFY(!page->isPasswordProtected());

    page->setUnderConstruction(true);
    // Generation, context and stream are built one on another by address, so they are declared in
    // this order and destroyed in reverse. The last argument of the generation tells a preview
    // from a publication.
    ProjectGeneration preview(&site.project, "/out", true);
    GenerationContext previewContext(&preview);
    GenerationStream previewStream(&previewContext, "p.wpml");
    ProjectGeneration publication(&site.project, "/out", false);
    GenerationContext publicationContext(&publication);
    GenerationStream publicationStream(&publicationContext, "p.wpml");
    QVERIFY(page->isUnderConstruction());
    // A preview shows the real page even while it is under construction. Asked without a stream,
    // the page just reports its flag.
    QVERIFY(!page->isUnderConstruction(&previewStream));
    QVERIFY(page->isUnderConstruction(&publicationStream));
    page->setUnderConstruction(false);
    QVERIFY(!page->isUnderConstruction(&publicationStream));
}

void TestProjectPage::setModifiedRenewsStamps()
{
    Site site;
    WebPageData *page = site.add("p.wpml");
    for (ElementReference *reference : {&page->pageReference(), &page->dataReference(), &page->htmlReference()}) {
        // Plants known values in all three references, so that a reference setModified() overlooks
        // still holds "old" or "p.html" afterwards.
        reference->setSynchroModification("old");
        reference->setSynchroPublication("p.html");
    }
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    page->setModified();
    for (ElementReference *reference : {&page->pageReference(), &page->dataReference(), &page->htmlReference()}) {
        QVERIFY(!reference->synchroModification().isEmpty());
        QVERIFY(reference->synchroModification() != "old");
        QVERIFY(reference->synchroPublication().isEmpty());
    }
    // The page's stamp is that of its page reference, not of the data or HTML reference.
    QCOMPARE(page->modificationStamp(), page->pageReference().synchroModification());
    QVERIFY(page->modificationTime() >= before);
}

// The home page carries duties for the whole site: its changes reach the site's home page
// reference and screenshot stamp, and its visit includes the favicon.
void TestProjectPage::homePageAndSiteProperties()
{
    Site site;
    WebPageData *home = site.add("home.wpml");
    WebPageData *other = site.add("other.wpml");
    site.project.context().setHomePage("home.wpml");
    ProjectGeneralSettings &settings = site.project.generalSettings();
    settings.screenshotEnabled = true;
    settings.screenshotAuto = true;
    settings.imgFavicon = ImageReference("fav.png");
    // Reads the value anew at each call, so the same lambda gives the stamp before and after a
    // change.
    const auto homeStamp = [&site]() { return site.project.context().homePage().synchroModification(); };
    const auto screenshot = [&site]() { return site.project.screenshotStamp().stamp(); };

    QString before = homeStamp();
    QString shot = screenshot();
    QTest::qWait(2);
    other->setModified();
    // Modifying an ordinary page must leave both site stamps alone. The pause before it ensures
    // that a renewed stamp would really differ.
    QCOMPARE(homeStamp(), before);
    QCOMPARE(screenshot(), shot);
    home->setModified();
    QVERIFY(homeStamp() != before);
    QVERIFY(screenshot() != shot);

    // Without the automatic screenshot only the home page reference changes.
    settings.screenshotAuto = false;
    before = homeStamp();
    shot = screenshot();
    QTest::qWait(2);
    home->setModified();
    QVERIFY(homeStamp() != before);
    QCOMPARE(screenshot(), shot);

    // The favicon belongs to the home page's visit, published as favicon.ico.
    ProjectVisitor ofOther(ProjectVisitor::CollectImages);
    other->visit(&ofOther);
    // An ordinary page does not report the favicon, so it is gathered with the home page rather
    // than once per page.
    QVERIFY(!ofOther.hasImage("fav.png"));
    ProjectVisitor ofHome(ProjectVisitor::CollectImages);
    home->visit(&ofHome);
    QVERIFY(ofHome.hasImage("fav.png"));
    // The visit of the home page sets this name on the reference in the settings, so it can be
    // checked only after that visit.
    QCOMPARE(settings.imgFavicon.synchroPublication(), QStringLiteral("favicon.ico"));
}

void TestProjectPage::renderingsDecideVisitedStamps_data()
{
    QTest::addColumn<bool>("flash");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QList<bool>>("renewed"); // page, data, HTML reference

    // HTML alone renews the HTML reference; Flash renews the page and data references; Flash with
    // a mobile version renews all three, because the mobile version is published as HTML.
    QTest::newRow("HTML") << false << false << QList<bool>{false, false, true};
    QTest::newRow("Flash") << true << false << QList<bool>{true, true, false};
    QTest::newRow("Flash with mobile version") << true << true << QList<bool>{true, true, true};
}

void TestProjectPage::renderingsDecideVisitedStamps()
{
    QFETCH(bool, flash);
    QFETCH(bool, mobile);
    QFETCH(QList<bool>, renewed);
    Site site;
    site.setRenderings(flash, mobile);
    WebPageData *page = site.add("p.wpml");
    // In the order of the table's "renewed" column, since the lists are compared position by
    // position.
    const QList<ElementReference *> references{&page->pageReference(), &page->dataReference(),
                                               &page->htmlReference()};
    for (ElementReference *reference : references)
        reference->setSynchroModification("old");
    ProjectVisitor republish(ProjectVisitor::ForceRepublish);
    page->visit(&republish);
    QList<bool> result;
    for (ElementReference *reference : references)
        result << (reference->synchroModification() != "old");
    QCOMPARE(result, renewed);
}

// A page finds its entry in the project's file trees by its id. Before the trees are built, or for
// a page without a file, it gets an empty entry.
void TestProjectPage::virtualFile()
{
    Site site;
    WebPageData *page = site.add("p.wpml");
    WebPageData *base = site.add("t.wtml");
    QVERIFY(page->virtualFile().isEmpty()); // no trees yet
    QVERIFY(page->save());
    QVERIFY(base->save());
    // Builds the trees from the files, so both pages have to be saved before this call. The page
    // gone.wpml is added later and not saved, and finds no entry.
    site.project.updateReferences(false);
    QCOMPARE(page->virtualFile().name(), QStringLiteral("p.wpml"));
    QCOMPARE(base->virtualFile().name(), QStringLiteral("t.wtml"));
    QVERIFY(site.add("gone.wpml")->virtualFile().isEmpty());
}

// The fonts and words of a page cover its template and footer page as well, since a visitor sees
// all of them together. They are worked out anew at each save.
void TestProjectPage::fontsAndWordsOfTemplateCount()
{
    Site site;
    WebPageData *page = site.add("p.wpml");
    WebPageData *base = site.add("t.wtml");
    WebPageData *footer = site.add("f.wpml");
    page->pageProperties().setTemplateName("t.wtml");
    page->pageProperties().setPageFooter("f.wpml");
    addProbe(page, "aa");
    addProbe(base, "bb");
    addProbe(footer, "cc");
    QVERIFY(page->save());
    QCOMPARE(page->usedFonts().count(), 1);
    // One letter from each of the three pages: a from the page, b from its template, c from its
    // footer.
    QCOMPARE(page->usedFonts().fonts().at(0).glyphs(), QStringLiteral("abc"));

    // Saved again after a change, the old fonts do not linger.
    static_cast<TmsrlDataProbe *>(page->components().at(0))->text = "dd words";
    // An empty name ends the relation, so the letters b and c must vanish at the next save.
    page->pageProperties().setTemplateName(QString());
    page->pageProperties().setPageFooter(QString());
    QVERIFY(page->save());
    // The distinct characters of "dd words" in code order: space, d, o, r, s, w.
    QCOMPARE(page->usedFonts().fonts().at(0).glyphs(), QStringLiteral(" dorsw"));
    // The glyphs include those of "dd", but the word index leaves "dd" out and keeps "words".
    QCOMPARE(page->searchIndex().words(QString()), QStringList({"words:1"}));

    page->refreshComponents();
    // The count is 1 after two saves and one refresh, so saving does not refresh the components.
    QCOMPARE(static_cast<TmsrlDataProbe *>(page->components().at(0))->refreshes, 1);
}

void TestProjectPage::publishedNames()
{
    Site site;
    site.project.languages().setMultilanguage(true);
    site.project.languages().setLanguageCodes({"fr", "en"});
    WebPageData *page = site.add("7.wpml");
    const QString html = page->htmlFileName("en");
    // Also a precondition for the next check, which cuts off the last five characters as ".html".
    QVERIFY(html.endsWith(".html"));
    // The mobile name puts "_m" before the ending, so a name "x.html" becomes "x_m.html".
    QCOMPARE(page->mobileFileName("en"), html.chopped(5) + "_m.html");
    QCOMPARE(WebPageData::dataFileName("index.html"), QStringLiteral("index_datas.xml"));
    QCOMPARE(WebPageData::dataFileName("tmsrl_7_en.html"), QStringLiteral("tmsrl_7_en_datas.xml"));

    // HTML only.
    site.setRenderings(false, false);
    QVERIFY(page->publishedFlashFileName("en").isEmpty());
    QCOMPARE(page->publishedHtmlFileName("en"), html);
    // Flash with a mobile version.
    site.setRenderings(true, true);
    // When both renderings exist, Flash takes the main file name and HTML moves to the mobile one,
    // so the two do not overwrite each other.
    QCOMPARE(page->publishedFlashFileName("en"), html);
    QCOMPARE(page->publishedHtmlFileName("en"), page->mobileFileName("en"));
}

// Without a template a page's snapshot is its own image. With one, the two images are combined
// into a file named after both pages' stamps, so a change to either page leads to a new name.
void TestProjectPage::snapshots()
{
    Site site;
    WebPageData *page = site.add("my.page.wpml");
    WebPageData *base = site.add("t.wtml");
    WebPageData *other = site.add("my.page2.wpml");
    QCOMPARE(page->snapshotFilePath(), site.snaps() + "my_page_wpml_snap.png");

    // Sizes and colours differ, so the combined image shows which parts come from which page.
    QVERIFY(writeImage(site.snaps() + "t_wtml_snap.png", QSize(4, 4), Qt::red));
    QVERIFY(writeImage(site.snaps() + "my_page_wpml_snap.png", QSize(2, 2), Qt::blue));
    QVERIFY(writeImage(site.snaps() + "my_page2_wpml_snap.png", QSize(2, 2), Qt::green));
    QVERIFY(writeFile(site.snaps() + "my_page_wpml_snap.png_old-old", "stale"));
    QVERIFY(writeFile(site.snaps() + "sub/my_page_wpml_snap.png", "kept"));
    // Both stamps go into the combined name, so they are set before the path is asked for.
    page->setModified();
    base->setModified();
    page->pageProperties().setTemplateName("t.wtml");

    // Asking for the path also draws the combined image, which is read back below.
    const QString combined = page->snapshotFilePath();
    QCOMPARE(combined, site.snaps() + "my_page_wpml_snap.png_" + page->modificationStamp() + "-"
                           + base->modificationStamp());
    QVERIFY(site.project.waitForFolderTasks()); // the older drawings go on a worker
    // The file name ends in the stamps and not in ".png", so the format is stated.
    const QImage image(combined, "PNG");
    QCOMPARE(image.size(), QSize(4, 4));
    // The image has the template's size with the page drawn over it from the top left corner: (1,
    // 1) lies within the page's 2 by 2 blue, (3, 3) outside it shows the template's red.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(3, 3), QColor(Qt::red));
    QVERIFY(!QFile::exists(site.snaps() + "my_page_wpml_snap.png_old-old"));

    // A missing template snapshot: the path is given, nothing is made.
    other->pageProperties().setTemplateName("t.wtml");
    QFile::remove(site.snaps() + "t_wtml_snap.png");
    const QString otherCombined = other->snapshotFilePath();
    QVERIFY(otherCombined.startsWith(site.snaps() + "my_page2_wpml_snap.png_"));
    QVERIFY(!QFile::exists(otherCombined));
    // No page has this name. A page that names an absent template gets a null path, not its own
    // plain snapshot.
    other->pageProperties().setTemplateName("missing.wtml");
    QVERIFY(other->snapshotFilePath().isNull());

    // Removing one page's snapshots leaves the other page's and the sub-folder's.
    QVERIFY(page->save());
    page->removeFiles();
    // The snapshots are removed on a worker, so the checks have to wait for it to finish.
    QVERIFY(site.project.waitForFolderTasks());
    QVERIFY(!QFile::exists(page->filePath()));
    QVERIFY(!QFile::exists(combined));
    QVERIFY(!QFile::exists(site.snaps() + "my_page_wpml_snap.png"));
    QVERIFY(QFile::exists(site.snaps() + "my_page2_wpml_snap.png"));
    QVERIFY(QFile::exists(site.snaps() + "sub/my_page_wpml_snap.png"));
}

void TestProjectPage::removingAPageRemovesOnlyItsSnapshots_data()
{
    // One snapshots folder holds every page's: the page's own, its drawings
    // over its template at several stamps, one of another kind, and the
    // snapshots of pages whose ids start alike or would match as a pattern.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("removed");
    QTest::newRow("each kind of the page's")
        << "my.page.wpml"
        << QStringList{"my_page_wpml_snap.png", "my_page_wpml_snap.png_11-22", "my_page_wpml_snap.png_33-44",
                       "my_page_wpml_snap.jpg"};
    // "my_page" also begins "my_page2", so a search by the bare start of the name would take the
    // wrong files.
    QTest::newRow("id starting as another's")
        << "my.page2.wpml" << QStringList{"my_page2_wpml_snap.png", "my_page2_wpml_snap.png_11-22"};
    // Read as a regular expression, "a+b" would match "aab" but not itself; "aab_wpml_snap.png"
    // lies in the folder to show that.
    QTest::newRow("pattern characters in the id") << "a+b.wpml" << QStringList{"a+b_wpml_snap.png"};
    // Read as a wildcard, this id would match "my_wpml_snap.png" and most of the other snapshots
    // too.
    QTest::newRow("wildcards in the id") << "*.wpml" << QStringList{"*_wpml_snap.png"};
    QTest::newRow("a template") << "t.wtml" << QStringList{"t_wtml_snap.png"};
    QTest::newRow("no snapshots") << "none.wpml" << QStringList();
}

// Puts the same set of files in place for every row, removes one page, and compares the whole
// folder with that set minus the row's list. A file wrongly removed and one wrongly kept both
// show.
void TestProjectPage::removingAPageRemovesOnlyItsSnapshots()
{
    QFETCH(QString, id);
    QFETCH(QStringList, removed);
    Site site;
    const QStringList files{"my_page_wpml_snap.png", "my_page_wpml_snap.png_11-22", "my_page_wpml_snap.png_33-44",
                            "my_page_wpml_snap.jpg", "my_page2_wpml_snap.png", "my_page2_wpml_snap.png_11-22",
                            "a+b_wpml_snap.png", "aab_wpml_snap.png", "*_wpml_snap.png", "t_wtml_snap.png",
                            "my_wpml_snap.png", "notes.txt"};
    for (const QString &name : files)
        QVERIFY(writeFile(site.snaps() + name, "x"));
    // The folder is named like one of the page's combined snapshots, so the name alone would
    // select it for removal.
    QVERIFY(writeFile(site.snaps() + "my_page_wpml_snap.png_1-2/inside", "x")); // a folder stays

    WebPageData *page = site.add(id);
    QVERIFY(page->save());
    page->removeFiles();
    // Wait before listing the folder, as the removal runs on a worker.
    QVERIFY(site.project.waitForFolderTasks());

    QVERIFY(!QFile::exists(page->filePath()));
    QStringList expected = files;
    for (const QString &name : removed)
        expected.removeOne(name);
    expected << "my_page_wpml_snap.png_1-2";
    // Folders and hidden entries are listed too, so nothing left behind escapes the comparison.
    QStringList left = QDir(site.snaps()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    // Both lists are sorted the same way, because the order of entryList() need not be that of
    // QString.
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestProjectPage::combinedSnapshotNameFromFile()
{
    // Stamps are read from page files: one that would lead out of the
    // snapshots folder makes no path and writes nothing.
    Site site;
    WebPageData *page = site.add("p.wpml");
    WebPageData *base = site.add("t.wtml");
    page->pageProperties().setTemplateName("t.wtml");
    base->pageReference().setSynchroModification("x/../../../escaped");
    // Both source images exist, so an empty path below is due to the stamp and not to a missing
    // snapshot.
    QVERIFY(writeImage(site.snaps() + "t_wtml_snap.png", QSize(2, 2), Qt::red));
    QVERIFY(writeImage(site.snaps() + "p_wpml_snap.png", QSize(2, 2), Qt::blue));
    QVERIFY(page->snapshotFilePath().isEmpty());
    // Drawing directly, without asking for the path first, must refuse the stamp as well.
    page->composeSnapshot(true);
    // Still just the two images written above: no combined file was added.
    QCOMPARE(QDir(site.snaps()).entryList(QDir::Files).size(), 2);
}

// Supplies main(), with an application object suited to the Qt modules in use. The .moc file is
// included after it because the Q_OBJECT class is defined in this .cpp, and its generated code
// needs that definition.
QTEST_MAIN(TestProjectPage)
#include "test_project_page.moc"
