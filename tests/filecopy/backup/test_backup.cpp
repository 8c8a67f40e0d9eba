/*
 * Exercises the backup task (mode 0) and the restore task (mode 1) of BackupManager on temporary
 * folders, and judges the results with python's zipfile rather than with the program's own reader.
 * A test lays out files or builds an archive, passes a manager to runTask, which turns its signals
 * into a Run record, then compares the folder tree, file contents, modes and errors. Entry-name
 * checking and the read-back check are also called directly, without a task. The executable has a
 * second role: started with a special argument it performs one backup under a file-size limit,
 * which is how a full disk is imitated. The start hook of BackupManager is static state shared
 * between tests, so a test that sets it must clear it again.
 */
#include "filecopy/backup/ArchiveEntryName.h"
#include "filecopy/backup/BackupManager.h"
#include "filecopy/backup/WrittenArchiveCheck.h"
#include "TestTools.h"
#include "FileFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using FileFixture::readFile;
using FileFixture::tree;
using FileFixture::writeFile;

// What python's zipfile reads from an archive: name, method, date and content digest.
QJsonArray pythonListing(const QString &archive)
{
    // The script asserts that testzip() finds no bad entry, so a wrong CRC ends it with a non-zero
    // exit code. local_zip64 looks at the raw local header because zipfile exposes only the
    // central directory's view: the name length is at offset 26 and the extra field starts at 30
    // plus that length. An extra field that begins with id 0x0001 is the zip64 one.
    const QString script = QStringLiteral(
        "import sys, json, zipfile, hashlib, struct\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "assert z.testzip() is None\n"
        "raw = open(sys.argv[1], 'rb').read()\n"
        "def local_zip64(i):\n"
        "    n, e = struct.unpack('<HH', raw[i.header_offset + 26:i.header_offset + 30])\n"
        "    return raw[i.header_offset + 30 + n:i.header_offset + 32 + n] == b'\\x01\\x00' and e > 0\n"
        "print(json.dumps([{'name': i.filename, 'method': i.compress_type, 'date': list(i.date_time),\n"
        "  'utf8': bool(i.flag_bits & 0x800), 'zip64': local_zip64(i), 'md5': hashlib.md5(z.read(i)).hexdigest()} for i in z.infolist()]))\n");
    const TestTools::RunResult r = TestTools::run(TestTools::python3(), {"-c", script, archive});
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    // A script that failed has printed no JSON, so the parse gives an empty array. The warning
    // above is then what shows python's own error in the test log.
    return QJsonDocument::fromJson(r.out).array();
}

// Builds an archive with python's zipfile: entries as (name, content) pairs.
bool pythonArchive(const QString &archive, const QList<QPair<QString, QByteArray>> &entries)
{
    QJsonArray list;
    // Contents travel through JSON, which holds text and not bytes. Latin-1 maps byte N to code
    // point N and the script's encode('latin-1') maps it back, so byte 0xe9 becomes U+00E9 and
    // then 0xe9 again. Names are ordinary text and need no such step.
    for (const auto &e : entries)
        list.append(QJsonArray({e.first, QString::fromLatin1(e.second)}));
    // A ZipInfo object carries its own compression method, stored by default, and writestr follows
    // it instead of the method given to ZipFile. Entries made here therefore lie uncompressed in
    // the archive, and tests that cut or alter bytes at a chosen position depend on this.
    const QString script = QStringLiteral(
        "import sys, json, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for name, data in json.loads(sys.stdin.read()):\n"
        "        zi = zipfile.ZipInfo(name)\n"
        "        z.writestr(zi, data.encode('latin-1'))\n");
    const TestTools::RunResult r =
        TestTools::run(TestTools::python3(), {"-c", script, archive}, QJsonDocument(list).toJson());
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return r.exitCode == 0;
}

// An archive of one deflated byte whose zip64 records declare 'declared'
// bytes once unpacked, as a decompression bomb does.
bool declaringArchive(const QString &archive, const QString &name, quint64 declared)
{
    // The records are packed by hand because zipfile would write the true size. The 32-bit size
    // fields hold 0xFFFFFFFF, which sends a reader to the zip64 extra field: id 1, 16 bytes of
    // payload, the declared size, then the real compressed size. Local header and central
    // directory make the same claim, so a reader sees no contradiction between them. The -15 asks
    // zlib for raw deflate data without its own header, as zip entries need.
    const QString script = QStringLiteral(
        "import sys, struct, zlib\n"
        "name = sys.argv[2].encode(); size = int(sys.argv[3])\n"
        "c = zlib.compressobj(9, zlib.DEFLATED, -15); data = c.compress(b'a') + c.flush()\n"
        "crc = zlib.crc32(b'a')\n"
        "extra = struct.pack('<HHQQ', 1, 16, size, len(data))\n"
        "local = struct.pack('<IHHHHHIIIHH', 0x04034b50, 45, 0, 8, 0, 0, crc, 0xFFFFFFFF, 0xFFFFFFFF,"
        " len(name), len(extra)) + name + extra + data\n"
        "central = struct.pack('<IHHHHHHIIIHHHHHII', 0x02014b50, 45, 45, 0, 8, 0, 0, crc, 0xFFFFFFFF,"
        " 0xFFFFFFFF, len(name), len(extra), 0, 0, 0, 0, 0) + name + extra\n"
        "end = struct.pack('<IHHHHIIH', 0x06054b50, 0, 0, 1, 1, len(central), len(local), 0)\n"
        "open(sys.argv[1], 'wb').write(local + central + end)\n");
    const TestTools::RunResult r = TestTools::run(TestTools::python3(),
                                                  {"-c", script, archive, name, QString::number(declared)});
    if (r.exitCode != 0)
        qWarning("%s", r.err.constData());
    return r.exitCode == 0;
}

// What one task reported, in the order its signals arrived. Both flags start as false, so a task
// that never ends within the waiting time reads as unfinished and unsuccessful.
struct Run
{
    bool finished = false;
    bool success = false;
    QStringList errors;
    QStringList questions;
    QList<QPair<int, int>> progress;
    QStringList started;
    QStringList ended;
};

// Runs a task to its end; 'answer' answers each question (true = go on).
Run runTask(BackupManager &manager, std::function<bool(BackupManager &)> answer = {})
{
    Run run;
    // The context lives in the calling thread, so signals emitted by the worker are queued and the
    // lambdas run here, while qWaitFor processes events. No lock is needed on 'run'. The
    // connections end with the context when this function returns, so a later signal cannot reach
    // the captured references.
    QObject context;
    QObject::connect(&manager, &BackupManager::error, &context, [&](const QString &e) { run.errors << e; });
    // The worker waits for setUserConfirmation, so a reply must be given even when no 'answer' was
    // passed; the reply is then no. 'answer' receives the manager so that a test can abort it
    // before its reply is handed over.
    QObject::connect(&manager, &BackupManager::requestUserConfirmation, &context, [&](const QString &q) {
        run.questions << q;
        manager.setUserConfirmation(answer ? answer(manager) : false);
    });
    QObject::connect(&manager, &BackupManager::progressChanged, &context,
                     [&](int c, int t) { run.progress << qMakePair(c, t); });
    QObject::connect(&manager, &BackupManager::zipFileStarted, &context, [&](const QString &f) { run.started << f; });
    QObject::connect(&manager, &BackupManager::unZipFileStarted, &context,
                     [&](const QString &f) { run.started << f; });
    QObject::connect(&manager, &BackupManager::zipFileFinished, &context,
                     [&](const QString &f, bool ok) { run.ended << f + (ok ? " ok" : " failed"); });
    QObject::connect(&manager, &BackupManager::unZipFileFinished, &context,
                     [&](const QString &f, bool ok) { run.ended << f + (ok ? " ok" : " failed"); });
    QObject::connect(&manager, &BackupManager::taskFinished, &context, [&](bool ok) {
        run.finished = true;
        run.success = ok;
    });
    // The connections are in place before the start, so the first signal is not lost. Queued
    // signals keep their order, which means that once taskFinished has been handled the earlier
    // errors, progress steps and file names are already in 'run'.
    manager.start();
    if (!QTest::qWaitFor([&] { return run.finished; }, 60000))
        qWarning("task did not finish");
    manager.wait();
    return run;
}

// The archive with the end records of a zip64 writer: a zip64 end record and
// its locator, then a classic end record whose fields defer to them.
QByteArray withZip64EndRecords(const QByteArray &archive)
{
    // A classic end record without a comment is 22 bytes long: a signature of 4, four 16-bit
    // fields, two 32-bit fields and a 16-bit comment length. The archive passed in must therefore
    // have no comment, or the fields below would be read from the wrong place.
    const qsizetype endAt = archive.size() - 22;
    QDataStream in(archive.mid(endAt));
    in.setByteOrder(QDataStream::LittleEndian);
    quint32 signature, cdSize, cdOffset;
    quint16 disk, cdDisk, entriesHere, entries, commentLength;
    in >> signature >> disk >> cdDisk >> entriesHere >> entries >> cdSize >> cdOffset >> commentLength;
    QByteArray end;
    QDataStream out(&end, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The 44 is the size of the zip64 end record without its first 12 bytes (signature and this
    // size field): 2 + 2 + 4 + 4 + 4 * 8. The entry count, directory size and directory offset are
    // copied from the classic record, since nothing before 'endAt' moves.
    out << quint32(0x06064b50) << quint64(44) << quint16(45) << quint16(45) << quint32(0) << quint32(0)
        << quint64(entries) << quint64(entries) << quint64(cdSize) << quint64(cdOffset);
    // The locator holds the offset of the zip64 end record. That is 'endAt', because the new
    // record starts exactly where the classic one stood.
    out << quint32(0x07064b50) << quint32(0) << quint64(endAt) << quint32(1);
    out << quint32(0x06054b50) << quint16(0) << quint16(0) << quint16(0xffff) << quint16(0xffff)
        << quint32(0xffffffff) << quint32(0xffffffff) << quint16(0);
    return archive.left(endAt) + end;
}

// Bytes that deflate cannot shrink, so that an entry's data spans many writes.
QByteArray incompressible(int size)
{
    // A xorshift generator with a fixed start value: the same size gives the same bytes on each
    // call, so a failing run can be repeated. The start value must not be zero, as the shifts and
    // XORs would then yield zero for ever.
    QByteArray data(size, Qt::Uninitialized);
    quint32 state = 2463534242u;
    for (char &c : data) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    return data;
}

// The permission bits of a file or folder, in octal ("0644").
QString modeOf(const QString &path)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits. The
    // number is padded to three octal digits after a literal 0, so 0644 gives "0644" and a mode of
    // 7 gives "0007".
    return QStringLiteral("0%1").arg(status.st_mode & 07777, 3, 8, QLatin1Char('0'));
}

// Shared by the parent, which passes it to the child, and by main, which recognises it. Both must
// use the same text, or the child would run the test suite instead of a backup.
constexpr char WriteBackupArgument[] = "--write-backup";

// In the child process: backs up argv[2] into argv[3], answering yes; exit
// code 0 when the task reports success, 1 otherwise; the errors on stderr.
int writeBackupAndReport(int argc, char *argv[])
{
    // The child needs an application object of its own for the event loop in runTask, through
    // which the worker's signals arrive. The answer is yes because the target already exists and
    // the task asks before it replaces it.
    QCoreApplication app(argc, argv);
    BackupManager manager(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), 0);
    const Run run = runTask(manager, [](BackupManager &) { return true; });
    for (const QString &e : run.errors)
        std::fprintf(stderr, "%s\n", qPrintable(e));
    return run.finished && run.success ? 0 : 1;
}

// What the parent learns about its child. Success implies a normal exit, and a child that had to
// be killed after the timeout leaves the three fields at their defaults.
struct ChildRun
{
    bool exitedNormally = false;
    bool success = false;
    QByteArray errors;
};

// Runs a backup in a child process whose files cannot grow past 'limit' bytes,
// as on a disk that fills up: SIGXFSZ is ignored, so every write past the limit
// fails (EFBIG) the way it would on a full disk (ENOSPC).
ChildRun backupWithRoomFor(qint64 limit, const QString &source, const QString &target)
{
    QProcess child;
    // The modifier runs in the child after the fork and before the new program is loaded, so the
    // test process keeps its own limit and signal handling. The limit and the ignored signal both
    // survive the exec. Without SIG_IGN the first write past the limit would kill the child, and
    // the error path under test would not be reached. The limit holds for a single file, not for
    // the sum of files.
    child.setChildProcessModifier([limit] {
        const rlimit room{rlim_t(limit), rlim_t(limit)};
        ::setrlimit(RLIMIT_FSIZE, &room);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(WriteBackupArgument), source, target});
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        return run;
    }
    run.exitedNormally = child.exitStatus() == QProcess::NormalExit;
    // An exit code means something only after a normal exit, so the exit status is tested first; a
    // crashed child cannot count as a success.
    run.success = run.exitedNormally && child.exitCode() == 0;
    run.errors = child.readAllStandardError().trimmed();
    return run;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data supplies the rows for the test it is named after, and that test then runs once per row and
// reads its columns with QFETCH. The temporary folder is created anew in each run, so rows do not
// see each other's files.
class TestBackup : public QObject
{
    Q_OBJECT
private slots:
    void backupIsReadByAnIndependentReader();
    void progressCountsItems();
    void existingArchiveIsReplacedOnlyByACompleteOne_data();
    void existingArchiveIsReplacedOnlyByACompleteOne();
    void archiveCutShortByAFullDiskNeverReplacesTheOldOne_data();
    void archiveCutShortByAFullDiskNeverReplacesTheOldOne();
    void readBackRefusesWhatWasNotWritten_data();
    void readBackRefusesWhatWasNotWritten();
    void archiveTargetInsideTheSourceIsNotArchived();
    void modesFollowTheUmaskAndSecretsStayPrivate_data();
    void modesFollowTheUmaskAndSecretsStayPrivate();
    void foreignArchivesAreExtracted();
    void entryNamesAreChecked_data();
    void entryNamesAreChecked();
    void hostileArchiveWritesNothing_data();
    void hostileArchiveWritesNothing();
    void existingTargetFolderIsSwappedOnlyOnSuccess_data();
    void existingTargetFolderIsSwappedOnlyOnSuccess();
    void roundTripKeepsTheTree();
    void otherModeFailsSilently();
    void destructionReleasesAWaitingTask();
    void abortBeforeTheTaskRunsIsKept_data();
    void abortBeforeTheTaskRunsIsKept();
    void destructionRightAfterStartStopsTheTask();
    void stalePartsOfAKilledTaskAreRemoved();
};

void TestBackup::backupIsReadByAnIndependentReader()
{
    QTemporaryDir tmp;
    const QString site = tmp.path() + "/site1";
    writeFile(site + "/index.html", "<html>");
    writeFile(site + "/images/a.png", "png");
    writeFile(site + "/images/Thumbs.db", "thumbs");
    // The name only starts like Thumbs.db and differs in case, yet it is missing from the expected
    // list below: the rule ignores case and covers names that carry on after "thumbs.db".
    writeFile(site + "/thumbs.DB.bak", "thumbs");
    writeFile(site + "/.htaccess", "deny");
    writeFile(site + "/$files_info.xml", "<info/>");
    writeFile(site + "/$preview/page.html", "generated");
    writeFile(site + "/images/$cache/x", "cache");
    writeFile(site + "/été.txt", "utf8");
    writeFile(tmp.path() + "/outside.txt", "secret");
    QVERIFY(QFile::link(tmp.path() + "/outside.txt", site + "/link.txt"));
    // The link points back to the folder that holds it. A walk that followed links would descend
    // into the same tree again and again.
    QVERIFY(QFile::link(site, site + "/images/loop"));
    // Opening a named pipe for reading blocks until a writer appears. A backup that tried to read
    // this one would hang, and runTask would give up after its 60 seconds.
    QVERIFY(::mkfifo(QFile::encodeName(site + "/pipe").constData(), 0600) == 0);
    // Zip entries store the time in steps of two seconds. The even second 8 is kept exactly, so
    // the date read back can be compared for equality.
    const QDateTime stamp(QDate(2021, 3, 4), QTime(5, 6, 8));
    {
        QFile f(site + "/index.html");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }

    // The folder "backups" does not exist yet, so the task has to create it for the archive.
    BackupManager manager(site, tmp.path() + "/backups/site1.zip", 0);
    QCOMPARE(manager.source(), site + "/");
    // The exclusion acts on folders only: $preview and images/$cache disappear, while the file
    // $files_info.xml, whose name also holds a "$", is still expected in the archive.
    manager.setExcludedPathPart("$");
    const Run run = runTask(manager);
    QVERIFY2(run.success, qPrintable(run.errors.join('\n')));
    QVERIFY(run.errors.isEmpty());
    // Thumbs files are announced and reported done, but get no entry.
    QVERIFY(run.ended.contains(site + "/images/Thumbs.db ok"));

    const QJsonArray listing = pythonListing(tmp.path() + "/backups/site1.zip");
    QStringList names;
    for (const QJsonValue &v : listing) {
        const QJsonObject o = v.toObject();
        names << o["name"].toString();
        // Method 8 is deflate in the zip format; even entries of a few bytes are expected to use
        // it rather than to be stored.
        QCOMPARE(o["method"].toInt(), 8);
        QVERIFY(o["zip64"].toBool()); // no 4 GB limit on entries
        if (o["name"].toString() == "site1/index.html")
            QCOMPARE(o["date"].toArray(), QJsonArray({2021, 3, 4, 5, 6, 8}));
        if (o["name"].toString() == "site1/été.txt")
            QVERIFY(o["utf8"].toBool());
    }
    // Sub-folder files first, then the folder's own, by name; dot-files kept;
    // links, special files, Thumbs.db and "$" sub-folders left out.
    QCOMPARE(names, QStringList({"site1/images/a.png", "site1/$files_info.xml", "site1/.htaccess",
                                 "site1/index.html", "site1/été.txt"}));
    // The tree also lists dot-files, so this proves that no temporary part file was left next to
    // the finished archive.
    QCOMPARE(tree(tmp.path() + "/backups"), QStringList({"site1.zip"}));
    REQUIRE_TOOL("unzip");
    const TestTools::RunResult unzip = TestTools::run("unzip", {"-l", tmp.path() + "/backups/site1.zip"});
    QVERIFY(unzip.out.contains("site1/images/a.png"));
}

void TestBackup::progressCountsItems()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a", "a");
    writeFile(tmp.path() + "/s/b", "b");
    writeFile(tmp.path() + "/s/c", "c");
    QDir().mkpath(tmp.path() + "/empty");
    BackupManager three(tmp.path() + "/s", tmp.path() + "/three.zip", 0);
    const Run r3 = runTask(three);
    QVERIFY(r3.success);
    // The second number is the index of the last item, not the count: three files give a total of
    // 2 and the steps 0, 1, 2.
    QCOMPARE(r3.progress, (QList<QPair<int, int>>({{0, 2}, {1, 2}, {2, 2}})));

    // A folder without files is still a valid source. The task succeeds and writes an archive with
    // no entries, and as there is no item to count, no progress is signalled.
    BackupManager empty(tmp.path() + "/empty", tmp.path() + "/empty.zip", 0);
    const Run r0 = runTask(empty);
    QVERIFY2(r0.success, qPrintable(r0.errors.join(" ")));
    QVERIFY(r0.progress.isEmpty());
    QCOMPARE(pythonListing(tmp.path() + "/empty.zip").size(), 0);

    BackupManager unzip(tmp.path() + "/three.zip", tmp.path() + "/back", 1);
    const Run ru = runTask(unzip);
    QVERIFY(ru.success);
    QCOMPARE(ru.progress, (QList<QPair<int, int>>({{0, 2}, {1, 2}, {2, 2}})));
    // A restore announces names as they stand in the archive, whereas a backup announces full
    // paths on disk, as the Thumbs.db check of the first test shows.
    QCOMPARE(ru.started, QStringList({"s/a", "s/b", "s/c"}));
}

void TestBackup::existingArchiveIsReplacedOnlyByACompleteOne_data()
{
    // The column "answer" is a keyword that the test interprets, not the text of a reply: "abort"
    // aborts while the question is open, "abort later" says yes and aborts once writing begins.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("yes") << "yes" << true << true;
    QTest::newRow("no") << "no" << false << false;
    QTest::newRow("abort while asked") << "abort" << false << false;
    QTest::newRow("yes, then aborted while writing") << "abort later" << false << false;
}

void TestBackup::existingArchiveIsReplacedOnlyByACompleteOne()
{
    QFETCH(QString, answer);
    QFETCH(bool, success);
    QFETCH(bool, replaced);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/site/a.txt", "a");
    writeFile(tmp.path() + "/site/b.txt", "b");
    writeFile(tmp.path() + "/out/site.zip", "old archive");
    // Sub-folder files are archived before the folder's own, so these four files of 256 KiB come
    // first. The abort then falls at the start of about 1 MiB of data, with a.txt and b.txt still
    // to follow.
    if (answer == "abort later") {
        QByteArray noise(256 * 1024, Qt::Uninitialized);
        for (int i = 0; i < 4; ++i) {
            for (qsizetype k = 0; k < noise.size(); ++k)
                noise[k] = char((k * 7919 + i * 104729) >> 3);
            writeFile(tmp.path() + QString("/site/big/%1.bin").arg(i), noise);
        }
    }
    BackupManager manager(tmp.path() + "/site", tmp.path() + "/out/site.zip", 0);
    // The connection below has to be direct. A queued one would call abort() from the test
    // thread's event loop, and by then the worker might already have completed the archive.
    QObject context;
    // Runs in the worker thread, before the first file is written.
    connect(&manager, &BackupManager::zipFileStarted, &context, [&] {
        if (answer == "abort later")
            manager.abort();
    }, Qt::DirectConnection);
    // In the "abort" case the reply after the abort is still true, since it only differs for "no".
    // The row therefore checks that a yes does not revive a task that was aborted while it asked.
    const Run run = runTask(manager, [&](BackupManager &m) {
        if (answer == "abort")
            m.abort();
        return answer != "no";
    });
    QCOMPARE(run.questions.size(), 1);
    QCOMPARE(run.success, success);
    // A refused question counts as an abort by the user: isAborted() is true and no error is
    // reported, just as for a real abort.
    if (answer != "yes") {
        QVERIFY(run.errors.isEmpty());
        QVERIFY(manager.isAborted());
    }
    if (replaced)
        QCOMPARE(pythonListing(tmp.path() + "/out/site.zip").size(), 2);
    else
        QCOMPARE(readFile(tmp.path() + "/out/site.zip"), QByteArray("old archive"));
    QCOMPARE(tree(tmp.path() + "/out"), QStringList({"site.zip"}));
}

void TestBackup::archiveCutShortByAFullDiskNeverReplacesTheOldOne_data()
{
    // The room on the disk: a byte count, or one relative to the size of the
    // complete archive ("end").
    QTest::addColumn<QString>("room");
    // The numbers are tied to the layout of the archive. A local header has 30 bytes before the
    // name, so 20 cuts it. The large entry comes first and holds 120000 bytes that do not shrink,
    // so 60000 falls inside it. The 22 directory records take at least 46 bytes each, 1012 in all,
    // so 400 bytes before the end lies within the directory. The last record has 22 bytes.
    QTest::addColumn<bool>("success");
    QTest::newRow("no room at all") << "0" << false;
    QTest::newRow("a local header cut short") << "20" << false;
    QTest::newRow("inside a large entry") << "60000" << false;
    QTest::newRow("inside the central directory") << "end-400" << false;
    QTest::newRow("no room for the last record") << "end-22" << false;
    QTest::newRow("inside the last record") << "end-12" << false;
    QTest::newRow("the last two bytes missing") << "end-2" << false;
    QTest::newRow("the last byte missing") << "end-1" << false;
    QTest::newRow("exactly the room needed") << "end" << true;
    QTest::newRow("room to spare") << "end+65536" << true;
}

void TestBackup::archiveCutShortByAFullDiskNeverReplacesTheOldOne()
{
    QFETCH(QString, room);
    QFETCH(bool, success);
    QTemporaryDir tmp;
    const QString site = tmp.path() + "/site";
    writeFile(site + "/index.html", QByteArray("<html><body>home</body></html>\n").repeated(100));
    writeFile(site + "/images/photo.bin", incompressible(120000));
    QStringList names{"site/images/photo.bin"};
    // The page number is padded to two digits so that order by name equals order by number.
    // Without it page10 would sort before page2, and the list of expected names, which is compared
    // in order, would not match.
    for (int i = 0; i < 20; ++i) {
        writeFile(site + QString("/pages/page%1.html").arg(i, 2, 10, QLatin1Char('0')), QByteArray::number(i));
        names << QString("site/pages/page%1.html").arg(i, 2, 10, QLatin1Char('0'));
    }
    names << "site/index.html";

    // The size of the complete archive, written without a limit.
    BackupManager full(site, tmp.path() + "/full/site.zip", 0);
    QVERIFY(runTask(full).success);
    const qint64 completeSize = QFileInfo(tmp.path() + "/full/site.zip").size();
    // The text after "end" is a signed offset: "end-22" gives completeSize - 22, "end+65536" adds
    // 65536 and a plain "end" adds 0. The size measured above also holds for the child's archive,
    // because it stores the same names and contents.
    const qint64 limit = room.startsWith("end") ? completeSize + room.mid(3).toLongLong() : room.toLongLong();

    const QString target = tmp.path() + "/out/site.zip";
    QVERIFY(QDir().mkpath(tmp.path() + "/out"));
    QVERIFY(pythonArchive(target, {{"site/old.txt", "the previous backup"}}));
    const QByteArray previous = readFile(target);

    const ChildRun run = backupWithRoomFor(limit, site, target);
    // A normal exit shows that the child met the failed write as an error and returned from it,
    // instead of being stopped by a signal or by the timeout.
    QVERIFY(run.exitedNormally);
    QCOMPARE(run.success, success);
    if (success) {
        QStringList stored;
        for (const QJsonValue &v : pythonListing(target))
            stored << v.toObject()["name"].toString();
        QCOMPARE(stored, names);
    } else {
        // A cut-short archive has to be reported as well as discarded: a failure without a message
        // would leave the user with the old archive and no hint of it.
        QVERIFY(!run.errors.isEmpty());
        QCOMPARE(readFile(target), previous);
    }
    QCOMPARE(tree(tmp.path() + "/out"), QStringList({"site.zip"}));
}

void TestBackup::readBackRefusesWhatWasNotWritten_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("intact") << "none" << true;
    QTest::newRow("intact, zip64 end records") << "zip64" << true;
    QTest::newRow("zip64 end records, last byte missing") << "zip64, cut 1" << false;
    QTest::newRow("last byte missing") << "cut 1" << false;
    QTest::newRow("end record missing") << "cut 22" << false;
    QTest::newRow("bytes after the end record") << "append" << false;
    QTest::newRow("entry data damaged") << "flip" << false;
    QTest::newRow("an entry written is missing") << "expect more" << false;
    QTest::newRow("other content than written") << "expect other content" << false;
    QTest::newRow("entries in another order") << "expect other order" << false;
}

void TestBackup::readBackRefusesWhatWasNotWritten()
{
    QFETCH(QString, damage);
    QFETCH(bool, accepted);
    QTemporaryDir tmp;
    const QString archive = tmp.path() + "/a.zip";
    // CRC-32 check values: "123456789" is cbf43926, "a" is e8b7be43.
    QList<WrittenArchiveCheck::Entry> written{{"site/a.txt", 9, 0xcbf43926u}, {"site/b.txt", 1, 0xe8b7be43u}};
    QVERIFY(pythonArchive(archive, {{"site/a.txt", "123456789"}, {"site/b.txt", "a"}}));
    QByteArray bytes = readFile(archive);
    // "zip64" first converts the end records and may be followed by a damage of its own. The seven
    // characters of "zip64, " are removed, so "zip64, cut 1" goes on as "cut 1", while "zip64"
    // alone goes on with no damage.
    if (damage.startsWith("zip64")) {
        bytes = withZip64EndRecords(bytes);
        damage = damage.mid(7);
    }
    // The first three cases change the archive, the last three leave it whole and change what is
    // said to have been written. For "flip": the local header has 30 bytes and the name
    // "site/a.txt" 10, so the stored content starts at byte 40 and byte 42 is the "3" of
    // "123456789". XOR with 0x10 turns 0x33 into 0x23, the sizes stay right and only the CRC can
    // tell.
    if (damage.startsWith("cut "))
        bytes.chop(damage.mid(4).toInt());
    else if (damage == "append")
        bytes.append("PK");
    else if (damage == "flip")
        bytes[42] = char(bytes.at(42) ^ 0x10); // inside the first entry's data
    else if (damage == "expect more")
        written.append({"site/c.txt", 1, 0xe8b7be43u});
    else if (damage == "expect other content")
        written[1].crc = 0x352441c2u; // "abc"
    else if (damage == "expect other order")
        std::swap(written[0], written[1]);
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    if (accepted) // the fixture itself is sound
        QCOMPARE(pythonListing(archive).size(), written.size());
    // An empty text means that the archive holds exactly the listed entries; otherwise the text
    // describes the first thing found wrong, and the test prints it when the verdict is not the
    // expected one.
    const QString problem = WrittenArchiveCheck::problem(archive, written);
    QVERIFY2(problem.isEmpty() == accepted, qPrintable(problem));
}

void TestBackup::archiveTargetInsideTheSourceIsNotArchived()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/site/a.txt", "a");
    writeFile(tmp.path() + "/site/site.zip", "old");
    // The target lies in the folder being read, so the walk comes across the old archive.
    // Archiving it would put each backup inside the next one.
    BackupManager manager(tmp.path() + "/site", tmp.path() + "/site/site.zip", 0);
    const Run run = runTask(manager, [](BackupManager &) { return true; });
    QVERIFY(run.success);
    const QJsonArray listing = pythonListing(tmp.path() + "/site/site.zip");
    QCOMPARE(listing.size(), 1);
    QCOMPARE(listing.first().toObject()["name"].toString(), QString("site/a.txt"));
}

void TestBackup::modesFollowTheUmaskAndSecretsStayPrivate_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("withSettings");
    QTest::addColumn<QString>("archiveMode");
    QTest::addColumn<QString>("folderMode");
    QTest::addColumn<QString>("fileMode");
    // The modes are the usual creation modes without the umask bits: 0666 for files and 0777 for
    // folders. With 027 that gives 0640 and 0750. When the site holds connection settings the
    // archive is 0600 whatever the umask, while the restored folders and ordinary files still
    // follow it.
    QTest::newRow("umask 022") << 022 << false << "0644" << "0755" << "0644";
    QTest::newRow("umask 002") << 002 << false << "0664" << "0775" << "0664";
    QTest::newRow("umask 027") << 027 << false << "0640" << "0750" << "0640";
    QTest::newRow("umask 077") << 077 << false << "0600" << "0700" << "0600";
    QTest::newRow("umask 022, connection settings") << 022 << true << "0600" << "0755" << "0644";
    QTest::newRow("umask 002, connection settings") << 002 << true << "0600" << "0775" << "0664";
}

void TestBackup::modesFollowTheUmaskAndSecretsStayPrivate()
{
    QFETCH(int, umask);
    QFETCH(bool, withSettings);
    QFETCH(QString, archiveMode);
    QFETCH(QString, folderMode);
    QFETCH(QString, fileMode);
    QTemporaryDir tmp;
    const QString site = tmp.path() + "/site";
    writeFile(site + "/index.html", "<html>");
    writeFile(site + "/images/a.png", "png");
    if (withSettings)
        writeFile(site + "/connexion_settings.xml", "<ConnexionSettings/>");
    writeFile(tmp.path() + "/restored/old.txt", "old");

    // The umask belongs to the whole process and would affect the tests that follow. The guard
    // puts it back even when a failed check returns early. The source files were written before
    // this line, so the tested umask did not shape their modes.
    const mode_t previous = ::umask(mode_t(umask));
    const auto restoreUmask = qScopeGuard([previous] { ::umask(previous); });
    BackupManager zip(site, tmp.path() + "/site.zip", 0);
    QVERIFY(runTask(zip).success);
    QCOMPARE(modeOf(tmp.path() + "/site.zip"), archiveMode);

    // Restored over an existing folder, which is replaced.
    BackupManager unzip(tmp.path() + "/site.zip", tmp.path() + "/restored", 1);
    QVERIFY(runTask(unzip, [](BackupManager &) { return true; }).success);
    // The target folder itself is in the list because it is replaced by a newly made one, whose
    // mode must follow the umask as well and not stay as private as a temporary folder.
    for (const char *folder : {"/restored", "/restored/site", "/restored/site/images"})
        QCOMPARE(modeOf(tmp.path() + folder), folderMode);
    for (const char *file : {"/restored/site/index.html", "/restored/site/images/a.png"})
        QCOMPARE(modeOf(tmp.path() + file), fileMode);
    if (withSettings)
        QCOMPARE(modeOf(tmp.path() + "/restored/site/connexion_settings.xml"), QString("0600"));
}

void TestBackup::foreignArchivesAreExtracted()
{
    QTemporaryDir tmp;
    // These are forms that the program's own backups do not produce here: backslashes as
    // separators, an entry for an empty folder and a stored Thumbs.db. The restore is expected to
    // turn the first into folders, create the second and skip the third.
    QVERIFY(pythonArchive(tmp.path() + "/win.zip", {{"site1\\images\\a.png", "png"},
                                                    {"site1/empty/", ""},
                                                    {"site1/Thumbs.db", "t"},
                                                    {"site1/caf\xc3\xa9.txt", "utf8"}}));
    BackupManager manager(tmp.path() + "/win.zip", tmp.path() + "/out", 1);
    QCOMPARE(manager.target(), tmp.path() + "/out/");
    const Run run = runTask(manager);
    QVERIFY2(run.success, qPrintable(run.errors.join('\n')));
    QCOMPARE(manager.archiveRootFolder(), QString("site1"));
    QCOMPARE(readFile(tmp.path() + "/out/site1/images/a.png"), QByteArray("png"));
    QVERIFY(QFileInfo(tmp.path() + "/out/site1/empty").isDir());
    QVERIFY(!QFileInfo::exists(tmp.path() + "/out/site1/Thumbs.db"));
    QCOMPARE(readFile(tmp.path() + "/out/site1/café.txt"), QByteArray("utf8"));

    // A name written by a Windows program, in its code page and without the UTF-8 flag.
    QVERIFY(pythonArchive(tmp.path() + "/cp.zip", {{"site1/cafXY.txt", "cp1252"}}));
    {
        QFile f(tmp.path() + "/cp.zip");
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray data = f.readAll();
        // Five bytes replace five bytes, so the offsets and name lengths recorded in the archive
        // stay valid. The name occurs in the local header and in the central directory, and
        // replace() changes both. Python set no UTF-8 flag because the name was plain ASCII when
        // it was written, so 0xe9 has to be read as the code page's "é".
        data.replace("cafXY", "caf\xe9Y");
        f.seek(0);
        f.write(data);
    }
    BackupManager legacy(tmp.path() + "/cp.zip", tmp.path() + "/cp", 1);
    QVERIFY(runTask(legacy).success);
    QCOMPARE(readFile(tmp.path() + "/cp/site1/caféY.txt"), QByteArray("cp1252"));

    // Files at the archive's root leave the root folder for a later entry.
    QVERIFY(pythonArchive(tmp.path() + "/flat.zip", {{"index.html", "i"}, {"img/b.png", "b"}}));
    BackupManager flat(tmp.path() + "/flat.zip", tmp.path() + "/flat", 1);
    QVERIFY(runTask(flat).success);
    QCOMPARE(flat.archiveRootFolder(), QString("img"));
    QCOMPARE(readFile(tmp.path() + "/flat/index.html"), QByteArray("i"));
}

void TestBackup::entryNamesAreChecked_data()
{
    // An empty "expected" means that the name is refused. Accepted names come back with forward
    // slashes, and a folder entry keeps its final slash.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "site/a.txt" << "site/a.txt";
    QTest::newRow("backslashes") << "site\\img\\a.png" << "site/img/a.png";
    QTest::newRow("folder entry") << "site/img/" << "site/img/";
    QTest::newRow("dot-file") << "site/.htaccess" << "site/.htaccess";
    // Two dots are refused only as a complete path component; inside a name they are ordinary
    // characters.
    QTest::newRow("dots in a name") << "site/a..b" << "site/a..b";
    QTest::newRow("absolute") << "/etc/passwd" << "";
    QTest::newRow("parent") << "../evil" << "";
    QTest::newRow("inner parent") << "site/../../evil" << "";
    QTest::newRow("backslash parent") << "..\\evil" << "";
    // Backslashes count as separators before the checks apply, so this name is treated like
    // "/evil" and the one above like "../evil".
    QTest::newRow("backslash absolute") << "\\evil" << "";
    QTest::newRow("drive letter") << "C:/evil" << "";
    QTest::newRow("parent as root folder") << "../" << "";
    QTest::newRow("dot root folder") << "./a" << "";
    QTest::newRow("empty component") << "site//a" << "";
    QTest::newRow("empty") << "" << "";
}

void TestBackup::entryNamesAreChecked()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(ArchiveEntryName::checked(stored), expected);
}

void TestBackup::hostileArchiveWritesNothing_data()
{
    // Two rows hold no name: the empty text asks for a truncated archive and "huge" for one that
    // declares an enormous size.
    QTest::addColumn<QString>("badName");
    QTest::newRow("parent") << "../evil.txt";
    // The process id makes the path unique to this run, so a file left in /tmp by something else
    // cannot make the final existence check fail.
    QTest::newRow("absolute") << QString("/tmp/pavoline-evil-%1.txt").arg(QCoreApplication::applicationPid());
    QTest::newRow("backslash parent") << "site\\..\\..\\evil.txt";
    QTest::newRow("parent root folder") << "../";
    QTest::newRow("truncated") << "";
    QTest::newRow("unpacks to more than any disk") << "huge";
}

void TestBackup::hostileArchiveWritesNothing()
{
    QFETCH(QString, badName);
    QTemporaryDir tmp;
    const QString archive = tmp.path() + "/bad.zip";
    if (badName.isEmpty()) {
        // The first entry is stored uncompressed, so the archive is a little over 20000 bytes and
        // half of it ends inside that entry's data. The central directory at the end is lost with
        // the rest.
        QVERIFY(pythonArchive(archive, {{"site/a.txt", QByteArray(20000, 'x')}, {"site/b.txt", "b"}}));
        QFile f(archive);
        QVERIFY(f.resize(f.size() / 2));
    } else if (badName == "huge") {
        QVERIFY(declaringArchive(archive, "site/huge.txt", quint64(1) << 60));
    } else {
        // The bad entry stands between two good ones. It is not enough to skip it: site/a.txt must
        // not appear in the target either.
        QVERIFY(pythonArchive(archive, {{"site/a.txt", "a"}, {badName, "evil"}, {"site/z.txt", "z"}}));
    }
    // The target is two levels below the temporary folder, so an entry that climbs out of it with
    // ".." would still land inside the tree that is compared before and after. The absolute name
    // would land elsewhere and is checked separately at the end.
    writeFile(tmp.path() + "/work/target/keep.txt", "keep");
    const QStringList before = tree(tmp.path());
    BackupManager manager(archive, tmp.path() + "/work/target", 1);
    const Run run = runTask(manager, [](BackupManager &) { return true; });
    QVERIFY(!run.success);
    QCOMPARE(run.errors.size(), 1);
    QVERIFY(!run.errors.first().isEmpty());
    QCOMPARE(tree(tmp.path()), before);
    QCOMPARE(readFile(tmp.path() + "/work/target/keep.txt"), QByteArray("keep"));
    if (badName.startsWith('/'))
        QVERIFY(!QFileInfo::exists(badName));
    // A bomb is refused from what it declares, before a byte is unpacked.
    if (badName == "huge")
        QVERIFY2(run.started.isEmpty(), qPrintable(run.started.join('\n')));
}

void TestBackup::existingTargetFolderIsSwappedOnlyOnSuccess_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("success");
    QTest::newRow("yes") << true << true;
    QTest::newRow("no") << false << false;
}

void TestBackup::existingTargetFolderIsSwappedOnlyOnSuccess()
{
    QFETCH(bool, yes);
    QFETCH(bool, success);
    QTemporaryDir tmp;
    QVERIFY(pythonArchive(tmp.path() + "/a.zip", {{"site/new.txt", "new"}}));
    writeFile(tmp.path() + "/work/t/old.txt", "old");
    writeFile(tmp.path() + "/elsewhere/precious.txt", "precious");
    QVERIFY(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/work/t/link"));
    BackupManager manager(tmp.path() + "/a.zip", tmp.path() + "/work/t", 1);
    const Run run = runTask(manager, [&](BackupManager &) { return yes; });
    QCOMPARE(run.success, success);
    QCOMPARE(run.questions.size(), 1);
    // After a yes the old folder is replaced as a whole, not merged: old.txt and the link are
    // gone. After a no it is untouched, and in both cases no temporary folder remains beside it.
    if (yes)
        QCOMPARE(tree(tmp.path() + "/work"), QStringList({"t", "t/site", "t/site/new.txt"}));
    else
        QCOMPARE(tree(tmp.path() + "/work"), QStringList({"t", "t/link", "t/old.txt"}));
    // Removing the old folder removed the link, never what it points to.
    QCOMPARE(readFile(tmp.path() + "/elsewhere/precious.txt"), QByteArray("precious"));
}

void TestBackup::roundTripKeepsTheTree()
{
    QTemporaryDir tmp;
    const QString site = tmp.path() + "/mysite";
    writeFile(site + "/.htaccess", "a");
    writeFile(site + "/web_pages/page été.wpml", "<page/>");
    writeFile(site + "/resources/images/big.bin", QByteArray(300000, '\x7f'));
    BackupManager zip(site, tmp.path() + "/b.zip", 0);
    QVERIFY(runTask(zip).success);
    BackupManager unzip(tmp.path() + "/b.zip", tmp.path() + "/restored", 1);
    QVERIFY(runTask(unzip).success);
    // The archive's names start with the folder's own name, so the restored site lies one level
    // down, in "mysite". The tree comparison covers names only; the content is compared for the
    // large file below.
    QCOMPARE(tree(tmp.path() + "/restored/mysite"), tree(site));
    QCOMPARE(readFile(tmp.path() + "/restored/mysite/resources/images/big.bin"), QByteArray(300000, '\x7f'));
}

void TestBackup::otherModeFailsSilently()
{
    // A mode other than 0 and 1 does no work, but taskFinished(false) must still be sent, or a
    // caller waiting for the end would wait for ever. The paths need not exist.
    BackupManager manager("a", "b", 2);
    const Run run = runTask(manager);
    QVERIFY(run.finished);
    QVERIFY(!run.success);
    QVERIFY(run.errors.isEmpty());
}

void TestBackup::destructionReleasesAWaitingTask()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a", "a");
    writeFile(tmp.path() + "/s.zip", "old");
    // The manager is held by pointer so that the test can destroy it at a chosen moment. A spy
    // only counts the question and does not reply, which leaves the worker waiting; runTask would
    // have answered it.
    auto manager = std::make_unique<BackupManager>(tmp.path() + "/s", tmp.path() + "/s.zip", 0);
    QSignalSpy asked(manager.get(), &BackupManager::requestUserConfirmation);
    manager->start();
    // The worker may ask before the spy starts waiting: count what came.
    QTRY_VERIFY_WITH_TIMEOUT(asked.count() > 0, 10000);
    manager.reset(); // never answered: the destructor ends the wait and the thread
    QCOMPARE(readFile(tmp.path() + "/s.zip"), QByteArray("old"));
    QCOMPARE(tree(tmp.path()), QStringList({"s", "s.zip", "s/a"}));
}

void TestBackup::abortBeforeTheTaskRunsIsKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("backup") << 0;
    QTest::newRow("restore") << 1;
}

void TestBackup::abortBeforeTheTaskRunsIsKept()
{
    QFETCH(int, mode);
    QTemporaryDir tmp;
    for (int i = 0; i < 20; ++i)
        writeFile(tmp.path() + QStringLiteral("/s/f%1.txt").arg(i), "content");
    // This first backup supplies the archive for the restore row, and it runs for both rows. It
    // has to come before the hook is set, since the hook would abort it too.
    BackupManager zip(tmp.path() + "/s", tmp.path() + "/a.zip", 0);
    QVERIFY(runTask(zip).success);
    const QString source = mode == 0 ? tmp.path() + "/s" : tmp.path() + "/a.zip";
    const QString target = mode == 0 ? tmp.path() + "/b.zip" : tmp.path() + "/restored";
    const QStringList before = tree(tmp.path());
    // The abort comes after start() but before the task's first step.
    BackupManager::setStartHook([](BackupManager *m) { m->abort(); });
    BackupManager manager(source, target, mode);
    const Run run = runTask(manager, [](BackupManager &) { return true; });
    // The hook is cleared right after the run and before the first check, because a failed QVERIFY
    // returns at once and would leave the hook active for later tests.
    BackupManager::setStartHook({});
    QVERIFY(run.finished);
    QVERIFY(!run.success);
    QVERIFY(run.started.isEmpty());
    QCOMPARE(tree(tmp.path()), before);
}

void TestBackup::destructionRightAfterStartStopsTheTask()
{
    QTemporaryDir tmp;
    for (int i = 0; i < 20; ++i)
        writeFile(tmp.path() + QStringLiteral("/s/f%1.bin").arg(i), incompressible(100000));
    // The task's first step waits until the destructor has asked it to stop.
    BackupManager::setStartHook([](BackupManager *m) {
        // The time limit keeps the thread from waiting for ever if no stop request comes. The task
        // would then carry on and could leave an archive, which the last check would find.
        QElapsedTimer clock;
        clock.start();
        while (!m->isAborted() && clock.elapsed() < 10000)
            QThread::msleep(1);
    });
    {
        // The block ends straight after start(), so the destructor runs while the task is held in
        // its hook. This makes the order certain instead of a matter of thread timing.
        BackupManager manager(tmp.path() + "/s", tmp.path() + "/a.zip", 0);
        manager.start();
    }
    BackupManager::setStartHook({});
    // The filter matches ".zip" anywhere in a name, so it catches a finished a.zip as well as a
    // temporary name such as ".a.zip.Xy12Ab.part". The source files end in .bin and do not match.
    QCOMPARE(tree(tmp.path()).filter(".zip"), QStringList());
}

void TestBackup::stalePartsOfAKilledTaskAreRemoved()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a.txt", "a");
    writeFile(tmp.path() + "/elsewhere/precious.txt", "precious");
    // Left by killed runs: a backup's file and a restore's folder with a link.
    writeFile(tmp.path() + "/.a.zip.Xy12Ab.part", "half an archive");
    writeFile(tmp.path() + "/.t.Qw34Er.part/site/x.txt", "half a site");
    QVERIFY(QFile::link(tmp.path() + "/elsewhere", tmp.path() + "/.t.Qw34Er.part/site/link"));
    // Not ours, or not for these targets: they stay.
    writeFile(tmp.path() + "/.a.zip.notes.part", "user");
    writeFile(tmp.path() + "/.b.zip.Xy12Ab.part", "another archive's");
    writeFile(tmp.path() + "/a.zip.Xy12Ab.part", "user");

    // Each task clears the leftovers of its own target: the backup removes the part file of a.zip,
    // the restore the part folder of t. The expected tree at the end keeps the near misses: a
    // middle part of five characters instead of six, another archive's name, and a name without
    // the leading dot.
    BackupManager zip(tmp.path() + "/s", tmp.path() + "/a.zip", 0);
    QVERIFY(runTask(zip).success);
    BackupManager unzip(tmp.path() + "/a.zip", tmp.path() + "/t", 1);
    QVERIFY(runTask(unzip).success);
    QCOMPARE(tree(tmp.path()), QStringList({".a.zip.notes.part", ".b.zip.Xy12Ab.part", "a.zip",
                                            "a.zip.Xy12Ab.part", "elsewhere", "elsewhere/precious.txt", "s",
                                            "s/a.txt", "t", "t/s", "t/s/a.txt"}));
    QCOMPARE(readFile(tmp.path() + "/elsewhere/precious.txt"), QByteArray("precious"));
}

int main(int argc, char *argv[])
{
    // The child role is tested first because writeBackupAndReport creates its own
    // QCoreApplication, and a process may have only one at a time. Four arguments are the program,
    // the flag, the source and the target, so argv[2] and argv[3] exist when they are read.
    if (argc == 4 && qstrcmp(argv[1], WriteBackupArgument) == 0)
        return writeBackupAndReport(argc, argv);
    QCoreApplication app(argc, argv);
    TestBackup test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_backup.moc"
