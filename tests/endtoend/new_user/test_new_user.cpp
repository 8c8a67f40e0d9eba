// A new user's road through the main window: the program starts on the
// site it makes, every component kind is inserted through "&Insertion",
// placed and resized, a change undone and redone, the page saved and read
// back, the site built by the program and visited in headless Chromium.
// A picture of the window is left in tests/bin/new-user-shots/.
#include "BrowserRun.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "app/view/CanvasPageViewArea.h"
#include "generation/build/SiteBuild.h"
#include "model/component/TmsrlDataGeneric.h"
#include "model/generation/GenerationTarget.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

namespace {

class NewUserDialogs : public ShellDialogs
{
public:
    bool chooseProfile(QWidget *, bool &, QString &login) override
    {
        login = QStringLiteral("newcomer");
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override { return QString(); }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return false;
    }
    void showAbout(QWidget *) override {}
};

// The kinds a user inserts, as "&Insertion" names them.
const QStringList insertedKinds{"TmsrlDataImage",  "TmsrlDataText",         "TmsrlDataColorZone", "TmsrlDataButton",
                                "TmsrlDataDynMenu", "TmsrlDataSearchEngine", "TmsrlDataForm"};

} // namespace

class TestNewUser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void insertEditSaveBuildAndBrowse();

private:
    QTemporaryDir m_data;
};

void TestNewUser::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    CanvasPageViewArea::install();
    installSiteBuild();
    // The program's English catalogues, as it loads them at start-up: the
    // user reads the kinds' names in the menu.
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
}

void TestNewUser::cleanupTestCase()
{
    ShellDialogs::install(nullptr);
    currentUserWebSite().clear();
}

void TestNewUser::insertEditSaveBuildAndBrowse()
{
    ShellDialogs::install(std::make_unique<NewUserDialogs>());
    ScriptedAnswerer answers;
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    WebProject *project = window.project();
    QTRY_VERIFY_WITH_TIMEOUT(project->hasOpenSite() && !project->currentPageId().isEmpty(), 20000);
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    QVERIFY(area);
    WysiwygTamsorelView *view = area->canvas();
    WysiwygTmsrlScene *scene = view->pageScene();

    // Every kind through the menu, each placed in its own spot and sized.
    int row = 0;
    for (const QString &kind : insertedKinds) {
        QAction *action = nullptr;
        for (QAction *a : window.form().menuInsertion->actions()) {
            if (a->data().toString() == kind)
                action = a;
        }
        QVERIFY2(action, qPrintable(kind));
        QVERIFY2(!action->text().startsWith('*'), qPrintable(action->text()));
        const int before = int(scene->componentItems().size());
        action->trigger();
        QCOMPARE(int(scene->componentItems().size()), before + 1);
        WysiwygComponent *item = scene->selectedComponents().value(0);
        QVERIFY(item);
        QCOMPARE(item->componentData()->className(), kind);
        WysiwygGeometry geometry = item->geometry();
        geometry.pos = QPoint(20 + (row % 3) * 260, 20 + (row / 3) * 180);
        geometry.size = kind == QLatin1String("TmsrlDataDynMenu") ? QSize(240, 30) : QSize(220, 150);
        scene->pushResize(item, geometry, true);
        QCOMPARE(item->geometry().pos, geometry.pos);
        if (kind == QLatin1String("TmsrlDataText")) {
            // Typed in place, as after a double click; a text left empty
            // does not stay on the page.
            item->setEditMode(true);
            QTextEdit *editor = nullptr;
            for (QTextEdit *e : view->viewport()->findChildren<QTextEdit *>()) {
                if (e->isVisible())
                    editor = e;
            }
            QVERIFY(editor);
            QTest::keyClicks(editor, QStringLiteral("Fresh bread every morning"));
            item->setEditMode(false);
        }
        ++row;
    }

    // A move undone and done again.
    WysiwygComponent *last = scene->selectedComponents().value(0);
    QVERIFY(last);
    const QPoint placed = last->geometry().pos;
    scene->moveSelectionTo(300, 420);
    QCOMPARE(last->geometry().pos, QPoint(300, 420));
    scene->editAction("undo")->trigger();
    QCOMPARE(last->geometry().pos, placed);
    scene->editAction("redo")->trigger();
    QCOMPARE(last->geometry().pos, QPoint(300, 420));

    QTest::qWait(500);
    QDir().mkpath(QCoreApplication::applicationDirPath() + "/new-user-shots");
    window.grab().save(QCoreApplication::applicationDirPath() + "/new-user-shots/window.png");

    window.form().actionSave_page->trigger();
    QVERIFY(!window.form().actionSave_page->isEnabled());
    QCOMPARE(answers.unanswered(), 0);

    // Read back from the page file: every kind, the last one where it was left.
    std::unique_ptr<WebPageData> saved = project->readPage(project->currentPageId());
    QVERIFY(saved);
    QStringList reread;
    QStringList ids;
    for (const TmsrlDataGeneric *data : saved->components()) {
        reread << data->className();
        ids << data->htmlId();
        if (data->className() == insertedKinds.last())
            QCOMPARE(data->geometry().pos, QPoint(300, 420));
    }
    reread.sort();
    QStringList expected = insertedKinds;
    expected.sort();
    QCOMPARE(reread, expected);

    // The site built as the publisher builds it, then visited.
    const QString output = project->context().folder() + QStringLiteral("$preview/");
    QDir().mkpath(output);
    WebSiteSynchronizationStatus state;
    state.setProjectModificationId(project->modificationId());
    GenerationTarget target;
    target.project = project;
    target.outputFolder = output;
    target.preview = false;
    target.internetAddress = QStringLiteral("http://127.0.0.1/");
    ProjectGeneration generation(target, &state);
    generation.buildModifiedElements();
    QVERIFY(generation.buildSite());

    REQUIRE_TOOL("php");
    REQUIRE_TOOL("node");
    REQUIRE_TOOL(BrowserRun::chromium());
    RuntimeSite::PhpServer server(output);
    QVERIFY(server.isRunning());
    const WebPageData *page = project->page(project->currentPageId(), true);
    QVERIFY(page);
    const QString address = server.url(page->htmlFileName(project->languages().languageCodes().value(0)));
    const BrowserRun::Run run = BrowserRun::drive(
        {QJsonObject{{"goto", address}},
         QJsonObject{{"eval", "document.documentElement.getAttribute('data-pv-drawn')"}},
         QJsonObject{{"eval", QStringLiteral("%1.filter(function(id){var e=document.getElementById(id);"
                                             "return !e||e.getBoundingClientRect().width<=0}).join(' ')")
                                  .arg(QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(ids)).toJson(QJsonDocument::Compact)))}},
         QJsonObject{{"screenshot", QCoreApplication::applicationDirPath() + "/new-user-shots/browser.png"}}});
    QVERIFY2(run.fatal.isEmpty(), qPrintable(run.fatal));
    QVERIFY2(run.ok(0), qPrintable(run.error(0) + " " + address));
    QCOMPARE(run.value(1).toString(), QStringLiteral("1"));
    QCOMPARE(run.value(2).toString(), QString());
    const QStringList problems = run.lines({"error", "exception", "warning"});
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(TestNewUser)
#include "test_new_user.moc"
