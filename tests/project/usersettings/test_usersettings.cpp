/*
 * Checks how per-login settings records are stored, read back, renamed, cached and edited. All
 * records live under one temporary data folder, set before the first case and shared by all of
 * them, so each case uses logins of its own. A record is saved as XML at <data
 * folder>/<login>/user.xml, then read by a fresh object or compared as raw text. The cache cases
 * go through the single ApplicationSettings instance, whose entries last from one case to the
 * next. The editing cases replace the real dialogs by a fake that records the order in which it is
 * asked.
 */
#include "ScriptedAnswerer.h"
#include "TestTools.h"
#include "core/platform/PlatformFunctions.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "project/account/AccountDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, because opening a QFile for writing does not make them; a
// short write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// Answers the account dialogs without a window. Each call is logged in order, and the output
// values are filled in even when the answer is a refusal, so a test can show that refused values
// are not taken over.
class FakeDialogs : public AccountDialogs
{
public:
    bool acceptChooser = true;
    bool acceptProperties = true;
    QStringList calls;

    bool chooseHost(QWidget *, const QString &, QString *chosenCode) override
    {
        calls << "chooser";
        *chosenCode = "custom";
        return acceptChooser;
    }
    bool editWebSiteProperties(QWidget *, const QString &login, const PublicationSettings &settings,
                               QString *connectionName, PublicationSettings *edited) override
    {
        // The host code in the log shows which settings reached this dialog: after the chooser
        // ran, "custom" appears here only if its choice was applied first. The name handed back
        // has surplus blanks and a tab on purpose.
        calls << "properties:" + login + ":" + settings.hostCode();
        *connectionName = "  new \t  name ";
        *edited = settings;
        edited->setLocalPath("/edited");
        return acceptProperties;
    }
};

} // namespace

class TestUserSettings : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all cases. Every later path check relies on the data folder being the
    // temporary one, with a slash added at its end.
    void initTestCase()
    {
        QVERIFY(m_data.isValid());
        ApplicationSettings::setCustomDataFolder(m_data.path());
        QCOMPARE(ApplicationSettings::dataFolder(), m_data.path() + "/");
    }
    void cleanupTestCase()
    {
        // m_data's folder is deleted with the test object, so a path left in the store would point
        // nowhere.
        userSettingsStore()->remove("custom_data_folder");
    }

    // Fills one record, saves it, checks the raw file, then reads it into a second object, so the
    // values compared at the end come from the disk.
    void storedFormAndPrivacy()
    {
        UserSettings user("bob");
        QCOMPARE(UserSettings::userFile("bob"), m_data.path() + "/bob/user.xml");
        QCOMPARE(user.backupFolder(), m_data.path() + "/bob/projects_backup/");
        // -1 stands for no recent site; 0 would be a valid index.
        QCOMPARE(user.recentWebsiteIndex(), -1);
        user.setRecentWebsiteIndex(2);
        // The same site is set twice: the second folder must replace the first, not be added
        // beside it.
        user.setSiteBackupFolder("site0", "/b/first");
        user.setSiteBackupFolder("site0", "/b/second");
        user.setLastImageFolder("/pictures");
        user.publicationSettings().setHostCode("custom");
        user.publicationSettings().ftpSettings().setPassword("VerySecretWord");
        user.publicationSettings().sqlSettings().setPassword("OtherSecretWord");
        QVERIFY(user.save());

        const QString path = UserSettings::userFile("bob");
        // Qt reports the owner's and the current user's rights as separate flags. The test owns
        // the file, so both pairs are set; any group or other right would break the equality.
        QCOMPARE(QFile::permissions(path), // 0600: nobody but the owner
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        const QByteArray text = readFile(path);
        // Both passwords end in the same word, so one search covers the two of them.
        QVERIFY(!text.contains("SecretWord"));
        // The code is written twice: inside custom_connexion_settings and again at the top level.
        QCOMPARE(text.count("<host_code val=\"custom\"/>"), 2);
        REQUIRE_TOOL("xmllint");
        const auto names = TestTools::run("xmllint", {"--xpath", "/user_settings/*", path});
        QCOMPARE(names.exitCode, 0);
        const QStringList order{"recent_website_index", "last_successfull_publication",
                                "last_fs_image_folder", "last_fs_file_folder",
                                "last_fs_site_backup_folder", "custom_connexion_settings", "host_code"};
        // Each name has to be found further on than the one before. Starting at -1 also catches a
        // missing first element, since indexOf then gives -1, which is not greater.
        qsizetype last = -1;
        for (const QString &name : order) {
            const qsizetype at = names.out.indexOf("<" + name.toLatin1());
            QVERIFY2(at > last, qPrintable(name));
            last = at;
        }

        UserSettings read;
        QVERIFY(read.load("bob"));
        QCOMPARE(read.recentWebsiteIndex(), 2);
        QCOMPARE(read.siteBackupFolder("site0"), QString("/b/second"));
        // A site without a stored folder reads as an empty string.
        QCOMPARE(read.siteBackupFolder("site9"), QString());
        QCOMPARE(read.lastImageFolder(), QString("/pictures"));
        QCOMPARE(read.publicationSettings().ftpSettings().password(), QString("VerySecretWord"));
        QCOMPARE(read.publicationSettings().sqlSettings().password(), QString("OtherSecretWord"));
    }

    // The host code can stand in two places. A top-level value beats the nested one ("b" over
    // "a"), but an empty top-level value does not erase it ("a" stays).
    void topLevelHostCode_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::newRow("top level fills") << QByteArray("<custom_connexion_settings/><host_code val=\"custom\"/>")
                                         << "custom";
        QTest::newRow("top level wins")
            << QByteArray("<custom_connexion_settings><host_code val=\"a\"/></custom_connexion_settings>"
                          "<host_code val=\"b\"/>")
            << "b";
        QTest::newRow("empty top level keeps nested")
            << QByteArray("<custom_connexion_settings><host_code val=\"a\"/></custom_connexion_settings>"
                          "<host_code val=\"\"/>")
            << "a";
        QTest::newRow("no account") << QByteArray("") << "";
    }
    void topLevelHostCode()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        // Every row reuses this login; opening for writing truncates the file, so nothing of the
        // previous row remains.
        QVERIFY(writeFile(UserSettings::userFile("carol"),
                          "<?xml version=\"1.0\"?><user_settings>" + body + "</user_settings>"));
        UserSettings read;
        QVERIFY(read.load("carol"));
        QCOMPARE(read.publicationSettings().hostCode(), code);
        // Elements absent from the file leave their defaults in place.
        QCOMPARE(read.recentWebsiteIndex(), -1);
        QCOMPARE(read.publicationSettings().extendedSitePath(), QString("pavoline"));
    }

    // A login becomes a folder name below the data folder: ".." would lead out of it and "a/b"
    // would make two levels.
    void unsafeNamesRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << "";
        QTest::newRow("parent") << "..";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("removed mark") << "~old";
        QTest::newRow("control") << QString("a\nb");
    }
    // The same name is tried at three entries: renaming, loading and the cache. A refused rename
    // must leave the old login untouched, and asking the cache to create the record does not lift
    // the refusal.
    void unsafeNamesRefused()
    {
        QFETCH(QString, name);
        UserSettings user("dave");
        QVERIFY(!user.setLogin(name));
        QCOMPARE(user.login(), QString("dave"));
        UserSettings fresh;
        QVERIFY(!fresh.load(name));
        QVERIFY(!ApplicationSettings::instance().userSettings(name, true));
    }

    void saveReportsFailure()
    {
        // The folder for this login cannot be created where a plain file already has its name.
        QVERIFY(writeFile(m_data.path() + "/erin", "a file where the folder should be"));
        UserSettings user("erin");
        QVERIFY(!user.save());
    }

    // The steps build on each other: the record made here is renamed, then keeps its new name
    // through a refused rename.
    void cache()
    {
        ApplicationSettings &app = ApplicationSettings::instance();
        // Without the second argument an unknown login gives null and leaves no entry behind.
        QVERIFY(!app.userSettings("nobody"));
        QVERIFY(!app.isCached("nobody"));
        auto created = app.userSettings("nobody", true);
        QVERIFY(created);
        QVERIFY(app.isCached("nobody"));
        // Creating a record only puts it in memory; the file appears with a save.
        QVERIFY(!QFile::exists(UserSettings::userFile("nobody")));
        QCOMPARE(app.userSettings("nobody").get(), created.get());

        // Renaming through the record moves its cache entry.
        QVERIFY(created->setLogin("somebody"));
        QVERIFY(!app.isCached("nobody"));
        QCOMPARE(app.userSettings("somebody").get(), created.get());

        // Renaming onto a cached login is refused, with the message.
        auto other = app.userSettings("frank", true);
        // Has to exist before the refused rename, so that the message is recorded in asked().
        ScriptedAnswerer answers;
        QVERIFY(!created->setLogin("frank"));
        QCOMPARE(answers.asked().size(), 1);
        QCOMPARE(answers.asked().first().text, QString("error ApplicationSettings::changeNameInCache"));
        QCOMPARE(created->login(), QString("somebody"));
        QCOMPARE(app.userSettings("frank").get(), other.get());
        QCOMPARE(app.userSettings("somebody").get(), created.get());
    }

    // Dropping an entry from the cache must not destroy a record that a caller still holds.
    void evictionKeepsHeldRecords()
    {
        ApplicationSettings &app = ApplicationSettings::instance();
        auto first = app.userSettings("held", true);
        first->setLastFileFolder("/still/here");
        // A hundred further logins are enough to push the first one out, while the newest stays.
        for (int i = 0; i < 100; ++i)
            QVERIFY(app.userSettings(QString("p%1").arg(i), true));
        QVERIFY(!app.isCached("held"));
        QCOMPARE(first->lastFileFolder(), QString("/still/here"));
        QVERIFY(app.isCached("p99"));
    }

    // The calls column is the exact sequence expected: a refusal ends it, and a host already known
    // skips the chooser.
    void editPublicationSettings_data()
    {
        QTest::addColumn<QString>("hostCode");
        QTest::addColumn<bool>("chooser");
        QTest::addColumn<bool>("properties");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<bool>("result");
        QTest::newRow("no host, both accepted") << "" << true << true
                                                << QStringList{"chooser", "properties:gina:custom"} << true;
        QTest::newRow("no host, chooser refused") << "" << false << true << QStringList{"chooser"} << false;
        QTest::newRow("host known, straight to account") << "custom" << true << true
                                                         << QStringList{"properties:gina:custom"} << true;
        QTest::newRow("account refused") << "custom" << true << false
                                         << QStringList{"properties:gina:custom"} << false;
    }
    void editPublicationSettings()
    {
        QFETCH(QString, hostCode);
        QFETCH(bool, chooser);
        QFETCH(bool, properties);
        QFETCH(QStringList, calls);
        QFETCH(bool, result);
        FakeDialogs dialogs;
        dialogs.acceptChooser = chooser;
        dialogs.acceptProperties = properties;
        AccountDialogs::setInstance(&dialogs);
        UserSettings user("gina");
        user.publicationSettings().setHostCode(hostCode);
        QCOMPARE(user.editPublicationSettings(nullptr), result);
        AccountDialogs::setInstance(nullptr);
        QCOMPARE(dialogs.calls, calls);
        // The blanks around the name are trimmed and the inner run is reduced to one: "  new \t
        // name " becomes "new name".
        QCOMPARE(user.login(), result ? QString("new name") : QString("gina"));
        QCOMPARE(user.publicationSettings().localPath(), result ? QString("/edited") : QString());
        // No save is asked for here: an accepted edit writes the file itself, a refused one writes
        // none.
        QCOMPARE(QFile::exists(UserSettings::userFile("new name")), result);
        // Accepted rows leave this folder behind; without the removal, the refused row after it
        // would find the file and fail.
        QDir(m_data.path() + "/new name").removeRecursively();
    }

private:
    QTemporaryDir m_data;
};

// The environment is changed before QApplication exists, so that settings paths worked out later
// fall inside the temporary home. That folder is declared first and so outlives the application
// object.
int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    QApplication app(argc, argv);
    app.setOrganizationName("PavolineTests");
    app.setApplicationName("PavolineUserTest");
    TestUserSettings test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_usersettings.moc"
