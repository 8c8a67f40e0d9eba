/*
 * Uploads, lists, reads and removes files through VFSFTP and compares the results with the files
 * on the disk of a local test server, so both ends of a transfer are seen. One server, started
 * once with the login folder /home/u, serves most tests; it is not emptied between them, so they
 * work under names of their own. Tests that need other server switches start their own server. The
 * last tests run the command queue by itself, lose a connection and abort from a second thread.
 */
#include "publishing/ftp/FtpCommander.h"
#include "publishing/vfs/VFSFTP.h"
#include "publishing/vfs/VirtualFileSystem.h"
#include "FileFixture.h"
#include "../support/FtpTestServer.h"
#include "../support/VirtualFileNames.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Every byte value, and line ends that a text-mode transfer would change.
QByteArray binaryBytes(int size)
{
    // The 256 byte values and the 4 line-end bytes make 260, so that is the least this returns,
    // whatever size asks for.
    QByteArray data;
    for (int i = 0; i < 256; ++i)
        data += char(i);
    data += "\r\n\n\r";
    // The filler depends on the position: at 260 it is 260 * 31 = 8060, and 8060 & 0xff = 124; at
    // 261 it is 155. Neighbouring bytes differ, so a byte lost or doubled shows up in the
    // comparison.
    while (data.size() < size)
        data += char((data.size() * 31) & 0xff);
    return data.left(qMax(size, 260));
}

// Gives a test a client of its own, so that errors, the last listing and an abort do not carry
// over to the next test. Nothing is checked here: trouble with the server shows in the result of
// the first command.
std::unique_ptr<VFSFTP> backEnd(const FtpTestServer &server, const QString &startFolder = QString(),
                                bool passive = true)
{
    auto fs = std::make_unique<VFSFTP>();
    VFSConnectionParameters parameters(server.user, server.password);
    // The scheme that account settings put before the host goes, in any case.
    parameters.setHost(QStringLiteral("FTP://127.0.0.1"), server.port);
    // An empty start folder makes paths count from the login folder, a set one from the root.
    parameters.setPath(startFolder);
    parameters.setPassive(passive);
    fs->setTimeout(10000);
    fs->connect(parameters);
    return fs;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, initTestCase() first, and
// calls a slot once per row of the _data slot of the same name. A failed QVERIFY or QCOMPARE
// returns from the slot at once, so later lines of a test may rely on the earlier checks.
class TestFtp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void binaryUploads_data();
    void binaryUploads();
    void startFolderCountsFromRoot();
    void listing();
    void existsByListing();
    void getData();
    void removal();
    void listRemoteFromLoginFolder();
    void listRemoteAtRootLogin();
    void queueSignals();
    void reconnectsAfterLostConnection();
    void abortFromAnotherThread();

private:
    // Login folder /home/u below the root, as many hosts do.
    FtpTestServer m_server;
};

void TestFtp::initTestCase()
{
    QVERIFY(QDir().mkpath(m_server.pathOnDisk("home/u")));
    QVERIFY(m_server.start({"--login-folder", "/home/u"}));
}

void TestFtp::binaryUploads_data()
{
    // Both sizes are above the 260 bytes that binaryBytes() returns at least, so size is also the
    // exact length of the data: 300 and 307200 bytes.
    QTest::addColumn<bool>("passive");
    QTest::addColumn<int>("size");
    QTest::newRow("passive, small") << true << 300;
    QTest::newRow("passive, 300 KiB") << true << 300 * 1024;
    QTest::newRow("active, small") << false << 300;
    QTest::newRow("active, 300 KiB") << false << 300 * 1024;
}

void TestFtp::binaryUploads()
{
    QFETCH(bool, passive);
    QFETCH(int, size);
    // The modes write to different folders, so a file left by the passive rows cannot make an
    // active row pass. The second row of a mode does find the files of the first, and so covers
    // replacing them too.
    const QString folder = passive ? "p" : "a";
    auto fs = backEnd(m_server, QString(), passive);
    const QByteArray data = binaryBytes(size);

    // Without a start folder, paths count from the login folder, and the
    // missing folders are made on the way.
    QVERIFY2(fs->putData(data, "/" + folder + "/b/c.bin", false), qPrintable(fs->errorString()));
    QCOMPARE(readFile(m_server.pathOnDisk("home/u/" + folder + "/b/c.bin")), data);
    QVERIFY(fs->errorString().isEmpty());

    QTemporaryDir local;
    writeFile(local.path() + "/source.bin", data);
    QSignalSpy progress(fs.get(), &VirtualFileSystem::progressUpload);
    // Without a leading "/" the path still counts from the login folder: "p/b/d.bin" arrives as
    // home/u/p/b/d.bin.
    QVERIFY2(fs->putFile(local.path() + "/source.bin", folder + "/b/d.bin", false), qPrintable(fs->errorString()));
    QCOMPARE(readFile(m_server.pathOnDisk("home/u/" + folder + "/b/d.bin")), data);
    QVERIFY(!progress.isEmpty());
    // A report holds the remote path as it was passed in, the bytes sent so far and the total. The
    // count may stand still but not go back, and the last report must reach the full size.
    qint64 last = 0;
    for (const QList<QVariant> &report : progress) {
        QCOMPARE(report.at(0).toString(), folder + "/b/d.bin");
        QCOMPARE(report.at(2).toLongLong(), qint64(data.size()));
        QVERIFY(report.at(1).toLongLong() >= last);
        last = report.at(1).toLongLong();
    }
    QCOMPARE(last, qint64(data.size()));

    // The server's file is replaced, whatever the overwrite flag says.
    QVERIFY(fs->putData("new", "/" + folder + "/b/c.bin", false));
    QCOMPARE(readFile(m_server.pathOnDisk("home/u/" + folder + "/b/c.bin")), QByteArray("new"));
}

void TestFtp::startFolderCountsFromRoot()
{
    // "/www/site/index.html" must land in www/site below the server's root. Counted from the login
    // folder it would be home/u/www/site, which the check on home/u/www rules out.
    auto fs = backEnd(m_server, "/www/");
    QVERIFY2(fs->putData("<p>", "/www/site/index.html", false), qPrintable(fs->errorString()));
    QCOMPARE(readFile(m_server.pathOnDisk("www/site/index.html")), QByteArray("<p>"));
    QVERIFY(!QFileInfo::exists(m_server.pathOnDisk("home/u/www")));
    // A start folder equal to the login folder counts from the root too.
    auto home = backEnd(m_server, "/home/u/");
    QVERIFY(home->putData("x", "/home/u/same.txt", false));
    QCOMPARE(readFile(m_server.pathOnDisk("home/u/same.txt")), QByteArray("x"));
}

void TestFtp::listing()
{
    const QString spaced = QString::fromUtf8("my été file.html");
    writeFile(m_server.pathOnDisk("home/u/list/index.html"), "12345");
    writeFile(m_server.pathOnDisk("home/u/list/" + spaced), "x");
    QVERIFY(QDir().mkpath(m_server.pathOnDisk("home/u/list/img")));
    auto fs = backEnd(m_server);
    // An error left by an earlier call must be cleared by a list() that succeeds, or the caller
    // would take a good listing for a failed one.
    fs->setError(1, "stale");
    const VirtualFileList entries = fs->list("/list/");
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
    QCOMPARE(names(entries), QStringList({"/list/img/", "/list/index.html", "/list/" + spaced}));
    // A folder is told from a file by the final "/" of its name, and isDir() has to agree with it.
    for (const VirtualFile &entry : entries) {
        QCOMPARE(entry.isDir(), entry.name().endsWith('/'));
        if (entry.name().endsWith("index.html"))
            QCOMPARE(entry.size(), qint64(5));
        QVERIFY(entry.lastRead().isValid());
    }
    // Without its final "/" the path still gets one before the names.
    QCOMPARE(names(fs->list("/list")), names(entries));
    // An empty path answers the last listing without asking the server.
    QCOMPARE(names(fs->list(QString())), names(entries));

    // The message is compared up to the server's reply code; the words after 550 are the server's
    // own.
    fs->list("/no-such-folder/");
    QCOMPARE(fs->errorCode(), 1);
    QVERIFY(fs->errorString().startsWith("An error occur while listing: /no-such-folder/.\n550 "));
}

void TestFtp::existsByListing()
{
    writeFile(m_server.pathOnDisk("home/u/ex/file.txt"), "f");
    QVERIFY(QDir().mkpath(m_server.pathOnDisk("home/u/ex/sub")));
    auto fs = backEnd(m_server);
    // Files and folders are both found when named without a final "/". A false answer alone does
    // not tell absent from failed, so the error string is checked as well.
    QVERIFY(fs->resourceExists("/ex/file.txt"));
    QVERIFY(fs->resourceExists("/ex/sub"));
    QVERIFY(!fs->resourceExists("/ex/sub/")); // a folder path is not a listed name
    QVERIFY(!fs->resourceExists("/ex/none.txt"));
    QVERIFY(fs->errorString().isEmpty());
    // A folder that is not there holds nothing.
    QVERIFY(!fs->resourceExists("/no-folder/x"));
    QVERIFY(fs->errorString().isEmpty());
}

void TestFtp::getData()
{
    const QByteArray data = binaryBytes(5000);
    writeFile(m_server.pathOnDisk("home/u/get/data.bin"), data);
    auto fs = backEnd(m_server);
    QCOMPARE(fs->getData("/get/data.bin"), data);
    QVERIFY(fs->errorString().isEmpty());
    // A missing file gives an empty array, as an empty file would; the error code and text tell
    // the two apart.
    QCOMPARE(fs->getData("/get/none.bin"), QByteArray());
    QCOMPARE(fs->errorCode(), 1);
    QVERIFY(fs->errorString().startsWith("An error occur while getting data file /get/none.bin.\n550 "));
}

void TestFtp::removal()
{
    writeFile(m_server.pathOnDisk("home/u/old/a.html"), "a");
    writeFile(m_server.pathOnDisk("home/u/old/deep/b.html"), "b");
    writeFile(m_server.pathOnDisk("home/u/old/deep/deeper/c.html"), "c");
    writeFile(m_server.pathOnDisk("home/u/keep.html"), "k");
    auto fs = backEnd(m_server);
    // The final "/" marks a folder, which goes with all it holds, here three files on three
    // levels. Without it the path is taken as a single file, as with keep.html.
    QVERIFY2(fs->removeResource("/old/"), qPrintable(fs->errorString()));
    QVERIFY(!QFileInfo::exists(m_server.pathOnDisk("home/u/old")));
    QVERIFY(fs->removeResource("/keep.html"));
    QVERIFY(!QFileInfo::exists(m_server.pathOnDisk("home/u/keep.html")));

    // The call above has removed the file, so the same path now fails with the server's 550.
    QVERIFY(!fs->removeResource("/keep.html"));
    QCOMPARE(fs->errorCode(), 1);
    QVERIFY(fs->errorString().startsWith("An error occur while removing resource /keep.html.\n550 "));
    QVERIFY(!fs->removeResource(QString()));
    QCOMPARE(fs->errorString(), QString("Resource is empty"));
    // Making a folder by itself is refused; uploads make the missing folders on their way.
    QVERIFY(!fs->createDirectory("/made/"));
    QCOMPARE(fs->errorString(), QString("VFSFTP: createDirectory not yet implemented"));
    QCOMPARE(fs->errorCode(), 1);

    // A failure inside the walk is told with the outer path.
    QVERIFY(!fs->removeResource("/missing/"));
    QVERIFY(fs->errorString().startsWith("An error occur while removing resource /missing/.\n"));
}

void TestFtp::listRemoteFromLoginFolder()
{
    writeFile(m_server.pathOnDisk("home/u/remote/r.txt"), "r");
    auto fs = backEnd(m_server);
    // The names come back as full paths from the root, and the login folder learned from the
    // server is kept as the start folder, "/home/u/".
    const VirtualFileList entries = fs->listRemote("/");
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
    QVERIFY(!entries.isEmpty());
    for (const VirtualFile &entry : entries)
        QVERIFY2(entry.name().startsWith("/home/u/"), qPrintable(entry.name()));
    // Looks for one name and does not compare the whole list, because other tests leave their
    // folders in the same login folder.
    QVERIFY(names(entries).contains("/home/u/remote/"));
    QCOMPARE(fs->connectionParameters().path, QString("/home/u/"));
    // From now on paths count from the root: the user can go above.
    QVERIFY(names(fs->listRemote("/home/")).contains("/home/u/"));
    // "/" still stands for the login folder, even after the folder above it was listed.
    QVERIFY(names(fs->listRemote("/")).contains("/home/u/remote/"));
}

void TestFtp::listRemoteAtRootLogin()
{
    // This server holds a single file, so the listing can be compared whole.
    FtpTestServer server;
    writeFile(server.pathOnDisk("top.html"), "t");
    QVERIFY(server.start());
    auto fs = backEnd(server);
    const VirtualFileList entries = fs->listRemote("/");
    QVERIFY2(fs->errorString().isEmpty(), qPrintable(fs->errorString()));
    QCOMPARE(names(entries), QStringList{"/top.html"});
    // With the root as login folder there is nothing to put before the paths, so the start folder
    // stays empty.
    QCOMPARE(fs->connectionParameters().path, QString());
}

void TestFtp::queueSignals()
{
    // Uses the queue without VFSFTP. All signals go to one log, so the comparisons check their
    // order as well as their number; a bool is logged as 0 or 1.
    FtpCommander queue;
    QStringList log;
    connect(&queue, &FtpCommander::commandBegin, this, [&](const QString &c) { log << "begin " + c; });
    connect(&queue, &FtpCommander::commandFinished, this,
            [&](const QString &c, bool ok) { log << QString("end %1 %2").arg(c).arg(ok); });
    connect(&queue, &FtpCommander::finished, this, [&](bool ok) { log << QString("finished %1").arg(ok); });
    // Reports in other states are left out, so the log does not depend on how many progress
    // reports a transfer makes.
    connect(&queue, &FtpCommander::ftp_command_progress, this, [&](const FtpCommanderItem *item) {
        if (item->state() == FtpCommanderItem::Finished)
            log << QString("done %1 %2").arg(item->path(), item->errorText().isEmpty() ? "ok" : "failed");
    });
    // No server is set yet: the run fails before a command begins but still sends both end
    // signals, so a listener waiting for finished() gets its answer.
    QVERIFY(!queue.start());
    QCOMPARE(log, QStringList({"end ???? 0", "finished 0"}));

    log.clear();
    // The empty start folder lets the queue learn the login folder from the server; homeFolder()
    // gives it further down.
    queue.setServer("ftp://127.0.0.1", m_server.port, true, QString());
    queue.setCredentials(m_server.user, m_server.password);
    FtpCommanderItem first(FtpCommanderItem::Put, "/q/one.txt");
    first.setData("1");
    FtpCommanderItem failing(FtpCommanderItem::Put, "/q/two.txt");
    failing.setLocalFile("/no/such/local/file");
    FtpCommanderItem third(FtpCommanderItem::Put, "/q/three.txt");
    third.setData("3");
    queue.enqueue(first);
    queue.enqueue(failing);
    queue.enqueue(third);
    // The run is over when start() returns: the log is complete on the next line, without an event
    // loop in the test.
    QVERIFY(queue.start());
    QCOMPARE(log, QStringList({"begin ???", "done /q/one.txt ok", "done /q/two.txt failed", "end ???? 0",
                               "finished 0"}));
    QCOMPARE(queue.errorString(), QString("Can't open: /no/such/local/file"));
    QVERIFY(queue.isHomeFolderKnown());
    QCOMPARE(queue.homeFolder(), QString("/home/u/"));
    // The command behind the failed one waits for the next run.
    QCOMPARE(queue.queuedCount(), 1);
    QVERIFY(queue.start());
    QCOMPARE(readFile(m_server.pathOnDisk("home/u/q/three.txt")), QByteArray("3"));
    QCOMPARE(queue.queuedCount(), 0);
}

void TestFtp::reconnectsAfterLostConnection()
{
    FtpTestServer server;
    QVERIFY(QDir().mkpath(server.pathOnDisk("home/u")));
    // The server gives up after 0.5 s of idling, the test waits 1.2 s. On the shared server this
    // switch would reach the other tests too.
    QVERIFY(server.start({"--login-folder", "/home/u", "--idle-timeout", "0.5"}));
    auto fs = backEnd(server);
    QVERIFY(fs->putData("1", "/r/one.txt", false));
    QTest::qWait(1200); // the server closes the idle connection
    // The connection is gone by now; the upload must succeed all the same, without a new connect()
    // by the caller.
    QVERIFY2(fs->putData("2", "/r/two.txt", false), qPrintable(fs->errorString()));
    QCOMPARE(readFile(server.pathOnDisk("home/u/r/two.txt")), QByteArray("2"));
}

void TestFtp::abortFromAnotherThread()
{
    FtpTestServer slow;
    QVERIFY(slow.start({"--throttle", "65536"}));
    auto fs = backEnd(slow);
    QVERIFY(fs->putData("warm", "/warm.txt", false)); // logged in before the clock starts

    using Clock = std::chrono::steady_clock;
    // Set just before abort() is called, so the latency includes that call; atomic because two
    // threads use it.
    std::atomic<Clock::rep> abortedAt{0};
    std::thread aborter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        abortedAt = Clock::now().time_since_epoch().count();
        fs->abort();
    });
    // Nothing between the start of the thread and join() may leave the function: a failed QVERIFY
    // returns, and destroying a std::thread that is still joinable ends the program. So the result
    // is kept and checked after join().
    const bool sent = fs->putData(QByteArray(4 << 20, 'x'), "/big.bin", false);
    const auto returnedAt = Clock::now().time_since_epoch().count();
    aborter.join();
    const auto latencyMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::duration(returnedAt - abortedAt.load())).count();
    qInfo() << "abort latency" << latencyMs << "ms";
    QVERIFY(!sent);
    // The 4 MiB at 64 KiB/s take 64 s: an abort that only took effect when the
    // transfer ended would wait most of them out.
    QVERIFY2(latencyMs < 10000, qPrintable(QString::number(latencyMs)));
    QCOMPARE(fs->errorCode(), 1);
    // The message names the file without its leading "/".
    QVERIFY(fs->errorString().startsWith("An error occur while putting data to big.bin.\n"));
    QVERIFY(!fs->isConnected());
    QVERIFY(fs->isAborted());
    // An aborted back-end fails from then on, without asking the server again.
    QVERIFY(!fs->putData("late", "/late.txt", false));
    QVERIFY(fs->isAborted());
    QVERIFY(!fs->isConnected());
    QVERIFY(!QFileInfo::exists(slow.pathOnDisk("late.txt")));
}

// A QCoreApplication is enough, as no test opens a window. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestFtp)
#include "test_ftp.moc"
