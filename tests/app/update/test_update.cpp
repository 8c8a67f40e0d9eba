/*
 * Tests the update check against a local web server that serves a temporary folder. Some tests
 * feed XML straight to VersionInfo and AppVersionManager to pin down which record counts and which
 * number is newer. The others start a manager, mostly after writing a version file and a changes
 * page, and watch the dialog, the cache file and the last-check time. The folder, server process
 * and base address are shared by the whole run, while the cache and last-check time are reset
 * before each test.
 */
#include "ScriptedAnswerer.h"
#include "TestTools.h"

#include "app/start/MakerSite.h"
#include "app/update/AppVersionManager.h"
#include "app/update/UIUpdate.h"
#include "core/installation/VersionInfo.h"
#include "project/settings/ApplicationSettings.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The multi-argument arg() fills all four places in one pass, so a "%2" inside a value is not
// replaced again. Places match by number, not position: notify is %4 although it stands second in
// the text.
QByteArray record(const QString &edition, const QString &os, const QString &number, const QString &notify = "true")
{
    return QStringLiteral("<OBJECT><edition val=\"%1\"/><auto_notification val=\"%4\"/><os val=\"%2\"/>"
                          "<number val=\"%3\"/></OBJECT>")
        .arg(edition, os, number, notify)
        .toUtf8();
}

// Keeps the order of the records, which matters because the last valid one wins.
QByteArray versionFile(const QList<QByteArray> &records)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tamsorel_version><version_list>";
    for (const QByteArray &r : records)
        text += r;
    return text + "</version_list></tamsorel_version>\n";
}

// A static HTTP server on 127.0.0.1 over a folder, on a free port.
const char *ServerScript = R"PY(
import http.server, functools, socketserver, sys
class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass
class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
server = Server(('127.0.0.1', 0), functools.partial(Quiet, directory=sys.argv[1]))
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

} // namespace

// Qt Test runs the private slots in declaration order. A slot ending in _data fills the table for
// its namesake, which then runs once per row, with init() before each of these runs.
class TestUpdate : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void recordValidity_data();
    void recordValidity();
    void latestIsLastValidEntry();
    void newerComparison_data();
    void newerComparison();
    void installedRecordIsValid();
    void menuCheck_data();
    void menuCheck();
    void quietCheckWithoutNotification();
    void unreachableServerKeepsLastCheck();

private:
    void serve(const QByteArray &version, const QByteArray &changes);
    // Declared before m_server and therefore destroyed after it, so the folder outlives the
    // process object that serves it.
    QTemporaryDir m_site;
    QProcess m_server;
    // Base address including the port, kept so that a test which changes the environment can put
    // it back.
    QString m_base;
};

void TestUpdate::initTestCase()
{
    REQUIRE_TOOL(TestTools::python3());
    QVERIFY(m_site.isValid());
    QDir().mkpath(m_site.filePath("resources"));
    m_server.start(TestTools::python3(), {"-c", ServerScript, m_site.path()});
    // The script binds port 0, so the system picks the number and the printed line is how the test
    // learns it. The line is written after the socket is bound, so requests can follow at once.
    QVERIFY(m_server.waitForReadyRead(PAVOLINE_TEST_WAIT_MS));
    m_base = "http://127.0.0.1:" + QString::fromLatin1(m_server.readLine().trimmed());
    qputenv("PAVOLINE_MAKER_SITE", m_base.toLatin1());
    MakerSite::fillNamedLinks(MakerSite::address(), "en");
}

void TestUpdate::cleanupTestCase()
{
    // serve_forever() does not return by itself, so the process is killed, then waited for so that
    // it has ended before m_server is destroyed.
    m_server.kill();
    m_server.waitForFinished();
}

void TestUpdate::init()
{
    QFile::remove(UIUpdate::changesCacheFile());
    // An invalid date marks "no check yet"; tests later read a valid one as proof that a check
    // completed.
    ApplicationSettings::instance().setLastUpdateCheck(QDateTime());
}

void TestUpdate::serve(const QByteArray &version, const QByteArray &changes)
{
    // WriteOnly truncates, so nothing of a longer file from an earlier row remains. The second
    // file is flushed and closed when its QFile goes out of scope, before the caller starts a
    // check.
    QFile file(m_site.filePath("resources/tamsorel3-version.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(version);
    file.close();
    QFile page(m_site.filePath("resources/tamsorel3-changes_en.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write(changes);
}

void TestUpdate::recordValidity_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("version");
    QTest::newRow("plain") << record("premium_edition", "", "3.1.9") << true << "3.1.9";
    // An empty os fits too, but "linux" being valid and "win" not ties this table to a Linux run.
    QTest::newRow("this platform") << record("premium_edition", "linux", "3.2.0") << true << "3.2.0";
    QTest::newRow("another platform") << record("premium_edition", "win", "3.2.0") << false << "3.2.0";
    QTest::newRow("other edition") << record("free_edition", "", "3.2.0") << false << "3.2.0";
    QTest::newRow("major above 3") << record("premium_edition", "", "4.0.0") << false << "4.0.0";
    // A number without three numeric parts reads as 0.0.0 and stays valid, since major 0 is not
    // above 3.
    QTest::newRow("two parts") << record("premium_edition", "", "3.2") << true << "0.0.0";
    QTest::newRow("not numbers") << record("premium_edition", "", "a.b.c") << true << "0.0.0";
}

void TestUpdate::recordValidity()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, valid);
    QFETCH(QString, version);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    VersionInfo info;
    XmlMappingContext ctx(document.documentElement());
    info.map(ctx);
    QCOMPARE(info.isValid(), valid);
    QCOMPARE(info.versionText(), version);
}

void TestUpdate::latestIsLastValidEntry()
{
    // Position decides, not size: 3.5.0 comes first and loses to 3.1.0, while 3.9.0 is last but
    // meant for another platform and is passed over.
    VersionInfo latest;
    const QByteArray file = versionFile({record("premium_edition", "", "3.5.0"), record("premium_edition", "", "3.1.0"),
                                         record("premium_edition", "win", "3.9.0")});
    QVERIFY(AppVersionManager::latestVersion(file, latest));
    QCOMPARE(latest.versionText(), QStringLiteral("3.1.0"));
    // Starts as true so that finding false proves the call wrote to it.
    bool isVersionFile = true;
    QVERIFY(!AppVersionManager::latestVersion("<other/>", latest, &isVersionFile));
    QVERIFY(!isVersionFile);
    // Bytes after a NUL are not read.
    QVERIFY(!AppVersionManager::latestVersion(QByteArray("\0", 1) + file, latest, &isVersionFile));
}

void TestUpdate::newerComparison_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<bool>("newer");
    QTest::newRow("build") << "3.1.9" << "3.2.0" << true;
    QTest::newRow("same") << "3.1.9" << "3.1.9" << false;
    QTest::newRow("older") << "3.2.0" << "3.1.9" << false;
    QTest::newRow("major first") << "2.9.9" << "3.0.0" << true;
    // Compared as text, "10" would sort before "9" and 3.1.10 would look older.
    QTest::newRow("numbers, not texts") << "3.1.9" << "3.1.10" << true;
}

void TestUpdate::newerComparison()
{
    QFETCH(QString, installed);
    QFETCH(QString, latest);
    QFETCH(bool, newer);
    VersionInfo a, b;
    // Each number goes through a one-record file, so table values must be valid records
    // themselves, with a major of at most 3. The installed version is the first argument of
    // isNewer().
    QVERIFY(AppVersionManager::latestVersion(versionFile({record("premium_edition", "", installed)}), a));
    QVERIFY(AppVersionManager::latestVersion(versionFile({record("premium_edition", "", latest)}), b));
    QCOMPARE(AppVersionManager::isNewer(a, b), newer);
}

void TestUpdate::installedRecordIsValid()
{
    REQUIRE_TOOL("xmllint");
    const auto check = TestTools::run("xmllint", {"--noout", VersionInfo::installedFilePath()});
    QCOMPARE(check.exitCode, 0);
    VersionInfo installed;
    QVERIFY(installed.loadInstalled());
    QVERIFY(!VersionInfo::installedNumber().isEmpty());
}

void TestUpdate::menuCheck_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QByteArray>("changes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("download");
    QTest::addColumn<QString>("details");
    QTest::addColumn<bool>("cached");
    const QString available = "A new version is available (3.9.1).\nClick on \"Details\" for more informations.";
    // 3.9.1 stands for a version above the installed one and 0.0.1 for one below; a major above 3
    // would make the record invalid.
    QTest::newRow("newer") << "3.9.1" << QByteArray("<html><!-- changes marker --><b>Fixed</b></html>")
                           << available << true << "Fixed" << true;
    QTest::newRow("up to date") << "0.0.1" << QByteArray("<html>TAMSOREL MARKER all good</html>")
                                << "You own the last version of tamsorel!" << false << "all good" << true;
    // Without a marker text the page is refused: an error replaces the details and nothing is
    // cached, though the new version is still announced.
    QTest::newRow("changes without marker") << "3.9.1" << QByteArray("<html>nothing</html>")
                                            << available << true << "Can't get the changes file." << false;
    // A page from the server nested beyond what Qt's HTML reader takes in
    // reasonable time is neither shown nor kept ("html" and "body" count).
    const auto nestedChanges = [](int depth) {
        // "html" and "body" are two of the levels, so depth 1000 gives 998 divs and is the deepest
        // page accepted; 1001 gives 999 and is refused.
        return "<html><body><!-- changes marker -->" + QByteArray("<div>").repeated(depth - 2) + "Fixed"
               + QByteArray("</div>").repeated(depth - 2) + "</body></html>";
    };
    const QString notShown = "The list of changes is not shown: its elements are nested deeper than 1000 levels.";
    QTest::newRow("changes nested 1000 levels") << "3.9.1" << nestedChanges(1000) << available << true << "Fixed"
                                                << true;
    QTest::newRow("changes nested 1001 levels") << "3.9.1" << nestedChanges(1001) << available << true << notShown
                                                << false;
    QTest::newRow("changes nested 200000 levels") << "3.9.1" << nestedChanges(200000) << available << true
                                                  << notShown << false;
}

void TestUpdate::menuCheck()
{
    QFETCH(QString, latest);
    QFETCH(QByteArray, changes);
    QFETCH(QString, message);
    QFETCH(bool, download);
    QFETCH(QString, details);
    QFETCH(bool, cached);
    serve(versionFile({record("premium_edition", "", latest)}), changes);
    QWidget window;
    ScriptedAnswerer answers;
    // The answer is queued before start(), which brings up the dialog that consumes it; the last
    // line checks that exactly one was asked for.
    answers.pushCode(QDialog::Rejected);
    auto *manager = new AppVersionManager(&window);
    manager->start(true);
    QVERIFY(manager->dialog());
    // The dialog exists right after start(), but its text depends on the server's reply, so it is
    // polled while events are processed.
    QTRY_COMPARE_WITH_TIMEOUT(manager->dialog()->message(), message, 10000);
    QCOMPARE(manager->dialog()->isDownloadEnabled(), download);
    QTRY_VERIFY_WITH_TIMEOUT(manager->dialog()->detailsText().contains(details), 10000);
    QCOMPARE(QFile::exists(UIUpdate::changesCacheFile()), cached);
    QVERIFY(ApplicationSettings::instance().lastUpdateCheck().isValid());
    QCOMPARE(answers.asked().size(), 1);
}

void TestUpdate::quietCheckWithoutNotification()
{
    serve(versionFile({record("premium_edition", "", "3.9.1", "false")}), "<html>changes marker</html>");
    QWidget window;
    ScriptedAnswerer answers;
    auto *manager = new AppVersionManager(&window);
    manager->start(false);
    // Waiting for the date first shows that the check really ran; otherwise the missing dialog
    // would prove nothing. The short wait after it gives a late dialog time to appear.
    QTRY_VERIFY_WITH_TIMEOUT(ApplicationSettings::instance().lastUpdateCheck().isValid(), 10000);
    QTest::qWait(100);
    QVERIFY(!manager->dialog());
    QCOMPARE(answers.asked().size(), 0);
}

void TestUpdate::unreachableServerKeepsLastCheck()
{
    qputenv("PAVOLINE_MAKER_SITE", "http://127.0.0.1:9");
    QWidget window;
    ScriptedAnswerer answers;
    answers.pushCode(QDialog::Rejected);
    auto *manager = new AppVersionManager(&window);
    manager->start(true);
    QTRY_COMPARE_WITH_TIMEOUT(manager->dialog()->message(), QStringLiteral("Can't contact update server !"), 15000);
    // init() cleared the date, so it stays invalid only if the failed check did not record itself.
    QVERIFY(!ApplicationSettings::instance().lastUpdateCheck().isValid());
    // The quiet check says nothing at all.
    auto *quiet = new AppVersionManager(&window);
    quiet->start(false);
    // There is no event to wait for when nothing should happen, hence a fixed pause.
    QTest::qWait(500);
    QVERIFY(!quiet->dialog());
    // The environment belongs to the whole process, so a test added after this one would otherwise
    // use the dead address.
    qputenv("PAVOLINE_MAKER_SITE", m_base.toLatin1());
}

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // The paths are redirected before QApplication and the settings exist, keeping the user's own
    // configuration untouched. XDG_CONFIG_HOME is set as well because an inherited value would
    // take precedence over HOME.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("Pavoline");
    ApplicationSettings::setCustomDataFolder(home.path() + "/data");
    TestUpdate test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_update.moc"
