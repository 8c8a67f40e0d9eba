/*
 * Checks the copy dialogs by running them for real: files are written to a temporary folder, a
 * copier works on them, and the labels, result codes and files left on disk are compared with
 * expected values. A question dialog blocks in exec(), so its answer is queued in a
 * ScriptedAnswerer before the copy or exec() starts. Copies finish asynchronously, so tests set up
 * signal spies first, start the copy, then wait. Widgets are reached by object name, which ties
 * these tests to the names used in the dialogs.
 */
#include "filecopy/copier/CopyFileOperations.h"
#include "filecopy/copier/QtFileCopier.h"
#include "filecopy/dialogs/QtCopyDialog.h"
#include "filecopy/dialogs/QtOtherDialog.h"
#include "filecopy/dialogs/QtOverwriteDialog.h"
#include "ScriptedAnswerer.h"
#include "FileFixture.h"
#include "TestGate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using FileFixture::readFile;
using FileFixture::writeFile;

QString text(QWidget *w, const char *name)
{
    if (auto *l = w->findChild<QLabel *>(name))
        return l->text();
    if (auto *e = w->findChild<QLineEdit *>(name))
        return e->text();
    return "<none>";
}

// Answers a question dialog by pressing one of its buttons (or Escape).
ScriptedAnswerer::Handler press(const QString &button, QStringList *seen = nullptr)
{
    // The button name is copied into the handler but the list is held by pointer, so the list must
    // still exist when the question is asked.
    return [button, seen](const ModalQuestion &q) {
        ModalAnswer a;
        // Each question appends three entries in a fixed order: title, message, source path. They
        // are taken before the press, while the dialog is still open.
        if (seen)
            *seen << q.dialog->windowTitle() << text(q.dialog, "messageLabel") << text(q.dialog, "sourceLineEdit");
        // Escape has no button, so it is sent as a key. Any other name must be the object name of
        // a QPushButton in the dialog.
        if (button == "escape")
            QTest::keyClick(q.dialog, Qt::Key_Escape);
        else
            q.dialog->findChild<QPushButton *>(button)->click();
        // Passes on the code the dialog set for itself, so callers test the dialog's own mapping
        // from button to code and not a number chosen here.
        a.code = q.dialog->result();
        return a;
    };
}

// File operations that stop at the first read until the test lets them go on, which gives a moment
// when a copy is surely under way. pass must be set before the copy starts.
class HeldOperations : public CopyFileOperations
{
public:
    TestGate::Passer pass;
    bool held = true;
    qint64 read(QFileDevice &file, char *data, qint64 maxSize) override
    {
        if (held) {
            // Cleared before waiting, so only one read is held and later ones go straight through.
            held = false;
            pass();
        }
        return CopyFileOperations::read(file, data, maxSize);
    }
};

} // namespace

// QtTest runs the private slots as test functions; a slot ending in _data supplies the rows for
// the slot of the same name without that ending.
class TestCopyDialogs : public QObject
{
    Q_OBJECT
private slots:
    void buttonsGiveResultCodes_data();
    void buttonsGiveResultCodes();
    void overwriteQuestionShowsSizes();
    void runCountsFilesFoldersAndBytes();
    void emptyRunShowsComplete();
    void questionsAnswerTheCopier_data();
    void questionsAnswerTheCopier();
    void otherErrorsShowTheirMessage();
    void closingDuringARunCancelsIt();
    void bindingFollowsTheCopierState();
    void remainingTimeDoesNotWrapAtADay_data();
    void remainingTimeDoesNotWrapAtADay();
};

void TestCopyDialogs::buttonsGiveResultCodes_data()
{
    QTest::addColumn<bool>("overwriteDialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("code");
    // Cancel and Escape must both give 0. Code 3 means overwrite in one dialog and retry in the
    // other, so a code can be read only together with the kind of dialog.
    QTest::newRow("overwrite: cancel") << true << "cancelButton" << 0;
    QTest::newRow("overwrite: escape") << true << "escape" << 0;
    QTest::newRow("overwrite: skip") << true << "skipButton" << 1;
    QTest::newRow("overwrite: skip all") << true << "skipAllButton" << 2;
    QTest::newRow("overwrite: overwrite") << true << "overwriteButton" << 3;
    QTest::newRow("overwrite: overwrite all") << true << "overwriteAllButton" << 4;
    QTest::newRow("other: cancel") << false << "cancelButton" << 0;
    QTest::newRow("other: escape") << false << "escape" << 0;
    QTest::newRow("other: skip") << false << "skipButton" << 1;
    QTest::newRow("other: skip all") << false << "skipAllButton" << 2;
    QTest::newRow("other: retry") << false << "retryButton" << 3;
}

void TestCopyDialogs::buttonsGiveResultCodes()
{
    QFETCH(bool, overwriteDialog);
    QFETCH(QString, button);
    QFETCH(int, code);
    ScriptedAnswerer answers;
    answers.push(press(button));
    if (overwriteDialog) {
        QtOverwriteDialog dialog;
        QCOMPARE(dialog.exec("/a", "/b"), code);
    } else {
        QtOtherDialog dialog;
        QCOMPARE(dialog.exec("/a", "/b", "T", "M"), code);
        QCOMPARE(dialog.windowTitle(), QString("T"));
    }
}

void TestCopyDialogs::overwriteQuestionShowsSizes()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/src", QByteArray(2048, 'x'));
    QtOverwriteDialog dialog;
    ScriptedAnswerer answers;
    // Answers with a bare code and no button press; exec() must return that same 1.
    answers.pushCode(1);
    QCOMPARE(dialog.exec(tmp.path() + "/src", tmp.path() + "/missing"), 1);
    // 2048 / 1024 gives 2.00 kB. The missing destination counts as 0 B, yet its path is still
    // shown.
    QCOMPARE(text(&dialog, "sourceFileLabel"), QString("2.00 kB"));
    QCOMPARE(text(&dialog, "destinationFileLabel"), QString("0 B"));
    QCOMPARE(text(&dialog, "destLineEdit"), tmp.path() + "/missing");
}

void TestCopyDialogs::runCountsFilesFoldersAndBytes()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/X/a.bin", QByteArray(1000, 'a'));
    writeFile(tmp.path() + "/X/b.bin", QByteArray(3000, 'b'));
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    // With auto close on, the dialog accepts itself when the run ends, which is the signal waited
    // for below.
    dialog.setAutoClose(true);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    copier.copyDirectory(tmp.path() + "/X", tmp.path() + "/Y");
    QVERIFY(accepted.wait(PAVOLINE_TEST_WAIT_MS));
    QTest::qWait(10); // deferred refreshes
    QCOMPARE(text(&dialog, "filesLabel"), QString("2 / 2 files"));
    // The copied folder X counts as the one directory.
    QCOMPARE(text(&dialog, "dirsLabel"), QString("1 / 1 dirs"));
    // 1000 + 3000 = 4000 bytes, and 4000 / 1024 = 3.906, shown as 3.91 kB.
    QCOMPARE(text(&dialog, "completedLabel"), QString("3.91 kB of 3.91 kB completed"));
    QCOMPARE(dialog.findChild<QProgressBar *>("totalProgressBar")->value(), 100);
    QCOMPARE(dialog.windowTitle(), QString("100% of 3.91 kB (Done)"));
    QVERIFY(dialog.findChild<QPushButton *>("closeButton")->isEnabled());
    QVERIFY(!dialog.findChild<QPushButton *>("cancelButton")->isEnabled());
    QVERIFY(text(&dialog, "remainingLabel").endsWith(" remaining )"));
}

void TestCopyDialogs::emptyRunShowsComplete()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/empty", "");
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    QSignalSpy done(&copier, &QtFileCopier::done);
    copier.copy(tmp.path() + "/empty", tmp.path() + "/copy");
    QVERIFY(done.wait(10000));
    QTest::qWait(10);
    // With zero bytes in total there is no ratio to compute, yet the bar must still end at 100.
    QCOMPARE(dialog.findChild<QProgressBar *>("totalProgressBar")->value(), 100);
    QCOMPARE(text(&dialog, "dirsLabel"), QString());
    QCOMPARE(text(&dialog, "filesLabel"), QString("1 / 1 files"));
    // The expected text is 22 characters long, so only the tail of the label is compared.
    QCOMPARE(text(&dialog, "remainingLabel").right(22), QString("( 00:00:00 remaining )"));
    QVERIFY(dialog.isVisible() == false); // a quick run without question never shows itself
}

void TestCopyDialogs::questionsAnswerTheCopier_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("canceled");
    // The content column is what the destination holds afterwards: "new" only when overwritten,
    // "old" for every other answer.
    QTest::newRow("overwrite") << "overwriteButton" << QByteArray("new") << false;
    QTest::newRow("skip") << "skipButton" << QByteArray("old") << false;
    QTest::newRow("cancel") << "cancelButton" << QByteArray("old") << false;
    QTest::newRow("escape") << "escape" << QByteArray("old") << false;
}

void TestCopyDialogs::questionsAnswerTheCopier()
{
    QFETCH(QString, button);
    QFETCH(QByteArray, content);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/src", "new");
    writeFile(tmp.path() + "/dst", "old");
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    ScriptedAnswerer answers;
    answers.push(press(button));
    QSignalSpy done(&copier, &QtFileCopier::done);
    copier.copy(tmp.path() + "/src", tmp.path() + "/dst");
    QVERIFY(done.wait(10000));
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().id, QString("QtOverwriteDialog"));
    QCOMPARE(readFile(tmp.path() + "/dst"), content);
    QCOMPARE(copier.state(), QtFileCopier::Idle);
}

void TestCopyDialogs::otherErrorsShowTheirMessage()
{
    QTemporaryDir tmp;
    QtFileCopier copier;
    QtCopyDialog dialog(&copier);
    ScriptedAnswerer answers;
    QStringList seen;
    answers.push(press("skipButton", &seen));
    QSignalSpy done(&copier, &QtFileCopier::done);
    // The source was never created, so the copier has to ask through the other dialog, and
    // skipping lets the run end.
    copier.copy(tmp.path() + "/nothing", tmp.path() + "/dst");
    QVERIFY(done.wait(10000));
    QCOMPARE(seen, QStringList({"Copy Warning", "Source doesn't exist.", tmp.path() + "/nothing"}));
    QVERIFY(dialog.isVisible()); // a question shows the progress dialog
}

void TestCopyDialogs::closingDuringARunCancelsIt()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/a", QByteArray(10000, 'a'));
    writeFile(tmp.path() + "/b", "b");
    QDir().mkdir(tmp.path() + "/out");
    auto ops = std::make_shared<HeldOperations>();
    QtFileCopier copier;
    copier.setFileOperations(ops);
    QtCopyDialog dialog(&copier);
    QSignalSpy done(&copier, &QtFileCopier::done);
    QSignalSpy canceled(&copier, &QtFileCopier::canceled);
    // After the copier: a failed check opens it before the copier waits for its worker.
    TestGate gate;
    // Must be in place before copyFiles(), as the first read calls it.
    ops->pass = gate.passer();
    copier.copyFiles({tmp.path() + "/a", tmp.path() + "/b"}, tmp.path() + "/out");
    QVERIFY(gate.waitArrived());
    // The button is enabled through the event loop, so this polls instead of checking once.
    QTRY_VERIFY(dialog.findChild<QPushButton *>("cancelButton")->isEnabled());
    dialog.findChild<QPushButton *>("cancelButton")->click();
    // Opened only after the click, so the cancel is already requested when the held read resumes.
    gate.open();
    QVERIFY(done.wait(10000));
    QCOMPARE(canceled.size(), 1);
    // Hidden entries are included, so a leftover hidden file would also fail the check.
    QVERIFY(QDir(tmp.path() + "/out").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    QTest::qWait(10);
    QCOMPARE(text(&dialog, "filesLabel"), QString("2 / 2 files")); // counters read complete
}

void TestCopyDialogs::bindingFollowsTheCopierState()
{
    QtFileCopier first, second;
    QtCopyDialog dialog(&first);
    dialog.setFileCopier(&second);
    QCOMPARE(dialog.fileCopier(), &second);
    // From here the dialog has no copier, and reject() below must cope with that.
    dialog.setFileCopier(nullptr);
    QCOMPARE(dialog.fileCopier(), static_cast<QtFileCopier *>(nullptr));
    dialog.reject(); // idle: only hides
    QVERIFY(!dialog.isVisible());
}

void TestCopyDialogs::remainingTimeDoesNotWrapAtADay_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("seconds") << qint64(15499) << "00:00:15";
    // 25 hours is 90000000 ms; a time-of-day type would wrap it to 01:00:00. The negative row must
    // be clamped to zero.
    QTest::newRow("25 hours") << qint64(25) * 3600 * 1000 << "25:00:00";
    QTest::newRow("negative") << qint64(-5000) << "00:00:00";
}

void TestCopyDialogs::remainingTimeDoesNotWrapAtADay()
{
    QFETCH(qint64, ms);
    QFETCH(QString, shown);
    QCOMPARE(QtCopyDialog::remainingTimeText(ms), shown);
}

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TestCopyDialogs)
#include "test_copydialogs.moc"
