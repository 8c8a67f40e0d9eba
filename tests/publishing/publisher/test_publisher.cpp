#include "generation/build/PublicationRequest.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "generation/page/GeneratedPageMark.h"
#include "model/generation/PageFootprint.h"
#include "model/sync/KeptTargetRecords.h"
#include "project/core/PublishedStatesCarry.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/Publisher.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "FileFixture.h"
#include "TestTools.h"
#include "../support/FakeSiteBuild.h"
#include "../support/FtpTestServer.h"
#include "../support/Screenshot.h"
#include "ScriptedAnswerer.h"
#include "publishing/vfs/VFSFTP.h"
#include "model/sync/WebSiteSynchronizationStatus.h"
#include "widgets/messagebox/StylizedMessageBox.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iterator>
#include <memory>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Every file below a folder with the MD5 of its bytes.
QMap<QString, QByteArray> hashTree(const QString &folder, const QStringList &skip = {})
{
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        if (skip.contains(name))
            continue;
        out.insert(name, QCryptographicHash::hash(readFile(path), QCryptographicHash::Md5).toHex());
    }
    return out;
}

QByteArray pattern(int size, int seed)
{
    QByteArray data(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        data[i] = char((i * 31 + seed * 7 + i / 253) & 0xff);
    return data;
}

struct Outcome
{
    bool ok = false;
    Publisher::Status status = Publisher::NoStatus;
    QString error;
    QStringList sent;
    QStringList removed;
    QStringList text; // messages and console lines
};

// One project with its output folder and states, one site source, one target;
// in a temporary folder, or in the folder of another process's Site.
class Site
{
public:
    explicit Site(const QString &existing = QString())
        : m_root(existing.isEmpty() ? m_dir.path() : existing)
    {
        QDir(m_root).mkpath("source");
        QDir(m_root).mkpath("project/$distant");
        QDir(m_root).mkpath("target");
        request.workPath = path("project/$distant/");
        Publisher::setBuildFactory([this](PublicationRequest *r, WebSiteSynchronizationStatus *state, QObject *parent) {
            auto *build = new FakeSiteBuild(parent, r, state, path("source"), path("project/$synchro/"), projectId);
            build->m_filesFolder = path("files/");
            build->userFiles = userFiles;
            build->extraGenerated = extraGenerated;
            build->failed = failedFiles;
            build->failing = buildFailure;
            build->keptFootprints = &m_keptFootprints;
            build->keptRecords = &m_keptRecords;
            build->marksGiven = marksGiven;
            build->ownMark = siteMark;
            return build;
        });
    }
    ~Site() { Publisher::setBuildFactory({}); }

    QString path(const QString &relative) const { return m_root + "/" + relative; }
    QString root() const { return m_root; }
    void put(const QString &name, const QByteArray &bytes) { writeFile(path("source/" + name), bytes); }
    void drop(const QString &name) { QVERIFY(QFile::remove(path("source/" + name))); }

    void toFolder()
    {
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(path("target"));
        build(account);
    }
    void toFtp(const FtpTestServer &server, const QString &remotePath = QString())
    {
        PublicationSettings account;
        account.setHostCode("custom");
        account.ftpSettings().setHost("127.0.0.1");
        account.ftpSettings().setPort(server.port);
        account.ftpSettings().setLogin(server.user);
        account.ftpSettings().setPassword(server.password);
        account.ftpSettings().setPath(remotePath);
        build(account);
    }
    // Into a folder, or to the server (started here): where the files land;
    // empty when the server did not start.
    QString toFolderOrFtp(bool ftp, FtpTestServer &server)
    {
        if (!ftp) {
            toFolder();
            return path("target");
        }
        if (!server.start())
            return QString();
        toFtp(server);
        return server.root();
    }
    void build(const PublicationSettings &account)
    {
        HostConfig none;
        QVERIFY(request.profile.build(account, &none));
        QVERIFY(request.profile.siteAt(0, &request.site));
    }

    Outcome publish()
    {
        Outcome outcome;
        Publisher publisher(nullptr, &request);
        collect(&publisher, &outcome);
        publisher.doTraitment_1();
        outcome.ok = publisher.doTraitment_2();
        QCoreApplication::processEvents();
        outcome.status = publisher.status();
        outcome.error = publisher.errorMessage();
        m_statePath = publisher.targetStatePath();
        return outcome;
    }
    static void collect(Publisher *publisher, Outcome *outcome)
    {
        QObject::connect(publisher, &Publisher::transfertFinished, [outcome](const PublishedElementInfo &e) {
            if (e.succeeded)
                outcome->sent << e.name;
        });
        QObject::connect(publisher, &Publisher::resourceRemoved, [outcome](const PublishedElementInfo &e) {
            if (e.succeeded)
                outcome->removed << e.name;
        });
        QObject::connect(publisher, &Publisher::message, [outcome](const QString &m) { outcome->text << m; });
        QObject::connect(publisher, &Publisher::consoleInformations, [outcome](const QString &m) { outcome->text << m; });
    }
    QString statePath()
    {
        if (m_statePath.isEmpty())
            m_statePath = Publisher(nullptr, &request).targetStatePath();
        return m_statePath;
    }

    PublicationRequest request;
    QString projectId = QStringLiteral("project-1");
    // The comment naming this site on its pages, and both marks a page of
    // the site carries.
    QByteArray siteMark = GeneratedPageMark::siteMark(QStringLiteral("0123456789abcdef0123456789abcdef"));
    QByteArray pageMark() const { return QByteArray(GeneratedPageMark::mark) + siteMark; }
    QMap<QString, QString> userFiles;
    QStringList extraGenerated;
    QStringList failedFiles;
    QString buildFailure;
    QList<bool> *marksGiven = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_root;
    QString m_statePath;
    // What the open site keeps between its publications.
    PageFootprints m_keptFootprints;
    KeptTargetRecords m_keptRecords;
};

// The names the target's state records as published (with an id): a name
// listed without one was sent, or about to be, but never checked.
QStringList publishedNames(const QString &statePath)
{
    WebSiteSynchronizationStatus state;
    state.loadFromFile(statePath);
    QStringList names;
    for (auto it = state.elements().cbegin(); it != state.elements().cend(); ++it)
        if (!it->id().isEmpty())
            names << it.key();
    return names;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A user pressing Enter: the question's default answer.
ModalAnswer pressEnter(const ModalQuestion &question)
{
    ModalAnswer answer;
    answer.code = question.defaultButton;
    return answer;
}

// The server shapes the publication meets; false where the server lets a
// client learn nothing of some names it holds (those that begin with a dot
// where it offers only a list of bare names, or any).
void addServerShapes(bool withMute)
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("tells");
    for (const char *shape : {"iso", "german", "dos", "mlsd-only", "list-only", "vsftpd", "unreadable"})
        QTest::newRow(shape) << shape << true;
    QTest::newRow("names-only") << "names-only" << false;
    if (withMute)
        QTest::newRow("mute") << "mute" << false;
}

// The files of a run killed at a walked point: pages in folders, and one
// copied in several pieces.
constexpr const char *killedRunFiles[] = {"index.html", "a.html", "img/a.png", "big.bin", "sub/deep/c.html",
                                          "style.css"};

constexpr char PublishAndDieArgument[] = "--publish-and-die";

// In the child process: the site of the parent's Site at argv[2] published
// into its folder, the process killed (SIGKILL, nothing cleaned) at the
// argv[4]-th event of kind argv[3]: "start" (a file about to be sent),
// "piece" (a piece of a file written, not all of it), "sent" (a file in
// place). Returns only when the run ended before that point.
int publishAndDie(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Site site(QString::fromLocal8Bit(argv[2]));
    site.toFolder();
    const QByteArray event(argv[3]);
    const int at = QByteArray(argv[4]).toInt();
    Publisher publisher(nullptr, &site.request);
    auto count = std::make_shared<int>(0);
    const auto die = [count, at] {
        if (++*count == at)
            ::kill(::getpid(), SIGKILL);
    };
    if (event == "start")
        QObject::connect(&publisher, &Publisher::transfertStarted, &publisher,
                         [die](const PublishedElementInfo &) { die(); }, Qt::DirectConnection);
    else if (event == "sent")
        QObject::connect(&publisher, &Publisher::transfertFinished, &publisher,
                         [die](const PublishedElementInfo &) { die(); }, Qt::DirectConnection);
    else
        QObject::connect(&publisher, &Publisher::bytesUploaded, &publisher,
                         [die](const QString &, qint64 sent, qint64 total) {
                             if (sent < total)
                                 die();
                         },
                         Qt::DirectConnection);
    publisher.doTraitment_1();
    publisher.doTraitment_2();
    return 3;
}

} // namespace

class TestPublisher : public QObject
{
    Q_OBJECT

private slots:
    void incrementalPublication_data()
    {
        QTest::addColumn<bool>("ftp");
        QTest::newRow("folder") << false;
        QTest::newRow("ftp") << true;
    }
    void incrementalPublication()
    {
        QFETCH(bool, ftp);
        FtpTestServer server;
        Site site;
        site.put("index.html", "<html>home</html>");
        site.put("page.html", "<html>page</html>");
        site.put("tmsrl_player.swf", pattern(900000, 1));
        site.put("img/a.png", pattern(3000, 2));
        site.put("old/deep/x.txt", "x");
        site.put("tamsorel_private/_.htaccess", "deny from all\n");
        const QString targetRoot = site.toFolderOrFtp(ftp, server);
        QVERIFY(!targetRoot.isEmpty());
        auto expectedTree = [&] {
            // A hosting account (access kind 2, also when it publishes into a
            // folder) gets ".htaccess".
            QMap<QString, QByteArray> tree = hashTree(site.path("source"));
            tree.insert("tamsorel_private/.htaccess", tree.take("tamsorel_private/_.htaccess"));
            return tree;
        };

        Outcome first = site.publish();
        QVERIFY2(first.ok, qPrintable(first.error + first.text.join('|')));
        QCOMPARE(first.status, Publisher::Success);
        QCOMPARE(first.sent.first(), QString("tmsrl_player.swf")); // the movie goes first
        QCOMPARE(hashTree(targetRoot), expectedTree());
        QVERIFY(QFileInfo::exists(site.statePath()));
        REQUIRE_TOOL("xmllint");
        QCOMPARE(TestTools::run("xmllint", {"--noout", site.statePath()}).exitCode, 0);
        QCOMPARE(TestTools::run("xmllint", {"--noout", site.request.workPath + "quorvel_synchronization.xml"}).exitCode, 0);

        // Nothing changed: nothing sent, the state file untouched.
        const QByteArray state = readFile(site.statePath());
        const QDateTime stamp = QFileInfo(site.statePath()).lastModified();
        Outcome second = site.publish();
        QVERIFY(second.ok);
        QCOMPARE(second.status, Publisher::NothingToUpdate);
        QVERIFY(second.sent.isEmpty());
        QCOMPARE(readFile(site.statePath()), state);
        QCOMPARE(QFileInfo(site.statePath()).lastModified(), stamp);

        // One changed file is the only one sent.
        site.put("page.html", "<html>page, again</html>");
        Outcome third = site.publish();
        QCOMPARE(third.status, Publisher::Success);
        QCOMPARE(third.sent, QStringList({"page.html"}));
        QCOMPARE(hashTree(targetRoot), expectedTree());

        // A removed file goes, and its emptied folders with it; a foreign file stays.
        writeFile(targetRoot + "/img/foreign.txt", "user's");
        site.drop("old/deep/x.txt");
        site.drop("img/a.png");
        Outcome fourth = site.publish();
        QCOMPARE(fourth.status, Publisher::Success);
        QCOMPARE(sorted(fourth.removed), QStringList({"img/a.png", "old/deep/x.txt"}));
        QVERIFY(!QFileInfo::exists(targetRoot + "/old"));
        QVERIFY(QFileInfo::exists(targetRoot + "/img/foreign.txt"));
        QVERIFY(QFileInfo::exists(targetRoot));
        QFile::remove(targetRoot + "/img/foreign.txt");
        QDir(targetRoot).rmdir("img");
        QCOMPARE(hashTree(targetRoot), expectedTree());
        QVERIFY(!QFileInfo::exists(site.request.workPath + "old/deep/x.txt"));

        // A changed project id sends everything again.
        site.projectId = "project-2";
        Outcome fifth = site.publish();
        QCOMPARE(fifth.status, Publisher::Success);
        QCOMPARE(fifth.sent.size(), expectedTree().size());

        // No clear password in what was written or said.
        if (ftp) {
            QVERIFY(!readFile(site.statePath()).contains(server.password.toUtf8()));
            for (const Outcome *o : {&first, &second, &third, &fourth, &fifth})
                QVERIFY(!o->text.join('\n').contains(server.password));
        }
    }

    void userFilesComeFromTheProject()
    {
        Site site;
        site.toFolder();
        site.put("index.html", "home");
        writeFile(site.path("files/doc.pdf"), "pdf bytes");
        site.userFiles.insert("doc.pdf", "stamp-1");
        site.extraGenerated << "tamsorel_files/doc.pdf" << "tamsorel_files/unknown.pdf";
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Success);
        QCOMPARE(readFile(site.path("target/tamsorel_files/doc.pdf")), QByteArray("pdf bytes"));
        QVERIFY(!QFileInfo::exists(site.request.workPath + "tamsorel_files/doc.pdf"));
        QVERIFY(!QFileInfo::exists(site.path("target/tamsorel_files/unknown.pdf")));
    }

    void privateConfigurationIsFilledOnTheWay()
    {
        Site site;
        site.toFolder();
        site.put("tamsorel_private/connexion.inc.php", "<?php $h='$TAMSOREL-SQL-HOST'; ?>\r\n");
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Success);
        QCOMPARE(readFile(site.path("target/tamsorel_private/connexion.inc.php")), QByteArray("<?php $h='@not_set'; ?>"));
        // The output folder keeps its placeholders.
        QVERIFY(readFile(site.request.workPath + "tamsorel_private/connexion.inc.php").contains("$TAMSOREL-SQL-HOST"));
    }

    void previewNeverTouchesTheTarget()
    {
        Site site;
        site.toFolder();
        site.request.preview = true;
        site.put("index.html", "home");
        Outcome outcome = site.publish();
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.status, Publisher::NoStatus);
        QVERIFY(outcome.sent.isEmpty());
        QVERIFY(hashTree(site.path("target")).isEmpty());
        QVERIFY(!QFileInfo::exists(site.statePath()));
        QVERIFY(QFileInfo::exists(site.request.workPath + "index.html"));
    }

    // A build is lent the marks the site keeps of the output folder's state
    // (with them the real build leaves the entries of the pages that did not
    // change as they are): they come back after every publication, one that
    // changed nothing too, so that the next build is lent them again rather
    // than comparing every page.
    void keptMarksComeBackAfterEveryPublication()
    {
        Site site;
        site.toFolder();
        site.request.preview = true;
        site.put("index.html", "home");
        QList<bool> given;
        site.marksGiven = &given;
        for (int run = 0; run < 3; ++run)
            QVERIFY(site.publish().ok);
        site.put("page.html", "page");
        QVERIFY(site.publish().ok);
        QVERIFY(site.publish().ok);
        QCOMPARE(given, (QList<bool>{false, true, true, true, true}));
    }

    void memberDiskHasNoBackEnd()
    {
        Site site;
        site.put("index.html", "home");
        const char *catalogue =
            "<?xml version=\"1.0\"?><host_config><host_items><p><enabled val=\"true\"/>"
            "<code val=\"apple_dot_mac\"/><url_root_publication_server val=\"http://disk.test\"/></p>"
            "</host_items></host_config>";
        writeFile(site.path("host_config.xml"), catalogue);
        HostConfig hosts;
        QVERIFY(hosts.readFile(site.path("host_config.xml")));
        PublicationSettings account;
        account.setHostCode("apple_dot_mac");
        QVERIFY(site.request.profile.build(account, &hosts));
        QCOMPARE(site.request.profile.accessKind(), 1);
        Outcome outcome = site.publish();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, Publisher::MacConnectionError);
    }

    void faults_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("dropSource");
        QTest::addColumn<QString>("errorPart");
        // A target that refuses the account is told before anything is built.
        QTest::addColumn<bool>("beforeBuild");
        QTest::newRow("wrong password") << QStringList() << "wrong" << false << "Bad Credentials" << true;
        QTest::newRow("refused login") << QStringList({"--refuse-login", "Account locked"}) << QString() << false
                                       << "Bad Credentials\n530 Account locked" << true;
        QTest::newRow("refused STOR") << QStringList({"--refuse-stor"}) << QString() << false << "552" << false;
        QTest::newRow("421 on upload") << QStringList({"--reply-421-on-stor"}) << QString() << false
                                       << "421 Too many connections (8) from this IP" << false;
        QTest::newRow("reset on upload") << QStringList({"--reset-on-stor"}) << QString() << false
                                         << "The server closed the connection." << false;
        QTest::newRow("missing local file") << QStringList() << QString() << true
                                            << "The site's file c.html was gone from the build folder" << false;
    }
    void faults()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, password);
        QFETCH(bool, dropSource);
        QFETCH(QString, errorPart);
        QFETCH(bool, beforeBuild);
        FtpTestServer server;
        QVERIFY(server.start(switches));
        Site site;
        site.put("a.html", "a");
        site.put("b.html", "bb");
        site.toFtp(server);
        if (!password.isEmpty())
            site.request.profile.password() = password;
        if (dropSource) {
            site.put("c.html", "ccc");
            Outcome warmup = site.publish(); // c.html goes once, then changes and disappears
            QCOMPARE(warmup.status, Publisher::Success);
            site.put("c.html", "cccc");
            Publisher publisher(nullptr, &site.request);
            Outcome outcome;
            Site::collect(&publisher, &outcome);
            publisher.doTraitment_1();
            // Between the build and the transfer the output file is lost.
            connect(&publisher, &Publisher::stateChanged, this, [&site](const Publisher::State &state) {
                if (state == Publisher::Updating)
                    QFile::remove(site.request.workPath + "c.html");
            });
            QVERIFY(!publisher.doTraitment_2());
            QCOMPARE(publisher.status(), Publisher::Error);
            QVERIFY2(publisher.errorMessage().contains(errorPart), qPrintable(publisher.errorMessage()));
            // The site's name of the file, not where the build keeps it.
            QVERIFY2(!publisher.errorMessage().contains(site.request.workPath), qPrintable(publisher.errorMessage()));
            return;
        }
        Outcome outcome = site.publish();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.contains(errorPart), qPrintable(outcome.error));
        QCOMPARE(QFileInfo::exists(site.request.workPath + "a.html"), !beforeBuild);
        QVERIFY(!outcome.error.contains(server.password));
        // Nothing recorded as published.
        QCOMPARE(publishedNames(site.statePath()), QStringList());
        QVERIFY(!QFileInfo::exists(server.pathOnDisk("b.html"))); // the queue stopped at the first failure
    }

    void unreachableServerIsToldBeforeTheBuild()
    {
        // The account names a server that does not answer (stopped since):
        // nothing is built, and the message says what to check.
        FtpTestServer server;
        QVERIFY(server.start());
        Site site;
        site.put("a.html", "a");
        site.toFtp(server);
        server.stop();
        Outcome outcome = site.publish();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.contains("could not reach the publication server")
                     && outcome.error.contains("Modify publishing information")
                     && outcome.error.contains(QString::number(server.port)),
                 qPrintable(outcome.error));
        QVERIFY(!QFileInfo::exists(site.request.workPath + "a.html"));
    }

    void aPublicationLogsInOnce()
    {
        // The access check asked before the build logs in; the transfers
        // after the build go on that connection, not on a second login.
        QTemporaryDir logs;
        const QString log = logs.path() + "/ftp.log";
        qputenv("FTP_TEST_LOG", QFile::encodeName(log));
        FtpTestServer server;
        const bool started = server.start();
        qunsetenv("FTP_TEST_LOG");
        QVERIFY(started);
        Site site;
        site.put("a.html", "a");
        site.put("b/c.css", "c");
        site.toFtp(server);
        const auto logins = [&log] { return int(readFile(log).count("logged in.")); };
        QCOMPARE(site.publish().status, Publisher::Success);
        QCOMPARE(logins(), 1);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
        site.put("a.html", "changed");
        QCOMPARE(site.publish().status, Publisher::Success);
        QCOMPARE(logins(), 2);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }

    void abortThenResume()
    {
        // The server's limit holds per data connection, that is per file: it
        // must be below one file's size to slow every file down.
        FtpTestServer server;
        QVERIFY(server.start({"--throttle", "60000"}));
        Site site;
        for (int i = 0; i < 6; ++i)
            site.put(QString("f%1.bin").arg(i), pattern(150000 + i, i));
        site.toFtp(server);
        const QString statePath = site.statePath();
        {
            PublisherThread thread(nullptr, &site.request);
            QSignalSpy finished(&thread, &PublisherThread::publisherFinished);
            QSignalSpy sent(&thread, &PublisherThread::transfertFinished);
            QVERIFY(thread.startPublication());
            // Aborted once a check of the files sent has recorded one: an
            // abort asks nothing more of the server, so what was sent since
            // that check goes again.
            QTRY_VERIFY_WITH_TIMEOUT(publishedNames(statePath).contains("f0.bin"), 30000);
            thread.abort();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 30000);
            QCOMPARE(thread.status(), Publisher::AbortByUser);
            QVERIFY(sent.count() < 6);
        }
        Outcome rest = site.publish();
        QCOMPARE(rest.status, Publisher::Success);
        QVERIFY(rest.sent.size() >= 1);
        QVERIFY(rest.sent.size() <= 5);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }

    void localTargetNeverReachesThroughALink()
    {
        // The user's own folder, linked into the target under a name the
        // site uses.
        Site site;
        site.toFolder();
        writeFile(site.path("mine/a.png"), "the user's own picture");
        writeFile(site.path("mine/b.png"), "another of the user's pictures");
        site.put("index.html", "home");
        site.put("img/a.png", pattern(3000, 2));
        QVERIFY(QFile::link(site.path("mine"), site.path("target/img")));
        Outcome written = site.publish();
        QVERIFY(!written.ok);
        QCOMPARE(written.status, Publisher::Error);
        QVERIFY2(written.error.contains("symbolic link") && written.error.contains(site.path("target/img")),
                 qPrintable(written.error));
        QCOMPARE(readFile(site.path("mine/a.png")), QByteArray("the user's own picture"));
        QVERIFY(!publishedNames(site.statePath()).contains("img/a.png"));

        // Published into a real folder, which the user then replaces by a
        // link: the page's removal must not reach into the linked folder.
        QVERIFY(QFile::remove(site.path("target/img")));
        Outcome plain = site.publish();
        QCOMPARE(plain.status, Publisher::Success);
        QVERIFY(QDir().rename(site.path("target/img"), site.path("published-img")));
        QVERIFY(QFile::link(site.path("mine"), site.path("target/img")));
        site.drop("img/a.png");
        Outcome removal = site.publish();
        QCOMPARE(removal.status, Publisher::Error);
        QVERIFY(removal.removed.isEmpty());
        QVERIFY2(removal.text.join('\n').contains("symbolic link"), qPrintable(removal.text.join('\n')));
        QCOMPARE(readFile(site.path("mine/a.png")), QByteArray("the user's own picture"));
        QCOMPARE(readFile(site.path("mine/b.png")), QByteArray("another of the user's pictures"));
        QVERIFY(QFileInfo(site.path("target/img")).isSymLink());
    }

    void folderTargetCases_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("published");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("no folder named") << "empty" << false << "No publication folder is set";
        QTest::newRow("a folder not made yet") << "missing" << true << "";
        QTest::newRow("the folder is a link") << "link" << false << "is a symbolic link";
    }
    void folderTargetCases()
    {
        QFETCH(QString, setUp);
        QFETCH(bool, published);
        QFETCH(QString, errorPart);
        Site site;
        site.put("index.html", "home");
        site.put("img/a.png", pattern(200000, 4)); // through the copier
        writeFile(site.path("elsewhere/index.html"), "the user's page");
        QString folder = site.path("target");
        if (setUp == "empty") {
            folder.clear();
        } else if (setUp == "missing") {
            folder = site.path("not/made/yet");
        } else {
            QVERIFY(QDir().rmdir(site.path("target")));
            QVERIFY(QFile::link(site.path("elsewhere"), site.path("target")));
        }
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(folder);
        site.build(account);
        Outcome outcome = site.publish();
        if (published) {
            QCOMPARE(outcome.status, Publisher::Success);
            QCOMPARE(hashTree(folder), hashTree(site.path("source")));
        } else {
            QCOMPARE(outcome.status, Publisher::Error);
            QVERIFY2(outcome.error.contains(errorPart), qPrintable(outcome.error));
            QVERIFY(outcome.sent.isEmpty());
        }
        // Nothing reached the folder a link leads to, nor the working folder.
        QCOMPARE(hashTree(site.path("elsewhere")).keys(), QStringList({"index.html"}));
        QCOMPARE(readFile(site.path("elsewhere/index.html")), QByteArray("the user's page"));
        QVERIFY(!QFileInfo::exists(QDir::currentPath() + "/index.html"));
    }

    void killedRunLeavesNothingTakenForTheUsers_data()
    {
        // Every point of a run where the program may be killed: before each
        // file, while the large one is half written (its temporary file on
        // the target), and once each file is in place.
        QTest::addColumn<QString>("event");
        QTest::addColumn<int>("at");
        for (int i = 1; i <= int(std::size(killedRunFiles)); ++i) {
            QTest::addRow("before file %d", i) << "start" << i;
            QTest::addRow("after file %d", i) << "sent" << i;
        }
        QTest::newRow("inside the large file") << "piece" << 1;
    }
    void killedRunLeavesNothingTakenForTheUsers()
    {
        QFETCH(QString, event);
        QFETCH(int, at);
        Site site;
        site.toFolder();
        for (const char *name : killedRunFiles)
            site.put(name, QByteArray(name).startsWith("big") ? pattern(3 * 1024 * 1024 + 17, 9)
                                                              : pattern(2000 + int(qstrlen(name)), 3));
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QLatin1String(PublishAndDieArgument), site.root(), event, QString::number(at)});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        // Published again, as a user who presses Enter at every question.
        ScriptedAnswerer answers;
        for (int i = 0; i < 3; ++i)
            answers.push([](const ModalQuestion &q) { return ModalAnswer{q.defaultButton, {}, {}}; });
        Outcome next = site.publish();
        QVERIFY2(answers.asked().isEmpty(), qPrintable(answers.asked().value(0).informativeText));
        QVERIFY2(next.status == Publisher::Success || next.status == Publisher::NothingToUpdate,
                 qPrintable(next.error));
        // The target is the site, and nothing else: no file half written.
        QCOMPARE(hashTree(site.path("target")), hashTree(site.path("source")));
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
    }

    void rootSwappedForALinkTouchesNothingOutside()
    {
        // Another process exchanges the publication folder with a link to a
        // folder of the user's, over and over, while the site is published.
        // The user's pages carry the program's mark: one read through the
        // link would take them for the program's own, to be replaced or
        // removed, so that a read shows as a change. PAVOLINE_ROOT_SWAP_RUNS
        // sets the number of publications (25 by default).
        Site site;
        site.toFolder();
        for (int i = 0; i < 12; ++i)
            site.put(QString("p%1/page%2.html").arg(i % 3).arg(i), pattern(3000 + i, i));
        const QByteArray mark = site.pageMark();
        site.put("index.html", "<html>" + mark + "home</html>");
        writeFile(site.path("mine/index.html"), "<html>" + mark + "the user's own home</html>");
        writeFile(site.path("mine/p0/page0.html"), "<html>" + mark + "the user's own page</html>");
        writeFile(site.path("mine/p1/only-mine.html"), "<html>" + mark + "a page the site does not have</html>");
        const QMap<QString, QByteArray> mine = hashTree(site.path("mine"));
        QVERIFY(QFile::link(site.path("mine"), site.path("swap")));
        const QByteArray target = QFile::encodeName(site.path("target"));
        const QByteArray swap = QFile::encodeName(site.path("swap"));
        if (::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE) != 0)
            QSKIP("this file system cannot exchange two names at once");
        QVERIFY(::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE) == 0);

        std::atomic<bool> stop{false};
        std::atomic<int> swaps{0};
        std::thread swapper([&] {
            QRandomGenerator random(7);
            while (!stop) {
                ::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE);
                ++swaps;
                QThread::usleep(200 + random.bounded(2000));
            }
        });
        const int runs = qEnvironmentVariableIsSet("PAVOLINE_ROOT_SWAP_RUNS")
                             ? qEnvironmentVariableIntValue("PAVOLINE_ROOT_SWAP_RUNS")
                             : 25;
        ScriptedAnswerer answers;
        for (int i = 0; i < 4 * runs; ++i)
            answers.push([](const ModalQuestion &q) { return ModalAnswer{q.defaultButton, {}, {}}; });
        QStringList errors;
        for (int run = 0; run < runs; ++run) {
            // A size of its own: a change the build sees.
            site.put("index.html", "<html>" + mark + QByteArray(10 + run, 'h') + "</html>");
            // Every fifth run starts without a record, and looks on the
            // target for what the program published there.
            if (run % 5 == 4)
                QFile::remove(site.statePath());
            const Outcome outcome = site.publish();
            if (outcome.status == Publisher::Error)
                errors << outcome.error;
        }
        qInfo().noquote() << QString("%1 publications, %2 swaps, %3 stopped by a swap")
                                 .arg(runs)
                                 .arg(swaps.load())
                                 .arg(errors.size());
        stop = true;
        swapper.join();
        if (QFileInfo(site.path("target")).isSymLink())
            QVERIFY(::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, swap.constData(), RENAME_EXCHANGE) == 0);
        QVERIFY(swaps > 0);
        // Nothing of the user's folder was written, replaced or removed.
        QCOMPARE(hashTree(site.path("mine")), mine);
        // A run the swap stopped says why.
        for (const QString &error : std::as_const(errors))
            QVERIFY2(error.contains("symbolic link") || error.contains("was moved or replaced"), qPrintable(error));
        // Once the folder stays in its place, the site is published whole.
        Outcome last = site.publish();
        QVERIFY2(last.status == Publisher::Success || last.status == Publisher::NothingToUpdate,
                 qPrintable(last.error));
        QCOMPARE(hashTree(site.path("target")), hashTree(site.path("source")));
    }

    void lostStateIsLearntFromTheTarget()
    {
        // The record of what was published is lost (a site folder copied
        // without it): the site's own files on the target are known by
        // their bytes, and its pages by the mark they carry, even changed
        // since; a file of the user's at a name the site now uses is asked
        // about, and kept on the default answer.
        Site site;
        site.toFolder();
        const QByteArray mark = site.pageMark();
        site.put("index.html", "<html>" + mark + "first words</html>");
        site.put("img/a.png", pattern(5000, 1));
        QCOMPARE(site.publish().status, Publisher::Success);
        QVERIFY(QFile::remove(site.statePath()));
        site.put("index.html", "<html>" + mark + "other words, and more of them</html>");
        ScriptedAnswerer answers;
        for (int i = 0; i < 2; ++i)
            answers.push([](const ModalQuestion &q) { return ModalAnswer{q.defaultButton, {}, {}}; });
        Outcome again = site.publish();
        QVERIFY2(answers.asked().isEmpty(), qPrintable(answers.asked().value(0).informativeText));
        QCOMPARE(again.status, Publisher::Success);
        QCOMPARE(hashTree(site.path("target")), hashTree(site.path("source")));

        writeFile(site.path("target/img/b.png"), "the user's own picture");
        site.put("img/b.png", pattern(700, 2));
        Outcome asked = site.publish();
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY2(answers.asked().first().informativeText.contains("img/b.png"),
                 qPrintable(answers.asked().first().informativeText));
        QCOMPARE(asked.status, Publisher::Error);
        QCOMPARE(readFile(site.path("target/img/b.png")), QByteArray("the user's own picture"));
    }

    // The site keeps its record of the target as it last wrote it; a record
    // file put back since (an older copy, in place or by a rename) is read
    // again, and what it lacks is sent.
    void recordReplacedOnDiskIsReadAgain_data()
    {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("renamed over") << false;
        QTest::newRow("rewritten in place") << true;
    }
    void recordReplacedOnDiskIsReadAgain()
    {
        QFETCH(bool, inPlace);
        Site site;
        site.toFolder();
        site.put("index.html", "<html>home</html>");
        QCOMPARE(site.publish().status, Publisher::Success);
        const QByteArray older = readFile(site.statePath());
        site.put("b.html", "<html>b</html>");
        QCOMPARE(site.publish().sent, QStringList{"b.html"});
        QVERIFY(QFile::remove(site.path("target/b.html")));
        if (inPlace) {
            QFile file(site.statePath());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(older), older.size());
        } else {
            writeFile(site.path("older.xml"), older);
            QVERIFY(std::rename(QFile::encodeName(site.path("older.xml")).constData(),
                                QFile::encodeName(site.statePath()).constData())
                    == 0);
        }
        const Outcome again = site.publish();
        QCOMPARE(again.status, Publisher::Success);
        QCOMPARE(again.sent, QStringList{"b.html"});
        QCOMPARE(hashTree(site.path("target")), hashTree(site.path("source")));
    }

    void recordOlderThanTheTargetIsCheckedThere_data()
    {
        QTest::addColumn<bool>("ftp");
        QTest::addColumn<bool>("lost");
        for (const bool ftp : {false, true}) {
            QTest::addRow("%s, record older than the target", ftp ? "server" : "folder") << ftp << false;
            QTest::addRow("%s, record lost", ftp ? "server" : "folder") << ftp << true;
        }
    }
    void recordOlderThanTheTargetIsCheckedThere()
    {
        // A site brought back as it was kept (a restore, an import), with
        // the record of its target it was kept with, while the target was
        // published again since; or with no record at all. The next
        // publication, every question answered as Enter would, leaves the
        // site brought back on the target, and of the rest only what the
        // program cannot show it published there: a page without its mark,
        // a file no record knows, a folder the site does not use.
        QFETCH(bool, ftp);
        QFETCH(bool, lost);
        FtpTestServer server;
        Site site;
        const QString target = site.toFolderOrFtp(ftp, server);
        QVERIFY(!target.isEmpty());
        const QByteArray mark = site.pageMark();
        const auto putKept = [&] {
            site.put("index.html", "<html>" + mark + "home</html>");
            site.put("old.html", "<html>" + mark + "a page deleted after the site was kept</html>");
            site.put("img/old.png", pattern(900, 1));
        };
        putKept();
        site.put("img/extra.png", pattern(700, 2)); // deleted before the site was kept, still published
        QCOMPARE(site.publish().status, Publisher::Success);
        const QByteArray keptRecord = readFile(site.statePath());
        QVERIFY(!keptRecord.isEmpty());

        site.drop("old.html");
        site.drop("img/old.png");
        site.put("added.html", "<html>" + mark + "a page added after the site was kept</html>");
        writeFile(target + "/notes.html", "the user's own notes");
        const QByteArray otherMark(GeneratedPageMark::mark);
        writeFile(target + "/other/page.html", "<html>" + otherMark + "another site's page</html>");
        QCOMPARE(site.publish().status, Publisher::Success);

        // Brought back: the site as kept, with its record or none.
        site.drop("added.html");
        site.drop("img/extra.png");
        putKept();
        if (lost) {
            QVERIFY(QFile::remove(site.statePath()));
        } else {
            writeFile(site.statePath(), keptRecord);
            QVERIFY(PublishedStatesCarry::carryInto(site.path("a site without records"), site.path("project")));
        }
        ScriptedAnswerer answers;
        for (int i = 0; i < 3; ++i)
            answers.push(pressEnter);
        const Outcome again = site.publish();
        QVERIFY2(answers.asked().isEmpty(), qPrintable(answers.asked().value(0).informativeText));
        QCOMPARE(again.status, Publisher::Success);
        QMap<QString, QByteArray> expected = hashTree(site.path("source"));
        expected.insert("notes.html", QCryptographicHash::hash("the user's own notes", QCryptographicHash::Md5).toHex());
        expected.insert("other/page.html",
                        QCryptographicHash::hash("<html>" + otherMark + "another site's page</html>", QCryptographicHash::Md5)
                            .toHex());
        // A file only the lost record knew stays: nothing shows it is the
        // program's.
        if (lost)
            expected.insert("img/extra.png", QCryptographicHash::hash(pattern(700, 2), QCryptographicHash::Md5).toHex());
        QCOMPARE(hashTree(target), expected);
        QVERIFY(!QFileInfo::exists(PublishedStatesCarry::unverifiedMarkOf(site.statePath())));
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
    }

    void otherSitesPagesAreAskedAboutAndKept_data()
    {
        QTest::addColumn<bool>("ftp");
        QTest::newRow("folder") << false;
        QTest::newRow("server") << true;
    }
    void otherSitesPagesAreAskedAboutAndKept()
    {
        // A first publication into a place that holds pages made with the
        // program: another site's, and one of an earlier version that named
        // no site, at names this site does not use, and a page of this site
        // it no longer has. Enter at the question keeps the others' pages;
        // the site is published, and its own old page goes.
        QFETCH(bool, ftp);
        FtpTestServer server;
        Site site;
        const QString target = site.toFolderOrFtp(ftp, server);
        QVERIFY(!target.isEmpty());
        site.put("index.html", "<html>" + site.pageMark() + "home</html>");
        const QByteArray other = "<html>" + QByteArray(GeneratedPageMark::mark)
                                 + GeneratedPageMark::siteMark(QStringLiteral("fedcba9876543210fedcba9876543210"))
                                 + "another site's page</html>";
        const QByteArray earlier = "<html>" + QByteArray(GeneratedPageMark::mark) + "an earlier version's page</html>";
        writeFile(target + "/news.html", other);
        writeFile(target + "/old-news.html", earlier);
        writeFile(target + "/gone.html", "<html>" + site.pageMark() + "a page the site no longer has</html>");
        ScriptedAnswerer answers;
        for (int i = 0; i < 3; ++i)
            answers.push(pressEnter);
        const Outcome outcome = site.publish();
        QCOMPARE(answers.asked().size(), 1);
        const QString named = answers.asked().first().informativeText;
        QVERIFY2(named.contains("news.html") && named.contains("old-news.html") && !named.contains("gone.html"),
                 qPrintable(named));
        QCOMPARE(outcome.status, Publisher::Success);
        QCOMPARE(readFile(target + "/news.html"), other);
        QCOMPARE(readFile(target + "/old-news.html"), earlier);
        QVERIFY(!QFile::exists(target + "/gone.html"));
        // Kept, they are not this site's: the next publication leaves them.
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(readFile(target + "/news.html"), other);
    }

    void foreignFilesQuestionShowsOverThePublisher()
    {
        Site site;
        site.toFolder();
        writeFile(site.path("target/index.html"), "the user's own home page");
        site.put("index.html", "home");
        ScriptedAnswerer answers;
        QWidget *parent = nullptr;
        answers.push([&parent](const ModalQuestion &q) {
            parent = q.dialog ? q.dialog->parentWidget() : q.parent;
            return ModalAnswer{q.defaultButton, {}, {}};
        });
        UIPublisher dialog(nullptr, &site.request);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(parent, static_cast<QWidget *>(&dialog));
        QCOMPARE(readFile(site.path("target/index.html")), QByteArray("the user's own home page"));
    }

    void buildFailuresAreNamedAndNotASuccess()
    {
        Site site;
        site.toFolder();
        site.put("index.html", "home");
        site.failedFiles = {"img/big.png", "img/other.jpg"};
        Outcome outcome = site.publish();
        QVERIFY(!outcome.ok);
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.contains("img/big.png, img/other.jpg"), qPrintable(outcome.error));
        // What was built is published all the same.
        QCOMPARE(readFile(site.path("target/index.html")), QByteArray("home"));
        site.failedFiles.clear();
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
    }

    // A build that failed as a whole (its files written, but maybe not on
    // the disk) is told with its reason; nothing of it is recorded nor
    // sent, and the next publication sends it all.
    void failedBuildIsNeitherRecordedNorSent()
    {
        Site site;
        site.toFolder();
        site.put("index.html", "home");
        site.put("img/a.png", pattern(3000, 2));
        site.buildFailure = QStringLiteral("The files of the site may not be on the disk (Input/output error).");
        Outcome failed = site.publish();
        QVERIFY(!failed.ok);
        QCOMPARE(failed.status, Publisher::Error);
        QCOMPARE(failed.error, site.buildFailure);
        QVERIFY(failed.sent.isEmpty());
        QVERIFY(!QFile::exists(site.path("target/index.html")));
        QVERIFY(!QFile::exists(site.statePath()));
        QVERIFY(!QFile::exists(site.request.workPath + PublicationFiles::outputStateFileName()));

        site.buildFailure.clear();
        Outcome again = site.publish();
        QCOMPARE(again.status, Publisher::Success);
        QCOMPARE(sorted(again.sent), sorted({"img/a.png", "index.html"}));
        QCOMPARE(readFile(site.path("target/index.html")), QByteArray("home"));
    }

    void serverCutFileIsSentAgain()
    {
        // The server confirms every upload with 226 but keeps only the first
        // 1000 bytes of files named "cut...".
        FtpTestServer server;
        QVERIFY(server.start({"--cut-after", "1000"}));
        Site site;
        site.put("index.html", "home");
        site.put("img/cut.bin", pattern(50000, 5));
        site.put("img/whole.bin", pattern(40000, 6));
        site.toFtp(server);
        Outcome cut = site.publish();
        QVERIFY(!cut.ok);
        QCOMPARE(cut.status, Publisher::Error);
        QVERIFY2(cut.error.contains("img/cut.bin") && cut.error.contains("1000"), qPrintable(cut.error));
        const QStringList published = publishedNames(site.statePath());
        QVERIFY(!published.contains("img/cut.bin"));
        QVERIFY(published.contains("img/whole.bin"));
        QVERIFY(published.contains("index.html"));

        server.stop();
        QVERIFY(server.start());
        site.toFtp(server);
        Outcome again = site.publish();
        QCOMPARE(again.status, Publisher::Success);
        QCOMPARE(again.sent, QStringList({"img/cut.bin"}));
        QCOMPARE(readFile(server.pathOnDisk("img/cut.bin")), pattern(50000, 5));
    }

    void refusedRemovalShowsTheServerReply_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("tells");
        QTest::newRow("a server that tells what it holds") << "plain" << true;
        // None of SIZE, MLST, MDTM and NLST: the server can never say that a
        // file it refused to remove is gone.
        QTest::newRow("a server that tells nothing") << "mute" << false;
    }
    void refusedRemovalShowsTheServerReply()
    {
        // The removal stays pending, recorded; the message gives the
        // server's reply and, where the server tells nothing, says that the
        // removal is tried again at every publication and what to do.
        QFETCH(QString, shape);
        QFETCH(bool, tells);
        FtpTestServer server;
        QVERIFY(server.start());
        Site site;
        site.put("a.html", "a");
        site.put("b.html", "b");
        site.toFtp(server);
        QCOMPARE(site.publish().status, Publisher::Success);
        server.stop();
        QVERIFY(server.start({"--shape", shape, "--refuse-dele"}));
        site.toFtp(server);
        site.drop("b.html");
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY(outcome.removed.isEmpty());
        QVERIFY2(outcome.error.contains("550 Deletion refused by the test server."), qPrintable(outcome.error));
        QCOMPARE(outcome.error.contains("tries to remove it again at every publication")
                     && outcome.error.contains("file manager"),
                 !tells);
        QVERIFY(readFile(site.statePath()).contains("b.html")); // still there, still recorded
    }

    void sentSizesAreLearntWhateverTheListing_data()
    {
        // Each server answers every LIST with the given bytes (none: its own
        // listing), with the given switches.
        QTest::addColumn<QByteArray>("listing");
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<bool>("confirmationTaken");
        const QByteArray file = "-rw-r--r-- 1 o g ";
        QTest::newRow("a foreign name") << QByteArray(file + "5 Dec 12 10:00 C:\\old\\x.txt\r\n" + file
                                                      + "4 Dec 12 10:00 index.html\r\n")
                                        << QStringList() << false;
        QTest::newRow("ISO dates") << QByteArray(file + "4 2026-12-12 10:00 index.html\r\n") << QStringList() << false;
        QTest::newRow("German months") << QByteArray(file + "4 M\xc3\xa4r 12 10:00 index.html\r\n" + file
                                                     + "150000 Okt 12 10:00 big.bin\r\n")
                                       << QStringList() << false;
        QTest::newRow("sizes with units") << QByteArray(file + "146.5K Dec 12 10:00 big.bin\r\n") << QStringList()
                                          << false;
        QTest::newRow("Latin-1 names") << QByteArray(file + "4 Dec 12 10:00 caf\xe9.html\r\n") << QStringList()
                                       << false;
        QTest::newRow("LIST refused, MLSD offered") << QByteArray() << QStringList({"--refuse-list"}) << false;
        QTest::newRow("no SIZE: MLST") << QByteArray(file + "4 Dec 12 10:00 caf\xe9.html\r\n")
                                       << QStringList({"--refuse-size"}) << false;
        QTest::newRow("neither SIZE nor MLST") << QByteArray(file + "4 2026-12-12 10:00 index.html\r\n")
                                               << QStringList({"--refuse-size", "--refuse-mlst"}) << true;
    }
    void sentSizesAreLearntWhateverTheListing()
    {
        QFETCH(QByteArray, listing);
        QFETCH(QStringList, switches);
        QFETCH(bool, confirmationTaken);
        QTemporaryDir crafted;
        if (!listing.isEmpty()) {
            writeFile(crafted.path() + "/listing", listing);
            switches << "--listing" << crafted.path() + "/listing";
        }
        FtpTestServer server;
        QVERIFY(server.start(switches));
        // A crafted listing may show a site's name before it was sent: the
        // user lets it be replaced.
        ScriptedAnswerer answers;
        answers.pushCode(QDialogButtonBox::Yes);
        Site site;
        site.put("index.html", "home");
        site.put("café.html", "café");
        site.put("img/big.bin", pattern(150000, 1));
        site.toFtp(server);
        Outcome first = site.publish();
        QVERIFY2(first.status == Publisher::Success, qPrintable(first.error + first.text.join('\n')));
        const int told = int(first.text.filter("tells no size").size());
        QCOMPARE(told, confirmationTaken ? 1 : 0);
        // Every upload was recorded: nothing is sent again.
        Outcome second = site.publish();
        QCOMPARE(second.status, Publisher::NothingToUpdate);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }

    void serverCutFileFoundBySize()
    {
        // The listing is unreadable, and the server keeps only 1000 bytes of
        // "cut" files: SIZE tells.
        QTemporaryDir crafted;
        writeFile(crafted.path() + "/listing", "2026/12/12 10:00 4 index.html\r\n");
        FtpTestServer server;
        QVERIFY(server.start({"--listing", crafted.path() + "/listing", "--cut-after", "1000"}));
        Site site;
        site.put("index.html", "home");
        site.put("cut.bin", pattern(5000, 2));
        site.toFtp(server);
        Outcome cut = site.publish();
        QCOMPARE(cut.status, Publisher::Error);
        QVERIFY2(cut.error.startsWith("The server holds cut.bin with 1000 bytes instead of 5000"), qPrintable(cut.error));
        Outcome again = site.publish();
        QCOMPARE(again.sent, QStringList({"cut.bin"}));
    }

    void failureShowsTheServersReason()
    {
        // Two files go through, then the disk is full: the message is the
        // server's, and what went through stays recorded.
        FtpTestServer server;
        QVERIFY(server.start({"--full-names", "full"}));
        Site site;
        site.put("a.html", "a");
        site.put("b.html", "bb");
        site.put("z_full.bin", pattern(3000, 3));
        site.toFtp(server);
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.contains("552 Quota exceeded, upload refused."), qPrintable(outcome.error));
        QVERIFY2(outcome.error.contains("z_full.bin"), qPrintable(outcome.error));
        const QByteArray state = readFile(site.statePath());
        QVERIFY(state.contains("a.html") && state.contains("b.html"));
    }

    void deadConnectionIsNotAskedAgain()
    {
        // The server falls silent after two uploads: the third times out, and
        // nothing more is asked of it (no check of the files sent, on this
        // connection or a new one).
        FtpTestServer server;
        QVERIFY(server.start({"--silent-after-stores", "2"}));
        Site site;
        for (int i = 0; i < 4; ++i)
            site.put(QString("f%1.html").arg(i), QByteArray(100 + i, 'x'));
        site.toFtp(server);
        Publisher publisher(nullptr, &site.request);
        auto *ftp = qobject_cast<VFSFTP *>(publisher.backEnd());
        QVERIFY(ftp);
        ftp->setTimeout(1500);
        publisher.doTraitment_1();
        QVERIFY(!publisher.doTraitment_2());
        QCOMPARE(publisher.status(), Publisher::Error);
        QVERIFY2(publisher.errorMessage().contains("Operation timeout"), qPrintable(publisher.errorMessage()));
        QTest::qWait(300);
        const QByteArray heard = server.serverErrors();
        QVERIFY2(!heard.contains("SILENT CONNECTION"), heard.constData());
        for (const char *command : {"SILENT LIST", "SILENT SIZE", "SILENT MLST", "SILENT NLST"})
            QVERIFY2(!heard.contains(command), heard.constData());
        // What was sent is sent again, after which all is in place.
        server.stop();
        QVERIFY(server.start());
        site.toFtp(server);
        Outcome rest = site.publish();
        QCOMPARE(rest.status, Publisher::Success);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }

    void abortAsksNothingOfASilentServer()
    {
        FtpTestServer server;
        QVERIFY(server.start({"--silent-after-stores", "2"}));
        Site site;
        for (int i = 0; i < 4; ++i)
            site.put(QString("f%1.html").arg(i), QByteArray(100 + i, 'x'));
        site.toFtp(server);
        PublisherThread thread(nullptr, &site.request);
        QSignalSpy finished(&thread, &PublisherThread::publisherFinished);
        QSignalSpy sent(&thread, &PublisherThread::transfertFinished);
        QVERIFY(thread.startPublication());
        QTRY_VERIFY_WITH_TIMEOUT(sent.count() >= 2, 30000);
        thread.abort();
        // Well before the server's 25 s time-out: nothing waits on it.
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 15000);
        QCOMPARE(thread.status(), Publisher::AbortByUser);
        QTest::qWait(300);
        QVERIFY2(!server.serverErrors().contains("SILENT CONNECTION"), "a new connection after the abort");
    }

    void refusedRemovalSurvivesAFullRefresh()
    {
        FtpTestServer server;
        QVERIFY(server.start({"--refuse-dele"}));
        Site site;
        site.put("a.html", "a");
        site.put("b.html", "b");
        site.toFtp(server);
        QCOMPARE(site.publish().status, Publisher::Success);
        site.drop("b.html");
        site.projectId = "project-2"; // the whole site is sent again
        Outcome refused = site.publish();
        QCOMPARE(refused.status, Publisher::Error);
        QVERIFY(readFile(site.statePath()).contains("b.html"));
        server.stop();
        QVERIFY(server.start());
        site.toFtp(server);
        Outcome removed = site.publish();
        QCOMPARE(removed.status, Publisher::Success);
        QCOMPARE(removed.removed, QStringList({"b.html"}));
        QVERIFY(!QFileInfo::exists(server.pathOnDisk("b.html")));
    }

    void usersFilesAreReplacedOnlyWhenAllowedWhateverTheServer_data() { addServerShapes(true); }
    void usersFilesAreReplacedOnlyWhenAllowedWhateverTheServer()
    {
        // The user's own files stand where the site's go: a home page, a
        // picture, a page with an accented name and a file whose name
        // begins with a dot (which vsftpd lists to no one). Enter answers
        // the question: nothing of the user's is replaced, whatever the
        // server's listing looks like.
        QFETCH(QString, shape);
        QFETCH(bool, tells);
        FtpTestServer server;
        const QMap<QString, QByteArray> users{{"index.html", "the user's own home page"},
                                             {"img/photo.png", "the user's picture"},
                                             {QString::fromUtf8("café.html"), "the user's page"},
                                             {"sub/.htaccess", "the user's rules"}};
        for (auto it = users.cbegin(); it != users.cend(); ++it)
            writeFile(server.pathOnDisk(it.key()), it.value());
        QVERIFY(server.start({"--shape", shape}));
        Site site;
        site.put("index.html", "home");
        site.put("img/photo.png", pattern(300, 1));
        site.put(QString::fromUtf8("café.html"), "café");
        site.put("sub/_.htaccess", "deny from all\n");
        site.put("other.html", "other");
        site.toFtp(server);
        ScriptedAnswerer answers;
        answers.push(pressEnter);
        Outcome kept = site.publish();
        QCOMPARE(answers.asked().size(), 1);
        const QString named = answers.asked().first().informativeText;
        for (const QString &name : users.keys())
            QVERIFY2(named.contains(name), qPrintable(named));
        QCOMPARE(kept.status, Publisher::Error);
        QVERIFY(kept.sent.isEmpty());
        for (auto it = users.cbegin(); it != users.cend(); ++it)
            QCOMPARE(readFile(server.pathOnDisk(it.key())), it.value());
        QVERIFY(!QFileInfo::exists(server.pathOnDisk("other.html")));

        // Without the user's files in the way, a server that tells what it
        // holds gets the site without a question; one that tells nothing
        // still asks, and Enter still keeps the target as it is.
        for (const QString &name : users.keys())
            QVERIFY(QFile::remove(server.pathOnDisk(name)));
        answers.push(pressEnter);
        Outcome next = site.publish();
        QCOMPARE(answers.asked().size(), tells ? 1 : 2);
        if (!tells) {
            QCOMPARE(next.status, Publisher::Error);
            QVERIFY(next.sent.isEmpty());
            return;
        }
        QCOMPARE(next.status, Publisher::Success);
        QMap<QString, QByteArray> expected = hashTree(site.path("source"));
        expected.insert("sub/.htaccess", expected.take("sub/_.htaccess"));
        QCOMPARE(hashTree(server.root()), expected);
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
    }

    void namesInAnotherCaseOrFormAreTheUsersUnlessOurs()
    {
        // A server on a disk that does not tell "Photo.PNG" from "photo.png",
        // or a decomposed "café" from a composed one, would replace the
        // user's file: it is asked about. The site's own file under another
        // case is replaced without a question.
        FtpTestServer server;
        const QString decomposed = QString::fromUtf8("cafe\xcc\x81.html");
        writeFile(server.pathOnDisk("img/Photo.PNG"), "the user's picture");
        writeFile(server.pathOnDisk(decomposed), "the user's page");
        QVERIFY(server.start());
        Site site;
        site.put("img/photo.png", pattern(300, 1));
        site.put(QString::fromUtf8("café.html"), "café");
        site.toFtp(server);
        ScriptedAnswerer answers;
        answers.push(pressEnter);
        QCOMPARE(site.publish().status, Publisher::Error);
        QCOMPARE(answers.asked().size(), 1);
        const QString named = answers.asked().first().informativeText;
        QVERIFY2(named.contains("img/photo.png") && named.contains(QString::fromUtf8("café.html")), qPrintable(named));
        QCOMPARE(readFile(server.pathOnDisk("img/Photo.PNG")), QByteArray("the user's picture"));

        QVERIFY(QFile::remove(server.pathOnDisk("img/Photo.PNG")));
        QVERIFY(QFile::remove(server.pathOnDisk(decomposed)));
        QCOMPARE(site.publish().status, Publisher::Success);
        site.drop("img/photo.png");
        site.put("img/Photo.png", pattern(300, 2));
        Outcome renamed = site.publish();
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(renamed.status, Publisher::Success);
        QCOMPARE(readFile(server.pathOnDisk("img/Photo.png")), pattern(300, 2));
    }

    void refusedRemovalStaysPendingUntilTheServerSaysItIsGone_data() { addServerShapes(false); }
    void refusedRemovalStaysPendingUntilTheServerSaysItIsGone()
    {
        // The server refuses to remove two files the site no longer has,
        // one of which its listings may hide (a dot first).
        QFETCH(QString, shape);
        FtpTestServer server;
        const QStringList refusing{"--shape", shape, "--refuse-dele-names", "old", "--refuse-dele-names", "htaccess"};
        QVERIFY(server.start(refusing));
        Site site;
        site.put("index.html", "home");
        site.put("old.html", "old");
        site.put("sub/_.htaccess", "deny from all\n");
        site.put("sub/page.html", "page");
        site.toFtp(server);
        QCOMPARE(site.publish().status, Publisher::Success);
        site.drop("old.html");
        site.drop("sub/_.htaccess");
        // Refused, run after run: both stay online, and stay recorded.
        for (int run = 0; run < 2; ++run) {
            Outcome refused = site.publish();
            QCOMPARE(refused.status, Publisher::Error);
            QVERIFY2(refused.error.contains("550 Deletion refused by the test server."), qPrintable(refused.error));
            QVERIFY(refused.removed.isEmpty());
            const QByteArray state = readFile(site.statePath());
            QVERIFY(state.contains("old.html") && state.contains("htaccess"));
            QVERIFY(QFileInfo::exists(server.pathOnDisk("old.html")));
            QVERIFY(QFileInfo::exists(server.pathOnDisk("sub/.htaccess")));
        }
        // Removed by other hands: the server says so for that name, and the
        // removal counts as done although the server refused it.
        QVERIFY(QFile::remove(server.pathOnDisk("old.html")));
        Outcome half = site.publish();
        QCOMPARE(half.removed, QStringList({"old.html"}));
        QCOMPARE(half.status, Publisher::Error);
        QVERIFY(!readFile(site.statePath()).contains("old.html"));
        // The server removes it at last.
        server.stop();
        QVERIFY(server.start({"--shape", shape}));
        site.toFtp(server);
        Outcome done = site.publish();
        QCOMPARE(done.status, Publisher::Success);
        QCOMPARE(done.removed, QStringList({"sub/_.htaccess"}));
        QVERIFY(!QFileInfo::exists(server.pathOnDisk("sub/.htaccess")));
        QCOMPARE(site.publish().status, Publisher::NothingToUpdate);
    }

    void dotFileTheServerDoesNotKeepIsSentAgain()
    {
        // The server confirms ".htaccess", then does not hold it (some hosts
        // throw such files away): it is not recorded as published, and is
        // sent again next time.
        FtpTestServer server;
        QVERIFY(server.start({"--discard-dot-files"}));
        Site site;
        site.put("index.html", "home");
        site.put("sub/_.htaccess", "deny from all\n");
        site.toFtp(server);
        for (int run = 0; run < 2; ++run) {
            const Outcome outcome = site.publish();
            QCOMPARE(outcome.status, Publisher::Error);
            QVERIFY2(outcome.error.contains("does not hold sub/_.htaccess after receiving it"),
                     qPrintable(outcome.error));
            QVERIFY(outcome.sent.contains("sub/_.htaccess"));
            QVERIFY(!publishedNames(site.statePath()).contains("sub/_.htaccess"));
        }
    }

    void userFolderWhereAFileGoesIsKept()
    {
        Site site;
        site.toFolder();
        writeFile(site.path("target/index.html/notes.txt"), "my notes");
        site.put("index.html", "home");
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.startsWith(site.path("target/index.html") + " is a folder that was not published"),
                 qPrintable(outcome.error));
        QCOMPARE(readFile(site.path("target/index.html/notes.txt")), QByteArray("my notes"));
        QVERIFY(!publishedNames(site.statePath()).contains("index.html"));
    }

    void siteFoldersAreNeverATarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the project's folder") << "project";
        QTest::newRow("inside the project") << "project/resources";
        QTest::newRow("holding the project") << "";
        QTest::newRow("the build's output") << "project/$distant";
    }
    void siteFoldersAreNeverATarget()
    {
        QFETCH(QString, target);
        Site site;
        writeFile(site.path("project/resources/report.pdf"), "the user's only copy");
        site.put("resources/report.pdf", "the site's copy");
        site.put("index.html", "home");
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(site.path(target));
        site.build(account);
        Outcome outcome = site.publish();
        QCOMPARE(outcome.status, Publisher::Error);
        QVERIFY2(outcome.error.contains("overlap"), qPrintable(outcome.error));
        QCOMPARE(readFile(site.path("project/resources/report.pdf")), QByteArray("the user's only copy"));
        QVERIFY(outcome.sent.isEmpty());
    }

    void foreignFilesAreReplacedOnlyWhenAllowed_data()
    {
        QTest::addColumn<bool>("ftp");
        QTest::addColumn<int>("answer");
        for (const bool ftp : {false, true}) {
            const char *target = ftp ? "ftp" : "folder";
            QTest::addRow("%s, no", target) << ftp << int(QDialogButtonBox::No);
            QTest::addRow("%s, unanswered: the default", target) << ftp << 0;
            QTest::addRow("%s, yes", target) << ftp << int(QDialogButtonBox::Yes);
        }
    }
    void foreignFilesAreReplacedOnlyWhenAllowed()
    {
        QFETCH(bool, ftp);
        QFETCH(int, answer);
        Site site;
        FtpTestServer server;
        const QString target = site.toFolderOrFtp(ftp, server);
        QVERIFY(!target.isEmpty());
        writeFile(target + "/index.html", "the user's own home page");
        writeFile(target + "/notes.txt", "kept whatever");
        site.put("index.html", "home");
        site.put("img/a.png", pattern(300, 1));
        ScriptedAnswerer answers;
        if (answer)
            answers.pushCode(answer);
        else
            answers.push([](const ModalQuestion &q) {
                if (q.dialog)
                    grabIfAsked(q.dialog, "publisher-foreign-files");
                ModalAnswer byDefault;
                byDefault.code = q.defaultButton;
                return byDefault;
            });
        Outcome first = site.publish();
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY2(answers.asked().first().informativeText.contains("index.html"),
                 qPrintable(answers.asked().first().informativeText));
        if (answer == QDialogButtonBox::Yes) {
            QCOMPARE(first.status, Publisher::Success);
            QCOMPARE(readFile(target + "/index.html"), QByteArray("home"));
        } else {
            QCOMPARE(first.status, Publisher::Error);
            QVERIFY(first.sent.isEmpty());
            QCOMPARE(readFile(target + "/index.html"), QByteArray("the user's own home page"));
            QVERIFY(!QFileInfo::exists(target + "/img/a.png"));
        }
        QCOMPARE(readFile(target + "/notes.txt"), QByteArray("kept whatever"));
        // Once published, the site's own files are replaced without a question.
        if (answer == QDialogButtonBox::Yes) {
            site.put("index.html", "home, changed");
            QCOMPARE(site.publish().status, Publisher::Success);
            QCOMPARE(answers.asked().size(), 1);
        }
    }

    void filesSentByACutRunAreNotTakenForTheUsers_data()
    {
        QTest::addColumn<QString>("projectId"); // of the run that is cut
        QTest::newRow("a first publication") << "project-1";
        QTest::newRow("the whole site sent again") << "project-2";
    }
    void filesSentByACutRunAreNotTakenForTheUsers()
    {
        // The server falls silent after two uploads: the run ends before the
        // files it sent are checked. The next run sends them again without
        // asking whether they may be replaced.
        QFETCH(QString, projectId);
        FtpTestServer server;
        Site site;
        for (int i = 0; i < 4; ++i)
            site.put(QString("f%1.html").arg(i), QByteArray(100 + i, 'x'));
        if (projectId != site.projectId) {
            QVERIFY(server.start());
            site.toFtp(server);
            QCOMPARE(site.publish().status, Publisher::Success);
            server.stop();
            site.projectId = projectId;
        }
        QVERIFY(server.start({"--silent-after-stores", "2"}));
        site.toFtp(server);
        ScriptedAnswerer answers;
        {
            Publisher cut(nullptr, &site.request);
            auto *ftp = qobject_cast<VFSFTP *>(cut.backEnd());
            QVERIFY(ftp);
            ftp->setTimeout(1500);
            cut.doTraitment_1();
            QVERIFY(!cut.doTraitment_2());
        }
        server.stop();
        QVERIFY(server.start());
        site.toFtp(server);
        Outcome next = site.publish();
        QCOMPARE(answers.asked().size(), 0);
        QCOMPARE(next.status, Publisher::Success);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }

    void dialogShowsTheRun();
    void consoleShowsTextAsItCame();
    void consoleLinesGatheredByBatch_data();
    void consoleLinesGatheredByBatch();
    void consoleKeepsTheLastLines();
    void byteProgress();
    void progressCountsTheWholeRun();
    void previewClosesItself();
    void closingDuringUploadAborts();

    // Two servers on one host, the same folder: each is a target of its own,
    // whose record says what it holds.
    void serversOnOneHostAreTwoTargets()
    {
        FtpTestServer first;
        FtpTestServer second;
        QVERIFY(first.start());
        QVERIFY(second.start());
        Site site;
        site.put("index.html", "<html>home</html>");
        site.put("img/a.png", pattern(3000, 1));
        site.toFtp(first);
        QCOMPARE(site.publish().status, Publisher::Success);
        site.toFtp(second);
        QCOMPARE(site.publish().status, Publisher::Success);
        QCOMPARE(hashTree(second.root()), hashTree(site.path("source")));
        // A change reaches each server at its own publication.
        site.put("index.html", "<html>home, changed</html>");
        const Outcome toSecond = site.publish();
        QCOMPARE(toSecond.status, Publisher::Success);
        QCOMPARE(toSecond.sent, QStringList{"index.html"});
        site.toFtp(first);
        const Outcome toFirst = site.publish();
        QCOMPARE(toFirst.status, Publisher::Success);
        QCOMPARE(toFirst.sent, QStringList{"index.html"});
        QCOMPARE(hashTree(first.root()), hashTree(site.path("source")));
    }

    void serverStopAndRestartResumes()
    {
        FtpTestServer server;
        QVERIFY(server.start({"--throttle", "60000"}));
        Site site;
        for (int i = 0; i < 6; ++i)
            site.put(QString("f%1.bin").arg(i), pattern(150000 + i, i));
        site.toFtp(server);
        {
            PublisherThread thread(nullptr, &site.request);
            QSignalSpy finished(&thread, &PublisherThread::publisherFinished);
            QSignalSpy sent(&thread, &PublisherThread::transfertFinished);
            QVERIFY(thread.startPublication());
            QTRY_VERIFY_WITH_TIMEOUT(sent.count() >= 1, 30000);
            server.stop();
            QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 60000);
            QCOMPARE(thread.status(), Publisher::Error);
            QVERIFY(!thread.errorMessage().isEmpty());
            // The reason is the failure, not a positive reply that came before it.
            for (const char *harmless : {"150 ", "226 ", "229 ", "227 "})
                QVERIFY2(!thread.errorMessage().contains(harmless), qPrintable(thread.errorMessage()));
        }
        // The state records as published only files that arrived whole.
        const QStringList published = publishedNames(site.statePath());
        for (int i = 0; i < 6; ++i) {
            const QString name = QString("f%1.bin").arg(i);
            if (published.contains(name))
                QCOMPARE(readFile(server.pathOnDisk(name)), readFile(site.path("source/" + name)));
        }
        QVERIFY(server.start());
        site.toFtp(server);
        Outcome rest = site.publish();
        QCOMPARE(rest.status, Publisher::Success);
        QCOMPARE(hashTree(server.root()), hashTree(site.path("source")));
    }
};

void TestPublisher::dialogShowsTheRun()
{
    Site site;
    site.toFolder();
    site.put("index.html", "home");
    site.put("tmsrl_player.swf", pattern(5000, 3));
    site.request.webSiteUrl = "http://example.test/<site>/";
    UIPublisher dialog(nullptr, &site.request);
    // Both phases run in the worker: the window is there at once, and the
    // first phase's lines come first as they arrive.
    QVERIFY(!dialog.closeButton()->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    const QString log = dialog.console()->toPlainText();
    QVERIFY2(log.indexOf("*** Synchronization started") >= 0
                 && log.indexOf("*** Synchronization started") < log.indexOf("*** Generating website"),
             qPrintable(log));
    QVERIFY2(log.contains("tmsrl_player.swf...OK"), qPrintable(log));
    QVERIFY(log.contains("*** Success"));
    QVERIFY(dialog.closeButton()->isEnabled());
    QVERIFY(!dialog.abortButton()->isEnabled());
    QVERIFY(dialog.progressBar()->isHidden());
    // The address is shown as text, not as mark-up.
    QVERIFY2(dialog.informationLabel()->text().contains("http://example.test/&lt;site&gt;/"),
             qPrintable(dialog.informationLabel()->text()));
    grabIfAsked(&dialog, "publisher");
}

void TestPublisher::consoleShowsTextAsItCame()
{
    Site site;
    site.toFolder();
    UIPublisher dialog(nullptr, &site.request);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    const QString reply = "550 \"R&D <notes>.txt\": refused & kept";
    dialog.internal_message(reply);
    dialog.internal_consoleInformations(reply);
    dialog.appendLog(" (continued)", false);
    const QString log = dialog.console()->toPlainText();
    QVERIFY2(log.contains("Message: " + reply + "\n" + reply + " (continued)"), qPrintable(log));
    QVERIFY(!log.contains("&quot;") && !log.contains("&amp;") && !log.contains("&lt;"));
    grabIfAsked(&dialog, "publisher-console", true);
}

void TestPublisher::consoleLinesGatheredByBatch_data()
{
    // Lines as the dialog receives them ("+" continues the line before), and
    // where batches of reports end (after those indexes).
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("batchEnds");
    const QStringList run{"*** Updating", "a.html...", "+OK", "b.html...", "+Failed", "Deleting c.html...OK",
                          "d.png...", "+OK"};
    QTest::newRow("no batch") << run << QList<int>{};
    QTest::newRow("one batch") << run << QList<int>{7};
    QTest::newRow("a line's end in the next batch") << run << QList<int>{1, 3, 7};
    QTest::newRow("a batch of one continuation") << run << QList<int>{1, 2, 5, 6, 7};
    QTest::newRow("a batch per line") << run << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
    QTest::newRow("empty lines") << QStringList{"", "x", "", "+", "+y"} << QList<int>{0, 2, 4};
}

// However the reports fall into batches, the console reads as if each line
// had been added as it came.
void TestPublisher::consoleLinesGatheredByBatch()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, batchEnds);
    Site site;
    site.toFolder();
    UIPublisher dialog(nullptr, &site.request);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    const auto feed = [&](QPlainTextEdit *console, bool batched) {
        console->clear();
        BatchedReports *reports = dialog.publisherThread()->reports();
        bool open = false;
        for (int i = 0; i < lines.size(); ++i) {
            if (batched && !open) {
                emit reports->batchStarted();
                open = true;
            }
            const bool continued = lines.at(i).startsWith('+');
            dialog.appendLog(continued ? lines.at(i).mid(1) : lines.at(i), !continued);
            if (batched && batchEnds.contains(i)) {
                emit reports->batchEnded();
                open = false;
            }
        }
        QVERIFY(!open);
    };
    feed(dialog.console(), false);
    const QString oneByOne = dialog.console()->toPlainText();
    const int blocks = dialog.console()->document()->blockCount();
    feed(dialog.console(), !batchEnds.isEmpty());
    QCOMPARE(dialog.console()->toPlainText(), oneByOne);
    QCOMPARE(dialog.console()->document()->blockCount(), blocks);
}

// A large site's publication reports more lines than the console keeps: the
// latest are shown, in order, and the console holds no more than its limit
// (each line it holds is laid out again whenever its width changes).
void TestPublisher::consoleKeepsTheLastLines()
{
    Site site;
    site.toFolder();
    UIPublisher dialog(nullptr, &site.request);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    const int count = UIPublisher::consoleLineLimit + 2500;
    PublisherThread *thread = dialog.publisherThread();
    std::unique_ptr<QThread> worker(QThread::create([thread, count] {
        for (int i = 0; i < count; ++i)
            thread->reports()->add([thread, i] { emit thread->consoleInformations(QStringLiteral("line %1").arg(i)); });
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    const QString last = QStringLiteral("line %1").arg(count - 1);
    QTRY_COMPARE_WITH_TIMEOUT(dialog.console()->document()->lastBlock().text(), last, 60000);
    QTextDocument *document = dialog.console()->document();
    QVERIFY2(document->blockCount() <= UIPublisher::consoleLineLimit, qPrintable(QString::number(document->blockCount())));
    const int kept = document->blockCount();
    QTextBlock block = document->lastBlock();
    for (int i = count - 1; i >= count - kept; --i, block = block.previous())
        QCOMPARE(block.text(), QStringLiteral("line %1").arg(i));
    QVERIFY(!block.isValid());
    grabIfAsked(&dialog, "publisher-console-kept", true);
}

void TestPublisher::byteProgress()
{
    Site site;
    site.toFolder();
    UIPublisher dialog(nullptr, &site.request);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    dialog.progressBar()->setRange(0, 1000);
    dialog.progressBar()->setValue(0);
    dialog.internal_bytesUploaded("a", 100, 300);
    QCOMPARE(dialog.progressBar()->value(), 100);
    dialog.internal_bytesUploaded("a", 100, 300); // the same report again
    QCOMPARE(dialog.progressBar()->value(), 100);
    dialog.internal_bytesUploaded("a", 250, 300); // the same file grows
    QCOMPARE(dialog.progressBar()->value(), 250);
    dialog.internal_bytesUploaded("b", 50, 60);
    QCOMPARE(dialog.progressBar()->value(), 300);
}

// The bar's end stands for the whole run, the removal of what the target
// still holds of an earlier site (found only once the publication looks at
// the target) included, however fast the window learns of each step.
void TestPublisher::progressCountsTheWholeRun()
{
    FtpTestServer server;
    QVERIFY(server.start());
    Site site;
    site.toFtp(server);
    const QByteArray mark = site.pageMark();
    const QByteArray home = "<html>" + mark + "home</html>";
    site.put("index.html", home);
    site.put("img/a.png", pattern(5000, 1));
    writeFile(server.pathOnDisk("old.html"), "<html>" + mark + "a page the site no longer has</html>");
    UIPublisher dialog(nullptr, &site.request);
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    QVERIFY2(dialog.console()->toPlainText().contains("*** Success"), qPrintable(dialog.console()->toPlainText()));
    QVERIFY(!QFile::exists(server.pathOnDisk("old.html")));
    // Each file sent counts its bytes; each removal a thousand.
    QCOMPARE(dialog.progressBar()->maximum(), int(home.size()) + 5000 + 1000);
}

void TestPublisher::previewClosesItself()
{
    Site site;
    site.toFolder();
    site.request.preview = true;
    site.put("index.html", "home");
    UIPublisher dialog(nullptr, &site.request);
    QSignalSpy open(&dialog, &UIPublisher::openWebSite);
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 30000);
    QTRY_COMPARE(open.count(), 1);
    QVERIFY(dialog.isHidden());
}

void TestPublisher::closingDuringUploadAborts()
{
    FtpTestServer server;
    QVERIFY(server.start({"--throttle", "100000"}));
    Site site;
    for (int i = 0; i < 8; ++i)
        site.put(QString("f%1.bin").arg(i), pattern(300000 + i, i));
    site.toFtp(server);
    UIPublisher dialog(nullptr, &site.request);
    dialog.show();
    QSignalSpy started(dialog.publisherThread(), &PublisherThread::transfertStarted);
    QTRY_VERIFY_WITH_TIMEOUT(started.count() >= 1, 30000);
    dialog.close(); // refused while running: it asks for an abort instead
    QVERIFY(dialog.isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 60000);
    QCOMPARE(dialog.publisherThread()->status(), Publisher::AbortByUser);
    QVERIFY(dialog.informationLabel()->text().contains("end_synchro_aborted_by_user"));
    QVERIFY(dialog.isVisible());
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], PublishAndDieArgument) == 0)
        return publishAndDie(argc, argv);
    QApplication app(argc, argv);
    TestPublisher test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_publisher.moc"
