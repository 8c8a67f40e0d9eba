// A page with a button and a colour zone through the real page file and the
// real site build: the stored form survives a save and a reload, and the
// generated page carries both kinds' data and HTML.
#include "StandInRuntime.h"
#include "TestTools.h"
#include "components/button/TmsrlDataButton.h"
#include "components/button/TmsrlLanguageDataButton.h"
#include "components/colorzone/TmsrlDataColorZone.h"
#include "core/installation/InstallationData.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// QtTest calls init() before and cleanup() after each test function, so both tests start from a
// freshly written page and neither can see what the other one changed.
class TestButtonPage : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedAndReopened();
    void builtSite();

private:
    void makePage();
    QString readFile(const QString &path) const;

    std::unique_ptr<QTemporaryDir> m_site;
    std::unique_ptr<QTemporaryDir> m_runtime;
    // Declared after the two temporary folders because members are destroyed in reverse order: the
    // project goes first, while its folders still exist.
    std::unique_ptr<WebProject> m_project;
    // The ids are noted in makePage(), since the components themselves are moved into the page.
    // Both tests use them to find their component again in the stored or generated text.
    QString m_buttonUnid;
    QString m_zoneUnid;
};

QString TestButtonPage::readFile(const QString &path) const
{
    // A file that cannot be opened reads as an empty string, so a missing file shows up in the
    // callers as text that was not found.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestButtonPage::init()
{
    installSiteBuild();
    m_site = std::make_unique<QTemporaryDir>();
    m_runtime = std::make_unique<QTemporaryDir>();
    // The data root is set through a static call and so outlives this object. It points into
    // m_runtime, which is why cleanup() has to clear it again.
    InstallationData::setDataRoot(StandInRuntime::create(m_runtime->path()));
    m_project = std::make_unique<WebProject>();
    m_project->open(m_site->path() + QLatin1Char('/'), true);
    m_project->generalSettings().hasWebRenderingFlash = false;
    m_project->generalSettings().compressXmlDatas = false;
    m_project->webLibraries()->updateFileList();
    m_project->webLibraries()->resolveVersions(nullptr);
    QDir().mkpath(m_project->context().pagesFolder());
    // A failed check inside makePage() only leaves makePage(), but it still marks init() as
    // failed, and QtTest then skips the test function.
    makePage();
}

void TestButtonPage::cleanup()
{
    // Only the project is dropped here. The temporary folders stay until the next init() replaces
    // them or the test object is destroyed.
    m_project.reset();
    InstallationData::setDataRoot(QString());
}

void TestButtonPage::makePage()
{
    WebPageData *page = m_project->addPage(std::make_unique<WebPageData>(m_project.get(), QStringLiteral("home.wpml")));
    auto button = std::make_unique<TmsrlDataButton>();
    button->geometry().pos = QPoint(20, 20);
    button->geometry().size = QSize(120, 40);
    button->style().setShape(ButtonProperties::Rounded);
    button->style().link().setType(HyperLink::PageLink);
    // The button leads to the page it stands on. Together with the enabled active state this makes
    // builtSite() get the active look with no link and no mouse-over.
    button->style().link().setUrl(QStringLiteral("home.wpml"));
    button->style().setEnabledActive(true);
    // The active state shows a pictogram of its own, 40 x 20 pixels.
    QDir().mkpath(m_project->context().imagesFolder());
    // The 2:1 ratio is what the size check in builtSite() rests on. 30 % of a 120 x 40 button is
    // 36 x 12, and 40 x 20 scaled by 0.6 to fit in there gives 24 x 12.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_project->context().imagesFolder() + QStringLiteral("p.png")));
    // Index 2 is the active state. Without the flag it would borrow the pictogram of the normal
    // state, which has none.
    button->style().state(2).setOwnPictogram(true);
    button->style().state(2).pictogram().setRef(QStringLiteral("p.png"));
    const QString main = m_project->languages().languageCodes().value(0);
    TmsrlLanguageDataButton *texts = button->languageData(main, true);
    // The ampersand and the quotes have to come through two kinds of escaping unharmed: the XML of
    // the page file and the HTML of the built page.
    texts->setLabel(QStringLiteral("Home & \"away\""));
    texts->setTooltip(QStringLiteral("Start \u00e9"));
    // The id must be read before the move in the next step, because button is null afterwards.
    m_buttonUnid = button->unid();
    page->addComponent(std::move(button));

    auto zone = std::make_unique<TmsrlDataColorZone>();
    zone->geometry().pos = QPoint(200, 20);
    zone->geometry().size = QSize(150, 100);
    zone->geometry().rot = 10;
    zone->background().setCornerSize(5);
    zone->link().setExternalUrl(QStringLiteral("https://example.org/?a=1&b=2"));
    m_zoneUnid = zone->unid();
    page->addComponent(std::move(zone));
    page->setModified();
    QVERIFY(page->save());
    m_project->context().setHomePage(QStringLiteral("home.wpml"));
}

void TestButtonPage::savedAndReopened()
{
    const QString path = m_project->context().pagesFolder() + QStringLiteral("home.wpml");
    const QString stored = readFile(path);
    QVERIFY(stored.contains(QStringLiteral("type=\"TmsrlDataButton\"")));
    QVERIFY(stored.contains(QStringLiteral("type=\"TmsrlDataColorZone\"")));
    // indexOf() gives -1 for text that is absent, so a page without graphic_props fails here as
    // well as one with the two elements in the wrong order.
    QVERIFY(stored.indexOf(QStringLiteral("<graphic_props>")) > stored.indexOf(QStringLiteral("<background>")));
    REQUIRE_TOOL("xmllint");
    QCOMPARE(TestTools::run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}).exitCode, 0);

    // A second page object is filled from the file alone. It is never added to the project, so the
    // page built in makePage() stays available as the reference to compare with.
    WebPageData reread(QStringLiteral("home.wpml"), m_project.get());
    QString error;
    QVERIFY2(reread.load(path, &error), qPrintable(error));
    QCOMPARE(reread.componentCount(), 2);
    auto *button = dynamic_cast<TmsrlDataButton *>(reread.componentAt(0));
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(reread.componentAt(1));
    // Both casts give null for a component of another type, so this check must come before the
    // pointers are used.
    QVERIFY(button && zone);
    QCOMPARE(button->unid(), m_buttonUnid);
    // 3 is the number behind ButtonProperties::Rounded, the shape set in makePage(). Writing it as
    // a number also pins down the value the enum stands for.
    QCOMPARE(button->style().shape(), 3);
    QCOMPARE(button->languageData(m_project->languages().languageCodes().value(0), false)->label(),
             QStringLiteral("Home & \"away\""));
    QCOMPARE(zone->background().cornerSize(), 5);
    QVERIFY(zone->link().isWebLink());
    WebPageData *original = m_project->page(QStringLiteral("home.wpml"), true);
    // Comparing the full XML dumps covers the fields that are not checked one by one above, such
    // as the geometry and the active state.
    QCOMPARE(button->toXml(QStringLiteral("dump")), original->componentAt(0)->toXml(QStringLiteral("dump")));
    QCOMPARE(zone->toXml(QStringLiteral("dump")), original->componentAt(1)->toXml(QStringLiteral("dump")));
}

void TestButtonPage::builtSite()
{
    const QString output = m_site->path() + QStringLiteral("/$preview/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    GenerationTarget target;
    target.project = m_project.get();
    target.outputFolder = output;
    target.preview = true;
    target.internetAddress = QStringLiteral("http://www.example.com/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());

    const QString html = readFile(output + QStringLiteral("index.html"));
    // An empty string means the start page was not written or not found, so the failure message
    // lists what the output folder does hold.
    QVERIFY2(!html.isEmpty(), qPrintable(QDir(output).entryList().join(QLatin1Char(' '))));
    // The button leads to its own page: active, no mouse-over, no link.
    const QString buttonId = QStringLiteral("button-") + m_buttonUnid;
    // The canvas is 12 pixels larger than the button both ways, 120 + 12 and 40 + 12, because a
    // new button has a shadow.
    QVERIFY2(html.contains(QStringLiteral("PV_canvas(\"") + buttonId + QStringLiteral("\",132,52)")), qPrintable(html));
    // The numbers are the shape (3), the width, the height and the corner radius. For this pill
    // the radius is half the height, 40 / 2 = 20.
    QVERIFY(html.contains(QStringLiteral("PV_but('") + buttonId + QStringLiteral("',3,120,40,20,")));
    QVERIFY(!html.contains(QStringLiteral("PV_but_over('") + buttonId));
    // In the label the spaces become &nbsp; and the ampersand and quotes become numeric entities.
    QVERIFY(html.contains(QStringLiteral("Home&nbsp;&#38;&nbsp;&#34;away&#34;")));
    QVERIFY(html.contains(QStringLiteral("PV_bg('canvas-") + m_zoneUnid));
    // The pictogram's size is read from the built site's pictures, fitted
    // into 30 % of the button (36 x 12) with its ratio kept.
    QVERIFY2(html.contains(QStringLiteral("width:24px;height:12px;")), qPrintable(html));
    // Unlike the label, the address keeps its plain ampersand inside href.
    QVERIFY(html.contains(QStringLiteral("<a href=\"https://example.org/?a=1&b=2\"")));

    REQUIRE_TOOL(TestTools::python3());
    // The script collects the id attributes of the start tags and prints those beginning with
    // "button-", sorted and separated by one space, so the result can be compared as a single
    // string.
    const QString checker = QStringLiteral(
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "  def __init__(s):\n"
        "    super().__init__(); s.ids=set()\n"
        "  def handle_starttag(s,t,a):\n"
        "    d=dict(a)\n"
        "    if 'id' in d: s.ids.add(d['id'])\n"
        "p=P(); p.feed(open(sys.argv[1],encoding='utf-8').read())\n"
        "print(' '.join(sorted(i for i in p.ids if i.startswith('button-'))))\n");
    const TestTools::RunResult ids = TestTools::run(TestTools::python3(),
                                                    {QStringLiteral("-c"), checker, output + QStringLiteral("index.html")});
    // The comparison is exact, so an additional layer, such as the -div1 of a mouse-over state,
    // would fail it too.
    QCOMPARE(QString::fromUtf8(ids.out).trimmed(),
             buttonId + QStringLiteral("-div0 ") + buttonId + QStringLiteral("-div0-text"));
}

// The class is declared in a .cpp file, so its moc output has to be included below it, or the
// Q_OBJECT parts would not link.
QTEST_MAIN(TestButtonPage)
#include "test_buttonpage.moc"
