// A newcomer's first session and the next start, as two real runs of the
// program's start-up on one home folder: the first makes a profile's site from
// the empty model, adds a page, makes it the home page, puts a component on it,
// saves and quits; the second starts on the same profile, site and page, with
// the component where it was left. Before it quits, the first names the new
// page in the pages tree and leaves another name being typed there: the quit
// takes the tree's items away with an editor open on one, and the second
// run lists both pages, the new one under the name given. Nothing is carried
// from one run to the other but the files on disk. And two editors started on one home folder
// from two sessions (each its own runtime folder): the second does not open
// the profile the first has open, and leaves its settings as they are.
#include "ScriptedAnswerer.h"
#include "TestComponentKind.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/SingleInstance.h"
#include "app/start/StartUp.h"
#include "app/view/CanvasPageViewArea.h"
#include "core/locale/Translators.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <algorithm>
#include <cstdio>

#include <sys/stat.h>

namespace {

// The profile chooser as a person uses it: the first time they name a new
// profile; later they take the one the chooser shows first, the last used.
class NewcomerDialogs : public ShellDialogs
{
public:
    int modelQuestions = 0;
    bool chooseProfile(QWidget *, bool &, QString &chosen) override
    {
        chosen = ApplicationSettings::instance().recentUser();
        if (chosen.isEmpty())
            chosen = QStringLiteral("nina");
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        ++modelQuestions;
        return QString(); // the empty model
    }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return false;
    }
    void showAbout(QWidget *) override {}
};

void report(const QString &key, const QString &value)
{
    std::printf("%s=%s\n", qPrintable(key), qPrintable(value));
    std::fflush(stdout);
}

bool waitForSite(MainWindow &window)
{
    return QTest::qWaitFor(
        [&] { return window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty(); }, 30000);
}

// Starts renaming the tree's item of key as the user does (F2), types name
// over the one shown and, with confirm, presses Enter; false when no editor
// opened.
bool renameInTree(ResourcesPagesTreeView *tree, const QString &key, const QString &name, bool confirm)
{
    VirtualTreeViewItem *item = tree->findItem(key);
    if (!item)
        return false;
    tree->setCurrentItem(item);
    QTest::keyClick(tree, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    for (QLineEdit *shown : tree->viewport()->findChildren<QLineEdit *>())
        if (shown->isVisible())
            editor = shown;
    if (!editor)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, name);
    if (confirm)
        QTest::keyClick(editor, Qt::Key_Return);
    return true;
}

// Every page the pages tree lists, as "key=name", in key order.
QString listedPages(ResourcesPagesTreeView *tree)
{
    QStringList pages;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (auto *item = static_cast<VirtualTreeViewItem *>(*it); !item->isFolder())
            pages << item->key() + QLatin1Char('=') + item->displayName();
    pages.sort();
    return pages.join(QLatin1Char(';'));
}

WysiwygTamsorelView *canvasOf(MainWindow &window)
{
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    return area ? area->canvas() : nullptr;
}

// One run of the program, from the settings read at start to the window closed.
int runProgram(int argc, char **argv, bool first)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    StartUp::loadSettings();
    QApplication app(argc, argv);
    ProgramServices::install();
    auto dialogs = std::make_unique<NewcomerDialogs>();
    NewcomerDialogs *chooser = dialogs.get();
    ShellDialogs::install(std::move(dialogs));
    TmsrlDataTestBox kind; // links the test kinds' registration in
    Q_UNUSED(kind);
    ScriptedAnswerer answers;

    auto window = std::make_unique<MainWindow>();
    window->show();
    if (!waitForSite(*window)) {
        report("error", "no site shown");
        return 1;
    }
    WebProject *project = window->project();
    WysiwygTamsorelView *view = canvasOf(*window);
    report("login", window->selection().login());
    report("folder", project->context().folder());
    report("home", project->context().homePageId());
    report("shown", view && view->currentPage() ? view->currentPage()->id() : QString());
    report("model_questions", QString::number(chooser->modelQuestions));

    if (first) {
        // A second page from the pages panel, made the home page.
        auto *panel = window->findChild<WebPageSelectorControl *>("page_panel");
        QApplication::setActiveWindow(window.get());
        panel->pagesTree()->setFocus();
        panel->newPage();
        const QString model = project->context().homePageId();
        if (!QTest::qWaitFor([&] { return project->currentPageId() != model; }, 10000)) {
            report("error", "no new page");
            return 1;
        }
        const QString page = project->currentPageId();
        ResourcesPagesTreeView *tree = panel->pagesTree();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            report("note", "window not active");
        tree->setFocus();
        if (!QTest::qWaitFor([&] { return tree->hasFocus(); }, 5000))
            report("note", "pages tree without focus");
        tree->setCurrentItem(tree->findItem(page));
        answers.pushCode(QDialogButtonBox::Yes);
        panel->setHomePage();
        // A component on it, placed, then the page saved as the user does.
        QAction insert(QStringLiteral("Add box"));
        insert.setData(QStringLiteral("TmsrlDataTestBox"));
        QObject::connect(&insert, &QAction::triggered, window.get(), &MainWindow::addNewComponent);
        insert.trigger();
        view->pageScene()->moveSelectionTo(220, 140);
        window->form().actionSave_page->trigger();
        // Save writes the page's file in the background; what follows reads it.
        window->project()->waitForPageWrites();
        report("new_page", page);
        report("new_home", project->context().homePageId());
        // The new page named in the tree; another name begun on the first
        // page and left unconfirmed as the window quits.
        tree->setFocus();
        if (!renameInTree(tree, page, QStringLiteral("Harbour walks"), true)
            || !QTest::qWaitFor([&] { return tree->findItem(page)->displayName() == "Harbour walks"; }, 5000)) {
            report("error", "no name given in the tree");
            return 1;
        }
        if (!renameInTree(tree, model, QStringLiteral("Half typed"), false) || !tree->isEditing()) {
            report("error", "no name being typed as the window quits");
            return 1;
        }
        report("model_page", model);
    } else {
        QStringList components;
        for (WysiwygComponent *item : view->pageScene()->componentItems())
            components << QStringLiteral("%1@%2,%3")
                              .arg(item->componentData()->className())
                              .arg(item->geometry().pos.x())
                              .arg(item->geometry().pos.y());
        report("components", components.join(QLatin1Char(';')));
        auto *panel = window->findChild<WebPageSelectorControl *>("page_panel");
        ResourcesPagesTreeView *tree = panel->pagesTree();
        if (!QTest::qWaitFor([&] { return !tree->isFilling() && tree->topLevelItemCount() > 0; }, 10000)) {
            report("error", "the pages tree was never filled");
            return 1;
        }
        report("listed", listedPages(tree));
        // A picture of the window as it comes back, on request.
        const QString pictures = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
        if (!pictures.isEmpty()) {
            window->resize(1280, 800);
            QTest::qWait(600);
            window->grab().save(pictures + QStringLiteral("/restart_same_page.png"));
        }
    }
    // Quitting: the window closes (settings and site saved), the loop ends.
    QTimer::singleShot(0, window.get(), &QWidget::close);
    app.exec();
    report("closed", window->isVisible() ? "no" : "yes");
    report("unanswered", QString::number(answers.unanswered()));
    window.reset();
    return 0;
}

// One editor started as the program starts one (the single-instance guard
// first), on the profile the chooser offers. "hold" keeps its site open until
// the test writes a line; "second" reports what it was told and quits.
int runEditor(int argc, char **argv, const QByteArray &role, const QString &instanceId)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pavoline"));
    StartUp::loadSettings();
    QApplication app(argc, argv);
    SingleInstance instance(instanceId);
    if (!instance.startOrTell(QStringLiteral("launch_web_editor"), 5000)) {
        report("instance", "told");
        return 0;
    }
    report("instance", "editor");
    StartUp::removeStaleTemporaries();
    ProgramServices::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>());
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_")});
    TmsrlDataTestBox kind;
    Q_UNUSED(kind);
    ScriptedAnswerer answers;
    auto window = std::make_unique<MainWindow>();
    window->show();
    report("profile_file", UserSettings::userFile(QStringLiteral("nina")));
    if (role == "hold") {
        if (!waitForSite(*window)) {
            report("error", "no site shown");
            return 1;
        }
        // What this editor has in its profile, on disk before the second starts.
        ApplicationSettings::instance().userSettings(QStringLiteral("nina"))->setLastImageFolder("/first/editor");
        window->saveCurrentUserSettings();
        report("ready", "yes");
        // The test's line is the user quitting.
        QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, window.get(), &QWidget::close);
        app.exec();
    } else {
        if (!QTest::qWaitFor([&] { return !answers.asked().isEmpty() || window->project()->hasOpenSite(); }, 30000))
            report("error", "nothing told");
        report("login", window->selection().login());
        report("site_open", window->project()->hasOpenSite() ? "yes" : "no");
        for (const ModalQuestion &question : answers.asked())
            report("told", question.text + QLatin1Char(' ') + question.informativeText);
        QTimer::singleShot(0, window.get(), &QWidget::close);
        app.exec();
    }
    report("closed", window->isVisible() ? "no" : "yes");
    window.reset();
    return 0;
}

QMap<QString, QString> readReport(const QByteArray &out)
{
    QMap<QString, QString> values;
    for (const QByteArray &line : out.split('\n')) {
        const int equal = line.indexOf('=');
        if (equal > 0)
            values.insert(QString::fromUtf8(line.left(equal)), QString::fromUtf8(line.mid(equal + 1)));
    }
    return values;
}

} // namespace

class TestRestart : public QObject
{
    Q_OBJECT
private slots:
    void sameSiteAndPageAfterRestart();
    void secondEditorLeavesAnOpenProfile();
};

void TestRestart::sameSiteAndPageAfterRestart()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    auto run = [&](const QString &phase) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), { "--run-program", phase });
        program.waitForFinished(120000);
        const QByteArray err = program.readAllStandardError();
        if (program.exitCode() != 0 || program.exitStatus() != QProcess::NormalExit)
            qWarning("%s run ended with %d:\n%s", qPrintable(phase), program.exitCode(), err.constData());
        return readReport(program.readAllStandardOutput());
    };

    const QMap<QString, QString> first = run("first");
    QVERIFY2(!first.contains("error"), qPrintable(first.value("error")));
    QCOMPARE(first.value("login"), QStringLiteral("nina"));
    QCOMPARE(first.value("model_questions"), QStringLiteral("1"));
    QVERIFY(!first.value("new_page").isEmpty());
    QCOMPARE(first.value("new_home"), first.value("new_page"));
    QCOMPARE(first.value("closed"), QStringLiteral("yes"));
    QCOMPARE(first.value("unanswered"), QStringLiteral("0"));

    // What the first run left on disk is well-formed: settings, profile, site, pages.
    REQUIRE_TOOL(QStringLiteral("xmllint"));
    QStringList written;
    QDirIterator files(home.path(), { "*.xml", "*.wpml" }, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        written << files.next();
    const auto has = [&](const QString &name) {
        return std::any_of(written.cbegin(), written.cend(), [&](const QString &f) { return f.endsWith(name); });
    };
    QVERIFY2(has("/settings.xml") && has("/web_project.xml") && has(".wpml"), qPrintable(written.join('\n')));
    const auto lint = TestTools::run("xmllint", QStringList{ "--noout" } + written);
    QVERIFY2(lint.exitCode == 0, lint.err.constData());

    const QMap<QString, QString> second = run("second");
    QVERIFY2(!second.contains("error"), qPrintable(second.value("error")));
    QCOMPARE(second.value("login"), QStringLiteral("nina"));
    QCOMPARE(second.value("model_questions"), QStringLiteral("0")); // no new site
    QCOMPARE(second.value("folder"), first.value("folder"));
    QCOMPARE(second.value("home"), first.value("new_page"));
    QCOMPARE(second.value("shown"), first.value("new_page"));
    QCOMPARE(second.value("components"), QStringLiteral("TmsrlDataTestBox@220,140"));
    // Both pages, the new one under the name given in the tree; the page
    // whose name was still being typed is there (under either name).
    const QStringList listed = second.value("listed").split(';');
    QCOMPARE(listed.size(), 2);
    QVERIFY2(listed.contains(first.value("new_page") + "=Harbour walks"), qPrintable(second.value("listed")));
    QVERIFY2(listed.filter(QRegularExpression('^' + QRegularExpression::escape(first.value("model_page")) + '=')).size() == 1,
             qPrintable(second.value("listed")));
    QCOMPARE(second.value("unanswered"), QStringLiteral("0"));
}

// The file's identity on disk: a save replaces the file, and changes it.
static QByteArray fileIdentity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return QByteArray::number(qulonglong(info.st_ino)) + ':' + QByteArray::number(qlonglong(info.st_size));
}

void TestRestart::secondEditorLeavesAnOpenProfile()
{
    QTemporaryDir home;
    QTemporaryDir firstSession;
    QTemporaryDir secondSession;
    QVERIFY(home.isValid() && firstSession.isValid() && secondSession.isValid());
    const QString instanceId = QStringLiteral("/application.PavolineSessions%1").arg(QCoreApplication::applicationPid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_CONFIG_HOME", home.path() + "/config");
    env.insert("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    // An editor that keeps the profile open; its report once it holds it.
    const auto startHolding = [&](QProcess &editor, const QString &session) {
        env.insert("XDG_RUNTIME_DIR", session);
        editor.setProcessEnvironment(env);
        editor.start(QCoreApplication::applicationFilePath(), {"--run-editor", "hold", instanceId});
        QMap<QString, QString> held;
        // The report says why, when the editor never holds the profile.
        (void)QTest::qWaitFor(
            [&] {
                editor.waitForReadyRead(100);
                while (editor.canReadLine())
                    held.insert(readReport(editor.readLine()));
                return held.contains("ready") || held.contains("error") || editor.state() != QProcess::Running;
            },
            120000);
        return held;
    };
    QProcess first;
    const QMap<QString, QString> held = startHolding(first, firstSession.path());
    QVERIFY2(held.contains("ready"),
             qPrintable(held.value("error") + QString::fromLocal8Bit(first.readAllStandardError())));
    QCOMPARE(held.value("instance"), QStringLiteral("editor"));
    const QString profileFile = held.value("profile_file");
    const QByteArray before = fileIdentity(profileFile);
    QVERIFY2(!before.isEmpty(), qPrintable(profileFile));

    QProcess second;
    env.insert("XDG_RUNTIME_DIR", secondSession.path());
    second.setProcessEnvironment(env);
    second.start(QCoreApplication::applicationFilePath(), {"--run-editor", "second", instanceId});
    QVERIFY(second.waitForFinished(120000));
    const QMap<QString, QString> told = readReport(second.readAllStandardOutput());
    // The guard of one instance per user does not see the other session...
    QCOMPARE(told.value("instance"), QStringLiteral("editor"));
    QCOMPARE(told.value("profile_file"), profileFile);
    // ...the profile's lock does: not opened, the user told why and what to do.
    QVERIFY2(!told.contains("error"), second.readAllStandardError().constData());
    QCOMPARE(told.value("login"), QString());
    QCOMPARE(told.value("site_open"), QStringLiteral("no"));
    const QString message = told.value("told");
    QVERIFY2(message.contains("nina") && message.contains("already open in another Pavoline window")
                 && message.contains("choose the profile again"),
             qPrintable(message));
    QCOMPARE(told.value("closed"), QStringLiteral("yes"));
    // The first editor's settings are as it wrote them.
    QCOMPARE(fileIdentity(profileFile), before);

    first.write("quit\n");
    QVERIFY(first.waitForFinished(120000));
    QCOMPARE(readReport(first.readAllStandardOutput()).value("closed"), QStringLiteral("yes"));
    QFile settings(profileFile);
    QVERIFY(settings.open(QIODevice::ReadOnly));
    QVERIFY(settings.readAll().contains("/first/editor"));
    // Quitting let the profile go.
    const QString lockFile = QFileInfo(profileFile).absolutePath() + "/.profile.lock";
    QVERIFY(!QFileInfo::exists(lockFile));

    // An editor killed leaves its lock: the next start takes it over.
    QProcess killed;
    QVERIFY(startHolding(killed, firstSession.path()).contains("ready"));
    killed.kill();
    QVERIFY(killed.waitForFinished(120000));
    QVERIFY(QFileInfo::exists(lockFile));
    QProcess next;
    env.insert("XDG_RUNTIME_DIR", secondSession.path());
    next.setProcessEnvironment(env);
    next.start(QCoreApplication::applicationFilePath(), {"--run-editor", "second", instanceId});
    QVERIFY(next.waitForFinished(120000));
    const QMap<QString, QString> opened = readReport(next.readAllStandardOutput());
    QCOMPARE(opened.value("login"), QStringLiteral("nina"));
    QCOMPARE(opened.value("site_open"), QStringLiteral("yes"));
    QVERIFY2(!opened.contains("told"), qPrintable(opened.value("told")));
}

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "--run-editor") == 0)
        return runEditor(1, argv, argv[2], QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && qstrcmp(argv[1], "--run-program") == 0)
        return runProgram(1, argv, qstrcmp(argv[2], "first") == 0);
    QApplication app(argc, argv);
    TestRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_restart.moc"
