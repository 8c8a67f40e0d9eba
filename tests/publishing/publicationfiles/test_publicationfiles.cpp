/*
 * Checks the names and texts a publication produces before anything is sent: remote and local file
 * names, the path of each target's state record, the private PHP configuration, the redirect page
 * and the names read back from state files. Profiles are built from account settings in memory,
 * and files are written to temporary folders where the code looks at the disk. Where quoting
 * matters, the text is also given to PHP or Python and the value they read is compared with the
 * original, so the escaping is judged by a real reader.
 */
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "project/hosting/SqlDatabaseSettings.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/PublicationTarget.h"
#include "publishing/publisher/PublicationFiles.h"
#include "publishing/publisher/PublisherStateFile.h"
#include "publishing/redirect/RedirectPage.h"
#include "FileFixture.h"
#include "TestTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using FileFixture::writeFile;

// The template is the one in the project's data folder, reached from the test's source folder, so
// a change to its markers or line ends shows up in these tests.
QString installedTemplate()
{
    return QStringLiteral(PAVOLINE_TEST_SOURCE_DIR "/../../../data/resources_project/file_resources/"
                          "tamsorel_private/php/connexion.inc.php");
}

// Builds a profile for a server target with two sites. A port of 0 or less leaves the port of the
// settings untouched, which lets the tests compare "not given" with an explicit 21.
PublicationProfile customProfile(const QString &host, const QString &path, bool multisite, int port = -1)
{
    PublicationSettings account;
    account.setHostCode(QStringLiteral("custom"));
    account.ftpSettings().setHost(host);
    if (port > 0)
        account.ftpSettings().setPort(port);
    account.ftpSettings().setPath(path);
    account.setMultisiteEnabled(multisite);
    // The (x) becomes the site's number, counted from 1: the site at index 0 gets the folder
    // site1/.
    account.setExtendedSitePath(QStringLiteral("site(x)"));
    account.setSiteCount(2);
    PublicationProfile profile;
    HostConfig empty;
    profile.build(account, &empty);
    return profile;
}

} // namespace

class TestPublicationFiles : public QObject
{
    Q_OBJECT

private slots:
    void remoteName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // The underscore form is turned into the real name on its way out: for kinds 1 and 2, a
        // path component that is exactly _.htaccess loses its underscore.
        QTest::newRow("ftp sub-folder") << "tamsorel_private/_.htaccess" << false << 2 << "tamsorel_private/.htaccess";
        QTest::newRow("member disk") << "_.htaccess" << false << 1 << ".htaccess";
        // A preview keeps the underscore even for kind 2, and kind 0 keeps it without a preview.
        QTest::newRow("preview keeps") << "tamsorel_private/_.htaccess" << true << 2 << "tamsorel_private/_.htaccess";
        QTest::newRow("local keeps") << "_.htaccess" << false << 0 << "_.htaccess";
        // A plain text replacement would turn this into docs/my.htaccess.txt, which is why whole
        // components are compared.
        QTest::newRow("only whole components") << "docs/my_.htaccess.txt" << false << 2 << "docs/my_.htaccess.txt";
        // The rule covers folders in the path as well as the last component.
        QTest::newRow("folder named so") << "_.htaccess/a.html" << false << 2 << ".htaccess/a.html";
    }
    void remoteName()
    {
        QFETCH(QString, name);
        QFETCH(bool, preview);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        QCOMPARE(PublicationFiles::remoteFileName(name, preview, kind), expected);
    }

    void localPath()
    {
        // The leading tamsorel_files/ is replaced by the third argument, a folder outside the
        // working folder; other names are put below the second argument.
        QCOMPARE(PublicationFiles::localFilePath("tamsorel_files/doc.pdf", "/p/$distant/", "/p/resources/tamsorel_files/"),
                 QString("/p/resources/tamsorel_files/doc.pdf"));
        QCOMPARE(PublicationFiles::localFilePath("index.html", "/p/$distant/", "/p/files/"),
                 QString("/p/$distant/index.html"));
        // The prefix is compared with its case: a capital T makes this an ordinary name in the
        // working folder.
        QCOMPARE(PublicationFiles::localFilePath("Tamsorel_files/x", "/w/", "/f/"), QString("/w/Tamsorel_files/x"));
    }

    void remoteRootJoinsWithOneSlash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("multisite");
        QTest::addColumn<QString>("expected");
        // An empty path must stay empty. A slash here would mean the server's root instead of the
        // folder the login opens.
        QTest::newRow("login folder") << "" << false << "";
        QTest::newRow("login folder, site") << "" << true << "site1/";
        QTest::newRow("www") << "/www/" << false << "/www/";
        // The missing slash is added between path and site folder, whereas the row above must not
        // end up with two.
        QTest::newRow("www without slash, site") << "/www" << true << "/www/site1/";
    }
    void remoteRootJoinsWithOneSlash()
    {
        QFETCH(QString, path);
        QFETCH(bool, multisite);
        QFETCH(QString, expected);
        const PublicationProfile profile = customProfile("server", path, multisite);
        WebSiteEntry site;
        QVERIFY(profile.siteAt(0, &site));
        QCOMPARE(PublicationFiles::remoteRoot(profile, site, 2), expected);
    }

    // The record of a target is named by what the target is: a second
    // login, port or folder on one server is a record of its own; the host
    // in another case or with a final dot, or the path spelt
    // another way, the same. A record named as before (server, port, path
    // and site folder, without the login) shows no login: it is taken for
    // no target's.
    void targetStateNames_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("same");
        QTest::newRow("same account") << "server" << -1 << "user" << "/www/" << true;
        // 21 is the standard FTP port, so naming it and leaving it out must lead to the same
        // record.
        QTest::newRow("default port given") << "server" << 21 << "user" << "/www/" << true;
        QTest::newRow("host in capitals") << "Server" << -1 << "user" << "/www/" << true;
        QTest::newRow("host with a final dot") << "SERVER." << -1 << "user" << "/www/" << true;
        // Slashes at either end of the path do not count, so www and /www/ are one folder.
        QTest::newRow("path spelt otherwise") << "server" << -1 << "user" << "www" << true;
        QTest::newRow("second login") << "server" << -1 << "user2" << "/www/" << false;
        // Unlike the host, the login is compared with its case.
        QTest::newRow("login in capitals") << "server" << -1 << "User" << "/www/" << false;
        QTest::newRow("other port") << "server" << 2121 << "user" << "/www/" << false;
        QTest::newRow("other host") << "server2" << -1 << "user" << "/www/" << false;
        QTest::newRow("login folder") << "server" << -1 << "user" << "" << false;
    }
    void targetStateNames()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, login);
        QFETCH(QString, path);
        QFETCH(bool, same);
        // The login is set after build through the reference that login() returns, because
        // customProfile does not take one.
        const auto profileOf = [](const QString &host, int port, const QString &login, const QString &path) {
            PublicationProfile profile = customProfile(host, path, true, port);
            profile.login() = login;
            return profile;
        };
        // A real folder is needed: targetStatePath takes account of records that already exist,
        // and the end of this test puts some there.
        QTemporaryDir synchro;
        const QString folder = synchro.path() + "/";
        const PublicationProfile first = profileOf("server", -1, "user", "/www/");
        const PublicationProfile other = profileOf(host, port, login, path);
        WebSiteEntry site;
        // The second site of the first profile is used for both, so a difference in the names can
        // come from the profiles alone.
        QVERIFY(first.siteAt(1, &site));
        const QString record = PublicationFiles::targetStatePath(folder, first, site, 2);
        QCOMPARE(PublicationFiles::targetStatePath(folder, other, site, 2) == record, same);
        // PublicationTarget must agree with the file names. If the two drifted apart, one target
        // could get two records, or two targets could share one.
        QCOMPARE(PublicationTarget::of(other, site, 2) == PublicationTarget::of(first, site, 2), same);
        // The records named as before do not stand for the target.
        for (const QString &earlier : {first.shortTargetKey(site.remoteFolder()), first.targetKey(site.remoteFolder())})
            writeFile(folder + earlier, "<synchro_status/>");
        // Asked again with the earlier files on disk, to show that their presence does not change
        // the answer.
        QCOMPARE(PublicationFiles::targetStatePath(folder, first, site, 2), record);
    }

    void localTargetStateCarriesTheFolder()
    {
        HostConfig empty;
        // The local counterpart of customProfile: publication type 1 with a folder instead of a
        // host. The port can still be set, to show that it has no influence on the record.
        auto profileFor = [&empty](const QString &local, int port = -1) {
            PublicationSettings account;
            account.setHostCode(QStringLiteral("custom"));
            account.setPublicationType(1);
            account.setLocalPath(local);
            if (port > 0)
                account.ftpSettings().setPort(port);
            PublicationProfile profile;
            profile.build(account, &empty);
            return profile;
        };
        WebSiteEntry site;
        const PublicationProfile first = profileFor("/tmp/site-a/");
        QVERIFY(first.siteAt(0, &site));
        const QString a = PublicationFiles::targetStatePath("/s/", first, site, 0);
        // The final slash is missing here, and still the record must be the same as for
        // /tmp/site-a/.
        const QString again = PublicationFiles::targetStatePath("/s/", profileFor("/tmp/site-a"), site, 0);
        const QString b = PublicationFiles::targetStatePath("/s/", profileFor("/tmp/site-b/"), site, 0);
        QCOMPARE(a, again);
        QVERIFY(a != b);
        // A record named as before carries a digest of the folder: it is
        // the folder's record still, and no other folder's.
        QTemporaryDir synchro;
        const QString records = synchro.path() + "/";
        // The earlier name holds the first 16 hex digits, that is 8 bytes, of the SHA-256 of the
        // folder without its final slash. With the slash the digest would differ and the record
        // would not be found.
        const QByteArray digest = QCryptographicHash::hash("/tmp/site-a", QCryptographicHash::Sha256).toHex().left(16);
        const QString earlier = first.targetKey(site.remoteFolder()) + "_local_" + QString::fromLatin1(digest);
        writeFile(records + earlier, "<synchro_status/>");
        // As the file exists, its earlier name wins over the new one. The server records above are
        // treated differently, since their earlier names do not show the login.
        QCOMPARE(PublicationFiles::targetStatePath(records, first, site, 0), records + earlier);
        // No earlier record fits this folder, so it gets its new name; fileName() takes it out of
        // the /s/ path computed before.
        QCOMPARE(PublicationFiles::targetStatePath(records, profileFor("/tmp/site-b/"), site, 0),
                 records + QFileInfo(b).fileName());
        // A port left in the account's server settings names no other folder.
        QCOMPARE(PublicationFiles::targetStatePath("/s/", profileFor("/tmp/site-a/", 2121), site, 0), a);
    }

    void privateConfigurationFillsLiterals_data()
    {
        QTest::addColumn<bool>("sqlUsed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("expectedHostLine");
        QTest::addColumn<QString>("expectedPasswordLine");
        // With SQL switched off the given password must not reach the file: the host reads
        // @not_set and the password is empty.
        QTest::newRow("not used") << false << "secret" << "$reserved_sql_host='@not_set';"
                                  << "$reserved_sql_password='';";
        // In a single-quoted PHP string the quote and the backslash need a backslash, while double
        // quotes, dollar signs and braces stand for themselves. So a'b\c is written as a\'b\\c and
        // the rest is unchanged.
        QTest::newRow("quotes and backslashes") << true << "a'b\\c\"$d{$e}" << "$reserved_sql_host='db.test';"
                                                << "$reserved_sql_password='a\\'b\\\\c\"$d{$e}';";
    }
    void privateConfigurationFillsLiterals()
    {
        QFETCH(bool, sqlUsed);
        QFETCH(QString, password);
        QFETCH(QString, expectedHostLine);
        QFETCH(QString, expectedPasswordLine);
        QTemporaryDir work;
        const QString workPath = work.path() + "/";
        QFile installed(installedTemplate());
        QVERIFY(installed.open(QIODevice::ReadOnly));
        const QByteArray templateBytes = installed.readAll();
        // A condition for the later check on the end of the text: without a CRLF in the template,
        // that check would prove nothing.
        QVERIFY2(templateBytes.endsWith("?>\r\n"), "the template ends with CRLF");
        QVERIFY(templateBytes.contains("$reserved_sql_special_identifier=\"$TAMSOREL-SPECIAL_IDENTIFIER\";"));
        // privateConfiguration reads the template from the working folder, so the copy has to be
        // there before the call.
        writeFile(workPath + PublicationFiles::privateConfigurationName(), templateBytes);

        SqlDatabaseSettings sql;
        sql.setSqlEnabled(sqlUsed);
        sql.sqlHost() = "db.test";
        sql.sqlDatabase() = "base";
        // The quote in the login shows that escaping is not limited to the password; the PHP run
        // at the end reads it back.
        sql.sqlLogin() = "o'neil";
        sql.sqlPassword() = password;
        sql.setCanCreateDatabase(true);
        PublicationSettings account;
        QString text;
        QString error;
        QVERIFY(PublicationFiles::privateConfiguration(workPath, sql, account, &text, &error));
        QVERIFY(text.contains(expectedHostLine));
        QVERIFY(text.contains(expectedPasswordLine));
        // The flag is a string, '1' or empty. It was set to true above, so the empty value comes
        // from SQL being off.
        QVERIFY(text.contains(sqlUsed ? "$reserved_sql_can_create_database='1';" : "$reserved_sql_can_create_database='';"));
        // The marker must be gone and is_pv_mail must appear in the text.
        QVERIFY(!text.contains("$PV-PHP-MAIL-FUNCTION"));
        QVERIFY(text.contains("is_pv_mail"));
        // The template ends with ?> and CRLF; both bytes of the line end go and nothing else. Text
        // after the closing tag would be sent to the browser as output.
        QVERIFY2(text.endsWith("?>"), "only the final line end is dropped");

        // Placed after the text comparisons, which do not need PHP.
        REQUIRE_TOOL("php");
        // The build puts an identifier in place of its marker before sending.
        text.replace("$TAMSOREL-SPECIAL_IDENTIFIER", "abc123");
        // The -l option checks the syntax without running the script, which is passed on standard
        // input.
        const TestTools::RunResult lint = TestTools::run("php", {"-l"}, text.toUtf8());
        QVERIFY2(lint.exitCode == 0, lint.out + lint.err);
        // PHP swallows a single line feed right after ?>, so the added one does not show in the
        // output. The second block sees the variables set by the first.
        const QString script = text + "\n<?php echo $reserved_sql_password, \"|\", $reserved_sql_login; ?>";
        const TestTools::RunResult run = TestTools::run("php", {}, script.toUtf8());
        // With SQL on, PHP must print the password exactly as typed, then |o'neil. With SQL off
        // both values are empty and the separator alone is left.
        QCOMPARE(QString::fromUtf8(run.out).trimmed(),
                 sqlUsed ? password + "|o'neil" : QString("|"));
    }

    void privateConfigurationKeepsUtf8AndShortFiles()
    {
        QTemporaryDir work;
        const QString workPath = work.path() + "/";
        SqlDatabaseSettings sql;
        PublicationSettings account;
        QString text;
        QString error;
        // The two bytes c3 a9 must come back as one character, é. Here the line end is a lone line
        // feed, so one byte is dropped instead of two.
        writeFile(workPath + PublicationFiles::privateConfigurationName(), "<?php // caf\xc3\xa9 ?>\n");
        QVERIFY(PublicationFiles::privateConfiguration(workPath, sql, account, &text, &error));
        QCOMPARE(text, QString::fromUtf8("<?php // caf\xc3\xa9 ?>"));
        // Two characters and no line end: cutting a fixed two bytes from the end would leave
        // nothing.
        writeFile(workPath + PublicationFiles::privateConfigurationName(), "ab");
        QVERIFY(PublicationFiles::privateConfiguration(workPath, sql, account, &text, &error));
        QCOMPARE(text, QString("ab"));
    }

    void missingPrivateConfigurationFails()
    {
        QTemporaryDir work;
        // Given a value beforehand, so the comparison below shows that a failure leaves the
        // caller's text alone.
        QString text = "unchanged";
        QString error;
        QVERIFY(!PublicationFiles::privateConfiguration(work.path() + "/", SqlDatabaseSettings(),
                                                        PublicationSettings(), &text, &error));
        QCOMPARE(text, QString("unchanged"));
        QVERIFY(error.contains("tamsorel_private/connexion.inc.php"));
    }

    void redirectPageBytes()
    {
        // Compared byte for byte, tabs and line feeds included, so a change to the page's layout
        // has to be repeated here.
        const QByteArray expected =
            "<!--generated by tamsorel-->\n<HTML>\n\t<HEAD>\n\t\t<title></title>\n"
            "\t\t<META HTTP-EQUIV='Refresh' CONTENT=\"0;URL=http://x.test/site1/\">\n"
            "\t</HEAD>\n\t<BODY></BODY>\n\t<NOFRAMES></NOFRAMES>\n</HTML>\n";
        QCOMPARE(RedirectPage::page("http://x.test/site1/"), expected);
    }

    void redirectAddressIsEscaped_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "http://x.test/site1/";
        // Unescaped, the double quote would end the CONTENT attribute and the rest would become
        // markup of its own.
        QTest::newRow("quote and angle") << "http://x.test/a\"><script>alert(1)</script>/";
        QTest::newRow("query") << "http://x.test/p?a=1&b='2'";
        QTest::newRow("non-ascii") << QString::fromUtf8("http://x.test/caf\xc3\xa9 site/");
    }
    void redirectAddressIsEscaped()
    {
        QFETCH(QString, address);
        const QByteArray page = RedirectPage::page(address);
        // The cast matters where char is signed: a byte such as 0xC3 would be negative there and
        // pass as less than 0x80.
        for (char c : page)
            QVERIFY(uchar(c) < 0x80);
        REQUIRE_TOOL(TestTools::python3());
        // Plays the browser's part: the parser lowers tag and attribute names and resolves
        // character references, then unquote undoes the percent encoding. The split stops after
        // the first URL=, so an address that contains the same text stays whole.
        const char *script =
            "import sys, html.parser, urllib.parse\n"
            "class P(html.parser.HTMLParser):\n"
            "    def handle_starttag(self, tag, attrs):\n"
            "        if tag == 'meta':\n"
            "            c = dict(attrs)['content']\n"
            "            sys.stdout.write(urllib.parse.unquote(c.split('URL=', 1)[1]))\n"
            "P().feed(sys.stdin.read())\n";
        const TestTools::RunResult run = TestTools::run(TestTools::python3(), {"-c", script}, page);
        // Getting the address back unchanged shows that both layers of escaping fit together, with
        // nothing escaped twice or left out.
        QCOMPARE(QString::fromUtf8(run.out), address);
    }

    void rootFileAndLogin()
    {
        QCOMPARE(RedirectPage::rootFilePath("/www", "index.html"), QString("/www/index.html"));
        QCOMPARE(RedirectPage::rootFilePath("/www/", "index.html"), QString("/www/index.html"));
        // An empty root gives a relative name; a leading slash would point to another folder.
        QCOMPARE(RedirectPage::rootFilePath("", "index.html"), QString("index.html"));
        // The first login takes the place of ($login), and the second stands in when the first is
        // empty. With ann and bob both given, ann is used.
        QCOMPARE(RedirectPage::withLogin("http://($login).h.test/", "", "bob"), QString("http://bob.h.test/"));
        QCOMPARE(RedirectPage::withLogin("http://($login).h.test/", "ann", "bob"), QString("http://ann.h.test/"));
    }

    void stateNamesFromFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << "a/b.html" << true;
        QTest::newRow("parent") << "a/../../b" << false;
        // Names in a state file are relative, so a leading slash is refused here, although
        // FtpNames::isSafeCommandPath accepts one.
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        // A final slash leaves the last component empty, so the name does not denote a file.
        QTest::newRow("trailing slash") << "old/" << false;
        QTest::newRow("line feed") << "a\nDELE b" << false;
        QTest::newRow("carriage return") << "a\rb" << false;
        // Put together from pieces because a string literal would end at the NUL and leave just
        // "a".
        QTest::newRow("nul") << QString("a") + QChar(0) + "b" << false;
        QTest::newRow("tab") << "a\tb" << false;
    }
    void stateNamesFromFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(PublisherStateFile::isSafeName(name), safe);
    }

    void projectIdOfStateFile()
    {
        // The id counts only below a synchro_status root. The same element under another root, or
        // text that is not XML, gives an empty string.
        QCOMPARE(PublisherStateFile::projectModificationId(
                     "<?xml version=\"1.0\"?><synchro_status><id_modification_project val=\"p7\"/></synchro_status>"),
                 QString("p7"));
        QCOMPARE(PublisherStateFile::projectModificationId("<other><id_modification_project val=\"p7\"/></other>"),
                 QString());
        QCOMPARE(PublisherStateFile::projectModificationId("not xml"), QString());
    }
};

QTEST_GUILESS_MAIN(TestPublicationFiles)
#include "test_publicationfiles.moc"
