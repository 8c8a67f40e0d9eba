// A site of the previous version, tried as a new user would: its home page
// holds a component of every previous-format class (the fixtures folder)
// beside current components of every kind. The main window opens it through
// its loader, shows each page (pictures left in tests/bin/legacy-shots/),
// the pages are saved, the site is opened again, built, served by python3's
// http.server on 127.0.0.1 and loaded in headless Chromium without a console
// error.

#include "BrowserRun.h"
#include "EveryKindSite.h"
#include "LegacyPageFixture.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/view/CanvasPageViewArea.h"
#include "model/component/TmsrlDataGeneric.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

namespace LPF = LegacyPageFixture;

// A file that cannot be opened reads as empty, so the callers see the failure when they look for
// text in the bytes.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// python3's http.server on 127.0.0.1 for folder, on a free port; stopped
// when it goes out of scope.
class StaticServer
{
public:
    // Asks for port 0, which lets the system pick a free port, then learns the number from the
    // server's own output. A failed start or a missing announcement leaves m_port empty, which
    // isRunning() reports.
    explicit StaticServer(const QString &folder)
    {
        m_process.setProgram(TestTools::python3());
        // Python buffers its output when it writes to a pipe; -u turns this off, so the line
        // naming the port arrives at once instead of staying in the buffer while the server waits
        // for requests.
        m_process.setArguments({QStringLiteral("-u"), QStringLiteral("-m"), QStringLiteral("http.server"),
                                QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                QStringLiteral("--directory"), folder});
        m_process.start();
        if (!m_process.waitForStarted())
            return;
        const QRegularExpression portLine(QStringLiteral("port (\\d+)"));
        QString seen;
        // At most 50 waits of 200 ms, about 10 seconds. Output is gathered in seen because the
        // line may come in pieces; "port 43121" in it gives m_port "43121" and ends the loop.
        for (int i = 0; i < 50 && m_port.isEmpty(); ++i) {
            m_process.waitForReadyRead(200);
            seen += QString::fromUtf8(m_process.readAllStandardOutput());
            const QRegularExpressionMatch match = portLine.match(seen);
            if (match.hasMatch())
                m_port = match.captured(1);
        }
    }
    ~StaticServer()
    {
        // Asks the server to stop and kills it if it has not ended within 3 seconds, so no process
        // is left behind when a check fails and the test returns early.
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    bool isRunning() const { return !m_port.isEmpty(); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port, path); }

private:
    QProcess m_process;
    QString m_port;
};

} // namespace

// The stages share one slot because each works on the files the stage before it left on disk.
class TestLegacyEndToEnd : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPreviousKindOpensShowsSavesBuildsAndBrowses();

private:
    // Holds the application data for the whole run and is deleted with the test object, after the
    // last slot has finished.
    QTemporaryDir m_data;
};

void TestLegacyEndToEnd::initTestCase()
{
    QVERIFY(m_data.isValid());
    // Set before a site or window is created, so that they work with the temporary folder from the
    // start.
    ApplicationSettings::setCustomDataFolder(m_data.path());
    CanvasPageViewArea::install();
}

// A failed check returns from the function at once, so a later stage runs only on a site that
// passed the earlier ones.
void TestLegacyEndToEnd::everyPreviousKindOpensShowsSavesBuildsAndBrowses()
{
    const QMap<QString, QString> fixtures
        = LPF::fixtureComponents(QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../fixtures/components"));
    // Without fixtures the later counts would still agree and the test would pass without trying a
    // single previous-format class.
    QVERIFY(!fixtures.isEmpty());

    auto site = std::make_unique<EveryKindSite>();
    QString error;
    QVERIFY2(site->makePages(&error), qPrintable(error));
    const QString folder = site->folder();
    QStringList currentKinds;
    {
        const WebPageData *home = site->project.page(QString::fromLatin1(EveryKindSite::homePage), true);
        QVERIFY(home);
        for (const TmsrlDataGeneric *component : home->components())
            currentKinds << component->className();
    }
    // The site is closed before its home page is edited on disk; the same project object opens it
    // again after the window is done.
    QVERIFY(site->project.closeProject(1));

    // The home page as the previous version would have left it: its current
    // components, then one of every previous-format class.
    const QString homePath = folder + QStringLiteral("web_pages/") + QString::fromLatin1(EveryKindSite::homePage);
    QByteArray home = readBytes(homePath);
    QVERIFY(home.contains("</components>"));
    QByteArray added;
    for (const QString &element : fixtures)
        added += element.toUtf8() + '\n';
    // The fixtures go in just before the closing tag, after the current components:
    // "A</components>" becomes "AF1\nF2\n</components>".
    home.replace("</components>", added + "</components>");
    {
        QFile file(homePath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(home), home.size());
    }
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    QVERIFY(picture.save(folder + QStringLiteral("resources/images/legacy_picture.png")));
    // The user files the fixtures' players and movies name.
    const QString userFiles = folder + QStringLiteral("resources/") + ApplicationSettings::dataFilesFolderName()
                              + QLatin1Char('/');
    QVERIFY(QDir().mkpath(userFiles));
    for (const char *name : {"song.mp3", "movie.flv", "movie.swf"}) {
        QFile file(userFiles + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not played in this test");
    }

    // Opened as the main window opens a site, each page shown.
    ScriptedAnswerer answers;
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/legacy-shots");
    QDir().mkpath(shots);
    QStringList pageIds;
    {
        // The window lives in its own block, so it is gone before the saved files are read and the
        // folder is opened by another project.
        MainWindow window;
        window.resize(1280, 900);
        window.show();
        // The site the program starts on first, then the user's old site
        // (in a project of its own).
        QTRY_VERIFY_WITH_TIMEOUT(window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(),
                                 20000);
        QVERIFY(WindowOpening::openAndWait(window, folder, false, false));
        WebProject *project = window.project();
        pageIds = project->pageIds(WebProject::Pages | WebProject::Templates);
        QVERIFY(pageIds.contains(QString::fromLatin1(EveryKindSite::homePage)));
        const WebPageData *opened = project->page(QString::fromLatin1(EveryKindSite::homePage), true);
        QVERIFY(opened);
        // Nothing may be dropped or doubled on reading: 20 current components and 30 fixtures must
        // give 50.
        QCOMPARE(opened->componentCount(), qsizetype(currentKinds.size() + fixtures.size()));
        // The count alone would not notice a component that is only held as a placeholder.
        for (const TmsrlDataGeneric *component : opened->components())
            QVERIFY2(!component->isPlaceholder(), qPrintable(component->className()));
        for (const QString &id : pageIds) {
            QVERIFY(project->openPage(id, true));
            // Keeps the event loop running for 300 ms so the page can be drawn before the window
            // is grabbed.
            QTest::qWait(300);
            // Works on a copy of the id, since replace() changes its string in place; an id "a.b"
            // gives "a_b.png". The result of save() is not checked, so a missing picture does not
            // fail the test.
            window.grab().save(shots + QLatin1Char('/') + QString(id).replace(QLatin1Char('.'), QLatin1Char('_'))
                               + QStringLiteral(".png"));
            QVERIFY2(project->savePage(id), qPrintable(id));
        }
        QVERIFY(project->save());
        QVERIFY(project->closeProject(1));
    }
    // After the save, the page's old markup must still be found under previous_format, with a
    // previous class name in it.
    QVERIFY(readBytes(folder + QStringLiteral("web_pages/previous_format/") + QString::fromLatin1(EveryKindSite::homePage))
                .contains("WebCompImageData"));

    // The saved home page holds current classes only, every one as read.
    QDomDocument saved;
    // Parsed straight from disk rather than through the project, whose reader converts old classes
    // and would hide any that were still in the file.
    QVERIFY(saved.setContent(readBytes(homePath)));
    QStringList savedTypes;
    const QDomElement list = saved.documentElement().firstChildElement(QStringLiteral("components"));
    for (QDomElement child = list.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        savedTypes << child.attribute(QStringLiteral("type"));
    QCOMPARE(savedTypes.size(), currentKinds.size() + fixtures.size());
    for (const QString &type : savedTypes)
        QVERIFY2(!type.startsWith(QStringLiteral("WebComp")), qPrintable(type));

    // Opened again, built as a publication builds it and visited.
    WebProject &project = site->project;
    QVERIFY(project.open(folder, false));
    const WebPageData *reread = project.page(QString::fromLatin1(EveryKindSite::homePage), true);
    QVERIFY(reread);
    QCOMPARE(reread->componentCount(), qsizetype(savedTypes.size()));
    // The second reading must find the current format, which shows that the save, and not just the
    // first reading, did the conversion.
    QVERIFY(!reread->readFromPreviousFormat());
    QStringList generated;
    QVERIFY2(site->build(RuntimeSite::PrivateSettings(), &generated, &error), qPrintable(error));
    // The user files go up beside the built site, as the publication sends them.
    const QString publishedFiles = site->output() + ApplicationSettings::dataFilesFolderName() + QLatin1Char('/');
    QVERIFY(QDir().mkpath(publishedFiles));
    // QFile::copy does not overwrite, so this also fails if a file of that name is already in the
    // output.
    for (const char *name : {"song.mp3", "movie.flv", "movie.swf"})
        QVERIFY(QFile::copy(userFiles + QString::fromLatin1(name), publishedFiles + QString::fromLatin1(name)));

    // Asked for only here, so the checks on opening, saving and building have already run whatever
    // tools the machine has.
    REQUIRE_TOOL(TestTools::python3());
    REQUIRE_TOOL(QStringLiteral("node"));
    REQUIRE_TOOL(BrowserRun::chromium());
    StaticServer server(site->output());
    QVERIFY(server.isRunning());
    QJsonArray steps;
    QStringList addresses;
    for (const char *id : {EveryKindSite::homePage, EveryKindSite::newsPage}) {
        const WebPageData *page = project.page(QString::fromLatin1(id), true);
        QVERIFY(page);
        for (const QString &language : project.languages().languageCodes()) {
            const QString address = server.url(page->htmlFileName(language));
            addresses << address;
            // Each address adds exactly three steps, in this order: goto, eval, screenshot. The
            // checks after the run find results by that position, so a step added here changes
            // their arithmetic.
            steps.append(QJsonObject{{"goto", address}});
            steps.append(QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}});
            steps.append(QJsonObject{{"screenshot", shots + QStringLiteral("/browser-%1-%2.png")
                                                                 .arg(QString::fromLatin1(id).section(QLatin1Char('.'), 0, 0),
                                                                      language)}});
        }
    }
    const BrowserRun::Run run = BrowserRun::drive(steps);
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    for (int p = 0; p < addresses.size(); ++p) {
        // Address p starts at step p * 3: for p = 2 the goto is step 6 and the eval step 7. The
        // screenshot, step 8, is not checked here.
        QVERIFY2(run.ok(p * 3), qPrintable(addresses.at(p) + QStringLiteral(": ") + run.error(p * 3)));
        // A page without the attribute evaluates to null, which does not equal "1" and so fails.
        QVERIFY2(run.value(p * 3 + 1).toString() == QLatin1String("1"), qPrintable(addresses.at(p)));
    }
    const QStringList problems = run.errors();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(project.closeProject(0));
}

// Creates no application object itself, so the caller must have one ready, as the test shows a
// window. Returns 0 when everything passed.
int runLegacyEndToEndTests(int argc, char **argv)
{
    TestLegacyEndToEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_legacy_endtoend.moc"
