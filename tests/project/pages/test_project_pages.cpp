#include "EveryKindComponents.h"
#include "EveryKindPages.h"

#include "model/index/ElementReference.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/PageFiles.h"
#include "project/core/SiteWorkerTurn.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/virtualdir/VirtualDir.h"
#include "project/virtualdir/VirtualDirStore.h"

#include "core/crypto/PrivateXmlFile.h"

#include "core/installation/InstallationData.h"
#include "core/installation/VersionInfo.h"

#include <QDir>
#include <QSaveFile>
#include <QScopeGuard>
#include <QSemaphore>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <functional>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace {

// A site in a temporary folder, opened as the main window opens one.
struct Site
{
    QTemporaryDir dir;
    WebProject project;

    Site() { project.open(dir.path(), true); }

    QString pagesFolder() const { return project.context().pagesFolder(); }

    // A page file written by the page record itself.
    bool writePage(const QString &id, const QString &templateName = QString(),
                   const QString &customName = QString(), const QString &footer = QString(),
                   bool isProtected = false)
    {
        WebPageData page(&project, id);
        page.pageProperties().setTemplateName(templateName);
        page.pageProperties().setCustomPageName(customName);
        page.pageProperties().setPageFooter(footer);
        page.setProtected(isProtected);
        return page.save();
    }

    bool writeFile(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(pagesFolder());
        QFile file(pagesFolder() + name);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // Two pages, saved, then the pages tree's file made read-only: its path.
    QString twoPagesWithReadOnlyTree()
    {
        if (!writePage("0.wpml") || !writePage("1.wpml"))
            return QString();
        project.context().setHomePage("0.wpml");
        project.updateReferences(false);
        const QString treePath = pagesFolder() + VirtualDir::storeFileName(WebProject::pagesVirtualDirKey);
        if (!project.save() || !QFileInfo::exists(treePath) || !QFile::setPermissions(treePath, QFileDevice::ReadOwner))
            return QString();
        return treePath;
    }

    QString stampOf(const QString &id)
    {
        std::unique_ptr<WebPageData> page = project.readPage(id);
        return page ? page->modificationStamp() : QStringLiteral("<unreadable>");
    }
};

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<missing>");
}

// The data folder the program reads its installation from, for one test;
// an empty folder stands for an installation without its version record.
class DataRootScope
{
public:
    explicit DataRootScope(const QString &root) { InstallationData::setDataRoot(root); }
    ~DataRootScope() { InstallationData::setDataRoot(QString()); }
};

// A file as last written: a save puts a new file in the old one's place.
QString fileIdentity(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return path + QStringLiteral(" missing");
    return QStringLiteral("%1 %2 %3.%4")
        .arg(path)
        .arg(qulonglong(status.st_ino))
        .arg(qlonglong(status.st_mtim.tv_sec))
        .arg(qlonglong(status.st_mtim.tv_nsec));
}

// The publication record (source, published name, stamp) of every picture
// the site's page files hold, read afresh from the files, page by page.
QStringList publicationRecords(WebProject &project)
{
    QStringList records;
    for (const QString &id : project.pageIds(WebProject::Pages | WebProject::Templates)) {
        const std::unique_ptr<WebPageData> page = project.readPage(id);
        if (!page)
            return {id + QStringLiteral(" unreadable")};
        ProjectVisitor visitor(ProjectVisitor::CollectImages);
        visitor.setProject(&project);
        page->visit(&visitor);
        for (const ImageReference &image : visitor.images())
            records << QStringLiteral("%1 %2 %3 %4").arg(id, image.ref(), image.synchroPublication(),
                                                           image.synchroModification());
    }
    return records;
}

// What a test does between asking for a page in the background and the end.
using OpeningSteps = std::function<void(Site &site)>;

// Asks for a page in the background and waits until it is the current one.
void openInBackground(Site &site, const QString &id)
{
    QVERIFY(site.project.openPageInBackground(id, true));
    QTRY_COMPARE(site.project.currentPageId(), id);
}

// The answers a worker gave so far. Between two of its steps the test waits
// for one more, so that the worker's asks meet every step however late the
// worker starts and however slowly the machine runs it.
class Answers
{
public:
    void add() { m_count.fetch_add(1); }
    int count() const { return m_count.load(); }
    void waitForAnother() const
    {
        const int seen = m_count.load();
        while (m_count.load() == seen)
            QThread::yieldCurrentThread();
    }

private:
    std::atomic<int> m_count{0};
};

} // namespace

class TestProjectPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<WebPageData *>(); }
    void listingReadsOnlyPages();
    void unreadablePageToldOnceWhateverThreadLists();
    void pageFilesFromTheirNames_data();
    void pageFilesFromTheirNames();
    void pageListFollowsTheFolder_data();
    void pageListFollowsTheFolder();
    void unsafeIdsAreRefused_data();
    void unsafeIdsAreRefused();
    void newPagesAreNumbered();
    void refusedCreationLeavesNothing();
    void openingPages();
    void workerTurnsEndInAnyOrder_data();
    void workerTurnsEndInAnyOrder();
    void closingQuestion();
    void openingInTheBackground_data();
    void openingInTheBackground();
    void currentPageIsHeldWhileOtherPagesComeAndGo();
    void duplicateDropsTheCustomName();
    void erasingTheCurrentPage();
    void deletionChecks();
    void lastReadablePageStays_data();
    void lastReadablePageStays();
    void usersFollowTheChanges_data();
    void usersFollowTheChanges();
    void templateResavesItsPages();
    void chainsThatLoopEnd_data();
    void chainsThatLoopEnd();
    void protectedPagesResaved();
    void engineUpgradeRebuildsPages();
    void screenshotOfTheHomePage();
    void currentPageCopyIsTheCallers();
    void rebuildRenewsEveryPage();
    void htmlFileNames_data();
    void htmlFileNames();
    void customNameIsOnePlainUniqueName_data();
    void customNameIsOnePlainUniqueName();
    void fileNamesAskedWhilePagesAreSaved();
    void fileNamesAskedWhileAPageIsEdited_data();
    void fileNamesAskedWhileAPageIsEdited();
    void deletedPageDrawingsGoBeforeTheSiteCloses_data();
    void deletedPageDrawingsGoBeforeTheSiteCloses();
    void homePageCheckedOnSave();
    void siteRoundTrip();
    void savesAfterOpeningLeaveTheRestAlone_data();
    void savesAfterOpeningLeaveTheRestAlone();
    void closingWritesOnlyWhatChanged_data();
    void closingWritesOnlyWhatChanged();
    void savesWriteOnlyWhatChanged();
    void newAndDeletedPagesAreStoredAtClose_data();
    void newAndDeletedPagesAreStoredAtClose();
    void failedBackgroundSaveIsToldAndWrittenAgain();
    void failureEndedWhileAWorkerHasTheSiteIsToldAfter();
    void projectFileHoldsTheSiteOfItsSave();
    void failedBackgroundTreeWriteIsWrittenByTheClose();
    void pageShownAfterADelete_data();
    void pageShownAfterADelete();
    void newAndDeletedPagesStoredAsASaveStoresThem_data();
    void newAndDeletedPagesStoredAsASaveStoresThem();
    void failedTreeWriteFailsTheSave();
    void rewritesKeepPublicationRecords_data();
    void rewritesKeepPublicationRecords();
};

void TestProjectPages::listingReadsOnlyPages()
{
    Site site;
    QVERIFY(site.writePage("b.wpml"));
    QVERIFY(site.writePage("a.wtml"));
    QVERIFY(site.writeFile("notes.txt", "text"));
    QVERIFY(site.writeFile("broken.wpml", "<web_page><oops"));
    QCOMPARE(site.project.pageIds(WebProject::Pages | WebProject::Templates),
             QStringList({"a.wtml", "b.wpml"}));
    QCOMPARE(site.project.pageIds(WebProject::Pages), QStringList({"b.wpml"}));
    QCOMPARE(site.project.pageIds(WebProject::Templates), QStringList({"a.wtml"}));
    QVERIFY(site.project.pageIds(0).isEmpty());
    // Listing read them into the cache.
    QVERIFY(site.project.pageCache().contains("b.wpml"));
}

// A build's thread lists the pages while the interface does: the page files
// that do not read are asked about at every listing, from both, and the user
// is told of each once.
void TestProjectPages::unreadablePageToldOnceWhateverThreadLists()
{
    Site site;
    QVERIFY(site.writePage("a.wpml"));
    constexpr int broken = 150;
    for (int i = 0; i < broken; ++i)
        QVERIFY(site.writeFile(QStringLiteral("broken%1.wpml").arg(i), "<web_page><oops"));
    static std::atomic<int> warned;
    warned = 0;
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (text.startsWith(QLatin1String("page left out: broken")))
            ++warned;
        else
            previous(type, context, text);
    });
    QSet<QString> told;
    int tells = 0;
    // Queued: the build's thread emits too, and the count is the interface's.
    connect(&site.project, &WebProject::sig_error_occured, this,
            [&](const QString &text) {
                static const QRegularExpression page("broken\\d+\\.wpml");
                told.insert(page.match(text).captured());
                ++tells;
            },
            Qt::QueuedConnection);
    constexpr int rounds = 20;
    std::atomic<int> wrong{0};
    std::unique_ptr<QThread> build(QThread::create([&] {
        for (int i = 0; i < rounds; ++i) {
            if (site.project.pageIds(WebProject::Pages) != QStringList({"a.wpml"}))
                ++wrong;
        }
    }));
    build->start();
    for (int i = 0; i < rounds; ++i) {
        if (site.project.pageIds(WebProject::Pages) != QStringList({"a.wpml"}))
            ++wrong;
    }
    const bool ended = build->wait(120000);
    qInstallMessageHandler(previous);
    QVERIFY(ended);
    QCOMPARE(wrong.load(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(warned.load(), broken);
    QCOMPARE(tells, broken);
    QCOMPARE(told.size(), broken);
}

// Whether a site has page files, and which, is told from the folder's names
// alone; the quick question agrees with the listing, stops at no folder
// named like a page and asks only for the kinds in the mask.
void TestProjectPages::pageFilesFromTheirNames_data()
{
    // A trailing "/" makes a folder; "name>target" a symbolic link.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("ids");

    const int both = WebProject::Pages | WebProject::Templates;
    QTest::newRow("no pages folder") << QStringList() << both << QStringList();
    QTest::newRow("other files only") << QStringList({"notes.txt", "a.wpml.bak"}) << both << QStringList();
    QTest::newRow("a template, pages asked") << QStringList({"a.wtml"}) << int(WebProject::Pages) << QStringList();
    QTest::newRow("a template, templates asked")
        << QStringList({"a.wtml"}) << int(WebProject::Templates) << QStringList({"a.wtml"});
    QTest::newRow("a folder named like a page") << QStringList({"dir.wpml/"}) << both << QStringList();
    QTest::newRow("pages and templates")
        << QStringList({"b.wpml", "notes.txt", "a.wtml", "c.wpml"}) << both << QStringList({"a.wtml", "b.wpml", "c.wpml"});
    QTest::newRow("nothing asked") << QStringList({"b.wpml"}) << 0 << QStringList();
    QTest::newRow("a hidden page file") << QStringList({".x.wpml", "b.wpml"}) << both << QStringList({"b.wpml"});
    QTest::newRow("suffixes in capitals, in name order")
        << QStringList({"b.wpml", "A.WPML", "C.Wtml"}) << both << QStringList({"A.WPML", "C.Wtml", "b.wpml"});
    QTest::newRow("a link to a page file and a broken link")
        << QStringList({"b.wpml", "l.wpml>b.wpml", "dead.wpml>gone.wpml"}) << both
        << QStringList({"b.wpml", "l.wpml"});
}

void TestProjectPages::pageFilesFromTheirNames()
{
    QFETCH(QStringList, entries);
    QFETCH(int, mask);
    QFETCH(QStringList, ids);
    Site site;
    for (const QString &entry : entries) {
        if (entry.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(site.pagesFolder() + entry));
        else if (entry.contains(QLatin1Char('>')))
            QVERIFY(QFile::link(entry.section(QLatin1Char('>'), 1), site.pagesFolder() + entry.section(QLatin1Char('>'), 0, 0)));
        else
            QVERIFY(site.writeFile(entry, "<web_page/>"));
    }
    QCOMPARE(pageFileIds(site.project.context(), mask), ids);
    QCOMPARE(hasPageFiles(site.project.context(), mask), !ids.isEmpty());
}

// The open site's pages, asked again after a change made in its folder
// while it is open (by hand, by another program, by the editor): they are
// what the folder holds then, as a listing of the names alone gives them.
void TestProjectPages::pageListFollowsTheFolder_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("nothing") << "nothing" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a page file copied in") << "copied" << QStringList({"a.wtml", "b.wpml", "c.wpml"});
    QTest::newRow("a page file removed") << "removed" << QStringList({"a.wtml"});
    QTest::newRow("a page file renamed") << "renamed" << QStringList({"a.wtml", "d.wpml"});
    QTest::newRow("a page saved again") << "saved" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a page made, then removed") << "made and removed" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a folder named like a page") << "folder" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a hidden page file") << "hidden" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a link to a page file") << "link" << QStringList({"a.wtml", "b.wpml", "l.wpml"});
    QTest::newRow("the pages folder swapped for another") << "pages swapped" << QStringList({"x.wpml"});
    QTest::newRow("the site's folder swapped for another") << "site swapped" << QStringList({"x.wpml"});
    QTest::newRow("the pages folder removed") << "pages removed" << QStringList();
    // Whether a name still reads as a page is asked again only of the
    // names written since: a page out of the cache whose file was not
    // touched stays, one whose file no longer reads goes, one that did not
    // read and was mended comes.
    QTest::newRow("a page out of the cache, its file untouched") << "evicted" << QStringList({"a.wtml", "b.wpml"});
    QTest::newRow("a page file written over with no page, out of the cache")
        << "spoilt in place" << QStringList({"a.wtml"});
    QTest::newRow("a page file replaced by no page, out of the cache")
        << "spoilt by a rename" << QStringList({"a.wtml"});
    QTest::newRow("a page file that did not read, mended") << "mended" << QStringList({"a.wtml", "b.wpml", "c.wpml"});
}

void TestProjectPages::pageListFollowsTheFolder()
{
    QFETCH(QString, change);
    QFETCH(QStringList, ids);
    Site site;
    QVERIFY(site.writePage("b.wpml"));
    QVERIFY(site.writePage("a.wtml"));
    if (change == "mended")
        QVERIFY(site.writeFile("c.wpml", "<web_page><oops"));
    const int both = WebProject::Pages | WebProject::Templates;
    QCOMPARE(site.project.pageIds(both), QStringList({"a.wtml", "b.wpml"}));
    // Asked twice, so that what is asked after the change starts from a
    // list kept.
    QCOMPARE(site.project.pageIds(both), QStringList({"a.wtml", "b.wpml"}));
    const QString pages = site.pagesFolder();
    const QString root = site.dir.path();
    QTemporaryDir aside;
    // Another folder at the same path, holding one page (a copy of the
    // page moved away to from).
    const auto otherPagesFolder = [&](const QString &from) {
        return QDir().mkpath(pages) && QFile::copy(from + "/b.wpml", pages + "x.wpml");
    };
    if (change == "copied") {
        QVERIFY(QFile::copy(pages + "b.wpml", pages + "c.wpml"));
    } else if (change == "removed") {
        QVERIFY(QFile::remove(pages + "b.wpml"));
    } else if (change == "renamed") {
        QVERIFY(QFile::rename(pages + "b.wpml", pages + "d.wpml"));
    } else if (change == "saved") {
        QVERIFY(site.project.savePage(QStringLiteral("b.wpml")));
    } else if (change == "made and removed") {
        QVERIFY(QFile::copy(pages + "b.wpml", pages + "c.wpml"));
        QVERIFY(QFile::remove(pages + "c.wpml"));
    } else if (change == "folder") {
        QVERIFY(QDir().mkpath(pages + "dir.wpml"));
    } else if (change == "hidden") {
        QVERIFY(QFile::copy(pages + "b.wpml", pages + ".h.wpml"));
    } else if (change == "link") {
        QVERIFY(QFile::link("b.wpml", pages + "l.wpml"));
    } else if (change == "pages swapped") {
        QVERIFY(QDir().rename(pages, aside.path() + "/old"));
        QVERIFY(otherPagesFolder(aside.path() + "/old"));
    } else if (change == "site swapped") {
        // What a restore does: the site's folder, not its pages folder,
        // moves away, and a whole other stands in its place.
        QVERIFY(QDir().rename(root, aside.path() + "/site"));
        QVERIFY(otherPagesFolder(aside.path() + "/site/web_pages"));
    } else if (change == "pages removed") {
        QVERIFY(QDir().rename(pages, aside.path() + "/old"));
    } else if (change == "evicted") {
        QVERIFY(site.project.pageCache().remove("b.wpml"));
    } else if (change == "spoilt in place") {
        QVERIFY(site.project.pageCache().remove("b.wpml"));
        QVERIFY(site.writeFile("b.wpml", "<web_page><oops"));
    } else if (change == "spoilt by a rename") {
        QVERIFY(site.project.pageCache().remove("b.wpml"));
        QSaveFile file(pages + "b.wpml");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<web_page><oops");
        QVERIFY(file.commit());
    } else if (change == "mended") {
        QVERIFY(site.writePage("c.wpml"));
    }
    QCOMPARE(site.project.pageIds(both), ids);
    // A spoilt file keeps its name in the folder; it only reads as no page.
    QCOMPARE(pageFileIds(site.project.context(), both),
             change.startsWith("spoilt") ? QStringList({"a.wtml", "b.wpml"}) : ids);
    // Asked again, unchanged.
    QCOMPARE(site.project.pageIds(both), ids);
    QStringList pagesOnly = ids.filter(QStringLiteral(".wpml"));
    QCOMPARE(site.project.pageIds(WebProject::Pages), pagesOnly);
}

void TestProjectPages::unsafeIdsAreRefused_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("parent") << "../web_project.wpml";
    QTest::newRow("sub-folder") << "snaps/x.wpml";
    QTest::newRow("backslash") << "a\\b.wpml";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("program file") << "$virtual_dir_vdir_pages.xml";
    QTest::newRow("empty") << "";
}

void TestProjectPages::unsafeIdsAreRefused()
{
    QFETCH(QString, id);
    Site site;
    QString error;
    QVERIFY(!site.project.page(id, true, &error));
    QVERIFY(!error.isEmpty() || id.isEmpty());
    QVERIFY(!site.project.page(id, false, &error));
    QVERIFY(!site.project.openPage(id, true));
    QVERIFY(site.project.deletePage(id, true).isEmpty());
}

void TestProjectPages::newPagesAreNumbered()
{
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "3.wpml"})
        QVERIFY(site.writePage(id));
    QSignalSpy created(&site.project, &WebProject::sig_new_page);
    QCOMPARE(site.project.createPage(false, false), QStringLiteral("2.wpml"));
    QCOMPARE(site.project.createPage(true, false), QStringLiteral("0.wtml"));
    QCOMPARE(created.count(), 2);
    QVERIFY(QFile::exists(site.pagesFolder() + "2.wpml"));
    // The site's own file follows from the writer in the background.
    QTRY_VERIFY(QFile::exists(site.dir.filePath("web_project.xml")));
    QVERIFY(site.project.currentPageId().isEmpty());

    // The next numbers follow; an erased page's number is given again, a
    // file put there meanwhile is passed over.
    QCOMPARE(site.project.createPage(false, false), QStringLiteral("4.wpml"));
    QVERIFY(site.writePage("5.wpml"));
    QCOMPARE(site.project.createPage(false, false), QStringLiteral("6.wpml"));
    QVERIFY(site.project.deletePage("1.wpml", true) != QStringLiteral("1.wpml"));
    QVERIFY(!QFile::exists(site.pagesFolder() + "1.wpml"));
    QCOMPARE(site.project.createPage(false, false), QStringLiteral("1.wpml"));
    QCOMPARE(site.project.createPage(false, false), QStringLiteral("7.wpml"));
    QCOMPARE(site.project.createPage(true, false), QStringLiteral("1.wtml"));
    QCOMPARE(created.count(), 7);
}

void TestProjectPages::refusedCreationLeavesNothing()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.project.openPage("0.wpml", true));
    connect(&site.project, &WebProject::sig_create_new_page, this,
            [](WebPageData *, bool, bool &accept) { accept = false; }, Qt::DirectConnection);
    QCOMPARE(site.project.createPage(false, true), QString());
    QCOMPARE(site.project.duplicatePage("0.wpml"), QString());
    QVERIFY(!site.project.pageCache().contains("1.wpml"));
    QVERIFY(!QFile::exists(site.pagesFolder() + "1.wpml"));
    QCOMPARE(site.project.currentPageId(), QStringLiteral("0.wpml"));
}

void TestProjectPages::workerTurnsEndInAnyOrder_data()
{
    QTest::addColumn<bool>("firstBegunEndsFirst");
    QTest::newRow("the first begun ends first") << true;
    QTest::newRow("the last begun ends first") << false;
}

// Two workers have the site at once (an opening's loader, a publication):
// the site stays deaf to its signals while either runs, hears them again
// once both have ended, whatever their order, and what waited for the turns
// runs once both are over.
void TestProjectPages::workerTurnsEndInAnyOrder()
{
    QFETCH(bool, firstBegunEndsFirst);
    QObject site;
    QPointer<SiteWorkerTurn> loader = SiteWorkerTurn::begin(site);
    QPointer<SiteWorkerTurn> publication = SiteWorkerTurn::begin(site);
    int told = 0;
    QVERIFY(SiteWorkerTurn::actAfter(site, &site, [&told] { ++told; }));
    SiteWorkerTurn::end(firstBegunEndsFirst ? loader : publication);
    QVERIFY(site.signalsBlocked());
    QCoreApplication::processEvents();
    QCOMPARE(told, 0);
    SiteWorkerTurn::end(firstBegunEndsFirst ? publication : loader);
    QVERIFY(!site.signalsBlocked());
    QVERIFY(!SiteWorkerTurn::of(site));
    QTRY_COMPARE(told, 1);
}

void TestProjectPages::openingPages()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writeFile("bad.wpml", "<web_page>"));
    QSignalSpy loaded(&site.project, &WebProject::sig_page_loaded);
    QSignalSpy reading(&site.project, &WebProject::sig_reading_page);
    QSignalSpy errorReading(&site.project, &WebProject::sig_error_reading_page);
    QSignalSpy errors(&site.project, &WebProject::sig_error_occured);

    QVERIFY(site.project.openPage("0.wpml", true));
    QCOMPARE(reading.count(), 1);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(site.project.pageHistory().entries(), QStringList({"0.wpml"}));
    // Opening the current page again does nothing.
    QVERIFY(!site.project.openPage("0.wpml", true));
    QCOMPARE(loaded.count(), 1);

    QVERIFY(!site.project.openPage("bad.wpml", true));
    QCOMPARE(errorReading.count(), 1);
    QCOMPARE(errors.count(), 1);
    // Named as the user knows it, its file told beside; the parser's own
    // English words ("Premature end of document") stay in the log.
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error opening page bad<br>bad.wpml"));
    QCOMPARE(site.project.currentPageId(), QStringLiteral("bad.wpml"));
    QVERIFY(!site.project.syncCurrentPage());
    QVERIFY(!site.project.currentPageCopy());
}

void TestProjectPages::closingQuestion()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("1.wpml"));
    QVERIFY(site.project.openPage("0.wpml", true));
    bool refuse = true;
    bool saveAsked = false;
    connect(&site.project, &WebProject::sig_ConfirmationClosingCurrentPage, this,
            [&](bool &accept, bool &save) {
                accept = !refuse;
                save = saveAsked;
            }, Qt::DirectConnection);
    QSignalSpy loaded(&site.project, &WebProject::sig_page_loaded);
    QSignalSpy saved(&site.project, &WebProject::sig_page_saved);

    QVERIFY(!site.project.openPage("1.wpml", true));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), QStringLiteral("0.wpml"));
    QCOMPARE(site.project.currentPageId(), QStringLiteral("0.wpml"));
    // Opening another site is refused the same way: the old site stays open.
    QVERIFY(!site.project.open(site.dir.path(), true));
    QVERIFY(site.project.hasOpenSite());

    refuse = false;
    saveAsked = true;
    QVERIFY(site.project.openPage("1.wpml", true));
    // The page's file is written in the background.
    site.project.waitForPageWrites();
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("0.wpml"));

    bool accepted = false;
    site.project.closeCurrentPage(0, accepted); // mode 0 neither asks nor saves
    QVERIFY(accepted);
    QCOMPARE(saved.count(), 1);
    QVERIFY(site.project.currentPageId().isEmpty());
}

// A page not read yet is read by a worker and opens once read; whatever is
// asked meanwhile has the last word, and a page read for nothing opens
// nowhere. The pages tell which pages opened, in order.
void TestProjectPages::openingInTheBackground_data()
{
    QTest::addColumn<OpeningSteps>("steps");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("history");
    QTest::newRow("a page not read yet opens once read") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        QCOMPARE(site.project.pageBeingRead(), QStringLiteral("1.wpml"));
        QCOMPARE(site.project.currentPageId(), QStringLiteral("0.wpml"));
        QTRY_COMPARE(site.project.currentPageId(), QStringLiteral("1.wpml"));
        QVERIFY(site.project.pageBeingRead().isEmpty());
        QVERIFY(site.project.pageCache().contains("1.wpml"));
    }) << QStringList{"1.wpml"} << QStringList{"0.wpml", "1.wpml"};
    QTest::newRow("a page read already opens at once") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.sharedPage("2.wpml"));
        QVERIFY(site.project.openPageInBackground("2.wpml", false));
        QCOMPARE(site.project.currentPageId(), QStringLiteral("2.wpml"));
    }) << QStringList{"2.wpml"} << QStringList{"0.wpml"};
    QTest::newRow("an opening meanwhile has the last word") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        QVERIFY(site.project.openPage("2.wpml", true));
        openInBackground(site, "3.wpml");
    }) << QStringList{"2.wpml", "3.wpml"} << QStringList{"0.wpml", "2.wpml", "3.wpml"};
    QTest::newRow("a second page asked replaces the first") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        openInBackground(site, "3.wpml");
    }) << QStringList{"3.wpml"} << QStringList{"0.wpml", "3.wpml"};
    QTest::newRow("back to the page shown, nothing opens") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        QVERIFY(!site.project.openPageInBackground("0.wpml", true));
        QVERIFY(site.project.pageBeingRead().isEmpty());
        openInBackground(site, "3.wpml");
    }) << QStringList{"3.wpml"} << QStringList{"0.wpml", "3.wpml"};
    QTest::newRow("a page deleted while read does not come back") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        QVERIFY(site.project.deletePage("1.wpml", true) != QStringLiteral("1.wpml"));
        openInBackground(site, "3.wpml");
        QVERIFY(!site.project.pageCache().contains("1.wpml"));
        QVERIFY(!QFile::exists(site.pagesFolder() + "1.wpml"));
    }) << QStringList{"3.wpml"} << QStringList{"0.wpml", "3.wpml"};
    QTest::newRow("a damaged page is told as a page opened at once") << OpeningSteps([](Site &site) {
        QSignalSpy errorReading(&site.project, &WebProject::sig_error_reading_page);
        QSignalSpy errors(&site.project, &WebProject::sig_error_occured);
        QVERIFY(site.project.openPageInBackground("bad.wpml", true));
        QTRY_COMPARE(errorReading.count(), 1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Error opening page bad<br>bad.wpml"));
        QCOMPARE(site.project.currentPageId(), QStringLiteral("bad.wpml"));
        QVERIFY(!site.project.pageCache().contains("bad.wpml"));
    }) << QStringList{} << QStringList{"0.wpml"};
    QTest::newRow("a site closed meanwhile opens nothing") << OpeningSteps([](Site &site) {
        QVERIFY(site.project.openPageInBackground("1.wpml", true));
        QVERIFY(site.project.closeProject(0));
        QVERIFY(site.project.pageBeingRead().isEmpty());
        QVERIFY(site.project.open(site.dir.path(), true));
        openInBackground(site, "3.wpml");
    }) << QStringList{"3.wpml"} << QStringList{"3.wpml"};
}

void TestProjectPages::openingInTheBackground()
{
    QFETCH(OpeningSteps, steps);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, history);
    Site site;
    for (const QString id : {"0", "1", "2", "3"})
        QVERIFY(site.writePage(id + ".wpml", QString(), "named_" + id));
    QVERIFY(site.writeFile("bad.wpml", "<web_page>"));
    QVERIFY(site.project.openPage("0.wpml", true));
    QVERIFY(!site.project.pageCache().contains("1.wpml"));
    QSignalSpy loaded(&site.project, &WebProject::sig_page_loaded);
    steps(site);
    if (QTest::currentTestFailed())
        return;
    QStringList ids;
    for (const QList<QVariant> &signal : std::as_const(loaded))
        ids << signal.at(0).toString();
    QCOMPARE(ids, opened);
    QCOMPARE(site.project.pageHistory().entries(), history);
    // The page shown is the page its file holds.
    if (!opened.isEmpty()) {
        const std::shared_ptr<WebPageData> shown = site.project.sharedPage(opened.last());
        QVERIFY(shown);
        QCOMPARE(shown->customPageName(), QStringLiteral("named_") + opened.last().section('.', 0, 0));
    }
}

void TestProjectPages::currentPageIsHeldWhileOtherPagesComeAndGo()
{
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml", "3.wpml"})
        QVERIFY(site.writePage(id));
    QVERIFY(site.project.openPage("1.wpml", true));
    WebPageData *current = site.project.syncCurrentPage();
    QVERIFY(current);
    site.project.pageCache().setMaxCost(1);
    QCOMPARE(site.project.pageIds(WebProject::Pages).size(), 4);
    // Still the one object of its id: what the page view edits is what is saved.
    QCOMPARE(site.project.page("1.wpml", true), current);
    QCOMPARE(site.project.syncCurrentPage(), current);
    QVERIFY(site.project.savePage(QString()));
}

void TestProjectPages::duplicateDropsTheCustomName()
{
    Site site;
    QVERIFY(site.writePage("0.wpml", QString(), "about.php"));
    const QString copy = site.project.duplicatePage("0.wpml");
    QCOMPARE(copy, QStringLiteral("1.wpml"));
    WebPageData *page = site.project.page(copy, true);
    QVERIFY(page);
    QVERIFY(page->customPageName().isEmpty());
    QCOMPARE(site.project.pageHtmlFileName(*page, QString()), QStringLiteral("tmsrl_1.html"));
    QCOMPARE(site.project.duplicatePage("missing.wpml"), QString());
}

void TestProjectPages::erasingTheCurrentPage()
{
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writePage(id));
    QVERIFY(site.project.openPage("2.wpml", true));
    QVERIFY(site.project.openPage("1.wpml", true));
    QSignalSpy deleted(&site.project, &WebProject::sig_delete_page);

    QCOMPARE(site.project.erasePage(site.project.page("1.wpml", true), true), QStringLiteral("2.wpml"));
    QVERIFY(site.project.currentPageId().isEmpty());
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0), QVariantList({"1.wpml", "2.wpml"}));
    QVERIFY(!QFile::exists(site.pagesFolder() + "1.wpml"));
    QVERIFY(!site.project.pageCache().contains("1.wpml"));

    // Without history the first other page comes next; a refusal keeps the page.
    site.project.pageHistory().clear();
    connect(&site.project, &WebProject::sig_ConfirmationDeletePage, this,
            [](const QString &, bool &accept) { accept = false; }, Qt::DirectConnection);
    QCOMPARE(site.project.erasePage(site.project.page("2.wpml", true), false), QStringLiteral("2.wpml"));
    QVERIFY(QFile::exists(site.pagesFolder() + "2.wpml"));
    QCOMPARE(site.project.erasePage(site.project.page("2.wpml", true), true), QStringLiteral("0.wpml"));
    QCOMPARE(site.project.erasePage(nullptr, true), QString());
}

void TestProjectPages::deletionChecks()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("t.wtml"));
    QSignalSpy warnings(&site.project, &WebProject::sig_sendWarning);
    site.project.context().setHomePage("0.wpml");
    // The only page, and the home page, stay without a word.
    QCOMPARE(site.project.deletePage("0.wpml", true), QStringLiteral("0.wpml"));
    QVERIFY(site.writePage("1.wpml", "t.wtml"));
    QVERIFY(site.writePage("2.wpml"));
    QCOMPARE(site.project.deletePage("0.wpml", true), QStringLiteral("0.wpml"));
    QCOMPARE(warnings.count(), 0);
    // A template in use stays, with a warning.
    QCOMPARE(site.project.deletePage("t.wtml", true), QStringLiteral("t.wtml"));
    QCOMPARE(warnings.count(), 1);
    QCOMPARE(warnings.at(0).at(1).toString(), QStringLiteral("page_referenced_in_site"));
    QVERIFY(site.project.pageReferencedElsewhere("t.wtml"));
    // A page nobody uses goes.
    QCOMPARE(site.project.deletePage("2.wpml", true), QStringLiteral("0.wpml"));
    QVERIFY(!QFile::exists(site.pagesFolder() + "2.wpml"));
    QCOMPARE(site.project.deletePage("", true), QString());
    QCOMPARE(site.project.deletePage("gone.wpml", true), QString());
}

void TestProjectPages::lastReadablePageStays_data()
{
    QTest::addColumn<QStringList>("others"); // pages besides "a.wpml", none the home page
    QTest::addColumn<QStringList>("gone"); // of them, the files removed behind the site's back
    QTest::addColumn<bool>("deleted");
    QTest::newRow("the only page") << QStringList{} << QStringList{} << false;
    QTest::newRow("the other page's file went meanwhile") << QStringList{"b.wpml"} << QStringList{"b.wpml"} << false;
    QTest::newRow("one of two others went") << QStringList{"b.wpml", "c.wpml"} << QStringList{"b.wpml"} << true;
    QTest::newRow("another page reads") << QStringList{"b.wpml"} << QStringList{} << true;
}

// A site keeps at least one page that reads: the last one is not deleted,
// even when other pages were known to the site and their files are gone.
void TestProjectPages::lastReadablePageStays()
{
    QFETCH(QStringList, others);
    QFETCH(QStringList, gone);
    QFETCH(bool, deleted);
    Site site;
    QVERIFY(site.writePage("a.wpml"));
    for (const QString &id : std::as_const(others))
        QVERIFY(site.writePage(id));
    site.project.updateReferences(false);
    for (const QString &id : std::as_const(gone))
        QVERIFY(QFile::remove(site.pagesFolder() + id));
    const QString shown = site.project.deletePage("a.wpml", true);
    QCOMPARE(shown != QStringLiteral("a.wpml"), deleted);
    QCOMPARE(QFile::exists(site.pagesFolder() + "a.wpml"), !deleted);
    if (deleted)
        QVERIFY(QFile::exists(site.pagesFolder() + shown));
}

// Which pages use a master page or footer page, asked after the site files
// were brought in step and the site then changed in the ways the editor
// changes it: the answer is the one a look at every page gives.
void TestProjectPages::usersFollowTheChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("users");
    QTest::newRow("nothing changed") << "" << QStringList{"a.wpml", "m.wtml"};
    QTest::newRow("a page takes the master page") << "b master" << QStringList{"a.wpml", "b.wpml", "m.wtml"};
    QTest::newRow("a page takes it as footer") << "b footer" << QStringList{"a.wpml", "b.wpml", "m.wtml"};
    QTest::newRow("a page leaves it") << "a none" << QStringList{"m.wtml"};
    QTest::newRow("open page takes it, unsaved") << "b open" << QStringList{"a.wpml", "b.wpml", "m.wtml"};
    QTest::newRow("a page using it erased") << "a erased" << QStringList{"m.wtml"};
    QTest::newRow("a new page takes it") << "new" << QStringList{"new", "a.wpml", "m.wtml"};
}

void TestProjectPages::usersFollowTheChanges()
{
    QFETCH(QString, change);
    QFETCH(QStringList, users);
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("t.wtml"));
    QVERIFY(site.writePage("a.wpml", "t.wtml"));
    QVERIFY(site.writePage("b.wpml"));
    QVERIFY(site.writePage("m.wtml", QString(), QString(), "t.wtml"));
    site.project.context().setHomePage("0.wpml");
    site.project.updateSiteFiles();

    const QString id = change.section(' ', 0, 0) + ".wpml";
    const QString how = change.section(' ', 1);
    if (how == "erased") {
        QCOMPARE(site.project.erasePage(site.project.page(id, true), true), QStringLiteral("0.wpml"));
    } else if (change == "new") {
        const QString created = site.project.createPage(false, false);
        QVERIFY(!created.isEmpty());
        users.replace(0, created);
        users.sort();
        site.project.page(created, true)->pageProperties().setTemplateName("t.wtml");
        QVERIFY(site.project.savePage(created));
    } else if (!change.isEmpty()) {
        WebPageData *page = site.project.page(id, true);
        QVERIFY(page);
        if (how == "open")
            QVERIFY(site.project.openPage(id, true));
        page->pageProperties().setTemplateName(how == "master" || how == "open" ? "t.wtml" : "");
        page->pageProperties().setPageFooter(how == "footer" ? "t.wtml" : "");
        if (how != "open")
            QVERIFY(site.project.savePage(id));
    }
    QCOMPARE(site.project.pagesUsing("t.wtml"), users);
    // What a look at every page finds.
    ElementReference target(QStringLiteral("t.wtml"));
    ProjectVisitor visitor(ProjectVisitor::FindReferences);
    visitor.setElement(&target);
    site.project.collectPages(&visitor);
    QStringList found = visitor.results();
    found.removeAll("t.wtml");
    QCOMPARE(found, users);
    QCOMPARE(site.project.deletePage("t.wtml", true), QStringLiteral("t.wtml"));
    QVERIFY(QFile::exists(site.pagesFolder() + "t.wtml"));
}

void TestProjectPages::templateResavesItsPages()
{
    // T is used by P and by template U; U by Q and template V; V by W.
    Site site;
    QVERIFY(site.writePage("t.wtml"));
    QVERIFY(site.writePage("p.wpml", "t.wtml"));
    QVERIFY(site.writePage("u.wtml", "t.wtml"));
    QVERIFY(site.writePage("q.wpml", "u.wtml"));
    QVERIFY(site.writePage("v.wtml", "u.wtml"));
    QVERIFY(site.writePage("w.wpml", "v.wtml"));
    QMap<QString, QString> before;
    for (const QString &id : site.project.pageIds(WebProject::Pages | WebProject::Templates))
        before[id] = site.stampOf(id);
    QSignalSpy saved(&site.project, &WebProject::sig_page_saved);
    QVERIFY(site.project.savePage(QStringLiteral("t.wtml")));
    QCOMPARE(saved.count(), 1);
    for (const char *changed : {"p.wpml", "u.wtml", "q.wpml", "v.wtml"})
        QVERIFY2(site.stampOf(changed) != before[changed], changed);
    QCOMPARE(site.stampOf("w.wpml"), before["w.wpml"]);
}

void TestProjectPages::chainsThatLoopEnd_data()
{
    QTest::addColumn<bool>("footers");
    QTest::newRow("templates built on each other") << false;
    QTest::newRow("footer pages of each other") << true;
}

void TestProjectPages::chainsThatLoopEnd()
{
    QFETCH(bool, footers);
    Site site;
    if (footers) {
        QVERIFY(site.writePage("a.wtml", QString(), QString(), "b.wtml"));
        QVERIFY(site.writePage("b.wtml", QString(), QString(), "a.wtml"));
    } else {
        QVERIFY(site.writePage("a.wtml", "b.wtml"));
        QVERIFY(site.writePage("b.wtml", "a.wtml"));
    }
    QVERIFY(site.writePage("0.wpml", "a.wtml"));
    QCOMPARE(site.project.pageIds(WebProject::Pages | WebProject::Templates).size(), 3);
    const QString before = site.stampOf("0.wpml");
    QVERIFY(site.project.savePage(QStringLiteral("a.wtml")));
    QVERIFY(site.stampOf("0.wpml") != before);
    QVERIFY(site.project.openPage("0.wpml", true));
    QVERIFY(site.project.savePage(QString()));
}

void TestProjectPages::protectedPagesResaved()
{
    Site site;
    site.project.generalSettings().setAccessPassword("pw");
    QVERIFY(site.writePage("0.wpml", QString(), QString(), QString(), true));
    QVERIFY(site.writePage("1.wpml", QString(), QString(), QString(), true));
    QVERIFY(site.writePage("2.wpml"));
    site.project.context().setHomePage("0.wpml");
    QVERIFY(site.project.openPage("1.wpml", true));
    QCOMPARE(site.project.pageIds(WebProject::Pages).size(), 3);
    // Stale files on disk tell which pages were written again (the cache
    // still holds all three).
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writeFile(id, "stale"));
    const QString home = site.project.context().homePage().synchroModification();
    site.project.resaveProtectedPages();
    auto rewritten = [&](const char *id) {
        QFile file(site.pagesFolder() + id);
        return file.open(QIODevice::ReadOnly) && file.readAll() != "stale";
    };
    QVERIFY(rewritten("0.wpml"));
    QVERIFY(!rewritten("1.wpml")); // the current page is left alone
    QVERIFY(!rewritten("2.wpml")); // not protected
    QVERIFY(site.project.context().homePage().synchroModification() != home);
}

void TestProjectPages::engineUpgradeRebuildsPages()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("1.wpml"));
    QCOMPARE(site.project.webEngineVersion(), 0);
    const QString first = site.stampOf("0.wpml");
    const QString second = site.stampOf("1.wpml");
    QVERIFY(site.project.checkVersions());
    QVERIFY(site.stampOf("0.wpml") != first);
    QVERIFY(site.stampOf("1.wpml") != second);
    QCOMPARE(site.project.webEngineVersion(), WebProject::currentWebEngineVersion);
}

void TestProjectPages::screenshotOfTheHomePage()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    site.project.context().setHomePage("0.wpml");
    QImage snapshot(400, 200, QImage::Format_RGB32);
    snapshot.fill(Qt::darkGreen);
    QDir().mkpath(site.project.context().snapshotsFolder());
    QVERIFY(snapshot.save(site.project.context().snapshotsFolder() + "0_wpml_snap.png"));
    const QString screenshot = site.dir.filePath("screenshot/ascreen.jpg");

    site.project.generalSettings().screenshotEnabled = false;
    QVERIFY(site.project.save());
    QVERIFY(!QFile::exists(screenshot));
    site.project.generalSettings().screenshotEnabled = true;
    QVERIFY(site.project.save());
    const QImage written(screenshot, "JPEG");
    QCOMPARE(written.size(), QSize(120, 60));
}

void TestProjectPages::currentPageCopyIsTheCallers()
{
    Site site;
    QVERIFY(site.writePage("0.wpml", QString(), "start"));
    QVERIFY(!site.project.currentPageCopy());
    QVERIFY(site.project.openPage("0.wpml", true));
    QList<std::pair<WebPageData *, bool>> handed;
    connect(&site.project, &WebProject::sig_saving_page, this,
            [&](WebPageData *page, bool reset) { handed.append({page, reset}); },
            Qt::DirectConnection);
    std::unique_ptr<WebPageData> copy = site.project.currentPageCopy();
    QVERIFY(copy);
    QVERIFY(copy.get() != site.project.page("0.wpml", true));
    QCOMPARE(copy->customPageName(), QStringLiteral("start"));
    QCOMPARE(handed.size(), 1);
    QCOMPARE(handed.at(0).first, copy.get());
    QVERIFY(!handed.at(0).second);
    QCOMPARE(site.project.syncCurrentPage(), site.project.page("0.wpml", true));
    QVERIFY(handed.at(1).second);
}

void TestProjectPages::rebuildRenewsEveryPage()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("1.wpml"));
    QVERIFY(site.writePage("t.wtml"));
    site.project.context().setHomePage("0.wpml");
    const QString home = site.project.context().homePage().synchroModification();
    QVERIFY(site.project.openPage("1.wpml", true));
    const QString current = site.stampOf("1.wpml");
    const QString templ = site.stampOf("t.wtml");
    const QString first = site.stampOf("0.wpml");
    site.project.rebuildPages(false);
    QVERIFY(site.stampOf("0.wpml") != first);
    QCOMPARE(site.stampOf("1.wpml"), current);
    QCOMPARE(site.stampOf("t.wtml"), templ);
    QVERIFY(site.project.context().homePage().synchroModification() != home);
    site.project.rebuildPages(true);
    QVERIFY(site.stampOf("1.wpml") != current);
}

void TestProjectPages::htmlFileNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("customName");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("home, main language") << "0.wpml" << "" << "fr" << "index.html";
    QTest::newRow("home, later language") << "0.wpml" << "" << "@lng@" << "index@lng@.html";
    QTest::newRow("home, other language") << "0.wpml" << "" << "en" << "tmsrl_0_en.html";
    QTest::newRow("page, other language") << "7.wpml" << "" << "en" << "tmsrl_7_en.html";
    QTest::newRow("page, main language") << "7.wpml" << "" << "fr" << "tmsrl_7.html";
    QTest::newRow("page, no language") << "7.wpml" << "" << "" << "tmsrl_7.html";
    QTest::newRow("page, later language") << "7.wpml" << "" << "@lng@" << "tmsrl_7@lng@.html";
    QTest::newRow("custom name") << "7.wpml" << "about.php" << "en" << "about_en.html";
}

void TestProjectPages::htmlFileNames()
{
    QFETCH(QString, id);
    QFETCH(QString, customName);
    QFETCH(QString, language);
    QFETCH(QString, fileName);
    Site site;
    site.project.languages().setMultilanguage(true);
    site.project.languages().setLanguages({"fr", "en"});
    site.project.context().setHomePage("0.wpml");
    WebPageData page(&site.project, id);
    page.pageProperties().setCustomPageName(customName);
    QVERIFY(page.save());
    QCOMPARE(site.project.pageHtmlFileName(page, language), fileName);
    QCOMPARE(page.htmlFileName(language), fileName);
}

void TestProjectPages::customNameIsOnePlainUniqueName_data()
{
    // A custom page name read from a page file becomes a file name, a part of
    // URLs and a text in scripts. The site has "3.wpml" named "taken",
    // "5.wpml" without a custom name and "0.wpml" as home page; the names are
    // those of page "7.wpml".
    QTest::addColumn<QString>("customName");
    QTest::addColumn<QString>("main");  // in the site's first language
    QTest::addColumn<QString>("other"); // in its second
    const QString own = "tmsrl_7.html";
    const QString ownOther = "tmsrl_7_en.html";
    QTest::newRow("plain name") << "about-us_2" << "about-us_2.html" << "about-us_2_en.html";
    QTest::newRow("extension is cut") << "about.php" << "about.html" << "about_en.html";
    QTest::newRow("its own file name") << "tmsrl_7" << own << ownOther;
    QTest::newRow("sub folders") << "sub/dir/name" << own << ownOther;
    QTest::newRow("absolute") << "/abs/olute" << own << ownOther;
    QTest::newRow("parent folder") << "../up" << own << ownOther;
    QTest::newRow("backslash") << "a\\b" << own << ownOther;
    QTest::newRow("double quote") << "a\"b" << own << ownOther;
    QTest::newRow("single quote") << "it's" << own << ownOther;
    QTest::newRow("script end") << "</script>" << own << ownOther;
    QTest::newRow("blank") << "a b" << own << ownOther;
    QTest::newRow("letter beyond ASCII") << "caf\u00e9" << own << ownOther;
    QTest::newRow("name of an earlier page") << "taken" << own << ownOther;
    QTest::newRow("same name in other case") << "TAKEN" << own << ownOther;
    QTest::newRow("own file of another page") << "tmsrl_5" << own << ownOther;
    QTest::newRow("home page file") << "index" << own << ownOther;
    // One file name in two languages: "taken" in English is "taken_en".
    QTest::newRow("an earlier name in the other language") << "taken_en" << own << ownOther;
    QTest::newRow("own file of another page in the other language") << "tmsrl_5_en" << own << ownOther;
    QTest::newRow("suffix alone is a name") << "en" << "en.html" << "en_en.html";
}

void TestProjectPages::customNameIsOnePlainUniqueName()
{
    QFETCH(QString, customName);
    QFETCH(QString, main);
    QFETCH(QString, other);
    Site site;
    site.project.languages().setMultilanguage(true);
    site.project.languages().setLanguages({"fr", "en"});
    site.project.context().setHomePage("0.wpml");
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("3.wpml", QString(), "taken"));
    QVERIFY(site.writePage("5.wpml"));
    if (main.startsWith("tmsrl_") && customName != "tmsrl_7")
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("custom name .* of page 7\\.wpml"));
    WebPageData page(&site.project, "7.wpml");
    page.pageProperties().setCustomPageName(customName);
    QVERIFY(page.save());
    QCOMPARE(page.htmlFileName("fr"), main);
    QCOMPARE(page.htmlFileName("en"), other);

    // The page that had the name first keeps it; a later one with the same
    // name does not get it.
    QCOMPARE(site.project.page("3.wpml", true)->htmlFileName("fr"), QStringLiteral("taken.html"));
}

void TestProjectPages::fileNamesAskedWhilePagesAreSaved()
{
    // A publication's worker asks for the pages' file names while the user
    // goes on saving pages, each save of a new page renewing the names the
    // pages may take. Midway a saved page takes the name page 7 asks for:
    // from then on page 7 keeps its own file name. Every answer is one of
    // the two, and once the new one is given the old one never comes back.
    Site site;
    const QString own = QStringLiteral("tmsrl_7.html");
    const QString named = QStringLiteral("alpha.html");
    WebPageData asking(&site.project, "7.wpml");
    asking.pageProperties().setCustomPageName("alpha");
    QVERIFY(asking.save());
    QCOMPARE(site.project.pageHtmlFileName(asking, QString()), named);

    // The refusal is warned of once per renewal of the names: many times here.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(QLatin1String("custom name")))
            previous(type, context, text);
    });

    std::atomic<bool> saving{true};
    QStringList wrong;
    Answers asked;
    bool sawOwn = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        while (saving.load()) {
            const QString answer = site.project.pageHtmlFileName(asking, QString());
            asked.add();
            if (answer == own)
                sawOwn = true;
            else if (answer != named || sawOwn)
                wrong << answer;
        }
    }));
    worker->start();
    const int claimingRound = 60;
    bool allSaved = true;
    for (int round = 0; round < 150; ++round) {
        asked.waitForAnother();
        allSaved = site.writePage(QString::number(100 + round) + ".wpml", QString(),
                                  round == claimingRound ? QStringLiteral("alpha") : QString())
            && allSaved;
    }
    asked.waitForAnother();
    saving = false;
    QVERIFY(worker->wait(60000));
    qInstallMessageHandler(previous);

    QVERIFY(allSaved);
    QVERIFY(asked.count() > 150);
    QCOMPARE(wrong, QStringList());
    QCOMPARE(site.project.pageHtmlFileName(asking, QString()), own);
}

void TestProjectPages::fileNamesAskedWhileAPageIsEdited_data()
{
    // Page 7 was saved as "harbour". While a publication's worker asks for
    // its file names, the user types other names into the page (its
    // properties changed in place, or replaced whole as the page dialog
    // does), and with saveAt >= 0 saves the page at that round with the name
    // it then holds. What is published is the saved page: every answer is
    // the saved name before the save, the new one after it, never another.
    QTest::addColumn<bool>("multilanguage");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("wholeProperties");
    QTest::addColumn<int>("saveAt");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("typed in place") << false << "" << false << -1 << "harbour.html" << "harbour.html";
    QTest::newRow("properties replaced") << false << "" << true << -1 << "harbour.html" << "harbour.html";
    QTest::newRow("second language") << true << "en" << true << -1 << "harbour_en.html" << "harbour_en.html";
    QTest::newRow("saved midway") << false << "" << false << 150 << "harbour.html"
                                  << "quay150xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.html";
    QTest::newRow("saved midway, second language") << true << "en" << true << 150 << "harbour_en.html"
                                                   << "quay150xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx_en.html";
}

void TestProjectPages::fileNamesAskedWhileAPageIsEdited()
{
    QFETCH(bool, multilanguage);
    QFETCH(QString, language);
    QFETCH(bool, wholeProperties);
    QFETCH(int, saveAt);
    QFETCH(QString, before);
    QFETCH(QString, after);
    Site site;
    if (multilanguage) {
        site.project.languages().setMultilanguage(true);
        site.project.languages().setLanguages({"fr", "en"});
    }
    QVERIFY(site.writePage("0.wpml"));
    QVERIFY(site.writePage("7.wpml", QString(), "harbour"));
    site.project.context().setHomePage("0.wpml");
    WebPageData *page = site.project.page("7.wpml", true);
    QVERIFY(page);
    QCOMPARE(page->htmlFileName(language), before);

    std::atomic<bool> editing{true};
    QStringList wrong;
    Answers asked;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        bool sawAfter = false;
        while (editing.load()) {
            for (const QString &answer : {site.project.pageHtmlFileName(*page, language), page->htmlFileName(language)}) {
                asked.add();
                if (answer == after && after != before)
                    sawAfter = true;
                else if (answer != (sawAfter ? after : before))
                    wrong << answer;
            }
        }
    }));
    worker->start();
    // Names of changing lengths: a name read while it is being replaced
    // would come out torn or empty.
    const auto nameOf = [](int round) {
        return QStringLiteral("quay%1").arg(round) + QString(round % 40, QLatin1Char('x'));
    };
    bool saved = true;
    for (int round = 0; round < 400; ++round) {
        asked.waitForAnother();
        if (wholeProperties) {
            PageProperties properties = page->pageProperties();
            properties.setCustomPageName(nameOf(round));
            page->setPageProperties(properties);
        } else {
            page->pageProperties().setCustomPageName(nameOf(round));
        }
        if (round == saveAt)
            saved = page->save();
    }
    asked.waitForAnother();
    editing = false;
    QVERIFY(worker->wait(60000));

    QVERIFY(saved);
    QVERIFY(asked.count() > 400);
    QCOMPARE(wrong, QStringList());
    QCOMPARE(page->htmlFileName(language), after);
}

void TestProjectPages::deletedPageDrawingsGoBeforeTheSiteCloses_data()
{
    // A deleted page's drawings over its templates are removed in the
    // background; the site is then closed at once, and with reopen its
    // folder is replaced as a restore does and the site opened again.
    QTest::addColumn<bool>("reopen");
    QTest::newRow("close") << false;
    QTest::newRow("restore-like reopen") << true;
}

void TestProjectPages::deletedPageDrawingsGoBeforeTheSiteCloses()
{
    QFETCH(bool, reopen);
    const int drawings = 50;
    const auto put = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("png") == 3;
    };
    for (int round = 0; round < 5; ++round) {
        Site site;
        QVERIFY(site.writePage("0.wpml"));
        QVERIFY(site.writePage("2.wpml"));
        QVERIFY(site.writePage("21.wpml"));
        site.project.context().setHomePage("0.wpml");
        const QString snaps = site.project.context().snapshotsFolder();
        QVERIFY(QDir().mkpath(snaps));
        QStringList stale;
        for (int i = 0; i < drawings; ++i)
            stale << QStringLiteral("2_wpml_snap.png_%1-%2").arg(i).arg(round);
        const QStringList kept{"0_wpml_snap.png", "21_wpml_snap.png", "21_wpml_snap.png_a-b", "1_wpml_snap.png_a-b"};
        for (const QString &name : stale + kept + QStringList{"2_wpml_snap.png"})
            QVERIFY(put(snaps + name));

        // Qt's own pool is kept busy, as the window's painting keeps it: a
        // task of the site queued there would wait behind.
        QThreadPool *shared = QThreadPool::globalInstance();
        QSemaphore sharedBusy;
        const int sharedThreads = shared->maxThreadCount();
        for (int i = 0; i < sharedThreads; ++i)
            shared->start([&sharedBusy] { sharedBusy.acquire(); });
        bool sharedFreed = false;
        const auto freeShared = [&] {
            if (!std::exchange(sharedFreed, true))
                sharedBusy.release(sharedThreads);
            return shared->waitForDone(60000);
        };
        const auto freedAtEnd = qScopeGuard(freeShared);

        QCOMPARE(site.project.deletePage("2.wpml", true), QStringLiteral("0.wpml"));
        QVERIFY(site.project.closeProject(0));
        QCOMPARE(site.project.pendingFolderTasks(), 0);
        QStringList left;
        for (const QString &name : stale + QStringList{"2_wpml_snap.png"})
            if (QFile::exists(snaps + name))
                left << name;
        QCOMPARE(left, QStringList());

        if (reopen) {
            // The restored site holds page 2 again, with drawings of its
            // own: nothing of the closed site may reach them.
            QVERIFY(QDir().rename(QDir::cleanPath(snaps), site.dir.filePath("snaps_before_restore")));
            QVERIFY(QDir().mkpath(snaps));
            const QStringList restored{"2_wpml_snap.png", "2_wpml_snap.png_r-s"};
            for (const QString &name : restored + kept)
                QVERIFY(put(snaps + name));
            QVERIFY(site.writePage("2.wpml"));
            QVERIFY(site.project.open(site.dir.path(), false));
            // Whatever any pool of the process still had to do is done.
            QVERIFY(freeShared());
            QVERIFY(QFile::exists(snaps + "2_wpml_snap.png_r-s"));
            QVERIFY(QFile::exists(snaps + "2_wpml_snap.png"));
        }
        QStringList lost;
        for (const QString &name : kept)
            if (!QFile::exists(snaps + name))
                lost << name;
        QCOMPARE(lost, QStringList());
    }
}

void TestProjectPages::homePageCheckedOnSave()
{
    Site site;
    QVERIFY(site.project.save());
    QVERIFY(site.project.context().homePageId().isEmpty()); // no pages: none
    QVERIFY(site.writePage("t.wtml"));
    QVERIFY(site.writePage("5.wpml"));
    QVERIFY(site.writePage("2.wpml"));
    site.project.context().setHomePage("9.wpml"); // deleted meanwhile
    QVERIFY(site.project.save());
    QCOMPARE(site.project.context().homePageId(), QStringLiteral("2.wpml"));
}

void TestProjectPages::siteRoundTrip()
{
    Site site;
    site.project.languages().setMultilanguage(true);
    site.project.languages().setLanguages({"en", "nl"});
    QVERIFY(site.writePage("t.wtml"));
    QVERIFY(site.writePage("0.wpml", "t.wtml", "welcome"));
    QVERIFY(site.writePage("1.wpml"));
    site.project.updateReferences(false);
    // The user's own arrangement of the pages tree.
    VirtualDir *tree = site.project.pagesVirtualDir();
    QVERIFY(tree && tree->removeFile("1.wpml"));
    tree->addFile("Extras/More/1.wpml", "1.wpml", false, 0);
    const QList<VirtualFileEntry> arranged = tree->entries();
    QVERIFY(site.project.save());
    QVERIFY(site.project.closeProject(1));

    WebProject reopened;
    QVERIFY(reopened.open(site.dir.path(), false));
    reopened.updateReferences(false);
    QCOMPARE(reopened.languages().languageCodes(), QStringList({"en", "nl"}));
    QCOMPARE(reopened.pageIds(WebProject::Pages | WebProject::Templates),
             QStringList({"0.wpml", "1.wpml", "t.wtml"}));
    QCOMPARE(reopened.context().homePageId(), QStringLiteral("0.wpml"));
    for (const QString &id : reopened.pageIds(WebProject::Pages | WebProject::Templates)) {
        std::unique_ptr<WebPageData> written = site.project.readPage(id);
        QVERIFY(written);
        QVERIFY2(reopened.page(id, true)->isEqual(*written), qPrintable(id));
    }
    QCOMPARE(reopened.page("0.wpml", true)->pageProperties().templateName(), QStringLiteral("t.wtml"));

    const QList<VirtualFileEntry> entries = reopened.pagesVirtualDir()->entries();
    QCOMPARE(entries.size(), arranged.size());
    for (int i = 0; i < entries.size(); ++i)
        QVERIFY2(entries.at(i).isEqual(arranged.at(i)), qPrintable(arranged.at(i).name()));
    QCOMPARE(reopened.pagesVirtualDir()->entryForFile("1.wpml").virtualPath(),
             QStringLiteral("Extras/More/"));
    QVERIFY(reopened.templatesVirtualDir()->findFile("t.wtml"));
}

QTEST_MAIN(TestProjectPages)
#include "test_project_pages.moc"

void TestProjectPages::savesAfterOpeningLeaveTheRestAlone_data()
{
    QTest::addColumn<bool>("installedRecord");
    QTest::addColumn<QString>("siteVersion");
    QTest::newRow("recorded installation, site of this version") << true << QString("installed");
    QTest::newRow("recorded installation, site of an older version") << true << QString("2.9.1");
    QTest::newRow("recorded installation, site of no known version") << true << QString();
    QTest::newRow("unrecorded installation, site of a known version") << false << QString("2.9.1");
    QTest::newRow("unrecorded installation, site of no known version") << false << QString();
}

// A site that names no version is refreshed whole once, as it opens; after
// that, saving one page (and the project with it, as the editor's Save does)
// leaves the site's other files as they were, with or without a record of
// the installed version.
void TestProjectPages::savesAfterOpeningLeaveTheRestAlone()
{
    QFETCH(bool, installedRecord);
    QFETCH(QString, siteVersion);
    QTemporaryDir emptyData;
    std::optional<DataRootScope> unrecorded;
    if (!installedRecord)
        unrecorded.emplace(emptyData.path());
    QCOMPARE(VersionInfo::installedNumber().isEmpty(), !installedRecord);
    if (siteVersion == QLatin1String("installed"))
        siteVersion = VersionInfo::installedNumber();

    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writePage(QString::fromLatin1(id)));
    site.project.context().setHomePage("0.wpml");
    QVERIFY(site.project.save());
    QVERIFY(site.project.closeProject(0));
    const QString projectPath = site.dir.filePath("web_project.xml");
    QString stored = QString::fromUtf8(bytesOf(projectPath));
    static const QRegularExpression versionElement(QStringLiteral("<version_tamsorel_used[^>]*>"));
    QVERIFY(stored.contains(versionElement));
    stored.replace(versionElement, QStringLiteral("<version_tamsorel_used val=\"%1\"/>").arg(siteVersion));
    // The page engine is current: what is seen here is the version's doing.
    stored.replace(QRegularExpression(QStringLiteral("<version_web_engine[^>]*>")),
                   QStringLiteral("<version_web_engine val=\"%1\"/>").arg(WebProject::currentWebEngineVersion));
    {
        QFile file(projectPath);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write(stored.toUtf8()) > 0);
    }

    QVERIFY(site.project.open(site.dir.path(), false));
    QCOMPARE(site.project.programVersion(), siteVersion);
    const QString idAtOpening = site.project.modificationId();
    // As the loader brings the opened site up to this program.
    site.project.checkVersions();
    QCOMPARE(site.project.modificationId() != idAtOpening, siteVersion.isEmpty());

    QVERIFY(site.project.save());
    const QString preview = site.project.context().previewFolder();
    QVERIFY(QDir().mkpath(preview));
    {
        QFile marker(preview + QStringLiteral("built.html"));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        QVERIFY(marker.write("<p>built</p>") > 0);
    }
    const QByteArray firstBefore = bytesOf(site.pagesFolder() + "0.wpml");
    const QByteArray thirdBefore = bytesOf(site.pagesFolder() + "2.wpml");
    const QString idBefore = site.project.modificationId();

    for (int round = 0; round < 3; ++round) {
        WebPageData *page = site.project.page("1.wpml", true);
        QVERIFY(page);
        page->setUnderConstruction(round % 2 == 0);
        page->setModified();
        QVERIFY(site.project.savePage(QStringLiteral("1.wpml")));
        QVERIFY(site.project.save());
    }
    QCOMPARE(site.project.modificationId(), idBefore);
    QVERIFY2(QFile::exists(preview + QStringLiteral("built.html")), "the built site was thrown away");
    QCOMPARE(bytesOf(site.pagesFolder() + "0.wpml"), firstBefore);
    QCOMPARE(bytesOf(site.pagesFolder() + "2.wpml"), thirdBefore);
    QVERIFY(QString::fromUtf8(bytesOf(projectPath))
                .contains(QStringLiteral("<id_modification val=\"%1\"/>").arg(idBefore)));
}

void TestProjectPages::closingWritesOnlyWhatChanged_data()
{
    QTest::addColumn<bool>("settingChanged");
    QTest::addColumn<bool>("pageRenamed");
    QTest::newRow("nothing changed") << false << false;
    QTest::newRow("a site setting changed") << true << false;
    QTest::newRow("a page renamed in the pages tree") << false << true;
    QTest::newRow("both") << true << true;
}

// Closing a site saves it: the project file and the pages tree's file are
// written when what they hold changed since the site opened, and left as
// they are otherwise (each is a synced write of a file listing the pages,
// felt when the user switches from a large site to another).
void TestProjectPages::closingWritesOnlyWhatChanged()
{
    QFETCH(bool, settingChanged);
    QFETCH(bool, pageRenamed);
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writePage(QString::fromLatin1(id)));
    site.project.context().setHomePage("0.wpml");
    site.project.updateReferences(false);
    // As a site made from a model is refreshed at its first opening.
    site.project.webLibraries()->updateFileList();
    QVERIFY(site.project.save());
    QVERIFY(site.project.closeProject(0));
    const QString projectPath = site.dir.filePath("web_project.xml");
    const QString treePath = site.pagesFolder() + VirtualDir::storeFileName(WebProject::pagesVirtualDirKey);
    QVERIFY(QFile::exists(treePath));

    // As the main window opens a site: its file read, then the loader's
    // references (the trees among them) and its upgrade to this program,
    // saved when it changed anything.
    QVERIFY(site.project.open(site.dir.path(), false));
    site.project.updateReferences(false);
    if (site.project.checkVersions())
        QVERIFY(site.project.save());
    const QString projectBefore = fileIdentity(projectPath);
    const QString treeBefore = fileIdentity(treePath);
    const bool mobile = site.project.generalSettings().hasMobileVersion;
    if (settingChanged)
        site.project.generalSettings().hasMobileVersion = !mobile;
    if (pageRenamed) {
        VirtualDir *node = site.project.pagesVirtualDir()->findFile(QStringLiteral("1.wpml"));
        QVERIFY(node);
        node->setName(QStringLiteral("Contact"));
    }
    QVERIFY(site.project.closeProject(1));
    QCOMPARE(fileIdentity(projectPath) != projectBefore, settingChanged);
    QCOMPARE(fileIdentity(treePath) != treeBefore, pageRenamed);

    // What changed was kept; a second opening and closing writes nothing.
    QVERIFY(site.project.open(site.dir.path(), false));
    site.project.updateReferences(false);
    QVERIFY(!site.project.checkVersions());
    QCOMPARE(site.project.generalSettings().hasMobileVersion, settingChanged ? !mobile : mobile);
    const VirtualDir *node = site.project.pagesVirtualDir()->findFile(QStringLiteral("1.wpml"));
    QVERIFY(node);
    QCOMPARE(node->name() == QLatin1String("Contact"), pageRenamed);
    const QString projectAfter = fileIdentity(projectPath);
    const QString treeAfter = fileIdentity(treePath);
    QVERIFY(site.project.closeProject(1));
    QCOMPARE(fileIdentity(projectPath), projectAfter);
    QCOMPARE(fileIdentity(treePath), treeAfter);
}

void TestProjectPages::newAndDeletedPagesAreStoredAtClose_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("closeMode");
    QTest::newRow("new page, closed without saving") << QStringList{"new page"} << 0;
    QTest::newRow("new master page, closed saving") << QStringList{"new master page"} << 1;
    QTest::newRow("page deleted, closed without saving") << QStringList{"delete 1.wpml"} << 0;
    QTest::newRow("new pages and deletions in a row, closed without saving")
        << QStringList{"new page", "delete 1.wpml", "new page", "delete 3.wpml", "new master page"} << 0;
    QTest::newRow("new page and a deletion, closed saving") << QStringList{"new page", "delete 1.wpml"} << 1;
}

// A new or deleted page leaves the project file and the pages tree's file
// to a writer in the background. Closing right after (with or without the
// save of the close, as when the program quits) finds them written with the
// bytes the last save wrote where it was asked; the site opens again as it
// was left.
void TestProjectPages::newAndDeletedPagesAreStoredAtClose()
{
    QFETCH(QStringList, actions);
    QFETCH(int, closeMode);
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writePage(QString::fromLatin1(id)));
    site.project.context().setHomePage("0.wpml");
    site.project.updateReferences(false);
    QVERIFY(site.project.save());
    const QString projectPath = site.dir.filePath("web_project.xml");
    const QString treePath = site.pagesFolder() + VirtualDir::storeFileName(WebProject::pagesVirtualDirKey);

    // Both files change with what comes: a setting and the pages tree.
    const bool mobile = site.project.generalSettings().hasMobileVersion;
    site.project.generalSettings().hasMobileVersion = !mobile;
    VirtualDir *contact = site.project.pagesVirtualDir()->findFile(QStringLiteral("2.wpml"));
    QVERIFY(contact);
    contact->setName(QStringLiteral("Contact"));

    // What a save writes at the moment it is asked, as the synchronous
    // writers write it: the files end as the last of these.
    QTemporaryDir now;
    bool snapshotsWritten = true;
    connect(&site.project, &WebProject::sig_project_saved, this, [&] {
        VirtualDirStore tree;
        tree.entries.records = site.project.pagesVirtualDir()->entries();
        snapshotsWritten = savePrivateXmlFile(site.project, now.filePath("project.xml"), QStringLiteral("web_project"))
                           && tree.saveFile(now.filePath("tree.xml"), tree.rootTag()) && snapshotsWritten;
    });

    QStringList made;
    for (const QString &action : std::as_const(actions)) {
        if (action.startsWith(QLatin1String("new"))) {
            const QString id = site.project.createPage(action == QLatin1String("new master page"), false);
            QVERIFY(!id.isEmpty());
            made << id;
        } else {
            const QString id = action.section(QLatin1Char(' '), 1);
            QVERIFY(site.project.deletePage(id, true) != id);
            made.removeAll(id);
        }
    }

    QVERIFY(site.project.closeProject(closeMode));
    QVERIFY(snapshotsWritten);
    QCOMPARE(bytesOf(projectPath), bytesOf(now.filePath("project.xml")));
    QCOMPARE(bytesOf(treePath), bytesOf(now.filePath("tree.xml")));

    QVERIFY(site.project.open(site.dir.path(), false));
    site.project.updateReferences(false);
    QCOMPARE(site.project.generalSettings().hasMobileVersion, !mobile);
    const QStringList listed = site.project.pageIds(WebProject::Pages | WebProject::Templates);
    for (const QString &id : std::as_const(made))
        QVERIFY2(listed.contains(id), qPrintable(id));
    for (const QString &action : std::as_const(actions)) {
        const QString id = action.section(QLatin1Char(' '), 1);
        if (action.startsWith(QLatin1String("delete")) && !made.contains(id))
            QVERIFY2(!listed.contains(id), qPrintable(id));
    }
    contact = site.project.pagesVirtualDir()->findFile(QStringLiteral("2.wpml"));
    QVERIFY(contact);
    QCOMPARE(contact->name(), QStringLiteral("Contact"));
}

// A site of one page, saved, whose project file is then read-only so that
// a background write of it fails; the file's bytes as saved, nothing when
// the site could not be made so.
static QByteArray saveThenLockProjectFile(Site &site)
{
    if (!site.writePage("0.wpml"))
        return {};
    site.project.updateReferences(false);
    if (!site.project.save())
        return {};
    const QString projectPath = site.dir.filePath("web_project.xml");
    const QByteArray saved = bytesOf(projectPath);
    if (!QFile::setPermissions(projectPath, QFileDevice::ReadOwner))
        return {};
    return saved;
}

// What a user does that stores the project file in the background: a site
// setting changed (the mobile version), then a new page. The new page alone
// changes nothing the file holds (the sitemap lists only the pages that
// something links to), and a file that would be written with the bytes it
// holds is left alone. The new page's id, empty when none was made.
static QString changeASettingThenMakeAPage(Site &site)
{
    site.project.generalSettings().hasMobileVersion = !site.project.generalSettings().hasMobileVersion;
    return site.project.createPage(false, false);
}

// The failed write of the site's locked project file (saveThenLockProjectFile)
// is told once, naming the file, which holds what it held; not counted as
// written: once unlocked, the next save writes it.
static void checkToldOnceThenWrittenAgain(Site &site, QSignalSpy &errors, const QByteArray &before)
{
    const QString projectPath = site.dir.filePath("web_project.xml");
    QTRY_COMPARE(errors.count(), 1);
    QVERIFY2(errors.at(0).at(0).toString().contains(QLatin1String("web_project.xml")),
             qPrintable(errors.at(0).at(0).toString()));
    QCOMPARE(bytesOf(projectPath), before);
    QVERIFY(QFile::setPermissions(projectPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(site.project.save());
    QCOMPARE(bytesOf(projectPath), privateXmlText(site.project, QStringLiteral("web_project")));
}

// A background write of the project file that fails is told, leaves the
// previous file, and does not count as written: the next save writes it.
void TestProjectPages::failedBackgroundSaveIsToldAndWrittenAgain()
{
    Site site;
    const QByteArray before = saveThenLockProjectFile(site);
    QVERIFY(!before.isEmpty());
    const QString projectPath = site.dir.filePath("web_project.xml");
    QSignalSpy errors(&site.project, &WebProject::sig_error_occured);

    QVERIFY(!changeASettingThenMakeAPage(site).isEmpty());
    checkToldOnceThenWrittenAgain(site, errors, before);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(bytesOf(projectPath) != before);
}

namespace {

// Counts the calls posted to an object as they are delivered.
class CallsPostedTo : public QObject
{
public:
    explicit CallsPostedTo(QObject &target)
        : m_target(target)
    {
        m_target.installEventFilter(this);
    }
    ~CallsPostedTo() override { m_target.removeEventFilter(this); }
    int delivered = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++delivered;
        return false;
    }

private:
    QObject &m_target;
};

} // namespace

// While a worker has the site (the loader, a rewrite of many pages) the
// site's signals are blocked. A background write of the project file that
// fails meanwhile (a setting changed, then a new page) is told once the
// worker is done, not lost in the blocked signals.
void TestProjectPages::failureEndedWhileAWorkerHasTheSiteIsToldAfter()
{
    Site site;
    const QByteArray before = saveThenLockProjectFile(site);
    QVERIFY(!before.isEmpty());
    QSignalSpy errors(&site.project, &WebProject::sig_error_occured);

    QVERIFY(!changeASettingThenMakeAPage(site).isEmpty());
    QPointer<SiteWorkerTurn> turn = SiteWorkerTurn::begin(site.project);
    QVERIFY(site.project.signalsBlocked());
    // The write's outcome comes back to the site as a call posted to it:
    // once that call is delivered, the outcome came inside the worker's turn.
    CallsPostedTo posted(site.project);
    QTRY_VERIFY(posted.delivered > 0);
    QCoreApplication::processEvents();
    QCOMPARE(errors.count(), 0);

    SiteWorkerTurn::end(turn);
    QVERIFY(!site.project.signalsBlocked());
    checkToldOnceThenWrittenAgain(site, errors, before);
}

// A new page and a deleted page store the project file in the background:
// the file holds the site as it was at the new page or the deletion, not
// what was changed at once after it (a setting, before the writer may have
// begun), and a save then stores that change. What reopens is what was saved.
void TestProjectPages::projectFileHoldsTheSiteOfItsSave()
{
    Site site;
    QVERIFY(site.writePage("0.wpml"));
    site.project.context().setHomePage("0.wpml");
    site.project.updateReferences(false);
    QVERIFY(site.project.save());
    const QString projectPath = site.dir.filePath("web_project.xml");
    QString made;
    for (int round = 0; round < 12; ++round) {
        const bool deleting = round % 2 == 1;
        if (deleting) {
            QVERIFY(site.project.deletePage(made, true) != made);
        } else {
            made = site.project.createPage(false, false);
            QVERIFY(!made.isEmpty());
        }
        const QByteArray atTheSave = privateXmlText(site.project, QStringLiteral("web_project"));
        const QString changed = QStringLiteral("<!-- changed after round %1 -->").arg(round);
        site.project.generalSettings().setGlobalHeadCode(changed);
        QTRY_COMPARE(bytesOf(projectPath), atTheSave);

        QVERIFY(site.project.save());
        QCOMPARE(bytesOf(projectPath), privateXmlText(site.project, QStringLiteral("web_project")));
    }
    // The last round made a page and deleted it: the reopened site has the
    // last setting, its start page, and not the deleted page.
    QVERIFY(site.project.closeProject(1));
    WebProject reopened;
    QVERIFY(reopened.open(site.dir.path(), true));
    QCOMPARE(reopened.generalSettings().globalHeadCode(), QStringLiteral("<!-- changed after round 11 -->"));
    QCOMPARE(reopened.context().homePageId(), QStringLiteral("0.wpml"));
    QVERIFY(!reopened.pageIds(WebProject::Pages).contains(made));
    QVERIFY(reopened.pageIds(WebProject::Pages).contains(QStringLiteral("0.wpml")));
}

// The pages tree written in the background with a new page fails, and the
// site is closed before the window heard of it: the close still knows the
// file is not written, and writes it, so the reopened site has the change.
void TestProjectPages::failedBackgroundTreeWriteIsWrittenByTheClose()
{
    Site site;
    const QString treePath = site.twoPagesWithReadOnlyTree();
    QVERIFY(!treePath.isEmpty());

    VirtualDir *contact = site.project.pagesVirtualDir()->findFile(QStringLiteral("1.wpml"));
    QVERIFY(contact);
    contact->setName(QStringLiteral("Contact"));
    QVERIFY(!site.project.createPage(false, false).isEmpty());
    // No event is handled: the write's outcome is not told by the loop. The
    // writer has the time to try (and fail) before the file may be written.
    QThread::msleep(1000);
    QVERIFY(QFile::setPermissions(treePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(site.project.closeProject(1));
    QVERIFY2(bytesOf(treePath).contains("Contact"), bytesOf(treePath).constData());

    QVERIFY(site.project.open(site.dir.path(), false));
    site.project.updateReferences(false);
    contact = site.project.pagesVirtualDir()->findFile(QStringLiteral("1.wpml"));
    QVERIFY(contact);
    QCOMPARE(contact->name(), QStringLiteral("Contact"));
}

void TestProjectPages::pageShownAfterADelete_data()
{
    // Each step: "delete <id> <page shown next>", "new" (its id stands as
    // "new" in later steps), "gone <id>" (its file removed behind the
    // site's back) or "reopen". The pages are a, b, c (the home page) and d,
    // d alone in a folder of the pages tree. "nohome" clears the site's home
    // page: the save then names the first page left in name order.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("home");
    QTest::newRow("first page in name order") << QStringList{"delete a b"} << "c";
    QTest::newRow("the page shown next, deleted in turn") << QStringList{"delete a b", "delete b c"} << "c";
    QTest::newRow("last page of its folder") << QStringList{"delete d a", "delete a b"} << "c";
    QTest::newRow("a new page comes first") << QStringList{"delete b a", "new", "delete a new"} << "c";
    QTest::newRow("the file of the next page went meanwhile")
        << QStringList{"delete a b", "gone b", "delete d c"} << "c";
    QTest::newRow("deleted again after a reopen") << QStringList{"delete a b", "reopen", "delete b c"} << "c";
    QTest::newRow("no home page, the first page deleted") << QStringList{"nohome", "delete a b"} << "b";
    QTest::newRow("no home page after a reopen") << QStringList{"delete a b", "reopen", "nohome"} << "b";
    QTest::newRow("no home page, the first page's file gone")
        << QStringList{"nohome", "gone a", "delete d b"} << "b";
}

// The page shown after a delete is the first page in name order besides the
// deleted one, whatever came and went before; the saved project file is what
// the site holds, and the reopened site holds the pages that are left, in
// its folder and its pages tree, with its home page.
void TestProjectPages::pageShownAfterADelete()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, home);
    Site site;
    for (const char *id : {"a.wpml", "b.wpml", "c.wpml", "d.wpml"})
        QVERIFY(site.writePage(QString::fromLatin1(id)));
    site.project.context().setHomePage("c.wpml");
    site.project.updateReferences(false);
    VirtualDir *tree = site.project.pagesVirtualDir();
    QVERIFY(tree && tree->removeFile("d.wpml"));
    tree->addFile("Folder/d.wpml", "d.wpml", false, 0);
    QVERIFY(site.project.save());
    // As the window's pages panel follows the site (also once reopened).
    connect(&site.project, &WebProject::sig_new_page, this, [&](const QString &id) {
        site.project.pagesVirtualDir()->addFile(QStringLiteral("New page"), id, false, 0);
    });
    connect(&site.project, &WebProject::sig_delete_page, this, [&](const QString &id, const QString &) {
        site.project.pagesVirtualDir()->removeFile(id);
    });

    QString made;
    const auto idOf = [&](const QString &name) {
        return name == QLatin1String("new") ? made : name + QStringLiteral(".wpml");
    };
    for (const QString &step : std::as_const(steps)) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("new")) {
            made = site.project.createPage(false, false);
            QVERIFY(!made.isEmpty());
        } else if (words.at(0) == QLatin1String("nohome")) {
            site.project.context().setHomePage(QString());
        } else if (words.at(0) == QLatin1String("gone")) {
            QVERIFY(QFile::remove(site.pagesFolder() + idOf(words.at(1))));
        } else if (words.at(0) == QLatin1String("reopen")) {
            QVERIFY(site.project.closeProject(1));
            QVERIFY(site.project.open(site.dir.path(), false));
            site.project.updateReferences(false);
        } else {
            const QString id = idOf(words.at(1));
            QCOMPARE(site.project.deletePage(id, true), idOf(words.at(2)));
            QVERIFY(!QFile::exists(site.pagesFolder() + id));
        }
    }

    QVERIFY(site.project.save());
    const QString projectPath = site.dir.filePath("web_project.xml");
    QCOMPARE(bytesOf(projectPath), privateXmlText(site.project, QStringLiteral("web_project")));
    QVERIFY(site.project.closeProject(1));

    WebProject reopened;
    QVERIFY(reopened.open(site.dir.path(), false));
    reopened.updateReferences(false);
    const QStringList left = pageFileIds(reopened.context(), WebProject::Pages);
    QVERIFY(left.contains(home + QStringLiteral(".wpml")));
    QStringList listed = reopened.pagesVirtualDir()->fileNames();
    listed.sort();
    QCOMPARE(listed, left);
    QCOMPARE(reopened.context().homePageId(), home + QStringLiteral(".wpml"));
}

void TestProjectPages::newAndDeletedPagesStoredAsASaveStoresThem_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::newRow("new page") << QStringList{"new page"};
    QTest::newRow("new master page") << QStringList{"new master page"};
    QTest::newRow("page deleted") << QStringList{"delete last"};
    QTest::newRow("page deleted, then a new page") << QStringList{"delete last", "new page"};
}

// A new or deleted page stores the project file and the pages trees at once,
// as a full save would store them then (the site files and the trees
// included): a program stopped before the next save leaves a site whose
// stored files agree with its pages. The window places a new page in its
// tree and takes a deleted one out when told; the test does as it does.
void TestProjectPages::newAndDeletedPagesStoredAsASaveStoresThem()
{
    QFETCH(QStringList, actions);
    EveryKindPages pages;
    QString error;
    QVERIFY2(pages.make(4, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    WebProject &project = pages.site.project;
    project.updateReferences(false);
    QVERIFY(project.save());
    connect(&project, &WebProject::sig_new_page, this, [&](const QString &id) {
        VirtualDir *tree = WebPageData::isTemplateId(id) ? project.templatesVirtualDir() : project.pagesVirtualDir();
        tree->addFile(QStringLiteral("New page"), id, false, 0);
    });
    connect(&project, &WebProject::sig_delete_page, this, [&](const QString &id, const QString &) {
        project.pagesVirtualDir()->removeFile(id);
    });

    for (const QString &action : std::as_const(actions)) {
        if (action.startsWith(QLatin1String("new"))) {
            QVERIFY(!project.createPage(action == QLatin1String("new master page"), false).isEmpty());
        } else {
            const QString id = pages.ids.takeLast();
            QVERIFY(project.deletePage(id, true) != id);
        }
    }

    // What a full save would write now; the files are read as they are on
    // the disk, the site left open.
    const QString projectPath = project.context().folder() + project.fileName();
    const QByteArray projectText = privateXmlText(project, QStringLiteral("web_project"));
    const auto treeText = [](VirtualDir *tree) {
        VirtualDirStore store;
        store.entries.records = tree->entries();
        return store.toXml(store.rootTag(), true).toUtf8();
    };
    QTRY_COMPARE_WITH_TIMEOUT(bytesOf(projectPath), projectText, 60000);
    for (VirtualDir *tree : {project.pagesVirtualDir(), project.templatesVirtualDir()})
        QTRY_COMPARE_WITH_TIMEOUT(bytesOf(tree->storePath()), treeText(tree), 60000);
}

// The editor's Save reports a pages tree that could not be written: the
// save fails, says which file, and the next save writes the tree.
void TestProjectPages::failedTreeWriteFailsTheSave()
{
    Site site;
    const QString treePath = site.twoPagesWithReadOnlyTree();
    QVERIFY(!treePath.isEmpty());
    const QByteArray before = bytesOf(treePath);
    QSignalSpy errors(&site.project, &WebProject::sig_error_occured);

    VirtualDir *contact = site.project.pagesVirtualDir()->findFile(QStringLiteral("1.wpml"));
    QVERIFY(contact);
    contact->setName(QStringLiteral("Contact"));
    QVERIFY(!site.project.save());
    QCOMPARE(errors.count(), 1);
    QVERIFY2(errors.at(0).at(0).toString().contains(VirtualDir::storeFileName(WebProject::pagesVirtualDirKey)),
             qPrintable(errors.at(0).at(0).toString()));
    QCOMPARE(bytesOf(treePath), before);

    QVERIFY(QFile::setPermissions(treePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(site.project.save());
    QVERIFY2(bytesOf(treePath).contains("Contact"), bytesOf(treePath).constData());
}

void TestProjectPages::rewritesKeepPublicationRecords_data()
{
    QTest::addColumn<bool>("masterPage");
    QTest::newRow("every page rewritten") << false;
    QTest::newRow("master page saved") << true;
}

// Saving every page again (a version upgrade, the master page's save) leaves
// the published pictures of the page files as they were: same names, same
// stamps, so that nothing is published again and no name moves to another
// copy.
void TestProjectPages::rewritesKeepPublicationRecords()
{
    QFETCH(bool, masterPage);
    EveryKindPages pages;
    pages.pictureOnMaster = true;
    QString error;
    QVERIFY2(pages.make(6, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    WebProject &project = pages.site.project;
    const QStringList before = publicationRecords(project);
    QVERIFY(before.size() > 20);
    if (masterPage) {
        const QString id = QString::fromLatin1(EveryKindSite::templatePage);
        WebPageData *master = project.page(id, true);
        QVERIFY(master);
        master->setModified();
        QVERIFY(project.savePage(id));
    } else {
        project.rebuildPages(true);
    }
    QCOMPARE(publicationRecords(project), before);
}

// The editor's Save writes the site's own files (project file, page trees,
// files registry) only when they changed, and one page's save writes that
// page alone.
void TestProjectPages::savesWriteOnlyWhatChanged()
{
    Site site;
    for (const char *id : {"0.wpml", "1.wpml", "2.wpml"})
        QVERIFY(site.writePage(QString::fromLatin1(id)));
    const QString filesFolder = site.project.context().filesFolder();
    QVERIFY(QDir().mkpath(filesFolder));
    {
        QFile notes(filesFolder + QStringLiteral("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes") == 5);
    }
    site.project.context().setHomePage("0.wpml");
    site.project.updateReferences(false);
    QVERIFY(site.project.save());

    const QString pages = site.pagesFolder();
    const QString project = site.dir.filePath("web_project.xml");
    const QString pagesTree = pages + VirtualDir::storeFileName(WebProject::pagesVirtualDirKey);
    const QString registry = filesFolder + QStringLiteral("$files_info.xml");
    const QStringList files{project,
                            pages + "0.wpml",
                            pages + "1.wpml",
                            pages + "2.wpml",
                            pagesTree,
                            pages + VirtualDir::storeFileName(WebProject::templatesVirtualDirKey),
                            site.project.context().imagesFolder() + VirtualDir::storeFileName(WebProject::imagesVirtualDirKey),
                            filesFolder + VirtualDir::storeFileName(WebProject::filesVirtualDirKey),
                            registry};
    const auto identities = [&files] {
        QStringList list;
        for (const QString &file : files)
            list << fileIdentity(file);
        return list;
    };
    // Each step changes what it names; the other files stay as written.
    const auto rewritten = [&](const QStringList &before) {
        const QStringList after = identities();
        QStringList names;
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (after.at(i) != before.at(i))
                names << files.at(i);
        }
        return names;
    };

    QStringList before = identities();
    QVERIFY(!before.join(QLatin1Char(' ')).contains(QStringLiteral(" missing")));
    QVERIFY(site.project.save());
    QCOMPARE(rewritten(before), QStringList());

    before = identities();
    site.project.page("1.wpml", true)->setModified();
    QVERIFY(site.project.savePage("1.wpml"));
    QVERIFY(site.project.save());
    QCOMPARE(rewritten(before), QStringList{pages + "1.wpml"});

    before = identities();
    VirtualDir *tree = site.project.pagesVirtualDir();
    QVERIFY(tree && tree->childCount() == 3);
    tree->child(1)->setName(QStringLiteral("About us"));
    QVERIFY(site.project.save());
    QCOMPARE(rewritten(before), QStringList{pagesTree});

    before = identities();
    FileInfoItem notes;
    notes.setKey(QStringLiteral("notes.txt"));
    notes.setFileSource(QStringLiteral("/home/ann/notes.txt"));
    site.project.filesInfo().update(notes);
    QVERIFY(site.project.save());
    QCOMPARE(rewritten(before), QStringList{registry});

    // A file removed behind the program's back is written again.
    QVERIFY(QFile::remove(project));
    QVERIFY(site.project.save());
    QVERIFY(QFile::exists(project));
}
