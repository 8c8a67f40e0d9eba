/*
 * Exercises the publication back ends through the interface they share: which kinds the factory
 * makes, how error codes and texts behave, how connection parameters come from an account, and
 * above all how the local back end reads, writes and removes real files. The FTP kind is only
 * created here, never connected. Tests that touch files build their own temporary folder, act
 * through the back end, then read the disk directly to compare. Some call the local back end
 * unconnected with absolute paths; those about staying within a target first set a path and call
 * connect(), which gives the back end its root.
 */
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "project/publication/PublicationProfile.h"
#include "publishing/vfs/VFSLocal.h"
#include "publishing/vfs/VirtualFileSystem.h"
#include "FileFixture.h"
#include "../support/VirtualFileNames.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Passes no parent, so the returned pointer is the sole owner. The factory gives null for kinds it
// does not make, so callers here pass only 0 or 2 and use the result unchecked.
std::unique_ptr<VirtualFileSystem> make(int type)
{
    return std::unique_ptr<VirtualFileSystem>(VirtualFileSystem::create(type, nullptr));
}

// Builds content in which a misplaced block shows up. The i / 251 term shifts the sequence as it
// goes: byte 0 is 0, but byte 256 is (1792 + 1) & 0xff = 1, so the data does not simply repeat
// every 256 bytes. The whole repeats after 251 * 256 = 64256 bytes, which is not a power of two,
// so a 64 KiB block written at the wrong offset still differs.
QByteArray pattern(qint64 size)
{
    // The bytes start out undefined, which is fine because the loop below sets each one; size 0
    // skips the loop and gives an empty array.
    QByteArray data(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        data[i] = char((i * 7 + i / 251) & 0xff);
    return data;
}

} // namespace

// Qt Test runs the private slots in the order declared, and calls a slot once per row of the slot
// with the same name plus "_data". A failed QVERIFY or QCOMPARE returns from the current method at
// once, so later checks may rely on earlier ones.
class TestVfs : public QObject
{
    Q_OBJECT

private slots:
    void factory_data();
    void factory();
    void newBackEndState_data();
    void newBackEndState();
    void errorTexts_data();
    void errorTexts();
    void abortEndsConnection();
    void parametersFromProfile();
    void parametersFromUnknownProvider();

    void localListing();
    void localPutData();
    void localPutFileSizes_data();
    void localPutFileSizes();
    void localPutFileFailures();
    void localLargeCopyFromWorkerThread();
    void localRemoveAndExists();
    void localAbortWhileIdle();
    void localStaysInsideItsRoot_data();
    void localStaysInsideItsRoot();
    void localAbortDuringLargeCopy();
    void localKeepsWhatStandsWhereAFileGoes_data();
    void localKeepsWhatStandsWhereAFileGoes();
    void localLinksSwappedDuringPublication();
    void localRootPutBackStaysLost();
};

void TestVfs::factory_data()
{
    // Kinds are plain numbers: 0 and 2 have a back end, while 1, although it has a row of its own,
    // gives null just as -1 and 3 do.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("made");
    QTest::newRow("local") << 0 << true;
    QTest::newRow("ftp") << 2 << true;
    QTest::newRow("member disk") << 1 << false;
    QTest::newRow("none") << -1 << false;
    QTest::newRow("unknown") << 3 << false;
}

void TestVfs::factory()
{
    QFETCH(int, kind);
    QFETCH(bool, made);
    // The back end is created as a child of this stack object, which deletes it at the end of the
    // method, also when a check fails half way; it must not be deleted by hand.
    QObject owner;
    VirtualFileSystem *fs = VirtualFileSystem::create(kind, &owner);
    QCOMPARE(fs != nullptr, made);
    if (fs) {
        QCOMPARE(fs->type(), kind);
        QCOMPARE(fs->parent(), &owner);
    }
}

void TestVfs::newBackEndState_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("local") << 0;
    QTest::newRow("ftp") << 2;
}

void TestVfs::newBackEndState()
{
    QFETCH(int, kind);
    auto fs = make(kind);
    QVERIFY(!fs->isConnected());
    QVERIFY(!fs->isAborted());
    QVERIFY(!fs->isLocked());
    // -1 stands for "no error". Zero cannot, since it is the code of an abort.
    QCOMPARE(fs->errorCode(), -1);
    QVERIFY(fs->errorString().isEmpty());
    QVERIFY(fs->localRootPath().isEmpty());
    QVERIFY(fs->statusText().isEmpty());
    const VFSConnectionParameters p = fs->connectionParameters();
    QVERIFY(p.login.isEmpty() && p.host.isEmpty() && p.path.isEmpty());
    QCOMPARE(p.port, quint16(0));
    // Passive mode is the one default that is switched on; the other connection parameters checked
    // here start empty or zero.
    QVERIFY(p.passive);

    // The information record never fails and leaves an earlier error alone.
    fs->setError(1, "earlier");
    const VFSInformations info = fs->getInformations();
    QVERIFY(info.Valid && info.HaveDisk && info.HaveWebHosting);
    QVERIFY(!info.HaveEmail && !info.HaveDiskSync);
    // -1 marks a figure that is not known, so that it cannot be taken for zero days or zero bytes
    // left.
    QCOMPARE(info.DaysLeft, -1);
    QCOMPARE(info.DiskSpace, qint64(-1));
    QCOMPARE(info.UsedDiskSpace, qint64(-1));
    QVERIFY(info.UserName.isEmpty() && info.BuyMoreSpaceLink.isEmpty());
    QCOMPARE(fs->errorString(), QString("earlier"));
}

void TestVfs::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // An empty text asks for the standard wording of the code, and a text of one's own takes
    // precedence over it. A code without standard wording, such as 7, is still stored but shows
    // nothing, so callers must test the code and not only the string.
    QTest::newRow("abort, standard") << 0 << QString() << "Abort";
    QTest::newRow("error, standard") << 1 << QString() << "Error";
    QTest::newRow("invalid account") << 2 << QString() << "Invalid Account";
    QTest::newRow("bad credentials") << 3 << QString() << "Bad Credentials";
    QTest::newRow("own text kept") << 1 << "disk full" << "disk full";
    QTest::newRow("unknown code") << 7 << QString() << QString();
    QTest::newRow("cleared") << -1 << QString() << QString();
}

void TestVfs::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    auto fs = make(0);
    fs->setError(code, text);
    QCOMPARE(fs->errorCode(), code);
    QCOMPARE(fs->errorString(), shown);
    // Clearing resets both halves of the error, the code to -1 and the text to empty, whatever the
    // row had set.
    fs->clearError();
    QCOMPARE(fs->errorCode(), -1);
    QVERIFY(fs->errorString().isEmpty());
}

void TestVfs::abortEndsConnection()
{
    auto fs = make(0);
    VFSConnectionParameters p("user", "secret");
    p.setPath("/tmp/");
    QVERIFY(fs->connect(p));
    QVERIFY(fs->isConnected());
    QCOMPARE(fs->connectionParameters().path, QString("/tmp/"));
    fs->abort();
    QVERIFY(!fs->isConnected());
    QVERIFY(fs->isAborted());
    // connect() still returns true after an abort, so its result alone does not tell whether the
    // back end is usable; isConnected() does.
    QVERIFY(fs->connect(p));
    QVERIFY(!fs->isConnected()); // an aborted back-end stays aborted
}

void TestVfs::parametersFromProfile()
{
    PublicationSettings account;
    account.setHostCode(PublicationSettings::customHostCode());
    account.ftpSettings().setHost("files.example.org");
    // A port of -1 means "not set" and has to come out as 21, the standard FTP port. The path is
    // left unset for the same reason and has to come out as "/".
    account.ftpSettings().setPort(-1);
    account.ftpSettings().setLogin("me@example.org");
    account.ftpSettings().setPassword("pw");
    account.ftpSettings().setPassiveMode(false);
    HostConfig catalogue;
    PublicationProfile profile;
    QVERIFY(profile.build(account, &catalogue));
    // The same number as the factory's FTP kind.
    QCOMPARE(profile.accessKind(), 2);

    VFSConnectionParameters p = VFSConnectionParameters::fromProfile(profile);
    QCOMPARE(p.port, quint16(21));
    QCOMPARE(p.path, QString("/")); // no remote path
    QCOMPARE(p.login, QString("me@example.org"));
    QCOMPARE(p.password, QString("pw"));
    // Only the end of the host is compared, so the test leaves open whether something stands in
    // front of the name.
    QVERIFY(p.host.endsWith("files.example.org"));
    QVERIFY(!p.passive);

    // Changing the account does not touch the parameters already taken from it; they are derived
    // again below, this time straight from the settings and the catalogue without a profile built
    // by hand.
    account.ftpSettings().setPort(2121);
    account.ftpSettings().setPath("/www/");
    p = VFSConnectionParameters::fromSettings(account, &catalogue);
    QCOMPARE(p.port, quint16(2121));
    QCOMPARE(p.path, QString("/www/"));
}

void TestVfs::parametersFromUnknownProvider()
{
    PublicationSettings account;
    account.setHostCode("no_such_provider");
    account.ftpSettings().setLogin("me");
    HostConfig catalogue;
    // Must come before the call that logs the warning. It also acts as a check: Qt Test fails the
    // test if the announced message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "can't read customsettings");
    const VFSConnectionParameters p = VFSConnectionParameters::fromSettings(account, &catalogue);
    // The account does have the login "me", yet none of it is carried over: an unknown provider
    // yields default parameters, recognisable by the empty path, where a usable account without a
    // path gives "/".
    QVERIFY(p.path.isEmpty());
    QVERIFY(p.login.isEmpty());
    QVERIFY(p.passive);
}

void TestVfs::localListing()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeFile(root + "/site/a.html", "<p>");
    writeFile(root + "/site/img/x.png", "png");
    writeFile(root + "/site/.htaccess", "deny");
    VFSLocal fs;
    // Leaves an old error behind on purpose, to show that a successful listing clears it.
    fs.setError(1, "stale");
    const VirtualFileList list = fs.list(root + "/site");
    QVERIFY(fs.errorString().isEmpty());
    // Names are full paths, folders end in a slash and hidden files are included. The slash is
    // what the loop below relies on to tell folders from files.
    QCOMPARE(names(list), QStringList({root + "/site/.htaccess", root + "/site/a.html", root + "/site/img/"}));
    for (const VirtualFile &file : list) {
        QCOMPARE(file.isDir(), file.name().endsWith('/'));
        QCOMPARE(file.isFile(), !file.isDir());
        QVERIFY(file.isReadable());
        QVERIFY(file.permissions() & VirtualFile::ReadOwner);
        QVERIFY(file.lastRead().isValid());
        if (file.name().endsWith("a.html"))
            QCOMPARE(file.size(), qint64(3));
    }
    // The folder may be given with or without its final slash, and both listing calls return the
    // same names.
    QCOMPARE(names(fs.listRemote(root + "/site/")), names(list));

    // An empty list is also what an empty folder would give, so the error code is the only sign
    // that the folder is missing.
    QVERIFY(fs.list(root + "/missing").isEmpty());
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), "Folder don't exists: " + root + "/missing");
}

void TestVfs::localPutData()
{
    QTemporaryDir dir;
    const QString target = dir.path() + "/a/b/c.bin";
    VFSLocal fs;
    // Each report carries the target path, the bytes done and the total, in that order.
    QSignalSpy progress(&fs, &VirtualFileSystem::progressUpload);
    const QByteArray first = pattern(300);
    QVERIFY(fs.putData(first, target, false)); // creates the folder chain
    QCOMPARE(readFile(target), first);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.at(0).at(0).toString(), target);
    QCOMPARE(progress.at(0).at(1).toLongLong(), qint64(300));
    QCOMPARE(progress.at(0).at(2).toLongLong(), qint64(300));

    // Without the force flag an existing file is refused and keeps its content; the same call with
    // the flag replaces it and clears the error left by the refusal.
    QVERIFY(!fs.putData("other", target, false));
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), "Target exists, and want not to force: " + target);
    QCOMPARE(readFile(target), first);

    QVERIFY(fs.putData("other", target, true));
    QCOMPARE(readFile(target), QByteArray("other"));
    QVERIFY(fs.errorString().isEmpty());
}

void TestVfs::localPutFileSizes_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("throughCopier");
    // The switch to the copier lies just above 100 * 1024 = 102400 bytes: a file of exactly that
    // size is still written in one go, and 102401 is the first size to take the other path. Both
    // sides of the limit are tested because the two paths report progress differently.
    QTest::newRow("empty") << qint64(0) << false;
    QTest::newRow("exactly 100 KiB") << qint64(102400) << false;
    QTest::newRow("one byte more") << qint64(102401) << true;
    QTest::newRow("5 MiB") << qint64(5 << 20) << true;
}

void TestVfs::localPutFileSizes()
{
    QFETCH(qint64, size);
    QFETCH(bool, throughCopier);
    QTemporaryDir dir;
    const QString source = dir.path() + "/source.bin";
    const QString target = dir.path() + "/out/target.bin";
    const QByteArray data = pattern(size);
    writeFile(source, data);
    VFSLocal fs;
    QSignalSpy progress(&fs, &VirtualFileSystem::progressUpload);
    QVERIFY2(fs.putFile(source, target, false), qPrintable(fs.errorString()));
    QCOMPARE(readFile(target), data);
    QVERIFY(!progress.isEmpty());
    // Starts below zero so that a first report of 0 bytes passes. For the empty file the single
    // report is 0 of 0, which moves this from -1 to 0, the size expected at the end; with no
    // report it would stay at -1 and fail.
    qint64 last = -1;
    for (const QList<QVariant> &report : progress) {
        QCOMPARE(report.at(0).toString(), target);
        QCOMPARE(report.at(2).toLongLong(), size);
        QVERIFY(report.at(1).toLongLong() >= last);
        last = report.at(1).toLongLong();
    }
    // A small file gives exactly one report. The copier may give any number from one up, as long
    // as they never go backwards and end at the full size.
    if (!throughCopier)
        QCOMPARE(progress.count(), 1);
    QCOMPARE(last, size);
}

void TestVfs::localPutFileFailures()
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/exists.txt", "kept");
    VFSLocal fs;
    // The missing source is reported before the target is looked at.
    QVERIFY(!fs.putFile(dir.path() + "/none.bin", dir.path() + "/exists.txt", false));
    QCOMPARE(fs.errorString(), "Source " + dir.path() + "/none.bin not exists");
    QCOMPARE(fs.errorCode(), 1);

    // At 200000 bytes this is above the 102400 limit, so the refusal and the forced replacement
    // are tested on the copier's path; localPutData covers them for data in memory.
    writeFile(dir.path() + "/src.bin", pattern(200000));
    QVERIFY(!fs.putFile(dir.path() + "/src.bin", dir.path() + "/exists.txt", false));
    QCOMPARE(fs.errorString(), "Target exists, and want not to force: " + dir.path() + "/exists.txt");
    QCOMPARE(readFile(dir.path() + "/exists.txt"), QByteArray("kept"));
    QVERIFY(fs.putFile(dir.path() + "/src.bin", dir.path() + "/exists.txt", true));
    QCOMPARE(readFile(dir.path() + "/exists.txt"), pattern(200000));
}

void TestVfs::localLargeCopyFromWorkerThread()
{
    // The publisher drives its back-end from its own thread, created elsewhere.
    QTemporaryDir dir;
    const QByteArray data = pattern(3 << 20);
    writeFile(dir.path() + "/big.bin", data);
    // Belongs to the test's thread, while putFile() below runs in the worker.
    VFSLocal fs;
    bool copied = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        copied = fs.putFile(dir.path() + "/big.bin", dir.path() + "/out/big.bin", false);
    }));
    worker->start();
    // This wait blocks the test's thread without handling events, so a copy that needed this
    // thread's event loop would never finish and the wait would time out. It also makes it correct
    // to read the flag and the error text afterwards, since the worker has ended by then.
    QVERIFY(worker->wait(20000));
    QVERIFY2(copied, qPrintable(fs.errorString()));
    QCOMPARE(readFile(dir.path() + "/out/big.bin"), data);
}

void TestVfs::localRemoveAndExists()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    writeFile(root + "/old/a.txt", "a");
    writeFile(root + "/old/deep/b.txt", "b");
    writeFile(root + "/file.txt", "f");
    VFSLocal fs;
    QVERIFY(fs.resourceExists(root + "/old"));
    QVERIFY(fs.resourceExists(root + "/old/"));
    QVERIFY(fs.resourceExists(root + "/file.txt"));
    QVERIFY(!fs.resourceExists(root + "/nothing"));
    // Asking for something that is not there is an ordinary answer, not an error; removing it,
    // further down, is one.
    QVERIFY(fs.errorString().isEmpty());

    // A folder is removed with all it holds, here a file and a subfolder with another file.
    QVERIFY(fs.removeResource(root + "/old/"));
    QVERIFY(!QFileInfo::exists(root + "/old"));
    QVERIFY(fs.removeResource(root + "/file.txt"));
    QVERIFY(!QFileInfo::exists(root + "/file.txt"));
    QVERIFY(!fs.removeResource(root + "/file.txt"));
    QCOMPARE(fs.errorString(), "Resource not exists: " + root + "/file.txt");
    QCOMPARE(fs.errorCode(), 1);

    QVERIFY(fs.createDirectory(root + "/new/deeper"));
    QVERIFY(fs.createDirectory(root + "/new/deeper")); // existing folder: fine
    QVERIFY(QFileInfo(root + "/new/deeper").isDir());
    // Empty data could also come from an empty file, so the error code has to be checked to tell a
    // failed read.
    QCOMPARE(fs.getData(root + "/nothing"), QByteArray());
    QCOMPARE(fs.errorCode(), 1);
    QVERIFY(!fs.errorString().isEmpty());
}

void TestVfs::localStaysInsideItsRoot_data()
{
    // What each operation is asked to do, relative to the root; "away" is a
    // folder beside the root holding the user's own files, linked into the
    // root as "img".
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("path");
    QTest::newRow("write through a linked folder") << "putData" << "img/a.png";
    QTest::newRow("copy through a linked folder") << "putFile" << "img/a.png";
    QTest::newRow("large copy through a linked folder") << "putLargeFile" << "img/a.png";
    QTest::newRow("write below a linked folder") << "putData" << "img/new/b.png";
    QTest::newRow("remove through a linked folder") << "remove" << "img/a.png";
    QTest::newRow("remove a folder through a link") << "remove" << "img/sub/";
    // The folder behind the link really is empty, so a refusal can only come from the link and not
    // from the folder's content.
    QTest::newRow("remove an empty folder through a link") << "removeEmpty" << "img/sub/";
    QTest::newRow("list a linked folder") << "list" << "img/";
    QTest::newRow("read through a linked folder") << "get" << "img/a.png";
    QTest::newRow("write outside with ..") << "putData" << "../away/a.png";
    QTest::newRow("remove outside with ..") << "remove" << "../away/a.png";
}

void TestVfs::localStaysInsideItsRoot()
{
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QTemporaryDir dir;
    const QString root = dir.path() + "/root/";
    writeFile(dir.path() + "/away/a.png", "the user's own");
    QVERIFY(QDir().mkpath(dir.path() + "/away/sub"));
    QVERIFY(QDir().mkpath(root));
    QVERIFY(QFile::link(dir.path() + "/away", root + "img"));
    writeFile(dir.path() + "/source.png", "the site's");
    // Over the 102400 byte limit, so that the copier's path has to respect the root too, not just
    // the direct write.
    writeFile(dir.path() + "/large.png", pattern(200000));
    auto fs = make(0);
    VFSConnectionParameters parameters;
    // The root has to be set and connected before any operation, as it is what the paths are
    // checked against.
    parameters.setPath(root);
    fs->connect(parameters);

    const QString target = root + path;
    bool done = false;
    // Writes are forced, so that a refusal cannot be put down to the file already existing.
    // Listing and reading have no success flag; they count as done when they return anything,
    // which they would if the link were followed, as the folder behind it is not empty.
    if (operation == "putData")
        done = fs->putData("the site's", target, true);
    else if (operation == "putFile")
        done = fs->putFile(dir.path() + "/source.png", target, true);
    else if (operation == "putLargeFile")
        done = fs->putFile(dir.path() + "/large.png", target, true);
    else if (operation == "remove")
        done = fs->removeResource(target);
    else if (operation == "removeEmpty")
        done = fs->removeEmptyFolder(target);
    else if (operation == "list")
        done = !fs->list(target).isEmpty();
    else if (operation == "get")
        done = !fs->getData(target).isEmpty();
    QVERIFY(!done);
    // Also catches a misspelt operation in the table: no branch would run and nothing would be
    // done, but the code would not be 1.
    QCOMPARE(fs->errorCode(), 1);
    // The two ways out of the root have their own messages: "../away/a.png" leaves by its path
    // alone, while "img/a.png" looks inside and leaves only through the link.
    QVERIFY2(fs->errorString().contains(path.startsWith("..") ? "lies outside the folder" : "is a symbolic link"),
             qPrintable(fs->errorString()));
    // The user's folder is as it was.
    QCOMPARE(readFile(dir.path() + "/away/a.png"), QByteArray("the user's own"));
    QVERIFY(QFileInfo(dir.path() + "/away/sub").isDir());
    QCOMPARE(QDir(dir.path() + "/away").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"a.png", "sub"}));
}

void TestVfs::localAbortWhileIdle()
{
    QTemporaryDir dir;
    writeFile(dir.path() + "/a.txt", "a");
    VFSLocal fs;
    QVERIFY(fs.connect(VFSConnectionParameters()));
    fs.abort();
    // The abort brings its own text, so the standard "Abort" of code 0 is not shown.
    QCOMPARE(fs.errorCode(), 0);
    QCOMPARE(fs.errorString(), QString("Abort by user"));
    QVERIFY(!fs.isConnected());
    // Local operations go on after an abort, each with a clean error state.
    QCOMPARE(fs.list(dir.path()).size(), 1);
    QCOMPARE(fs.errorCode(), -1);
    QVERIFY(fs.putFile(dir.path() + "/a.txt", dir.path() + "/b.txt", false));
}

void TestVfs::localAbortDuringLargeCopy()
{
    QTemporaryDir dir;
    const QString source = dir.path() + "/big.bin";
    {
        // The inner block closes the file, and so flushes it, before the copy reads it.
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray block = pattern(1 << 20);
        // Writes 256 blocks of 1 MiB, 256 MiB in all, to give the abort time to arrive while the
        // copy is still running.
        for (int i = 0; i < 256; ++i)
            QCOMPARE(file.write(block), qint64(block.size()));
    }
    VFSLocal fs;
    // Aborted from another thread once the copy reports progress.
    std::thread aborter;
    // The direct connection runs this in the emitting thread during the copy, instead of queueing
    // it until putFile() has returned. The joinable() test starts the aborting thread at the first
    // report only; assigning over a running std::thread would end the program.
    QObject::connect(&fs, &VirtualFileSystem::progressUpload, &fs, [&] {
        if (!aborter.joinable())
            aborter = std::thread([&] { fs.abort(); });
    }, Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    const bool copied = fs.putFile(source, dir.path() + "/copy.bin", true);
    // The thread must be joined before the back end it uses goes out of scope and before the
    // results are read. If it was never started there was nothing to interrupt, and the test is
    // skipped rather than failed.
    if (aborter.joinable())
        aborter.join();
    else
        QSKIP("the copy ended before its first progress report");
    QVERIFY(!copied);
    // The failed copy has the last word: code 1 with the copier's text replaces the code 0 that an
    // abort sets when idle. Only isAborted() still tells the cause.
    QCOMPARE(fs.errorCode(), 1);
    QCOMPARE(fs.errorString(), QString("An error occur while copying file: copy.bin"));
    QVERIFY(fs.isAborted());
}

void TestVfs::localKeepsWhatStandsWhereAFileGoes_data()
{
    QTest::addColumn<bool>("large");
    QTest::newRow("written") << false;
    QTest::newRow("copied") << true;
}

void TestVfs::localKeepsWhatStandsWhereAFileGoes()
{
    QFETCH(bool, large);
    QTemporaryDir dir;
    const QString root = dir.path() + "/root";
    // The user's own folder stands where the site's index.html goes.
    writeFile(root + "/index.html/notes.txt", "my notes");
    writeFile(dir.path() + "/source.html", pattern(large ? 300000 : 30));
    auto fs = make(0);
    VFSConnectionParameters parameters;
    parameters.setPath(root);
    fs->connect(parameters);
    // Both calls are forced, yet force covers files only: a folder in the way is kept. The large
    // case copies 300000 bytes to go through the copier, the other writes from memory.
    const bool written = large ? fs->putFile(dir.path() + "/source.html", root + "/index.html", true)
                               : fs->putData("<p>site</p>", root + "/index.html", true);
    QVERIFY(!written);
    QCOMPARE(fs->errorCode(), 1);
    QCOMPARE(fs->errorString(), root + "/index.html is a folder that was not published by Pavoline: it was left in "
                                       "place, and the file of that name was not written.");
    QCOMPARE(FileFixture::tree(root), QStringList({"index.html", "index.html/notes.txt"}));
    QCOMPARE(readFile(root + "/index.html/notes.txt"), QByteArray("my notes"));
}

void TestVfs::localLinksSwappedDuringPublication()
{
    // Another process swaps the target's img/ for a link to an outside folder
    // and back, again and again, while files are written, copied, read and
    // removed there: nothing outside the target is ever written, read or
    // removed, whatever the timing.
    QTemporaryDir dir;
    const QString root = dir.path() + "/target";
    const QString outside = dir.path() + "/outside";
    // The names match those used inside the target, so a write, a removal or a read that slipped
    // through the link would change or return one of these files. b.png is absent here, so a stray
    // copy would show up as an extra entry.
    writeFile(outside + "/a.png", "outside own");
    writeFile(outside + "/old.png", "outside old");
    writeFile(outside + "/x.txt", "outside secret");
    writeFile(root + "/img/old.png", "inside old");
    writeFile(root + "/img/x.txt", "inside");
    writeFile(dir.path() + "/source.png", "the site's picture");
    // The system calls need plain byte strings. They are prepared before the thread starts and
    // outlive it, as it is joined before the method ends normally.
    const QByteArray img = QFile::encodeName(root + "/img");
    const QByteArray moved = QFile::encodeName(root + "/img.real");
    const QByteArray away = QFile::encodeName(outside);

    std::atomic<bool> stop{false};
    // One round moves the real folder aside, puts the link in its place, lets the other thread
    // run, then removes the link and moves the folder back. Results of the calls are ignored,
    // since the other thread may change the same folder in between.
    std::thread swapper([&] {
        while (!stop) {
            ::rename(img.constData(), moved.constData());
            ::symlink(away.constData(), img.constData());
            std::this_thread::yield();
            struct stat status;
            // What stands there may be a real folder, made by a write that found img/ gone and
            // created its path again; only a link is removed.
            if (::lstat(img.constData(), &status) == 0 && S_ISLNK(status.st_mode))
                ::unlink(img.constData());
            ::rename(moved.constData(), img.constData());
        }
    });
    auto fs = make(0);
    VFSConnectionParameters parameters;
    parameters.setPath(root);
    fs->connect(parameters);
    // The results are not checked, because an operation may rightly be refused while the link is
    // in place. What counts is what was read and how the outside folder looks at the end.
    for (int run = 0; run < 1000; ++run) {
        fs->putData("the site's page", root + "/img/a.png", true);
        fs->putFile(dir.path() + "/source.png", root + "/img/b.png", true);
        fs->removeResource(root + "/img/old.png");
        // Puts back the file just removed, so that the next round has something to remove again.
        fs->putData("inside old", root + "/img/old.png", true);
        const QByteArray read = fs->getData(root + "/img/x.txt");
        // Both "inside" and an empty result are accepted, the latter for a read that was refused
        // or found no file.
        QVERIFY(read != "outside secret");
        fs->removeEmptyFolder(root + "/img/");
        fs->list(root + "/img/");
    }
    stop = true;
    // The outside folder is compared only once the swapping has ended, so the checks see a settled
    // state.
    swapper.join();
    QCOMPARE(FileFixture::tree(outside), QStringList({"a.png", "old.png", "x.txt"}));
    QCOMPARE(readFile(outside + "/a.png"), QByteArray("outside own"));
    QCOMPARE(readFile(outside + "/old.png"), QByteArray("outside old"));
    QCOMPARE(readFile(outside + "/x.txt"), QByteArray("outside secret"));
}

void TestVfs::localRootPutBackStaysLost()
{
    // The publication folder is moved away while a file is read there and
    // put back before the publisher asks whether the target was lost: the
    // read failed for the folder, not for the file, and the run stops as
    // lost (a publication run once took the page it could not read for a
    // file of the user's and said so).
    QTemporaryDir dir;
    const QString root = dir.path() + "/target";
    writeFile(root + "/page.html", "the site's page");
    auto fs = make(0);
    VFSConnectionParameters parameters;
    parameters.setPath(root);
    QVERIFY(fs->connect(parameters));
    QCOMPARE(fs->getData(root + "/page.html"), QByteArray("the site's page"));
    // Shows that the lost state comes from the move below and was not there from the start.
    QVERIFY(!fs->connectionFailed());

    QVERIFY(QDir().rename(root, dir.path() + "/away"));
    QVERIFY(fs->getData(root + "/page.html").isEmpty());
    QVERIFY(fs->errorString().contains("was moved or replaced"));
    QVERIFY(QDir().rename(dir.path() + "/away", root));
    // The folder is back under its old path, so a fresh look at the disk would find nothing wrong;
    // the answer has to come from what the failed read recorded.
    QVERIFY(fs->connectionFailed());

    // A new run starts with the folder where it is.
    QVERIFY(fs->connect(parameters));
    QVERIFY(!fs->connectionFailed());
    QCOMPARE(fs->getData(root + "/page.html"), QByteArray("the site's page"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestVfs)
#include "test_vfs.moc"
