#include "core/net/AsyncUrlDownload.h"
#include "core/net/HttpCredentialsStore.h"
#include "TestTools.h"

#include <QFile>
#include <QPointer>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A real HTTP server on 127.0.0.1 (python's http.server), on a free port.
const char *ServerScript = R"PY(
import http.server, socketserver, ssl, sys, time

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'

    def log_message(self, *args):
        pass

    def send_body(self, code, body, extra=()):
        self.send_response(code)
        for name, value in extra:
            self.send_header(name, value)
        self.send_header('Content-Type', 'text/plain')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path = self.path
        if path.startswith('/echo'):
            auth = self.headers.get_all('Authorization') or ['<none>']
            text = 'path=%s\nauth=%s\nhost=%s\n' % (path, '|'.join(auth), self.headers.get('Host'))
            self.send_body(200, text.encode('utf-8'))
        elif path == '/need-auth':
            self.send_body(401, b'denied', [('WWW-Authenticate', 'Basic realm="site"')])
        elif path == '/missing':
            self.send_body(404, b'<html>no such page</html>')
        elif path == '/redirect':
            self.send_body(302, b'moved here', [('Location', '/echo/target')])
        elif path == '/silent':
            time.sleep(60)
        elif path == '/trickle':
            chunk = b'0123456789'
            self.send_response(200)
            self.send_header('Content-Length', str(8 * len(chunk)))
            self.end_headers()
            self.wfile.flush()
            for _ in range(8):
                time.sleep(0.25)
                self.wfile.write(chunk)
                self.wfile.flush()
        elif path.startswith('/slow'):
            time.sleep(0.5)
            self.send_body(200, ('slow ' + path).encode('utf-8'))
        else:
            self.send_body(500, b'unexpected')

class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

server = Server(('127.0.0.1', 0), Handler)
if len(sys.argv) == 3:
    tls = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    tls.load_cert_chain(sys.argv[1], sys.argv[2])
    server.socket = tls.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Lets Python compute the expected Base64, so the header is checked against an independent
// encoder. The bytes go in through standard input, which keeps non-ASCII text clear of
// command-line encoding, and sys.stdout.write adds no line end, so the output can be compared as
// it is.
QByteArray base64Oracle(const QByteArray &bytes)
{
    const auto r = TestTools::run(TestTools::python3(),
                                  {"-c", "import base64,sys;"
                                         "sys.stdout.write(base64.b64encode(sys.stdin.buffer.read()).decode())"},
                                  bytes);
    return r.out;
}

// An owner told of the result through the slot named at construction.
class Owner : public QObject
{
    Q_OBJECT
public:
    QList<QByteArray> results;
public slots:
    // A failed download is recorded as the word "failed", so it cannot be mistaken for a success
    // with empty data.
    void onDownloaded(bool ok, const QByteArray &data) { results << (ok ? data : "failed"); }
};

// Collects what downloadFinished delivered. The success and data fields hold the latest report and
// mean nothing while reports is 0, so callers check the count first.
struct Outcome
{
    int reports = 0;
    bool success = false;
    QByteArray data;
};

} // namespace

class TestNet : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void authorizationHeader_data();
    void authorizationHeader();
    void serverAnswers_data();
    void serverAnswers();
    void httpsIsFetchedLikeHttp();
    void silentServerTimesOut();
    void steadyDataNeverTimesOut();
    void onlyTheSecondOfTwoStartsIsReported_data();
    void onlyTheSecondOfTwoStartsIsReported();
    void abortReportsAndStopIsSilent();
    void localFiles_data();
    void localFiles();
    void credentialKeys_data();
    void credentialKeys();
    void storedCredentialsReplaceThoseOfTheUrl();

private:
    QUrl serverUrl(const QString &path) const;
    // Starts the download and waits for its report, up to limitMs.
    Outcome fetch(AsyncUrlDownload &download, const QUrl &url, int limitMs = 10000);

    QTemporaryDir m_dir;
    // Without tlsFiles the server speaks plain HTTP. With a certificate and a key, in that order,
    // the script sees three arguments including its own name and wraps its socket in TLS.
    bool startServer(QProcess &server, int &port, const QStringList &tlsFiles = {});

    QProcess m_server;
    int m_port = 0;
    QProcess m_tlsServer;
    int m_tlsPort = 0;
};

void TestNet::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); // the servers are local
    const QString script = m_dir.filePath("server.py");
    QFile file(script);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ServerScript);
    // Closing flushes the script to disk before Python is started on it.
    file.close();
    QVERIFY(startServer(m_server, m_port));
    // authorizationHeader expects the port to be spelled out in the Host header, and HTTP clients
    // customarily leave it out when it is 80.
    QVERIFY(m_port != 80);
}

// Starts server.py, which initTestCase must have written, and learns the port from its first
// output line. The script binds to port 0, so the system picks a free one, and prints the number
// only after binding; having read it, the tests can connect at once. Text that is no number gives
// 0 and counts as failure.
bool TestNet::startServer(QProcess &server, int &port, const QStringList &tlsFiles)
{
    server.start(TestTools::python3(), QStringList{m_dir.filePath("server.py")} + tlsFiles);
    if (!server.waitForStarted() || !server.waitForReadyRead(10000))
        return false;
    port = server.readLine().trimmed().toInt();
    return port > 0;
}

void TestNet::cleanupTestCase()
{
    for (QProcess *server : {&m_server, &m_tlsServer}) {
        // The script serves forever, so it has to be killed. If the HTTPS case did not run,
        // m_tlsServer was never started and both calls do nothing.
        server->kill();
        server->waitForFinished();
    }
}

void TestNet::httpsIsFetchedLikeHttp()
{
    // A certificate for 127.0.0.1, trusted by this test process only.
    const QString cert = m_dir.filePath("cert.pem");
    const QString key = m_dir.filePath("key.pem");
    const auto made = TestTools::run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                                 "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                                                 "-keyout", key, "-out", cert});
    QCOMPARE(made.exitCode, 0);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The certificate is self-signed and thus its own authority, so adding it to the CA list is
    // enough for the handshake to accept it. This must happen before the download starts, since a
    // request takes up the default configuration when it is made.
    tls.addCaCertificates(cert);
    QSslConfiguration::setDefaultConfiguration(tls);
    QVERIFY(startServer(m_tlsServer, m_tlsPort, {cert, key}));

    QUrl url(QString("https://127.0.0.1:%1/echo/secure").arg(m_tlsPort));
    url.setUserName("ann");
    url.setPassword("s3cret");
    AsyncUrlDownload download;
    const Outcome outcome = fetch(download, url);
    QCOMPARE(outcome.reports, 1);
    QVERIFY2(outcome.success, qPrintable(download.errorString()));
    // Only the beginning is compared, as the echoed Host line follows.
    QVERIFY(outcome.data.startsWith("path=/echo/secure\nauth=Basic " + base64Oracle("ann:s3cret")));
}

QUrl TestNet::serverUrl(const QString &path) const
{
    // The port is filled in first and the path last, so a percent sign in the path is never taken
    // for a place marker.
    return QUrl(QString("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

// Connects before starting, because a report may arrive while start() is still running, as
// localFiles shows for a missing file. The handler writes to a local variable by reference, so it
// is disconnected before the function returns; a later report then cannot touch a dead Outcome. On
// a time-out the result simply has reports at 0.
Outcome TestNet::fetch(AsyncUrlDownload &download, const QUrl &url, int limitMs)
{
    Outcome outcome;
    QMetaObject::Connection c = connect(&download, &AsyncUrlDownload::downloadFinished, this,
                                        [&](bool ok, const QByteArray &data) {
                                            ++outcome.reports;
                                            outcome.success = ok;
                                            outcome.data = data;
                                        });
    download.start(url);
    // Some cases expect no report at all: the caller judges the outcome.
    if (!QTest::qWaitFor([&] { return outcome.reports > 0; }, limitMs))
        qDebug() << "no report from" << url << "within" << limitMs << "ms";
    disconnect(c);
    return outcome;
}

void TestNet::authorizationHeader_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("sent");
    QTest::newRow("user and password") << "ann" << "s3cret" << true;
    QTest::newRow("empty password: none") << "ann" << "" << false;
    QTest::newRow("no user information") << "" << "" << false;
    QTest::newRow("utf-8, colon in password")
        << QString::fromUtf8("jos\u00e9") << QString::fromUtf8("p\u00e4ss:w rd") << true;
    // Base64 of more than 60 bytes: must stay on one header line.
    QTest::newRow("long, never wrapped") << QString(40, 'u') << QString(50, 'p') << true;
}

void TestNet::authorizationHeader()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, sent);
    QUrl url = serverUrl("/echo/page.html?x=1");
    url.setUserName(user);
    url.setPassword(password);
    AsyncUrlDownload download;
    const Outcome outcome = fetch(download, url);
    QCOMPARE(outcome.reports, 1);
    QVERIFY(outcome.success);
    const QByteArray expected = sent ? "Basic " + base64Oracle((user + ':' + password).toUtf8()) : "<none>";
    const QList<QByteArray> lines = outcome.data.split('\n');
    // value() yields an empty array when a line is absent, so a short answer fails the comparison
    // instead of reading past the list.
    QCOMPARE(lines.value(0), QByteArray("path=/echo/page.html?x=1"));
    // The server joins all Authorization headers with "|", so a header sent twice would show up
    // here as well.
    QCOMPARE(lines.value(1), "auth=" + expected);
    // The URL's own port is used, and named in the Host header.
    QCOMPARE(lines.value(2), "host=127.0.0.1:" + QByteArray::number(m_port));
    QCOMPARE(download.errorCode(), 0);
    // The text form of the address must not reveal the user name.
    QVERIFY(!download.urlText().contains("ann"));
}

// Of these answers only the 401 counts as a failure, with code 3, no data and
// authenticationFailed() set. A 404 or a 302 is a success whose data is the body the server sent;
// for the redirect that is "moved here" and not the echo of /echo/target.
void TestNet::serverAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("code");
    QTest::newRow("401 refuses the credentials") << "/need-auth" << false << QByteArray() << true << 3;
    QTest::newRow("404 page is a result") << "/missing" << true << QByteArray("<html>no such page</html>")
                                          << false << 0;
    QTest::newRow("redirect is not followed") << "/redirect" << true << QByteArray("moved here") << false << 0;
}

void TestNet::serverAnswers()
{
    QFETCH(QString, path);
    QFETCH(bool, success);
    QFETCH(QByteArray, data);
    QFETCH(bool, refused);
    QFETCH(int, code);
    QUrl url = serverUrl(path);
    url.setUserName("ann");
    url.setPassword("wrong");
    AsyncUrlDownload download;
    // fetch stops listening after the first report. This spy stays connected, so a second report
    // during the 100 ms wait below would raise its count to 2.
    QSignalSpy reports(&download, &AsyncUrlDownload::downloadFinished);
    const Outcome outcome = fetch(download, url);
    QCOMPARE(outcome.reports, 1);
    QCOMPARE(outcome.success, success);
    QCOMPARE(outcome.data, data);
    QCOMPARE(download.authenticationFailed(), refused);
    QCOMPARE(download.errorCode(), code);
    QVERIFY(!download.isDownloading());
    QTest::qWait(100);
    QCOMPARE(reports.count(), 1);
}

void TestNet::silentServerTimesOut()
{
    AsyncUrlDownload download;
    // The value is in seconds. The server sleeps for 60 and fetch gives up after 10, so a report
    // within that limit can only come from the downloader's own time-out.
    download.setTimeOut(0.5f);
    const Outcome outcome = fetch(download, serverUrl("/silent"));
    QCOMPARE(outcome.reports, 1);
    QVERIFY(!outcome.success);
    QVERIFY(outcome.data.isEmpty());
    QCOMPARE(download.errorCode(), 2);

    // A closed port fails with the general code.
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost));
    // The system hands out a free port, which is closed again so that a connection to it is
    // refused. The number has to be read first, because a server that no longer listens reports
    // port 0.
    const quint16 closedPort = probe.serverPort();
    probe.close();
    AsyncUrlDownload refused;
    const Outcome none = fetch(refused, QUrl(QString("http://127.0.0.1:%1/").arg(closedPort)));
    QCOMPARE(none.reports, 1);
    QVERIFY(!none.success);
    QCOMPARE(refused.errorCode(), 3);
    QVERIFY(!refused.errorString().isEmpty());
}

void TestNet::steadyDataNeverTimesOut()
{
    // Eight chunks every 250 ms: two seconds in all, far longer than the
    // time-out, which each chunk restarts.
    AsyncUrlDownload download;
    download.setTimeOut(0.8f);
    QSignalSpy progress(&download, &AsyncUrlDownload::dataReadProgress);
    const Outcome outcome = fetch(download, serverUrl("/trickle"));
    QCOMPARE(outcome.reports, 1);
    QVERIFY(outcome.success);
    QCOMPARE(outcome.data, QByteArray("0123456789").repeated(8));
    QCOMPARE(download.errorCode(), 0);
    // How many chunks arrive together depends on the network stack, so only a minimum is demanded.
    // The last progress value must still be the full 8 x 10 = 80 bytes.
    QVERIFY(progress.count() >= 2);
    QCOMPARE(progress.last().at(0).toInt(), 80);
}

// Covers the four pairings of web and local sources, since a superseded start must stay silent
// whichever kind it was. The expected text is a prefix, because an echo goes on with the auth and
// host lines.
void TestNet::onlyTheSecondOfTwoStartsIsReported_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QByteArray>("expected");
    // "local:" names a file of the fixture folder; anything else is a server path.
    QTest::newRow("web, web") << "/slow/first" << "/echo/second" << QByteArray("path=/echo/second");
    QTest::newRow("local, web") << "local:first.txt" << "/echo/second" << QByteArray("path=/echo/second");
    QTest::newRow("web, local") << "/slow/first" << "local:second.txt" << QByteArray("second file");
    QTest::newRow("local, local") << "local:first.txt" << "local:second.txt" << QByteArray("second file");
}

void TestNet::onlyTheSecondOfTwoStartsIsReported()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QByteArray, expected);
    for (const char *name : {"first", "second"}) {
        QFile f(m_dir.filePath(QString(name) + ".txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(name) + " file");
    }
    const auto urlOf = [this](const QString &what) {
        // mid(6) drops the six characters of "local:".
        return what.startsWith("local:") ? QUrl::fromLocalFile(m_dir.filePath(what.mid(6))) : serverUrl(what);
    };
    AsyncUrlDownload download;
    QList<QByteArray> reports;
    connect(&download, &AsyncUrlDownload::downloadFinished, this,
            [&](bool, const QByteArray &data) { reports << data; });
    // Both starts run without a return to the event loop in between, so the first is still under
    // way when the second replaces it.
    download.start(urlOf(first));
    download.start(urlOf(second));
    QTRY_COMPARE(reports.size(), 1);
    QTest::qWait(800); // the first answer would have come by now
    QCOMPARE(reports.size(), 1);
    QVERIFY(reports[0].startsWith(expected));
}

// Tells three ways of ending early apart: abort() gives one failed report with code 1, while
// stop() and deletion give none. The reports list is shared by these parts, so it is cleared after
// the first and must stay empty from there on.
void TestNet::abortReportsAndStopIsSilent()
{
    AsyncUrlDownload download;
    QList<bool> reports;
    connect(&download, &AsyncUrlDownload::downloadFinished, this,
            [&](bool ok, const QByteArray &) { reports << ok; });
    download.start(serverUrl("/silent"));
    // Gives the request time to go out, so abort() meets a transfer in progress.
    QTest::qWait(100);
    download.abort();
    QTRY_COMPARE(reports, QList<bool>{false});
    QCOMPARE(download.errorCode(), 1);

    reports.clear();
    download.start(serverUrl("/slow/stopped"));
    download.stop();
    QVERIFY(!download.isDownloading());
    // Longer than the 500 ms the server takes for /slow, so an answer that was not cancelled would
    // show up.
    QTest::qWait(800);
    QVERIFY(reports.isEmpty());

    // Deleting a downloader while it works reports nothing and does not crash.
    QPointer<AsyncUrlDownload> doomed = new AsyncUrlDownload;
    connect(doomed.data(), &AsyncUrlDownload::downloadFinished, this,
            [&](bool ok, const QByteArray &) { reports << ok; });
    doomed->start(serverUrl("/silent"));
    QTest::qWait(50);
    delete doomed.data();
    QTest::qWait(100);
    QVERIFY(reports.isEmpty());

    // With deleteWhenDone the downloader goes after its report.
    Owner owner;
    QPointer<AsyncUrlDownload> oneShot =
        new AsyncUrlDownload(
            &owner, [&owner](bool ok, const QByteArray &data) { owner.onDownloaded(ok, data); }, true);
    oneShot->start(serverUrl("/echo/once"));
    // Waiting for the pointer to become null proves the deletion, and the checks below prove that
    // the report came before it. The wait also runs the event loop, which a deferred deletion
    // needs.
    QTRY_VERIFY(oneShot.isNull());
    QCOMPARE(owner.results.size(), 1);
    QVERIFY(owner.results[0].startsWith("path=/echo/once"));
}

// The last column tells when the report comes. A missing file is reported from inside start(),
// whereas a readable file, and a folder that exists but cannot be read as a file, are reported
// later through the event loop. Callers must therefore be connected before they start.
void TestNet::localFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("asFileUrl");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("reportedDuringStart");
    QTest::newRow("file url") << "data.bin" << true << true << false;
    QTest::newRow("plain path") << "data.bin" << false << true << false;
    QTest::newRow("missing") << "nothing.bin" << true << false << true;
    QTest::newRow("folder cannot be read") << "folder" << true << false << false;
}

void TestNet::localFiles()
{
    QFETCH(QString, name);
    QFETCH(bool, asFileUrl);
    QFETCH(bool, success);
    QFETCH(bool, reportedDuringStart);
    QByteArray content;
    // Since 7 is odd, i * 7 runs through all 256 byte values before repeating (0, 7, ... 252, then
    // 259, which is stored as 3). Data cut at a zero byte or altered as text would therefore
    // differ.
    for (int i = 0; i < 300000; ++i)
        content += char(i * 7);
    QFile file(m_dir.filePath("data.bin"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    QVERIFY(QDir(m_dir.path()).mkpath("folder"));

    const QString path = m_dir.filePath(name);
    const QUrl url = asFileUrl ? QUrl::fromLocalFile(path) : QUrl(path);
    AsyncUrlDownload download;
    Outcome outcome;
    // fetch is not used here because it waits, which would hide whether the report came during
    // start() or after it.
    connect(&download, &AsyncUrlDownload::downloadFinished, this, [&](bool ok, const QByteArray &data) {
        ++outcome.reports;
        outcome.success = ok;
        outcome.data = data;
    });
    download.start(url);
    // No events have been processed since start() returned, so this counts only reports made
    // directly by it.
    QCOMPARE(outcome.reports, reportedDuringStart ? 1 : 0);
    QTRY_COMPARE(outcome.reports, 1);
    QCOMPARE(outcome.success, success);
    QCOMPARE(outcome.data, success ? content : QByteArray());
    QCOMPARE(download.errorCode(), success ? 0 : 3);
}

// A page's key ends before its last slash, so /site/page.html gives /site, and a query or user
// information does not change it. An address ending in a slash stays whole, so /site/ and /site
// are different keys. Where the cut would leave nothing, as for /page.html, the text is kept.
void TestNet::credentialKeys_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::newRow("folder is its own key") << "http://h.example/site/" << "http://h.example/site/";
    QTest::newRow("page: up to its last slash") << "http://h.example/site/page.html"
                                                << "http://h.example/site";
    QTest::newRow("user information left out") << "http://ann:pw@h.example/site/index.php?a=1"
                                               << "http://h.example/site";
    QTest::newRow("no slash at all") << "page.html" << "page.html";
    QTest::newRow("slash first") << "/page.html" << "/page.html";
}

void TestNet::credentialKeys()
{
    QFETCH(QString, url);
    QFETCH(QString, key);
    QCOMPARE(HttpCredentialsStore::keyForUrl(QUrl(url)), key);
}

// Stored credentials win over those in the URL, but only for addresses with the same key. Pages
// a.html and b.html both give the key ending in /echo, so kim is sent instead of ann. For
// /echo/elsewhere/c.html the key ends in /echo/elsewhere, nothing is stored under it, and ann's
// own password goes out.
void TestNet::storedCredentialsReplaceThoseOfTheUrl()
{
    HttpCredentialsStore store;
    QVERIFY(!store.credentialsFor(serverUrl("/echo/a.html")).isValid());
    store.setCredentials(serverUrl("/echo/a.html"), HttpCredentials("kim", "stored"));
    // Another page of the same folder is served by the same credentials.
    QCOMPARE(store.credentialsFor(serverUrl("/echo/b.html")).password(), QString("stored"));

    QUrl url = serverUrl("/echo/b.html");
    url.setUserName("ann");
    url.setPassword("own");
    AsyncUrlDownload download;
    QList<QByteArray> reports;
    connect(&download, &AsyncUrlDownload::downloadFinished, this,
            [&](bool, const QByteArray &data) { reports << data; });
    download.start(url, store);
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY(reports[0].contains("auth=Basic " + base64Oracle("kim:stored")));

    // Without valid stored credentials the URL keeps its own.
    QUrl other = serverUrl("/echo/elsewhere/c.html");
    other.setUserName("ann");
    other.setPassword("own");
    // The same downloader is started again after its first report, so the case also shows that it
    // can be reused.
    download.start(other, store);
    QTRY_COMPARE(reports.size(), 2);
    QVERIFY(reports[1].contains("auth=Basic " + base64Oracle("ann:own")));
}

QTEST_GUILESS_MAIN(TestNet)
#include "test_net.moc"
