// The window on a slow disk (a USB stick, a network share): a new page made
// from the pages panel, a page deleted there, Save after a component was
// moved, "Test website" right after that Save, and the window's close, each
// done in the real main window while every sync a worker makes is held
// back. The window shows what was done meanwhile (the new page, the box of
// the build waiting for the page's write, the window gone), and the
// interface thread itself makes no sync; what waits for the disk is the
// confirmation, which comes once the syncs are let go: the files are then
// on the disk as the window showed them (a new page and the preferences the
// close wrote: their folder synced after they took their names).
//
// The program runs under the preloaded stand-in for the syncs
// (tests/support/sync_shim.c), which counts the syncs made on the interface
// thread and holds the others until the test lets them go. The test starts
// itself again under it when it was started without.

#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "PreviewPublishing.h"
#include "NewcomerDialogs.h"
#include "ScriptedAnswerer.h"
#include "WindowOpening.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/services/ShellPublishing.h"
#include "generation/build/PublicationRequest.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "core/files/CheckedSave.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMutex>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <condition_variable>
#include <dlfcn.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace {

// The stand-in's calls, found in the process.
struct SyncShim
{
    long (*mainThreadSyncs)() = nullptr;
    void (*hold)(int) = nullptr;
    long (*heldSyncs)() = nullptr;

    static SyncShim find()
    {
        SyncShim shim;
        shim.mainThreadSyncs = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "pavoline_sync_main_thread_count"));
        shim.hold = reinterpret_cast<void (*)(int)>(::dlsym(RTLD_DEFAULT, "pavoline_sync_hold"));
        shim.heldSyncs = reinterpret_cast<long (*)()>(::dlsym(RTLD_DEFAULT, "pavoline_sync_held_count"));
        return shim;
    }
    bool loaded() const { return mainThreadSyncs && hold && heldSyncs; }
};

// The syncs of the workers held from construction until let go; a window
// that waits for one of them would wait for ever: after a minute the syncs
// are let go anyway, and that is told (the window waited for the disk).
class HeldDisk
{
public:
    explicit HeldDisk(const SyncShim &shim)
        : m_shim(shim)
    {
        m_shim.hold(1);
        m_rescue = std::thread([this] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_changed.wait_for(lock, std::chrono::milliseconds(PAVOLINE_TEST_WAIT_MS), [this] { return m_done; })) {
                m_rescued = true;
                m_shim.hold(0);
            }
        });
    }
    ~HeldDisk() { letGo(); }

    // Lets the syncs go; whether they were still held by the test then.
    bool letGo()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        if (m_rescue.joinable())
            m_rescue.join();
        m_shim.hold(0);
        return !m_rescued;
    }
    bool stillHeld()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return !m_rescued;
    }

private:
    SyncShim m_shim;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
    bool m_rescued = false;
    std::thread m_rescue;
};

WebPageSelectorControl *pagesPanel(MainWindow &window)
{
    return window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
}

WysiwygTamsorelView *canvasOf(MainWindow &window)
{
    auto *area = qobject_cast<CanvasPageViewArea *>(window.form().graphicsView);
    return area ? area->canvas() : nullptr;
}

// What a user pressing Enter answers; a deletion is confirmed with OK.
ModalAnswer userAnswer(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if ((question.buttons & QDialogButtonBox::Ok) && (question.buttons & QDialogButtonBox::Cancel)
        && (question.text + question.informativeText).contains(QStringLiteral("delet"), Qt::CaseInsensitive))
        answer.code = QDialogButtonBox::Ok;
    if (question.kind != ModalQuestion::Message)
        answer.code = 0;
    return answer;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestSlowDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowAnswersWhileTheDiskIsHeld_data();
    void windowAnswersWhileTheDiskIsHeld();

private:
    QTemporaryDir m_data;
};

void TestSlowDisk::initTestCase()
{
    QVERIFY(SyncShim::find().loaded());
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    installSiteBuild();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("anna")));
}

void TestSlowDisk::windowAnswersWhileTheDiskIsHeld_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("new page from the panel") << QStringLiteral("new");
    QTest::newRow("deletion from the panel") << QStringLiteral("delete");
    QTest::newRow("Save after a moved component") << QStringLiteral("save");
    QTest::newRow("Test website right after that Save") << QStringLiteral("build");
    QTest::newRow("the window's close") << QStringLiteral("close");
}

void TestSlowDisk::windowAnswersWhileTheDiskIsHeld()
{
    QFETCH(QString, action);
    const SyncShim shim = SyncShim::find();

    // A site of a few pages on a master page, made apart and opened in the
    // window as the user opens it.
    QTemporaryDir siteHome;
    QVERIFY(siteHome.isValid());
    const QString folder = siteHome.path() + QStringLiteral("/site/");
    {
        EveryKindPages site;
        QString error;
        QVERIFY2(site.make(4, 3, &error), qPrintable(error));
        site.site.project.updateReferences(false);
        site.site.project.context().setHomePage(QString::fromLatin1(EveryKindSite::homePage));
        QVERIFY(site.site.project.save());
        site.site.project.closeProject(0);
        QVERIFY(QDir().rename(QDir::cleanPath(site.site.folder()), QDir::cleanPath(folder)));
    }
    EveryKindSite::useInstallation();
    ScriptedAnswerer answers;
    for (int i = 0; i < 100; ++i)
        answers.push(ScriptedAnswerer::Handler(userAnswer));
    auto window = std::make_unique<MainWindow>();
    window->resize(1000, 700);
    window->show();
    QTRY_VERIFY(window->project()->hasOpenSite() && !window->isOpeningSite());
    QVERIFY(WindowOpening::openAndWait(*window, folder));
    WebProject *project = window->project();
    WebPageSelectorControl *panel = pagesPanel(*window);
    QVERIFY(panel && canvasOf(*window));
    ResourcesPagesTreeView *tree = panel->pagesTree();
    // The home page, shown as the site opened.
    const QString page = project->currentPageId();
    QCOMPARE(page, QString::fromLatin1(EveryKindSite::homePage));
    spinInterfaceUntil([&] { return !canvasOf(*window)->pageScene()->componentItems().isEmpty(); },
                       PAVOLINE_TEST_WAIT_MS);
    QVERIFY(!canvasOf(*window)->pageScene()->componentItems().isEmpty());
    // What the opening and the choice still write is on the disk first (a
    // save waits for it).
    project->waitForPageWrites();
    QVERIFY(project->save());

    std::function<bool()> shown;
    std::function<bool()> confirmed;
    const QString pages = project->context().pagesFolder();
    const QByteArray before = fileBytes(pages + page);
    // The page deleted is one the user made: nothing else leads to it.
    QString doomed;
    if (action == QLatin1String("delete")) {
        panel->newPage();
        spinInterfaceUntil([&] { return project->currentPageId() != page && tree->findItem(project->currentPageId()); },
                           PAVOLINE_TEST_WAIT_MS);
        doomed = project->currentPageId();
        QVERIFY(doomed != page && tree->findItem(doomed));
        project->waitForPageWrites();
        QVERIFY(project->save());
        QVERIFY(QFileInfo::exists(pages + doomed));
    }
    if (action == QLatin1String("save") || action == QLatin1String("build")) {
        WysiwygTamsorelView *canvas = canvasOf(*window);
        WysiwygComponent *item = nullptr;
        for (WysiwygComponent *shownItem : canvas->pageScene()->componentItems())
            if (!item && shownItem->isEditable())
                item = shownItem;
        QVERIFY(item);
        canvas->pageScene()->clearSelection();
        item->setSelected(true);
        canvas->setFocus();
        QTest::keyClick(canvas->viewport(), Qt::Key_Right);
        QTRY_VERIFY(window->form().graphicsView->isModified());
        shown = [&] { return !window->form().graphicsView->isModified(); };
        confirmed = [&] { return fileBytes(pages + page) != before && !window->form().graphicsView->isModified(); };
    }

    auto owned = std::make_unique<PreviewPublishing>();
    PreviewPublishing &publishing = *owned;
    ShellPublishing::install(std::move(owned));
    const QString settingsFile = ApplicationSettings::settingsFilePath();
    if (action == QLatin1String("close")) {
        // The settings the close writes differ from those on the disk.
        QVERIFY(QFile::remove(settingsFile));
        shown = [&] { return !window->isVisible(); };
    }

    QMutex stepsLock;
    QList<std::pair<CheckedSave::Step, QString>> steps;
    const auto unobserved = qScopeGuard([] { CheckedSave::setStepObserver({}); });
    // What reaches the disk, in its order, from whichever thread.
    CheckedSave::setStepObserver([&](CheckedSave::Step step, const QString &path) {
        const QMutexLocker lock(&stepsLock);
        steps.append({step, QDir::cleanPath(path)});
    });
    const auto syncedAfter = [&](CheckedSave::Step first, const QString &file, const QString &folder) {
        const QMutexLocker lock(&stepsLock);
        const qsizetype at = steps.indexOf({first, QDir::cleanPath(file)});
        return at >= 0 && steps.indexOf({CheckedSave::Step::FolderSynced, QDir::cleanPath(folder)}, at) > at;
    };
    const long syncsBefore = shim.mainThreadSyncs();
    QString made;
    bool shownWhileHeld = false;
    bool letGoByTheTest = true;
    {
        HeldDisk disk(shim);
        if (action == QLatin1String("build")) {
            // The box shows (its build waits for the page's write) while the
            // disk is held, and the window answers; the disk is let go from
            // there, and the build ends.
            window->form().actionSave_page->trigger();
            window->form().actionTest_website->trigger();
            QTimer watch;
            watch.setInterval(5);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                if (!qobject_cast<UIPublisher *>(QApplication::activeModalWidget()))
                    return;
                watch.stop();
                shownWhileHeld = disk.stillHeld();
                letGoByTheTest = disk.letGo();
            });
            watch.start();
            shown = [&] { return publishing.runs > 0; };
            confirmed = [&] {
                return publishing.runs == 1 && publishing.built && fileBytes(pages + page) != before
                       && !window->form().graphicsView->isModified();
            };
            spinInterfaceUntil(shown, PAVOLINE_TEST_WAIT_MS);
        } else if (action == QLatin1String("close")) {
            // The preferences are written whole at once, pushed to the disk
            // (the file, then its folder) once the disk answers.
            QVERIFY(window->close());
            confirmed = [&] {
                return QFileInfo::exists(settingsFile)
                       && syncedAfter(CheckedSave::Step::FileSynced, settingsFile, QFileInfo(settingsFile).absolutePath());
            };
        } else if (action == QLatin1String("new")) {
            panel->newPage();
            shown = [&] {
                made = project->currentPageId();
                return made != page && tree->findItem(made) != nullptr;
            };
            // The new page's folder entry is synced after the page took its
            // name: a power cut once it is confirmed leaves it there.
            confirmed = [&] {
                return QFileInfo::exists(pages + made) && syncedAfter(CheckedSave::Step::Renamed, pages + made, pages);
            };
        } else if (action == QLatin1String("delete")) {
            tree->setFocus();
            tree->setCurrentItem(tree->findItem(doomed));
            panel->removeElement();
            shown = [&] { return !tree->findItem(doomed) && project->currentPageId() != doomed; };
            confirmed = [&] { return !QFileInfo::exists(pages + doomed); };
        } else {
            window->form().actionSave_page->trigger();
        }
        if (action != QLatin1String("build")) {
            spinInterfaceUntil(shown, PAVOLINE_TEST_WAIT_MS);
            shownWhileHeld = shown() && disk.stillHeld();
            letGoByTheTest = disk.letGo();
        }
        QVERIFY(letGoByTheTest);
    }
    QCOMPARE(shim.mainThreadSyncs() - syncsBefore, 0L);
    QVERIFY(shownWhileHeld);
    // The confirmation: once the disk has answered, it holds what was shown.
    QTRY_VERIFY(confirmed());
    for (const ModalQuestion &question : answers.asked())
        QVERIFY2(question.kind != ModalQuestion::Message || !question.text.contains(QStringLiteral("could not")),
                 qPrintable(question.text));
    if (action != QLatin1String("close"))
        QVERIFY(window->close());
    window.reset();
    ShellPublishing::install(nullptr);
}

int main(int argc, char **argv)
{
    // Started without the stand-in: again, under it.
    if (!SyncShim::find().loaded() && !qEnvironmentVariableIsSet("PAVOLINE_SYNC_SHIM_STARTED")) {
        qputenv("LD_PRELOAD", PAVOLINE_SYNC_SHIM);
        qputenv("PAVOLINE_SYNC_SHIM_STARTED", "1");
        ::execv("/proc/self/exe", argv);
        qFatal("could not start again under the sync stand-in");
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestSlowDisk test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_slow_disk.moc"
