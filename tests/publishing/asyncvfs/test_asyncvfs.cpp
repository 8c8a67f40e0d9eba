/*
 * Checks that a worker thread runs queued file commands in order, reports them by signals, and can
 * be stopped, used again or destroyed in the middle of an operation. Commands are queued from the
 * test's thread, usually before start(); the worker connects first, then serves them one by one. A
 * recorder turns its signals into lines of text, which the tests compare as a whole sequence.
 * Local folders serve for the plain cases, and a deliberately slow FTP server for the
 * interruptions.
 */
#include "publishing/vfs/AsyncVFS.h"
#include "FileFixture.h"
#include "../support/FtpTestServer.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using FileFixture::writeFile;

// The worker's signals as text, received in the test's thread.
class Recorder : public QObject
{
public:
    // The recorder is the context object of the connections, so signals emitted in the worker's
    // thread are queued to the recorder's thread and the lists need no lock. Nothing is added
    // until that thread runs its event loop.
    explicit Recorder(AsyncVFS *worker)
    {
        connect(worker, &AsyncVFS::commandBegin, this, [this](const QString &c) { log << "begin " + c; });
        // The success flag is written as 1 or 0. An error is kept for every finished command, even
        // an empty one, so index 0 belongs to "connect" when there is a back-end.
        connect(worker, &AsyncVFS::commandFinished, this, [this](const QString &c, bool ok, const QString &error) {
            log << QString("end %1 %2").arg(c).arg(ok);
            errors << error;
        });
        // A final slash is cut first, since QFileInfo gives an empty file name for "img/"; it is
        // put back for folders. Sorting makes the line independent of the order of the listing.
        connect(worker, &AsyncVFS::listReceived, this, [this](const VirtualFileList &files) {
            QStringList names;
            for (const VirtualFile &f : files)
                names << QFileInfo(f.name().chopped(f.name().endsWith('/') ? 1 : 0)).fileName()
                                 + (f.isDir() ? "/" : "");
            names.sort();
            log << "listed " + names.join(',');
        });
        connect(worker, &AsyncVFS::infosReceived, this,
                [this](const VFSInformations &i) { log << QString("infos %1").arg(i.Valid); });
        connect(worker, &AsyncVFS::resourceRemoved, this, [this](const QString &r) { log << "removed " + r; });
    }
    // Runs the event loop until the exact line is in the log. A line already there ends the wait
    // at once, so the log is cleared before waiting for a repeated one.
    bool waitFor(const QString &line, int ms = PAVOLINE_TEST_WAIT_MS)
    {
        return QTest::qWaitFor([&] { return log.contains(line); }, ms);
    }
    QStringList log;
    QStringList errors;
};

VFSConnectionParameters localParameters(const QString &root)
{
    VFSConnectionParameters p;
    p.setPath(root);
    return p;
}

} // namespace

class TestAsyncVfs : public QObject
{
    Q_OBJECT

private slots:
    void noBackEnd();
    void commandsInOrder();
    void failedListing();
    void separatorsInPaths();
    void stopDuringListingThenRevive();
    void destroyWhileBusy();
};

void TestAsyncVfs::noBackEnd()
{
    // Has to come before the constructor, which gives the warning; the test also fails if the
    // message never comes.
    QTest::ignoreMessage(QtWarningMsg, "Warning: using null wrapper in AsyncVFS.");
    AsyncVFS worker(VFSConnectionParameters(), 1);
    QVERIFY(!worker.hasBackEnd());
    Recorder recorder(&worker);
    worker.list("/");
    worker.start();
    QVERIFY(worker.wait(PAVOLINE_TEST_WAIT_MS));
    // wait() blocks without running the event loop, so the queued signals are delivered only now.
    QTest::qWait(50);
    QCOMPARE(recorder.log, QStringList{"end invalid 0"});
    QVERIFY(!worker.isAborted());
    QVERIFY(worker.errorString().isEmpty());
}

// Three commands of different kinds are queued before the start, to compare the full sequence,
// including the connection that nobody asked for.
void TestAsyncVfs::commandsInOrder()
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/a.html", "a");
    writeFile(dir.path() + "/img/x.png", "x");
    writeFile(dir.path() + "/gone.txt", "g");
    AsyncVFS worker(localParameters(dir.path()), 0);
    Recorder recorder(&worker);
    worker.getInformations();
    worker.list(dir.path());
    worker.removeResource(dir.path() + "/gone.txt");
    QElapsedTimer clock;
    clock.start();
    worker.start();
    QVERIFY(recorder.waitFor("end removeResource 1"));
    // Queued together, they run back to back (no idle sleep between them).
    QVERIFY(clock.elapsed() < 2000);
    QCOMPARE(recorder.log, QStringList({"begin connect", "end connect 1", "begin getInformations", "infos 1",
                                        "end getInformations 1", "begin list", "listed a.html,gone.txt,img/",
                                        "end list 1", "begin removeResource",
                                        "removed " + dir.path() + "/gone.txt", "end removeResource 1"}));
    QVERIFY(!QFileInfo::exists(dir.path() + "/gone.txt"));
    QCOMPARE(worker.backendConnectionParameters().path, dir.path());
    QCOMPARE(worker.connectionParameters().path, dir.path());

    // A command queued into the idle worker is served too.
    recorder.log.clear();
    // No second start() and no second connection: the thread is still running and keeps its
    // back-end.
    worker.listRemote(dir.path() + "/img");
    QVERIFY(recorder.waitFor("end listRemote 1"));
    QCOMPARE(recorder.log, QStringList({"begin listRemote", "listed x.png", "end listRemote 1"}));
}

void TestAsyncVfs::failedListing()
{
    QTemporaryDir dir;
    AsyncVFS worker(localParameters(dir.path()), 0);
    Recorder recorder(&worker);
    worker.list(dir.path() + "/missing");
    // An empty path must fail as a missing folder does, not list some default folder.
    worker.list(QString());
    worker.start();
    QVERIFY(recorder.waitFor("end list 0"));
    // The wait above ends at the first "end list 0", and the second failure may come later, hence
    // the retries until six lines are there.
    QTRY_COMPARE(recorder.log.size(), 6);
    QCOMPARE(recorder.log, QStringList({"begin connect", "end connect 1", "begin list", "end list 0",
                                        "begin list", "end list 0"}));
    // The error travels with the signal.
    QCOMPARE(recorder.errors.at(1), "Folder don't exists: " + dir.path() + "/missing");
    QCOMPARE(recorder.errors.at(2), QString("Folder don't exists: "));
}

// The bar is a legal character in a file name. If a path were cut at it, "x|y" would become "x",
// so a folder of that name stands by to show the damage.
void TestAsyncVfs::separatorsInPaths()
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/x|y/inside.txt", "i");
    writeFile(dir.path() + "/x/keep.txt", "k");
    AsyncVFS worker(localParameters(dir.path()), 0);
    Recorder recorder(&worker);
    worker.list(dir.path() + "/x|y");
    worker.removeResource(dir.path() + "/x|y");
    worker.start();
    QVERIFY(recorder.waitFor("end removeResource 1"));
    QVERIFY(recorder.log.contains("listed inside.txt"));
    // The path arrives whole: the folder "x" is left alone.
    QVERIFY(!QFileInfo::exists(dir.path() + "/x|y"));
    QVERIFY(QFileInfo::exists(dir.path() + "/x/keep.txt"));
}

void TestAsyncVfs::stopDuringListingThenRevive()
{
    FtpTestServer server;
    const QString listingFile = server.root() + ".listing";
    QByteArray listing;
    // 2,000 lines of about 46 bytes make some 93 KB, which at 2,000 bytes a second gives the
    // duration stated below.
    for (int i = 0; i < 2000; ++i)
        listing += "-rw-r--r-- 1 o g 1 Dec 12 10:00 file" + QByteArray::number(i) + ".html\r\n";
    writeFile(listingFile, listing);
    QVERIFY(server.start({"--listing", listingFile, "--throttle", "2000"}));
    VFSConnectionParameters parameters(server.user, server.password);
    parameters.setHost("127.0.0.1", server.port);
    AsyncVFS worker(parameters, 2);
    Recorder recorder(&worker);
    worker.list("/");
    // This second listing is still queued when the stop comes, and must be dropped with the first:
    // the queue is checked to be empty.
    worker.list("/");
    worker.start();
    QVERIFY(recorder.waitFor("begin list"));
    // Leaves time for the transfer to get under way, so that the stop interrupts a listing in
    // progress.
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    worker.stop();
    QVERIFY(recorder.waitFor("end list 0"));
    QVERIFY(worker.wait(PAVOLINE_TEST_WAIT_MS));
    // The listing takes about 47 s at the server's pace: the stop cut it.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(worker.isAborted());
    QVERIFY(!recorder.log.join('\n').contains("listed"));
    QCOMPARE(worker.queuedCount(), 0);

    // A new request after the stop is answered by a fresh back-end.
    writeFile(listingFile, "-rw-r--r-- 1 o g 1 Dec 12 10:00 small.html\r\n");
    recorder.log.clear();
    // The thread has ended by now and start() is not called: queuing the command is enough to
    // bring the worker back, with a new connection and the aborted state cleared.
    worker.list("/");
    QVERIFY(recorder.waitFor("end list 1"));
    QCOMPARE(recorder.log, QStringList({"begin connect", "end connect 1", "begin list", "listed small.html",
                                        "end list 1"}));
    QVERIFY(!worker.isAborted());
    QFile::remove(listingFile);
}

void TestAsyncVfs::destroyWhileBusy()
{
    FtpTestServer server;
    const QString listingFile = server.root() + ".listing";
    writeFile(listingFile, QByteArray(200000, 'x'));
    QVERIFY(server.start({"--listing", listingFile, "--throttle", "2000"}));
    VFSConnectionParameters parameters(server.user, server.password);
    parameters.setHost("127.0.0.1", server.port);
    // Held by pointer so that the destruction happens at a chosen point and can be timed, while
    // the recorder still exists.
    auto worker = std::make_unique<AsyncVFS>(parameters, 2);
    Recorder recorder(worker.get());
    worker->list("/");
    worker->start();
    QVERIFY(recorder.waitFor("begin list"));
    QTest::qWait(200);
    QElapsedTimer clock;
    clock.start();
    worker.reset(); // waits for the running operation and the thread
    // The listing takes 100 s at the server's pace: the destruction cut it.
    QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    QFile::remove(listingFile);
}

// No widgets are needed, but the queued signals need the event loop of a core application.
QTEST_GUILESS_MAIN(TestAsyncVfs)
#include "test_asyncvfs.moc"
