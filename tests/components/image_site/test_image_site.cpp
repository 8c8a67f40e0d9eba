// An image placed on a page, saved and built into a site the way the
// publisher builds it, with the stand-in runtime of generated sites: the
// pictures are published, the page's HTML version draws the image through
// the runtime's calls and parses, and its scripts run under node against
// the runtime's recorders.
#include "ImageKindSite.h"
#include "StandInRuntime.h"
#include "TestTools.h"

#include "components/image/TmsrlDataImage.h"
#include "components/image/TmsrlLanguageDataImage.h"
#include "core/installation/InstallationData.h"
#include "generation/build/SiteBuild.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QtTest>

class TestImageSite : public QObject
{
    Q_OBJECT
private slots:
    void builtPage();
};

void TestImageSite::builtPage()
{
    installSiteBuild();
    QTemporaryDir runtime;
    // runtime is declared before site, so its directory is removed only after site has been
    // destroyed.
    InstallationData::setDataRoot(StandInRuntime::create(runtime.path()));
    ImageKindSite site;
    site.project.generalSettings().hasWebRenderingFlash = false;
    site.project.generalSettings().compressXmlDatas = false;
    site.project.webLibraries()->updateFileList();
    site.project.webLibraries()->resolveVersions(nullptr);

    auto page = std::make_unique<WebPageData>(&site.project, QStringLiteral("home.wpml"));
    auto plain = std::make_unique<TmsrlDataImage>();
    plain->geometry().pos = QPoint(10, 10);
    plain->geometry().size = QSize(120, 90);
    plain->roll_over.setImage(site.writePicture(QStringLiteral("sea photo.jpg"), QSize(240, 180), Qt::blue));
    plain->roll_over.img_over = ImageReference(site.writePicture(QStringLiteral("sky.jpg"), QSize(240, 180), Qt::cyan));
    // The ampersand and the quotes have a meaning of their own in HTML, so a tooltip written out
    // unescaped could upset the markup.
    plain->languageData(QStringLiteral("en"))->toolip = QStringLiteral("Sea & \"sky\"");
    auto drawn = std::make_unique<TmsrlDataImage>();
    drawn->geometry().pos = QPoint(200, 10);
    drawn->geometry().size = QSize(100, 80);
    drawn->roll_over.setImage(site.writePicture(QStringLiteral("leaf.png"), QSize(50, 40), QColor(0, 128, 0, 128)));
    drawn->background().setBorderSize(5);
    drawn->background().setCornerSize(40);
    drawn->type_effect = TmsrlDataImage::ReflectionEffect;
    drawn->link.setType(HyperLink::WebLink);
    drawn->link.setUrl(QStringLiteral("http://example.org/"));
    // The id is read while drawn still owns the image; after the move below the pointer is null.
    // The checks on the HTML look for this same id.
    const QString drawnId = drawn->htmlId();
    page->addComponent(std::move(plain));
    page->addComponent(std::move(drawn));
    site.project.addPage(std::move(page));
    site.project.context().setHomePage(QStringLiteral("home.wpml"));
    site.project.updateReferences(false);
    WebPageData *home = site.project.page(QStringLiteral("home.wpml"), true);
    QVERIFY(home);
    home->setModified();
    QVERIFY(home->save());

    const QString output = site.folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    GenerationTarget target;
    target.project = &site.project;
    target.outputFolder = output;
    target.preview = true;
    target.internetAddress = QStringLiteral("http://www.example.com/");
    // generation gets the address of state, which is declared earlier and so outlives it.
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());

    // Every picture of the page is published.
    QStringList published;
    // Paths are kept relative to the output folder, the form synchroPublication() is compared
    // with: the length of output, final slash included, is cut from the front of each.
    QDirIterator files(output, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        published.append(files.next().mid(output.size()));
    const QStringList generated = generation.generatedFiles();
    const auto *home2 = site.project.page(QStringLiteral("home.wpml"), true);
    for (qsizetype i = 0; i < home2->componentCount(); ++i) {
        const auto *image = dynamic_cast<const TmsrlDataImage *>(home2->componentAt(i));
        QVERIFY(image);
        // plain sets both pictures and drawn only the first, so drawn's roll-over reference is
        // passed over and three pictures are checked.
        for (const ImageReference *reference : { &image->roll_over.img, &image->roll_over.img_over }) {
            if (!reference->hasRef())
                continue;
            QVERIFY2(!reference->synchroPublication().isEmpty(), qPrintable(reference->ref()));
            QVERIFY2(published.contains(reference->synchroPublication()),
                     qPrintable(reference->synchroPublication() + QStringLiteral(" in ") + published.join(' ')));
        }
    }

    // home.wpml was made the home page, so its HTML is looked for as index.html.
    QFile file(output + QStringLiteral("index.html"));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(published.join(' ')));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains(QLatin1String("PV_over_img_html(this,'")));
    // The canvas takes the size of the box, 100 by 80, not that of the 50 by 40 picture.
    QVERIFY(html.contains(QStringLiteral("PV_canvas(\"") + drawnId + QStringLiteral("-canvas\",100,80)")));
    // With a border of 5 and a corner size of 40, the call is expected to carry 35 and then 5
    // after the box size.
    QVERIFY(html.contains(QStringLiteral("PV_img('") + drawnId + QStringLiteral("',100,80,35,5,")));
    QVERIFY(html.contains(QStringLiteral("PV_div_offset('") + drawnId + QStringLiteral("-reflex-'")));

    REQUIRE_TOOL(QStringLiteral("xmllint"));
    const TestTools::RunResult lint = TestTools::run(QStringLiteral("xmllint"),
                                                     { QStringLiteral("--html"), QStringLiteral("--noout"), file.fileName() });
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    // The page's inline scripts and its load function run against the
    // runtime's recorders; the image's calls are among those recorded.
    REQUIRE_TOOL(QStringLiteral("node"));
    QString scripts;
    // The lazy group ends at the first closing tag; a greedy one would run on to the last and take
    // the markup between two scripts with it.
    const QRegularExpression inline_(QStringLiteral("<script[^>]*>(.*?)</script>"),
                                     QRegularExpression::DotMatchesEverythingOption);
    auto blocks = inline_.globalMatch(html);
    while (blocks.hasNext())
        scripts += blocks.next().captured(1) + QLatin1Char('\n');
    QTemporaryFile js(QDir::tempPath() + QStringLiteral("/image_site_XXXXXX.js"));
    QVERIFY(js.open());
    // The stubs stand for the browser objects: no element is ever found and written text is
    // dropped. The with block lets bare names in the scripts find what is stored on window, and
    // pvCalls is printed as JSON for the test to read back.
    js.write(("var window = {}; var document = { getElementById: function () { return null; },"
              " write: function () {} };\n"
              + StandInRuntime::recorderScript() + "\nwith (window) {\n" + scripts
              + "\n}\nconsole.log(JSON.stringify(pvCalls));\n")
                 .toUtf8());
    // Closing writes out what is still buffered before node opens the file; the file itself lasts
    // until js is destroyed.
    js.close();
    const TestTools::RunResult run = TestTools::run(QStringLiteral("node"), { js.fileName() });
    QVERIFY2(run.exitCode == 0, run.err.constData());
    // Output that is not JSON gives an empty array, so the flag stays false and the test fails
    // showing the raw output. Each call is read as an array with the function's name first and its
    // arguments after it.
    const QJsonArray calls = QJsonDocument::fromJson(run.out).array();
    bool canvasCalled = false;
    for (const QJsonValue &call : calls) {
        const QJsonArray a = call.toArray();
        if (a.at(0).toString() == QLatin1String("PV_canvas") && a.at(1).toString() == drawnId + QStringLiteral("-canvas"))
            canvasCalled = true;
    }
    QVERIFY2(canvasCalled, run.out.constData());
    // The data root is set through a static function and outlasts the locals, so it is changed
    // before runtime removes the directory it pointed at.
    InstallationData::setDataRoot(QString());
}

QTEST_MAIN(TestImageSite)
#include "test_image_site.moc"
