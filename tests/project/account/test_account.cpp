/*
 * Checks the publication account of a site: its defaults, the kind of access derived from its host
 * code, the filling of placeholders in patterns, the reading of older database entries, and the
 * stored file. A small catalogue of hosts is written to a temporary folder and loaded once before
 * the tests, which then pass it by pointer to the calls that look up a host. Each test builds its
 * own settings, so the folder and the catalogue are the shared state. The storage test writes an
 * account, inspects the raw text and loads it into a fresh object, which shows both what is on
 * disk and what survives the trip.
 */
#include "core/crypto/PrivateXmlFile.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each entry serves one case of the access test: a scheme in capitals, an absolute folder, a
// member code with an https address, and a similar code with an ftp address.
const char *catalogueText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<host_config><host_items>\n"
    "  <p><code val=\"ftphost\"/><url_root_publication_server val=\"FTP://ftp.host.test\"/></p>\n"
    "  <p><code val=\"localhost\"/><url_root_publication_server val=\"/srv/www\"/></p>\n"
    "  <p><code val=\"apple_dot_mac\"/><url_root_publication_server val=\"https://idisk.test\"/></p>\n"
    "  <p><code val=\"apple_ftp\"/><url_root_publication_server val=\"ftp://x.test\"/></p>\n"
    "</host_items></host_config>\n";

PublicationSettings account(const QString &code, const QString &login = QString())
{
    PublicationSettings settings;
    settings.setHostCode(code);
    settings.ftpSettings().setLogin(login);
    return settings;
}

} // namespace

class TestAccount : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // If a check fails in initTestCase, Qt Test runs none of the test functions, so they can
        // count on a loaded catalogue.
        QVERIFY(m_dir.isValid());
        QFile file(m_dir.filePath("host_config.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(catalogueText);
        // Closing flushes the buffered text to disk before the catalogue opens the file by name.
        file.close();
        QVERIFY(m_config.readFile(file.fileName()));
    }

    void defaults()
    {
        PublicationSettings settings;
        QVERIFY(!settings.hasHostCode());
        // Without a host code the account is treated as an FTP one, the same kind as for a custom
        // host.
        QCOMPARE(settings.accessKind(&m_config), 2);
        QCOMPARE(settings.siteCount(), 1);
        QVERIFY(!settings.isMultisiteEnabled());
        QCOMPARE(settings.extendedSitePath(), QString("pavoline"));
        QCOMPARE(settings.mailEncoding(), QString("utf8"));
        QCOMPARE(settings.sqlSettings().port(), QString("3306"));
        QCOMPARE(settings.ftpSettings().port(), 21);
        QVERIFY(settings.ftpSettings().isPassiveMode());
        // The text is kept while the option is off but reported as empty; turning the option on
        // brings it back without setting it again.
        settings.setCustomMailFunctionText("mail();");
        QVERIFY(settings.customMailFunction().isEmpty());
        settings.setUseCustomMailFunction(true);
        QCOMPARE(settings.customMailFunction(), QString("mail();"));
    }

    // The kinds seen here are 0 for a local folder, 1 for a member space, 2 for FTP and -1 for a
    // host that is not in the catalogue.
    void accessKind_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("predefined");
        QTest::newRow("none") << "" << 2 << false;
        QTest::newRow("custom") << "custom" << 2 << false;
        QTest::newRow("ftp scheme, any case") << "ftphost" << 2 << true;
        QTest::newRow("local folder") << "localhost" << 0 << true;
        QTest::newRow("member space") << "apple_dot_mac" << 1 << true;
        // The address decides before the code does: an ftp scheme gives 2 here, while the https
        // address of the previous row gives 1.
        QTest::newRow("member code irrelevant with ftp") << "apple_ftp" << 2 << true;
        // Predefined means a code that is neither empty nor "custom". It does not promise that the
        // catalogue knows the host, so here it is true together with kind -1.
        QTest::newRow("unknown") << "gone" << -1 << true;
        // Codes are matched with case, unlike the scheme of the address.
        QTest::newRow("case differs") << "FTPHOST" << -1 << true;
    }
    void accessKind()
    {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(bool, predefined);
        const PublicationSettings settings = account(code);
        QCOMPARE(settings.accessKind(&m_config), kind);
        QCOMPARE(settings.hasPredefinedHost(), predefined);
        QCOMPARE(settings.isCustomHost(), code == "custom");
    }

    void expand_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("login") << "ftphost" << "bob@mail.test" << "u=($login)" << "u=bob@mail.test";
        // This placeholder takes the internet address, which expand() below sets to "my-site".
        QTest::newRow("custom path") << "ftphost" << "bob" << "http://($custom_path)/" << "http://my-site/";
        QTest::newRow("password") << "custom" << "bob" << "($password)" << "s3cret";
        // Each at sign becomes a dot, not just the first one.
        QTest::newRow("dots, several at") << "ftphost" << "a@b@c" << "($login_replacing_arroba_by_dot)" << "a.b.c";
        QTest::newRow("sql fields") << "ftphost" << "bob"
                                    << "($sql_host)|($sql_database)|($sql_login)|($sql_password)"
                                    << "db.test|base|dbuser|dbpass";
        // The short login ends before the last at sign, so "a@b@c" gives "a@b". An at sign in
        // first place does not cut, since nothing would be left: "@bob" stays whole.
        QTest::newRow("short login, one at") << "ftphost" << "bob@mail.test" << "($short_login)" << "bob";
        QTest::newRow("short login, leading at") << "ftphost" << "@bob" << "($short_login)" << "@bob";
        QTest::newRow("short login, last at") << "ftphost" << "a@b@c" << "($short_login)" << "a@b";
        QTest::newRow("short login, no at") << "ftphost" << "bob" << "($short_login)" << "bob";
        QTest::newRow("no placeholder, known") << "ftphost" << "bob" << "plain" << "plain";
        QTest::newRow("no placeholder, custom") << "custom" << "bob" << "plain" << "plain";
        // Placeholder names are matched with case; a name that is not recognised stays in the text
        // as written, while known ones beside it are still filled.
        QTest::newRow("capitals left") << "ftphost" << "bob" << "($LOGIN)($Login)" << "($LOGIN)($Login)";
        QTest::newRow("unknown name left") << "ftphost" << "bob" << "($other)($login)" << "($other)bob";
        // A host missing from the catalogue gives an empty result even for a pattern without
        // placeholders. A custom host, also absent from the catalogue, does not.
        QTest::newRow("unknown host") << "gone" << "bob" << "plain" << "";
        QTest::newRow("unknown host, placeholder") << "gone" << "bob" << "($login)" << "";
        // A value holding a placeholder name is inserted as it stands.
        QTest::newRow("value not expanded again") << "ftphost" << "($password)" << "($login)" << "($password)";
    }
    void expand()
    {
        QFETCH(QString, code);
        QFETCH(QString, login);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        // Fields other than host code and login are the same for each row, which is where values
        // such as "s3cret" and "db.test" come from.
        PublicationSettings settings = account(code, login);
        settings.ftpSettings().setPassword("s3cret");
        settings.setInternetAddress("my-site");
        settings.sqlSettings().setHost("db.test");
        settings.sqlSettings().setDatabase("base");
        settings.sqlSettings().setLogin("dbuser");
        settings.sqlSettings().setPassword("dbpass");
        QCOMPARE(settings.expand(pattern, &m_config), expected);
    }

    // Older files kept database values as numbered entries. For most hosts 0 to 3 stand for host,
    // login, password and database; for "wanadoo" entry 0 is the database and entry 1 is ignored.
    // The lower-case letters in the expected lists are values left from sql_settings.
    void legacySqlFields_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<QStringList>("expected"); // host, login, password, database
        QTest::newRow("wanadoo, digit 0") << "wanadoo" << "<e key=\"custom_sql_0\" val=\"A\"/>"
                                          << QStringList{"h", "l", "p", "A"};
        QTest::newRow("other, digit 0") << "free" << "<e key=\"custom_sql_0\" val=\"A\"/>"
                                        << QStringList{"A", "l", "p", "d"};
        QTest::newRow("other, all") << "free"
                                    << "<e key=\"custom_sql_0\" val=\"H\"/><e key=\"custom_sql_1\" val=\"L\"/>"
                                       "<e key=\"custom_sql_2\" val=\"P\"/><e key=\"custom_sql_3\" val=\"D\"/>"
                                    << QStringList{"H", "L", "P", "D"};
        // An empty entry must not wipe a login that is already known.
        QTest::newRow("empty entry keeps field") << "free" << "<e key=\"custom_sql_1\" val=\"\"/>"
                                                 << QStringList{"h", "l", "p", "d"};
        QTest::newRow("wanadoo ignores others") << "wanadoo" << "<e key=\"custom_sql_1\" val=\"X\"/>"
                                                << QStringList{"h", "l", "p", "d"};
    }
    void legacySqlFields()
    {
        QFETCH(QString, code);
        QFETCH(QString, entries);
        QFETCH(QStringList, expected);
        // Both sources are present in one document, so the test shows which of them wins. The form
        // of arg() with two strings replaces both markers in one pass, so a percent sign inside
        // the entries would not be taken for a marker.
        const QString xml = QString("<dump><host_code val=\"%1\"/>"
                                    "<sql_settings><host val=\"h\"/><login val=\"l\"/>"
                                    "<password val=\"p\"/><database val=\"d\"/></sql_settings>"
                                    "<custom_fields_values>%2</custom_fields_values></dump>")
                                .arg(code, entries);
        PublicationSettings settings;
        QVERIFY(settings.fromXml(xml, "dump"));
        const SqlServerSettings &sql = settings.sqlSettings();
        QCOMPARE(QStringList({sql.host(), sql.login(), sql.password(), sql.database()}), expected);
        // The old entries are read but not written again: their values live on in the ordinary
        // database fields.
        QVERIFY(!settings.toXml("dump").contains("custom_fields_values"));
    }

    void storedFormRoundTripsWithoutPlainPasswords()
    {
        PublicationSettings settings = account("custom", "bob");
        settings.ftpSettings().setPassword("ftp-PlainSecret");
        settings.sqlSettings().setPassword("sql-PlainSecret");
        // The default port is 3306, so an empty one shows whether reading keeps a stored empty
        // value or falls back to the default.
        settings.sqlSettings().setPort(QString());
        // These values differ from the defaults where the defaults test names one (one site,
        // multisite off), so a field lost on the way is noticed.
        settings.setSiteCount(3);
        settings.setMultisiteEnabled(true);
        settings.setPublicationType(1);
        settings.setLocalPath("/tmp/out");
        const QString path = m_dir.filePath("account.xml");
        QVERIFY(savePrivateXmlFile(settings, path, "custom_connexion_settings"));
        // Qt reports the rights of the file's owner and of the current user separately, so a file
        // readable and writable by its owner carries four flags here.
        QCOMPARE(QFile::permissions(path), // 0600: nobody but the owner
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Both passwords contain this word, so one search covers them, and the next check expects
        // two encrypted values.
        QVERIFY(!text.contains("PlainSecret"));
        QCOMPARE(text.count("encrypted=\"true\""), 2);
        const QStringList order{"host_code", "extended_site_path", "nb_sites", "enabled_multisite",
                                "type_publication", "local_path", "ftp_settings", "internet_adress",
                                "sql_settings", "use_custom_mail_function", "custom_mail_function",
                                "encoding_mail"};
        // Starting at -1 lets an element at position 0 pass. A missing element also gives -1 and
        // so fails the same test as one out of order.
        qsizetype last = -1;
        for (const QString &name : order) {
            const qsizetype at = text.indexOf("<" + name.toLatin1());
            QVERIFY2(at > last, qPrintable(name));
            last = at;
        }

        PublicationSettings read;
        // Loaded into a new object, so the values compared below come from the file and not from
        // memory.
        QVERIFY(read.loadFile(path, "custom_connexion_settings"));
        QCOMPARE(read.ftpSettings().password(), QString("ftp-PlainSecret"));
        QCOMPARE(read.sqlSettings().password(), QString("sql-PlainSecret"));
        QCOMPARE(read.sqlSettings().port(), QString());
        QCOMPARE(read.siteCount(), 3);
        QVERIFY(read.isMultisiteEnabled());
        QCOMPARE(read.publicationType(), 1);
        QCOMPARE(read.localPath(), QString("/tmp/out"));
        // Compares the settings as a whole, in addition to the fields checked one by one.
        QVERIFY(read.isEqual(settings));
    }

private:
    // Removes its folder and the files in it when the test object is destroyed.
    QTemporaryDir m_dir;
    // Filled once in initTestCase; the tests then use it for lookups.
    HostConfig m_config;
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAccount)
#include "test_account.moc"
