/*
 * Checks how a PublicationProfile is resolved from an account's PublicationSettings and a host
 * catalogue, and how a UserWebSite then selects one of the profile's sites. A small XML catalogue
 * is written to a temporary folder and loaded once, before the other tests, into a HostConfig they
 * share. Each test fills its own account, calls build() and compares the resolved addresses,
 * logins, folders and keys with literal values. Table-driven tests take their rows from the slot
 * of the same name ending in _data.
 */
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "project/core/WebProject.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/UserSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const char *catalogueText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<host_config><host_items>\n"
    "  <p>\n"
    "    <code val=\"ftpco\"/>\n"
    "    <url_root_publication_server val=\"ftp://ftp.($login_replacing_arroba_by_dot).test\"/>\n"
    "    <url_root_publication_path val=\"/www/($short_login)\"/>\n"
    "    <url_root_internet_adress val=\"http://($custom_path).ftpco.test\"/>\n"
    "    <ftp_login_composition val=\"u-($login)\"/>\n"
    "    <ftp_passive_mode val=\"true\"/>\n"
    "    <host_support_media_streaming val=\"false\"/>\n"
    "    <web_site_root_filename val=\"index.php\"/>\n"
    "    <dynamic_page_config>\n"
    "      <enabled val=\"true\"/>\n"
    "      <sql_enabled val=\"false\"/>\n"
    "      <sql_host val=\"sql.($short_login).test\"/>\n"
    "      <sql_login val=\"($login)\"/>\n"
    "      <sql_database val=\"db_($short_login)\"/>\n"
    "      <sql_password val=\"($password)\"/>\n"
    "    </dynamic_page_config>\n"
    "  </p>\n"
    "  <p>\n"
    "    <code val=\"localco\"/>\n"
    "    <url_root_publication_server val=\"/srv/($login)\"/>\n"
    "    <url_root_internet_adress val=\"http://($custom_path).local.test/\"/>\n"
    "  </p>\n"
    "</host_items></host_config>\n";

} // namespace

class TestPublication : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before the test functions, and a failure here keeps them from
    // running, so they can rely on a loaded m_config.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile file(m_dir.filePath("host_config.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogueText);
        // Closing flushes QFile's buffer; readFile() gets just the name and could otherwise find
        // an empty or partial file.
        file.close();
        QVERIFY(m_config.readFile(file.fileName()));
    }

    void catalogueProvider()
    {
        PublicationSettings account;
        account.setHostCode("ftpco");
        account.ftpSettings().setLogin("bob@mail.test");
        account.ftpSettings().setPassword("pw");
        // Differs from the expected port 21 on purpose: for a catalogue provider the account's own
        // port must not reach the FTP configuration.
        account.ftpSettings().setPort(2121);
        account.setInternetAddress("bobsite");
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));
        QCOMPARE(profile.hostCode(), QString("ftpco"));
        QCOMPARE(profile.accessKind(), 2);
        QCOMPARE(profile.login(), QString("u-bob@mail.test"));
        QCOMPARE(profile.password(), QString("pw"));
        // The composed FTP login gains the u- prefix, while accountLogin() keeps what the user
        // entered.
        QCOMPARE(profile.accountLogin(), QString("bob@mail.test"));
        // The doubled ending is right: bob.mail.test is inserted before the pattern's own .test.
        QCOMPARE(profile.ftpHost(), QString("ftp://ftp.bob.mail.test.test"));
        QCOMPARE(profile.remotePath(), QString("/www/bob"));
        // The catalogue pattern has no final slash; the profile adds it.
        QCOMPARE(profile.internetRoot(), QString("http://bobsite.ftpco.test/"));
        QCOMPARE(profile.ftpConfig().port(), 21);
        QVERIFY(profile.ftpConfig().isPassive());
        QVERIFY(!profile.supportsMediaStreaming());
        QCOMPARE(profile.rootFileName(), QString("index.php"));
        const SqlDatabaseSettings &sql = profile.sqlDatabaseSettings();
        QVERIFY(sql.isSqlEnabled()); // follows "enabled"
        QCOMPARE(sql.sqlHost(), QString("sql.bob.test"));
        QCOMPARE(sql.sqlDatabase(), QString("db_bob"));
        QCOMPARE(sql.sqlLogin(), QString("bob@mail.test"));
        QCOMPARE(sql.sqlPassword(), QString("pw"));
    }

    // With a server that is not FTP, ($custom_path) stays unreplaced even though the account has
    // an internet address. The pattern already ends in a slash, so none is added.
    void nonFtpProviderKeepsAddressPattern()
    {
        PublicationSettings account;
        account.setHostCode("localco");
        account.setInternetAddress("bobsite");
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));
        QCOMPARE(profile.accessKind(), 0);
        QCOMPARE(profile.internetRoot(), QString("http://($custom_path).local.test/"));
        QVERIFY(!profile.sqlDatabaseSettings().hasHtaccessProtection());
    }

    // The SQL port is joined to the host with a colon, and an empty port must leave no dangling
    // colon.
    void customAccount_data()
    {
        QTest::addColumn<QString>("sqlPort");
        QTest::addColumn<QString>("sqlHost");
        QTest::newRow("default port") << "3306" << "db.test:3306";
        QTest::newRow("empty port") << "" << "db.test";
    }
    // The code custom has no catalogue entry, yet build() succeeds, because host, port, passive
    // mode and address come from the account itself. Here port 2121 is kept, unlike for a
    // catalogue provider.
    void customAccount()
    {
        QFETCH(QString, sqlPort);
        QFETCH(QString, sqlHost);
        PublicationSettings account;
        account.setHostCode("custom");
        account.ftpSettings().setHost("ftp.mine.test");
        account.ftpSettings().setPort(2121);
        account.ftpSettings().setPassiveMode(false);
        account.ftpSettings().setLogin("me");
        account.ftpSettings().setPath("/htdocs");
        account.setInternetAddress("http://mine.test/");
        account.sqlSettings().setHost("db.test");
        account.sqlSettings().setPort(sqlPort);
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));
        QCOMPARE(profile.ftpHost(), QString("ftp://ftp.mine.test"));
        QCOMPARE(profile.ftpConfig().port(), 2121);
        QVERIFY(!profile.ftpConfig().isPassive());
        QCOMPARE(profile.internetRoot(), QString("http://mine.test/")); // no second "/"
        QCOMPARE(profile.sqlDatabaseSettings().sqlHost(), sqlHost);
        QCOMPARE(profile.rootFileName(), QString("index.html"));
        // The key joins host and port, path and site folder with ~. Slashes in the path become
        // underscores, so /htdocs turns into _htdocs, and the folder loses its final slash. The
        // short key leaves the path out.
        QCOMPARE(profile.targetKey("site1/"), QString("ftp_ftp.mine.test_2121~_htdocs~site1"));
        QCOMPARE(profile.shortTargetKey("site1/"), QString("ftp_ftp.mine.test_2121~site1"));
    }

    // A failed build() still leaves usable parts behind: the local path is copied and the root
    // file name has its default, but there are no sites. The return value is what tells failure.
    void missingProviderFails()
    {
        PublicationSettings account;
        account.setHostCode("gone");
        account.setPublicationType(1);
        account.setLocalPath("/tmp/x");
        PublicationProfile profile;
        QVERIFY(!profile.build(account, &m_config));
        QCOMPARE(profile.siteCount(), 0);
        QCOMPARE(profile.localPath(), QString("/tmp/x"));
        QCOMPARE(profile.rootFileName(), QString("index.html"));
    }

    void sites_data()
    {
        QTest::addColumn<bool>("multisite");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("folders");
        // With multisite off the count of 3 is ignored and one site with an empty folder remains.
        // That list holds one empty string, unlike the empty list of the last row, where a count
        // of 0 gives no site at all.
        QTest::newRow("off") << false << 3 << "site(x)" << QStringList{""};
        QTest::newRow("three") << true << 3 << "pavoline(x)"
                               << QStringList{"pavoline1/", "pavoline2/", "pavoline3/"};
        // Without (x) in the pattern the sites share one folder; duplicates are not rejected.
        QTest::newRow("no placeholder") << true << 2 << "same" << QStringList{"same/", "same/"};
        QTest::newRow("none") << true << 0 << "x(x)" << QStringList{};
    }
    // The length of the folders list serves as the expected site count. In each folder name (x),
    // parentheses included, is replaced by the site's number counted from 1.
    void sites()
    {
        QFETCH(bool, multisite);
        QFETCH(int, count);
        QFETCH(QString, pattern);
        QFETCH(QStringList, folders);
        PublicationSettings account;
        account.setHostCode("custom");
        account.setInternetAddress("http://root.test");
        account.setMultisiteEnabled(multisite);
        account.setSiteCount(count);
        account.setExtendedSitePath(pattern);
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));
        QCOMPARE(profile.siteCount(), folders.size());
        for (int i = 0; i < folders.size(); ++i) {
            WebSiteEntry entry;
            QVERIFY(profile.siteAt(i, &entry));
            QCOMPARE(entry.remoteFolder(), folders.at(i));
            // number() counts from 0, while the name and local folder count from 1: entry 0 is
            // Site 1 in site_1.
            QCOMPARE(entry.number(), i);
            QCOMPARE(entry.name(), QString("Site %1").arg(i + 1));
            QCOMPARE(entry.folder(), QString("site_%1").arg(i + 1));
            QCOMPARE(entry.address(), "http://root.test/" + folders.at(i));
        }
        WebSiteEntry untouched;
        // Both indexes just outside the range must be refused, including index 0 when there are no
        // sites.
        QVERIFY(!profile.siteAt(int(folders.size()), &untouched));
        QVERIFY(!profile.siteAt(-1, &untouched));
    }

    // A profile file holds the number of sites of a multisite account: a
    // damaged or hostile count must not make one entry per site.
    void storedSiteCountIsBounded_data()
    {
        // The read column is the count after parsing the XML, and sites is the count after
        // build(). They differ in the last row, where the value is still cut to 1000 but multisite
        // is off, leaving one site.
        QTest::addColumn<bool>("multisite");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("read");
        QTest::addColumn<int>("sites");
        QTest::newRow("largest integer") << true << "2147483647" << 1000 << 1000;
        QTest::newRow("one over the bound") << true << "1001" << 1000 << 1000;
        QTest::newRow("at the bound") << true << "1000" << 1000 << 1000;
        QTest::newRow("ordinary") << true << "3" << 3 << 3;
        QTest::newRow("negative") << true << "-7" << 0 << 0;
        QTest::newRow("multisite off") << false << "2147483647" << 1000 << 1;
    }
    void storedSiteCountIsBounded()
    {
        QFETCH(bool, multisite);
        QFETCH(QString, stored);
        QFETCH(int, read);
        QFETCH(int, sites);
        const QString userXml = QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<user_settings>\n"
            "  <custom_connexion_settings>\n    <host_code val=\"custom\"/>\n"
            "    <extended_site_path val=\"s(x)\"/>\n    <nb_sites val=\"%1\"/>\n"
            "    <enabled_multisite val=\"%2\"/>\n  </custom_connexion_settings>\n</user_settings>\n")
                                    .arg(stored, multisite ? "true" : "false");
        UserSettings user;
        QVERIFY(user.fromXml(userXml));
        // The bound must already hold in the parsed settings, before any profile makes entries
        // from them.
        QCOMPARE(user.publicationSettings().siteCount(), read);
        PublicationProfile profile;
        QVERIFY(profile.build(user.publicationSettings(), &m_config));
        QCOMPARE(profile.siteCount(), sites);
        // Skips the row with no sites, where the index would be -1, and the single-site row, whose
        // folder is empty instead of following the pattern.
        if (sites > 1) {
            WebSiteEntry last;
            QVERIFY(profile.siteAt(sites - 1, &last));
            QCOMPARE(last.remoteFolder(), QStringLiteral("s%1/").arg(sites));
        }
    }

    void localPublication()
    {
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath("/home/u/out/");
        account.setMultisiteEnabled(true);
        account.setSiteCount(1);
        account.setExtendedSitePath("s(x)");
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));
        WebSiteEntry entry;
        QVERIFY(profile.siteAt(0, &entry));
        QCOMPARE(profile.localRootFilePath(entry), QString("/home/u/out/s1/index.html"));
        // This path ignores both the s(x) pattern and the site count: number 2 is accepted
        // although the account has one site.
        QCOMPARE(profile.localSiteAddress(2), QString("/home/u/out/tamsorel2/index.html"));

        // Rebuilding the same profile must replace the earlier local state. The entry from the
        // first build is reused, so the empty results come from the changed publication type.
        account.setPublicationType(0);
        QVERIFY(profile.build(account, &m_config));
        QVERIFY(profile.localRootFilePath(entry).isEmpty());
        QVERIFY(profile.localSiteAddress(2).isEmpty());
    }

    void userWebSite()
    {
        PublicationSettings account;
        account.setHostCode("custom");
        account.setInternetAddress("http://root.test");
        account.setMultisiteEnabled(true);
        account.setSiteCount(2);
        account.setExtendedSitePath("s(x)");
        PublicationProfile profile;
        QVERIFY(profile.build(account, &m_config));

        UserWebSite site;
        QVERIFY(site.assign("bob", profile));
        // Assigning a profile selects no site; selectSite() has to follow.
        QCOMPARE(site.siteIndex(), -1);
        QVERIFY(site.selectSite(1));
        QCOMPARE(site.site().name(), QString("Site 2"));
        // The project file lives under the entry's local folder, site_2, not its remote folder
        // s2/. Just the ending is compared because the leading part depends on the machine.
        QVERIFY(site.projectFilePath().endsWith("/bob/web_sites/site_2/web_project.xml"));
        WebProject project;
        project.context().setFolder("/sites/demo");
        // The flag chooses between the published address, made of root, remote folder and root
        // file name, and the $preview folder inside the project.
        QCOMPARE(site.homePageUrl(project, false), QString("http://root.test/s2/index.html"));
        QCOMPARE(site.siteUrl(project, true, "a.html"), QString("/sites/demo/$preview/a.html"));
        QCOMPARE(site.rootUrl(), QString("http://root.test/"));

        // Index 2 is one past the end. A refused selection resets the index but leaves the old
        // entry in place, so site() alone does not show whether a site is selected.
        QVERIFY(!site.selectSite(2));
        QCOMPARE(site.siteIndex(), -1);
        QCOMPARE(site.site().name(), QString("Site 2")); // previous entry kept
        site.clear();
        QVERIFY(site.login().isEmpty());
        QCOMPARE(site.site().name(), QString("Site 2"));
    }

    // The profile builds normally with access kind 1; the refusal comes from assign(), which must
    // leave the login empty. A local HostConfig keeps the shared catalogue unchanged.
    void memberSpaceRefused()
    {
        HostConfig config;
        QTemporaryDir dir;
        QFile file(dir.filePath("h.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<host_config><host_items><p><code val=\"apple_dot_mac\"/>"
                   "<url_root_publication_server val=\"https://idisk.test\"/></p></host_items></host_config>");
        file.close();
        QVERIFY(config.readFile(file.fileName()));
        PublicationSettings account;
        account.setHostCode("apple_dot_mac");
        PublicationProfile profile;
        QVERIFY(profile.build(account, &config));
        QCOMPARE(profile.accessKind(), 1);
        UserWebSite site;
        QVERIFY(!site.assign("bob", profile));
        QVERIFY(site.login().isEmpty());
    }

private:
    // Deletes the folder and the catalogue file in it when the test object is destroyed.
    QTemporaryDir m_dir;
    HostConfig m_config;
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestPublication)
#include "test_publication.moc"
