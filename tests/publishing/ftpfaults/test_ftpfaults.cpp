/*
 * Sets the FTP back-end against servers that refuse, stay silent, drop the connection or send
 * misleading listings, and checks that calls fail with a readable message and leave the server's
 * files alone. The behaviour of a server comes from the switches given to FtpTestServer. One
 * shared server answers LIST with the bytes of a file that the tests rewrite between calls; a
 * second, plain one is the target of the unsafe paths. A message handler collects what is printed
 * from initTestCase() on, and cleanupTestCase() searches it for passwords.
 */
#include "publishing/ftp/FtpCommander.h"
#include "publishing/vfs/VFSFTP.h"
#include "FileFixture.h"
#include "../support/AbortDuringUpload.h"
#include "../support/FtpTestServer.h"

#include <QDir>
#include <QMutex>
#include <QTcpServer>
#include <QtTest>

#include <memory>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Everything the program prints while a test runs.
QMutex capturedMutex;
// Guarded by capturedMutex, since a message handler is called in whichever thread prints.
QStringList captured;
// The handler that was in place before captureMessage(); messages are passed on to it, and
// cleanupTestCase() puts it back.
QtMessageHandler previousHandler = nullptr;

// Keeps a copy of the message and passes it on, so the output of the test run stays as it was. The
// inner block frees the lock before the previous handler runs.
void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker locker(&capturedMutex);
        captured << message;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// Sets no start folder, so paths count from the login folder. The time-out is in milliseconds;
// tests that measure time pass their own. The first command, not this function, shows whether the
// server can be reached.
std::unique_ptr<VFSFTP> backEnd(const QString &host, quint16 port, const QString &login, const QString &password,
                                int timeoutMs = 10000)
{
    auto fs = std::make_unique<VFSFTP>();
    VFSConnectionParameters parameters(login, password);
    parameters.setHost(host, port);
    fs->setTimeout(timeoutMs);
    fs->connect(parameters);
    return fs;
}

// Port 0 lets the system pick a free port. Once the probe is closed nothing listens there, so a
// connection to that number is refused.
quint16 closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// The two member servers live for the whole run and are started in initTestCase(); tests that need
// special switches start a local one, which ends with the test or the data row.
class TestFtpFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverFaults_data();
    void serverFaults();
    void silentServerTimesOut();
    void hostileListings_data();
    void hostileListings();
    void listingCaps();
    void existenceWhateverTheServer_data();
    void existenceWhateverTheServer();
    void unsafePathsNeverSent_data();
    void unsafePathsNeverSent();
    void folderRemovalHoldsToBounds_data();
    void folderRemovalHoldsToBounds();
    void abortEndsTheRunningUpload_data();
    void abortEndsTheRunningUpload();

private:
    FtpTestServer m_crafted; // answers LIST with the bytes of m_listingFile
    QString m_listingFile;
    // Used by unsafePathsNeverSent() alone for its files, which is why that test can compare the
    // whole root folder.
    FtpTestServer m_plain;
};

void TestFtpFaults::initTestCase()
{
    // Comes first, so that what the servers and clients print from here on is captured too.
    previousHandler = qInstallMessageHandler(captureMessage);
    // Beside the served folder, not in it: for a root /tmp/abc this is /tmp/abc/../abc.listing,
    // that is /tmp/abc.listing. The file therefore does not turn up among the files the server
    // holds.
    m_listingFile = m_crafted.root() + "/../" + QFileInfo(m_crafted.root()).fileName() + ".listing";
    writeFile(m_listingFile, "");
    // The folder that the listing tests name as /x/; what LIST says about it comes from the
    // listing file.
    QVERIFY(QDir().mkpath(m_crafted.pathOnDisk("x")));
    QVERIFY(m_crafted.start({"--listing", m_listingFile}));
    QVERIFY(m_plain.start());
}

void TestFtpFaults::cleanupTestCase()
{
    QFile::remove(m_listingFile);
    // Goes back before the lock is taken: a message printed while this function holds the lock
    // would otherwise make captureMessage() wait for the same lock.
    qInstallMessageHandler(previousHandler);
    // No clear password in anything the program printed.
    QMutexLocker locker(&capturedMutex);
    for (const QString &message : std::as_const(captured)) {
        QVERIFY2(!message.contains(m_plain.password), qPrintable(message));
        QVERIFY(!message.contains("wrong-Secret-77"));
    }
}

void TestFtpFaults::serverFaults_data()
{
    QTest::addColumn<QStringList>("switches"); // "none": no server; "closed": a closed port
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("password");    // empty: the right one
    QTest::addColumn<QStringList>("expected"); // pieces of the message, in order

    // Each expected list starts with this line, which names the file without its folder: the test
    // uploads to /d/f.bin.
    const QString put = "An error occur while putting data to f.bin.\n";
    QTest::newRow("wrong password") << QStringList() << "127.0.0.1" << "wrong-Secret-77"
                                    << QStringList{put, "Login or Password incorrect.", "530 "};
    QTest::newRow("refused login") << QStringList{"--refuse-login", "This account is locked."} << "127.0.0.1"
                                   << QString() << QStringList{put, "Login or Password incorrect.",
                                                               "530 This account is locked."};
    // The server gives no reply to quote here, so no reply code is expected after the login
    // message.
    QTest::newRow("closed at login") << QStringList{"--close-at-login"} << "127.0.0.1" << QString()
                                     << QStringList{put, "Login or Password incorrect."};
    QTest::newRow("refused upload") << QStringList{"--refuse-stor"} << "127.0.0.1" << QString()
                                    << QStringList{put, "552 Quota exceeded, upload refused."};
    // The top-level domain .invalid is reserved and does not resolve, so this row needs no server
    // and no particular network.
    QTest::newRow("unknown host") << QStringList{"none"} << "no-such-host.invalid" << QString()
                                  << QStringList{put, "The server no-such-host.invalid is unknown."};
    QTest::newRow("closed port") << QStringList{"closed"} << "127.0.0.1" << QString()
                                 << QStringList{put, "Can't connect to 127.0.0.1:"};
    // The login folder the server announces is untrusted too.
    QTest::newRow("login folder with a backslash")
        << QStringList{"--login-folder", "/we\\ird"} << "127.0.0.1" << QString()
        << QStringList{put, "The server's login folder is unusable: \"we\\ird/\""};
    // The scheme is taken off, and what is left, "host/evil", is refused as an address because of
    // its path.
    QTest::newRow("address with a path") << QStringList{"none"} << "ftp://host/evil" << QString()
                                         << QStringList{put, "Invalid server address: host/evil"};
    // The server's words, or what happened in words, and what to do.
    QTest::newRow("421 in answer to an upload")
        << QStringList{"--reply-421-on-stor"} << "127.0.0.1" << QString()
        << QStringList{put, "421 Too many connections (8) from this IP", "The server ended the session.",
                       "ask your host"};
    QTest::newRow("reset during an upload")
        << QStringList{"--reset-on-stor"} << "127.0.0.1" << QString()
        << QStringList{put, "The server closed the connection.", "Check the connection to the Internet"};
}

void TestFtpFaults::serverFaults()
{
    QFETCH(QStringList, switches);
    QFETCH(QString, host);
    QFETCH(QString, password);
    QFETCH(QStringList, expected);
    FtpTestServer server;
    // Stays 21 for the "none" rows, which fail on the host before a port matters.
    quint16 port = 21;
    if (switches == QStringList{"closed"}) {
        port = closedPort();
    } else if (switches != QStringList{"none"}) {
        // The folder is the entry after the switch. It is made on the server's disk first, so that
        // the row fails on the folder's name and not on its absence.
        const qsizetype folder = switches.indexOf("--login-folder");
        if (folder >= 0)
            QVERIFY(QDir().mkpath(server.pathOnDisk(switches.at(folder + 1))));
        QVERIFY(server.start(switches));
        port = server.port;
    }
    auto fs = backEnd(host, port, server.user, password.isEmpty() ? server.password : password);
    QVERIFY(!fs->putData("data", "/d/f.bin", false));
    const QString message = fs->errorString();
    QCOMPARE(fs->errorCode(), 1);
    // Each search starts where the last piece was found, which checks the order as well. A missing
    // piece gives -1 and ends the test before that value could be used as a start.
    qsizetype at = 0;
    for (const QString &piece : expected) {
        at = message.indexOf(piece, at);
        QVERIFY2(at >= 0, qPrintable(QString("\"%1\" not in \"%2\"").arg(piece, message)));
    }
    QVERIFY(!message.contains(server.password));
    QVERIFY(!message.contains("wrong-Secret-77"));
    // These are the raw words of the layers below; the user is to read what happened instead.
    // silentServerTimesOut() is the test that does expect "Operation timeout".
    QVERIFY2(!message.contains("errno") && !message.contains("Operation timeout"), qPrintable(message));
    // A failed upload must not leave a file behind, not even an empty one.
    QVERIFY(!QFileInfo::exists(server.pathOnDisk("d/f.bin")));
}

void TestFtpFaults::silentServerTimesOut()
{
    FtpTestServer silent;
    QVERIFY(silent.start({"--silent"}));
    // 700 ms instead of the 10 s that backEnd() sets otherwise. The login name and password do not
    // matter, as the server does not answer.
    auto fs = backEnd("127.0.0.1", silent.port, "u", "p", 700);
    QElapsedTimer clock;
    clock.start();
    fs->list("/");
    // Far below the 25 s the back-end waits by default: the time-out given ended it.
    QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(fs->errorCode(), 1);
    // Compared whole: a silent server has no words of its own to add.
    QCOMPARE(fs->errorString(), QString("An error occur while listing: /.\nOperation timeout"));
}

void TestFtpFaults::hostileListings_data()
{
    QTest::addColumn<QByteArray>("listing");
    QTest::addColumn<QStringList>("names"); // empty: refused with a clear message
    // The start of a Unix listing line up to the name; the rows below append the name and the line
    // end.
    const QByteArray file = "-rw-r--r-- 1 o g 1 Dec 12 10:00 ";
    // "." and ".." are dropped, the space in "my page.html" stays, and a link keeps its own name
    // without the target behind " -> ". The expected names are in sorted order because the test
    // sorts what it got.
    QTest::newRow("unix, with . and ..")
        << QByteArray("total 4\r\ndrwxr-xr-x 2 o g 0 Dec 12 10:00 .\r\ndrwxr-xr-x 2 o g 0 Dec 12 10:00 ..\r\n"
                      + file + "my page.html\r\nlrwxrwxrwx 1 o g 5 Dec 12 10:00 link -> ../../etc\r\n"
                      "drwxr-xr-x 2 o g 0 Dec 12 10:00 img\r\n")
        << QStringList{"/x/img/", "/x/link", "/x/my page.html"};
    QTest::newRow("dos")
        << QByteArray("12-12-26  09:15PM       <DIR>          img\r\n12-12-26  09:15AM  1234 index.html\r\n")
        << QStringList{"/x/img/", "/x/index.html"};
    // A listed name must be a single path component. Joined to the folder, this one would give
    // /x/../../etc/passwd and lead out of it.
    QTest::newRow("slash in a name") << QByteArray(file + "../../etc/passwd\r\n") << QStringList();
    QTest::newRow("backslash") << QByteArray(file + "..\\..\\secret\r\n") << QStringList();
    // libcurl turns a lone CR of a text-mode listing into a line end: no name
    // can hold one, and the rest is not a listing line.
    QTest::newRow("carriage return") << QByteArray(file + "a\rDELE index.html\r\n") << QStringList{"/x/a"};
    // The length 3 is needed: without it the literal would end at the NUL and the name would be a
    // plain "a".
    QTest::newRow("NUL") << QByteArray(file + QByteArray("a\0b", 3) + "\r\n") << QStringList();
    QTest::newRow("control character") << QByteArray(file + "bell\x07\r\n") << QStringList();
}

void TestFtpFaults::hostileListings()
{
    QFETCH(QByteArray, listing);
    QFETCH(QStringList, names);
    // The server is already running and reads the listing from this file, so it has to be written
    // before list() is called.
    writeFile(m_listingFile, listing);
    auto fs = backEnd("127.0.0.1", m_crafted.port, m_crafted.user, m_crafted.password);
    const VirtualFileList entries = fs->list("/x/");
    if (names.isEmpty()) {
        // The unusable name is left out of the listing.
        QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
        QVERIFY(entries.isEmpty());
        // A removal that would walk such a listing touches nothing.
        writeFile(m_crafted.pathOnDisk("x/keep.html"), "k");
        // list() leaves the bad name out without an error, but a removal may not: it would act on
        // a folder whose content it does not fully know. So it fails, and keep.html, which the
        // listing does not show, stays.
        QVERIFY(!fs->removeResource("/x/"));
        QCOMPARE(readFile(m_crafted.pathOnDisk("x/keep.html")), QByteArray("k"));
        return;
    }
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
    QStringList got;
    for (const VirtualFile &entry : entries)
        got << entry.name();
    got.sort();
    QCOMPARE(got, names);
}

void TestFtpFaults::listingCaps()
{
    // Ten lines of 44 bytes (file0 to file9) and ten of 45 (file10 to file19) make 890 bytes.
    QByteArray listing;
    for (int i = 0; i < 20; ++i)
        listing += "-rw-r--r-- 1 o g 1 Dec 12 10:00 file" + QByteArray::number(i) + ".html\r\n";
    writeFile(m_listingFile, listing);
    auto fs = backEnd("127.0.0.1", m_crafted.port, m_crafted.user, m_crafted.password);
    QCOMPARE(fs->list("/x/").size(), 20);

    // The first limit is in bytes, the second in entries. The 890 bytes just fit, so the 20th
    // entry is what goes over the limit of 19. The whole listing is then dropped, not cut to 19.
    fs->commander()->setListingLimits(listing.size(), 19);
    QVERIFY(fs->list("/x/").isEmpty());
    QCOMPARE(fs->errorString(), QString("An error occur while listing: /x/.\n"
                                        "The server's listing holds more than 19 entries."));
    // Now 100 entries are allowed but only 890 / 2 = 445 bytes, so the size is what ends the
    // listing.
    fs->commander()->setListingLimits(listing.size() / 2, 100);
    fs->list("/x/");
    QCOMPARE(fs->errorString(), QString("An error occur while listing: /x/.\n"
                                        "The server's listing is larger than %1 bytes.")
                                    .arg(listing.size() / 2));
    // The connection is still good for the next command.
    fs->commander()->setListingLimits(listing.size(), 100);
    QCOMPARE(fs->list("/x/").size(), 20);
}

void TestFtpFaults::existenceWhateverTheServer_data()
{
    // Each shape of server, and whether it lets a client learn what it holds.
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("tells");
    for (const char *shape : {"plain", "iso", "german", "dos", "mlsd-only", "list-only", "vsftpd", "unreadable"})
        QTest::newRow(shape) << shape << true;
    // The one shape for which neither a listing nor a question by name gives an answer.
    QTest::newRow("mute") << "mute" << false;
}

void TestFtpFaults::existenceWhateverTheServer()
{
    // What a listing does not show is asked of the server by name; what it
    // cannot tell is never taken for absent.
    QFETCH(QString, shape);
    QFETCH(bool, tells);
    FtpTestServer server;
    // The three files cover a plain name, a name outside ASCII and a hidden file, which many
    // servers leave out of a listing.
    writeFile(server.pathOnDisk("www/index.html"), "the user's");
    writeFile(server.pathOnDisk(QString::fromUtf8("www/café.html")), "the user's");
    writeFile(server.pathOnDisk("www/sub/.htaccess"), "deny from all");
    QVERIFY(server.start({"--shape", shape}));
    auto fs = backEnd("127.0.0.1", server.port, server.user, server.password);
    for (const QString &path : {QString("/www/index.html"), QString::fromUtf8("/www/café.html"),
                                QString("/www/sub/.htaccess")}) {
        // With the mute server resourceExists() is false for files that do exist. The error string
        // then is not empty, and presence() says Unknown; a caller that would overwrite or skip a
        // file has to look at one of these.
        QCOMPARE(fs->resourceExists(path), tells);
        QCOMPARE(fs->errorString().isEmpty(), tells);
        QCOMPARE(int(fs->presence(path)),
                 int(tells ? VirtualFileSystem::Presence::File : VirtualFileSystem::Presence::Unknown));
    }
    // For absent files the mute server gives the same answer as for present ones, false with an
    // error. With the other shapes the error stays empty, and false really means absent.
    for (const QString &path : {QString("/www/none.html"), QString("/www/sub/.none")}) {
        QVERIFY(!fs->resourceExists(path));
        QCOMPARE(fs->errorString().isEmpty(), tells);
        if (!tells)
            QVERIFY2(fs->errorString().contains("The server does not tell whether"), qPrintable(fs->errorString()));
    }
    // A folder that is not there holds nothing, whatever the server.
    QVERIFY(!fs->resourceExists("/nowhere/index.html"));
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
}

void TestFtpFaults::unsafePathsNeverSent_data()
{
    QTest::addColumn<QString>("path");
    // FTP commands are lines of text, so a line end inside the path would end the command and turn
    // "DELE keep.html" into a second one.
    QTest::newRow("LF") << "/a.html\nDELE keep.html";
    QTest::newRow("CR LF") << "/a.html\r\nDELE keep.html";
    // The length 8 counts the NUL: "/a", the NUL and ".html" are 2 + 1 + 5 characters.
    QTest::newRow("NUL") << QString::fromLatin1("/a\0.html", 8);
    QTest::newRow("parent folder") << "/../outside.html";
    QTest::newRow("backslash") << "/..\\outside.html";
}

void TestFtpFaults::unsafePathsNeverSent()
{
    QFETCH(QString, path);
    // The target of the smuggled DELE commands; if one were carried out, this file would be gone.
    writeFile(m_plain.pathOnDisk("keep.html"), "k");
    auto fs = backEnd("127.0.0.1", m_plain.port, m_plain.user, m_plain.password);
    QVERIFY(!fs->putData("x", path, false));
    QVERIFY(fs->errorString().contains("Unsafe remote path refused"));
    // The path is quoted in the message without its raw line break, so it cannot look like a line
    // of its own there.
    QVERIFY(!fs->errorString().contains('\n' + QString("DELE")));
    QVERIFY(!fs->removeResource(path));
    // The final "/" asks for the removal of a folder, so both kinds of removal have to refuse the
    // path.
    QVERIFY(!fs->removeResource(path + "/"));
    QCOMPARE(readFile(m_plain.pathOnDisk("keep.html")), QByteArray("k"));
    // The root holds nothing but keep.html, so no part of a refused path was created as a file or
    // folder.
    QCOMPARE(QDir(m_plain.root()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"keep.html"});
}

void TestFtpFaults::folderRemovalHoldsToBounds_data()
{
    QTest::addColumn<QByteArray>("listing"); // the answer to every LIST
    QTest::addColumn<QString>("reason");
    // Listed before the folders: a removal that deleted while still walking would lose this file
    // before it met the bound.
    const QByteArray keep = "-rw-r--r-- 1 o g 1 Dec 12 10:00 keep.html\r\n";
    // The listing of /x/ shows loop, that of /x/loop/ shows loop again, and so on. The expected
    // text stops inside the path, as the test compares only the start of the message.
    QTest::newRow("a folder inside itself, without end")
        << QByteArray(keep + "drwxr-xr-x 2 o g 0 Dec 12 10:00 loop\r\n")
        << "The folder goes more than 32 levels deep (/x/loop/loop/";
    // The repeat is noticed in the listing of /x/ itself, so the walk ends there and does not
    // reach the limit on depth.
    QTest::newRow("a path listed twice")
        << QByteArray(keep + "drwxr-xr-x 2 o g 0 Dec 12 10:00 sub\r\ndrwxr-xr-x 2 o g 0 Dec 12 10:00 sub\r\n")
        << "The server's listing of /x/ names /x/sub/ a second time: nothing was removed.";
}

void TestFtpFaults::folderRemovalHoldsToBounds()
{
    QFETCH(QByteArray, listing);
    QFETCH(QString, reason);
    // Every folder change succeeds and every listing is the same: a server
    // that shows a folder inside itself.
    FtpTestServer server;
    // Beside the served folder, so it has to be deleted at the end of the test.
    const QString listingFile = server.root() + ".bounds-listing";
    writeFile(listingFile, listing);
    // Both files exist on the disk, one of them a level down, so a deletion at either level would
    // show in the checks at the end.
    writeFile(server.pathOnDisk("x/keep.html"), "k");
    writeFile(server.pathOnDisk("x/loop/keep.html"), "k");
    QVERIFY(server.start({"--listing", listingFile, "--any-folder"}));
    auto fs = backEnd("127.0.0.1", server.port, server.user, server.password);
    QVERIFY(!fs->removeResource("/x/"));
    QCOMPARE(fs->errorCode(), 1);
    QVERIFY2(fs->errorString().startsWith("An error occur while removing resource /x/.\n" + reason),
             qPrintable(fs->errorString()));
    // Refused before anything went.
    QCOMPARE(readFile(server.pathOnDisk("x/keep.html")), QByteArray("k"));
    QCOMPARE(readFile(server.pathOnDisk("x/loop/keep.html")), QByteArray("k"));
    QFile::remove(listingFile);
}

void TestFtpFaults::abortEndsTheRunningUpload_data()
{
    // Two moments of an upload: 400000 bytes at 20000 bytes a second take 20 s, so the abort comes
    // while data is still moving; 3000 bytes are soon gone, and the abort comes during the 20 s
    // wait for the reply.
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<int>("size");
    // The file trickles into the socket.
    QTest::newRow("throttled") << QStringList{"--throttle", "20000"} << 400000;
    // The file is all in the socket; the client waits for the final reply.
    QTest::newRow("confirmed late") << QStringList{"--confirm-late", "20"} << 3000;
}

void TestFtpFaults::abortEndsTheRunningUpload()
{
    QFETCH(QStringList, switches);
    QFETCH(int, size);
    FtpTestServer server;
    QVERIFY(server.start(switches));
    // The time-out of 60 s is longer than the server's delays of 20 s, so it cannot be what ends
    // the upload early.
    auto fs = backEnd("127.0.0.1", server.port, server.user, server.password, 60000);
    fs->list("/"); // logged in before the upload
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
    // The helper does the upload and the abort, and gives back the result of the upload and the
    // time from abort to return.
    const AbortedUpload upload = abortDuringUpload(*fs, QByteArray(size, 'x'), "/big.bin");
    QVERIFY(!upload.sent);
    QVERIFY2(fs->errorString().contains("Operation aborted by user"), qPrintable(fs->errorString()));
    // The cut transfer leaves the connection in an unknown state, so it is closed and not kept for
    // another command.
    QVERIFY(!fs->isConnected());
    // Well within the server's own delays (a 20 s confirmation, 20 s of
    // transfer): the wait for the server was cut, not waited out.
    QVERIFY2(upload.latencyMs < 5000, qPrintable(QString::number(upload.latencyMs)));
    QVERIFY(!fs->putData("more", "/after.txt", true)); // an aborted back-end stays aborted
}

QTEST_GUILESS_MAIN(TestFtpFaults)
#include "test_ftpfaults.moc"
