// Work asked on one site acts on that site, whatever the user picks in the
// site selector meanwhile. Through the real main window (the canvas
// installed, every question answered as Enter answers it), on a profile of
// two sites whose home pages hold 300 components each: Publish, Preview,
// the backup, the restore of a backup or the import of a site, then another
// site picked with the wheel on the selector 0 to 300 ms later, or three
// quick picks (with no command too). Whatever the order in which the work
// and the openings end: a publication publishes the site it was asked on (or
// is refused, saying why), a restore or an import replaces the site it was
// asked on and no other, nothing is built beside the program, no question
// names this very program as another Pavoline holding the site, and every
// site shown afterwards saves a component inserted from the menu.
#include "FolderAccount.h"
#include "NewcomerDialogs.h"
#include "ProfileSites.h"
#include "PublisherAnswers.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/mainwindow/MainWindowForm.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/view/CanvasPageViewArea.h"
#include "app/view/PageViewArea.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/publisher/UIPublisher.h"
#include "resources/manager/ResourcesManagerDialog.h"
#include "wysiwyg/pageview/WysiwygTamsorelView.h"
#include "wysiwyg/pageview/WysiwygTmsrlScene.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>

namespace {

const QString login = QStringLiteral("anna");
const QString anchorKind = QStringLiteral("TmsrlDataAnchor");
constexpr int pageComponents = 300;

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

QString cleanFolder(const QString &folder)
{
    return QDir::cleanPath(folder);
}

// One notch of the wheel over the selector, towards the other site: what a
// user does to pick it without opening the list.
void wheelToTheOtherSite(QComboBox *selector)
{
    const int towards = selector->currentIndex() == 0 ? -120 : 120;
    const QPointF at(selector->width() / 2.0, selector->height() / 2.0);
    QWheelEvent notch(at, selector->mapToGlobal(at), QPoint(), QPoint(0, towards), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(selector, &notch);
}

} // namespace

class TestSiteSwitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void workActsOnTheSiteThatAskedForIt_data();
    void workActsOnTheSiteThatAskedForIt();

private:
    WysiwygTmsrlScene *scene() const;
    // The window has settled on the site of that folder: open, its page
    // shown whole, no opening under way.
    bool settledOn(const QString &folder) const;
    bool waitSettledOn(const QString &folder);
    // A component inserted from the menu, then Save: the page's file holds
    // it and the window shows the page saved. Empty when so, else what the
    // user would see.
    QString insertAndSave();
    // The answers of a user pressing Enter; the publisher's window is left
    // to finish, the site it publishes noted; the backup's file, the archive
    // to restore and the folder to import are named, and the replacement of
    // the site confirmed (the command's own question: Enter keeps the site).
    ModalAnswer answer(const ModalQuestion &question);
    // Copies a site's folder (to be imported), its sub-folders included.
    static bool copyFolder(const QString &from, const QString &to);

    QTemporaryDir m_home;
    QTemporaryDir m_workingFolder;
    QString m_previousWorkingFolder;
    std::unique_ptr<ScriptedAnswerer> m_answers;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_siteFolders;
    // The home page's file of each site.
    QStringList m_pageFiles;
    // The folders of the sites the publisher's window published, in turn.
    QStringList m_published;
    QString m_backupArchive;
    QString m_restoredArchive;
    QString m_importedFolder;
};

ModalAnswer TestSiteSwitch::answer(const ModalQuestion &question)
{
    if (qobject_cast<UIPublisher *>(question.dialog)) {
        // The request was made from the site open when the window is asked.
        m_published << cleanFolder(m_window->project()->context().folder());
        return waitForPublisher(question);
    }
    if (question.kind == ModalQuestion::SaveFile && !m_backupArchive.isEmpty())
        return {int(QDialog::Accepted), {m_backupArchive}, {}};
    if (question.kind == ModalQuestion::OpenFile && !m_restoredArchive.isEmpty())
        return {int(QDialog::Accepted), {m_restoredArchive}, {}};
    if (question.kind == ModalQuestion::ExistingDirectory && !m_importedFolder.isEmpty())
        return {int(QDialog::Accepted), {m_importedFolder}, {}};
    if (question.kind == ModalQuestion::Message && question.informativeText.contains("permanently deleted")
        && (!m_restoredArchive.isEmpty() || !m_importedFolder.isEmpty()))
        return {int(QDialogButtonBox::Yes), {}, {}};
    ModalAnswer enter;
    enter.code = question.kind == ModalQuestion::Message
                     ? (question.defaultButton ? question.defaultButton : int(QDialogButtonBox::Ok))
                     : int(QDialog::Rejected);
    return enter;
}

void TestSiteSwitch::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(m_workingFolder.isValid());
    // Whatever is built outside a site would land here.
    m_previousWorkingFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_workingFolder.path()));
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    ResourcesManagerDialog::registerServices();
    ProgramServices::install();
    CanvasPageViewArea::install();
    ShellDialogs::install(std::make_unique<NewcomerDialogs>(login));
    writeProfileSites(login, 2);
    QVERIFY(FolderAccount::publishInto(login, m_home.path() + "/published", nullptr));

    m_answers = std::make_unique<ScriptedAnswerer>();
    for (int i = 0; i < 100000; ++i)
        m_answers->push([this](const ModalQuestion &question) { return answer(question); });
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 800);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());

    // Both sites, each with a home page of 300 components, saved.
    for (int site = 0; site < 2; ++site) {
        if (site == 1)
            m_window->changeWebSite(1);
        QVERIFY(QTest::qWaitFor(
            [&] {
                WebProject *project = m_window->project();
                return project && project->hasOpenSite() && !m_window->isOpeningSite()
                       && !project->currentPageId().isEmpty() && m_window->selectedSiteIndex() == site
                       && !m_siteFolders.contains(cleanFolder(project->context().folder()));
            },
            60000));
        WebProject *project = m_window->project();
        m_siteFolders << cleanFolder(project->context().folder());
        const QString page = project->context().pagesFolder() + project->currentPageId();
        m_pageFiles << page;
        for (int i = 0; i < pageComponents; ++i)
            m_window->form().graphicsView->addNewComponent(anchorKind, QString());
        m_window->form().actionSave_page->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(componentsIn(page, anchorKind), pageComponents, 30000);
    }
    QVERIFY(!m_window->siteSelector()->isHidden());
}

void TestSiteSwitch::cleanupTestCase()
{
    m_window.reset();
    m_answers.reset();
    ShellDialogs::install(nullptr);
    QDir::setCurrent(m_previousWorkingFolder);
}

bool TestSiteSwitch::copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyFolder(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

WysiwygTmsrlScene *TestSiteSwitch::scene() const
{
    auto *area = qobject_cast<CanvasPageViewArea *>(m_window->form().graphicsView);
    return area ? area->canvas()->pageScene() : nullptr;
}

bool TestSiteSwitch::settledOn(const QString &folder) const
{
    WebProject *project = m_window->project();
    return project && project->hasOpenSite() && !m_window->isOpeningSite()
           && cleanFolder(project->context().folder()) == folder && !project->currentPageId().isEmpty()
           && scene() && !scene()->isAddingComponents();
}

bool TestSiteSwitch::waitSettledOn(const QString &folder)
{
    return QTest::qWaitFor([&] { return settledOn(folder); }, 60000);
}

QString TestSiteSwitch::insertAndSave()
{
    WebProject *project = m_window->project();
    const QString page = project->context().pagesFolder() + project->currentPageId();
    const int before = componentsIn(page, anchorKind);
    QAction *insertion = nullptr;
    for (QAction *action : m_window->form().menuInsertion->actions())
        if (action->data().toString() == anchorKind)
            insertion = action;
    if (!insertion)
        return QStringLiteral("no anchor in the insertion menu");
    insertion->trigger();
    m_window->form().actionSave_page->trigger();
    if (!QTest::qWaitFor([&] { return componentsIn(page, anchorKind) == before + 1; }, 30000))
        return QStringLiteral("the page's file holds %1 components after Save, %2 before; the title reads \"%3\"")
            .arg(componentsIn(page, anchorKind))
            .arg(before)
            .arg(m_window->windowTitle());
    if (m_window->form().graphicsView->isModified())
        return QStringLiteral("the page is shown unsaved after Save: \"%1\"").arg(m_window->windowTitle());
    return QString();
}

void TestSiteSwitch::workActsOnTheSiteThatAskedForIt_data()
{
    QTest::addColumn<QString>("command");
    // When the first pick comes after the command, and how many picks, a
    // few milliseconds apart, each to the other site.
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("picks");
    for (const char *command : {"publish", "preview", "backup"}) {
        for (int delay : {0, 40, 120, 190, 250, 300})
            QTest::addRow("%s, a pick %d ms on", command, delay) << QString::fromLatin1(command) << delay << 1;
        for (int delay : {0, 40, 190})
            QTest::addRow("%s, three quick picks %d ms on", command, delay)
                << QString::fromLatin1(command) << delay << 3;
    }
    // The site replaced while the picks come: the archive unpacked, the
    // folder swapped, the site opened again.
    for (const char *command : {"restore", "import"}) {
        for (int delay : {0, 120, 300})
            QTest::addRow("%s, a pick %d ms on", command, delay) << QString::fromLatin1(command) << delay << 1;
        QTest::addRow("%s, three quick picks 40 ms on", command) << QString::fromLatin1(command) << 40 << 3;
    }
    // Three wheel notches within 25 ms, nothing else asked: the openings
    // superseded let the site's lock go to the next.
    QTest::addRow("three quick picks") << QStringLiteral("none") << 0 << 3;
}

void TestSiteSwitch::workActsOnTheSiteThatAskedForIt()
{
    QFETCH(QString, command);
    QFETCH(int, delay);
    QFETCH(int, picks);
    // From whichever site the last row left open.
    const QString asked = m_siteFolders.contains(cleanFolder(m_window->project()->context().folder()))
                              ? cleanFolder(m_window->project()->context().folder())
                              : QString();
    QVERIFY2(!asked.isEmpty() && waitSettledOn(asked), "no site open before the command");
    // An odd number of picks between the two sites ends on the other one.
    const QString other = m_siteFolders.at(asked == m_siteFolders.at(0) ? 1 : 0);
    const qsizetype askedBefore = m_answers->asked().size();
    m_published.clear();
    QTemporaryDir backups;
    m_backupArchive.clear();
    m_restoredArchive.clear();
    m_importedFolder.clear();
    // A restore or an import brings back the site asked as it was before
    // its last edit; the other site is left as it is.
    const QString askedPage = m_pageFiles.at(m_siteFolders.indexOf(asked));
    const QString otherPage = m_pageFiles.at(m_siteFolders.indexOf(other));
    const QByteArray otherBefore = readAll(otherPage);
    const int replacedBy = componentsIn(askedPage, anchorKind);
    // An imported site is a copy: it makes an identifier of its own.
    const QString identifierBefore = m_window->project()->webLibraries()->privateIdentifier();
    if (command == "restore") {
        m_backupArchive = backups.filePath("site.zip");
        m_window->form().aBackupWebSite->trigger();
        QVERIFY(QFileInfo(m_backupArchive).size() > 0);
        m_restoredArchive = std::exchange(m_backupArchive, QString());
    } else if (command == "import") {
        m_importedFolder = backups.filePath("copy");
        QVERIFY(copyFolder(asked, m_importedFolder));
    }
    if (command == "restore" || command == "import") {
        const QString failure = insertAndSave();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }
    if (command == "backup")
        m_backupArchive = backups.filePath("site.zip");

    // The picks, armed before the command: a backup runs its task inside
    // the command, the picks coming meanwhile.
    QComboBox *selector = m_window->siteSelector();
    for (int pick = 0; pick < picks; ++pick)
        QTimer::singleShot(delay + 8 * pick, m_window.get(), [selector] { wheelToTheOtherSite(selector); });
    if (command == "publish")
        m_window->form().actionPublish_Website->trigger();
    else if (command == "preview")
        m_window->form().actionTest_website->trigger();
    else if (command == "backup")
        m_window->form().aBackupWebSite->trigger();
    else if (command == "restore")
        m_window->form().aRestoreWebSite->trigger();
    else if (command == "import")
        m_window->form().aImportWebSite->trigger();

    const auto told = [&] {
        QStringList texts;
        for (qsizetype i = askedBefore; i < m_answers->asked().size(); ++i)
            texts << m_answers->asked().at(i).text + QLatin1Char(' ') + m_answers->asked().at(i).informativeText;
        return texts.join(QLatin1Char('\n'));
    };
    // A publication asked is either run or refused, saying so.
    if (command == "publish" || command == "preview") {
        const auto decided = [&] {
            for (qsizetype i = askedBefore; i < m_answers->asked().size(); ++i) {
                // (The publisher's window is gone by now: its question is
                // known by the site it noted.)
                const ModalQuestion &question = m_answers->asked().at(i);
                if (question.text.contains("not published") || question.text.contains("not made"))
                    return true;
            }
            return !m_published.isEmpty();
        };
        QVERIFY2(QTest::qWaitFor(decided, 60000), qPrintable(told()));
    }
    QVERIFY2(waitSettledOn(other), qPrintable(QStringLiteral("the window did not settle on the other site; told:\n")
                                              + told() + QStringLiteral("\ntitle: ") + m_window->windowTitle()));

    // What was published is the site asked; nothing was built beside the
    // program.
    for (const QString &published : std::as_const(m_published))
        QCOMPARE(published, asked);
    QVERIFY2(QDir(m_workingFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(),
             qPrintable(QDir(m_workingFolder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", ")));
    if (command == "backup") {
        QVERIFY2(QFileInfo(m_backupArchive).size() > 0, qPrintable(told()));
        // The archive is the site asked, whatever site was picked meanwhile.
        const TestTools::RunResult names = TestTools::run(
            "/usr/bin/python3",
            {"-c", "import sys,zipfile\nprint('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))", m_backupArchive});
        QVERIFY2(names.exitCode == 0 && names.out.contains((QDir(asked).dirName() + "/web_project.xml").toUtf8())
                     && !names.out.contains((QDir(other).dirName() + "/web_project.xml").toUtf8()),
                 names.out.left(2000).constData());
    }
    if (command == "restore" || command == "import") {
        QVERIFY2(readAll(otherPage) == otherBefore,
                 qPrintable(QStringLiteral("the other site was replaced; told:\n") + told()));
        QVERIFY2(componentsIn(askedPage, anchorKind) == replacedBy,
                 qPrintable(QStringLiteral("the site asked holds %1 components, its copy %2; told:\n")
                                .arg(componentsIn(askedPage, anchorKind))
                                .arg(replacedBy)
                            + told()));
    }
    // The lock of a site this program opens is never another's.
    const QString ownProcess = QString::number(QCoreApplication::applicationPid());
    for (qsizetype i = askedBefore; i < m_answers->asked().size(); ++i) {
        const ModalQuestion &question = m_answers->asked().at(i);
        const QString text = question.text + QLatin1Char(' ') + question.informativeText;
        QVERIFY2(!(text.contains(ownProcess) && (text.contains("another") || text.contains("open_in_another"))),
                 qPrintable(text));
    }

    // The site shown saves; so does the one asked, picked again.
    QString failure = insertAndSave();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    wheelToTheOtherSite(selector);
    QVERIFY2(waitSettledOn(asked), qPrintable(told()));
    if (command == "import")
        QVERIFY2(m_window->project()->webLibraries()->privateIdentifier() != identifierBefore,
                 "the imported site keeps the identifier of the site it was copied from");
    failure = insertAndSave();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // Left on the other site, as the picks left it.
    wheelToTheOtherSite(selector);
    QVERIFY2(waitSettledOn(other), qPrintable(told()));
}

QTEST_MAIN(TestSiteSwitch)
#include "test_site_switch.moc"
