// What a publication may replace or remove on its target is decided by what
// only the site's own files have, through the main window, every question
// answered as Enter would: a file of the user's of the same size as the
// site's (a favicon is 4,286 bytes whoever made it) is asked about and kept;
// the pages another site made with the program published in the same place
// are asked about and kept; a removal the server refused, and of which it
// answers "550" to SIZE (as vsftpd does for a file it cannot read), stays
// pending until the file is gone; a file removed with the program's own
// server files browser is sent again by the next publication.
#include "FolderAccount.h"
#include "../../publishing/support/FtpTestServer.h"
#include "PublisherAnswers.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/pages/WebPageSelectorControl.h"
#include "app/services/ProgramServices.h"
#include "app/services/ShellDialogs.h"
#include "app/start/InterfaceLanguage.h"
#include "core/locale/Translators.h"
#include "generation/build/SiteBuild.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "project/account/PublicationSettings.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "publishing/webspace/WebSpaceManagementDialog.h"
#include "publishing/webspace/WebSpaceManagementItem.h"
#include "resources/pages/ResourcesPagesTreeView.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString login = QStringLiteral("owner");

class SiteDialogs : public ShellDialogs
{
public:
    QString profile = login; // the profile the user chooses
    bool chooseProfile(QWidget *, bool &, QString &chosen) override
    {
        chosen = profile;
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        return MainWindow::emptyModelFolder();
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

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every file below a folder with the digest of its bytes.
QMap<QString, QByteArray> hashTree(const QString &folder)
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path),
                   QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
    }
    return out;
}

// Other bytes of the same length: the user's own file where the site's goes.
QByteArray sameSizeOtherBytes(const QByteArray &site, bool page)
{
    QByteArray mine = page ? QByteArray("<html><body>The user's own page.") : QByteArray("/* the user's own */");
    const QByteArray end = page ? QByteArray("</body></html>") : QByteArray();
    if (mine.size() + end.size() > site.size())
        mine = QByteArray(site.size() - end.size(), 'u');
    mine += QByteArray(site.size() - mine.size() - end.size(), ' ') + end;
    return mine;
}

struct Publication
{
    Publisher::Status status = Publisher::NoStatus;
    QString words;       // what the publisher's window said as it ended
    QStringList asked;   // each question and its details
};

} // namespace

class TestWhatIsOurs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameSizeFileOfTheUsersIsAskedAbout_data();
    void sameSizeFileOfTheUsersIsAskedAbout();
    void refusedRemovalStaysUntilTheListingShowsItGone();
    void fileRemovedWithTheBrowserIsSentAgain();
    void anotherSitesPagesAreTheUsersToDecideOn_data();
    void anotherSitesPagesAreTheUsersToDecideOn();

private:
    // Publishes the open site through the main window, every question on
    // the way answered as Enter would.
    Publication publish();
    QString newPage();
    void deletePage(const QString &id);
    // The profile chosen (its own site opens), anything asked on the way
    // answered with Enter.
    void switchProfile(const QString &profile);
    // The name the open site's page is published under.
    QString publishedName(const QString &id);

    QTemporaryDir m_home;
    SiteDialogs *m_dialogs = nullptr;
    std::unique_ptr<MainWindow> m_window;
};

void TestWhatIsOurs::initTestCase()
{
    QVERIFY(m_home.isValid());
    ApplicationSettings::setCustomDataFolder(m_home.path() + "/data");
    TestTools::useQuietBrowser(m_home.path());
    installSiteBuild();
    ProgramServices::install();
    auto dialogs = std::make_unique<SiteDialogs>();
    m_dialogs = dialogs.get();
    ShellDialogs::install(std::move(dialogs));
    setSupportedLanguages({QStringLiteral("en")});
    InterfaceLanguage::loadCatalogues(QStringLiteral("en"), {QStringLiteral("app_"), QStringLiteral("qt_")});
    QVERIFY(FolderAccount::publishInto(login, m_home.path() + "/first", nullptr));

    ScriptedAnswerer answers;
    m_window = std::make_unique<MainWindow>();
    m_window->resize(1200, 800);
    m_window->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->project()->hasOpenSite() && !m_window->project()->currentPageId().isEmpty(),
                             30000);
}

void TestWhatIsOurs::cleanupTestCase()
{
    m_window.reset();
    ShellDialogs::install(nullptr);
}

Publication TestWhatIsOurs::publish()
{
    Publication publication;
    ScriptedAnswerer answers;
    bool ended = false;
    answers.push([&](const ModalQuestion &question) {
        const ModalAnswer answer = waitForPublisher(question);
        if (auto *window = qobject_cast<UIPublisher *>(question.dialog)) {
            publication.status = window->publisherThread()->status();
            if (auto *label = window->findChild<QLabel *>(QStringLiteral("lInformations")))
                publication.words = label->text();
        }
        ended = true;
        return answer;
    });
    for (int i = 0; i < 4; ++i)
        answers.push([&publication](const ModalQuestion &question) {
            publication.asked << question.text + QStringLiteral(" | ") + question.informativeText;
            return ModalAnswer{question.defaultButton, {}, {}};
        });
    m_window->webSynchronization();
    if (!QTest::qWaitFor([&ended] { return ended; }, 120000))
        qWarning("the publication did not end");
    // What the window said, for a failure's message.
    if (publication.status != Publisher::Success && publication.status != Publisher::NothingToUpdate)
        qInfo().noquote() << "the publisher said:" << publication.words << "| asked:" << publication.asked;
    return publication;
}

QString TestWhatIsOurs::newPage()
{
    WebProject *project = m_window->project();
    const QString home = project->context().homePageId();
    ScriptedAnswerer answers;
    m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"))->newPage();
    if (!QTest::qWaitFor([project, home] { return project->currentPageId() != home && !project->currentPageId().isEmpty(); }, 20000))
        return QString();
    const QString made = project->currentPageId();
    project->openPage(home, true);
    if (!QTest::qWaitFor([project, home] { return project->currentPageId() == home; }, 20000))
        return QString();
    m_window->save();
    project->waitForPageWrites();
    return made;
}

void TestWhatIsOurs::deletePage(const QString &id)
{
    // Confirmed, the pages panel deletes it.
    auto *panel = m_window->findChild<WebPageSelectorControl *>(QStringLiteral("page_panel"));
    ScriptedAnswerer answers;
    panel->pagesTree()->removePage(id, true);
    QVERIFY(!QFile::exists(m_window->project()->context().pagesFolder() + id));
}

void TestWhatIsOurs::switchProfile(const QString &profile)
{
    m_window->save();
    m_window->project()->waitForPageWrites();
    m_dialogs->profile = profile;
    ScriptedAnswerer answers;
    for (int i = 0; i < 4; ++i)
        answers.push([](const ModalQuestion &question) { return ModalAnswer{question.defaultButton, {}, {}}; });
    m_window->changeIdentity();
    QTRY_VERIFY_WITH_TIMEOUT(m_window->selection().login() == profile && m_window->project()->hasOpenSite()
                                 && !m_window->project()->currentPageId().isEmpty(),
                             30000);
}

QString TestWhatIsOurs::publishedName(const QString &id)
{
    WebProject *project = m_window->project();
    return project->pageHtmlFileName(*project->page(id, true), QString());
}

void TestWhatIsOurs::sameSizeFileOfTheUsersIsAskedAbout_data()
{
    QTest::addColumn<bool>("page");
    QTest::newRow("a file that is no page") << false;
    QTest::newRow("the home page") << true;
}

void TestWhatIsOurs::sameSizeFileOfTheUsersIsAskedAbout()
{
    // The site is built (published into a folder); on a server that has
    // never seen it, the user's own file stands where one of the site's
    // goes, with the same size and other bytes.
    QFETCH(bool, page);
    // A folder of its own for each row: a target keeps its record of what
    // it holds, and a folder the site was built into already has nothing
    // to update.
    QVERIFY(FolderAccount::publishInto(login, m_home.path() + (page ? "/built-page" : "/built-file"),
                                       m_window.get()));
    const Publication built = publish();
    QCOMPARE(built.status, Publisher::Success);
    const QString output = m_window->project()->context().distantFolder();
    QString name = QStringLiteral("index.html");
    if (!page) {
        name.clear();
        for (const QString &file : QDir(output).entryList(QDir::Files, QDir::Name)) {
            if (!file.endsWith(".html") && !file.endsWith(".php") && !file.startsWith(".")
                && file != WebSiteSynchronizationStatus::fileName && QFileInfo(output + file).size() > 40) {
                name = file;
                break;
            }
        }
    }
    QVERIFY2(!name.isEmpty(), qPrintable(QDir(output).entryList(QDir::Files).join(' ')));
    const QByteArray site = readFile(output + name);
    const QByteArray mine = sameSizeOtherBytes(site, page);
    QCOMPARE(mine.size(), site.size());
    QVERIFY(mine != site);

    FtpTestServer server;
    QVERIFY(server.start());
    QVERIFY(writeFile(server.pathOnDisk(name), mine));
    QVERIFY(FolderAccount::publishWith(login, server.account(), m_window.get()));
    const auto backToTheFolder = qScopeGuard([this] {
        FolderAccount::publishInto(login, m_home.path() + "/first", m_window.get());
    });
    const Publication publication = publish();
    // Asked, the file named; Enter keeps it, and nothing says the site is
    // published.
    QCOMPARE(publication.asked.size(), 1);
    QVERIFY2(publication.asked.first().contains(name), qPrintable(publication.asked.first()));
    QCOMPARE(readFile(server.pathOnDisk(name)), mine);
    QCOMPARE(publication.status, Publisher::Error);
    QVERIFY2(publication.words.contains(name), qPrintable(publication.words));
}

void TestWhatIsOurs::refusedRemovalStaysUntilTheListingShowsItGone()
{
    // A page published, then deleted from the site; the server refuses to
    // remove its file, and answers SIZE for it with "550 Could not get file
    // size.", which may mean "not readable" as well as "absent".
    FtpTestServer server;
    QVERIFY(server.start());
    QVERIFY(FolderAccount::publishWith(login, server.account(), m_window.get()));
    const auto backToTheFolder = qScopeGuard([this] {
        FolderAccount::publishInto(login, m_home.path() + "/first", m_window.get());
    });
    const QString id = newPage();
    QVERIFY(!id.isEmpty());
    const QString file = publishedName(id);
    const Publication first = publish();
    QCOMPARE(first.status, Publisher::Success);
    QVERIFY2(QFile::exists(server.pathOnDisk(file)), qPrintable(file));
    deletePage(id);

    server.stop();
    const QString stem = QFileInfo(file).completeBaseName();
    QVERIFY(server.start({"--refuse-dele-names", stem, "--size-550-names", stem}));
    const Publication refused = publish();
    // The page is still online: the publication says so, and does not end
    // as a success.
    QVERIFY(QFile::exists(server.pathOnDisk(file)));
    QCOMPARE(refused.status, Publisher::Error);
    QVERIFY2(refused.words.contains(file) && refused.words.contains("550"), qPrintable(refused.words));
    QVERIFY(refused.asked.isEmpty());

    // The server removes it at last: the next publication does.
    server.stop();
    QVERIFY(server.start());
    const Publication removed = publish();
    QCOMPARE(removed.status, Publisher::Success);
    QVERIFY(!QFile::exists(server.pathOnDisk(file)));
    QCOMPARE(publish().status, Publisher::NothingToUpdate);
}

void TestWhatIsOurs::fileRemovedWithTheBrowserIsSentAgain()
{
    FtpTestServer server;
    QVERIFY(server.start());
    QVERIFY(FolderAccount::publishWith(login, server.account(), m_window.get()));
    const auto backToTheFolder = qScopeGuard([this] {
        FolderAccount::publishInto(login, m_home.path() + "/first", m_window.get());
    });
    QCOMPARE(publish().status, Publisher::Success);
    const QString home = server.pathOnDisk("index.html");
    const QByteArray published = readFile(home);
    QVERIFY(!published.isEmpty());

    // The server files browser, from the window: the home page selected,
    // removed, Yes at "Are you sure".
    bool removed = false;
    {
        ScriptedAnswerer answers;
        answers.push([&removed](const ModalQuestion &question) {
            auto *dialog = qobject_cast<WebSpaceManagementDialog *>(question.dialog);
            if (!dialog)
                return ModalAnswer{};
            const auto listed = [dialog] {
                for (int i = 0; i < dialog->tree()->topLevelItemCount(); ++i) {
                    if (dialog->tree()->topLevelItem(i)->text(1) == QLatin1String("index.html"))
                        return dialog->tree()->topLevelItem(i);
                }
                return static_cast<QTreeWidgetItem *>(nullptr);
            };
            if (!QTest::qWaitFor([&] { return !dialog->isBusy() && listed(); }, 30000))
                return ModalAnswer{QDialog::Rejected, {}, {}};
            dialog->tree()->clearSelection();
            dialog->tree()->setCurrentItem(listed());
            listed()->setSelected(true);
            dialog->onRemoveItem();
            removed = QTest::qWaitFor([&] { return !dialog->isBusy() && !listed(); }, 30000);
            return ModalAnswer{QDialog::Accepted, {}, {}};
        });
        answers.push([](const ModalQuestion &question) {
            return ModalAnswer{QDialogButtonBox::Yes, {}, {}};
            Q_UNUSED(question);
        });
        m_window->onManageWebSite();
        QCOMPARE(answers.pending(), 0);
    }
    QVERIFY(removed);
    QVERIFY(!QFile::exists(home));

    // The next publication sends it again, asking nothing.
    const Publication again = publish();
    QCOMPARE(again.status, Publisher::Success);
    QVERIFY2(again.asked.isEmpty(), qPrintable(again.asked.join('\n')));
    QCOMPARE(readFile(home), published);
}

void TestWhatIsOurs::anotherSitesPagesAreTheUsersToDecideOn_data()
{
    QTest::addColumn<bool>("ftp");
    QTest::newRow("folder") << false;
    QTest::newRow("server") << true;
}

void TestWhatIsOurs::anotherSitesPagesAreTheUsersToDecideOn()
{
    // A site with a page of its own published; then the site of another
    // profile, made from the same model, published for the first time into
    // the same place.
    QFETCH(bool, ftp);
    FtpTestServer server;
    QTemporaryDir folder;
    QString target;
    const auto publishThere = [&](const QString &profile) {
        return ftp ? FolderAccount::publishWith(profile, server.account(), m_window.get())
                   : FolderAccount::publishInto(profile, target, m_window.get());
    };
    if (ftp) {
        QVERIFY(server.start());
        target = server.root();
    } else {
        target = folder.path() + "/shared";
    }
    QVERIFY(publishThere(login));
    const auto backToTheFirst = qScopeGuard([this] {
        switchProfile(login);
        FolderAccount::publishInto(login, m_home.path() + "/first", m_window.get());
    });
    const QString id = newPage();
    QVERIFY(!id.isEmpty());
    const QString otherPage = publishedName(id);
    QCOMPARE(publish().status, Publisher::Success);
    const QMap<QString, QByteArray> otherSite = hashTree(target);
    QVERIFY2(otherSite.contains(otherPage) && otherSite.contains("index.html"), qPrintable(otherPage));

    switchProfile(QStringLiteral("second"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(m_window->project()->context().folder() != QString());
    QVERIFY(publishThere(QStringLiteral("second")));
    const Publication publication = publish();
    // Asked, the other site's pages named; Enter keeps every file of it.
    QVERIFY(!publication.asked.isEmpty());
    QVERIFY2(publication.asked.join('\n').contains("index.html"), qPrintable(publication.asked.join('\n')));
    QCOMPARE(hashTree(target), otherSite);
    QVERIFY(publication.status != Publisher::Success);
}

QTEST_MAIN(TestWhatIsOurs)
#include "test_what_is_ours.moc"
