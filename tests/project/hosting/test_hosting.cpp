/*
 * Checks how HostConfig reads the catalogue of hosting providers and how HostDefinition answers
 * for what an entry stores or leaves out. initTestCase() writes one catalogue to a temporary
 * folder and reads it into m_config, which the lookup tests then query without changing. The tests
 * of an unreadable file and of the shared instance work on their own objects and folders, so they
 * leave m_config as it was.
 */
#include "core/installation/InstallationData.h"
#include "project/hosting/HostConfig.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Children of "host_items" carry any tag; two definitions share a code.
const char *catalogueText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<host_config>\n"
    "  <host_items>\n"
    "    <provider>\n"
    "      <enabled val=\"true\"/>\n"
    "      <code val=\"alpha\"/>\n"
    "      <code_category val=\"fr,be\"/>\n"
    "      <display_name val=\"Alpha hosting\"/>\n"
    "      <url_root_publication_server val=\"ftp://ftp.alpha.test\"/>\n"
    "      <url_root_internet_adress val=\"http://($custom_path).alpha.test\"/>\n"
    "      <unknown_element val=\"ignored\"/>\n"
    "      <custom_fields>\n"
    "        <OBJECT><name val=\"Database\"/><key val=\"sql_database\"/></OBJECT>\n"
    "        <field><name val=\"Secret\"/><key val=\"sql_password\"/><is_password val=\"true\"/></field>\n"
    "      </custom_fields>\n"
    "      <dynamic_page_config>\n"
    "        <enabled val=\"true\"/>\n"
    "        <sql_enabled val=\"true\"/>\n"
    "        <sql_host val=\"sql.($login).test\"/>\n"
    "        <database_has_htaccess_protection val=\"false\"/>\n"
    "      </dynamic_page_config>\n"
    "    </provider>\n"
    "    <OBJECT>\n"
    "      <code val=\"alpha\"/>\n"
    "      <display_name val=\"Second alpha\"/>\n"
    "    </OBJECT>\n"
    "    <x>\n"
    "      <code val=\"beta\"/>\n"
    "      <url_root_publication_server val=\"beta.test\"/>\n"
    "      <ftp_login_composition val=\"($short_login)\"/>\n"
    "      <ftp_password_composition val=\"p-($password)\"/>\n"
    "      <web_site_root_filename val=\"home.php\"/>\n"
    "      <custom_path_validation val=\"[a-z]+\"/>\n"
    "      <host_support_media_streaming val=\"false\"/>\n"
    "      <enabled_enter_password val=\"false\"/>\n"
    "    </x>\n"
    "    <y>\n"
    "      <code val=\"\"/>\n"
    "      <display_name val=\"No code\"/>\n"
    "    </y>\n"
    "  </host_items>\n"
    "</host_config>\n";

// Creates the parent folders first, since one caller writes below products/ in an empty folder.
// The QFile closes on return, so the content is in the file when the caller reads it.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

} // namespace

class TestHosting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(writeFile(m_dir.filePath("host_config.xml"), catalogueText));
        QVERIFY(m_config.readFile(m_dir.filePath("host_config.xml")));
    }

    void readsEveryChildInOrder()
    {
        // The children of host_items are tagged provider, OBJECT, x and y, and all four count, the
        // one with an empty code too. Beta stores no enabled element, which reads as not enabled.
        const QList<HostDefinition> hosts = m_config.hosts();
        QCOMPARE(hosts.size(), 4);
        QCOMPARE(hosts.at(0).displayName(), QString("Alpha hosting"));
        QCOMPARE(hosts.at(1).displayName(), QString("Second alpha"));
        QCOMPARE(hosts.at(2).code(), QString("beta"));
        QCOMPARE(hosts.at(0).categories(), QStringList({"fr", "be"}));
        QVERIFY(hosts.at(0).isEnabled());
        QVERIFY(!hosts.at(2).isEnabled());
    }

    void firstMatchWins()
    {
        HostDefinition host;
        QVERIFY(m_config.findHost("alpha", &host));
        QCOMPARE(host.displayName(), QString("Alpha hosting"));
        QVERIFY(!m_config.findHost("Alpha", &host)); // case matters
        QCOMPARE(host.displayName(), QString("Alpha hosting")); // untouched on failure
        // An empty code is looked up like other codes and finds the entry that stores one.
        QVERIFY(m_config.findHost("", &host));
        QCOMPARE(host.displayName(), QString("No code"));
    }

    void defaultsAndStoredPatterns()
    {
        // Alpha leaves out the compositions, the root file name and the path validation, so its
        // values here are the defaults; beta stores its own for each.
        HostDefinition alpha, beta;
        QVERIFY(m_config.findHost("alpha", &alpha));
        QVERIFY(m_config.findHost("beta", &beta));

        QCOMPARE(alpha.ftpLoginComposition(), QString("($login)"));
        QCOMPARE(alpha.ftpPasswordComposition(), QString("($password)"));
        QCOMPARE(alpha.rootFileName(), QString("index.html"));
        QCOMPARE(alpha.customPathValidation(), QString("[A-Z|a-z|0-9|\\-|.]+"));
        QVERIFY(alpha.supportsMediaStreaming());
        QVERIFY(alpha.isPasswordEntryEnabled());
        // Alpha's internet address contains ($custom_path) and beta stores no such address. Beta's
        // validation pattern alone does not make it use a custom path.
        QVERIFY(alpha.usesCustomPath());
        QCOMPARE(alpha.ftpPort(), 21);

        QCOMPARE(beta.ftpLoginComposition(), QString("($short_login)"));
        QCOMPARE(beta.ftpPasswordComposition(), QString("p-($password)"));
        QCOMPARE(beta.rootFileName(), QString("home.php"));
        QCOMPARE(beta.customPathValidation(), QString("[a-z]+"));
        QVERIFY(!beta.supportsMediaStreaming());
        QVERIFY(!beta.isPasswordEntryEnabled());
        QVERIFY(!beta.usesCustomPath());
    }

    void customFields()
    {
        HostDefinition alpha;
        QVERIFY(m_config.findHost("alpha", &alpha));
        QCOMPARE(alpha.customFieldCount(), 2);
        bool found = false;
        // Fields are found by their key, not by the displayed name. One of the two is tagged
        // OBJECT and the other field, and both are counted.
        const HostCustomField secret = alpha.customField("sql_password", &found);
        QVERIFY(found);
        QCOMPARE(secret.name(), QString("Secret"));
        QVERIFY(secret.isPassword());
        QVERIFY(alpha.hasCustomField("sql_database"));
        QVERIFY(!alpha.hasCustomField("sql_host"));
        // sql_host is an element of dynamic_page_config, not a custom field. A failed lookup
        // returns a field with an empty key and sets the flag back to false.
        QVERIFY(alpha.customField("sql_host", &found).key().isEmpty());
        QVERIFY(!found);
        // The placeholder comes back as stored; nothing has filled in the login.
        QCOMPARE(alpha.dynamicPageConfig().sqlHost(), QString("sql.($login).test"));
    }

    void findByServer_data()
    {
        QTest::addColumn<QString>("server");
        // An empty code means that no host may be found.
        QTest::addColumn<QString>("code");
        QTest::newRow("prefix stored, bare asked") << "ftp.alpha.test" << "alpha";
        QTest::newRow("no prefix stored") << "beta.test" << "beta";
        QTest::newRow("prefix asked does not match") << "ftp://ftp.alpha.test" << "";
        QTest::newRow("unknown") << "other.test" << "";
    }
    void findByServer()
    {
        QFETCH(QString, server);
        QFETCH(QString, code);
        HostDefinition host;
        QCOMPARE(m_config.findHostByServer(server, &host), !code.isEmpty());
        if (!code.isEmpty())
            QCOMPARE(host.code(), code);
    }

    void htaccessProtection_data()
    {
        QTest::addColumn<bool>("sqlEnabled");
        QTest::addColumn<bool>("protection");
        QTest::addColumn<bool>("expected");
        // The protection flag counts only while the database is enabled, so one of the four
        // combinations gives true.
        QTest::newRow("sql off, protection on") << false << true << false;
        QTest::newRow("sql off, protection off") << false << false << false;
        QTest::newRow("sql on, protection on") << true << true << true;
        QTest::newRow("sql on, protection off") << true << false << false;
    }
    void htaccessProtection()
    {
        QFETCH(bool, sqlEnabled);
        QFETCH(bool, protection);
        QFETCH(bool, expected);
        SqlDatabaseSettings settings;
        settings.setSqlEnabled(sqlEnabled);
        settings.setHtaccessProtection(protection);
        QCOMPARE(settings.hasHtaccessProtection(), expected);
    }

    void unreadableCatalogueIsEmpty_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Empty content means that the test writes no file at all.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("malformed") << QByteArray("<host_config><host_items><a>");
    }
    void unreadableCatalogueIsEmpty()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath("host_config.xml");
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));
        HostConfig config;
        // A good catalogue is read first, so that the failed read has to empty the four hosts
        // already held. The search for an empty code would succeed if they were still there.
        QVERIFY(config.readFile(m_dir.filePath("host_config.xml")));
        QVERIFY(!config.readFile(path));
        QVERIFY(config.hosts().isEmpty());
        QVERIFY(!config.findHost(""));
    }

    void instanceReadsInstallationFileOnce()
    {
        QTemporaryDir root;
        QVERIFY(writeFile(root.filePath("products/host_config.xml"), catalogueText));
        // The root has to be set before the call to instance() that reads the file. Once the file
        // is removed, the four hosts can come only from memory.
        InstallationData::setDataRoot(root.path());
        QCOMPARE(HostConfig::instance().hosts().size(), 4);
        QVERIFY(QFile::remove(root.filePath("products/host_config.xml")));
        QCOMPARE(HostConfig::instance().hosts().size(), 4);
    }

private:
    QTemporaryDir m_dir;
    HostConfig m_config;
};

QTEST_GUILESS_MAIN(TestHosting)
#include "test_hosting.moc"
