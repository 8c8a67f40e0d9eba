/*
 * Drives the backup and restore dialogs through their own widgets, found by object name, on real
 * files in a temporary folder. A test builds a small tree, queues the answers to the expected
 * boxes, then clicks a button or lets the site dialog start by itself. Once the dialog is idle,
 * the log, the state label, the archive entries and the folder tree are compared. Answers must be
 * queued, and a dialog configured, before its task gets to run. Python's zipfile writes and lists
 * the archives, so the dialogs' zip code is not checked against itself.
 */
#include "filecopy/backup/BackupManager.h"
#include "filecopy/backup/ConnexionSettingsFile.h"
#include "filecopy/backup/BackupSiteHost.h"
#include "filecopy/backup/SiteFolderSwap.h"
#include "filecopy/backup/UIBackupManager.h"
#include "filecopy/backup/UITamsorelBackupManager.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "FileFixture.h"

#include <cerrno>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace {

using FileFixture::readFile;
using FileFixture::tree;
using FileFixture::writeFile;

// Empty parts are kept, so last() is valid even on an empty log, and a stray blank line at the end
// would show up as the last line.
QStringList logLines(QDialog &dialog)
{
    return dialog.findChild<QTextEdit *>("teLog")->toPlainText().split('\n');
}

// findChild gives null unless both the object name and the type match, and callers dereference the
// result at once: a widget renamed or retyped in the dialog must be changed here too.
template<typename T>
T *child(QDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(name);
}

// Runs the event loop until the task has ended and the buttons are back, for at most 30 seconds. A
// timeout gives false, so callers wrap it in QVERIFY. The cast is unchecked: the dialog passed in
// must be a UIBackupManager or derive from it.
bool waitIdle(QDialog &dialog)
{
    return QTest::qWaitFor([&] { return child<QPushButton>(dialog, "pbClose")->isEnabled()
                                        && !static_cast<UIBackupManager &>(dialog).isRunning()
                                        && !child<QPushButton>(dialog, "pbAbort")->isEnabled(); },
                           30000);
}

// The site dialog starts by itself: wait for its result sentence.
bool waitResult(QDialog &dialog)
{
    // Matches the end of the sentence only, so "Backup succesfully done." and "Restore failed."
    // both count; the caller then checks which one came. The label alone does not prove that the
    // buttons are back, hence the second wait, which has its own 30 seconds.
    return QTest::qWaitFor([&] {
        const QString state = child<QLabel>(dialog, "lState")->text();
        return state.endsWith("done.") || state.endsWith("failed.");
    }, 30000) && waitIdle(dialog);
}

// Entries come in the order the archive lists them, so a comparison with this list checks the
// order as well as the names. If Python prints nothing, the list is empty.
QStringList pythonNames(const QString &archive)
{
    const TestTools::RunResult r = TestTools::run(
        TestTools::python3(), {"-c", "import sys,zipfile\nfor n in zipfile.ZipFile(sys.argv[1]).namelist(): print(n)",
                               archive});
    return QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
}

// A site is a folder holding "web_project.xml"; the main window is a log.
class FakeSite : public BackupSiteHost
{
public:
    // Must end with a slash when a test sets it: reopenSite() appends "web_project.xml" to the
    // path it gets without adding one.
    QString folder;
    // One entry per recorded call, in order, so a test can compare the whole list and prove that
    // the site was checked before it was closed.
    QStringList calls;
    bool mainWindow = true;
    QString siteFolder() const override { return folder; }
    bool isSiteFolder(const QString &f) override
    {
        calls << "check";
        // The slash is added only when missing, so "/a/s" and "/a/s/" both look for
        // "/a/s/web_project.xml". A folder of that name does not count as a project.
        return QFileInfo(f + (f.endsWith('/') ? "" : "/") + "web_project.xml").isFile();
    }
    bool closeSite() override { calls << "close"; return true; }
    // Calls done before returning, so the caller's continuation runs inside this call, with false
    // when the folder holds no project file.
    void reopenSite(const QString &f, std::function<void(bool)> done) override
    {
        calls << "reopen " + f;
        done(QFileInfo(f + "web_project.xml").isFile());
    }
    bool hasMainWindow() const override { return mainWindow; }
    QString dataFolder() const override { return "/data/"; }
    QString applicationName() const override { return "Pavoline"; }
};

// Makes the last step of a restore fail: the unpacked copy can neither be renamed into place nor
// copied there.
class NoMoveSwap : public SiteFolderSwap
{
protected:
    bool renameFolder(const QString &from, const QString &to) override
    {
        // Only renames that start in the temporary folder fail. Others reach the real
        // implementation, so the site's own folder can still be moved aside and back.
        if (from.contains("tamsorel_tmp")) {
            errno = EXDEV; // as across file systems
            return false;
        }
        return SiteFolderSwap::renameFolder(from, to);
    }
    bool copyFolder(const QString &, const QString &to) override
    {
        // Leaves a file behind on purpose: if the half-made copy were not cleared away,
        // "partial.txt" would show up when the test compares the site's tree.
        writeFile(to + "/partial.txt", "half"); // a copy that fails half-way
        return false;
    }
};

} // namespace

// QtTest finds the tests through the private slots. initTestCase runs once before them, and a slot
// ending in "_data" fills the table for the slot of the same name, which then runs once per row.
class TestBackupDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void backupLogsEveryFileAndAccepts();
    void questionGoesThroughTheSeam_data();
    void questionGoesThroughTheSeam();
    void forbiddenTargetsAreRefused_data();
    void forbiddenTargetsAreRefused();
    void choosersFillOnlyWhenChosen();
    void closingDuringATaskStopsIt();
    void siteBackupStartsByItself();
    void passwordFileOnlyWhenAskedAndNeverLeft_data();
    void passwordFileOnlyWhenAskedAndNeverLeft();
    void backupNameCarriesLoginSiteAndTime();
    void siteRestoreReplacesTheSiteFolder_data();
    void siteRestoreReplacesTheSiteFolder();
    void failedRestoreLeavesTheSiteAsItWas_data();
    void failedRestoreLeavesTheSiteAsItWas();
};

// Fails when the resource is not linked into the test or Qt has no reader for GIF files. QtTest
// then runs none of the other tests.
void TestBackupDialogs::initTestCase()
{
    QMovie movie(":/mod_backup/loading.gif");
    QVERIFY(movie.isValid());
}

void TestBackupDialogs::backupLogsEveryFileAndAccepts()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/site1/images/a.png", "png");
    writeFile(tmp.path() + "/site1/index.html", "i");
    UIBackupManager dialog(tmp.path() + "/site1", tmp.path() + "/b.zip", 0);
    // The dialog is never shown here, so isVisible() would be false for every widget; isHidden()
    // tells whether this one was hidden explicitly.
    QVERIFY(child<QWidget>(dialog, "gbUnZip")->isHidden());
    // The dialog completes the source folder with a slash: ".../site1" becomes ".../site1/".
    QCOMPARE(child<QLineEdit>(dialog, "leZipFolder")->text(), tmp.path() + "/site1/");
    child<QPushButton>(dialog, "pbZip")->click();
    QVERIFY(waitIdle(dialog));
    const QStringList lines = logLines(dialog);
    // The log names files relative to the source folder, while the archive entries checked next
    // start with the folder's own name: "images/a.png" against "site1/images/a.png".
    QCOMPARE(lines, QStringList({"Compressing images/a.png...OK", "Compressing index.html...OK", "Finished: 1",
                                 "Normal exit"}));
    QCOMPARE(pythonNames(tmp.path() + "/b.zip"), QStringList({"site1/images/a.png", "site1/index.html"}));
    child<QPushButton>(dialog, "pbClose")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Closing the box without choosing must count as a refusal, so the "closed" row expects the same
// as "no".
void TestBackupDialogs::questionGoesThroughTheSeam_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << int(QMessageBox::Yes) << "Normal exit" << int(QDialog::Accepted);
    QTest::newRow("no") << int(QMessageBox::No) << "Abort by user" << int(QDialog::Rejected);
    QTest::newRow("closed") << int(QMessageBox::Cancel) << "Abort by user" << int(QDialog::Rejected);
}

void TestBackupDialogs::questionGoesThroughTheSeam()
{
    QFETCH(int, answer);
    QFETCH(QString, lastLine);
    QFETCH(int, result);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a", "a");
    // The archive already exists, which is what makes the backup ask before replacing it.
    writeFile(tmp.path() + "/s.zip", "old");
    ScriptedAnswerer answers;
    answers.pushCode(answer);
    UIBackupManager dialog(tmp.path() + "/s", tmp.path() + "/s.zip", 0);
    child<QPushButton>(dialog, "pbZip")->click();
    QVERIFY(waitIdle(dialog));
    QCOMPARE(answers.asked().size(), 1);
    QCOMPARE(answers.asked().first().title, QString("Need Confirmation..."));
    QCOMPARE(answers.asked().first().defaultButton, int(QMessageBox::No));
    QCOMPARE(logLines(dialog).last(), lastLine);
    // A refusal must leave the old archive byte for byte as it was, not merely end with the right
    // log line.
    if (result == QDialog::Rejected)
        QCOMPARE(readFile(tmp.path() + "/s.zip"), QByteArray("old"));
    child<QPushButton>(dialog, "pbClose")->click();
    QCOMPARE(dialog.result(), result);
}

// In these paths "@" stands for the temporary folder, which is not known until the test runs.
// "@/Data/xy" begins with the text "@/Data/x" but is not inside it, so it must pass, whereas a
// path differing only in case is refused. Home and the root are refused even with no forbidden
// folder set.
void TestBackupDialogs::forbiddenTargetsAreRefused_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("forbidden");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");
    QTest::newRow("inside, other case") << 0 << "@/Data/x" << "@/DATA/X/b.zip" << true;
    QTest::newRow("sibling with the same start") << 0 << "@/Data/x" << "@/Data/xy/b.zip" << false;
    QTest::newRow("restore into home") << 1 << "" << QDir::homePath() << true;
    QTest::newRow("restore into the root") << 1 << "" << "/" << true;
    QTest::newRow("restore into a forbidden folder") << 1 << "@/Data/x" << "@/data/x/out" << true;
    QTest::newRow("restore elsewhere") << 1 << "@/Data/x" << "@/out" << false;
}

void TestBackupDialogs::forbiddenTargetsAreRefused()
{
    QFETCH(int, mode);
    QFETCH(QString, forbidden);
    QFETCH(QString, target);
    QFETCH(bool, refused);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a", "a");
    QVERIFY(TestTools::run(TestTools::python3(),
                           {"-c", "import sys,zipfile\nzipfile.ZipFile(sys.argv[1],'w').writestr('s/a','a')",
                            tmp.path() + "/s.zip"}).exitCode == 0);
    forbidden.replace('@', tmp.path());
    target.replace('@', tmp.path());
    ScriptedAnswerer answers;
    // Queued for every row, though only a refusal uses it; the accepted rows check that no box
    // came up.
    answers.pushCode(QMessageBox::Ok);
    const QString source = mode == 0 ? tmp.path() + "/s" : tmp.path() + "/s.zip";
    UIBackupManager dialog(source, target, mode, nullptr);
    dialog.setForbiddenFolders(forbidden.isEmpty() ? QStringList() : QStringList({forbidden}));
    // The folders are stored with a closing slash, which is what separates "/Data/x/" from
    // "/Data/xy/" when beginnings are compared.
    if (!forbidden.isEmpty())
        QCOMPARE(dialog.forbiddenFolders(), QStringList({forbidden + "/"}));
    child<QPushButton>(dialog, mode == 0 ? "pbZip" : "pbUnZip")->click();
    if (refused) {
        // There is no wait before these checks: the refusal has to be complete when click()
        // returns, with no task started and the buttons as at rest.
        QCOMPARE(answers.asked().size(), 1);
        QVERIFY(answers.asked().first().text.startsWith("this folder "));
        QVERIFY(!dialog.isRunning());
        QVERIFY(child<QPushButton>(dialog, "pbClose")->isEnabled());
        QVERIFY(!child<QPushButton>(dialog, "pbAbort")->isEnabled());
        // For a backup the box names the folder that would hold the archive, spelled as in the
        // target: "@/DATA/X/b.zip" gives "@/DATA/X".
        if (mode == 0)
            QCOMPARE(answers.asked().first().text,
                     QString("this folder %1 is forbidden").arg(QFileInfo(target).absolutePath()));
    } else {
        QVERIFY(waitIdle(dialog));
        QVERIFY(answers.asked().isEmpty());
        QCOMPARE(logLines(dialog).last(), QString("Normal exit"));
    }
}

void TestBackupDialogs::choosersFillOnlyWhenChosen()
{
    ScriptedAnswerer answers;
    // The answers are used in order, one per click. The empty list is a cancelled chooser, after
    // which the field must keep "/orig/".
    answers.pushFiles({});
    answers.pushFiles({"/chosen/site"});
    answers.pushFiles({"/chosen/file.zip"});
    UIBackupManager dialog("/orig", "/orig.zip", 0);
    child<QToolButton>(dialog, "tbZipFolder")->click();
    QCOMPARE(child<QLineEdit>(dialog, "leZipFolder")->text(), QString("/orig/"));
    child<QToolButton>(dialog, "tbZipFolder")->click();
    QCOMPARE(child<QLineEdit>(dialog, "leZipFolder")->text(), QString("/chosen/site"));
    child<QToolButton>(dialog, "tbZipFile")->click();
    QCOMPARE(child<QLineEdit>(dialog, "leZipFile")->text(), QString("/chosen/file.zip"));
    // The caption is accepted from the title or, when that is empty, from the text.
    QCOMPARE(answers.asked().at(0).title.isEmpty() ? answers.asked().at(0).text : answers.asked().at(0).title,
             QString("Choose a folder to bakup"));
    dialog.setSourceReadOnly(true);
    QVERIFY(!child<QToolButton>(dialog, "tbZipFolder")->isEnabled());
    QVERIFY(child<QLineEdit>(dialog, "leZipFolder")->isReadOnly());
}

void TestBackupDialogs::closingDuringATaskStopsIt()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/s/a", "a");
    writeFile(tmp.path() + "/s.zip", "old");
    ScriptedAnswerer answers;
    // Held by pointer so that the dialog can be destroyed before the files are checked.
    auto dialog = std::make_unique<UIBackupManager>(tmp.path() + "/s", tmp.path() + "/s.zip", 0);
    bool stoppedWhileAsked = false;
    // Runs while the task is blocked on its question. Escape must have stopped the task by the
    // time keyClick() returns. The Yes returned afterwards would normally allow the overwrite, so
    // it shows that a late answer no longer counts.
    answers.push([&](const ModalQuestion &) {
        // Escape while the task waits for this answer.
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        stoppedWhileAsked = !dialog->isRunning();
        ModalAnswer a;
        a.code = QMessageBox::Yes;
        return a;
    });
    child<QPushButton>(*dialog, "pbZip")->click();
    QVERIFY(QTest::qWaitFor([&] { return stoppedWhileAsked; }, 10000));
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    // Destroyed first, so the checks below also cover what its destruction does. The old archive
    // must be intact and no temporary file may remain beside it.
    dialog.reset();
    QCOMPARE(readFile(tmp.path() + "/s.zip"), QByteArray("old"));
    QCOMPARE(tree(tmp.path()), QStringList({"s", "s.zip", "s/a"}));
}

void TestBackupDialogs::siteBackupStartsByItself()
{
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/mysite/web_project.xml", "<project/>");
    writeFile(tmp.path() + "/mysite/.htaccess", "x");
    writeFile(tmp.path() + "/mysite/$preview/p.html", "p");
    writeFile(tmp.path() + "/backup.zip", "old");
    ScriptedAnswerer answers;
    UITamsorelBackupManager dialog(tmp.path() + "/mysite", tmp.path() + "/backup.zip", 0);
    // These setters come after construction but before the event loop turns, so they apply to the
    // task that starts by itself.
    dialog.setSourceReadOnly(true);
    dialog.setExcludedPathPart("$");
    QVERIFY(child<QWidget>(dialog, "gbZip")->isHidden());
    QVERIFY(child<QWidget>(dialog, "gbUnZip")->isHidden());
    QVERIFY(child<QWidget>(dialog, "pbZip")->isHidden());
    QVERIFY(!child<QWidget>(dialog, "teLog")->isVisibleTo(&dialog)); // collapsed details
    QVERIFY(waitResult(dialog));
    QCOMPARE(logLines(dialog).last(), QString("Finished"));
    QVERIFY(answers.asked().isEmpty()); // the existing archive was answered yes without a box
    QCOMPARE(child<QLabel>(dialog, "lState")->text(), QString("Backup succesfully done."));
    // "$preview/p.html" is left out because its path contains "$", while the hidden ".htaccess"
    // must be kept.
    QCOMPARE(pythonNames(tmp.path() + "/backup.zip"), QStringList({"mysite/.htaccess", "mysite/web_project.xml"}));
}

// The third row begins with a settings file already in the site folder. With the password not
// asked for, it must reach neither the archive nor stay on disk.
void TestBackupDialogs::passwordFileOnlyWhenAskedAndNeverLeft_data()
{
    QTest::addColumn<bool>("include");
    QTest::addColumn<bool>("staleCopy");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("asked") << true << false
                           << QStringList({"mysite/connexion_settings.xml", "mysite/web_project.xml"});
    QTest::newRow("not asked") << false << false << QStringList({"mysite/web_project.xml"});
    QTest::newRow("not asked, copy left by a crash") << false << true << QStringList({"mysite/web_project.xml"});
}

void TestBackupDialogs::passwordFileOnlyWhenAskedAndNeverLeft()
{
    QFETCH(bool, include);
    QFETCH(bool, staleCopy);
    QFETCH(QStringList, entries);
    QTemporaryDir tmp;
    const QString site = tmp.path() + "/mysite";
    writeFile(site + "/web_project.xml", "<project/>");
    if (staleCopy)
        writeFile(site + "/connexion_settings.xml", "<ConnexionSettings>stale</ConnexionSettings>");
    {
        // Declared before the dialog, so it is destroyed after it: the file stays in place for the
        // whole backup and must be gone once the block ends.
        ConnexionSettingsFile settings(site, include, "<ConnexionSettings><password>x</password></ConnexionSettings>");
        QCOMPARE(settings.isWritten(), include);
        // The mask 0x0077 covers the read, write and execute bits of group and others, so only the
        // owner may have access to the password.
        if (include)
            QCOMPARE(QFileInfo(settings.path()).permissions() & 0x0077, QFileDevice::Permissions());
        UITamsorelBackupManager dialog(site, tmp.path() + "/b.zip", 0);
        QVERIFY(waitResult(dialog));
    }
    QCOMPARE(pythonNames(tmp.path() + "/b.zip"), entries);
    QVERIFY(!QFileInfo::exists(site + "/connexion_settings.xml"));
}

void TestBackupDialogs::backupNameCarriesLoginSiteAndTime()
{
    // Site number 0 is written as "site1", and the parts of the date and time are padded: 7:05
    // becomes "07h05".
    QCOMPARE(siteBackupFileName("anna", 0, QDateTime(QDate(2024, 2, 9), QTime(7, 5))),
             QString("anna_site1_2024-02-09-(07h05).zip"));
}

// The project may sit one level down in the archive or at its top. Either way the result must land
// in "mysite", not in a folder named after the archive's.
void TestBackupDialogs::siteRestoreReplacesTheSiteFolder_data()
{
    QTest::addColumn<QString>("rootFolder");
    QTest::newRow("archive with its folder") << "othername/";
    QTest::newRow("archive without a folder level") << "";
}

void TestBackupDialogs::siteRestoreReplacesTheSiteFolder()
{
    QFETCH(QString, rootFolder);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/sites/mysite/web_project.xml", "<old/>");
    // Absent from the archive, so it must be gone afterwards: a restore replaces the folder and
    // does not merge into it.
    writeFile(tmp.path() + "/sites/mysite/old.txt", "old");
    const QString script = "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                           "z.writestr(sys.argv[2]+'web_project.xml','<new/>')\n"
                           "z.writestr(sys.argv[2]+'.htaccess','h')\nz.close()";
    QVERIFY(TestTools::run(TestTools::python3(), {"-c", script, tmp.path() + "/b.zip", rootFolder}).exitCode == 0);
    FakeSite site;
    site.folder = tmp.path() + "/sites/mysite/";
    ScriptedAnswerer answers;
    UITamsorelBackupManager dialog(tmp.path() + "/b.zip", tmp.path() + "/data/~temp/tamsorel_tmp", 1, nullptr,
                                   &site);
    dialog.setTargetReadOnly(true);
    QVERIFY(waitResult(dialog));
    QVERIFY2(child<QLabel>(dialog, "lState")->text() == "Restore succesfully done.",
             qPrintable(logLines(dialog).join('\n')));
    // The list starts above the site folder, so an old copy left beside "mysite" would also fail
    // here.
    QCOMPARE(tree(tmp.path() + "/sites"), QStringList({"mysite", "mysite/.htaccess", "mysite/web_project.xml"}));
    QCOMPARE(readFile(tmp.path() + "/sites/mysite/web_project.xml"), QByteArray("<new/>"));
    // The unpacked copy is checked before the site is closed, and the site is reopened from its
    // usual folder, not from the temporary one.
    QCOMPARE(site.calls, QStringList({"check", "close", "reopen " + site.folder}));
    QVERIFY(answers.asked().isEmpty());
    child<QPushButton>(dialog, "pbClose")->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// The message is the expected text of the box, with %1 for a path or reason. It is empty where the
// text is not compared whole: "hostile" has its own check, and "truncated" checks only the
// outcome.
void TestBackupDialogs::failedRestoreLeavesTheSiteAsItWas_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a site") << "notsite" << "novalid_selected_project";
    QTest::newRow("new copy cannot be moved in") << "nomove" << "Can't move new copy: %1";
    // What the site published cannot be recorded in the restored copy (a
    // folder there stands where the site's record goes).
    QTest::newRow("record not carried") << "record"
                                        << "What the site published cannot be recorded in the restored copy: %1";
    QTest::newRow("hostile archive") << "hostile" << "";
    QTest::newRow("truncated archive") << "truncated" << "";
}

void TestBackupDialogs::failedRestoreLeavesTheSiteAsItWas()
{
    QFETCH(QString, failure);
    QFETCH(QString, message);
    QTemporaryDir tmp;
    writeFile(tmp.path() + "/sites/mysite/web_project.xml", "<old/>");
    writeFile(tmp.path() + "/sites/mysite/old.txt", "old");
    writeFile(tmp.path() + "/sites/mysite/$synchro/target.xml", "<state/>");
    // Without "web_project.xml" the unpacked folder is not a site, so the "notsite" restore stops
    // at the check.
    const QString entry = failure == "notsite" ? "s/readme.txt" : "s/web_project.xml";
    const QString script = "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                           "z.writestr(sys.argv[2],'<new/>'*3000)\n"
                           "if sys.argv[3]=='hostile': z.writestr('../../sites/mysite/old.txt','evil')\n"
                           "if sys.argv[3]=='record': z.writestr('s/$synchro/target.xml/in_the_way.txt','x')\n"
                           "z.close()";
    QVERIFY(TestTools::run(TestTools::python3(), {"-c", script, tmp.path() + "/b.zip", entry, failure}).exitCode
            == 0);
    // A zip archive without a comment ends in a 22-byte record that locates its directory. Cutting
    // 30 bytes removes that record and the last 8 bytes of the directory.
    if (failure == "truncated") {
        QFile f(tmp.path() + "/b.zip");
        QVERIFY(f.resize(f.size() - 30));
    }
    // Taken once the site is complete and before the dialog exists, so any difference later comes
    // from the restore.
    const QStringList before = tree(tmp.path() + "/sites");
    FakeSite site;
    site.folder = tmp.path() + "/sites/mysite/";
    ScriptedAnswerer answers;
    answers.pushCode(QMessageBox::Ok);
    const QString temporary = tmp.path() + "/data/~temp/tamsorel_tmp/";
    UITamsorelBackupManager dialog(tmp.path() + "/b.zip", temporary, 1, nullptr, &site);
    if (failure == "nomove")
        dialog.setFolderSwap(std::make_unique<NoMoveSwap>());
    QVERIFY(waitResult(dialog));
    QCOMPARE(child<QLabel>(dialog, "lState")->text(), QString("Restore failed."));
    QCOMPARE(tree(tmp.path() + "/sites"), before);
    // The tree compares names only, so the content needs its own check.
    QCOMPARE(readFile(tmp.path() + "/sites/mysite/old.txt"), QByteArray("old"));
    if (failure == "record") {
        // Told with the system's reason, after the site's record's name.
        QCOMPARE(answers.asked().size(), 1);
        const QString told = answers.asked().first().text;
        // Filling %1 with nothing leaves the start of the sentence. The text must exceed that
        // start and "target.xml" by more than 4 characters, so the bare file name without a reason
        // does not pass.
        QVERIFY2(told.startsWith(message.arg(QString())) && told.contains("target.xml")
                     && told.size() > message.arg(QString()).size() + QStringLiteral("target.xml").size() + 4,
                 qPrintable(told));
        QCOMPARE(readFile(tmp.path() + "/sites/mysite/$synchro/target.xml"), QByteArray("<state/>"));
    } else if (!message.isEmpty()) {
        QCOMPARE(answers.asked().size(), 1);
        // For "notsite" the message has no %1, and arg() then returns it unchanged, with a warning
        // in the test output.
        QCOMPARE(answers.asked().first().text, message.arg(temporary));
    } else if (failure == "hostile") {
        // An archive that cannot be unpacked is told where the user has to
        // answer, with the reason the log gives, not in the log alone.
        QCOMPARE(answers.asked().size(), 1);
        const QString told = answers.asked().first().text;
        QVERIFY2(told.startsWith("The backup could not be restored: ") && told.contains("old.txt"), qPrintable(told));
    }
    // These two fail after the site was closed, so it must be reopened. The others are found out
    // earlier, and then the site must not have been closed at all.
    if (failure == "nomove" || failure == "record")
        QCOMPARE(site.calls, QStringList({"check", "close", "reopen " + site.folder})); // the old site is back
    else
        QVERIFY(!site.calls.contains("close"));
    child<QPushButton>(dialog, "pbClose")->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

// Provides the main function with the QApplication that widgets need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBackupDialogs)
#include "test_backupdialogs.moc"
