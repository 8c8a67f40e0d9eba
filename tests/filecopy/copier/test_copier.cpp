/*
 * Runs the asynchronous file copier against real files in temporary folders and checks its ids,
 * its reports, its answers to errors and what is left on disk. A test usually wires a recorder to
 * a copier, queues requests, lets the event loop run until the batch reports done, and then
 * compares the recorded text and the folder contents. Faults and timing come from a replaceable
 * set of file operations that can fail chosen calls or hold the first read at a gate. That object
 * is shared between the test and the copier, so a test can change a fault while a request is
 * stopped. Reports reach the recorder through the event loop, so accessor checks on queued
 * requests must come before the wait.
 */
#include "filecopy/copier/CopyFileOperations.h"
#include "filecopy/copier/QtCopyThread.h"
#include "filecopy/copier/QtFileCopier.h"
#include "FileFixture.h"
#include "TestGate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <sys/stat.h>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

// Files of a folder other than the expected ones: a leftover temporary is a fault.
QStringList entries(const QString &folder)
{
    // Hidden is needed because the copier's temporaries have names that begin with a dot. System
    // adds broken links and special files, and sorting by name lets callers compare with a fixed
    // list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Records the copier's reports as text, in order, and answers stopped errors.
class Recorder : public QObject
{
public:
    // Passing this as the context of each connection ends the connections with the recorder. Tests
    // declare the recorder after the copier, so it is destroyed first and the copier never reports
    // into a dead log.
    explicit Recorder(QtFileCopier *copier) : copier(copier)
    {
        connect(copier, &QtFileCopier::started, this, [this](int id) { log << QString("started %1").arg(id); });
        connect(copier, &QtFileCopier::finished, this,
                [this](int id, bool e) { log << QString("finished %1 %2").arg(id).arg(int(e)); });
        // The error is logged before the answer runs, so whatever the answer triggers comes later
        // in the log. An error that did not stop the copier needs no answer and is only logged. If
        // no answer is set, a stopped error stays open and waitDone runs into its timeout.
        connect(copier, &QtFileCopier::error, this, [this](int id, QtFileCopier::Error e, bool stopped) {
            log << QString("error %1 %2 %3").arg(id).arg(int(e)).arg(int(stopped));
            if (stopped && answer)
                answer(id, e);
        });
        connect(copier, &QtFileCopier::canceled, this, [this] { log << "canceled"; });
        // Notes both the state carried by the signal and the one the accessor returns at that
        // moment, since the two differ. The member must be written as this->copier, because the
        // plain name means the constructor's parameter, which the lambda does not capture.
        connect(copier, &QtFileCopier::stateChanged, this, [this](QtFileCopier::State s) {
            log << QString("state %1").arg(int(s));
            stateSeenDuringChange << int(this->copier->state());
        });
        connect(copier, &QtFileCopier::done, this, [this](bool e) {
            log << QString("done %1").arg(int(e));
            ++doneCount;
        });
    }
    // The count covers the recorder's whole life and is not reset, so a test waits for its second
    // batch with 2. The result is false if that many batches have not ended within 20 seconds.
    bool waitDone(int count = 1) { return QTest::qWaitFor([&] { return doneCount >= count; }, 20000); }
    // Picks log lines by the start of their text and keeps their order, so reports of one kind can
    // be compared without fixing how they mix with the others.
    QStringList only(const QString &prefix) const
    {
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(prefix))
                out << l;
        return out;
    }

    QtFileCopier *copier;
    QStringList log;
    // Holds what state() returned during each stateChanged, one entry per "state" line of the log.
    QList<int> stateSeenDuringChange;
    int doneCount = 0;
    // Called with the request id and the error while the copier waits. It is expected to call one
    // of the copier's answering methods, directly or after changing the files or faults.
    std::function<void(int, QtFileCopier::Error)> answer;
};

// File operations that fail on demand, or hold the copy at its first block.
class FaultyOperations : public CopyFileOperations
{
public:
    // The faults are off by default, and then every operation goes to the real implementation.
    // Tests set them before queuing work, or while the worker is stopped at a question.
    bool failWrite = false;
    bool failRead = false;
    bool failRename = false;      // as across file systems
    bool failRemoveSource = false;
    bool failSync = false;        // the disk refuses the copy's bytes (EIO)
    TestGate::Passer gate;        // the first read waits at it

    qint64 read(QFileDevice &file, char *data, qint64 maxSize) override
    {
        // The member is emptied before the old passer is called, so only the first read waits and
        // the following ones run straight through.
        if (gate)
            std::exchange(gate, TestGate::Passer())();
        // The read at position 0 still succeeds, so the failure hits a copy that has already
        // begun.
        if (failRead && file.pos() > 0)
            return -1;
        return CopyFileOperations::read(file, data, maxSize);
    }
    qint64 write(QFileDevice &file, const char *data, qint64 size) override
    {
        // A write that starts at 0 passes and one that starts at 4096 or later fails. The source
        // must therefore be large enough to need more than one write, or the fault never shows.
        if (failWrite && file.pos() >= 4096)
            return -1;
        return CopyFileOperations::write(file, data, size);
    }
    bool syncFile(QFileDevice &file) override
    {
        // When the fault is set the real sync is not tried at all.
        return !failSync && CopyFileOperations::syncFile(file);
    }
    bool rename(const QString &from, const QString &to) override
    {
        return failRename ? false : CopyFileOperations::rename(from, to);
    }
    bool replace(const QString &from, const QString &to) override
    {
        // The leading dot is what tells a temporary from a source here. A source with a dotted
        // name, such as .hidden in the move test, would also be let through.
        if (failRename && !QFileInfo(from).fileName().startsWith('.'))
            return false; // only the move's rename fails, not the temporary's
        return CopyFileOperations::replace(from, to);
    }
    bool removeFile(const QString &path) override
    {
        // Uses the same dot rule, so the copier can still clear away its temporaries while the
        // removal of a source is refused.
        if (failRemoveSource && !QFileInfo(path).fileName().startsWith('.'))
            return false;
        return CopyFileOperations::removeFile(path);
    }
};

} // namespace

// QtTest runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the one of the same name. Tests build their own folder and copier, so they share no files.
// Workers, however, can outlive their test, which the last one allows for.
class TestCopier : public QObject
{
    Q_OBJECT
private slots:
    void typesHaveTheirStoredValues();
    void idsNumberAFolderTreeDepthFirst();
    void refusalsLeaveNoTrace();
    void copiesATreeWithHiddenEntriesLinksAndSpecialFiles();
    void existingDestinationAnswers_data();
    void existingDestinationAnswers();
    void skipAllStopsAskingOnlyForThatError();
    void autoResetForgetsOverwriteAllBetweenBatches_data();
    void autoResetForgetsOverwriteAllBetweenBatches();
    void failedCopyKeepsTheOriginal_data();
    void failedCopyKeepsTheOriginal();
    void destinationLinkIsReplacedNotWrittenThrough();
    void cancelAllEndsTheRunInOrder();
    void cancelOfAFolderSkipsItsEntries();
    void failedFolderEndsWithItsEntries();
    void moveRenamesOrCopiesAndDeletes();
    void moveWhoseSourceCannotBeRemovedAsks();
    void followedLinkLoopEnds();
    void zeroByteFileReportsZeroAndKeepsPermissions();
    void copierDestroyedWhileBusyLetsTheWorkerFinishAndGo();
};

void TestCopier::typesHaveTheirStoredValues()
{
    // The two options together fill the bits 1 and 2, so the link options that follow take 4 and 8
    // and can be combined with them. Numbers matter here because the recorder logs errors and
    // states as integers, and the expected texts spell them out.
    QCOMPARE(int(QtFileCopier::NoQuestions | QtFileCopier::Force), 3);
    QCOMPARE(int(QtFileCopier::MakeLinks), 4);
    QCOMPARE(int(QtFileCopier::FollowLinks), 8);
    QCOMPARE(int(QtFileCopier::WaitingForAnswer), 2);
    QCOMPARE(int(QtFileCopier::CannotRemoveSource), 13);
    QCOMPARE(int(QtFileCopier::Canceled), 14);
    QtFileCopier copier; // registers the error type for queued delivery
    QVERIFY(QMetaType::fromName("QtFileCopier::Error").isValid());
}

void TestCopier::idsNumberAFolderTreeDepthFirst()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/X";
    writeFile(src + "/S/inner.txt", "i");
    writeFile(src + "/plain.txt", "p");
    QVERIFY(QFile::link(src + "/plain.txt", src + "/link"));
    QtFileCopier copier;
    Recorder rec(&copier);
    const QList<int> ids = copier.copyDirectory(src, tmp.path() + "/Y");
    // Folders come before files and links, and a folder's content is numbered before its next
    // sibling: X is 0, S is 1, S/inner.txt is 2, link is 3 and plain.txt is 4. This and the
    // accessor checks must precede waitDone, as finished requests are forgotten.
    QCOMPARE(ids, QList<int>({0, 1, 2, 3, 4}));
    QCOMPARE(copier.childIds(0), QList<int>({1, 3, 4}));
    QCOMPARE(copier.childIds(1), QList<int>({2}));
    QCOMPARE(copier.sourcePath(3), src + "/link");
    QVERIFY(copier.isDir(1));
    QVERIFY(!copier.isDir(4));
    QVERIFY(rec.waitDone());
    QCOMPARE(rec.only("started"), QStringList({"started 0", "started 1", "started 2", "started 3", "started 4"}));
    QCOMPARE(rec.log.last(), QString("done 0"));
    QCOMPARE(readFile(tmp.path() + "/Y/S/inner.txt"), QByteArray("i"));
    // Accessors forget finished requests.
    QCOMPARE(copier.sourcePath(0), QString());
    QCOMPARE(copier.childIds(0), QList<int>());

    // Into an existing folder the tree goes inside it; ids go on from where they were.
    const QList<int> again = copier.copyDirectory(src, tmp.path() + "/Y");
    // The first tree used the ids 0 to 4, so the next one starts at 5 although those requests are
    // gone.
    QCOMPARE(again.first(), 5);
    QVERIFY(rec.waitDone(2));
    QCOMPARE(readFile(tmp.path() + "/Y/X/plain.txt"), QByteArray("p"));
}

void TestCopier::refusalsLeaveNoTrace()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a.txt", QByteArray(300000, 'a'));
    writeFile(tmp.path() + "/dir/b.txt", "b");
    auto ops = std::make_shared<FaultyOperations>();
    QtFileCopier copier;
    TestGate gate;
    ops->gate = gate.passer();
    copier.setFileOperations(ops);
    Recorder rec(&copier);
    // A single refused request gives -1, and the calls that take several give an empty list. None
    // of them may leave a request behind, which requestIds confirms.
    QCOMPARE(copier.copy(tmp.path() + "/dir", tmp.path() + "/z"), -1);
    QVERIFY(copier.copyFiles({tmp.path() + "/a.txt"}, tmp.path() + "/a.txt").isEmpty());
    QVERIFY(copier.copyFiles({tmp.path() + "/dir"}, tmp.path() + "/dir").isEmpty());
    QVERIFY(copier.copyDirectory(tmp.path() + "/a.txt", tmp.path() + "/q").isEmpty());
    QVERIFY(copier.requestIds().isEmpty());

    // Copy is refused while busy, move is not.
    QCOMPARE(copier.copy(tmp.path() + "/a.txt", tmp.path() + "/c1.txt"), 0);
    // The worker reads before the copier has handled its queued start: wait
    // for both, one after the other.
    QVERIFY(gate.waitArrived());
    QTRY_VERIFY(copier.state() == QtFileCopier::Busy);
    QCOMPARE(copier.copy(tmp.path() + "/a.txt", tmp.path() + "/c2.txt"), -1);
    QVERIFY(copier.copyFiles({tmp.path() + "/a.txt"}, tmp.path() + "/dir").isEmpty());
    // The move gets id 1, so the two copies refused just before took no id either. It joins the
    // running batch: one done report covers both requests, and only one pair of state changes is
    // seen.
    QCOMPARE(copier.move(tmp.path() + "/dir/b.txt", tmp.path() + "/moved.txt"), 1);
    copier.skip(); // not waiting: nothing happens
    QVERIFY(copier.state() == QtFileCopier::Busy);
    gate.open();
    QVERIFY(rec.waitDone());
    QVERIFY(QFile::exists(tmp.path() + "/moved.txt"));

    // The state is reported before it is stored.
    QCOMPARE(rec.only("state"), QStringList({"state 1", "state 0"}));
    // While state 1 is being reported the accessor still returns 0, and while 0 is reported it
    // still returns 1.
    QCOMPARE(rec.stateSeenDuringChange, QList<int>({0, 1}));

    // Moves drop the link options with a warning each, MakeLinks first.
    writeFile(tmp.path() + "/m.txt", "m");
    // An expected message that never appears fails the test, so these calls also check that both
    // warnings are given. They must be in place before the move that causes them.
    QTest::ignoreMessage(QtWarningMsg, "QtFileCopier: cannot move with MakeLinks option specified, option cleared.");
    QTest::ignoreMessage(QtWarningMsg,
                         "QtFileCopier: cannot move with FollowLinks option specified, option cleared.");
    const QList<int> moved = copier.moveFiles({tmp.path() + "/m.txt"}, tmp.path() + "/dir",
                                              QtFileCopier::MakeLinks | QtFileCopier::FollowLinks);
    QCOMPARE(moved.size(), 1);
    QVERIFY(rec.waitDone(2));
    QVERIFY(!QFileInfo(tmp.path() + "/dir/m.txt").isSymLink());
    QCOMPARE(readFile(tmp.path() + "/dir/m.txt"), QByteArray("m"));
}

void TestCopier::copiesATreeWithHiddenEntriesLinksAndSpecialFiles()
{
    QTemporaryDir tmp;
    const QString src = tmp.path() + "/site";
    writeFile(src + "/.htaccess", "deny");
    writeFile(src + "/.git/config", "cfg");
    writeFile(src + "/images/a.png", "png");
    QVERIFY(QFile::link(src + "/images", src + "/imglink"));
    // A pipe with no writer would block a plain open for reading, so a copier that tried to open
    // it would stall the worker.
    QVERIFY(::mkfifo(QFile::encodeName(src + "/pipe").constData(), 0600) == 0);
    QtFileCopier copier;
    Recorder rec(&copier);
    QVERIFY(!copier.copyDirectory(src, tmp.path() + "/out", QtFileCopier::NoQuestions).isEmpty());
    QVERIFY(rec.waitDone()); // a FIFO is never opened, so this cannot hang
    QCOMPARE(readFile(tmp.path() + "/out/.htaccess"), QByteArray("deny"));
    QCOMPARE(readFile(tmp.path() + "/out/.git/config"), QByteArray("cfg"));
    QCOMPARE(readFile(tmp.path() + "/out/images/a.png"), QByteArray("png"));
    QVERIFY(QFileInfo(tmp.path() + "/out/imglink").isSymLink());
    // Without FollowLinks the link to a folder is recreated as a link with the same target, and
    // the folder is not copied a second time.
    QCOMPARE(QFileInfo(tmp.path() + "/out/imglink").symLinkTarget(), src + "/images");
    QVERIFY(!QFileInfo::exists(tmp.path() + "/out/pipe"));
    QCOMPARE(rec.only("error").size(), 1);
    // The pipe's id is left open and only the code and the stopped flag are compared. The space
    // before the code keeps a one-digit code from matching the end of a longer one.
    QVERIFY(rec.only("error").first().endsWith(QString(" %1 0").arg(int(QtFileCopier::CannotOpenSource))));
    // One failed entry is enough to set the batch's error flag, even though the rest of the tree
    // was copied.
    QCOMPARE(rec.log.last(), QString("done 1"));
}

void TestCopier::existingDestinationAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("reports");
    // Reports read as id, code, stopped. "error 0 2 1" is the question about the existing
    // destination of request 0, and "error 0 14 0" says that it was canceled without asking.
    // Skipping and canceling both end this way, with the finished flag set to 1.
    QTest::newRow("overwrite") << "overwrite" << QByteArray("new") << QStringList({"error 0 2 1", "finished 0 0"});
    QTest::newRow("overwriteAll") << "overwriteAll" << QByteArray("new")
                                  << QStringList({"error 0 2 1", "finished 0 0"});
    QTest::newRow("skip") << "skip" << QByteArray("old") << QStringList({"error 0 2 1", "error 0 14 0", "finished 0 1"});
    QTest::newRow("cancel") << "cancel" << QByteArray("old")
                            << QStringList({"error 0 2 1", "error 0 14 0", "finished 0 1"});
    QTest::newRow("retry after removing") << "retry" << QByteArray("new")
                                          << QStringList({"error 0 2 1", "finished 0 0"});
}

void TestCopier::existingDestinationAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, reports);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/src.txt", "new");
    writeFile(tmp.path() + "/dst.txt", "old");
    QtFileCopier copier;
    Recorder rec(&copier);
    // Runs inside the error signal, when the copier must already show that it waits. A failed
    // check here leaves only the lambda, so no answer is given and the waitDone below fails as
    // well.
    rec.answer = [&](int, QtFileCopier::Error) {
        QCOMPARE(copier.state(), QtFileCopier::WaitingForAnswer);
        if (answer == "overwrite")
            copier.overwrite();
        else if (answer == "overwriteAll")
            copier.overwriteAll();
        else if (answer == "skip")
            copier.skip();
        else if (answer == "cancel") {
            // The retry after the cancel must not revive the request: this row expects code 14 and
            // the old content.
            copier.cancelAll();
            copier.retry();
        } else {
            // With the obstacle removed first, the second attempt finds a free destination and
            // asks nothing more.
            QFile::remove(tmp.path() + "/dst.txt");
            copier.retry();
        }
    };
    QCOMPARE(copier.copy(tmp.path() + "/src.txt", tmp.path() + "/dst.txt"), 0);
    QVERIFY(rec.waitDone());
    // Errors are joined in front of the finished reports, so the order within each group is
    // checked but not the order between them.
    QStringList seen = rec.only("error") + rec.only("finished");
    QCOMPARE(seen, reports);
    QCOMPARE(readFile(tmp.path() + "/dst.txt"), content);
    QCOMPARE(entries(tmp.path()), QStringList({"dst.txt", "src.txt"}));
}

void TestCopier::skipAllStopsAskingOnlyForThatError()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/in/a.txt", "a");
    writeFile(tmp.path() + "/in/b.txt", "b");
    writeFile(tmp.path() + "/out/a.txt", "old a");
    writeFile(tmp.path() + "/out/b.txt", "old b");
    QtFileCopier copier;
    Recorder rec(&copier);
    int asked = 0;
    rec.answer = [&](int, QtFileCopier::Error e) {
        ++asked;
        if (e == QtFileCopier::DestinationExists)
            copier.skipAll();
        else
            copier.skip();
    };
    copier.copyFiles({tmp.path() + "/in/a.txt", tmp.path() + "/in/b.txt", tmp.path() + "/in/missing.txt"},
                     tmp.path() + "/out");
    QVERIFY(rec.waitDone());
    QCOMPARE(asked, 2); // a's existing destination, then the missing source
    // a.txt stops and is skipped, which adds code 14. b.txt meets the same error, but it is
    // reported with stopped 0 and nobody is asked. The missing file has code 1, which skipAll did
    // not cover, so it stops again.
    QCOMPARE(rec.only("error"), QStringList({"error 0 2 1", "error 0 14 0", "error 1 2 0", "error 2 1 1",
                                             "error 2 14 0"}));
    QCOMPARE(readFile(tmp.path() + "/out/b.txt"), QByteArray("old b"));

    // resetSkip makes the copier ask again within the same batch settings.
    copier.setAutoReset(false);
    copier.resetSkip();
    asked = 0;
    rec.answer = [&](int, QtFileCopier::Error) { ++asked; copier.skip(); };
    copier.copy(tmp.path() + "/in/a.txt", tmp.path() + "/out/a.txt");
    QVERIFY(rec.waitDone(2));
    QCOMPARE(asked, 1);
}

void TestCopier::autoResetForgetsOverwriteAllBetweenBatches_data()
{
    QTest::addColumn<bool>("autoReset");
    QTest::addColumn<bool>("resetOverwrite");
    QTest::addColumn<int>("secondBatchQuestions");
    // The number is how often the second batch asks. The choice to overwrite everything is lost by
    // the automatic reset or by resetOverwrite, giving 1, and otherwise still holds, giving 0.
    QTest::newRow("auto reset") << true << false << 1;
    QTest::newRow("kept") << false << false << 0;
    QTest::newRow("kept, then reset by hand") << false << true << 1;
}

void TestCopier::autoResetForgetsOverwriteAllBetweenBatches()
{
    QFETCH(bool, autoReset);
    QFETCH(bool, resetOverwrite);
    QFETCH(int, secondBatchQuestions);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a.txt", "new");
    writeFile(tmp.path() + "/out/a.txt", "old");
    QtFileCopier copier;
    copier.setAutoReset(autoReset);
    QCOMPARE(copier.autoReset(), autoReset);
    Recorder rec(&copier);
    int asked = 0;
    rec.answer = [&](int, QtFileCopier::Error) { ++asked; copier.overwriteAll(); };
    copier.copy(tmp.path() + "/a.txt", tmp.path() + "/out");
    QVERIFY(rec.waitDone());
    QCOMPARE(asked, 1);
    if (resetOverwrite)
        copier.resetOverwrite();
    asked = 0;
    // The first batch left its copy in the folder, so the same request meets an existing
    // destination again. Only the remembered answer decides whether it asks.
    copier.copy(tmp.path() + "/a.txt", tmp.path() + "/out");
    QVERIFY(rec.waitDone(2));
    QCOMPARE(asked, secondBatchQuestions);
}

void TestCopier::failedCopyKeepsTheOriginal_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    QTest::newRow("write fails") << "write" << int(QtFileCopier::CannotWriteDestination);
    QTest::newRow("read fails") << "read" << int(QtFileCopier::CannotReadSource);
    // A failed sync shares its code with a failed write, because in both cases the new bytes
    // cannot be relied on to be on the disk.
    QTest::newRow("sync fails") << "sync" << int(QtFileCopier::CannotWriteDestination);
    QTest::newRow("canceled") << "cancel" << int(QtFileCopier::Canceled);
}

void TestCopier::failedCopyKeepsTheOriginal()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    QTemporaryDir tmp;
    // 64 KiB lies well beyond the 4096 bytes at which the write fault sets in.
    writeFile(tmp.path() + "/big.bin", QByteArray(64 * 1024, 'n'));
    writeFile(tmp.path() + "/out/big.bin", "precious original");
    auto ops = std::make_shared<FaultyOperations>();
    ops->failWrite = fault == "write";
    ops->failRead = fault == "read";
    ops->failSync = fault == "sync";
    QtFileCopier copier;
    TestGate gate;
    // Only the cancel row uses the gate. In the other rows nobody would open it, and the worker
    // would wait at its first read.
    if (fault == "cancel")
        ops->gate = gate.passer();
    copier.setFileOperations(ops);
    Recorder rec(&copier);
    copier.copy(tmp.path() + "/big.bin", tmp.path() + "/out/big.bin", QtFileCopier::NoQuestions);
    if (fault == "cancel") {
        // The order puts the cancel in the middle of a copy: the worker has reached its first
        // read, the cancel is set, and only then may the read go on.
        QVERIFY(gate.waitArrived());
        copier.cancelAll();
        gate.open();
    }
    QVERIFY(rec.waitDone());
    QVERIFY(rec.only("error").contains(QString("error 0 %1 0").arg(code)));
    QCOMPARE(readFile(tmp.path() + "/out/big.bin"), QByteArray("precious original"));
    // Besides the untouched original, no partly written temporary may remain.
    QCOMPARE(entries(tmp.path() + "/out"), QStringList({"big.bin"}));
}

void TestCopier::destinationLinkIsReplacedNotWrittenThrough()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/src.txt", "new");
    writeFile(tmp.path() + "/elsewhere.txt", "must stay");
    QVERIFY(QFile::link(tmp.path() + "/elsewhere.txt", tmp.path() + "/dst.txt"));
    QtFileCopier copier;
    Recorder rec(&copier);
    copier.copy(tmp.path() + "/src.txt", tmp.path() + "/dst.txt", QtFileCopier::NoQuestions);
    QVERIFY(rec.waitDone());
    // The name itself now holds a regular file. Writing through the link would have left it a link
    // and changed elsewhere.txt instead.
    QVERIFY(!QFileInfo(tmp.path() + "/dst.txt").isSymLink());
    QCOMPARE(readFile(tmp.path() + "/dst.txt"), QByteArray("new"));
    QCOMPARE(readFile(tmp.path() + "/elsewhere.txt"), QByteArray("must stay"));
}

void TestCopier::cancelAllEndsTheRunInOrder()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a.bin", QByteArray(20000, 'a'));
    writeFile(tmp.path() + "/b.bin", "b");
    auto ops = std::make_shared<FaultyOperations>();
    QtFileCopier copier;
    TestGate gate;
    ops->gate = gate.passer();
    copier.setFileOperations(ops);
    Recorder rec(&copier);
    copier.copyFiles({tmp.path() + "/a.bin", tmp.path() + "/b.bin"}, QDir(tmp.path()).filePath("out"));
    QDir().mkdir(tmp.path() + "/out");
    copier.copyFiles({tmp.path() + "/a.bin", tmp.path() + "/b.bin"}, tmp.path() + "/out");
    QVERIFY(gate.waitArrived());
    copier.cancelAll();
    gate.open();
    QVERIFY(rec.waitDone());
    // The cancel is announced first, then the idle state, then the end of the batch. The done flag
    // is 0 here although request 0 ended with code 14.
    QCOMPARE(rec.log.mid(rec.log.size() - 3), QStringList({"canceled", "state 0", "done 0"}));
    QVERIFY(rec.log.contains("error 0 14 0"));
    // A request still waiting in the queue is dropped without being reported as started.
    QVERIFY(!rec.log.contains("started 1"));
    QCOMPARE(entries(tmp.path() + "/out"), QStringList());
    QVERIFY(copier.requestIds().isEmpty());

    // A cancel with nothing queued does not drop the next batch.
    copier.cancelAll();
    copier.copyFiles({tmp.path() + "/b.bin"}, tmp.path() + "/out");
    QVERIFY(rec.waitDone(2));
    QCOMPARE(readFile(tmp.path() + "/out/b.bin"), QByteArray("b"));
}

void TestCopier::cancelOfAFolderSkipsItsEntries()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/X/sub/a.txt", "a");
    writeFile(tmp.path() + "/X/b.txt", "b");
    QtFileCopier copier;
    Recorder rec(&copier);
    const QList<int> ids = copier.copyDirectory(tmp.path() + "/X", tmp.path() + "/Y");
    // The cancel follows the queuing directly, with no pass through the event loop in between.
    // Only the folder, id 0, is then reported, and its entries end silently with it.
    copier.cancel(ids.first());
    QVERIFY(rec.waitDone());
    QCOMPARE(rec.only("started"), QStringList({"started 0"}));
    QCOMPARE(rec.only("finished"), QStringList({"finished 0 1"}));
    // Unlike after cancelAll, canceling a single request sets the batch's error flag.
    QCOMPARE(rec.log.last(), QString("done 1"));
    QVERIFY(!QFileInfo::exists(tmp.path() + "/Y"));
}

void TestCopier::failedFolderEndsWithItsEntries()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/X/sub/a.txt", "a");
    writeFile(tmp.path() + "/X/b.txt", "b");
    QtFileCopier copier;
    Recorder rec(&copier);
    copier.copyDirectory(tmp.path() + "/X", tmp.path() + "/missing/parent/Y", QtFileCopier::NoQuestions);
    QVERIFY(rec.waitDone());
    QTest::qWait(50); // nothing may follow
    // The whole log is compared, so any report about sub, a.txt or b.txt would show. Their folder
    // could not be created, and one error on request 0 stands for the entire tree.
    QCOMPARE(rec.log, QStringList({"state 1", "started 0",
                                   QString("error 0 %1 0").arg(int(QtFileCopier::DestinationPathMissing)),
                                   "finished 0 1", "state 0", "done 1"}));
}

void TestCopier::moveRenamesOrCopiesAndDeletes()
{
    // The first round lets renames succeed, and the second makes them fail as between two file
    // systems, which forces copying and deleting. Both must give the same reports and the same
    // files.
    for (bool acrossVolumes : {false, true}) {
        QTemporaryDir tmp;
        writeFile(tmp.path() + "/X/sub/a.txt", "aaaa");
        writeFile(tmp.path() + "/X/.hidden", "h");
        QVERIFY(QFile::link(tmp.path() + "/X/sub/a.txt", tmp.path() + "/X/link"));
        writeFile(tmp.path() + "/f.txt", "12345");
        auto ops = std::make_shared<FaultyOperations>();
        ops->failRename = acrossVolumes;
        QtFileCopier copier;
        copier.setFileOperations(ops);
        QSignalSpy progress(&copier, &QtFileCopier::dataTransferProgress);
        Recorder rec(&copier);
        const int fileId = copier.move(tmp.path() + "/f.txt", tmp.path() + "/g.txt");
        const QList<int> ids = copier.moveDirectory(tmp.path() + "/X", tmp.path() + "/Y");
        QVERIFY(rec.waitDone());
        QVERIFY2(!rec.log.join(',').contains("error"), qPrintable(rec.log.join(',')));
        // The folder has five requests, for X, sub, a.txt, .hidden and link, so six finished
        // reports are due with f.txt. This holds even when a rename moves a whole folder at once.
        QCOMPARE(rec.only("finished").size(), 1 + ids.size());
        QCOMPARE(progress.first().at(0).toInt(), fileId);
        // Progress gives the five bytes of "12345" in both rounds, so a rename must report the
        // file's size too.
        QCOMPARE(progress.first().at(1).toLongLong(), qint64(5));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/f.txt"));
        QVERIFY(!QFileInfo::exists(tmp.path() + "/X"));
        QCOMPARE(readFile(tmp.path() + "/g.txt"), QByteArray("12345"));
        QCOMPARE(readFile(tmp.path() + "/Y/sub/a.txt"), QByteArray("aaaa"));
        QCOMPARE(readFile(tmp.path() + "/Y/.hidden"), QByteArray("h"));
        // The link's target was inside X, which no longer exists, so only the link itself can be
        // checked and not its content.
        QVERIFY(QFileInfo(tmp.path() + "/Y/link").isSymLink());
    }
}

void TestCopier::moveWhoseSourceCannotBeRemovedAsks()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/f.txt", "data");
    auto ops = std::make_shared<FaultyOperations>();
    ops->failRename = true;
    ops->failRemoveSource = true;
    QtFileCopier copier;
    copier.setFileOperations(ops);
    Recorder rec(&copier);
    int asked = 0;
    rec.answer = [&](int, QtFileCopier::Error e) {
        ++asked;
        if (e == QtFileCopier::CannotRemoveSource) {
            // The fault is cleared before the retry, while the worker still waits, so the next
            // removal succeeds.
            ops->failRemoveSource = false;
            copier.retry();
        } else {
            copier.overwrite();
        }
    };
    copier.move(tmp.path() + "/f.txt", tmp.path() + "/g.txt");
    QVERIFY(rec.waitDone());
    // The first attempt copies the data and then fails to remove the source, code 13. The retry
    // starts the request over and finds g.txt from that attempt, which raises code 2, and
    // overwriting it completes the move.
    QCOMPARE(rec.only("error"), QStringList({"error 0 13 1", "error 0 2 1"}));
    QCOMPARE(rec.log.last(), QString("done 0"));
    QVERIFY(!QFileInfo::exists(tmp.path() + "/f.txt"));
    QCOMPARE(readFile(tmp.path() + "/g.txt"), QByteArray("data"));
}

void TestCopier::followedLinkLoopEnds()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/X/a/file.txt", "f");
    // The link points back to its own ancestor. Followed without a check, it would lead to
    // X/a/up/a/up and so on without end.
    QVERIFY(QFile::link(tmp.path() + "/X", tmp.path() + "/X/a/up"));
    QtFileCopier copier;
    Recorder rec(&copier);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("link loop"));
    const QList<int> ids = copier.copyDirectory(tmp.path() + "/X", tmp.path() + "/Y", QtFileCopier::FollowLinks);
    // The looping link gets no id of its own and is left out, while the rest of the tree is
    // copied.
    QCOMPARE(ids.size(), 3); // X, a, file.txt
    QVERIFY(rec.waitDone());
    QCOMPARE(readFile(tmp.path() + "/Y/a/file.txt"), QByteArray("f"));
}

void TestCopier::zeroByteFileReportsZeroAndKeepsPermissions()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/empty", "");
    QFile::setPermissions(tmp.path() + "/empty", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QtFileCopier copier;
    QSignalSpy progress(&copier, &QtFileCopier::dataTransferProgress);
    Recorder rec(&copier);
    copier.copy(tmp.path() + "/empty", tmp.path() + "/copy");
    QVERIFY(rec.waitDone());
    // There are no bytes to transfer, yet one progress report with the value 0 is due.
    QCOMPARE(progress.size(), 1);
    QCOMPARE(progress.first().at(1).toLongLong(), qint64(0));
    QCOMPARE(rec.only("finished"), QStringList({"finished 0 0"}));
    // A newly created file normally has no execute bit, so finding it here means the permissions
    // were taken from the source.
    QVERIFY(QFileInfo(tmp.path() + "/copy").permissions() & QFile::ExeOwner);
    QCOMPARE(QFileInfo(tmp.path() + "/copy").size(), qint64(0));
}

void TestCopier::copierDestroyedWhileBusyLetsTheWorkerFinishAndGo()
{
    QTemporaryDir tmp;
    for (int i = 0; i < 20; ++i)
        writeFile(tmp.path() + QString("/in/%1.bin").arg(i), QByteArray(50000, char('a' + i)));
    QDir().mkdir(tmp.path() + "/out");
    // Workers of earlier tests delete themselves from the event loop.
    QVERIFY(QTest::qWaitFor([] { return QCoreApplication::instance()->findChildren<QtCopyThread *>().isEmpty(); }, 20000));
    const int workersBefore = 0;
    {
        QtFileCopier idle; // never started: its worker goes with it
    }
    {
        auto copier = std::make_unique<QtFileCopier>();
        QStringList files;
        for (int i = 0; i < 20; ++i)
            files << tmp.path() + QString("/in/%1.bin").arg(i);
        copier->copyFiles(files, tmp.path() + "/out");
        QTest::qWait(0); // the worker starts
    }
    // The copier went out of scope with its files still queued. Its worker has to end and be
    // deleted by the event loop, with no copier left to tell it so.
    QVERIFY(QTest::qWaitFor([&] { return QCoreApplication::instance()->findChildren<QtCopyThread *>().size() == workersBefore; }, 20000));

    // A worker waiting for an answer is released when its copier goes; the
    // request is tried once more and then ends without a question.
    writeFile(tmp.path() + "/keep.txt", "keep");
    {
        QtFileCopier waiting;
        QSignalSpy asked(&waiting, &QtFileCopier::error);
        waiting.copy(tmp.path() + "/in/0.bin", tmp.path() + "/keep.txt");
        // The copier must be stopped at the question before the scope ends, otherwise its
        // destruction would not meet a waiting worker.
        QVERIFY(asked.wait(10000));
        QCOMPARE(waiting.state(), QtFileCopier::WaitingForAnswer);
    }
    QVERIFY(QTest::qWaitFor([&] { return QCoreApplication::instance()->findChildren<QtCopyThread *>().isEmpty(); }, 20000));
    // Nobody answered, so the destination must keep its old content.
    QCOMPARE(readFile(tmp.path() + "/keep.txt"), QByteArray("keep"));
    // Destroying the copier does not cancel its work: all 20 files must be there. The letter, from
    // a for 0 to t for 19, shows that each got its own content, and the size below shows that it
    // is complete.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(readFile(tmp.path() + QString("/out/%1.bin").arg(i)).left(3), QByteArray(3, char('a' + i)));
    for (int i = 0; i < 20; ++i)
        QCOMPARE(QFileInfo(tmp.path() + QString("/out/%1.bin").arg(i)).size(), qint64(50000));
}

// Creates an application object without a graphical interface, which provides the event loop and
// the parent under which the workers are searched.
QTEST_GUILESS_MAIN(TestCopier)
#include "test_copier.moc"
