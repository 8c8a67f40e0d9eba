/*
 * Tests the file helpers by building small trees in temporary folders, calling a helper and
 * looking at what is left on the disk. Besides copying, removing and listing, it covers checked
 * writes, batches that wait for the disk once, and writes done on a background thread. Disk
 * trouble is produced on purpose: a replaced sync function returns an error, or this program
 * starts itself again as a child with a limit on file size. main() sends that child to
 * writeUnderLimit() before Qt Test sees the arguments. Translations loaded at the start stay in
 * use for the whole run.
 */
#include "core/files/BackgroundFileWriter.h"
#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/locale/Translators.h"
#include "CatalogueMaker.h"
#include "FileFixture.h"
#include "TestGate.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Builds a small tree: every entry ending in "/" is a folder, others are
// files holding their own name.
void makeTree(const QString &root, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString path = root + "/" + entry;
        if (entry.endsWith('/')) {
            QDir().mkpath(path);
        } else {
            // The folders above a file are made as needed, so "sub/deeper/c.txt" alone creates
            // both levels.
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            // In a helper this returns to the calling test, which goes on although it is already
            // marked as failed.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(entry.toUtf8());
        }
    }
}

// Shared by the test that starts the child and by main(), which recognises the child by it.
constexpr char WriteUnderLimitArgument[] = "--write-under-limit";

// In the child process, whose files cannot grow past the limit (SIGXFSZ
// ignored, as on a full disk): argv[2] "copy" copies argv[3] onto argv[4],
// "write" writes argv[3]'s bytes as argv[4], "batched write" does so inside
// a build's batch (the disk waited for once, at its end). Exit code 0 when
// the call says it succeeded.
int writeUnderLimit(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString how = QString::fromLocal8Bit(argv[2]);
    const QString source = QString::fromLocal8Bit(argv[3]);
    const QString target = QString::fromLocal8Bit(argv[4]);
    if (how == QLatin1String("copy"))
        return FileSystemUtil::copyFile(source, target) ? 0 : 1;
    // A batch takes effect by existing, so it is held in an optional and made only for this way of
    // writing, before the write it is to cover.
    std::optional<CheckedSave::SyncBatch> batch;
    if (how == QLatin1String("batched write"))
        batch.emplace(QFileInfo(target).path());
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return 2;
    const bool written = CheckedSave::writeFile(target, in.readAll());
    // Inside a batch a written file is not yet known to be on the disk, so success also needs
    // finish().
    return written && (!batch || batch->finish()) ? 0 : 1;
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sizeAsText_data();
    void sizeAsText();
    void createPathFolders_data();
    void createPathFolders();
    void createPathFoldersTellsWhy_data();
    void createPathFoldersTellsWhy();
    void syncBatchTellsWhatMayNotBeOnTheDisk_data();
    void syncBatchTellsWhatMayNotBeOnTheDisk();
    void batchWritesNeverLeaveItsFolder_data();
    void batchWritesNeverLeaveItsFolder();
    void equalFiles_data();
    void equalFiles();
    void checksumIsIso3309Crc();
    void copyFileReplacesDestination();
    void copyOntoItselfKeepsTheFile_data();
    void copyOntoItselfKeepsTheFile();
    void failedCopyKeepsDestination();
    void writesCutShortByTheDiskAreRefused_data();
    void writesCutShortByTheDiskAreRefused();
    void uniqueFileName_data();
    void uniqueFileName();
    void removeFilesFilterAppliesToFolders();
    void removeFolder();
    void removeFolderNeverFollowsLinks();
    void removeEmptyFolders();
    void copyFolderWithFilter();
    void copyFolderEndsLinkLoops();
    void readOnlyFilesUseOwnerPermission();
    void listFilesInNameOrder();
    void backgroundWritesEndWithTheLastText();
    void backgroundWriteFailuresAreTold();

private:
    // A member, so the catalogue files stay in place as long as the tests run.
    QTemporaryDir m_catalogues;
};

void TestFiles::initTestCase()
{
    // A translator's catalogues: French names the bytes in a word with its
    // plural (one form for 0 and 1), Polish has three forms; neither is
    // the interface language until a test makes it so.
    QVERIFY(m_catalogues.isValid());
    // The file name is the prefix given to loadTranslations() below plus the language, so the two
    // must be kept alike.
    QVERIFY(makeCatalogue(m_catalogues.filePath("app_fr.qm"), "fr",
                          {{"FileSizes", "%n B", "", {"%n octet", "%n octets"}},
                           {"FileSizes", "%1 kB", "%1 Ko"},
                           {"FileSizes", "%1 MB", "%1 Mo"},
                           {"FileSizes", "%1 GB", "%1 Go"}}));
    // Polish translates the bytes alone. For larger sizes the English unit stays, but with Polish
    // number format: 1025 gives "1,00 kB".
    QVERIFY(makeCatalogue(m_catalogues.filePath("app_pl.qm"), "pl",
                          {{"FileSizes", "%n B", "", {"%Ln bajt", "%Ln bajty", QStringLiteral("%Ln bajt\u00f3w")}}}));
    QVERIFY(loadTranslations(m_catalogues.filePath("app_"), {"fr", "pl"}));
}

void TestFiles::sizeAsText_data()
{
    // A size moves to the next unit only when it exceeds 1024 of the current one: 1024 is still
    // "1,024 B", 1025 is "1.00 kB", and 1048576 is still "1,024.00 kB". GB is the last unit, so 5
    // TB becomes "5,120.00 GB".
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("english");
    // No catalogue here: English units; German numbers, and Samoan's, of a
    // language Qt has no locale data for, plain.
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("samoan");
    QTest::addColumn<QString>("french");
    QTest::addColumn<QString>("polish");
    // French groups thousands with a narrow no-break space; Polish leaves
    // four digits ungrouped.
    const QString nb = QStringLiteral("\u202f");
    const QString ow = QStringLiteral("\u00f3w");
    QTest::newRow("zero") << qint64(0) << "0 B" << "0 B" << "0 B" << "0 octet" << "0 bajt" + ow;
    QTest::newRow("one") << qint64(1) << "1 B" << "1 B" << "1 B" << "1 octet" << "1 bajt";
    QTest::newRow("two") << qint64(2) << "2 B" << "2 B" << "2 B" << "2 octets" << "2 bajty";
    // The sign stays in front of the number while the plural follows the amount: French takes its
    // plural and Polish the form it uses for five.
    QTest::newRow("negative") << qint64(-5) << "-5 B" << "-5 B" << "-5 B" << "-5 octets" << "-5 bajt" + ow;
    QTest::newRow("12") << qint64(12) << "12 B" << "12 B" << "12 B" << "12 octets" << "12 bajt" + ow;
    QTest::newRow("22") << qint64(22) << "22 B" << "22 B" << "22 B" << "22 octets" << "22 bajty";
    QTest::newRow("1024") << qint64(1024) << "1,024 B" << "1.024 B" << "1024 B" << "1" + nb + "024 octets"
                          << "1024 bajty";
    QTest::newRow("1025") << qint64(1025) << "1.00 kB" << "1,00 kB" << "1.00 kB" << "1,00 Ko" << "1,00 kB";
    QTest::newRow("1048576") << qint64(1048576) << "1,024.00 kB" << "1.024,00 kB" << "1024.00 kB"
                             << "1" + nb + "024,00 Ko" << "1024,00 kB";
    QTest::newRow("1572864") << qint64(1572864) << "1.50 MB" << "1,50 MB" << "1.50 MB" << "1,50 Mo" << "1,50 MB";
    QTest::newRow("1073741825") << qint64(1073741825) << "1.00 GB" << "1,00 GB" << "1.00 GB" << "1,00 Go"
                                << "1,00 GB";
    // The first factor is made 64 bits wide so that the whole product is computed that way; in int
    // it would overflow.
    QTest::newRow("5 TB") << qint64(5) * 1024 * 1024 * 1024 * 1024 << "5,120.00 GB" << "5.120,00 GB"
                          << "5120.00 GB" << "5" + nb + "120,00 Go" << "5120,00 GB";
}

void TestFiles::sizeAsText()
{
    QFETCH(qint64, size);
    QFETCH(QString, english);
    QFETCH(QString, german);
    QFETCH(QString, samoan);
    QFETCH(QString, french);
    QFETCH(QString, polish);
    // The language argument applies to the one call, whatever the interface language is.
    QCOMPARE(FileSystemUtil::sizeToString(size, "en"), english);
    QCOMPARE(FileSystemUtil::sizeToString(size, "de"), german);
    QCOMPARE(FileSystemUtil::sizeToString(size, "sm"), samoan);
    QCOMPARE(FileSystemUtil::sizeToString(size, "fr"), french);
    QCOMPARE(FileSystemUtil::sizeToString(size, "pl"), polish);
    // Without a language argument the interface language decides.
    setCurrentLanguage("fr");
    QCOMPARE(FileSystemUtil::sizeToString(size), french);
    // Also leaves English set for the tests that follow.
    setCurrentLanguage("en");
    QCOMPARE(FileSystemUtil::sizeToString(size), english);
}

void TestFiles::createPathFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("made");
    QTest::addColumn<QStringList>("notMade");
    // What follows the last slash counts as a file name and is not made: "a/b/c.txt" gives a and
    // a/b, and "x/y" gives only x. A path that ends in a slash is made in full.
    QTest::newRow("file path") << "a/b/c.txt" << QStringList{"a", "a/b"} << QStringList{"a/b/c.txt"};
    QTest::newRow("folder path") << "a/b/" << QStringList{"a", "a/b"} << QStringList{};
    QTest::newRow("last level without slash") << "x/y" << QStringList{"x"} << QStringList{"x/y"};
}

void TestFiles::createPathFolders()
{
    QFETCH(QString, path);
    QFETCH(QStringList, made);
    QFETCH(QStringList, notMade);
    QTemporaryDir tmp;
    QVERIFY(FileSystemUtil::createPathFolders(tmp.path() + "/" + path));
    for (const QString &m : made)
        QVERIFY2(QFileInfo(tmp.path() + "/" + m).isDir(), qPrintable(m));
    for (const QString &m : notMade)
        QVERIFY2(!QFileInfo::exists(tmp.path() + "/" + m), qPrintable(m));

    // A path without "/" creates nothing (and is relative to no folder of ours).
    const QString cwd = QDir::currentPath();
    // A folder made by mistake would now land in the temporary folder, where the next check sees
    // it. The old current folder is set again before the temporary one is deleted.
    QDir::setCurrent(tmp.path());
    QVERIFY(FileSystemUtil::createPathFolders("plain"));
    QVERIFY(!QFileInfo::exists(tmp.path() + "/plain"));
    QDir::setCurrent(cwd);
}

void TestFiles::createPathFoldersTellsWhy_data()
{
    QTest::addColumn<QString>("blocker"); // made before, as a file
    QTest::addColumn<bool>("readOnlyRoot");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("reason");
    // The level where the work stopped, not the path asked for: with a file at a/b, the path
    // "a/b/c.txt" must report a/b.
    QTest::addColumn<QString>("failedLevel");
    QTest::newRow("a file where the first folder goes") << "a" << false << "a/b/c.txt" << ENOTDIR << "a";
    QTest::newRow("a file where the last folder goes") << "a/b" << false << "a/b/c.txt" << ENOTDIR << "a/b";
    QTest::newRow("a file where a folder path ends") << "a/b" << false << "a/b/" << ENOTDIR << "a/b";
    QTest::newRow("a folder that cannot be written") << "" << true << "a/b/c.txt" << EACCES << "a";
}

void TestFiles::createPathFoldersTellsWhy()
{
    QFETCH(QString, blocker);
    QFETCH(bool, readOnlyRoot);
    QFETCH(QString, path);
    QFETCH(int, reason);
    QFETCH(QString, failedLevel);
    if (readOnlyRoot && ::geteuid() == 0)
        QSKIP("the superuser writes in any folder");
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/root";
    QVERIFY(QDir().mkpath(root));
    if (!blocker.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(root + "/" + blocker).path()));
        writeFile(root + "/" + blocker, "in the way");
    }
    if (readOnlyRoot)
        QVERIFY(QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    QString error;
    const bool made = FileSystemUtil::createPathFolders(root + "/" + path, &error);
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!made);
    // The text is the system's message for the reason, followed by the full path of the failed
    // level in brackets.
    QCOMPARE(error, qt_error_string(reason) + " (" + root + "/" + failedLevel + ")");
    // What stood there is left as it was.
    if (!blocker.isEmpty())
        QCOMPARE(readFile(root + "/" + blocker), QByteArray("in the way"));
    // A writer that makes its folders first fails with the same reason.
    QVERIFY(!CheckedSave::writeFile(root + "/" + path + (path.endsWith('/') ? "d.txt" : ""), "text", &error));
    QCOMPARE(error, qt_error_string(reason) + " (" + root + "/" + failedLevel + ")");
}

void TestFiles::syncBatchTellsWhatMayNotBeOnTheDisk_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("refused"); // the scope whose sync fails; -1: none
    QTest::addColumn<QString>("meanwhile"); // done to the folder before the end
    QTest::addColumn<bool>("nested");
    QTest::addColumn<int>("reason"); // 0: on the disk
    // The scopes are stored as plain numbers so that -1 can stand beside them in one column.
    const int file = int(CheckedSave::SyncScope::File);
    const int folder = int(CheckedSave::SyncScope::Folder);
    const int fileSystem = int(CheckedSave::SyncScope::FileSystem);
    // With nothing written no sync is asked for, so the refusal set up here never comes into play.
    QTest::newRow("nothing written") << 0 << file << "" << false << 0;
    QTest::newRow("a few files, synced") << 3 << -1 << "" << false << 0;
    QTest::newRow("a few files, one file's sync refused") << 3 << file << "" << false << EIO;
    QTest::newRow("a few files, their folder's sync refused") << 3 << folder << "" << false << EIO;
    // Three and seventy files stand for the two ways a batch waits: the small rows refuse the sync
    // of a file or of a folder, the large ones that of the whole file system.
    QTest::newRow("many files, synced") << 70 << -1 << "" << false << 0;
    QTest::newRow("many files, the file system's sync refused") << 70 << fileSystem << "" << false << EIO;
    // A folder that is gone gives "no such file", while another folder standing at the same path
    // gives "stale". In both cases the syncs themselves work, so the batch has to look at the path
    // again.
    QTest::newRow("a few files, folder removed meanwhile") << 3 << -1 << "removed" << false << ENOENT;
    QTest::newRow("many files, folder replaced meanwhile") << 70 << -1 << "replaced" << false << ESTALE;
    QTest::newRow("a few files, folder replaced meanwhile") << 3 << -1 << "replaced" << false << ESTALE;
    QTest::newRow("inside another batch, one file's sync refused") << 3 << file << "" << true << EIO;
}

void TestFiles::syncBatchTellsWhatMayNotBeOnTheDisk()
{
    QFETCH(int, files);
    QFETCH(int, refused);
    QFETCH(QString, meanwhile);
    QFETCH(bool, nested);
    QFETCH(int, reason);
    QTemporaryDir tmp;
    const QString folder = tmp.path() + "/out";
    QVERIFY(QDir().mkpath(folder + "/sub"));
    // Counts the syncs asked for; atomic, so the count holds whichever thread they come from.
    std::atomic<int> asked{0};
    // Stands in for the disk: the chosen scope fails with an input/output error and the others are
    // really synced.
    const CheckedSave::DiskSync sync = [refused, &asked](int fd, CheckedSave::SyncScope scope) {
        ++asked;
        return int(scope) == refused ? EIO : CheckedSave::systemSync(fd, scope);
    };
    QString error;
    bool synced = false;
    {
        CheckedSave::SyncBatch batch(folder, sync);
        {
            // Declared in a block of its own so that the inner batch is gone before the outer one
            // finishes.
            std::optional<CheckedSave::SyncBatch> inner;
            if (nested)
                inner.emplace(folder, sync);
            // Even numbers go to the folder itself and odd ones to sub/, so two folders are
            // involved as soon as there are two files.
            for (int i = 0; i < files; ++i)
                QVERIFY(CheckedSave::writeFile(folder + (i % 2 ? "/sub/" : "/") + QString::number(i), "bytes"));
            // The disk is waited for by the outer batch, not by one inside it.
            if (inner) {
                QVERIFY(inner->finish());
                QCOMPARE(asked.load(), 0);
            }
        }
        // Renaming takes the written files along, so they still exist but no longer at the path
        // the batch was made for.
        if (meanwhile == QLatin1String("removed") || meanwhile == QLatin1String("replaced"))
            QVERIFY(QDir().rename(folder, tmp.path() + "/aside"));
        // The new folder has the same path and is empty; only its identity tells it from the old
        // one.
        if (meanwhile == QLatin1String("replaced"))
            QVERIFY(QDir().mkpath(folder));
        synced = batch.finish(&error);
        // Asked again, the batch gives its answer without waiting again.
        const int waits = asked.load();
        QString again;
        QCOMPARE(batch.finish(&again), synced);
        QCOMPARE(again, error);
        QCOMPARE(asked.load(), waits);
        // Finished, the batch waits for nothing more: a later commit waits
        // for the disk itself.
        QVERIFY(CheckedSave::syncsEachFile());
    }
    QCOMPARE(synced, reason == 0);
    // Just the start is compared, because the path in brackets differs between the rows.
    if (reason != 0)
        QVERIFY2(error.startsWith(qt_error_string(reason) + " ("), qPrintable(error));
    else
        QVERIFY2(error.isEmpty(), qPrintable(error));
    if (files == 0)
        QCOMPARE(asked.load(), 0);
    // Outside any batch a commit waits for the disk itself again.
    QVERIFY(CheckedSave::syncsEachFile());
}

void TestFiles::batchWritesNeverLeaveItsFolder_data()
{
    QTest::addColumn<bool>("streamed"); // through CheckedSaveFile, else writeFile
    QTest::addColumn<QString>("swap"); // when sub/ becomes a link to a folder outside
    QTest::addColumn<QString>("second"); // the file written after the swap
    QTest::addColumn<bool>("secondWritten");
    QTest::addColumn<bool>("synced"); // the batch's finish()
    for (const bool streamed : {false, true}) {
        const char *how = streamed ? "streamed" : "whole";
        QTest::addRow("%s, nothing swapped", how) << streamed << "" << "sub/b.txt" << true << true;
        // Here both writes are refused at the link, nothing ends up in a wrong place, and finish()
        // therefore succeeds.
        QTest::addRow("%s, a link where the build makes its folder", how)
            << streamed << "before" << "sub/b.txt" << false << true;
        // The second write reports success although the link now stands at its path. It must not
        // reach the folder outside, and it is finish() that says the output is not where it
        // belongs.
        QTest::addRow("%s, folder swapped for a link after the build made it", how)
            << streamed << "between" << "sub/b.txt" << true << false;
        // As above, but the second file needs a new folder below the swapped one, so making
        // folders must not follow the link either.
        QTest::addRow("%s, folder swapped for a link, next file in a folder below", how)
            << streamed << "between" << "sub/deeper/b.txt" << true << false;
        QTest::addRow("%s, folder swapped for a link after its files", how)
            << streamed << "after" << "sub/b.txt" << true << false;
    }
}

// Another process swaps a folder of the build's output for a link to a
// folder outside it, before the build makes it, between two of its files
// or after them: nothing is ever written outside the output folder, and a
// build whose files are no longer where they were meant to be is not told
// it is on the disk.
void TestFiles::batchWritesNeverLeaveItsFolder()
{
    QFETCH(bool, streamed);
    QFETCH(QString, swap);
    QFETCH(QString, second);
    QFETCH(bool, secondWritten);
    QFETCH(bool, synced);
    QTemporaryDir tmp;
    const QString out = tmp.path() + "/out";
    const QString outside = tmp.path() + "/outside";
    QVERIFY(QDir().mkpath(out));
    QVERIFY(QDir().mkpath(outside));
    // Has the same name as the second file of the build, so a write through the link would
    // overwrite it and be noticed.
    writeFile(outside + "/b.txt", "the user's own");
    const auto swapNow = [&] {
        // In the "before" rows sub/ does not exist yet and there is nothing to move aside.
        if (QFileInfo::exists(out + "/sub"))
            QVERIFY(QDir().rename(out + "/sub", tmp.path() + "/aside"));
        QVERIFY(QFile::link(outside, out + "/sub"));
    };
    // Writes by either way, with one result for both. writeFile() makes missing folders itself,
    // while the streamed way has to make them first, and it counts as written only when all bytes
    // were taken and the commit succeeded.
    const auto write = [streamed](const QString &path, const QByteArray &bytes) {
        if (!streamed)
            return CheckedSave::writeFile(path, bytes);
        if (!FileSystemUtil::createPathFolders(path))
            return false;
        CheckedSaveFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && CheckedSave::commit(file);
    };
    QString error;
    bool finished = false;
    {
        CheckedSave::SyncBatch batch(out);
        if (swap == QLatin1String("before"))
            swapNow();
        // The first file is refused only when the link was there before it.
        QCOMPARE(write(out + "/sub/a.txt", "first"), swap != QLatin1String("before"));
        if (swap == QLatin1String("between"))
            swapNow();
        QCOMPARE(write(out + "/" + second, "second"), secondWritten);
        if (swap == QLatin1String("after"))
            swapNow();
        finished = batch.finish(&error);
    }
    QCOMPARE(finished, synced);
    // The swapped folder itself is named, also in the rows where the second file lies in
    // sub/deeper.
    if (!synced)
        QCOMPARE(error, qt_error_string(ESTALE) + " (" + out + "/sub)");
    // The folder outside holds what it held.
    QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{"b.txt"});
    QCOMPARE(readFile(outside + "/b.txt"), QByteArray("the user's own"));
    if (swap.isEmpty()) {
        QCOMPARE(readFile(out + "/sub/a.txt"), QByteArray("first"));
        QCOMPARE(readFile(out + "/sub/b.txt"), QByteArray("second"));
    }
}

void TestFiles::equalFiles_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<bool>("equal");
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
    // The length is given because the text contains a zero byte; without it the array would end
    // after "abc".
    QTest::newRow("same") << QByteArray("abc\0def", 7) << QByteArray("abc\0def", 7) << true;
    QTest::newRow("last byte differs") << QByteArray("abcd") << QByteArray("abce") << false;
    QTest::newRow("prefix") << QByteArray("abc") << QByteArray("abcd") << false;
    // The difference is put in the very last of 600 KiB, so a comparison that ended after a first
    // block would wrongly call the files equal.
    const QByteArray big(600 * 1024, 'z');
    QTest::newRow("large, equal") << big << big << true;
    // replace() changes the array it is called on, so it works on a copy and leaves the shared one
    // as it is.
    QTest::newRow("large, last byte differs") << big << QByteArray(big).replace(big.size() - 1, 1, "y") << false;
    QTest::newRow("large, longer") << big << big + "z" << false;
}

void TestFiles::equalFiles()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(bool, equal);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/1", first);
    writeFile(tmp.path() + "/2", second);
    QCOMPARE(FileSystemUtil::equalFiles(tmp.path() + "/1", tmp.path() + "/2"), equal);
    const QString missing = tmp.path() + "/missing";
    // The message quotes the path, as qDebug() does with a QString. A file that cannot be read is
    // not equal to anything.
    QTest::ignoreMessage(QtDebugMsg, qPrintable("FileSystemUtil::equalFiles(error): \"" + missing + "\""));
    QVERIFY(!FileSystemUtil::equalFiles(missing, tmp.path() + "/1"));
}

void TestFiles::checksumIsIso3309Crc()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/f", "123456789");
    quint16 sum = 0;
    QVERIFY(FileSystemUtil::fileChecksum(tmp.path() + "/f", sum));
    QCOMPARE(sum, quint16(0x906e)); // the published check value of CRC-16/X-25
    // Set to a known value to show that a failed call leaves the caller's variable untouched.
    sum = 7;
    QVERIFY(!FileSystemUtil::fileChecksum(tmp.path() + "/missing", sum));
    QCOMPARE(sum, quint16(7));
}

void TestFiles::copyFileReplacesDestination()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src.txt";
    writeFile(src, "new contents");
    // The execute permission is not set on new files by default, so finding it on the copy proves
    // that permissions are copied.
    QFile::setPermissions(src, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    writeFile(tmp.path() + "/dst.txt", "old");
    QVERIFY(FileSystemUtil::copyFile(src, tmp.path() + "/dst.txt"));
    QCOMPARE(readFile(tmp.path() + "/dst.txt"), QByteArray("new contents"));
    // The permission flags are hexadecimal digits, hence 0x7777. The "User" flags repeat the
    // owner's rights because the current user owns the file.
    QCOMPARE(QFile::permissions(tmp.path() + "/dst.txt") & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser | QFileDevice::ExeUser);

    // A destination ending in "/" takes the source's name; its folders are made.
    QVERIFY(FileSystemUtil::copyFile(src, tmp.path() + "/deep/er/"));
    QCOMPARE(readFile(tmp.path() + "/deep/er/src.txt"), QByteArray("new contents"));
    // No helper file may remain beside the finished copy.
    QCOMPARE(QDir(tmp.path()).entryList({"*.new", "*.tmp", "*~"}, QDir::Files), QStringList());
}

void TestFiles::copyOntoItselfKeepsTheFile_data()
{
    QTest::addColumn<QString>("alias");
    QTest::newRow("same path") << "f.txt";
    QTest::newRow("unclean path") << "sub/../f.txt";
    // A destination ending in a slash takes the source's name, so this too leads back to f.txt.
    QTest::newRow("folder form") << "./";
    QTest::newRow("symbolic link") << "link.txt";
    QTest::newRow("hard link") << "hard.txt";
}

void TestFiles::copyOntoItselfKeepsTheFile()
{
    QFETCH(QString, alias);
    QTemporaryDir tmp;
    const QString file = tmp.path() + "/f.txt";
    writeFile(file, "precious");
    // The "sub/../f.txt" row needs this folder, since the system resolves each part of the path.
    QDir().mkdir(tmp.path() + "/sub");
    QVERIFY(QFile::link(file, tmp.path() + "/link.txt"));
    // A hard link is a second name for the same file with nothing to resolve, so comparing paths
    // is not enough to notice it; QFile::link() above makes a symbolic link.
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(tmp.path() + "/hard.txt").constData()), 0);
    // Refused with false. Opening the destination for writing first would have emptied the source.
    QVERIFY(!FileSystemUtil::copyFile(file, tmp.path() + "/" + alias));
    QCOMPARE(readFile(file), QByteArray("precious"));
}

void TestFiles::failedCopyKeepsDestination()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/dst.txt", "keep me");
    QVERIFY(!FileSystemUtil::copyFile(tmp.path() + "/missing.txt", tmp.path() + "/dst.txt"));
    QCOMPARE(readFile(tmp.path() + "/dst.txt"), QByteArray("keep me"));
    // A folder in place of the source cannot be read either.
    QDir().mkdir(tmp.path() + "/folder");
    QVERIFY(!FileSystemUtil::copyFile(tmp.path() + "/folder", tmp.path() + "/dst.txt"));
    QCOMPARE(readFile(tmp.path() + "/dst.txt"), QByteArray("keep me"));
}

void TestFiles::uniqueFileName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("reserved");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty folder") << QStringList{} << QStringList{} << "pic.jpg";
    // The plain name is tried first, then numbers from 0 on: with pic.jpg and pic0.jpg present the
    // answer is pic1.jpg.
    QTest::newRow("taken twice") << QStringList{"pic.jpg", "pic0.jpg"} << QStringList{} << "pic1.jpg";
    // Reserved names count like files on the disk, though no such file exists yet.
    QTest::newRow("reserved too") << QStringList{"pic.jpg", "pic0.jpg"} << QStringList{"pic1.jpg", "x.jpg"} << "pic2.jpg";
    QTest::newRow("other extension free") << QStringList{"pic.png"} << QStringList{} << "pic.jpg";
    QTest::newRow("case matters") << QStringList{"Pic.jpg"} << QStringList{} << "pic.jpg";
}

void TestFiles::uniqueFileName()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, reserved);
    QFETCH(QString, expected);
    QTemporaryDir tmp;
    makeTree(tmp.path(), present);
    // The list is optional, and the rows without reserved names pass a null pointer.
    QCOMPARE(FileSystemUtil::uniqueFileName(tmp.path(), "pic", "jpg", reserved.isEmpty() ? nullptr : &reserved),
             expected);
}

void TestFiles::removeFilesFilterAppliesToFolders()
{
    QTemporaryDir tmp;
    makeTree(tmp.path(), {"a.tmp", "b.txt", "cache/c.tmp", "old.tmp/d.tmp", "old.tmp/e.txt"});
    // The filter also decides which folders are entered. "cache" does not match, so cache/c.tmp
    // stays; "old.tmp" matches, but in it only d.tmp goes. With a.tmp that makes 2.
    QCOMPARE(FileSystemUtil::removeFiles(tmp.path() + "/./", "*.tmp", true), 2);
    QVERIFY(!QFile::exists(tmp.path() + "/a.tmp"));
    QVERIFY(!QFile::exists(tmp.path() + "/old.tmp/d.tmp"));
    QVERIFY(QFile::exists(tmp.path() + "/cache/c.tmp"));
    QVERIFY(QFile::exists(tmp.path() + "/b.txt"));
    QVERIFY(QFile::exists(tmp.path() + "/old.tmp/e.txt"));
    // Without sub-folders "*" finds just b.txt, the one file left at the top.
    QCOMPARE(FileSystemUtil::removeFiles(tmp.path(), "*", false), 1);
    QVERIFY(QFile::exists(tmp.path() + "/cache/c.tmp"));
}

void TestFiles::removeFolder()
{
    QTemporaryDir tmp;
    // A folder that does not exist counts as removed.
    QVERIFY(FileSystemUtil::removeFolder(tmp.path() + "/missing", true));

    const QString root = tmp.path() + "/site";
    makeTree(root, {"a.txt", ".hidden", "sub/b.txt", "sub/deeper/c.txt"});
    // Without sub-folders the files at the top go, hidden ones included. The result is false
    // because sub/ remains and keeps the folder from being removed.
    QVERIFY(!FileSystemUtil::removeFolder(root, false));
    QVERIFY(QFileInfo(root + "/sub/deeper/c.txt").exists());
    QVERIFY(!QFile::exists(root + "/a.txt"));
    QVERIFY(!QFile::exists(root + "/.hidden"));

    QVERIFY(FileSystemUtil::removeFolder(root, true));
    QVERIFY(!QFileInfo::exists(root));
}

void TestFiles::removeFolderNeverFollowsLinks()
{
    QTemporaryDir tmp;
    const QString outside = tmp.path() + "/outside";
    makeTree(outside, {"keep.txt", "inner/keep2.txt"});
    const QString root = tmp.path() + "/site";
    makeTree(root, {"a.txt", "sub/"});
    QVERIFY(QFile::link(outside, root + "/linked_folder"));
    QVERIFY(QFile::link(outside + "/keep.txt", root + "/linked_file"));
    // Points back to the folder being removed, so a removal that followed it would go round in
    // circles.
    QVERIFY(QFile::link(root, root + "/sub/loop"));
    // The target does not exist, so QFileInfo::exists() is false for this link. If it were
    // overlooked, the folder would not be empty and could not be removed.
    QVERIFY(QFile::link(tmp.path() + "/nowhere", root + "/broken"));

    QVERIFY(FileSystemUtil::removeFolder(root, true));
    QVERIFY(!QFileInfo::exists(root));
    // makeTree() wrote the entry's own name as its contents, hence the expected text.
    QCOMPARE(readFile(outside + "/keep.txt"), QByteArray("keep.txt"));
    QVERIFY(QFile::exists(outside + "/inner/keep2.txt"));

    // A link given as the folder itself is removed as a link.
    QVERIFY(QFile::link(outside, tmp.path() + "/alias"));
    QVERIFY(FileSystemUtil::removeFolder(tmp.path() + "/alias", true));
    QVERIFY(!QFileInfo(tmp.path() + "/alias").isSymLink());
    QVERIFY(QFile::exists(outside + "/inner/keep2.txt"));

    // Removing files and empty folders stays out of linked folders too.
    makeTree(root, {"x.tmp"});
    QVERIFY(QFile::link(outside, root + "/linked"));
    // Only x.tmp is counted; the files behind the link are neither removed nor counted.
    QCOMPARE(FileSystemUtil::removeFiles(root, "*", true), 1);
    QVERIFY(QFile::exists(outside + "/keep.txt"));
    QDir().mkdir(outside + "/empty");
    QCOMPARE(FileSystemUtil::removeEmptyFolders(root, true), 0);
    QVERIFY(QFileInfo(outside + "/empty").isDir());
}

void TestFiles::removeEmptyFolders()
{
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/r";
    makeTree(root, {"e1/", "e2/e3/", "full/f.txt", "full/e4/"});
    QCOMPARE(FileSystemUtil::removeEmptyFolders(root, false), 0);
    // The four are e1, e2/e3, full/e4 and e2, which becomes empty once e3 is gone; folders
    // therefore have to be handled from the inside out. The root stays because of full/f.txt.
    QCOMPARE(FileSystemUtil::removeEmptyFolders(root, true), 4);
    QVERIFY(!QFileInfo::exists(root + "/e2"));
    QVERIFY(QFile::exists(root + "/full/f.txt"));
    QVERIFY(!FileSystemUtil::isFolderEmpty(root));
    // A missing folder counts as empty, while a single hidden file, as in h/ below, is enough to
    // make one not empty.
    QVERIFY(FileSystemUtil::isFolderEmpty(root + "/missing"));
    makeTree(root, {"h/.hidden"});
    QVERIFY(!FileSystemUtil::isFolderEmpty(root + "/h"));
    QCOMPARE(FileSystemUtil::removeEmptyFolders(root + "/e1", false), 0); // already gone
}

void TestFiles::copyFolderWithFilter()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    makeTree(src, {"top.txt", "img_a/p.jpg", "img_a/img_b/q.jpg", "img_a/other/r.jpg", "other/s.txt", "img_c/"});
    const QString dst = tmp.path() + "/new/dst";
    // The filter is for folder names: top.txt is copied although it does not match, and both
    // "other" folders are left out, also the one inside img_a. The destination's parent folder
    // does not exist yet and is made on the way.
    QVERIFY(FileSystemUtil::copyFolder(src + "/", dst, "img*"));
    QStringList copied;
    FileSystemUtil::listFiles(dst, copied, true, nullptr);
    QCOMPARE(copied, (QStringList{"img_a/img_b/q.jpg", "img_a/p.jpg", "top.txt"}));
    // A matching folder is copied even when it holds nothing.
    QVERIFY(QFileInfo(dst + "/img_c").isDir());
    QVERIFY(!QFileInfo::exists(dst + "/other"));
    // A missing source is not an error, there is just nothing to copy.
    QVERIFY(FileSystemUtil::copyFolder(tmp.path() + "/missing", tmp.path() + "/d2", QString()));
}

void TestFiles::copyFolderEndsLinkLoops()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/src";
    makeTree(src, {"a.txt", "sub/b.txt"});
    // The link leads from sub/ back up to src, so following it would give sub/loop/sub/loop
    // without end.
    QVERIFY(QFile::link(src, src + "/sub/loop"));
    const QString dst = tmp.path() + "/dst";
    QVERIFY(FileSystemUtil::copyFolder(src, dst, QString()));
    QStringList copied;
    // Two files mean that the way through the link was not copied a second time.
    QCOMPARE(FileSystemUtil::listFiles(dst, copied, true, nullptr), 2);
    QStringList listed;
    QCOMPARE(FileSystemUtil::listFiles(src, listed, true, nullptr), 2);

    // A copy into its own sub-folder would never end: refused.
    QVERIFY(!FileSystemUtil::copyFolder(src, src + "/sub/copy", QString()));
    QVERIFY(!QFileInfo::exists(src + "/sub/copy"));
    // The same folder in another spelling: copying a folder onto itself is refused as well.
    QVERIFY(!FileSystemUtil::copyFolder(src, src + "/./", QString()));
    // src2 lies beside src and not inside it, so this copy is allowed, although sub/ contains the
    // link back to src.
    QVERIFY(FileSystemUtil::copyFolder(src + "/sub", tmp.path() + "/src2", QString()));
}

void TestFiles::readOnlyFilesUseOwnerPermission()
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    makeTree(root, {"normal.txt", "locked.txt", "sub/locked2.txt"});
    const auto normal = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto locked = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(root + "/normal.txt", normal); // 0644: not read-only
    QFile::setPermissions(root + "/locked.txt", locked);
    QFile::setPermissions(root + "/sub/locked2.txt", locked);

    QCOMPARE(FileSystemUtil::countReadOnlyFiles(root + "/missing", true, false), 0);
    // Only the owner's write permission counts: normal.txt is closed to group and others but is
    // not read-only, so locked.txt is the one found here.
    QCOMPARE(FileSystemUtil::countReadOnlyFiles(root, false, false), 1);
    QCOMPARE(FileSystemUtil::countReadOnlyFiles(root, true, false), 2);
    // With the last argument set, the files are made writable along the way and the result is the
    // number still read-only. The call after it confirms that the change is on the disk.
    QCOMPARE(FileSystemUtil::countReadOnlyFiles(root, true, true), 0);
    QCOMPARE(FileSystemUtil::countReadOnlyFiles(root, true, false), 0);
    for (const char *f : {"/locked.txt", "/sub/locked2.txt", "/normal.txt"}) {
        const auto p = QFile::permissions(root + f);
        QVERIFY(p & QFileDevice::WriteOwner);
        QVERIFY2(!(p & (QFileDevice::WriteOther | QFileDevice::WriteGroup)), "never opened to others");
    }
}

void TestFiles::listFilesInNameOrder()
{
    QTemporaryDir tmp;
    makeTree(tmp.path(), {"b.txt", "c.txt", "A/x.txt", "skip/y.txt"});
    // The entry already in the list must survive, since listFiles() appends and returns the number
    // it added.
    QStringList files{"before"};
    QCOMPARE(FileSystemUtil::listFiles(tmp.path(), files, true, nullptr), 4);
    // Folders and files are sorted together by name, so the contents of A/ come before b.txt and
    // those of skip/ at the end.
    QCOMPARE(files, (QStringList{"before", "A/x.txt", "b.txt", "c.txt", "skip/y.txt"}));

    files.clear();
    // Limits the folders that are entered, not the files: "A" matches and "skip" does not, while
    // b.txt and c.txt are listed without matching. The "p/" is put before each name.
    const QRegularExpression filter("[A-Z]");
    QCOMPARE(FileSystemUtil::listFiles(tmp.path() + "/", files, true, &filter, "p/"), 3);
    QCOMPARE(files, (QStringList{"p/A/x.txt", "p/b.txt", "p/c.txt"}));

    files.clear();
    QCOMPARE(FileSystemUtil::listFiles(tmp.path(), files, false, nullptr), 2);
    QCOMPARE(FileSystemUtil::listFiles(tmp.path() + "/missing", files, true, nullptr), 0);
}

void TestFiles::writesCutShortByTheDiskAreRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("fits");
    // Must equal the limit that the child process is given in the test below.
    const int limit = 60000;
    for (const QString &how : {QStringLiteral("copy"), QStringLiteral("write"), QStringLiteral("batched write")}) {
        QTest::addRow("%s, room to spare", qPrintable(how)) << how << limit / 2 << true;
        QTest::addRow("%s, exactly the room", qPrintable(how)) << how << limit << true;
        QTest::addRow("%s, one byte too many", qPrintable(how)) << how << limit + 1 << false;
        QTest::addRow("%s, far too large", qPrintable(how)) << how << limit * 4 << false;
    }
}

void TestFiles::writesCutShortByTheDiskAreRefused()
{
    QFETCH(QString, how);
    QFETCH(int, size);
    QFETCH(bool, fits);
    QTemporaryDir tmp;
    QByteArray bytes(size, Qt::Uninitialized);
    // The value depends on the position, so lost or shifted bytes show. i * 13 alone would repeat
    // every 256 bytes, and i / 101 breaks that pattern.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + i / 101) & 0xff);
    writeFile(tmp.path() + "/source.bin", bytes);
    writeFile(tmp.path() + "/target.bin", "the previous, good file");

    QProcess child;
    // Runs in the child between fork and exec, so this process keeps its own limits. Both settings
    // survive the exec. With the signal ignored, a write past the limit fails with an error
    // instead of killing the child.
    child.setChildProcessModifier([] {
        const rlimit room{rlim_t(60000), rlim_t(60000)};
        ::setrlimit(RLIMIT_FSIZE, &room);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    // Starts this same program; with its own name that makes the five arguments main() looks for.
    child.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(WriteUnderLimitArgument), how, tmp.path() + "/source.bin", tmp.path() + "/target.bin"});
    QVERIFY(child.waitForFinished(30000));
    // Ending by a signal would also give no success, so it is told apart from an orderly refusal.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode() == 0, fits);
    // Whole, or the previous file untouched: never a cut one.
    QCOMPARE(readFile(tmp.path() + "/target.bin"), fits ? bytes : QByteArray("the previous, good file"));
    // A temporary file left by a refused write would show up as a third name.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList({"source.bin", "target.bin"}));
}

// Writes asked while the writer is busy: they happen in the order asked,
// on the writer's thread; a text of a file replaced before its turn is
// never written, and each file ends as the last text given for it. Each
// outcome comes on the thread of the context; the writer's end waits for
// what is still asked.
void TestFiles::backgroundWritesEndWithTheLastText()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto path = [&](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    QObject context;
    // Filled on the writer's thread and read only after the writer is gone, so it needs no lock.
    QStringList writes;
    std::atomic<int> calls{0};
    TestGate::Passer holdFirst; // the first write waits there while the others are asked
    QList<BackgroundFileWriter::Outcome> outcomes;
    QList<bool> toldOnContextThread;
    const auto write = [&](const QString &to, const QByteArray &bytes, QString *error) {
        // The first write holds the writer while the others are asked.
        if (calls++ == 0)
            holdFirst();
        writes << QFileInfo(to).fileName() + QLatin1Char('=') + QString::fromLatin1(bytes);
        return CheckedSave::writeFile(to, bytes, error);
    };
    const auto done = [&](const BackgroundFileWriter::Outcome &outcome) {
        outcomes << outcome;
        toldOnContextThread << (QThread::currentThread() == context.thread());
    };
    QList<quint64> tickets;
    {
        BackgroundFileWriter writer(&context);
        // After the writer: a failed check opens it before the writer waits for its thread.
        TestGate first;
        // Must be set before the first write is asked for, because that write uses it on the other
        // thread.
        holdFirst = first.passer();
        tickets << writer.write(path("a"), "1", write, done);
        // Goes on only when the first write has reached the gate, so the four asked next are
        // certain to find the writer busy.
        QVERIFY(first.waitArrived());
        // A write already under way still counts as pending.
        QVERIFY(writer.isPending(path("a"), "1"));
        tickets << writer.write(path("b"), "1", write, done);
        tickets << writer.write(path("a"), "2", write, done);
        tickets << writer.write(path("c"), "1", write, done);
        tickets << writer.write(path("a"), "3", write, done);
        QVERIFY(writer.hasPending());
        QVERIFY(writer.isPending(path("a"), "3"));
        // The text "2" was replaced by "3" before its turn, so it is no longer going to be
        // written.
        QVERIFY(!writer.isPending(path("a"), "2"));
        QVERIFY(writer.isPending(path("b"), "1"));
        QVERIFY(!writer.isPending(path("d"), "1"));
        // The gate is still closed, so this wait has to give up after its 50 milliseconds and say
        // so.
        QVERIFY(!writer.waitForWrites(50));
        first.open();
        QVERIFY(writer.waitForWrites());
        QVERIFY(!writer.hasPending());
        QVERIFY(!writer.isPending(path("a"), "3"));

        // Left to the writer's end: still written.
        writer.write(path("d"), "1", write, {});
    }
    // a=1 was under way and kept. Of the queue b=1, a=2, c=1, a=3 the second was dropped, and a=3
    // kept its own place after c=1 instead of moving up.
    QCOMPARE(writes, QStringList({"a=1", "b=1", "c=1", "a=3", "d=1"}));
    QCOMPARE(readFile(path("a")), QByteArray("3"));
    QCOMPARE(readFile(path("d")), QByteArray("1"));
    // Sorting alone would allow equal tickets; the set below shows that they also differ.
    QVERIFY(std::is_sorted(tickets.cbegin(), tickets.cend()));
    QCOMPARE(QSet<quint64>(tickets.cbegin(), tickets.cend()).size(), tickets.size());

    // Told by the wait on the context's thread, never the dropped one, and
    // not again when the interface turns.
    QCOMPARE(outcomes.size(), 4);
    QCoreApplication::processEvents();
    QCOMPARE(outcomes.size(), 4);
    QList<quint64> told;
    for (const BackgroundFileWriter::Outcome &outcome : std::as_const(outcomes)) {
        QVERIFY(outcome.written);
        told << outcome.ticket;
    }
    // Index 2 is the replaced write of "a"; the others are told in the order they were written.
    QCOMPARE(told, QList<quint64>({tickets.at(0), tickets.at(1), tickets.at(3), tickets.at(4)}));
    QCOMPARE(outcomes.last().bytes, QByteArray("3"));
    QVERIFY(!toldOnContextThread.contains(false));
}

// A write that fails leaves the file as it was and says why, through the
// outcome; the writes after it still happen.
void TestFiles::backgroundWriteFailuresAreTold()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("site.xml"));
    QVERIFY(CheckedSave::writeFile(target, "before"));
    QObject context;
    QList<BackgroundFileWriter::Outcome> outcomes;
    BackgroundFileWriter writer(&context);
    // A write function reports by its result and puts the reason in the error text. This one does
    // not touch the file at all.
    const auto failing = [](const QString &, const QByteArray &, QString *error) {
        *error = QStringLiteral("disk full (site.xml)");
        return false;
    };
    const auto writing = [](const QString &to, const QByteArray &bytes, QString *error) {
        return CheckedSave::writeFile(to, bytes, error);
    };
    const auto done = [&](const BackgroundFileWriter::Outcome &outcome) { outcomes << outcome; };
    writer.write(target, "after", failing, done);
    writer.write(dir.filePath(QStringLiteral("other.xml")), "x", writing, done);
    // True means that the waiting came to an end, not that the writes succeeded; that is told by
    // the outcomes.
    QVERIFY(writer.waitForWrites());
    // The wait, on the context's thread, tells what it waited for: a close
    // that follows knows the file was not written.
    QCOMPARE(outcomes.size(), 2);
    // The calls posted for them find nothing more to tell.
    QCoreApplication::processEvents();
    QCOMPARE(outcomes.size(), 2);
    QVERIFY(!outcomes.at(0).written);
    QCOMPARE(outcomes.at(0).error, QStringLiteral("disk full (site.xml)"));
    QCOMPARE(outcomes.at(0).path, target);
    QVERIFY(outcomes.at(1).written);
    // The earlier contents are still there, as a failed background write does nothing further to
    // its target.
    QCOMPARE(readFile(target), QByteArray("before"));
}

int main(int argc, char *argv[])
{
    // Comes before Qt Test, which would take the child's arguments for test names. This is why the
    // file has a main() of its own instead of the usual macro; each branch makes the one
    // application object its process may have.
    if (argc == 5 && qstrcmp(argv[1], WriteUnderLimitArgument) == 0)
        return writeUnderLimit(argc, argv);
    QCoreApplication app(argc, argv);
    TestFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_files.moc"
