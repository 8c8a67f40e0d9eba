/*
 * Drives the provider chooser, the advanced properties dialog and the account properties dialog by
 * filling their widgets and calling their slots, then checks what they accept, store and show. A
 * small host catalogue is written to a temporary folder and read once at the start; the chooser
 * and the account dialogs then work from it by pointer, so it has to be loaded before any of them.
 * Tests of the account dialog build settings, construct the dialog, refresh it, edit its form,
 * then call storeSettings() or accept(). Where a refusal is expected, a ScriptedAnswerer created
 * before the dialog records the messages asked.
 */
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/account/UIChooseHost.h"
#include "publishing/account/UIWebSiteAdvancedProperties.h"
#include "publishing/account/UIWebSiteProperties.h"
#include "FileFixture.h"
#include "ScriptedAnswerer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using FileFixture::writeFile;

// Each entry brings its own case: zeta has two countries, a login pattern and forbidden lists with
// empty entries; alpha is for "all" countries, has an escaped ampersand and forbids the arroba;
// nocat has an empty category; off is disabled and alone in "de", so "de" must not appear among
// the countries; apple_dot_mac is enabled in "fr" but is expected in no list.
const char *catalogueText =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<host_config><host_items>\n"
    "  <p><enabled val=\"true\"/><code val=\"zeta\"/><code_category val=\"fr,ca\"/><display_name val=\"Zeta hosting\"/>\n"
    "    <url_root_publication_server val=\"ftp://ftp.zeta.test\"/>\n"
    "    <url_root_internet_adress val=\"http://($custom_path).zeta.test\"/>\n"
    "    <identifier_validation val=\"[a-z@.]+[0-9]*\"/><sample_identifier val=\"bob42\"/>\n"
    "    <forbidden_login_suffixe val=\"@zeta.test;;\"/><forbidden_adress_pattern val=\"www;\"/>\n"
    "    <arroba_is_forbidden_in_ftp_login val=\"false\"/></p>\n"
    "  <p><enabled val=\"true\"/><code val=\"alpha\"/><code_category val=\"all\"/><display_name val=\"Alpha &amp; co\"/>\n"
    "    <url_root_publication_server val=\"ftp://ftp.alpha.test\"/>\n"
    "    <url_root_internet_adress val=\"http://alpha.test/($login)\"/>\n"
    "    <arroba_is_forbidden_in_ftp_login val=\"true\"/></p>\n"
    "  <p><enabled val=\"true\"/><code val=\"nocat\"/><code_category val=\"\"/><display_name val=\"No category\"/></p>\n"
    "  <p><enabled val=\"false\"/><code val=\"off\"/><code_category val=\"de\"/><display_name val=\"Disabled\"/></p>\n"
    "  <p><enabled val=\"true\"/><code val=\"apple_dot_mac\"/><code_category val=\"fr\"/><display_name val=\"Disk\"/></p>\n"
    "</host_items></host_config>\n";

// Reads the codes behind the items, not the texts shown. An item without data gives an empty
// string, the same as the empty category.
QStringList comboData(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemData(i).toString();
    return out;
}

// Row 0 is included, so callers drop the chooser's first row, which is no provider, with mid(1).
QStringList comboTexts(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class TestAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    // When a check fails here, QtTest runs none of the test functions, so they can rely on the
    // folder and the catalogue.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeFile(m_dir.filePath("host_config.xml"), catalogueText);
        QVERIFY(m_catalogue.readFile(m_dir.filePath("host_config.xml")));
    }

    // The provider counts include row 0, which stands for no choice: 3 means that row, alpha and
    // zeta.
    void providerChooserLists()
    {
        UIChooseHost chooser(nullptr, QString(), &m_catalogue);
        // Countries in the order of first use; "all" is the first item's.
        QCOMPARE(comboData(chooser.countries()), QStringList({"all", "fr", "ca", ""}));
        // Default country "ca" (the interface is not French): its hosts and "all" hosts.
        QCOMPARE(chooser.providers()->count(), 3);
        // Rows follow the display names, not the catalogue, where zeta comes first; the name's
        // &amp; entity has become a plain ampersand.
        QCOMPARE(chooser.providers()->itemText(1), QString("Alpha & co"));
        QCOMPARE(chooser.providers()->itemText(2), QString("Zeta hosting"));
        // Row 0 is current in a new chooser, so there is nothing to confirm yet.
        QVERIFY(!chooser.isOkEnabled());

        // The slot is found by its name and argument type at run time: renaming it still compiles,
        // but the call then does nothing except warn.
        QMetaObject::invokeMethod(&chooser, "onChangeCountries", Q_ARG(QString, "fr"));
        QCOMPARE(comboTexts(chooser.providers()).mid(1), QStringList({"Alpha & co", "Zeta hosting"}));
        // The empty category lists the "all" host and nothing else; even nocat, whose own category
        // is empty, stays out.
        QMetaObject::invokeMethod(&chooser, "onChangeCountries", Q_ARG(QString, ""));
        QCOMPARE(comboTexts(chooser.providers()).mid(1), QStringList({"Alpha & co"}));
        // Choosing "all" lifts the country filter, yet nocat, the disabled host and apple_dot_mac
        // are still left out.
        QMetaObject::invokeMethod(&chooser, "onChangeCountries", Q_ARG(QString, "all"));
        QCOMPARE(comboTexts(chooser.providers()).mid(1), QStringList({"Alpha & co", "Zeta hosting"}));
    }

    // Each block makes a new chooser, so that no choice carries over to the next case: a provider,
    // the manual way, then a cancelled dialog.
    void providerChooserResult()
    {
        {
            UIChooseHost chooser(nullptr, QString(), &m_catalogue);
            // Row 2 is zeta under the default country "ca", as the list test establishes.
            QMetaObject::invokeMethod(&chooser, "onChangeProviders", Q_ARG(int, 2));
            QVERIFY(chooser.isOkEnabled());
            QMetaObject::invokeMethod(&chooser, "onChangeProviders", Q_ARG(int, 0));
            QVERIFY(!chooser.isOkEnabled());
            // Going back to row 0 disables OK but does not erase the earlier choice: accept(),
            // called directly here, still gives zeta.
            chooser.accept();
            QCOMPARE(chooser.selectedHostCode(), QString("zeta"));
        }
        {
            UIChooseHost chooser(nullptr, QString(), &m_catalogue);
            chooser.manualBox()->setChecked(true);
            // setChecked() does not emit clicked(), so the signal is emitted by hand to run what
            // the dialog ties to a real click.
            emit chooser.manualBox()->clicked(true);
            QVERIFY(chooser.manualBox()->isChecked());
            QVERIFY(!chooser.automaticBox()->isChecked());
            QVERIFY(chooser.isOkEnabled());
            chooser.accept();
            QCOMPARE(chooser.selectedHostCode(), QString("custom"));
        }
        {
            UIChooseHost chooser(nullptr, QString(), &m_catalogue);
            QMetaObject::invokeMethod(&chooser, "onChangeProviders", Q_ARG(int, 1));
            chooser.reject();
            // A cancelled chooser gives a null string, not merely an empty one, although row 1 had
            // been chosen before.
            QVERIFY(chooser.selectedHostCode().isNull());
        }
    }

    // The rows use the test's own folder as a path known to exist.
    void advancedProperties_data()
    {
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("stored");
        const QString existing = m_dir.path();
        // With /tmp/d as the folder, "  /tmp/d//sub/..//" loses its leading blanks, its doubled
        // separators and the "sub/.." pair, and is stored as /tmp/d/. The folder sub need not
        // exist.
        QTest::newRow("doubled separators") << true << "  " + existing + "//sub/..//" << true << existing + "/";
        QTest::newRow("empty refused") << true << "" << false << "";
        QTest::newRow("missing refused") << true << existing + "/missing" << false << existing + "/missing";
        QTest::newRow("root refused") << true << "/" << false << "/";
        // A path that is not local is not looked up on this disk, but it is still tidied and given
        // its final separator.
        QTest::newRow("not local: anything") << false << "/no/such//place" << true << "/no/such/place/";
        // An empty path stays empty here; adding the final separator would turn it into the root.
        QTest::newRow("not local: empty") << false << "" << true << "";
    }
    void advancedProperties()
    {
        QFETCH(bool, local);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, stored);
        ScriptedAnswerer answers;
        // The second argument is the publication type: 1 for a local folder, 0 otherwise.
        UIWebSiteAdvancedProperties dialog(nullptr, local ? 1 : 0, typed);
        QCOMPARE(dialog.isLocalPublication(), local);
        dialog.accept();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        // A refusal asks exactly one message and an acceptance asks none.
        QCOMPARE(answers.asked().size(), accepted ? 0 : 1);
        // After a refusal the path must still read as typed, so those rows are compared with
        // "typed" and their "stored" value is not used.
        if (accepted)
            QCOMPARE(dialog.localPath(), stored);
        else
            QCOMPARE(dialog.localPath(), typed);
    }

    // The message column holds the exact text expected and is read for refused rows alone.
    void storeSettingsChecks_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("imposed");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("custom ok") << "custom" << "bob" << "http://x.test/" << true << "";
        QTest::newRow("custom, scheme only") << "custom" << "bob" << "http://" << false
                                             << "The Internet address http:// is incomplete: enter the whole address "
                                                "of the site, such as http://www.example.com";
        QTest::newRow("custom, no host") << "custom" << "bob" << "https:///site" << false
                                         << "The Internet address https:///site is incomplete: enter the whole address "
                                            "of the site, such as http://www.example.com";
        // Two blanks count as an empty login, because the login is trimmed before it is checked.
        QTest::newRow("custom empty login") << "custom" << "  " << "http://x.test" << false
                                            << "validation:Field can't be empty";
        // "Bob!" fails [a-z@.]+[0-9]* on its capital and on its exclamation mark; the message then
        // quotes the host's sample identifier.
        QTest::newRow("sample in message") << "zeta" << "Bob!" << "mysite" << false << "login is not valid sample=bob42";
        // This login satisfies the pattern, which allows @ and dots, so the suffix list is what
        // refuses it. Splitting "@zeta.test;;" leaves empty entries, and since every login ends
        // with an empty text, they must be skipped or "bob42" would be refused too.
        QTest::newRow("forbidden suffix, empty entries skipped") << "zeta" << "bob@zeta.test" << "mysite" << false
                                                                 << "login is not valid, can't be terminated by @zeta.test";
        QTest::newRow("zeta ok") << "zeta" << "bob42" << "mysite" << true << "";
        // The forbidden text is looked for anywhere in the address: "mywww" does not begin with
        // www and is still refused.
        QTest::newRow("forbidden address") << "zeta" << "bob" << "mywww" << false << "adress is not valid, can't contains www";
        QTest::newRow("arroba") << "alpha" << "a@b" << "" << false << "arroba is forbidden in login";
    }
    void storeSettingsChecks()
    {
        QFETCH(QString, host);
        QFETCH(QString, login);
        QFETCH(QString, imposed);
        QFETCH(bool, stored);
        QFETCH(QString, message);
        ScriptedAnswerer answers;
        PublicationSettings settings;
        settings.setHostCode(host);
        // The FTP host is filled in beforehand because no row is about it.
        settings.ftpSettings().setHost("ftp.x.test");
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.setDataFolder(m_dir.path() + "/");
        // refresh() loads the form from the settings, so the fields are typed into after it.
        dialog.refresh();
        dialog.form().leGeneralManualLogin->setText(login);
        dialog.form().leGeneralManualImposedUrl->setText(imposed);
        QCOMPARE(dialog.storeSettings(), stored);
        if (stored) {
            QCOMPARE(answers.asked().size(), 0);
            QCOMPARE(dialog.settings().ftpSettings().login(), login.trimmed());
            // The settings given had no stamp set by this test: a successful store is expected to
            // leave one.
            QVERIFY(!dialog.settings().dynamicPageStamp().isEmpty());
        } else {
            QCOMPARE(answers.asked().size(), 1);
            QCOMPARE(answers.asked().first().text, message);
            // A refused form leaves the copy as it was.
            QCOMPARE(dialog.settings().ftpSettings().login(), settings.ftpSettings().login());
        }
    }

    // Checks the form in which typed values are stored, first with values that need tidying, then
    // with values that come out empty.
    void storedFieldForms()
    {
        ScriptedAnswerer answers;
        PublicationSettings settings;
        settings.setHostCode("custom");
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.setDataFolder(m_dir.path() + "/");
        dialog.refresh();
        const UIWebSitePropertiesForm &f = dialog.form();
        // Blanks, scheme and final slash are dropped and the case is lowered, giving
        // ftp.example.test.
        f.leGeneralManualHost->setText("  FTP://Ftp.Example.TEST/ ");
        // Port 0 is not refused: it is stored as 21, the standard FTP port.
        f.leGeneralManualHostPort->setText("0");
        f.leGeneralManualLogin->setText(" bob ");
        // Blanks around the login are dropped, but those of the password are part of it and must
        // survive.
        f.leGeneralManualPassword->setText(" pass word ");
        f.leGeneralManualRemoteFolder->setText("www");
        f.leGeneralManualImposedUrl->setText("http://example.test/");
        // The database port is kept as text, yet passes through a number: " 003306 " becomes
        // "3306".
        f.leDBPort->setText(" 003306 ");
        QVERIFY(dialog.storeSettings());
        const PublicationSettings s = dialog.settings();
        QCOMPARE(s.ftpSettings().host(), QString("ftp.example.test"));
        QCOMPARE(s.ftpSettings().port(), 21);
        QCOMPARE(s.ftpSettings().login(), QString("bob"));
        QCOMPARE(s.ftpSettings().password(), QString(" pass word "));
        QCOMPARE(s.ftpSettings().path(), QString("/www/"));
        QCOMPARE(s.internetAddress(), QString("http://example.test"));
        QCOMPARE(s.sqlSettings().port(), QString("3306"));
        // Both values are accepted and stored as empty: the root folder adds no path, and a port
        // that is no number counts as none given.
        f.leGeneralManualRemoteFolder->setText("/");
        f.leDBPort->setText("abc");
        QVERIFY(dialog.storeSettings());
        QCOMPARE(dialog.settings().ftpSettings().path(), QString());
        QCOMPARE(dialog.settings().sqlSettings().port(), QString());
    }

    // Host, login and address are all valid, so the multisite path, which climbs above its
    // starting folder, is the one reason left for the refusal.
    void unsafeMultisitePathRefused()
    {
        ScriptedAnswerer answers;
        PublicationSettings settings;
        settings.setHostCode("custom");
        settings.ftpSettings().setHost("h");
        settings.ftpSettings().setLogin("bob");
        settings.setInternetAddress("http://h.test");
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.setDataFolder(m_dir.path() + "/");
        dialog.refresh();
        dialog.form().gbMultisiteEnabled->setChecked(true);
        dialog.form().leMultisitePath->setText("../other");
        QVERIFY(!dialog.storeSettings());
        QCOMPARE(answers.asked().size(), 1);
    }

    // storeSettings() alone must never rename the account's folder; an accepted accept() does. The
    // data folder is the test's own, since its content is moved.
    void accountFolderRenamedOnlyOnAcceptance()
    {
        ScriptedAnswerer answers;
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkpath("old/sites"));
        PublicationSettings settings;
        settings.setHostCode("custom");
        settings.ftpSettings().setHost("h");
        settings.ftpSettings().setLogin("bob");
        settings.setInternetAddress("http://h.test");
        UIWebSiteProperties dialog(nullptr, "old", settings, &m_catalogue);
        dialog.setDataFolder(data.path() + "/");
        dialog.refresh();
        dialog.form().leWebSpaceName->setText("new");
        QVERIFY(dialog.storeSettings()); // a test or a folder search: nothing moves
        QVERIFY(QFileInfo::exists(data.path() + "/old/sites"));
        // An empty login makes the next accept() fail its checks while the new name is already in
        // the form.
        dialog.form().leGeneralManualLogin->clear();
        dialog.accept(); // refused: still nothing moves
        QVERIFY(QFileInfo::exists(data.path() + "/old/sites"));
        dialog.form().leGeneralManualLogin->setText("bob");
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(QFileInfo::exists(data.path() + "/new/sites"));
        // The old folder must be gone: the content is moved, not copied.
        QVERIFY(!QFileInfo::exists(data.path() + "/old"));
        QCOMPARE(dialog.accountName(), QString("new"));
    }

    // The account shows the profile's name as typed; renaming it moves the
    // profile to the folder made safe from the new name.
    void accountNameKeptAsTyped()
    {
        ScriptedAnswerer answers;
        QTemporaryDir data;
        // In the folder's name the apostrophe is written %27, while the accented letter and the
        // space stay as they are.
        QVERIFY(QDir(data.path()).mkpath(QString::fromUtf8("Émilie%27s Bakery/sites")));
        PublicationSettings settings;
        settings.setHostCode("custom");
        settings.ftpSettings().setHost("h");
        settings.ftpSettings().setLogin("bob");
        settings.setInternetAddress("http://h.test");
        {
            UIWebSiteProperties dialog(nullptr, QString::fromUtf8("Émilie%27s Bakery"), settings, &m_catalogue);
            dialog.setDataFolder(data.path() + "/");
            dialog.refresh();
            QCOMPARE(dialog.form().leWebSpaceName->text(), QString::fromUtf8("Émilie's Bakery"));
            // The field shows the readable name, whereas webSpaceName() gives the folder's form.
            QCOMPARE(dialog.webSpaceName(), QString::fromUtf8("Émilie%27s Bakery"));
            // Accepting an untouched name must lead back to the same folder, so reading and
            // writing the name have to be exact inverses.
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(QFileInfo::exists(data.path() + QString::fromUtf8("/Émilie%27s Bakery/sites")));
        }
        UIWebSiteProperties dialog(nullptr, QString::fromUtf8("Émilie%27s Bakery"), settings, &m_catalogue);
        dialog.setDataFolder(data.path() + "/");
        dialog.refresh();
        // Ctrl+A selects the old name so that the typing replaces it. Key events follow the path
        // of real typing, which setText() does not: it skips validators and does not emit
        // textEdited().
        QTest::keyClick(dialog.form().leWebSpaceName, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.form().leWebSpaceName, "Smith & Sons");
        QCOMPARE(dialog.form().leWebSpaceName->text(), QString("Smith & Sons"));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The ampersand has the code 26 in hexadecimal, hence %26; the spaces are kept.
        QCOMPARE(dialog.webSpaceName(), QString("Smith %26 Sons"));
        QVERIFY(QFileInfo::exists(data.path() + "/Smith %26 Sons/sites"));
        QCOMPARE(answers.asked().size(), 0);
    }

    void refreshShowsWhatTheHostAsks()
    {
        PublicationSettings settings;
        settings.setHostCode("zeta");
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.refresh();
        const UIWebSitePropertiesForm &f = dialog.form();
        // The dialog is never shown, so isVisible() would be false for every field; isVisibleTo()
        // tells whether a field would appear with the dialog.
        QVERIFY(!f.leGeneralManualHost->isVisibleTo(&dialog));
        QVERIFY(f.leGeneralManualImposedUrl->isVisibleTo(&dialog));
        // An index of -1 means that the page is not among the tabs at all, rather than disabled.
        QCOMPARE(f.twProperties->indexOf(f.wDB), -1); // no SQL custom field
        QVERIFY(f.twProperties->indexOf(f.wMail) >= 0);
        f.leGeneralManualImposedUrl->setText("");
        QVERIFY(f.lPublicUrl->text().contains("#ff0000"));
        // The label displays rich text, so typed markup has to be escaped. The typed part replaces
        // ($custom_path) in zeta's address and is shown in green; when empty, the label has red in
        // it instead.
        f.leGeneralManualImposedUrl->setText("<b>me</b>");
        QCOMPARE(f.lPublicUrl->text(),
                 QString("<b>http://<font color=\"#008000\">&lt;b&gt;me&lt;/b&gt;</font>.zeta.test/</b>"));
        QCOMPARE(f.pteMail->toPlainText(), UIWebSiteProperties::defaultMailFunction());
        QCOMPARE(UIWebSiteProperties::defaultMailFunction().count('\n'), 6);
    }

    // Follows the "(x)" mark of the path: a count of 2 adds it to "site", 3 must not add a second
    // one, and 0 takes it away again.
    void multisiteCount()
    {
        PublicationSettings settings;
        settings.setHostCode("custom");
        settings.setExtendedSitePath("site");
        settings.setSiteCount(1);
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.refresh();
        const UIWebSitePropertiesForm &f = dialog.form();
        QMetaObject::invokeMethod(&dialog, "onMultisiteCountChanged", Q_ARG(int, 2));
        QCOMPARE(f.leMultisitePath->text(), QString("site(x)"));
        QMetaObject::invokeMethod(&dialog, "onMultisiteCountChanged", Q_ARG(int, 3));
        QCOMPARE(f.leMultisitePath->text(), QString("site(x)"));
        QMetaObject::invokeMethod(&dialog, "onMultisiteCountChanged", Q_ARG(int, 0));
        QCOMPARE(f.leMultisitePath->text(), QString("site"));
    }

    void screenshots()
    {
        const QString folder = qEnvironmentVariable("PAVOLINE_SCREENSHOTS");
        if (folder.isEmpty())
            QSKIP("screenshots only when PAVOLINE_SCREENSHOTS names a folder");
        PublicationSettings settings;
        settings.setHostCode("zeta");
        settings.ftpSettings().setLogin("bob42");
        settings.setInternetAddress("mysite");
        UIWebSiteProperties dialog(nullptr, "account", settings, &m_catalogue);
        dialog.show();
        // Lets the event loop run, so that the window is laid out and painted before it is
        // grabbed.
        QTest::qWait(400);
        dialog.grab().save(folder + "/account.png");
        UIChooseHost chooser(nullptr, QString(), &m_catalogue);
        chooser.automaticBox()->setChecked(true);
        chooser.show();
        QTest::qWait(300);
        chooser.grab().save(folder + "/providers.png");
    }

private:
    // Holds the catalogue file and also serves as the data folder and as an existing local path;
    // it is deleted with the test object.
    QTemporaryDir m_dir;
    HostConfig m_catalogue;
};

QTEST_MAIN(TestAccountDialogs)
#include "test_accountdialogs.moc"
