// The profile chooser and its two small dialogs over a private data folder:
// the list and its pages, names, removal by renaming, and the copy of the
// previous version's data.

#include "../DialogTestHome.h"

#include "app/sites/ProfileLock.h"
#include "app/start/StartUp.h"
#include "core/files/FolderSwap.h"

#include "core/platform/PlatformFunctions.h"
#include "dialogs/profiles/NewUserDlg.h"
#include "dialogs/profiles/ProfileFolders.h"
#include "dialogs/profiles/UIRemoveUserConfirmation.h"
#include "dialogs/profiles/UsersChoiceDlg.h"
#include "project/core/WebProject.h"
#include "project/general/SafeFileName.h"
#include "project/account/PublicationSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "FileFixture.h"
#include "FileSizeLimit.h"
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QProcess>
#include <QSysInfo>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QPushButton>
#include <QStackedWidget>

#include <csignal>

namespace {

QString dataFolder()
{
    return ApplicationSettings::dataFolder();
}

// Empties the data folder and the Documents folder, and forgets the settings.
void resetFolders()
{
    ApplicationSettings::setCustomDataFolder(QString());
    QDir(DialogTestHome::documents()).removeRecursively();
    QDir().mkpath(DialogTestHome::documents());
    ApplicationSettings::instance().setRecentUser(QString());
}

void makeProfile(const QString &login)
{
    FileFixture::writeFile(dataFolder() + login + "/user.xml",
                           "<user_settings><login val=\"" + login.toUtf8() + "\"/></user_settings>");
}

QStringList loginItems(const UsersChoiceDlg &dialog)
{
    QStringList items;
    for (int i = 0; i < dialog.loginBox()->count(); ++i)
        items << dialog.loginBox()->itemData(i).toString();
    return items;
}

} // namespace

class TestProfileDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetFolders(); }
    void cleanup() { ProfileFolders::setToday(QDate()); }

    void newUserNames_data();
    void newUserNames();
    void newUserTyping();
    void removalMessagePlaceholders();
    void emptyDataFolderShowsFirstPage();
    void listAndPreselection_data();
    void listAndPreselection();
    void keepRunningFlag_data();
    void keepRunningFlag();
    void acceptResolvesProfile();
    void createProfile_data();
    void createProfile();
    void profileNotWrittenIsNotMade();
    void onlyProfileFoldersAreListed();
    void removalRenamesFolder();
    void removedProfileNameStartsEmpty();
    void removalClosesOnlyTheProfilesSite_data();
    void removalClosesOnlyTheProfilesSite();
    void profileOpenInAnotherEditorIsLeftAlone_data();
    void profileOpenInAnotherEditorIsLeftAlone();
    void profileLockKnownByItsHolder_data();
    void profileLockKnownByItsHolder();
    void migrationCopiesPreviousVersion();
    void migrationCancelledChangesNothing();
    void migrationKilledBetweenItsRenamesIsFinishedAtStart();
};

void TestProfileDialogs::newUserNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("plain") << "a.b-c_d" << "";
    QTest::newRow("accented") << QString::fromUtf8("élodie") << "";
    QTest::newRow("at sign") << "me@home" << "";
    QTest::newRow("empty") << "" << "name is not valid";
    QTest::newRow("blanks only") << "   " << "name is not valid";
    QTest::newRow("words") << "Lena Photo" << "";
    QTest::newRow("apostrophe") << QString::fromUtf8("Émilie's Bakery") << "";
    QTest::newRow("ampersand") << "Smith & Sons" << "";
    QTest::newRow("slash") << "a/b" << "";
    QTest::newRow("bar") << "a|b" << "";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("tilde first") << "~me" << "";
    QTest::newRow("control character") << QString("a") + QChar(1) + "b" << "name is not valid";
    QTest::newRow("existing") << "demo" << "Connexion name already exists !";
    // The released catalogues' folder is no web space: no list shows it, and
    // the refusal says what holds the name.
    QTest::newRow("program's own folder")
        << "languages" << "Pavoline keeps a folder of its own named languages: type another name.";
}

// Any name is kept as typed: only its folder's name is made safe, so what
// is refused is an empty name and one whose folder is already there.
void TestProfileDialogs::newUserNames()
{
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    makeProfile("demo");
    QVERIFY(QDir().mkpath(UserSettings::userFolder("languages")));
    QVERIFY(!ApplicationSettings::userLogins().contains("languages"));
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    NewUserDlg dialog;
    dialog.nameEdit()->setText(name);
    dialog.accept();
    if (refusal.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answers.asked().size(), 0);
        QCOMPARE(dialog.userName(), name.simplified());
        QVERIFY(isSafeFileName(profileFolderName(dialog.userName())));
        QCOMPARE(profileDisplayName(profileFolderName(dialog.userName())), dialog.userName());
    } else {
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().text, refusal);
    }
}

void TestProfileDialogs::newUserTyping()
{
    NewUserDlg dialog;
    QLineEdit *edit = dialog.nameEdit();
    QTest::keyClicks(edit, "Smith & Sons' a/b|c");
    QCOMPARE(edit->text(), QString("Smith & Sons' a/b|c"));
    edit->setText("  spaced  ");
    QCOMPARE(dialog.userName(), QString("spaced"));
}

void TestProfileDialogs::removalMessagePlaceholders()
{
    UIRemoveUserConfirmation dialog;
    QVERIFY(dialog.message().contains("%1") && dialog.message().contains("%3"));
    dialog.setMessage(dialog.message().arg("demo", "~removed_demo", "/data/"));
    QVERIFY(dialog.message().contains("<b>demo</b>"));
    QVERIFY(dialog.message().contains("<b>/data/</b>"));
    QVERIFY(!dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
}

void TestProfileDialogs::emptyDataFolderShowsFirstPage()
{
    UsersChoiceDlg dialog(nullptr, nullptr);
    QCOMPARE(dialog.pages()->currentWidget(), dialog.firstPage());
    QVERIFY(!dialog.okButton()->isEnabled());
    QVERIFY(dialog.migrateButton()->isHidden());

    QDir().mkpath(DialogTestHome::documents() + "Tamsorel2");
    UsersChoiceDlg again(nullptr, nullptr);
    QVERIFY(!again.migrateButton()->isHidden());
}

void TestProfileDialogs::listAndPreselection_data()
{
    QTest::addColumn<QString>("recent");
    QTest::addColumn<QString>("selected");
    QTest::newRow("recent listed") << "beta" << "beta";
    QTest::newRow("case differs") << "BETA" << "Alpha";
    QTest::newRow("none") << "" << "Alpha";
}

// Removed profiles ("~...") are never listed; the order ignores case; the
// recent profile is preselected only on an exact match.
void TestProfileDialogs::listAndPreselection()
{
    QFETCH(QString, recent);
    QFETCH(QString, selected);
    for (const char *login : { "beta", "Alpha", "gamma", "~removed_x_2009-10-12" })
        makeProfile(login);
    ApplicationSettings::instance().setRecentUser(recent);
    UsersChoiceDlg dialog(nullptr, nullptr);
    QCOMPARE(loginItems(dialog), QStringList({ "Alpha", "beta", "gamma" }));
    QCOMPARE(dialog.loginBox()->currentData().toString(), selected);
    QCOMPARE(dialog.pages()->currentWidget(), dialog.normalPage());
    QVERIFY(dialog.okButton()->isEnabled());
}

void TestProfileDialogs::keepRunningFlag_data()
{
    QTest::addColumn<bool>("profiles");
    QTest::addColumn<bool>("siteOpen");
    QTest::addColumn<bool>("keepsRunning");
    QTest::newRow("no profile") << false << true << false;
    QTest::newRow("no site open") << true << false << false;
    QTest::newRow("site open") << true << true << true;
}

void TestProfileDialogs::keepRunningFlag()
{
    QFETCH(bool, profiles);
    QFETCH(bool, siteOpen);
    QFETCH(bool, keepsRunning);
    if (profiles)
        makeProfile("demo");
    QTemporaryDir site;
    WebProject project;
    if (siteOpen) {
        FileFixture::writeFile(site.path() + "/web_project.xml", "<web_project/>");
        QVERIFY(project.open(site.path() + "/", true));
    }
    // Asked by the window that shows the site, as the program asks.
    QWidget window;
    WidgetSite::lend(&window, &project);
    bool keepRunning = true;
    {
        UsersChoiceDlg dialog(&window, &keepRunning);
        dialog.reject();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(keepRunning, keepsRunning);
}

// A provider the catalogue does not know leaves the chooser open and usable.
void TestProfileDialogs::acceptResolvesProfile()
{
    makeProfile("demo");
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings("demo", true);
    QVERIFY(user);
    user->publicationSettings().setHostCode("no-such-provider");
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.informationLabel()->text(),
             QString("The publishing settings of the web space \"demo\" cannot be used: they are incomplete or name "
                     "an unknown provider. Change the publishing settings, then try again."));
    QVERIFY(dialog.okButton()->isEnabled());
    QVERIFY(dialog.loginBox()->isEnabled());

    user->publicationSettings().setHostCode(QString());
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.selectedLogin(), QString("demo"));
}

void TestProfileDialogs::createProfile_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("folder");
    QTest::newRow("one word") << "newcomer" << "newcomer";
    QTest::newRow("words, as typed") << "Lena Photo" << "Lena Photo";
    QTest::newRow("apostrophe") << QString::fromUtf8("Émilie's Bakery") << QString::fromUtf8("Émilie%27s Bakery");
    QTest::newRow("ampersand") << "Smith & Sons" << "Smith %26 Sons";
    QTest::newRow("slash") << "AC/DC fans" << "AC%2FDC fans";
}

// The name is typed key by key, as the user does: the list shows the name
// typed; the folder's name is made safe from it.
void TestProfileDialogs::createProfile()
{
    QFETCH(QString, typed);
    QFETCH(QString, folder);
    ScriptedAnswerer answers;
    answers.push([typed](const ModalQuestion &question) {
        auto *dialog = qobject_cast<NewUserDlg *>(question.dialog);
        QTest::keyClicks(dialog->nameEdit(), typed);
        dialog->accept();
        return ModalAnswer{ dialog->result(), {}, {} };
    });
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.onCreateNewUser();
    QVERIFY(QFileInfo::exists(dataFolder() + folder + "/user.xml"));
    QVERIFY(QFileInfo::exists(dataFolder() + "settings.xml"));
    QCOMPARE(loginItems(dialog), QStringList({ folder }));
    QCOMPARE(dialog.loginBox()->itemText(0), typed);
    QCOMPARE(dialog.pages()->currentWidget(), dialog.normalPage());

    // Shown again by its name when the chooser opens next time.
    UsersChoiceDlg again(nullptr, nullptr);
    QCOMPARE(again.loginBox()->itemText(0), typed);
}

// A disk too full for the new profile's settings: the user is told, nothing
// half-made stays to be listed or to keep the name taken, and with room again
// the same name makes the profile.
void TestProfileDialogs::profileNotWrittenIsNotMade()
{
    QVERIFY(ApplicationSettings::instance().save());
    const auto typeName = [](const ModalQuestion &question) {
        auto *dialog = qobject_cast<NewUserDlg *>(question.dialog);
        QTest::keyClicks(dialog->nameEdit(), "newcomer");
        dialog->accept();
        return ModalAnswer{ dialog->result(), {}, {} };
    };
    ScriptedAnswerer answers;
    answers.push(typeName);
    answers.pushCode(QDialogButtonBox::Ok);
    UsersChoiceDlg dialog(nullptr, nullptr);
    {
        FileSizeLimit full(64);
        dialog.onCreateNewUser();
    }
    QCOMPARE(answers.asked().size(), 2);
    QVERIFY2(answers.asked().at(1).text.contains(UsersChoiceDlg::tr("The web space could not be created.")),
             qPrintable(answers.asked().at(1).text));
    QVERIFY(!QFileInfo::exists(dataFolder() + "newcomer"));
    QVERIFY(loginItems(dialog).isEmpty());

    answers.push(typeName);
    dialog.onCreateNewUser();
    QVERIFY(QFileInfo::exists(dataFolder() + "newcomer/user.xml"));
    QCOMPARE(loginItems(dialog), QStringList({ "newcomer" }));
}

// Folders of the data folder that hold no profile (the released catalogues
// in "languages") are not offered; a profile whose settings were set aside
// as damaged still is, as are profiles of earlier versions, by their names.
void TestProfileDialogs::onlyProfileFoldersAreListed()
{
    makeProfile("demo");
    makeProfile("friends of old.");
    FileFixture::writeFile(dataFolder() + "languages/app_fr.qm", "qm");
    FileFixture::writeFile(dataFolder() + "damaged/user.xml.damaged-20260101-120000", "<user");
    FileFixture::writeFile(dataFolder() + "sites only/web_sites/site_1/web_project.xml", "<web_project/>");
    QDir().mkpath(dataFolder() + "empty");
    UsersChoiceDlg dialog(nullptr, nullptr);
    QCOMPARE(loginItems(dialog), QStringList({ "damaged", "demo", "friends of old.", "sites only" }));
    QCOMPARE(dialog.loginBox()->itemText(2), QString("friends of old."));
    QCOMPARE(ApplicationSettings::userLogins(), QStringList({ "damaged", "demo", "friends of old.", "sites only" }));
}

// The folder is renamed, never deleted; a second removal on the same day gets
// the next free name, and the question names the folder it really goes to.
void TestProfileDialogs::removalRenamesFolder()
{
    ProfileFolders::setToday(QDate(2009, 10, 12));
    makeProfile("demo");
    makeProfile("other");
    ApplicationSettings::instance().setRecentUser("demo");
    QString message;
    ScriptedAnswerer answers;
    auto confirm = [&message](const ModalQuestion &question) {
        auto *dialog = qobject_cast<UIRemoveUserConfirmation *>(question.dialog);
        message = dialog->message();
        return ModalAnswer{ QDialog::Accepted, {}, {} };
    };
    answers.push(confirm);
    {
        UsersChoiceDlg dialog(nullptr, nullptr);
        dialog.selectLogin("demo");
        dialog.removeCurrentUser();
        QCOMPARE(loginItems(dialog), QStringList({ "other" }));
    }
    QVERIFY(message.contains("~removed_demo_2009-10-12"));
    QVERIFY(QFileInfo::exists(dataFolder() + "~removed_demo_2009-10-12/user.xml"));
    QVERIFY(FileFixture::readFile(dataFolder() + "settings.xml").contains("<recent_user val=\"\"/>"));

    makeProfile("demo");
    answers.push(confirm);
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.selectLogin("demo");
    dialog.removeCurrentUser();
    QVERIFY(message.contains("~removed_demo_2009-10-120"));
    QVERIFY(QFileInfo::exists(dataFolder() + "~removed_demo_2009-10-120/user.xml"));
}

// A profile removed and made again under the same name starts from nothing:
// the removed one's folders, recent site, account and the password it typed
// for a protected page reach neither the new profile nor the user.xml it
// writes.
void TestProfileDialogs::removedProfileNameStartsEmpty()
{
    const auto typeName = [](const ModalQuestion &question) {
        auto *dialog = qobject_cast<NewUserDlg *>(question.dialog);
        QTest::keyClicks(dialog->nameEdit(), "demo");
        dialog->accept();
        return ModalAnswer{ dialog->result(), {}, {} };
    };
    const QUrl protectedPage("http://example.com/private/index.html");
    ScriptedAnswerer answers;
    answers.push(typeName);
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.onCreateNewUser();
    {
        std::shared_ptr<UserSettings> removed = ApplicationSettings::instance().userSettings("demo");
        QVERIFY(removed);
        removed->setLastImageFolder("/removed/pictures/");
        removed->setSiteBackupFolder("site0", "/removed/backups/");
        removed->setRecentWebsiteIndex(2);
        removed->httpCredentials().setCredentials(protectedPage, HttpCredentials("reader", "removed-secret"));
        removed->publicationSettings().setLocalPath("/removed/target/");
        QVERIFY(removed->save());
    }
    answers.push(ModalAnswer{ QDialog::Accepted, {}, {} });
    dialog.selectLogin("demo");
    dialog.removeCurrentUser();
    QVERIFY(!QFileInfo::exists(dataFolder() + "demo"));

    answers.push(typeName);
    dialog.onCreateNewUser();
    QCOMPARE(answers.pending(), 0);
    std::shared_ptr<UserSettings> made = ApplicationSettings::instance().userSettings("demo");
    QVERIFY(made);
    QCOMPARE(made->lastImageFolder(), QString());
    QCOMPARE(made->siteBackupFolder("site0"), QString());
    QCOMPARE(made->recentWebsiteIndex(), UserSettings().recentWebsiteIndex());
    QCOMPARE(made->httpCredentials().credentialsFor(protectedPage).password(), QString());
    QCOMPARE(made->publicationSettings().localPath(), PublicationSettings().localPath());
    const QByteArray written = FileFixture::readFile(dataFolder() + "demo/user.xml");
    QVERIFY(!written.isEmpty());
    QVERIFY2(!written.contains("/removed/"), written.constData());
}

void TestProfileDialogs::removalClosesOnlyTheProfilesSite_data()
{
    QTest::addColumn<QString>("siteOwner");
    QTest::addColumn<bool>("closed");
    QTest::newRow("removed profile's site") << "demo" << true;
    QTest::newRow("another profile's site") << "other" << false;
}

void TestProfileDialogs::removalClosesOnlyTheProfilesSite()
{
    QFETCH(QString, siteOwner);
    QFETCH(bool, closed);
    makeProfile("demo");
    makeProfile("other");
    const QString site = dataFolder() + siteOwner + "/web_sites/mysite/";
    FileFixture::writeFile(site + "web_project.xml", "<web_project/>");
    WebProject project;
    QVERIFY(project.open(site, true));
    QWidget window;
    WidgetSite::lend(&window, &project);
    ScriptedAnswerer answers;
    answers.pushCode(QDialog::Accepted);
    {
        UsersChoiceDlg dialog(&window, nullptr);
        dialog.selectLogin("demo");
        dialog.removeCurrentUser();
    }
    QCOMPARE(!project.hasOpenSite(), closed);
}

void TestProfileDialogs::profileOpenInAnotherEditorIsLeftAlone_data()
{
    QTest::addColumn<bool>("remove");
    QTest::newRow("removal") << true;
    QTest::newRow("settings, renaming it") << false;
}

// Another running editor holds the profile's lock: the chooser neither
// removes nor edits it, and says which editor has it. Once that editor is
// gone its lock counts for nothing.
void TestProfileDialogs::profileOpenInAnotherEditorIsLeftAlone()
{
    QFETCH(bool, remove);
    makeProfile("demo");
    const QByteArray profile = FileFixture::readFile(dataFolder() + "demo/user.xml");
    // The lock as a running editor leaves it: its process, its name, its machine.
    QProcess editor;
    editor.start("sleep", { "60" });
    QVERIFY(editor.waitForStarted());
    FileFixture::writeFile(ProfileFolders::lockFilePath("demo"), QByteArray::number(editor.processId()) + "\nsleep\n"
                                                                      + QSysInfo::machineHostName().toUtf8() + "\n");
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    {
        UsersChoiceDlg dialog(nullptr, nullptr);
        dialog.selectLogin("demo");
        if (remove)
            dialog.removeCurrentUser();
        else
            dialog.editCurrentUser();
        QCOMPARE(loginItems(dialog), QStringList({ "demo" }));
    }
    QCOMPARE(answers.asked().size(), 1);
    const QString told = answers.asked().first().text;
    QVERIFY2(told.contains("demo") && told.contains(QString::number(editor.processId())), qPrintable(told));
    QCOMPARE(FileFixture::readFile(dataFolder() + "demo/user.xml"), profile);

    // The editor ended: the removal asks for its confirmation again.
    editor.kill();
    QVERIFY(editor.waitForFinished());
    if (remove) {
        answers.pushCode(QDialog::Accepted);
        UsersChoiceDlg dialog(nullptr, nullptr);
        dialog.selectLogin("demo");
        dialog.removeCurrentUser();
        QVERIFY(loginItems(dialog).isEmpty());
    }
}

void TestProfileDialogs::profileLockKnownByItsHolder_data()
{
    QTest::addColumn<QString>("lock");
    QTest::addColumn<bool>("refused");
    // The profile this program's window has open: the chooser closes that
    // window's site itself.
    QTest::newRow("held by this program") << "this program" << false;
    // An editor in another process namespace (a sandbox) whose number is
    // this program's: it has the profile open all the same.
    QTest::newRow("held by another editor with this program's number") << "another editor" << true;
    // Left by an editor that ended, whose number this program was given.
    QTest::newRow("left with this program's number") << "left" << false;
}

// Whether the profile is open in another editor is decided by the lock this
// program holds, never by the number a lock file names: the removal of a
// profile another editor holds is refused, naming it, and this program is
// never named as another editor.
void TestProfileDialogs::profileLockKnownByItsHolder()
{
    QFETCH(QString, lock);
    QFETCH(bool, refused);
    makeProfile("demo");
    const QString lockFile = ProfileFolders::lockFilePath("demo");
    std::unique_ptr<QLockFile> held;
    if (lock == "this program") {
        held = ProfileLock::takeQuietly("demo");
    } else if (lock == "another editor") {
        // What such an editor writes and holds: its number, its name, its machine.
        held = std::make_unique<QLockFile>(lockFile);
        QVERIFY(held->tryLock(0));
    } else {
        FileFixture::writeFile(lockFile, QByteArray::number(QCoreApplication::applicationPid()) + "\n"
                                             + QCoreApplication::applicationName().toUtf8() + "\n"
                                             + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    QVERIFY(lock == "left" || (held && held->isLocked()));
    const QByteArray profile = FileFixture::readFile(dataFolder() + "demo/user.xml");
    // Enter at every question: the removal's confirmation keeps the profile.
    ScriptedAnswerer answers;
    {
        UsersChoiceDlg dialog(nullptr, nullptr);
        dialog.selectLogin("demo");
        dialog.removeCurrentUser();
        QCOMPARE(loginItems(dialog), QStringList({ "demo" }));
    }
    QCOMPARE(answers.asked().size(), 1);
    const ModalQuestion &asked = answers.asked().first();
    if (refused) {
        QCOMPARE(asked.kind, ModalQuestion::Message);
        QVERIFY2(asked.text.contains("another") && asked.text.contains(QString::number(QCoreApplication::applicationPid())),
                 qPrintable(asked.text));
    } else {
        QVERIFY2(asked.id == "UIRemoveUserConfirmation", qPrintable(asked.id + ": " + asked.text));
    }
    QCOMPARE(FileFixture::readFile(dataFolder() + "demo/user.xml"), profile);
}

namespace {

void makePreviousVersion()
{
    const QString v2 = DialogTestHome::documents() + "Tamsorel2/";
    FileFixture::writeFile(v2 + "settings.xml", "<application_settings/>");
    FileFixture::writeFile(v2 + "old/user.xml", "<user_settings><login val=\"old\"/></user_settings>");
    FileFixture::writeFile(v2 + "old/web_sites/site/web_project.xml", QByteArray(5000, 'x'));
}

bool sameTrees(const QString &left, const QString &right)
{
    TestTools::RunResult result = TestTools::run(
        "/usr/bin/python3",
        { "-c",
          "import filecmp,sys\n"
          "def same(c):\n"
          "    if c.left_only or c.right_only or c.diff_files or c.funny_files: return False\n"
          "    return all(same(s) for s in c.subdirs.values())\n"
          "c=filecmp.dircmp(sys.argv[1],sys.argv[2])\n"
          "for f in c.common_files:\n"
          "    if not filecmp.cmp(sys.argv[1]+'/'+f, sys.argv[2]+'/'+f, shallow=False): sys.exit(1)\n"
          "sys.exit(0 if same(c) else 1)\n",
          left, right });
    return result.exitCode == 0;
}

} // namespace

// The copy lands in the data folder in use; what was there is moved aside
// under a dated "~" name; the previous version's folder is never touched.
void TestProfileDialogs::migrationCopiesPreviousVersion()
{
    REQUIRE_TOOL("/usr/bin/python3");
    ProfileFolders::setToday(QDate(2009, 10, 12));
    makePreviousVersion();
    const QString v2 = DialogTestHome::documents() + "Tamsorel2";
    const QByteArray before = FileFixture::tree(v2).join('\n').toUtf8();
    const QString target = QDir::cleanPath(dataFolder());
    FileFixture::writeFile(target + "/leftover.txt", "keep me");

    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    answers.pushCode(0); // the progress dialog: the copy runs on
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.onMigrateV2_WebSites();

    QVERIFY(sameTrees(v2, target));
    QCOMPARE(FileFixture::tree(v2).join('\n').toUtf8(), before);
    QVERIFY(!QFileInfo::exists(DialogTestHome::documents() + "$$_temp_import_Tamsorel_v2"));
    const QString aside = QFileInfo(target).absolutePath() + "/~" + QFileInfo(target).fileName() + "_2009-10-12";
    QCOMPARE(FileFixture::readFile(aside + "/leftover.txt"), QByteArray("keep me"));
    QCOMPARE(loginItems(dialog), QStringList({ "old" }));
}

namespace {

// A copy cancelled (or failed) half-way: part of it is on disk.
class BrokenCopyChooser : public UsersChoiceDlg
{
public:
    BrokenCopyChooser() : UsersChoiceDlg(nullptr, nullptr) {}
    bool copyFolderWithProgress(const QString &, const QString &destination) override
    {
        FileFixture::writeFile(destination + "/settings.xml", "<application_settings/>");
        return false;
    }
};

} // namespace

void TestProfileDialogs::migrationCancelledChangesNothing()
{
    makePreviousVersion();
    const QString target = QDir::cleanPath(dataFolder());
    FileFixture::writeFile(target + "/leftover.txt", "keep me");
    const QStringList documentsBefore = FileFixture::tree(DialogTestHome::documents());

    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    answers.pushCode(QDialogButtonBox::Ok); // the failure message
    BrokenCopyChooser dialog;
    dialog.onMigrateV2_WebSites();

    QCOMPARE(FileFixture::tree(DialogTestHome::documents()), documentsBefore);
    QCOMPARE(FileFixture::readFile(target + "/leftover.txt"), QByteArray("keep me"));
    QCOMPARE(answers.asked().size(), 2);
}

namespace {

constexpr const char *MigrateAndDieArgument = "--migrate-and-die";

// The migration in a process of its own, killed between the two renames of
// its swap: the data folder's name is free then, the old one set aside.
int migrateAndDie(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("PavolineTest");
    FolderSwap::setBetweenRenamesHook([] { ::raise(SIGKILL); });
    ScriptedAnswerer answers;
    answers.pushCode(QDialogButtonBox::Ok);
    answers.pushCode(0); // the progress dialog: the copy runs on
    UsersChoiceDlg dialog(nullptr, nullptr);
    dialog.onMigrateV2_WebSites();
    return 3; // not reached
}

} // namespace

// Killed half-way, the migration is finished at the next start: the data
// folder is the copy, and what was there is kept under its dated name.
void TestProfileDialogs::migrationKilledBetweenItsRenamesIsFinishedAtStart()
{
    REQUIRE_TOOL("/usr/bin/python3");
    ProfileFolders::setToday(QDate::currentDate());
    makePreviousVersion();
    const QString v2 = DialogTestHome::documents() + "Tamsorel2";
    const QString target = QDir::cleanPath(dataFolder());
    FileFixture::writeFile(target + "/leftover.txt", "keep me");
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(MigrateAndDieArgument)});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY(!QFileInfo::exists(target));

    StartUp::removeStaleTemporaries();
    QVERIFY(sameTrees(v2, target));
    const QString aside = QFileInfo(target).absolutePath() + "/~" + QFileInfo(target).fileName()
                          + QDate::currentDate().toString("_yyyy-MM-dd");
    QCOMPARE(FileFixture::readFile(aside + "/leftover.txt"), QByteArray("keep me"));
    // Nothing of the swap is left beside the data folder.
    QDirIterator beside(QFileInfo(target).absolutePath(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    while (beside.hasNext()) {
        const QString name = QFileInfo(beside.next()).fileName();
        QVERIFY2(!name.startsWith("." + QFileInfo(target).fileName()), qPrintable(name));
    }
    QVERIFY(QFileInfo::exists(v2));
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], MigrateAndDieArgument) == 0)
        return migrateAndDie(argc, argv);
    return DialogTestHome::run<TestProfileDialogs>(argc, argv);
}

#include "test_profile_dialogs.moc"
