// Nothing the user made is lost when the window, the site or the page is
// left, and nothing is shown saved that the disk does not hold: a save whose
// write fails after Save was pressed and the window closed at once, a page
// left while a large duplicate is still adding its components or while a
// long page is still being shown, a new or duplicated page on a full disk,
// and the rewrites of every page that a site's upgrade or rebuild makes.
// Questions are answered as a user pressing Enter answers them.

#include "FileSizeLimit.h"
#include "NewcomerDialogs.h"
#include "ProfileSites.h"
#include "ScriptedAnswerer.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QClipboard>
#include <QRandomGenerator>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QMenu>
#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace {

const QString anchorKind = QStringLiteral("TmsrlDataAnchor");

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The components of a kind a page file holds.
int componentsIn(const QString &path, const QString &kind)
{
    return int(readAll(path).count(QByteArray("\"") + kind.toLatin1() + "\""));
}

// What Enter does in a message box: its default button, else Ok.
ModalAnswer pressEnter(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok);
    if (question.kind != ModalQuestion::Message)
        answer.code = 0; // a dialog or chooser: Enter on its default button cancels nothing we use
    return answer;
}

void answerWithEnter(ScriptedAnswerer &answers, int count = 40)
{
    for (int i = 0; i < count; ++i)
        answers.push(ScriptedAnswerer::Handler(pressEnter));
}

// The page question asked when a page with unsaved work is left.
bool askedAboutThePage(const ScriptedAnswerer &answers, int from = 0)
{
    const QList<ModalQuestion> &asked = answers.asked();
    for (int i = from; i < asked.size(); ++i) {
        const int buttons = asked.at(i).buttons;
        if ((buttons & QDialogButtonBox::Yes) && (buttons & QDialogButtonBox::No) && (buttons & QDialogButtonBox::Cancel))
            return true;
    }
    return false;
}

QString toldTexts(const ScriptedAnswerer &answers, int from = 0)
{
    QStringList texts;
    for (int i = from; i < answers.asked().size(); ++i)
        texts << answers.asked().at(i).text + QLatin1Char(' ') + answers.asked().at(i).informativeText;
    return texts.join(QLatin1Char('\n'));
}

// A slow disk under one file: its write, once the file is opened on the
// writer's thread, goes on only when the window has been asked to close, so
// that the close meets the write still running. A close that never comes
// lets it go after a while: the test's own checks then fail.
class SlowWriteUntilClose : public QObject
{
public:
    SlowWriteUntilClose(QWidget *window, const QString &fileName) : m_window(window)
    {
        window->installEventFilter(this);
        CheckedSave::setStepObserver([this, fileName](CheckedSave::Step step, const QString &path) {
            if (step != CheckedSave::Step::Opened || QFileInfo(path).fileName() != fileName
                || QThread::currentThread() == qApp->thread())
                return;
            ++m_inside;
            m_held = true;
            QDeadlineTimer wayOut(60000);
            while (!m_closeAsked && !wayOut.hasExpired())
                QThread::msleep(2);
            m_heldAtClose = m_closeAsked.load();
            --m_inside;
        });
    }
    ~SlowWriteUntilClose() override
    {
        CheckedSave::setStepObserver(nullptr);
        // A write still held (a close that did not wait for it) is let go
        // before what it reads goes.
        m_closeAsked = true;
        while (m_inside > 0)
            QThread::msleep(2);
        if (m_window)
            m_window->removeEventFilter(this);
    }
    // The write was held and let go by the window's close.
    bool heldUntilClose() const { return m_held && m_heldAtClose; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Close)
            m_closeAsked = true;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::atomic<bool> m_closeAsked{false};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_heldAtClose{false};
    std::atomic<int> m_inside{0};
};

QAction *editAction(MainWindow &window, const QString &name)
{
    for (QAction *action : window.form().menuEdition->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

class TestUnsavedWork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void saveThenCloseAtOnceOnAFullDiskAsks();
    void saveThenRefreshAtOnceOnAFullDiskRefreshesNothing();
    void saveThenImportAtOnceOnAFullDiskKeepsTheEdit();
    void leavingWhileCopiesAreAddedKeepsThem_data();
    void leavingWhileCopiesAreAddedKeepsThem();
    void leavingAPageStillShownLosesNothing_data();
    void leavingAPageStillShownLosesNothing();
    void newOrDuplicatedPageOnAFullDiskIsNotMade_data();
    void newOrDuplicatedPageOnAFullDiskIsNotMade();
    void rewritesOfEveryPageOnAFullDiskAreTold_data();
    void rewritesOfEveryPageOnAFullDiskAreTold();
    void pictureNotWrittenIsNotPasted();

private:
    std::unique_ptr<MainWindow> startWindow();
    // Once the window's site is open: a saved page of 200 anchors, too long
    // for `room` bytes while the site's other files fit in it, then one
    // anchor more, unsaved. Empty (no room) when any step failed.
    struct PageOverTheRoom
    {
        QString path;
        QByteArray saved;
        qint64 room = 0;
    };
    PageOverTheRoom fillAPageOverTheRoom(MainWindow &window);
    // Once the window's site is open: a new page made from the pages panel,
    // filled with that many anchors on the canvas and saved. Empty (no page)
    // when any step failed.
    struct FilledNewPage
    {
        QString firstPage;
        QString page;
        QString path;
        WysiwygTmsrlScene *scene = nullptr;
    };
    FilledNewPage fillANewPage(MainWindow &window, int components);
    QTemporaryDir m_data;
};

void TestUnsavedWork::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    // The page area is the program's canvas: edits mark the page modified.
    CanvasPageViewArea::install();
}

void TestUnsavedWork::init()
{
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(QStringLiteral("anna")));
}

void TestUnsavedWork::cleanup()
{
    ShellDialogs::install(nullptr);
    QDir(m_data.path()).removeRecursively();
    QDir().mkpath(m_data.path());
}

std::unique_ptr<MainWindow> TestUnsavedWork::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

TestUnsavedWork::PageOverTheRoom TestUnsavedWork::fillAPageOverTheRoom(MainWindow &window)
{
    PageOverTheRoom page;
    // The window makes its project as the site opens: asked each time.
    if (!QTest::qWaitFor([&] {
            return window.project() && window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty();
        }, 30000))
        return {};
    WebProject *project = window.project();
    page.path = project->context().pagesFolder() + project->currentPageId();
    PageViewArea *view = window.form().graphicsView;
    // A long page, saved with room: a nearly full disk takes the site's own
    // small files, not this page.
    constexpr int anchors = 200;
    for (int i = 0; i < anchors; ++i)
        view->addNewComponent(anchorKind, QString());
    window.form().actionSave_page->trigger();
    if (!QTest::qWaitFor([&] { return componentsIn(page.path, anchorKind) == anchors; }, 30000))
        return {};
    page.saved = readAll(page.path);
    qint64 siteFiles = 0;
    QDirIterator files(project->context().folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        if (file.suffix() != "wpml" && file.suffix() != "wtml")
            siteFiles = std::max(siteFiles, file.size());
    }
    page.room = siteFiles + 4096;
    if (page.saved.size() <= page.room)
        return {};
    view->addNewComponent(anchorKind, QString());
    if (!QTest::qWaitFor([&] { return view->isModified(); }, 5000))
        return {};
    return page;
}

TestUnsavedWork::FilledNewPage TestUnsavedWork::fillANewPage(MainWindow &window, int components)
{
    FilledNewPage made;
    if (!QTest::qWaitFor([&] {
            return window.project() && window.project()->hasOpenSite() && !window.project()->currentPageId().isEmpty();
        }, 30000))
        return {};
    WebProject *project = window.project();
    made.firstPage = project->currentPageId();
    auto *panel = window.findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    if (!panel)
        return {};
    panel->newPage();
    if (!QTest::qWaitFor([&] {
            return !project->currentPageId().isEmpty() && project->currentPageId() != made.firstPage;
        }, 5000))
        return {};
    made.page = project->currentPageId();
    made.path = project->context().pagesFolder() + made.page;
    PageViewArea *view = window.form().graphicsView;
    auto *canvas = qobject_cast<CanvasPageViewArea *>(view);
    if (!canvas)
        return {};
    made.scene = canvas->canvas()->pageScene();
    const qsizetype shownBefore = made.scene->componentItems().size();
    for (int i = 0; i < components; ++i)
        view->addNewComponent(anchorKind, QString());
    if (made.scene->componentItems().size() != shownBefore + components)
        return {};
    window.form().actionSave_page->trigger();
    if (!QTest::qWaitFor([&] { return componentsIn(made.path, anchorKind) == components; }, 30000)
        || view->isModified())
        return {};
    return made;
}

void TestUnsavedWork::saveThenCloseAtOnceOnAFullDiskAsks()
{
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    const PageOverTheRoom page = fillAPageOverTheRoom(*window);
    QVERIFY(page.room > 0);
    PageViewArea *view = window->form().graphicsView;
    const QString &pagePath = page.path;
    const QByteArray &before = page.saved;
    const qint64 room = page.room;
    constexpr int anchors = 200;

    // Save, then close at once: the page's file is still being written (a
    // slow disk) when the window is asked to close, and the write fails.
    const int askedBefore = int(answers.asked().size());
    {
        FileSizeLimit full{rlim_t(room)};
        SlowWriteUntilClose slow(window.get(), QFileInfo(pagePath).fileName());
        window->form().actionSave_page->trigger();
        // Shown saved until the disk answers: only the page's write fails.
        QVERIFY2(!view->isModified(), qPrintable(toldTexts(answers, askedBefore)));
        QVERIFY2(!window->close(), "the window closed over a page whose save failed");
        QVERIFY2(slow.heldUntilClose(), "the page's write was over before the close");
    }
    // The failure was told and the page asked about; the save Enter chose
    // failed as well, so the window stays, the edit in it and unsaved.
    QVERIFY(window->isVisible());
    QVERIFY(view->isModified());
    QVERIFY2(askedAboutThePage(answers, askedBefore), qPrintable(toldTexts(answers, askedBefore)));
    QCOMPARE(readAll(pagePath), before);

    // With room again, closing asks once more, saves and closes.
    const int askedThen = int(answers.asked().size());
    QVERIFY(window->close());
    QVERIFY(askedAboutThePage(answers, askedThen));
    QCOMPARE(componentsIn(pagePath, anchorKind), anchors + 1);
}

// Save, then at once "Refresh all the web site": the refresh, which makes
// every page again from its file, waits for the page's write; the write
// fails, so the page is not saved and nothing is refreshed: the edit stays
// in the window and the file holds what it held.
void TestUnsavedWork::saveThenRefreshAtOnceOnAFullDiskRefreshesNothing()
{
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    const PageOverTheRoom page = fillAPageOverTheRoom(*window);
    QVERIFY(page.room > 0);
    PageViewArea *view = window->form().graphicsView;

    const int askedBefore = int(answers.asked().size());
    {
        FileSizeLimit full{rlim_t(page.room)};
        window->form().actionSave_page->trigger();
        QVERIFY2(!view->isModified(), qPrintable(toldTexts(answers, askedBefore)));
        window->form().actionRefresh_all_website->trigger();
    }
    const QString told = toldTexts(answers, askedBefore);
    QVERIFY2(told.contains(QCoreApplication::translate("MainWindow", "page have to be saved to perform this operation")),
             qPrintable(told));
    QVERIFY2(!told.contains(QCoreApplication::translate("MainWindow", "Are you sure you want to refresh your Web site ?")),
             qPrintable(told));
    QVERIFY(view->isModified());
    QCOMPARE(readAll(page.path), page.saved);
}

// Save, then at once have another site imported over this one (as the
// window does once the user has confirmed the replacement): the import
// waits for the page's write; the write fails, so the page is asked about,
// the save Enter chose fails too, and the site is not replaced: the edit
// stays in the window and the file holds what it held.
void TestUnsavedWork::saveThenImportAtOnceOnAFullDiskKeepsTheEdit()
{
    QTemporaryDir other;
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    const PageOverTheRoom page = fillAPageOverTheRoom(*window);
    QVERIFY(page.room > 0);
    PageViewArea *view = window->form().graphicsView;
    const QString site = window->project()->context().folder();
    // The other site: a copy of this one with a file of its own.
    QVERIFY(FileSystemUtil::copyFolder(site, other.path() + "/", QString()));
    QVERIFY(CheckedSave::writeFile(other.path() + "/resources/tamsorel_files/imported.txt", "imported"));

    const int askedBefore = int(answers.asked().size());
    {
        FileSizeLimit full{rlim_t(page.room)};
        window->form().actionSave_page->trigger();
        QVERIFY2(!view->isModified(), qPrintable(toldTexts(answers, askedBefore)));
        window->importSiteFrom(other.path() + "/");
    }
    QVERIFY2(askedAboutThePage(answers, askedBefore), qPrintable(toldTexts(answers, askedBefore)));
    QVERIFY(window->project()->hasOpenSite());
    QVERIFY(view->isModified());
    QCOMPARE(readAll(page.path), page.saved);
    QVERIFY(!QFileInfo::exists(site + "resources/tamsorel_files/imported.txt"));
}

void TestUnsavedWork::leavingWhileCopiesAreAddedKeepsThem_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<QString>("adding");
    QTest::addColumn<int>("components");
    QTest::newRow("another page") << "page" << "duplicate" << 300;
    QTest::newRow("another site") << "site" << "duplicate" << 300;
    QTest::newRow("quit") << "quit" << "duplicate" << 300;
    QTest::newRow("another page, pasted") << "page" << "paste" << 300;
    // A full batch and a short last one: the short one is the last step.
    QTest::newRow("another page, two batches") << "page" << "duplicate" << 60;
    QTest::newRow("another site, two batches") << "site" << "duplicate" << 60;
    QTest::newRow("quit, two batches") << "quit" << "duplicate" << 60;
    QTest::newRow("another page, pasted, two batches") << "page" << "paste" << 60;
}

void TestUnsavedWork::leavingWhileCopiesAreAddedKeepsThem()
{
    QFETCH(QString, leave);
    QFETCH(QString, adding);
    QFETCH(int, components);
    writeProfileSites(QStringLiteral("anna"), 2);
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    // A second page, made from the pages panel, is the one filled.
    const FilledNewPage filled = fillANewPage(*window, components);
    QVERIFY(filled.scene);
    WebProject *project = window->project();
    const QString &firstPage = filled.firstPage;
    const QString &pagePath = filled.path;
    PageViewArea *view = window->form().graphicsView;
    WysiwygTmsrlScene *scene = filled.scene;

    // Everything selected and duplicated (or copied and pasted): the copies
    // come in batches, one per turn of the event loop, and the page is left
    // at once.
    editAction(*window, QStringLiteral("select_all"))->trigger();
    if (adding == "paste") {
        editAction(*window, QStringLiteral("copy"))->trigger();
        QVERIFY(editAction(*window, QStringLiteral("paste"))->isEnabled());
    }
    editAction(*window, adding)->trigger();
    QVERIFY(scene->isAddingComponents());
    QVERIFY2(view->isModified(), "a page still adding components is shown saved");
    const int askedBefore = int(answers.asked().size());
    if (leave == "page") {
        window->goPrev();
        QTRY_COMPARE_WITH_TIMEOUT(project->currentPageId(), firstPage, 30000);
    } else if (leave == "site") {
        const QString folder = project->context().folder();
        // The other of the profile's two sites: the window opens the one
        // the profile used last, which an earlier row may have changed.
        window->changeWebSite(window->selectedSiteIndex() == 1 ? 0 : 1);
        QVERIFY2(QTest::qWaitFor([&] {
                     return window->project()->hasOpenSite() && window->project()->context().folder() != folder;
                 }, 30000),
                 qPrintable(toldTexts(answers, askedBefore)));
    } else {
        QVERIFY(window->close());
    }
    // Asked as any page with unsaved work; Enter saves it, every copy in.
    QVERIFY2(askedAboutThePage(answers, askedBefore), qPrintable(toldTexts(answers, askedBefore)));
    QTRY_COMPARE_WITH_TIMEOUT(componentsIn(pagePath, anchorKind), 2 * components, 30000);
}

void TestUnsavedWork::leavingAPageStillShownLosesNothing_data()
{
    QTest::addColumn<QString>("leave");
    QTest::addColumn<int>("components");
    // Turns of the event loop between the page's opening and the leaving.
    QTest::addColumn<int>("turns");
    QTest::newRow("another page at once") << "page" << 300 << 0;
    QTest::newRow("another page two turns on") << "page" << 300 << 2;
    QTest::newRow("another page, a page of 60") << "page" << 60 << 0;
    QTest::newRow("another site at once") << "site" << 300 << 0;
    QTest::newRow("quit at once") << "quit" << 300 << 0;
    QTest::newRow("quit two turns on") << "quit" << 300 << 2;
    QTest::newRow("left alone") << "none" << 300 << 0;
}

// A long page is shown a batch per turn: opening it is no edit, and leaving
// it before its last batch asks nothing and leaves its file as it was.
void TestUnsavedWork::leavingAPageStillShownLosesNothing()
{
    QFETCH(QString, leave);
    QFETCH(int, components);
    QFETCH(int, turns);
    writeProfileSites(QStringLiteral("anna"), 2);
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    // A long page, made from the pages panel and saved.
    const FilledNewPage filled = fillANewPage(*window, components);
    QVERIFY(filled.scene);
    WebProject *project = window->project();
    const QString &firstPage = filled.firstPage;
    const QString &longPage = filled.page;
    const QString &pagePath = filled.path;
    PageViewArea *view = window->form().graphicsView;
    WysiwygTmsrlScene *scene = filled.scene;
    const int shownWhole = int(scene->componentItems().size());
    const QByteArray saved = readAll(pagePath);
    // Back to the first page with a browser's key, as a user goes back.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused ? focused : window.get(), Qt::Key_Left, Qt::AltModifier);
    QTRY_COMPARE_WITH_TIMEOUT(project->currentPageId(), firstPage, 30000);
    QTRY_VERIFY(!scene->isAddingComponents());

    // The long page opened again; the user leaves it that many turns after.
    const int askedBefore = int(answers.asked().size());
    bool adding = false;
    bool modified = true;
    bool left = false;
    QObject context;
    std::function<void(int)> after = [&](int more) {
        if (more > 0) {
            QMetaObject::invokeMethod(&context, [&after, more] { after(more - 1); }, Qt::QueuedConnection);
            return;
        }
        adding = scene->isAddingComponents();
        modified = view->isModified();
        left = true;
        if (leave == "page") {
            window->goPrev();
        } else if (leave == "site") {
            window->changeWebSite(window->selectedSiteIndex() == 1 ? 0 : 1);
        } else if (leave == "quit") {
            QVERIFY(window->close());
        }
    };
    connect(project, &WebProject::sig_page_loaded, &context, [&](const QString &id) {
        if (id == longPage && !left)
            after(turns);
    }, Qt::QueuedConnection);
    const QString folder = project->context().folder();
    window->goNext();
    QTRY_VERIFY_WITH_TIMEOUT(left, 30000);
    QVERIFY2(leave == "none" || adding, "the page was shown whole before it was left");
    QVERIFY2(!modified, "opening a page marked it modified");
    if (leave == "page")
        QTRY_COMPARE_WITH_TIMEOUT(project->currentPageId(), firstPage, 30000);
    else if (leave == "site")
        QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && window->project()->context().folder() != folder,
                                 30000);
    else if (leave == "none")
        QTRY_VERIFY(!scene->isAddingComponents());
    QVERIFY2(int(answers.asked().size()) == askedBefore, qPrintable(toldTexts(answers, askedBefore)));
    QCOMPARE(readAll(pagePath), saved);
    if (leave == "quit")
        return;
    // Shown again, whole, and still unmodified.
    if (leave == "page")
        window->goNext();
    if (leave != "site") {
        QTRY_VERIFY_WITH_TIMEOUT(project->currentPageId() == longPage && !scene->isAddingComponents(), 30000);
        QCOMPARE(int(scene->componentItems().size()), shownWhole);
        QVERIFY(!view->isModified());
    }
}

void TestUnsavedWork::newOrDuplicatedPageOnAFullDiskIsNotMade_data()
{
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("new page") << false;
    QTest::newRow("duplicated page") << true;
}

void TestUnsavedWork::newOrDuplicatedPageOnAFullDiskIsNotMade()
{
    QFETCH(bool, duplicate);
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 30000);
    WebProject *project = window->project();
    const QString shown = project->currentPageId();
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);
    ResourcesPagesTreeView *tree = panel->pagesTree();
    QTRY_VERIFY(tree->findItem(shown));
    const QString shownName = tree->findItem(shown)->displayName();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    tree->setFocus();
    QTRY_VERIFY(tree->hasFocus());
    tree->setCurrentItem(tree->findItem(shown));
    const QStringList filesBefore = QDir(project->context().pagesFolder()).entryList({"*.wpml"}, QDir::Files);
    const int itemsBefore = tree->topLevelItemCount();

    const int askedBefore = int(answers.asked().size());
    {
        FileSizeLimit full(64);
        if (duplicate)
            panel->duplicatePage();
        else
            panel->newPage();
    }
    QCoreApplication::processEvents();
    // Told, naming what was not made and what to do; nothing is shown made.
    const QString told = toldTexts(answers, askedBefore);
    QVERIFY2(told.contains(duplicate ? "copy of the page \"" + shownName + "\"" : QString("new page"))
                 && told.contains("Make room on the disk"),
             qPrintable(told));
    QCOMPARE(project->currentPageId(), shown);
    QCOMPARE(tree->topLevelItemCount(), itemsBefore);
    QCOMPARE(QDir(project->context().pagesFolder()).entryList({"*.wpml"}, QDir::Files), filesBefore);
    QVERIFY(!window->form().graphicsView->isModified());

    // With room again the same command makes the page, on the disk.
    if (duplicate)
        panel->duplicatePage();
    else
        panel->newPage();
    QTRY_VERIFY(project->currentPageId() != shown);
    QVERIFY(QFileInfo::exists(project->context().pagesFolder() + project->currentPageId()));
    QVERIFY(tree->findItem(project->currentPageId()));
}

void TestUnsavedWork::rewritesOfEveryPageOnAFullDiskAreTold_data()
{
    QTest::addColumn<bool>("olderSite");
    QTest::newRow("first save of a site made by an older version") << true;
    QTest::newRow("rebuild of every page") << false;
}

void TestUnsavedWork::rewritesOfEveryPageOnAFullDiskAreTold()
{
    QFETCH(bool, olderSite);
    QTemporaryDir folder;
    const QString site = folder.path() + "/site/";
    const QStringList ids{"1.wpml", "2.wpml", "3.wpml"};
    {
        WebProject project;
        QVERIFY(project.open(site, true));
        for (const QString &id : ids) {
            WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, id));
            page->setModified();
            QVERIFY(project.savePage(id));
        }
        QVERIFY(project.save());
        QVERIFY(project.closeProject(1));
    }
    if (olderSite) {
        // The project file as a version before the page engine's wrote it.
        QByteArray text = readAll(site + "web_project.xml");
        const qsizetype at = text.indexOf("<version_web_engine");
        QVERIFY(at >= 0);
        text.remove(at, text.indexOf('>', at) + 1 - at);
        QFile file(site + "web_project.xml");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) == text.size());
    }
    QHash<QString, QByteArray> before;
    for (const QString &id : ids)
        before.insert(id, readAll(site + "web_pages/" + id));

    WebProject project;
    QVERIFY(project.open(site, false));
    QStringList told;
    connect(&project, &WebProject::sig_error_occured, &project, [&told](const QString &text) { told << text; });
    const auto rewrite = [&] { return olderSite ? project.save() : project.rebuildPages(true); };
    {
        FileSizeLimit full(64);
        QVERIFY2(!rewrite(), "a rewrite that wrote no page was confirmed");
    }
    const QString all = told.join('\n');
    for (const QString &id : ids) {
        QVERIFY2(all.contains(id), qPrintable(all));
        QCOMPARE(readAll(site + "web_pages/" + id), before.value(id));
    }
    QVERIFY2(all.contains("Make room on the disk"), qPrintable(all));

    // With room again, the next try rewrites every page: none is taken
    // for done by the failed one.
    told.clear();
    QMutex renamedLock;
    QStringList renamed;
    CheckedSave::setStepObserver([&](CheckedSave::Step step, const QString &path) {
        const QMutexLocker lock(&renamedLock);
        if (step == CheckedSave::Step::Renamed)
            renamed << QFileInfo(path).fileName();
    });
    const bool rewritten = rewrite();
    CheckedSave::setStepObserver(nullptr);
    QVERIFY(rewritten);
    QVERIFY2(told.isEmpty(), qPrintable(told.join('\n')));
    for (const QString &id : ids)
        QVERIFY2(renamed.contains(id), qPrintable(renamed.join(' ')));
}

// A picture pasted from the clipboard on a full disk: the user is told, and
// neither a component nor a cut file in the site's folder is left of it. With
// room again the same paste brings it in.
void TestUnsavedWork::pictureNotWrittenIsNotPasted()
{
    ScriptedAnswerer answers;
    answerWithEnter(answers);
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 30000);
    WebProject *project = window->project();
    auto *canvas = qobject_cast<CanvasPageViewArea *>(window->form().graphicsView);
    QVERIFY(canvas);
    WysiwygTmsrlScene *scene = canvas->canvas()->pageScene();
    // Noise: coded, it is far larger than the room left.
    QImage picture(256, 256, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, noise.generate() | 0xff000000u);
    }
    QGuiApplication::clipboard()->setImage(picture);
    const auto filesOfTheSite = [project] {
        QStringList files;
        QDirIterator it(project->context().folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        return files;
    };
    const QStringList before = filesOfTheSite();
    const int shown = int(scene->componentItems().size());
    QAction *paste = editAction(*window, QStringLiteral("paste"));
    QVERIFY(paste && paste->isEnabled());

    const int askedBefore = int(answers.asked().size());
    {
        FileSizeLimit full(4096);
        paste->trigger();
    }
    const QString told = toldTexts(answers, askedBefore);
    QVERIFY2(told.contains("could not be written") && told.contains("Make room on the disk"), qPrintable(told));
    QCOMPARE(int(scene->componentItems().size()), shown);
    QCOMPARE(filesOfTheSite(), before);

    paste->trigger();
    QTRY_COMPARE(int(scene->componentItems().size()), shown + 1);
    QVERIFY(filesOfTheSite().size() > before.size());
}

QTEST_MAIN(TestUnsavedWork)
#include "test_unsaved_work.moc"
