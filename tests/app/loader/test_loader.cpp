#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"

#include "app/loader/PageRewriteDialog.h"
#include "app/loader/ProjectLoaderDialog.h"
#include "app/loader/ProjectLoaderThread.h"
#include "app/pages/MultilanguageToolBar.h"
#include "components/image/TmsrlDataImage.h"
#include "project/core/PageRewrite.h"
#include "model/language/ProjectLanguages.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The loader of a site's pages, its dialog, and the language tool bar of
// the pages panel.
class TestLoader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messagesAndProgress_data();
    void messagesAndProgress();
    void escapeStopsAnOpeningNotARefresh_data();
    void escapeStopsAnOpeningNotARefresh();
    void escapeAfterTheLastPageStopsTheOpening_data();
    void escapeAfterTheLastPageStopsTheOpening();
    void stepsToldTogetherShownOnce();
    void noSaveWhenNothingChanged();
    void languageBarHiddenOnSingleLanguage();
    void languageBarSwitchAndRebuild();
    void masterPageSaveRewritesInAWorker_data();
    void masterPageSaveRewritesInAWorker();
    void rewriteKeepsThePagesHeldByPointer_data();
    void rewriteKeepsThePagesHeldByPointer();
    void pageAskedBeforeARewriteOpensAfterIt_data();
    void pageAskedBeforeARewriteOpensAfterIt();

private:
    QString makeSite(int pages, int templates);
    QTemporaryDir m_data;
};

void TestLoader::initTestCase()
{
    ApplicationSettings::setCustomDataFolder(m_data.path());
}

QString TestLoader::makeSite(int pages, int templates)
{
    static int count = 0;
    const QString folder = m_data.path() + QStringLiteral("/site%1/").arg(++count);
    WebProject::createFolders(folder);
    WebProject project;
    if (!project.open(folder, true))
        return QString();
    for (int i = 0; i < pages; ++i)
        project.createPage(false, false);
    for (int i = 0; i < templates; ++i)
        project.createPage(true, false);
    project.save();
    project.closeProject(1);
    return folder;
}

void TestLoader::messagesAndProgress_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("last");
    // Four files (three pages and a template), each walked three times:
    // read (eight steps each, as reading costs the most), indexed, read into
    // the site files.
    QTest::newRow("loading") << false << 40 << 40;
    QTest::newRow("with refresh") << true << 41 << 40;
}

void TestLoader::messagesAndProgress()
{
    QFETCH(bool, refresh);
    QFETCH(int, maximum);
    QFETCH(int, last);
    const QString folder = makeSite(3, 1);
    QVERIFY(!folder.isEmpty());
    WebProject project;
    QVERIFY(project.open(folder, false));
    QSignalSpy loaded(&project, &WebProject::sig_project_loaded);
    ProjectLoaderDialog dialog(nullptr, &project, refresh, "en");
    QSignalSpy messages(dialog.thread(), &ProjectLoaderThread::messageProgress);
    QSignalSpy progress(dialog.thread(), &ProjectLoaderThread::loadingProgress);
    auto *bar = dialog.progressBar();
    dialog.exec();
    QVERIFY(!dialog.isLoading());
    QCOMPARE(bar->maximum(), maximum);
    QCOMPARE(bar->value(), last);
    QStringList texts;
    for (const QList<QVariant> &m : messages)
        texts << m.at(0).toString();
    QStringList expected{"Load page 1 of 4", "Load page 2 of 4", "Load page 3 of 4", "Load page 4 of 4",
                         "Update references of project"};
    if (refresh)
        expected << "Refresh project";
    QCOMPARE(texts, expected);
    QCOMPARE(progress.size(), 13);
    QCOMPARE(progress.first(), (QList<QVariant>{7, maximum + 1}));
    QCOMPARE(dialog.messageLabel()->text(), refresh ? QStringLiteral("Refresh project")
                                                    : QStringLiteral("Update references of project"));
    // The project's signals stayed blocked in the thread and are free again.
    QCOMPARE(loaded.count(), 0);
    QVERIFY(!project.signalsBlocked());
}

// Pages read faster than the box is drawn: the steps told between two turns
// of the event loop are drawn once, at the latest step and message, so that
// the window is not held up drawing each page of a large site.
void TestLoader::stepsToldTogetherShownOnce()
{
    ProjectLoaderDialog dialog(nullptr, nullptr, false, "en");
    QSignalSpy drawn(dialog.progressBar(), &QProgressBar::valueChanged);
    QVERIFY(dialog.thread());
    for (int i = 0; i < 500; ++i) {
        emit dialog.thread()->messageProgress(QStringLiteral("Load page %1 of 500").arg(i + 1));
        emit dialog.thread()->loadingProgress(i, 501);
    }
    QCOMPARE(drawn.count(), 0);
    // The loader of no site ends at once; the box ends on the last step told.
    dialog.exec();
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(dialog.progressBar()->value(), 499);
    QCOMPARE(dialog.progressBar()->maximum(), 500);
    QCOMPARE(dialog.messageLabel()->text(), QStringLiteral("Load page 500 of 500"));
}

void TestLoader::escapeStopsAnOpeningNotARefresh_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::newRow("opening") << false;
    QTest::newRow("refresh") << true;
}

// Esc stops the opening of a site at its next page: the box stays until
// the loader has stopped, and says the site was left half read. A refresh
// rewrites pages and is carried to its end whatever is pressed.
void TestLoader::escapeStopsAnOpeningNotARefresh()
{
    QFETCH(bool, refresh);
    const int pages = 300;
    const QString folder = makeSite(pages, 0);
    WebProject project;
    QVERIFY(project.open(folder, false));
    ProjectLoaderDialog dialog(nullptr, &project, refresh, "en");
    dialog.show();
    bool pressedWhileLoading = false;
    bool shownAfterPress = false;
    // Pressed once the loader is under way.
    QTimer press;
    press.setInterval(1);
    connect(&press, &QTimer::timeout, &dialog, [&] {
        if (!dialog.thread() || !dialog.thread()->isRunning())
            return;
        press.stop();
        pressedWhileLoading = true;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        shownAfterPress = dialog.isVisible();
    });
    press.start();
    dialog.exec();
    if (!pressedWhileLoading)
        QSKIP("the loader ended before Esc could be pressed");
    QVERIFY(shownAfterPress);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.loadResult().stopped, !refresh);
    QCOMPARE(dialog.stoppedByUser(), !refresh);
    if (refresh)
        QCOMPARE(int(dialog.loadResult().loadedIds.size()), pages);
    else
        QVERIFY(dialog.loadResult().loadedIds.size() < pages);
}

void TestLoader::escapeAfterTheLastPageStopsTheOpening_data()
{
    QTest::addColumn<bool>("whilePreparingSiteFiles");
    QTest::newRow("once the last page is read") << false;
    QTest::newRow("while the site files are prepared") << true;
}

// After its last page the loader still indexes every page's references and
// reads every page into the site files: Esc then stops the opening as it
// does while pages are read, and the site is not saved.
void TestLoader::escapeAfterTheLastPageStopsTheOpening()
{
    QFETCH(bool, whilePreparingSiteFiles);
    const int pages = 40;
    const QString folder = makeSite(pages, 0);
    const QDateTime saved = QFileInfo(folder + "web_project.xml").lastModified();
    WebProject project;
    QVERIFY(project.open(folder, false));
    ProjectLoaderDialog dialog(nullptr, &project, false, "en");
    dialog.show();
    // The loader is held where the Esc comes, until the box has had it.
    QSemaphore escapeHandled;
    bool pressed = false;
    const auto pressEscape = [&] {
        QMetaObject::invokeMethod(
            &dialog, [&] {
                pressed = true;
                QTest::keyClick(&dialog, Qt::Key_Escape);
                escapeHandled.release();
            },
            Qt::QueuedConnection);
        escapeHandled.tryAcquire(1, PAVOLINE_TEST_WAIT_MS);
    };
    // Told in the loader's thread, in order: the pages read ("Load page 3
    // of 41"), then the walks after the last one, step by step.
    int files = 0;
    bool pagesRead = false;
    bool held = false;
    connect(
        dialog.thread(), &ProjectLoaderThread::messageProgress, &dialog,
        [&](const QString &text) {
            const QRegularExpressionMatch count = QRegularExpression(QStringLiteral("of (\\d+)$")).match(text);
            if (count.hasMatch())
                files = count.captured(1).toInt();
            pagesRead = pagesRead || text == QLatin1String("Update references of project");
            if (pagesRead && !whilePreparingSiteFiles && !held) {
                held = true;
                pressEscape();
            }
        },
        Qt::DirectConnection);
    // The third walk (after reading, eight steps a page, and indexing) is
    // under way.
    connect(
        dialog.thread(), &ProjectLoaderThread::loadingProgress, &dialog,
        [&](int step, int) {
            if (pagesRead && whilePreparingSiteFiles && !held && step > 9 * files) {
                held = true;
                pressEscape();
            }
        },
        Qt::DirectConnection);
    dialog.exec();
    QVERIFY(pressed);
    QVERIFY(dialog.stoppedByUser());
    QVERIFY(dialog.loadResult().stopped);
    QCOMPARE(QFileInfo(folder + "web_project.xml").lastModified(), saved);
}

void TestLoader::noSaveWhenNothingChanged()
{
    const QString folder = makeSite(2, 0);
    WebProject project;
    QVERIFY(project.open(folder, false));
    {
        ProjectLoaderDialog first(nullptr, &project, false, "en");
        first.exec();
    }
    const QDateTime saved = QFileInfo(folder + "web_project.xml").lastModified();
    QTest::qWait(1100);
    project.closeProject(0);
    QVERIFY(project.open(folder, false));
    ProjectLoaderDialog second(nullptr, &project, false, "en");
    second.exec();
    QCOMPARE(QFileInfo(folder + "web_project.xml").lastModified(), saved);
}

void TestLoader::languageBarHiddenOnSingleLanguage()
{
    QString language = "fr";
    QWidget panel;
    MultilanguageToolBar bar(&panel, &language);
    ProjectLanguages single;
    bar.setLanguages(single);
    QVERIFY(!bar.isVisibleTo(&panel));
    QVERIFY(bar.languageButtons().isEmpty());
}

void TestLoader::languageBarSwitchAndRebuild()
{
    QString language = "fr";
    QWidget panel;
    MultilanguageToolBar bar(&panel, &language);
    ProjectLanguages languages;
    languages.setMultilanguage(true);
    languages.setLanguageCodes({"fr", "en", "de"});
    bar.setLanguages(languages);
    QVERIFY(bar.isVisibleTo(&panel));
    QCOMPARE(bar.languageButtons().size(), 3);

    // Off: every flag disabled and unchecked, the switch picture off.
    bar.setMultilanguageEnabled(false);
    for (StylizedButton *button : bar.languageButtons()) {
        QVERIFY(!button->isEnabled());
        QVERIFY(!button->isChecked());
    }
    QVERIFY(bar.settingsIconPath().endsWith("main_toolbar/multilang_switch_off.png"));
    QSignalSpy settings(&bar, &MultilanguageToolBar::langDialogSettingsRequired);
    bar.settingsButton()->click();
    QCOMPARE(settings.count(), 1);

    // On: the current language's flag is checked; clicking it again says so again.
    bar.setMultilanguageEnabled(true);
    QVERIFY(bar.settingsIconPath().endsWith("main_toolbar/multilang_switch_on.png"));
    QVERIFY(bar.languageButtons().at(0)->isChecked());
    QSignalSpy changed(&bar, &MultilanguageToolBar::langChanged);
    bar.languageButtons().at(0)->defaultAction()->trigger();
    bar.languageButtons().at(2)->defaultAction()->trigger();
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("fr"));
    QCOMPARE(language, QStringLiteral("de"));
    QVERIFY(bar.languageButtons().at(2)->isChecked());
    QVERIFY(!bar.languageButtons().at(0)->isChecked());

    // A rebuild removes the old flags and their actions first.
    QPointer<QAction> old = bar.languageButtons().at(0)->defaultAction();
    languages.setLanguageCodes({"de", "it"});
    bar.setLanguages(languages);
    QVERIFY(!old);
    QCOMPARE(bar.languageButtons().size(), 2);
    QVERIFY(bar.languageButtons().at(0)->isChecked());
}

namespace {

// Each page file's bytes, its save stamps blanked (each save renews them),
// and the file it is (a file written whole is a new one), by name.
struct PageFile
{
    QByteArray bytes;
    ino_t inode = 0;
};

QMap<QString, PageFile> pageFiles(const QString &folder)
{
    QMap<QString, PageFile> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({QStringLiteral("*.wpml")}, QDir::Files)) {
        QFile file(dir.filePath(name));
        struct stat info {};
        if (!file.open(QIODevice::ReadOnly) || ::stat(QFile::encodeName(file.fileName()).constData(), &info) != 0)
            continue;
        static const QRegularExpression stamps(QStringLiteral("<(synchro_modification|time_modification) val=\"[^\"]*\"/>"));
        files.insert(name, {QString::fromUtf8(file.readAll()).replace(stamps, QStringLiteral("<\\1/>")).toUtf8(), info.st_ino});
    }
    return files;
}

// The master page's picture moved by dx, then the master page saved.
bool moveMasterPictureAndSave(WebProject &project, int dx)
{
    const QString id = QString::fromLatin1(EveryKindSite::templatePage);
    WebPageData *master = project.page(id, true);
    if (!master)
        return false;
    for (TmsrlDataGeneric *component : master->components()) {
        if (dynamic_cast<TmsrlDataImage *>(component)) {
            component->geometry().pos += QPoint(dx, 0);
            break;
        }
    }
    master->setModified();
    return project.savePage(id);
}

// Rewrites go through the progress box, as in the window.
void installRewriteBox()
{
    PageRewrite::setRewriter([](WebProject &open, const PageRewrite::Listing &pages, PageRewrite::Mode mode,
                                const PageRewrite::LanguageStarts &starts) {
        PageRewriteDialog::rewrite(nullptr, open, pages, mode, starts);
    });
}

} // namespace

void TestLoader::masterPageSaveRewritesInAWorker_data()
{
    QTest::addColumn<bool>("everyPage");
    QTest::newRow("master page saved") << false;
    QTest::newRow("every page rebuilt (engine upgrade, custom name)") << true;
}

// A rewrite of many pages (the pages built on a saved master page, or every
// page) runs in a worker behind the progress box, and writes every page as
// the rewrite made where it is asked does.
void TestLoader::masterPageSaveRewritesInAWorker()
{
    QFETCH(bool, everyPage);
    EveryKindPages site;
    site.pictureOnMaster = true;
    QString error;
    QVERIFY2(site.make(24, 3, &error), qPrintable(error));
    WebProject &project = site.site.project;
    const QString pagesFolder = project.context().pagesFolder();
    const auto rewrite = [&](int dx) {
        if (!everyPage)
            return moveMasterPictureAndSave(project, dx);
        project.rebuildPages(true);
        return true;
    };

    // What the rewrite gives when the pages are rewritten where it is asked.
    QVERIFY(rewrite(5));
    const QMap<QString, PageFile> expected = pageFiles(pagesFolder);
    QVERIFY(rewrite(-5));
    const QMap<QString, PageFile> before = pageFiles(pagesFolder);
    QVERIFY(expected.size() > site.ids.size());

    // The same save through the progress box, the interface's event loop
    // watched meanwhile.
    QStringList shown;
    int ticksWhileRewriting = 0;
    QTimer watch;
    watch.setInterval(1);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<PageRewriteDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        if (box->isRewriting())
            ++ticksWhileRewriting;
        if (shown.isEmpty() || shown.constLast() != box->messageLabel()->text()) {
            shown << box->messageLabel()->text();
            // The box as the user sees it, on request.
            const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOT_DIR");
            if (shown.size() == 3 && !folder.isEmpty())
                box->grab().save(folder + QStringLiteral("/page-rewrite.png"));
        }
    });
    installRewriteBox();
    InterfaceStallRecorder stall;
    QElapsedTimer clock;
    watch.start();
    stall.start();
    clock.start();
    QVERIFY(rewrite(5));
    const qint64 totalMs = clock.elapsed();
    stall.stop();
    watch.stop();
    PageRewrite::setRewriter({});
    qInfo("rewrite: %lld ms, longest interface stall %lld ms, %d turns of the event loop meanwhile",
          totalMs, stall.longestStallMs(), ticksWhileRewriting);

    // The window kept turning while the pages were written, with the
    // count shown, and the project has its signals back.
    QVERIFY(ticksWhileRewriting > 1);
    QVERIFY(!shown.isEmpty());
    QVERIFY(!project.signalsBlocked());

    // Every page ends as the direct save writes it, each file written anew.
    const QMap<QString, PageFile> after = pageFiles(pagesFolder);
    QCOMPARE(after.keys(), expected.keys());
    int rewritten = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        QVERIFY2(it->bytes == expected.value(it.key()).bytes, qPrintable(it.key()));
        if (it->inode != before.value(it.key()).inode)
            ++rewritten;
    }
    for (const QString &id : std::as_const(site.ids))
        QVERIFY2(after.value(id).inode != before.value(id).inode, qPrintable(id));
    QVERIFY(rewritten >= site.ids.size());
}

void TestLoader::rewriteKeepsThePagesHeldByPointer_data()
{
    masterPageSaveRewritesInAWorker_data();
}

// The site's pages are handed out by pointer (the models tool keeps the
// pages it made, callers keep the page they asked for): a rewrite saves the
// cached pages themselves, so every such pointer still names the page the
// site holds, rewritten.
void TestLoader::rewriteKeepsThePagesHeldByPointer()
{
    QFETCH(bool, everyPage);
    EveryKindPages site;
    site.pictureOnMaster = true;
    QString error;
    QVERIFY2(site.make(6, 3, &error), qPrintable(error));
    WebProject &project = site.site.project;
    QList<WebPageData *> held;
    for (const QString &id : std::as_const(site.ids))
        held << project.page(id, true);
    QVERIFY(!held.contains(nullptr));

    installRewriteBox();
    if (everyPage)
        project.rebuildPages(true);
    else
        QVERIFY(moveMasterPictureAndSave(project, 5));
    PageRewrite::setRewriter({});

    for (int i = 0; i < held.size(); ++i) {
        QCOMPARE(project.sharedPage(site.ids.at(i)).get(), held.at(i));
        QCOMPARE(held.at(i)->id(), site.ids.at(i));
    }
}

void TestLoader::pageAskedBeforeARewriteOpensAfterIt_data()
{
    masterPageSaveRewritesInAWorker_data();
}

// A page clicked in the pages panel is read by a worker and opened once it
// is read. When that reading ends while a rewrite's worker has the site (a
// master page saved just after the click), the opening waits for the
// rewrite: the interface thread does not close and open pages the worker is
// saving, and the page view hears of the page it is to show.
void TestLoader::pageAskedBeforeARewriteOpensAfterIt()
{
    QFETCH(bool, everyPage);
    EveryKindPages site;
    site.pictureOnMaster = true;
    QString error;
    QVERIFY2(site.make(30, 3, &error), qPrintable(error));
    WebProject &project = site.site.project;
    const QString shown = site.ids.first();
    const QString asked = site.ids.last();
    QVERIFY(project.openPage(shown, false));
    // Not read yet, so that its reading runs in the background.
    QVERIFY(project.pageCache().remove(asked));

    QStringList currentWhileRewriting;
    QStringList readingWhileRewriting;
    bool rewriteSeen = false;
    QTimer watch;
    watch.setInterval(1);
    connect(&watch, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<PageRewriteDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isRewriting())
            return;
        rewriteSeen = true;
        if (!currentWhileRewriting.contains(project.currentPageId()))
            currentWhileRewriting << project.currentPageId();
    });
    QStringList told;
    connect(&project, &WebProject::sig_reading_page, this, [&](WebPageData *page) {
        told << page->id();
        auto *box = qobject_cast<PageRewriteDialog *>(QApplication::activeModalWidget());
        if (box && box->isRewriting())
            readingWhileRewriting << page->id();
    });

    installRewriteBox();
    watch.start();
    QVERIFY(project.openPageInBackground(asked, true));
    QCOMPARE(project.pageBeingRead(), asked);
    if (everyPage)
        project.rebuildPages(true);
    else
        QVERIFY(moveMasterPictureAndSave(project, 5));
    watch.stop();
    QVERIFY(rewriteSeen);
    // The page shown stayed the page shown while the pages were rewritten.
    QCOMPARE(currentWhileRewriting, QStringList{shown});
    QVERIFY(readingWhileRewriting.isEmpty());

    // Then the page asked opens, and the page view is told.
    QTRY_COMPARE(project.currentPageId(), asked);
    PageRewrite::setRewriter({});
    QCOMPARE(told, QStringList{asked});
    QVERIFY(project.pageBeingRead().isEmpty());
    QVERIFY(!project.signalsBlocked());
    QCOMPARE(project.sharedPage(asked).get(), project.page(asked, true));
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestLoader test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_loader.moc"
