// A site's secret is its own. Two people, each with a home of their own, make
// a site from the same shipped model in the main window and publish it into a
// folder: the sites' private folders and the identifiers their scripts hold
// differ, and the installation's models carry none. A site stored by an
// earlier version with an identifier it shares with another site gets its own
// at its next opening; its next publication, answered with Enter, renames the
// private folder on the target with what the server's scripts keep there (the
// blog's comments, which a PHP server then still shows), leaves nothing under
// the old name, and no name a visitor can guess in the folder gives the
// comments away. A site imported from another's folder makes its own secret.
#include "FolderAccount.h"
#include "../../publishing/support/FtpTestServer.h"
#include "NewcomerDialogs.h"
#include "NewcomerWindow.h"
#include "PublisherAnswers.h"
#include "RuntimeSite.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/mainwindow/MainWindow.h"
#include "app/services/ShellDialogs.h"
#include "core/files/FileSystemUtil.h"
#include "core/installation/InstallationData.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString modelKey = QStringLiteral("shop");

// A newcomer who picks the shop model for the first site.
class ShopModelDialogs : public NewcomerDialogs
{
public:
    using NewcomerDialogs::NewcomerDialogs;
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override
    {
        return InstallationData::path(ApplicationSettings::sampleSitesFolder()) + modelKey;
    }
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What a publication left of a site's secret on its target.
struct PublishedSecret
{
    QString root;            // the folder the site was published into
    QStringList folders;     // its private folders
    QString identifier;      // the one its scripts hold
    QString projectFile;     // the site's project file
};

PublishedSecret secretOf(MainWindow &window, const QString &root)
{
    PublishedSecret secret;
    secret.root = root;
    secret.folders = QDir(secret.root).entryList({QStringLiteral("tamsorel_private*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    if (secret.folders.size() == 1) {
        static const QRegularExpression held(QStringLiteral("\\$reserved_sql_special_identifier=\"(\\w+)\";"));
        secret.identifier =
            held.match(QString::fromLatin1(readFile(secret.root + secret.folders.first() + "/connexion.inc.php")))
                .captured(1);
    }
    secret.projectFile = window.project()->context().folder() + QStringLiteral("web_project.xml");
    return secret;
}

// Publishes the window's site through its publication command, every
// question answered with Enter.
bool publish(MainWindow &window)
{
    ScriptedAnswerer answers;
    answers.push(waitForPublisher);
    window.webSynchronization();
    if (!QTest::qWaitFor([&answers] { return answers.pending() == 0; }, 120000))
        return false;
    return answers.unanswered() == 0;
}

} // namespace

class TestPrivateFolders : public QObject
{
    Q_OBJECT
private slots:
    void modelsShipNoIdentifier();
    void everySiteHasItsOwnSecret_data();
    void everySiteHasItsOwnSecret();
    void importedSiteMakesItsOwnSecret();

private:
    // Starts the program for login in home (a site made from the model at
    // the first start, the one last open later) and publishes it into the
    // folder target, or with the server's account whose files are in
    // target; what the target holds then.
    PublishedSecret startAndPublish(const QString &home, const QString &login, const QString &target,
                                    const FtpTestServer *server = nullptr);
};

PublishedSecret TestPrivateFolders::startAndPublish(const QString &home, const QString &login, const QString &target,
                                                    const FtpTestServer *server)
{
    PublishedSecret secret;
    NewcomerWindow::installProgram(home, std::make_unique<ShopModelDialogs>(login));
    std::unique_ptr<MainWindow> window = NewcomerWindow::start(QSize(1200, 800));
    if (!window) {
        qWarning("the site did not open");
        return secret;
    }
    const bool accountSet = server ? FolderAccount::publishWith(login, server->account(), window.get())
                                   : FolderAccount::publishInto(login, target, window.get());
    if (!accountSet || !publish(*window)) {
        qWarning("the site was not published");
        return secret;
    }
    const QString root =
        server ? target + QLatin1Char('/')
               : QFileInfo(window->selection().profile().localRootFilePath(window->selection().site())).absolutePath()
                     + QLatin1Char('/');
    secret = secretOf(*window, root);
    window->close();
    window.reset();
    ShellDialogs::install(nullptr);
    return secret;
}

// The models the new-site chooser offers hold no secret: the installation is
// the same for everyone.
void TestPrivateFolders::modelsShipNoIdentifier()
{
    const QString models = InstallationData::path(ApplicationSettings::sampleSitesFolder());
    const QStringList keys = QDir(models).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY2(keys.contains(modelKey), qPrintable(keys.join(' ')));
    static const QRegularExpression stored(QStringLiteral("<private_identifier\\s[^>]*val=\"([^\"]*)\""));
    for (const QString &key : keys) {
        QDirIterator files(models + key, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QByteArray bytes = readFile(path);
            QVERIFY2(stored.match(QString::fromUtf8(bytes)).captured(1).isEmpty(), qPrintable(path));
            QVERIFY2(!bytes.contains("reserved_sql_special_identifier"), qPrintable(path));
        }
    }
}

void TestPrivateFolders::everySiteHasItsOwnSecret_data()
{
    QTest::addColumn<bool>("onServer"); // Ann publishes with an FTP account, else into a folder
    QTest::newRow("folder") << false;
    QTest::newRow("server") << true;
}

void TestPrivateFolders::everySiteHasItsOwnSecret()
{
    QFETCH(bool, onServer);
    REQUIRE_TOOL("php");
    QTemporaryDir annHome;
    QTemporaryDir benHome;
    QVERIFY(annHome.isValid() && benHome.isValid());
    FtpTestServer server;
    if (onServer)
        QVERIFY(server.start());
    const QString annTarget = onServer ? server.root() : annHome.path() + QStringLiteral("/published");
    const QString benTarget = benHome.path() + QStringLiteral("/published");
    const FtpTestServer *annServer = onServer ? &server : nullptr;

    const PublishedSecret ann = startAndPublish(annHome.path(), QStringLiteral("ann"), annTarget, annServer);
    QCOMPARE(ann.folders.size(), 1);
    const PublishedSecret ben = startAndPublish(benHome.path(), QStringLiteral("ben"), benTarget);
    QCOMPARE(ben.folders.size(), 1);
    QVERIFY(!ann.identifier.isEmpty() && !ben.identifier.isEmpty());
    QVERIFY2(ann.folders != ben.folders, qPrintable(ann.folders.first()));
    QVERIFY(ann.identifier != ben.identifier);

    // Ann's site as an earlier version stored it: the identifier it shares
    // with Ben's site (both copied it from the model), not told as its own.
    QByteArray project = readFile(ann.projectFile);
    static const QRegularExpression identifierElement(QStringLiteral("<private_identifier\\s[^>]*/>"));
    const QString bensElement = identifierElement.match(QString::fromUtf8(readFile(ben.projectFile))).captured(0);
    QVERIFY(!bensElement.isEmpty());
    QString text = QString::fromUtf8(project);
    text.replace(identifierElement, bensElement);
    text.remove(QRegularExpression(QStringLiteral("\\s*<private_identifier_own[^>]*/>")));
    QVERIFY(writeFile(ann.projectFile, text.toUtf8()));

    // What the blog script kept on the server in the private folder: a
    // comments database, under the name it had before.
    const QString oldFolder = ann.root + ann.folders.first() + QLatin1Char('/');
    const TestTools::RunResult made = TestTools::run(
        QStringLiteral("php"),
        {QStringLiteral("-r"),
         QStringLiteral("$d=new PDO('sqlite:'.$argv[1]);$d->exec('CREATE TABLE pv_blog_comments (id_comment INTEGER "
                        "PRIMARY KEY AUTOINCREMENT, id_article TEXT NOT NULL, key_site TEXT NOT NULL, author TEXT NOT "
                        "NULL, url TEXT NOT NULL, comment TEXT NOT NULL, created TEXT NOT NULL)');$d->exec(\"INSERT INTO "
                        "pv_blog_comments (id_article,key_site,author,url,comment,created) VALUES "
                        "('guestbook','x','Old','','Kept through the move','2020-01-01T00:00:00')\");"),
         oldFolder + QStringLiteral("pv_blog_comments.sqlite")});
    QVERIFY2(made.exitCode == 0, made.err.constData());

    // Opened again and published with Enter.
    const PublishedSecret moved = startAndPublish(annHome.path(), QStringLiteral("ann"), annTarget, annServer);
    QCOMPARE(moved.folders.size(), 1);
    QVERIFY(moved.identifier != ben.identifier);
    QVERIFY(moved.identifier != ann.identifier);
    QVERIFY(moved.folders != ben.folders);
    QVERIFY(moved.folders != ann.folders);
    QVERIFY2(!QFileInfo::exists(oldFolder), qPrintable(oldFolder));
    const QString newFolder = moved.root + moved.folders.first() + QLatin1Char('/');
    QVERIFY(QFileInfo::exists(newFolder + QStringLiteral("connexion.inc.php")));

    // Served by PHP, the blog (declared as a build declares a blog of the
    // site) still shows the comment, and no name of it a visitor could
    // guess, even knowing the folder, gives it away.
    QVERIFY(writeFile(newFolder + QStringLiteral("pv_blog_")
                          + QString::fromLatin1(QCryptographicHash::hash("guestbook", QCryptographicHash::Sha256).toHex())
                          + QStringLiteral(".txt"),
                      "guestbook\n"));
    RuntimeSite::PhpServer php(moved.root);
    QVERIFY(php.isRunning());
    const RuntimeSite::Reply listed =
        RuntimeSite::httpGet(php.url(QStringLiteral("pv_dyn_blog.php?action=get_comments&list_id=guestbook")));
    QVERIFY2(listed.body.contains("Kept through the move"), listed.body.constData());
    const RuntimeSite::Reply asked =
        RuntimeSite::httpGet(php.url(moved.folders.first() + QStringLiteral("/pv_blog_comments.sqlite")));
    QVERIFY2(!asked.body.contains("Kept through the move"), asked.body.left(200).constData());
}

// A site imported from another site's folder (which stays, as a colleague's
// copy does) is a site of its own: its secret and its private folder are not
// the other's.
void TestPrivateFolders::importedSiteMakesItsOwnSecret()
{
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    QVERIFY(home.isValid() && elsewhere.isValid());
    NewcomerWindow::installProgram(home.path(), std::make_unique<ShopModelDialogs>(QStringLiteral("dora")));
    std::unique_ptr<MainWindow> window = NewcomerWindow::start(QSize(1200, 800));
    QVERIFY(window);
    const auto closed = qScopeGuard([&window] {
        window.reset();
        ShellDialogs::install(nullptr);
    });
    QVERIFY(window->project()->save());
    const QString other = elsewhere.path() + QStringLiteral("/colleague/");
    QVERIFY(FileSystemUtil::copyFolder(window->project()->context().folder(), other, QString()));
    QString othersIdentifier;
    QString othersFolder;
    {
        WebProject colleague;
        QVERIFY(colleague.open(other, false));
        othersIdentifier = colleague.webLibraries()->privateIdentifier();
        othersFolder = colleague.webLibraries()->privateFolderName();
        colleague.closeProject(0);
    }

    ScriptedAnswerer answers;
    window->importSiteFrom(other);
    QTRY_VERIFY_WITH_TIMEOUT(window->project()->hasOpenSite() && !window->isOpeningSite(), 30000);
    WebLibraries *libraries = window->project()->webLibraries();
    QVERIFY(libraries->privateIdentifier() != othersIdentifier);
    QVERIFY(libraries->privateFolderName() != othersFolder);
    // Kept: opened again, the site has the secret it made.
    const QString made = libraries->privateIdentifier();
    WebProject reopened;
    QVERIFY(reopened.open(window->project()->context().folder(), false));
    QCOMPARE(reopened.webLibraries()->privateIdentifier(), made);
    reopened.closeProject(0);
}

QTEST_MAIN(TestPrivateFolders)
#include "test_private_folders.moc"
