// What a save promises the user: a failed save is never taken for a saved
// one (a full disk under every writer of the program), a confirmed save
// reaches the disk in order (file synced, renamed, folder synced), a site
// replacement cut by a crash is finished at the next start and told, damaged
// settings are kept aside and told, a second editor is kept off an open site,
// and what killed saves left behind is cleared.

#include "FileSizeLimit.h"
#include "ScriptedAnswerer.h"
#include "LegacyPageFixture.h"
#include "NewcomerDialogs.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/sites/SiteOpening.h"
#include "app/start/InterfaceLanguage.h"
#include "app/start/StartUp.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "core/crypto/PrivateXmlFile.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/files/FolderSwap.h"
#include "core/locale/Translators.h"
#include "core/xml/DamagedFiles.h"
#include "core/xml/XmlMapping.h"
#include "core/xml/XmlMappingContext.h"
#include "filecopy/backup/SiteFolderSwap.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "traductor/catalog/CatalogFileWriter.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>

#include <unistd.h>

namespace {

constexpr const char *SwapAndDieArgument = "--swap-and-die";
constexpr const char *HoldLockArgument = "--hold-lock";

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    FileSystemUtil::createPathFolders(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A stored object as large as needed.
class BigRecord : public XmlMapping
{
public:
    QString text;
    QString rootTag() const override { return QStringLiteral("big_record"); }
    void map(XmlMappingContext &ctx) override { mapString(ctx, QStringLiteral("text"), text); }
};

QString bigText()
{
    return QString(30000, QLatin1Char('x'));
}

// The start-up questions answered for the profile "anna", counting the
// questions for a model (a site made anew).
class FakeDialogs : public NewcomerDialogs
{
public:
    explicit FakeDialogs(const QString &login = QStringLiteral("anna"))
        : NewcomerDialogs(login)
    {
    }
    int modelQuestions = 0;
    QString model; // the model chosen; none: the empty one
    QString chooseModelSite(QWidget *parent, const QString &folder, WebProject *project, int mode) override
    {
        ++modelQuestions;
        return model.isEmpty() ? NewcomerDialogs::chooseModelSite(parent, folder, project, mode) : model;
    }
};

// The folder of the profile's first site.
QString firstSiteFolder()
{
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(QStringLiteral("anna"), true);
    PublicationSettings account = user->publicationSettings();
    account.setSiteCount(1);
    user->setPublicationSettings(account);
    user->save();
    PublicationProfile profile;
    UserWebSite probe;
    if (!profile.build(user->publicationSettings()) || !probe.assign(QStringLiteral("anna"), profile)
        || !probe.selectSite(0))
        return QString();
    return QFileInfo(probe.projectFilePath()).absolutePath();
}

// A picture of the box asked, when PAVOLINE_SCREENSHOTS names a folder (to
// look at what the user is shown; the English catalogue is loaded then).
void grabIfAsked(const ModalQuestion &question, const QString &name)
{
    const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
    if (folder.isEmpty() || !question.dialog)
        return;
    question.dialog->show();
    QTest::qWait(300);
    question.dialog->grab().save(folder + "/" + name + ".png");
    question.dialog->hide();
}

// Answers with the given button, taking a picture of the box first.
ScriptedAnswerer::Handler pictured(const QString &name, int code)
{
    return [name, code](const ModalQuestion &question) {
        grabIfAsked(question, name);
        ModalAnswer answer;
        answer.code = code;
        return answer;
    };
}

// Answers every question: Yes where offered, otherwise Ok.
ScriptedAnswerer::Handler yesOrOk(const QString &picture = QString())
{
    return [picture](const ModalQuestion &question) {
        if (!picture.isEmpty())
            grabIfAsked(question, picture);
        ModalAnswer answer;
        answer.code = (question.buttons & QDialogButtonBox::Yes) ? int(QDialogButtonBox::Yes)
                                                                  : int(QDialogButtonBox::Ok);
        return answer;
    };
}

QStringList texts(const ScriptedAnswerer &answers)
{
    QStringList all;
    for (const ModalQuestion &question : answers.asked())
        all << question.text + QLatin1Char(' ') + question.informativeText;
    return all;
}

// Kills itself between the two renames of a restore's swap.
int swapAndDie(char **argv)
{
    FolderSwap::setBetweenRenamesHook([] { ::raise(SIGKILL); });
    SiteFolderSwap swap;
    swap.replace(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    return 3; // not reached
}

// Holds a site's lock until killed.
int holdLock(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLockFile lock(SiteOpening::lockFilePath(QString::fromLocal8Bit(argv[2])));
    if (!lock.tryLock(0))
        return 2;
    QTextStream(stdout) << "held" << Qt::endl;
    return app.exec();
}

// A step on a folder: a preparation before a writer (run without a limit),
// or a writer, true when it reported the file written.
using FolderStep = std::function<bool(const QString &folder)>;
using Prepare = FolderStep;
using Writer = FolderStep;

} // namespace

class TestSaves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void everyWriterRefusesACutFile_data();
    void everyWriterRefusesACutFile();
    void failedSaveKeepsThePageUnsavedAndClosingAsksAgain();
    void refusedScreenshotIsTold();
    void saveSyncsTheFileRenamesThenSyncsTheFolder();
    void restoreSyncsItsTreeBeforeTheSwap();
    void crashBetweenTheRestoreRenamesIsFinishedAtStart();
    void interruptedSwapsAreFinishedOrUndone_data();
    void interruptedSwapsAreFinishedOrUndone();
    void swapTheDiskStopsHalfWayIsLeftToItsJournal();
    void oldCopyTheDiskKeepsGoesAtALaterRecovery_data();
    void oldCopyTheDiskKeepsGoesAtALaterRecovery();
    void damagedSettingsAndProfileAreKeptAsideAndTold();
    void secondEditorIsKeptOffAnOpenSite();
    void openSiteIsLockedUntilItCloses_data();
    void openSiteIsLockedUntilItCloses();
    void siteHeldElsewhereIsNotRecoveredUnderItsEditor();
    void temporariesOfKilledSavesAreRemoved();
    void partsOfKilledBackupsAndRestoresGoAtStart();
    void workFoldersGoOnlyWithTheirEditor_data();
    void workFoldersGoOnlyWithTheirEditor();
    void journalOfAKilledRestoreIsSettledAtStart();
    void lockCutWhileWrittenDoesNotKeepTheSiteClosed();
    void lockStillBeingWrittenNamesItsEditor();

private:
    std::unique_ptr<MainWindow> startWindow();
    QTemporaryDir m_data;
    FakeDialogs *m_dialogs = nullptr;
};

void TestSaves::initTestCase()
{
    QVERIFY(m_data.isValid());
    ApplicationSettings::setCustomDataFolder(m_data.path());
    if (!qEnvironmentVariableIsEmpty("PAVOLINE_SCREENSHOTS")) {
        setSupportedLanguages({QStringLiteral("en")});
        InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    }
    // The page area is the program's canvas: edits mark the page modified.
    CanvasPageViewArea::install();
}

void TestSaves::init()
{
    auto dialogs = std::make_unique<FakeDialogs>();
    m_dialogs = dialogs.get();
    ShellDialogs::install(std::move(dialogs));
}

void TestSaves::cleanup()
{
    ShellDialogs::install(nullptr);
    QDir(m_data.path()).removeRecursively();
    QDir().mkpath(m_data.path());
}

std::unique_ptr<MainWindow> TestSaves::startWindow()
{
    auto window = std::make_unique<MainWindow>();
    window->show();
    return window;
}

void TestSaves::everyWriterRefusesACutFile_data()
{
    QTest::addColumn<Prepare>("prepare");
    QTest::addColumn<Writer>("writer");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("hadFile");
    QTest::addColumn<int>("limit");

    const Prepare nothing = [](const QString &) { return true; };
    const Prepare site = [](const QString &folder) {
        WebProject project;
        return project.open(folder + "/site/", true) && project.save() && project.closeProject(1);
    };
    const Prepare legacySite = [site](const QString &folder) {
        namespace LPF = LegacyPageFixture;
        QStringList components;
        for (int i = 0; i < 40; ++i)
            components << LPF::component(QStringLiteral("WebCompAnchorData"), LPF::rect(i, i, 9, 9) + LPF::background(2));
        return site(folder) && LPF::writePage(folder + "/site/web_pages/old.wpml", components);
    };

    QTest::newRow("checked file") << nothing << Writer([](const QString &folder) {
        return CheckedSave::writeFile(folder + "/file.bin", QByteArray(30000, 'b'));
    }) << "file.bin" << true << 1024;
    QTest::newRow("private file (connection settings, ciphers)") << nothing << Writer([](const QString &folder) {
        return writePrivateFile(folder + "/secret.bin", QByteArray(15000, 's'));
    }) << "secret.bin" << true << 4096;
    QTest::newRow("profile") << nothing << Writer([](const QString &folder) {
        BigRecord record;
        record.text = bigText();
        return savePrivateXmlFile(record, folder + "/user.xml");
    }) << "user.xml" << true << 1024;
    QTest::newRow("new profile, first save") << nothing << Writer([](const QString &folder) {
        BigRecord record;
        record.text = bigText();
        return savePrivateXmlFile(record, folder + "/new/user.xml");
    }) << "new/user.xml" << false << 1024;
    QTest::newRow("stored object (settings, projects)") << nothing << Writer([](const QString &folder) {
        BigRecord record;
        record.text = bigText();
        return record.saveFile(folder + "/settings.xml");
    }) << "settings.xml" << true << 1024;
    QTest::newRow("catalogue (save, release, CSV export)") << nothing << Writer([](const QString &folder) {
        QString error;
        const bool written = writeCatalogFile(folder + "/app_fr.ts", QByteArray(20000, 'c'), &error);
        return written || error.isEmpty(); // a failure always says why
    }) << "app_fr.ts" << true << 1024;
    QTest::newRow("page") << site << Writer([](const QString &folder) {
        WebProject project;
        if (!project.open(folder + "/site/", true))
            return false;
        WebPageData *page = project.addPage(std::make_unique<WebPageData>(&project, QStringLiteral("page.wpml")));
        page->setModified();
        return project.savePage(QStringLiteral("page.wpml"));
    }) << "site/web_pages/page.wpml" << false << 128;
    QTest::newRow("kept copy of an old-format page") << legacySite << Writer([](const QString &folder) {
        WebProject project;
        if (!project.open(folder + "/site/", true))
            return false;
        WebPageData *page = project.page(QStringLiteral("old.wpml"), true);
        return page && page->save();
    }) << "site/web_pages/previous_format/old.wpml" << false << 1024;
}

void TestSaves::everyWriterRefusesACutFile()
{
    QFETCH(Prepare, prepare);
    QFETCH(Writer, writer);
    QFETCH(QString, target);
    QFETCH(bool, hadFile);
    QFETCH(int, limit);
    QTemporaryDir folder;
    ScriptedAnswerer answers;
    for (int i = 0; i < 16; ++i)
        answers.push(yesOrOk());
    QVERIFY(prepare(folder.path()));
    const QString path = folder.path() + "/" + target;
    const QByteArray previous("the previous, good file");
    if (hadFile)
        QVERIFY(writeAll(path, previous));
    const QStringList before = QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden);

    bool reported = true;
    {
        FileSizeLimit full{rlim_t(limit)}; // a disk that fills up under the writer
        reported = writer(folder.path());
    }
    QVERIFY2(!reported, "a cut file was reported as written");
    // The good file as it was, or no file at all: never a cut one; and nothing left beside it.
    if (hadFile)
        QCOMPARE(readAll(path), previous);
    else
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path + " holds " + QString::number(QFileInfo(path).size())));
    QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden), before);

    // With room again, the same writer writes the whole file.
    QVERIFY(writer(folder.path()));
    QVERIFY(QFileInfo(path).size() > limit);
}

void TestSaves::failedSaveKeepsThePageUnsavedAndClosingAsksAgain()
{
    firstSiteFolder();
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 30000);
    WebProject *project = window->project();
    const QString pagePath = project->context().pagesFolder() + project->currentPageId();
    const QByteArray before = readAll(pagePath);
    QVERIFY(!before.isEmpty());
    PageViewArea *view = window->form().graphicsView;
    QAction *saveAction = window->form().actionSave_page;

    // An edit, then Save on a full disk: the user is told, and the edit stays unsaved.
    view->addNewComponent(QStringLiteral("TmsrlDataAnchor"), QString());
    QTRY_VERIFY(view->isModified());
    for (int i = 0; i < 8; ++i)
        answers.push(yesOrOk());
    {
        FileSizeLimit full(64);
        window->save();
        // The page's file is written in the background: on the full disk too.
        project->waitForPageWrites();
    }
    QVERIFY(!texts(answers).isEmpty());
    QVERIFY(view->isModified());
    QVERIFY(!window->isPageSaved());
    QVERIFY(saveAction->isEnabled());
    QCOMPARE(readAll(pagePath), before);

    // Closing asks to save; the save fails again: the window stays open, the page unsaved.
    const int askedBefore = answers.asked().size();
    {
        FileSizeLimit full(64);
        QVERIFY(!window->close());
    }
    QVERIFY(window->isVisible());
    QVERIFY(view->isModified());
    QCOMPARE(project->currentPageId(), QFileInfo(pagePath).fileName());
    QVERIFY(answers.asked().size() >= askedBefore + 2); // the question, then the failure
    QCOMPARE(readAll(pagePath), before);

    // With room again, closing asks once more, saves, and closes.
    const int askedThen = answers.asked().size();
    QVERIFY(window->close());
    QVERIFY(answers.asked().size() > askedThen);
    QVERIFY(readAll(pagePath) != before);
    QVERIFY(readAll(pagePath).contains("TmsrlDataAnchor"));
}

// The site's screenshot, a picture of its home page made again at each save
// when the site asks for it: a folder the disk will not make for it (a file
// stands at its name) is told with the reason, as the site's other files'.
void TestSaves::refusedScreenshotIsTold()
{
    firstSiteFolder();
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->project()->currentPageId().isEmpty(), 30000);
    WebProject *project = window->project();
    QCOMPARE(project->currentPageId(), project->context().homePageId());
    // An edit saved: the home page's picture is taken.
    window->form().graphicsView->addNewComponent(QStringLiteral("TmsrlDataAnchor"), QString());
    QTRY_VERIFY(window->form().graphicsView->isModified());
    window->save();
    const QString snapshot = project->page(project->context().homePageId(), true)->snapshotFilePath();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(snapshot), 60000);
    QVERIFY(texts(answers).isEmpty());

    QVERIFY(writeAll(project->context().folder() + QStringLiteral("screenshot"), "a file, not a folder"));
    project->generalSettings().screenshotEnabled = true;
    project->generalSettings().screenshotAuto = true;
    for (int i = 0; i < 4; ++i)
        answers.push(yesOrOk());
    // Another edit saved makes the screenshot again.
    window->form().graphicsView->addNewComponent(QStringLiteral("TmsrlDataAnchor"), QString());
    QTRY_VERIFY(window->form().graphicsView->isModified());
    window->save();
    QTRY_VERIFY_WITH_TIMEOUT(!texts(answers).isEmpty(), 60000);
    // What failed, the system's reason about the folder, what to do.
    const QString told = texts(answers).join(' ');
    QVERIFY2(told.contains(QLatin1String("could not be saved")) && told.contains(qt_error_string(ENOTDIR))
                 && told.contains(QLatin1String("/screenshot")),
             qPrintable(told));
}

void TestSaves::saveSyncsTheFileRenamesThenSyncsTheFolder()
{
    QTemporaryDir folder;
    QStringList steps;
    CheckedSave::setStepObserver([&steps](CheckedSave::Step step, const QString &path) {
        static const char *names[] = {"opened", "file synced", "renamed", "folder synced", "tree synced"};
        steps << QString::fromLatin1(names[int(step)]) + QLatin1Char(' ') + QFileInfo(path).fileName();
    });
    BigRecord record;
    record.text = QStringLiteral("saved");
    QVERIFY(record.saveFile(folder.path() + "/web_project.xml"));
    BigRecord profile;
    QVERIFY(savePrivateXmlFile(profile, folder.path() + "/user.xml"));
    CheckedSave::setStepObserver(nullptr);
    const QString folderName = QFileInfo(folder.path()).fileName();
    QCOMPARE(steps, QStringList({"opened web_project.xml", "file synced web_project.xml", "renamed web_project.xml",
                                 "folder synced " + folderName, "opened user.xml", "file synced user.xml",
                                 "renamed user.xml", "folder synced " + folderName}));
}

void TestSaves::restoreSyncsItsTreeBeforeTheSwap()
{
    QTemporaryDir folder;
    const QString restored = folder.path() + "/tmp/restored";
    const QString site = folder.path() + "/sites/site_1";
    QVERIFY(writeAll(restored + "/web_project.xml", "new"));
    QVERIFY(writeAll(restored + "/web_pages/index.wpml", "new page"));
    QVERIFY(writeAll(site + "/web_project.xml", "old"));
    QStringList steps;
    CheckedSave::setStepObserver([&steps](CheckedSave::Step step, const QString &path) {
        static const char *names[] = {"opened", "file synced", "renamed", "folder synced", "tree synced"};
        steps << QString::fromLatin1(names[int(step)]) + QLatin1Char(' ') + path;
    });
    SiteFolderSwap swap;
    QCOMPARE(swap.replace(restored, site), SiteFolderSwap::Done);
    CheckedSave::setStepObserver(nullptr);
    QCOMPARE(readAll(site + "/web_pages/index.wpml"), QByteArray("new page"));
    const QString parent = folder.path() + "/sites";
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"site_1"}));

    const auto at = [&steps](const QString &prefix) {
        for (int i = 0; i < steps.size(); ++i)
            if (steps.at(i).startsWith(prefix))
                return i;
        return -1;
    };
    const int treeSynced = at("tree synced " + restored);
    const int siteAside = at("renamed " + parent + "/.site_1.old-");
    const int siteIn = at("renamed " + site);
    QVERIFY2(treeSynced >= 0 && siteAside > treeSynced && siteIn > siteAside, qPrintable(steps.join('\n')));
    // Each rename of the swap is followed by the sync of its folder.
    QVERIFY2(steps.value(siteIn + 1) == "folder synced " + parent, qPrintable(steps.join('\n')));
}

void TestSaves::crashBetweenTheRestoreRenamesIsFinishedAtStart()
{
    const QString site = firstSiteFolder();
    QVERIFY(!site.isEmpty());
    // The site of the user, and the restored copy that replaces it.
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    QVERIFY(writeAll(site + "/old.txt", "old"));
    const QString restored = m_data.path() + "/~temp/tamsorel_tmp/site_1";
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), restored + "/", QString()));
    QVERIFY(writeAll(restored + "/restored.txt", "restored"));

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(SwapAndDieArgument), restored, site});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(site)); // killed between the two renames

    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(yesOrOk(QStringLiteral("saves-replacement-finished")));
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->project()->currentPageId().isEmpty(), 30000);
    // The restored site is there, not a new one from a model, and the user was told.
    QCOMPARE(m_dialogs->modelQuestions, 0);
    QCOMPARE(readAll(site + "/restored.txt"), QByteArray("restored"));
    QVERIFY(!QFileInfo::exists(site + "/old.txt"));
    const QStringList told = texts(answers);
    QVERIFY2(told.size() == 1 && told.first().contains(QDir::toNativeSeparators(site))
                 && (told.first().contains("completed") || told.first().contains("finished")),
             qPrintable(told.join('\n')));
    // Nothing of the swap is left beside the site.
    const QStringList beside = QDir(QFileInfo(site).absolutePath())
                                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : beside)
        QVERIFY2(!name.contains(".old-") && !name.contains(".new-") && !name.endsWith(".swap"), qPrintable(name));
}

void TestSaves::interruptedSwapsAreFinishedOrUndone_data()
{
    // Where the swap stopped: which of the site, the folder set aside and the
    // new folder are there, and what the site holds after the recovery.
    QTest::addColumn<bool>("site");
    QTest::addColumn<bool>("aside");
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<int>("recovery");
    QTest::addColumn<QByteArray>("holds");
    QTest::newRow("before the first rename") << true << false << true << int(FolderSwap::Undone) << QByteArray("old");
    QTest::newRow("between the renames") << false << true << true << int(FolderSwap::Finished) << QByteArray("new");
    QTest::newRow("before the old one went") << true << true << false << int(FolderSwap::Finished) << QByteArray("new");
    QTest::newRow("new folder lost") << false << true << false << int(FolderSwap::Undone) << QByteArray("old");
}

void TestSaves::interruptedSwapsAreFinishedOrUndone()
{
    QFETCH(bool, site);
    QFETCH(bool, aside);
    QFETCH(bool, incoming);
    QFETCH(int, recovery);
    QFETCH(QByteArray, holds);
    QTemporaryDir folder;
    const QString parent = folder.path();
    const QString target = parent + "/site_1";
    QVERIFY(writeAll(parent + "/.site_1.swap", "aside=.site_1.old-a1\nnew=.site_1.new-b2\n"));
    if (site)
        QVERIFY(writeAll(target + "/f", aside && !incoming ? "new" : "old"));
    if (aside)
        QVERIFY(writeAll(parent + "/.site_1.old-a1/f", "old"));
    if (incoming)
        QVERIFY(writeAll(parent + "/.site_1.new-b2/f", "new"));
    QCOMPARE(int(FolderSwap::recoverInterrupted(target)), recovery);
    QCOMPARE(readAll(target + "/f"), holds);
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"site_1"}));
    QCOMPARE(int(FolderSwap::recoverInterrupted(target)), int(FolderSwap::NothingToDo));
}

namespace {

// A disk that takes the site's renaming aside, then refuses every rename
// that would give the site's name back: neither the new folder nor the old
// one can take it.
class NameRefusingSteps : public FolderSwap::Steps
{
public:
    explicit NameRefusingSteps(QString target) : m_target(std::move(target)) {}
    bool renameFolder(const QString &from, const QString &to) override
    {
        return to != m_target && FolderSwap::Steps::renameFolder(from, to);
    }

private:
    QString m_target;
};

} // namespace

void TestSaves::swapTheDiskStopsHalfWayIsLeftToItsJournal()
{
    QTemporaryDir folder;
    const QString parent = folder.path();
    const QString target = parent + "/site_1";
    QVERIFY(writeAll(target + "/f", "old"));
    QVERIFY(writeAll(parent + "/incoming/f", "new"));
    NameRefusingSteps steps(target);
    // Told as interrupted, not as failed with the site kept: the site's name
    // is empty, and the journal names both folders, whole.
    QCOMPARE(int(FolderSwap::replace(parent + "/incoming", target, &steps)), int(FolderSwap::Interrupted));
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(QFileInfo::exists(parent + "/.site_1.swap"));
    // Once the disk answers again, the next opening puts the new folder in.
    QCOMPARE(int(FolderSwap::recoverInterrupted(target)), int(FolderSwap::Finished));
    QCOMPARE(readAll(target + "/f"), QByteArray("new"));
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"site_1"}));
}

namespace {

// A disk that refuses the removal of the site's old copy a number of times
// (from the swap itself on, then at each recovery).
class RemovalRefusingSteps : public FolderSwap::Steps
{
public:
    explicit RemovalRefusingSteps(int refusals) : m_refusals(refusals) {}
    bool removeFolder(const QString &folder) override
    {
        if (folder.contains(QLatin1String(".old-")) && m_refusals > 0) {
            --m_refusals;
            return false;
        }
        return FolderSwap::Steps::removeFolder(folder);
    }

private:
    int m_refusals;
};

} // namespace

void TestSaves::oldCopyTheDiskKeepsGoesAtALaterRecovery_data()
{
    // An old copy set aside, whose removal failed as the replacement
    // ended: the replacement is not told plainly done, and the journal
    // naming the copy stays until a recovery removed it (a recovery the
    // disk refuses too tells so and keeps the journal).
    QTest::addColumn<bool>("refusedAgain");
    QTest::newRow("refused once") << false;
    QTest::newRow("refused at the first recovery too") << true;
}

void TestSaves::oldCopyTheDiskKeepsGoesAtALaterRecovery()
{
    QFETCH(bool, refusedAgain);
    QTemporaryDir folder;
    const QString parent = folder.path();
    const QString target = parent + "/site_1";
    QVERIFY(writeAll(target + "/f", "old"));
    QVERIFY(writeAll(parent + "/incoming/f", "new"));
    RemovalRefusingSteps steps(1);
    QCOMPARE(int(FolderSwap::replace(parent + "/incoming", target, &steps)), int(FolderSwap::DoneUnconfirmed));
    QCOMPARE(readAll(target + "/f"), QByteArray("new"));
    QVERIFY(QFileInfo::exists(parent + "/.site_1.swap"));
    QCOMPARE(QDir(parent).entryList({".site_1.old-*"}, QDir::Dirs | QDir::Hidden).size(), 1);
    if (refusedAgain) {
        RemovalRefusingSteps again(1);
        QCOMPARE(int(FolderSwap::recoverInterrupted(target, &again)), int(FolderSwap::OldCopyLeft));
        QVERIFY(QFileInfo::exists(parent + "/.site_1.swap"));
    }
    QCOMPARE(int(FolderSwap::recoverInterrupted(target)), int(FolderSwap::Finished));
    QCOMPARE(readAll(target + "/f"), QByteArray("new"));
    QCOMPARE(QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"site_1"}));
}

void TestSaves::damagedSettingsAndProfileAreKeptAsideAndTold()
{
    // A profile not read yet in this process.
    auto dialogs = std::make_unique<FakeDialogs>(QStringLiteral("bruno"));
    ShellDialogs::install(std::move(dialogs));
    const QByteArray cutProfile("<user_settings><custom_connexion_settings><host val=\"ftp.example.org\"/><login");
    const QByteArray cutSettings("<settings><recent_user val=\"anna\"/><wind");
    QVERIFY(writeAll(UserSettings::userFile("bruno"), cutProfile));
    QVERIFY(QFile::setPermissions(UserSettings::userFile("bruno"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(writeAll(ApplicationSettings::settingsFilePath(), cutSettings));
    ApplicationSettings::instance().load();

    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push(yesOrOk(QStringLiteral("saves-damaged-file-%1").arg(i)));
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);

    // Both files kept, byte for byte, the profile still private.
    const QStringList profileCopies = QDir(UserSettings::userFolder("bruno")).entryList({"user.xml.damaged-*"});
    QCOMPARE(profileCopies.size(), 1);
    const QString profileCopy = UserSettings::userFolder("bruno") + profileCopies.first();
    QCOMPARE(readAll(profileCopy), cutProfile);
    QCOMPARE(QFile::permissions(profileCopy) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    const QStringList settingsCopies = QDir(m_data.path()).entryList({"settings.xml.damaged-*"});
    QCOMPARE(settingsCopies.size(), 1);
    QCOMPARE(readAll(m_data.path() + "/" + settingsCopies.first()), cutSettings);
    // The user was told where each is.
    const QString told = texts(answers).join('\n');
    QVERIFY2(told.contains(profileCopies.first()) && told.contains(settingsCopies.first()), qPrintable(told));
    // Why, as a reader says it: where the file is cut, not the parser's raw report.
    QVERIFY2(told.contains("(line 1, column ") && !told.contains('#'), qPrintable(told));
}

void TestSaves::secondEditorIsKeptOffAnOpenSite()
{
    QTemporaryDir folder;
    const QString site = folder.path() + "/site_1";
    QVERIFY(QDir().mkpath(site));
    const auto tryFromAnotherProcess = [](const QString &siteFolder, QProcess &holder) {
        holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldLockArgument), siteFolder});
        return holder.waitForReadyRead(PAVOLINE_TEST_WAIT_MS) && holder.readLine().trimmed() == "held";
    };

    // Another editor holds the site: the user is asked, and refusing keeps this one off.
    QProcess holder;
    QVERIFY(tryFromAnotherProcess(site, holder));
    {
        ScriptedAnswerer answers;
        answers.push(pictured(QStringLiteral("saves-site-lock"), QDialogButtonBox::No));
        QVERIFY(!SiteOpening::lock(site, nullptr));
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY2(answers.asked().first().text.contains(QString::number(holder.processId())),
                 qPrintable(answers.asked().first().text));
        // Taking another editor's lock is never the default.
        QCOMPARE(answers.asked().first().defaultButton, int(QDialogButtonBox::No));
        // Taking over (a lock the user knows to be stale) is the user's choice.
        answers.pushCode(QDialogButtonBox::Yes);
        std::unique_ptr<QLockFile> taken = SiteOpening::lock(site, nullptr);
        QVERIFY(taken && taken->isLocked());
    }
    holder.kill();
    QVERIFY(holder.waitForFinished(PAVOLINE_TEST_WAIT_MS));

    // The lock of an editor that ended is taken without a question.
    QProcess ended;
    QVERIFY(tryFromAnotherProcess(site, ended));
    ended.kill();
    QVERIFY(ended.waitForFinished(PAVOLINE_TEST_WAIT_MS));
    {
        ScriptedAnswerer answers;
        std::unique_ptr<QLockFile> taken = SiteOpening::lock(site, nullptr);
        QVERIFY(taken && taken->isLocked());
        QCOMPARE(answers.asked().size(), 0);
    }

}

void TestSaves::openSiteIsLockedUntilItCloses_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("a new site from the model") << QString();
    // The opening ends early; the site stays open, and so does its lock.
    QTest::newRow("a model that cannot be copied") << m_data.path() + "/no-such-model/";
}

void TestSaves::openSiteIsLockedUntilItCloses()
{
    QFETCH(QString, model);
    m_dialogs->model = model;
    const auto tryFromAnotherProcess = [](const QString &siteFolder, QProcess &holder) {
        holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldLockArgument), siteFolder});
        return holder.waitForReadyRead(PAVOLINE_TEST_WAIT_MS) && holder.readLine().trimmed() == "held";
    };
    firstSiteFolder();
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    const QString open = window->project()->context().folder();
    QProcess second;
    second.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldLockArgument), open});
    QVERIFY(second.waitForFinished(PAVOLINE_TEST_WAIT_MS));
    QCOMPARE(second.exitCode(), 2);
    QVERIFY(window->close());
    QProcess afterClose;
    QVERIFY(tryFromAnotherProcess(open, afterClose));
    afterClose.kill();
    afterClose.waitForFinished(30000);
}

void TestSaves::siteHeldElsewhereIsNotRecoveredUnderItsEditor()
{
    // Another editor has the site open and is in the middle of replacing it
    // (a restore): its journal names the new folder it is about to move in.
    const QString site = firstSiteFolder();
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    const QString sites = QFileInfo(site).absolutePath() + "/";
    const QString name = QFileInfo(site).fileName();
    const QString journal = sites + "." + name + ".swap";
    const QString incoming = sites + "." + name + ".new-k3j9x";
    QVERIFY(writeAll(journal, "aside=." + name.toUtf8() + ".old-a1b2\nnew=." + name.toUtf8() + ".new-k3j9x\n"));
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), incoming + "/", QString()));
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(), {QLatin1String(HoldLockArgument), site});
    QVERIFY(holder.waitForReadyRead(PAVOLINE_TEST_WAIT_MS) && holder.readLine().trimmed() == "held");

    // Enter keeps this editor off the site: what the other one works on stays.
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!answers.asked().isEmpty(), 30000);
    QVERIFY2(answers.asked().first().text.contains(QString::number(holder.processId())),
             qPrintable(answers.asked().first().text));
    QCoreApplication::processEvents();
    QVERIFY(!window->project()->hasOpenSite());
    QVERIFY(QFileInfo::exists(journal));
    QVERIFY(QFileInfo::exists(incoming + "/web_project.xml"));
    QVERIFY(QFileInfo::exists(site + "/web_project.xml"));
    holder.kill();
    QVERIFY(holder.waitForFinished(PAVOLINE_TEST_WAIT_MS));
}

void TestSaves::temporariesOfKilledSavesAreRemoved()
{
    const QString site = firstSiteFolder();
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    // Qt's temporaries and ours, of the files the program writes: pages
    // and settings, and anything a writer puts anywhere in the site (a
    // picture or a file imported or refreshed, a publication's output).
    const QStringList stale{"web_project.xml.rVEEvm", "web_pages/index.wpml.Ab12Cd", "web_pages/t.wtml.part~",
                            "web_project.xml.pv0123abcd~", "web_pages/index.wpml.pv89abcdef~",
                            "$synchro/ftp_~~_local_8f42253478c6e4ce.pv66c09c88~", "notes.txt.pv0123abcd~",
                            "resources/images/pv_walk.jpg.pv1234abcd~",
                            "resources/tamsorel_files/.walk.bin.Ab12Cd.part",
                            "resources/tamsorel_files/walk.bin.pvdeadbeef~", "$distant/index.html.pv0f0f0f0f~",
                            "$distant/images/pv_walk.jpg.pv00000001~"};
    const QStringList kept{"notes.txt.abcdef", "web_project.xml.bak", "web_pages/photo.jpg.Ab12Cd",
                           "web_project.xml.pvXYZ~", "$synchro/ftp_~~_local_8f42253478c6e4ce",
                           "$synchro/ftp_~~_local_8f42253478c6e4ce.unverified", "resources/tamsorel_files/walk.bin",
                           "resources/tamsorel_files/walk.part", "$distant/index.html"};
    for (const QString &name : stale + kept)
        QVERIFY(writeAll(site + "/" + name, "x"));
    const QString data = m_data.path() + "/";
    const QStringList staleAtStart{ApplicationSettings::settingsFilePath() + ".Qw12Er",
                                   ApplicationSettings::settingsFilePath() + ".pv00ff00ff~",
                                   UserSettings::userFile("anna") + ".Zx98Yt",
                                   UserSettings::userFile("anna") + ".pv12345678~",
                                   data + "~internal/translations/target/app_fr.ts.pvabcdef01~",
                                   ApplicationSettings::releasedLanguagesFolder() + "app_fr.qm.pv2468ace0~"};
    for (const QString &path : staleAtStart)
        QVERIFY(writeAll(path, "x"));
    StartUp::removeStaleTemporaries();
    for (const QString &path : staleAtStart)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));

    // Beside the site: the journal's temporary of a swap killed while
    // writing it, and the copies of a restore or an import killed before
    // their journal, hidden or not.
    const QString sites = QFileInfo(site).absolutePath() + "/";
    const QString name = QFileInfo(site).fileName();
    // And the old copy set aside by a replacement that ended (no journal)
    // without removing it.
    const QStringList staleBeside{"." + name + ".swap.pv0badf00d~", name + ".new-1765800000000/web_pages/1.wpml",
                                  "." + name + ".new-k3j9x/web_project.xml", "." + name + ".old-2z8q1/web_project.xml"};
    const QStringList keptBeside{name + ".newer/f", name + "x.new-123/f"};
    for (const QString &path : staleBeside + keptBeside)
        QVERIFY(writeAll(sites + path, "x"));

    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    for (const QString &name : stale)
        QVERIFY2(!QFileInfo::exists(site + "/" + name), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(QFileInfo::exists(site + "/" + name), qPrintable(name));
    for (const QString &path : staleBeside)
        QVERIFY2(!QFileInfo::exists(sites + path.section('/', 0, 0)), qPrintable(path));
    for (const QString &path : keptBeside)
        QVERIFY2(QFileInfo::exists(sites + path), qPrintable(path));
}

void TestSaves::workFoldersGoOnlyWithTheirEditor_data()
{
    // Whose work folder a start finds under "~temp": a running editor's
    // (a restore unpacking there), or one left by an editor that ended.
    QTest::addColumn<bool>("editorRuns");
    QTest::newRow("a running editor's") << true;
    QTest::newRow("an ended editor's") << false;
}

void TestSaves::workFoldersGoOnlyWithTheirEditor()
{
    QFETCH(bool, editorRuns);
    // The editor: another process, running or ended, named by its lock.
    QProcess editor;
    editor.start(QStringLiteral("/bin/sleep"), {editorRuns ? QStringLiteral("600") : QStringLiteral("0")});
    QVERIFY(editor.waitForStarted());
    const qint64 pid = editor.processId();
    if (!editorRuns)
        QVERIFY(editor.waitForFinished());
    const QString temp = m_data.path() + "/~temp/";
    const QString name = QStringLiteral("editor-%1-k2j4").arg(pid);
    QVERIFY(writeAll(temp + name + "/tamsorel_tmp/web_project.xml", "being restored"));
    QVERIFY(writeAll(temp + name + ".lock",
                     QByteArray::number(pid) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n"));

    StartUp::removeStaleTemporaries();
    QCOMPARE(QFileInfo::exists(temp + name + "/tamsorel_tmp/web_project.xml"), editorRuns);
    QCOMPARE(QFileInfo::exists(temp + name + ".lock"), editorRuns);
    if (editorRuns) {
        editor.kill();
        QVERIFY(editor.waitForFinished());
    }
}

void TestSaves::partsOfKilledBackupsAndRestoresGoAtStart()
{
    const QString site = firstSiteFolder();
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    QTemporaryDir backups; // where the user put the site's archives
    {
        std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(QStringLiteral("anna"), true);
        user->setSiteBackupFolder(QStringLiteral("site0"), backups.path() + "/");
        QVERIFY(user->save());
    }
    const QString sites = QFileInfo(site).absolutePath();
    const QString work = m_data.path() + "/~temp";
    // What killed backups and restores left: an archive being written, a
    // restored folder being filled, a site folder being made.
    const QStringList stale{backups.path() + "/.site_1-2026.zip.Ab12Cd.part", work + "/.tamsorel_tmp.x9Y8z7.part/",
                            sites + "/.site_1.Qw12Er.part/", work + "/.tamsorel_tmp.new-1xl7w7h/",
                            work + "/.tamsorel_tmp.swap.pva047ccc4~"};
    // Nothing else: the user's own files, whatever their names.
    const QStringList kept{backups.path() + "/.notes.txt.Ab12Cd.part", backups.path() + "/site_1.zip.part",
                           backups.path() + "/.site_1.zip.Ab12Cd.partial", backups.path() + "/site_1.zip",
                           sites + "/site_1/.page.Ab12Cd.part"};
    for (const QString &path : stale + kept)
        QVERIFY(writeAll(path.endsWith('/') ? path + "web_project.xml" : path, "x"));

    StartUp::removeStaleTemporaries();
    for (const QString &path : stale)
        QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString &path : kept)
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
}

void TestSaves::journalOfAKilledRestoreIsSettledAtStart()
{
    const QString site = firstSiteFolder();
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    QVERIFY(writeAll(site + "/mine.txt", "the user's"));
    // A restore killed between the two renames that bring the unpacked
    // archive into its working folder: the journal names the folder set
    // aside and the new one, and the working folder's own name is free.
    const QString work = m_data.path() + "/~temp";
    QVERIFY(writeAll(work + "/.tamsorel_tmp.swap", "aside=.tamsorel_tmp.old-a1\nnew=.tamsorel_tmp.new-b2\n"));
    QVERIFY(writeAll(work + "/.tamsorel_tmp.old-a1/site_1/web_project.xml", "an earlier restore"));
    QVERIFY(writeAll(work + "/.tamsorel_tmp.new-b2/site_1/web_project.xml", "the archive"));

    // The program starts as it does for the user: its sweep, then the window
    // on the site. The site opens as it was, nobody is asked anything (the
    // working folder is the program's), and nothing of the swap is left.
    StartUp::removeStaleTemporaries();
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    QCOMPARE(readAll(site + "/mine.txt"), QByteArray("the user's"));
    QVERIFY2(answers.asked().isEmpty(), qPrintable(texts(answers).join('\n')));
    const QStringList left = QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : left)
        QVERIFY2(!name.contains(".old-") && !name.contains(".new-") && !name.contains(".swap"), qPrintable(name));
}

void TestSaves::lockCutWhileWrittenDoesNotKeepTheSiteClosed()
{
    // The editor was stopped, or its disk filled, right after it made the
    // site's lock and before it wrote who holds it: the lock names nobody.
    const QString site = firstSiteFolder();
    QVERIFY(FileSystemUtil::copyFolder(MainWindow::emptyModelFolder(), site + "/", QString()));
    const QString lock = SiteOpening::lockFilePath(site);
    QVERIFY(writeAll(lock, ""));

    // The next start opens the site without asking whether another editor
    // holds it, and holds the lock itself.
    ScriptedAnswerer answers;
    std::unique_ptr<MainWindow> window = startWindow();
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    QVERIFY2(answers.asked().isEmpty(), qPrintable(texts(answers).join('\n')));
    qint64 pid = 0;
    QString host;
    QString application;
    QVERIFY(QLockFile(lock).getLockInfo(&pid, &host, &application));
    QCOMPARE(pid, QCoreApplication::applicationPid());
}

void TestSaves::lockStillBeingWrittenNamesItsEditor()
{
    // A running editor made its lock and holds it (as every editor does,
    // from its first byte on), but its slow disk takes who it is only after
    // a second start first read the lock empty and tried to take it over.
    QTemporaryDir folder;
    const QString lock = folder.path() + "/.site_1.lock";
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), 0);
    const qint64 editor = QCoreApplication::applicationPid();
    const QByteArray who = QByteArray::number(editor) + "\n" + QCoreApplication::applicationName().toUtf8() + "\n"
                           + QSysInfo::machineHostName().toUtf8() + "\n";
    ssize_t written = -1;
    std::thread slowDisk([&] {
        QThread::msleep(1500);
        written = ::pwrite(fd, who.constData(), size_t(who.size()), 0);
    });
    const SiteOpening::LockTaking taking = SiteOpening::takeLock(lock);
    slowDisk.join();
    ::close(fd);
    QCOMPARE(written, ssize_t(who.size()));
    // Not taken, and named by the editor holding it, never "process 0 on ".
    QVERIFY(taking.heldElsewhere);
    QCOMPARE(taking.pid, editor);
    QCOMPARE(taking.host, QSysInfo::machineHostName());
}

int main(int argc, char *argv[])
{
    if (argc == 4 && qstrcmp(argv[1], SwapAndDieArgument) == 0)
        return swapAndDie(argv);
    if (argc == 3 && qstrcmp(argv[1], HoldLockArgument) == 0)
        return holdLock(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    TestSaves test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_saves.moc"
