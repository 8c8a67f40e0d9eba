// Opening sites through the main window, one after the other and one while
// another is still being read: the window ends on the site asked last, its
// home page shown and its pages listed, and nothing crashes on the way
// (reloads of the pages panel posted before an opening run while the loader
// rebuilds the site's folders; a second opening must wait for the loader).
// The pages panel of a large site is filled from the event loop after the
// opening returns: it ends listing every page, the home page selected.

#include "ScriptedAnswerer.h"
#include "WindowOpening.h"
#include "TestComponentKind.h"

#include "app/loader/ProjectLoaderDialog.h"
#include "app/mainwindow/MainWindow.h"
#include "app/pages/GlobalPageController.h"
#include "app/pages/MultilanguageToolBar.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ShellDialogs.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "resources/pages/ResourcesPagesTreeView.h"
#include "resources/tree/VirtualTreeViewItem.h"
#include "widgets/styled/StylizedButton.h"

#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QMutex>
#include <QTreeWidgetItemIterator>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <memory>
#include <optional>

#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the page view tells the user (it logs it here: no canvas is
// installed), kept while a test listens.
QStringList *g_told = nullptr;
QtMessageHandler g_passOn = nullptr;

void keepTold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_told && text.startsWith(QLatin1String("page view: ")))
        g_told->append(text);
    g_passOn(type, context, text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of the pages tree's items as it shows them, depth first.
QStringList shownPages(MainWindow *window)
{
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QStringList keys;
    if (!panel || !panel->pagesTree())
        return keys;
    for (QTreeWidgetItemIterator it(panel->pagesTree()); *it; ++it) {
        auto *item = static_cast<VirtualTreeViewItem *>(*it);
        keys << (item->isFolder() ? item->text(0) + QLatin1Char('/') : item->key());
    }
    return keys;
}

// The file keys the pages tree lists, sorted.
QStringList listedPages(MainWindow *window)
{
    QStringList keys;
    for (const QString &key : shownPages(window))
        if (!key.endsWith(QLatin1Char('/')))
            keys << key;
    keys.sort();
    return keys;
}

// Calls 'action' as soon as the loader dialog shows, while its thread runs
// (or has just ended: its end has not reached the dialog yet).
class LoaderShownWatch : public QObject
{
public:
    explicit LoaderShownWatch(std::function<void(ProjectLoaderDialog *)> action)
        : m_action(std::move(action))
    {
        qApp->installEventFilter(this);
    }
    ~LoaderShownWatch() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && m_action)
            if (auto *loader = qobject_cast<ProjectLoaderDialog *>(watched)) {
                auto action = std::exchange(m_action, nullptr);
                action(loader);
            }
        return false;
    }

private:
    std::function<void(ProjectLoaderDialog *)> m_action;
};

// The site properties as the user edits them: only the languages.
class LanguagesDialogs : public ShellDialogs
{
public:
    explicit LanguagesDialogs(QStringList languages)
        : m_languages(std::move(languages))
    {
    }
    bool chooseProfile(QWidget *, bool &, QString &) override { return false; }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override { return QString(); }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &languages,
                            const QString &) override
    {
        languages.setMultilanguage(m_languages.size() > 1);
        languages.setLanguages(m_languages);
        return true;
    }
    void showAbout(QWidget *) override {}

private:
    QStringList m_languages;
};

// Where a site's project is destroyed: a part it owns goes in its
// destructor, after its pages.
class ProjectEndWatch
{
public:
    // 'page' may be empty: the order of the pages is then not watched.
    ProjectEndWatch(WebProject *project, std::weak_ptr<WebPageData> page)
        : m_project(project)
    {
        auto *part = new QObject(project);
        QObject::connect(part, &QObject::destroyed, [seen = m_seen, page] {
            seen->pageGoneFirst = page.expired();
            seen->destroyedIn = QThread::currentThread();
        });
    }
    bool ended() const { return m_seen->destroyedIn.load() != nullptr; }
    bool endedElsewhere() const { return ended() && m_seen->destroyedIn.load() != QThread::currentThread(); }
    bool pageGoneFirst() const { return m_seen->pageGoneFirst.load(); }
    bool isGone() const { return m_project.isNull(); }

private:
    struct Seen
    {
        std::atomic<QThread *> destroyedIn{nullptr};
        std::atomic<bool> pageGoneFirst{false};
    };
    QPointer<WebProject> m_project;
    std::shared_ptr<Seen> m_seen = std::make_shared<Seen>();
};

// A project file that is a pipe: its text comes once, from whoever feeds
// it first after a reader has opened it; a plain file with the same text
// then takes its place for any later reader.
class ProjectFilePipe
{
public:
    ProjectFilePipe(QString path, QByteArray text)
        : m_path(std::move(path))
        , m_text(std::move(text))
    {
    }
    bool make() { return QFile::remove(m_path) && mkfifo(QFile::encodeName(m_path).constData(), 0600) == 0; }
    // Without waiting: false while no reader has the pipe open.
    bool tryFeed() { return feed(O_NONBLOCK); }
    // Waits for a reader.
    void feed() { feed(0); }
    bool fed() const { return m_fed; }

private:
    bool feed(int flags)
    {
        const std::lock_guard<std::mutex> lock(m_feeding);
        if (m_fed)
            return true;
        const int pipe = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | flags);
        if (pipe < 0)
            return false;
        fcntl(pipe, F_SETFL, fcntl(pipe, F_GETFL) & ~O_NONBLOCK);
        for (qsizetype done = 0; done < m_text.size();) {
            const ssize_t n = ::write(pipe, m_text.constData() + done, size_t(m_text.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::close(pipe);
        QFile plain(m_path + QStringLiteral(".plain"));
        if (plain.open(QIODevice::WriteOnly) && plain.write(m_text) == m_text.size()) {
            plain.close();
            ::rename(QFile::encodeName(plain.fileName()).constData(), QFile::encodeName(m_path).constData());
        }
        m_fed = true;
        return true;
    }

    QString m_path;
    QByteArray m_text;
    std::mutex m_feeding;
    std::atomic<bool> m_fed{false};
};

// The flags the pages panel's language bar holds, shown or not.
QStringList heldFlags(MainWindow *window)
{
    QStringList codes;
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    if (panel && panel->languageToolBar())
        for (StylizedButton *button : panel->languageToolBar()->languageButtons())
            codes << button->defaultAction()->data().toString();
    return codes;
}

bool languageBarShown(MainWindow *window)
{
    auto *panel = window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    return panel && panel->languageToolBar() && panel->languageToolBar()->isVisibleTo(panel);
}

} // namespace

class TestSiteOpening : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sitesOpenedInTurnOnOneCore();
    void secondOpeningWhileLoading();
    void escapeStopsTheOpening();
    void unreadablePageLeftOut();
    void largeSiteShowsProgressAndEveryPage();
    void olderSiteUpgradedBehindTheProgress();
    void closedSiteDestroyedWholeElsewhere();
    void flagsOfTheOpenSiteOnly();
    void projectFileReadWhileTheWindowTurns();
    void destroyedWhileOpeningWaitsForTheReading();
    // Closes the window: last.
    void closingWhileOpeningClosesAfterIt();

private:
    struct Site
    {
        QString folder;
        QString home;
        QStringList pages;
    };
    // A site of one language unless given several.
    Site makeSite(const QString &name, int pages, const QStringList &languages = {});
    // The window shows the site: its folder open, its home page current, its
    // pages listed.
    void verifyShown(const Site &site);

    QTemporaryDir m_data;
    std::unique_ptr<MainWindow> m_window;
    QList<Site> m_sites;
    // A site of a few hundred pages, made once for the tests that need one.
    const Site &largeSite();
    Site m_largeSite;
};

TestSiteOpening::Site TestSiteOpening::makeSite(const QString &name, int pages, const QStringList &languages)
{
    Site site;
    site.folder = m_data.path() + QLatin1Char('/') + name + QLatin1Char('/');
    WebProject::createFolders(site.folder);
    WebProject project;
    if (project.open(site.folder, true)) {
        for (int i = 0; i < pages; ++i) {
            const QString id = project.createPage(false, false);
            WebPageData *page = project.page(id, true);
            if (!page)
                continue;
            for (int c = 0; c < 3; ++c) {
                auto box = std::make_unique<TmsrlDataTestBox>();
                box->geometry().pos = QPoint(10 + 110 * c, 20);
                box->setSize(QSize(100, 40));
                page->addComponent(std::move(box));
            }
            page->setModified();
            page->save();
            site.pages << id;
        }
        // Not the first page, so that the home page is shown because it is
        // the home page.
        site.home = site.pages.value(pages / 2);
        project.context().setHomePage(site.home);
        if (!languages.isEmpty()) {
            ProjectLanguages siteLanguages;
            siteLanguages.setMultilanguage(languages.size() > 1);
            siteLanguages.setLanguages(languages);
            project.setLanguages(siteLanguages);
        }
        project.save();
        project.closeProject(0);
    }
    site.pages.sort();
    return site;
}

const TestSiteOpening::Site &TestSiteOpening::largeSite()
{
    if (m_largeSite.folder.isEmpty())
        m_largeSite = makeSite(QStringLiteral("library"), 300);
    return m_largeSite;
}

void TestSiteOpening::verifyShown(const Site &site)
{
    WebProject *project = m_window->project();
    QVERIFY(!m_window->isOpeningSite());
    QCOMPARE(QDir(project->context().folder()).canonicalPath(), QDir(site.folder).canonicalPath());
    QCOMPARE(project->currentPageId(), site.home);
    QTRY_COMPARE(listedPages(m_window.get()), site.pages);
}

void TestSiteOpening::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path() + QStringLiteral("/data"));
    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1000, 700);
    m_window->show();
    // The start-up opens the profile's own site first.
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->isOpeningSite()
                                 && !m_window->project()->currentPageId().isEmpty(),
                             30000);
    m_sites << makeSite(QStringLiteral("harbour"), 12) << makeSite(QStringLiteral("orchard"), 30)
            << makeSite(QStringLiteral("lighthouse"), 5);
    for (const Site &site : std::as_const(m_sites))
        QVERIFY(!site.home.isEmpty());
}

void TestSiteOpening::cleanupTestCase()
{
    m_window.reset();
}

// Each opening finds reloads of the pages panel posted just before it (as
// a resize or the previous site's loading posts them): they run during the
// loading, while the loader's thread rebuilds the folders the old tree items
// pointed into. All on one core, where the threads take turns.
void TestSiteOpening::sitesOpenedInTurnOnOneCore()
{
    cpu_set_t previous;
    QCOMPARE(sched_getaffinity(0, sizeof(previous), &previous), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    QCOMPARE(sched_setaffinity(0, sizeof(one), &one), 0);
    auto *controller = m_window->findChild<GlobalPageController *>();
    QVERIFY(controller);
    ScriptedAnswerer answers;
    for (int round = 0; round < 20; ++round) {
        const Site &site = m_sites.at(round % m_sites.size());
        QMetaObject::invokeMethod(controller, "force_reloadPreview", Qt::QueuedConnection);
        QMetaObject::invokeMethod(controller, "reloadPreview", Qt::QueuedConnection);
        QVERIFY(WindowOpening::openAndWait(*m_window, site.folder, false, false));
        verifyShown(site);
        // The reload the site's own loading posted runs before the next one.
        QCoreApplication::processEvents();
    }
    sched_setaffinity(0, sizeof(previous), &previous);
}

// While the first site's pages are being read the user picks another site:
// the reading stops, the first site is let go without being saved, and the
// window opens the second one. The first opens again as before afterwards.
void TestSiteOpening::secondOpeningWhileLoading()
{
    const Site &big = largeSite();
    const Site &next = m_sites.at(0);
    ScriptedAnswerer answers;
    // Shared: told whenever the second opening ends.
    auto secondOpened = std::make_shared<std::optional<bool>>();
    bool duringOpening = false;
    auto *controller = m_window->findChild<GlobalPageController *>();
    QMetaObject::invokeMethod(controller, "force_reloadPreview", Qt::QueuedConnection);
    // The window's project belongs to the loader while it reads; stopped, it
    // is let go whole, to be destroyed off the interface thread.
    std::unique_ptr<ProjectEndWatch> stoppedEnd;
    LoaderShownWatch watch([&](ProjectLoaderDialog *) {
        duringOpening = m_window->isOpeningSite();
        stoppedEnd = std::make_unique<ProjectEndWatch>(m_window->project(), std::weak_ptr<WebPageData>());
        m_window->openSite(next.folder, false, false, [secondOpened](bool opened) { *secondOpened = opened; });
        QVERIFY(!stoppedEnd->ended());
    });
    const QString bigProjectFile = big.folder + QStringLiteral("web_project.xml");
    const QByteArray stored = readFile(bigProjectFile);
    QVERIFY(!stored.isEmpty());
    // The first opening, stopped, opened nothing; the second did.
    QVERIFY(!WindowOpening::openAndWait(*m_window, big.folder));
    QVERIFY(duringOpening);
    QTRY_VERIFY_WITH_TIMEOUT(secondOpened->has_value(), 60000);
    QVERIFY(secondOpened->value());
    verifyShown(next);
    QVERIFY(stoppedEnd);
    QTRY_VERIFY(stoppedEnd->ended());
    QVERIFY(stoppedEnd->endedElsewhere());
    QVERIFY(stoppedEnd->isGone());
    QCOMPARE(readFile(bigProjectFile), stored);

    QVERIFY(WindowOpening::openAndWait(*m_window, big.folder, false, false));
    verifyShown(big);
}

// Esc on the progress box of an opening stops it: the site is let go as it
// is on the disk (its project file untouched), and opens whole the next time.
void TestSiteOpening::escapeStopsTheOpening()
{
    const Site &big = largeSite();
    // Another site open: the large one's file is as its last closing left it.
    QVERIFY(WindowOpening::openAndWait(*m_window, m_sites.at(0).folder, false, false));
    ScriptedAnswerer answers;
    bool pressed = false;
    LoaderShownWatch watch([&](ProjectLoaderDialog *loader) {
        QTest::keyClick(loader, Qt::Key_Escape);
        pressed = loader->stoppedByUser();
    });
    const QString bigProjectFile = big.folder + QStringLiteral("web_project.xml");
    const QByteArray stored = readFile(bigProjectFile);
    QVERIFY(!stored.isEmpty());
    QVERIFY(!WindowOpening::openAndWait(*m_window, big.folder, false, false));
    QVERIFY(pressed);
    QVERIFY(!m_window->isOpeningSite());
    QVERIFY(!m_window->project()->hasOpenSite());
    QCOMPARE(readFile(bigProjectFile), stored);
    QCOMPARE(answers.asked().size(), 0);

    QVERIFY(WindowOpening::openAndWait(*m_window, big.folder, false, false));
    verifyShown(big);
}

// A page file among the site's that cannot be read: the site opens on its
// home page, the user is told once which page is left out, and its file is
// kept as it was.
void TestSiteOpening::unreadablePageLeftOut()
{
    Site site = makeSite(QStringLiteral("damaged"), 4);
    const QString broken = QStringLiteral("broken.wpml");
    const QString brokenPath = site.folder + QStringLiteral("web_pages/") + broken;
    {
        QFile file(brokenPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<web_page><unfinished");
    }
    ScriptedAnswerer answers;
    QStringList told;
    g_told = &told;
    g_passOn = qInstallMessageHandler(keepTold);
    const bool opened = WindowOpening::openAndWait(*m_window, site.folder, false, false);
    qInstallMessageHandler(g_passOn);
    g_told = nullptr;
    QVERIFY(opened);
    QCOMPARE(m_window->project()->currentPageId(), site.home);
    // The user is told once, with the file's name.
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(broken), qPrintable(told.first()));
    QCOMPARE(readFile(brokenPath), QByteArray("<web_page><unfinished"));
}

// A site of a few hundred pages: the loader's box tells each page read,
// "Load page i of n" in turn, and once the opening is over the pages tree
// lists every page with the home page current and selected, and the
// thumbnails list has an entry for each.
void TestSiteOpening::largeSiteShowsProgressAndEveryPage()
{
    const Site &site = largeSite();
    ScriptedAnswerer answers;
    QStringList told;
    QObject listener;
    LoaderShownWatch watch([&](ProjectLoaderDialog *loader) {
        QVERIFY(loader->thread());
        connect(loader->thread(), &ProjectLoaderThread::messageProgress, &listener,
                [&told](const QString &text) { told << text; });
    });
    // The loader reads the templates too.
    const qsizetype files = QDir(site.folder + QStringLiteral("web_pages/"))
                                .entryList({QStringLiteral("*.wpml"), QStringLiteral("*.wtml")}, QDir::Files)
                                .size();
    QVERIFY(WindowOpening::openAndWait(*m_window, site.folder, false, false));
    QTRY_VERIFY(told.size() >= files);
    QStringList expected;
    for (qsizetype i = 1; i <= files; ++i)
        expected << QCoreApplication::translate("ProjectLoaderThread", "Load page %1 of %2").arg(i).arg(files);
    QCOMPARE(told.mid(0, files), expected);

    verifyShown(site);
    auto *panel = m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    QVERIFY(panel);
    QTRY_VERIFY(!panel->pagesTree()->isFilling());
    // Filled in the tree's own order: sorting it changes nothing.
    const QStringList shownOrder = shownPages(m_window.get());
    ResourcesPagesTreeView *tree = panel->pagesTree();
    tree->sortItems(tree->sortColumn(), tree->header()->sortIndicatorOrder());
    QCOMPARE(shownPages(m_window.get()), shownOrder);
    VirtualTreeViewItem *current = panel->pagesTree()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->key(), site.home);
    QCOMPARE(panel->pagesTree()->selectedKeys(), QStringList{site.home});
    QTRY_VERIFY(!panel->preview()->isFilling() && panel->preview()->count() == site.pages.size());
    QCOMPARE(panel->preview()->selectedKeys(), QStringList{site.home});
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestSiteOpening test;
    return QTest::qExec(&test, argc, argv);
}

// A site saved by an older page engine, opened to be refreshed (a restored
// backup, a site made from a model): its pages are rewritten for today's
// engine by the loader's thread, so that the window is not frozen for as
// long as it takes to rewrite every page. When the loader ends, every page
// file is written anew and the site is at today's engine; the project file
// says so after the opening.
void TestSiteOpening::olderSiteUpgradedBehindTheProgress()
{
    Site site = makeSite(QStringLiteral("older"), 4);
    const QString projectFile = site.folder + QStringLiteral("web_project.xml");
    QByteArray stored = readFile(projectFile);
    static const QRegularExpression engine(QStringLiteral("<version_web_engine[^>]*>"));
    QVERIFY(QString::fromUtf8(stored).contains(engine));
    stored = QString::fromUtf8(stored).replace(engine, QStringLiteral("<version_web_engine val=\"0\"/>")).toUtf8();
    {
        QFile file(projectFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(stored) == stored.size());
    }
    const auto pageFiles = [&site] {
        QStringList identities;
        for (const QString &id : site.pages) {
            const QFileInfo info(site.folder + QStringLiteral("web_pages/") + id);
            identities << id + QLatin1Char(' ') + QString::number(info.lastModified().toMSecsSinceEpoch())
                              + QLatin1Char(' ') + info.birthTime().toString(Qt::ISODateWithMs)
                              + QLatin1Char(' ') + QString::number(info.size());
        }
        return identities;
    };
    // Page files written within the same clock tick would look unchanged.
    QTest::qWait(20);
    const QStringList before = pageFiles();

    ScriptedAnswerer answers;
    // Taken by the loader's thread as it ends, read here: under a lock.
    QMutex stateLock;
    QStringList atLoaderEnd;
    int engineAtLoaderEnd = -1;
    QObject listener;
    LoaderShownWatch watch([&](ProjectLoaderDialog *loader) {
        QVERIFY(loader->thread());
        WebProject *project = m_window->project();
        const auto takeState = [&, project] {
            const QStringList files = pageFiles();
            const QMutexLocker locked(&stateLock);
            atLoaderEnd = files;
            engineAtLoaderEnd = project->webEngineVersion();
        };
        // The dialog's own handling of the end, which saves, comes after.
        if (loader->thread()->isFinished())
            takeState();
        else
            connect(loader->thread(), &QThread::finished, &listener, takeState, Qt::DirectConnection);
    });
    QVERIFY(WindowOpening::openAndWait(*m_window, site.folder, true, false));
    QTRY_VERIFY([&] {
        const QMutexLocker locked(&stateLock);
        return !atLoaderEnd.isEmpty();
    }());
    QCOMPARE(engineAtLoaderEnd, WebProject::currentWebEngineVersion);
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(atLoaderEnd.at(i) != before.at(i), qPrintable(before.at(i)));
    QVERIFY(readFile(projectFile).contains(
        QStringLiteral("<version_web_engine val=\"%1\"/>").arg(WebProject::currentWebEngineVersion).toUtf8()));
}

// The site an opening closes is destroyed whole, its pages and then its
// project, by a worker: not on the interface thread, and not kept by
// anyone once the next site shows.
void TestSiteOpening::closedSiteDestroyedWholeElsewhere()
{
    ScriptedAnswerer answers;
    const Site &first = m_sites.at(1);
    const Site &second = m_sites.at(2);
    QVERIFY(WindowOpening::openAndWait(*m_window, first.folder, false, false));
    verifyShown(first);
    WebProject *closing = m_window->project();
    std::weak_ptr<WebPageData> page = closing->sharedPage(first.pages.first());
    QVERIFY(!page.expired());
    ProjectEndWatch end(closing, page);
    QVERIFY(WindowOpening::openAndWait(*m_window, second.folder, false, false));
    verifyShown(second);
    QTRY_VERIFY(end.ended());
    QVERIFY(end.endedElsewhere());
    QVERIFY(end.pageGoneFirst());
    QVERIFY(page.expired());
    QVERIFY(end.isGone());
}

#include "test_site_opening.moc"

// The language bar holds the flags of the open site only. A site of one
// language opened after a site of two shows no bar and keeps none of the
// first site's flags; a language added to it shows its own two flags.
void TestSiteOpening::flagsOfTheOpenSiteOnly()
{
    const Site bilingual = makeSite(QStringLiteral("bilingual"), 2, {QStringLiteral("fr"), QStringLiteral("en")});
    const Site monolingual = makeSite(QStringLiteral("monolingual"), 2, {QStringLiteral("de")});
    ScriptedAnswerer answers;
    QVERIFY(WindowOpening::openAndWait(*m_window, bilingual.folder, false, false));
    verifyShown(bilingual);
    QVERIFY(languageBarShown(m_window.get()));
    QCOMPARE(heldFlags(m_window.get()), QStringList({QStringLiteral("fr"), QStringLiteral("en")}));

    QVERIFY(WindowOpening::openAndWait(*m_window, monolingual.folder, false, false));
    verifyShown(monolingual);
    QVERIFY(!languageBarShown(m_window.get()));
    QCOMPARE(heldFlags(m_window.get()), QStringList());

    ShellDialogs::install(std::make_unique<LanguagesDialogs>(QStringList{QStringLiteral("de"), QStringLiteral("it")}));
    const auto uninstall = qScopeGuard([] { ShellDialogs::install(nullptr); });
    m_window->editWebSiteProperties();
    QVERIFY(languageBarShown(m_window.get()));
    QCOMPARE(heldFlags(m_window.get()), QStringList({QStringLiteral("de"), QStringLiteral("it")}));
}

// The project file of the site is read elsewhere while the window goes on:
// here the file is a pipe that the window's own timer feeds, so the opening
// ends as it should only when the window turned while the file was read.
// Should it not turn, a helper feeds the pipe after a while, so that the
// test ends (and fails) instead of hanging.
void TestSiteOpening::projectFileReadWhileTheWindowTurns()
{
    const Site site = makeSite(QStringLiteral("piped"), 3);
    const QString projectFile = site.folder + QStringLiteral("web_project.xml");
    const QByteArray text = readFile(projectFile);
    QVERIFY(!text.isEmpty());
    ProjectFilePipe pipe(projectFile, text);
    QVERIFY(pipe.make());
    bool fedByTheWindow = false;
    QTimer windowTurns;
    windowTurns.setInterval(1);
    connect(&windowTurns, &QTimer::timeout, &windowTurns, [&] {
        if (!pipe.fed() && pipe.tryFeed())
            fedByTheWindow = true;
    });
    windowTurns.start();
    std::mutex waiting;
    std::condition_variable over;
    bool opened = false;
    std::thread helper([&] {
        std::unique_lock<std::mutex> lock(waiting);
        if (!over.wait_for(lock, std::chrono::seconds(30), [&] { return opened; }))
            pipe.feed();
    });
    ScriptedAnswerer answers;
    const bool accepted = WindowOpening::openAndWait(*m_window, site.folder, false, false);
    {
        const std::lock_guard<std::mutex> lock(waiting);
        opened = true;
    }
    over.notify_all();
    helper.join();
    windowTurns.stop();
    QVERIFY(accepted);
    QVERIFY(fedByTheWindow);
    verifyShown(site);
    QCOMPARE(readFile(projectFile), text);
}

// The window destroyed while a site is still read (as when the program ends
// at once): the reading stops at its next page and is waited for before the
// window's site goes, and the site's project file is as it was on the disk.
void TestSiteOpening::destroyedWhileOpeningWaitsForTheReading()
{
    const Site &big = largeSite();
    QVERIFY(WindowOpening::openAndWait(*m_window, m_sites.at(0).folder));
    const QString bigProjectFile = big.folder + QStringLiteral("web_project.xml");
    const QByteArray stored = readFile(bigProjectFile);
    QVERIFY(!stored.isEmpty());
    ScriptedAnswerer answers;
    bool destroyed = false;
    {
        // Destroyed from the event loop, once the box is up and its thread reads.
        LoaderShownWatch watch([&](ProjectLoaderDialog *) {
            QTimer::singleShot(0, [&] {
                m_window.reset();
                destroyed = true;
            });
        });
        m_window->openSite(big.folder, false, false, {});
        QTRY_VERIFY_WITH_TIMEOUT(destroyed, 60000);
    }
    QCOMPARE(readFile(bigProjectFile), stored);

    // A new window for the tests that follow.
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1000, 700);
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->isOpeningSite(), 30000);
}

// The user closes the window while a large site's pages are read: the
// window stays until the reading has stopped at its next page, then closes
// by itself, and the site's project file is as it was on the disk.
void TestSiteOpening::closingWhileOpeningClosesAfterIt()
{
    const Site &big = largeSite();
    // Another site open: the large one's file is as its last closing left it.
    QVERIFY(WindowOpening::openAndWait(*m_window, m_sites.at(0).folder));
    const QString bigProjectFile = big.folder + QStringLiteral("web_project.xml");
    const QByteArray stored = readFile(bigProjectFile);
    QVERIFY(!stored.isEmpty());
    ScriptedAnswerer answers;
    bool closedAtOnce = true;
    LoaderShownWatch watch([&](ProjectLoaderDialog *) { closedAtOnce = m_window->close(); });
    QVERIFY(!WindowOpening::openAndWait(*m_window, big.folder));
    QVERIFY(!closedAtOnce);
    QTRY_VERIFY(!m_window->isVisible());
    QVERIFY(!m_window->isOpeningSite());
    QCOMPARE(readFile(bigProjectFile), stored);
}
