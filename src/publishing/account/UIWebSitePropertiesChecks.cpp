// The checks with which the hosting account dialog validates its form and
// writes it into its copy of the settings, and the commands that store first:
// accepting, testing the connection, searching a remote folder, Advanced.

#include "publishing/account/UIWebSiteProperties.h"
#include "publishing/redirect/RedirectPage.h"

#include "core/modal/ModalSeam.h"
#include "project/general/SafeFileName.h"
#include "project/core/WebProject.h"
#include "project/hosting/HostConfig.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "publishing/account/AsyncConnectionTest.h"
#include "publishing/account/UIChooseVFSFolder.h"
#include "publishing/account/UIWebSiteAdvancedProperties.h"
#include "publishing/vfs/VFSConnectionParameters.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QValidator>

#include <algorithm>

namespace {

// Shared by checkNotEmpty and the mail check in storeSettings. As a free function it has no tr()
// of its own, so it names the translation context "QDialog" itself; changing context or key would
// lose the translated text.
QString emptyFieldMessage()
{
    return QCoreApplication::translate("QDialog", "validation:Field can't be empty");
}

// A rule list of the catalogue ("a;b;c"); an empty entry would match every
// text, so it is left out.
QStringList ruleEntries(const QString &list)
{
    return list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// Compares whole segments, so "a/../b" is refused while "a..b" and "..." pass.
bool hasParentSegment(const QString &path)
{
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part == QLatin1String(".."))
            return true;
    return false;
}

} // namespace

// The focus moves after the message has returned, so that the user can type into the refused field
// at once. A null focus is allowed and leaves the focus alone, as for the rename error.
void UIWebSiteProperties::showCheckMessage(QWidget *focus, const QString &title, const QString &text)
{
    StylizedMessageBox::showMessage(this, title, text, QString(), QString(), QDialogButtonBox::Ok);
    if (focus)
        focus->setFocus();
}

// A field holding nothing but blanks counts as empty. The field's text is not changed, so callers
// still trim what they read.
bool UIWebSiteProperties::checkNotEmpty(QLineEdit *field)
{
    if (!field->text().simplified().isEmpty())
        return true;
    // The field's direct parent decides which page to bring forward. For the login field this is
    // wGeneralManual: it is found in swGeneral, not in twProperties, so the General tab is opened
    // in a second step. The pages are switched before the message, because the field must be
    // visible to take the focus.
    QWidget *page = field->parentWidget();
    // indexOf gives -1 for a widget that is no page of the container, which leaves the current
    // page as it is.
    if (m_form.swGeneral->indexOf(page) >= 0)
        m_form.swGeneral->setCurrentWidget(page);
    if (m_form.twProperties->indexOf(page) >= 0)
        m_form.twProperties->setCurrentWidget(page);
    // The General tab holds the stack of the access pages.
    if (m_form.swGeneral->indexOf(page) >= 0)
        m_form.twProperties->setCurrentWidget(m_form.wGeneral);
    showCheckMessage(field, windowTitle(), emptyFieldMessage());
    return false;
}

// Returns the trimmed login, or an empty string when a rule refuses it. An empty result is also
// normal for a local publication with a blank field, so storeSettings looks at the publication
// type before it treats it as a failure.
QString UIWebSiteProperties::validLogin()
{
    if (!m_settings.hasHostCode())
        return QString();
    if (!isLocalPublication() && !checkNotEmpty(m_form.leGeneralManualLogin))
        return QString();
    const QString login = m_form.leGeneralManualLogin->text().trimmed();
    // The rules below come from the catalogue's host definition, so a login for any other host is
    // taken as typed, without its outer blanks.
    if (!m_settings.hasPredefinedHost())
        return login;

    const HostDefinition host = currentHostDefinition();
    const QString invalid = host.sampleIdentifier().isEmpty()
                                ? tr("login is not valid")
                                : tr("login is not valid sample=%1").arg(host.sampleIdentifier());
    // Gives each rule below a one-line exit: message, focus on the login field, empty result.
    auto refuse = [this](const QString &text) {
        showCheckMessage(m_form.leGeneralManualLogin, QString(), text);
        return QString();
    };
    if (!host.identifierValidation().isEmpty()) {
        // The anchored pattern must cover the whole login: with the rule "[a-z]+", "bob1" is
        // refused, whereas an unanchored search would be content with "bob". The Unicode option
        // lets classes such as \w match accented letters too.
        const QRegularExpression rule(QRegularExpression::anchoredPattern(host.identifierValidation()),
                                      QRegularExpression::UseUnicodePropertiesOption);
        if (!rule.match(login).hasMatch())
            return refuse(invalid);
    }
    // Just the login is lowered here, so a suffix in the catalogue must be written in lower case
    // to match. The login returned at the end keeps its capitals.
    const QString lower = login.toLower();
    for (const QString &suffix : ruleEntries(host.forbiddenLoginSuffix())) {
        if (lower.endsWith(suffix))
            return refuse(tr("login is not valid, can't be terminated by %1").arg(suffix));
    }
    // For two hosts the identifier of the Internet connection is easily typed in place of the
    // login. It is recognised by its start or its end, and the message tells the user what to
    // enter instead.
    if (host.code() == QLatin1String("wanadoo") && lower.startsWith(QLatin1String("fti/")))
        return refuse(tr("Ceci est votre identifiant de connexion Wanadoo, vous devez entrer votre adresse email Wanadoo principale"));
    if (host.code() == QLatin1String("free_adsl") && lower.endsWith(QLatin1String("@free.fr")))
        return refuse(tr("Ceci est votre identifiant de connexion FREE, vous devez entrer le debut de votre adresse email FREE principale"));
    if (host.isAtSignForbiddenInLogin() && login.contains(QLatin1Char('@')))
        return refuse(tr("arroba is forbidden in login"));
    return login;
}

// Empty for a predefined host, whose server is not typed in this field; storeSettings asks for the
// result only with a custom host.
QString UIWebSiteProperties::validHost()
{
    if (m_settings.hasPredefinedHost())
        return QString();
    if (!isLocalPublication() && !checkNotEmpty(m_form.leGeneralManualHost))
        return QString();
    QString host = m_form.leGeneralManualHost->text().trimmed().toLower();
    host.remove(QLatin1String("ftp://"));
    host.remove(QLatin1Char('/'));
    return host;
}

QString UIWebSiteProperties::enteredPassword() const
{
    // As typed: blanks may be part of a password.
    return m_form.leGeneralManualPassword->text();
}

// Why a web space's name is taken: by another web space, or by a folder of
// the program's own that no list shows (the released catalogues in
// "languages").
QString UIWebSiteProperties::nameTakenText(const QString &folder, const QString &name) const
{
    if (ApplicationSettings::isProfileFolder(folder))
        return tr("Connexion name already exists !");
    return tr("Pavoline keeps a folder of its own named %1: type another name.").arg(name);
}

QString UIWebSiteProperties::enteredRemoteFolder() const
{
    // Brings the folder into one form, with a slash at both ends: "www" becomes "/www/". An empty
    // field becomes "/", which already ends with a slash, and is returned as an empty string; the
    // root therefore has a single spelling in the settings.
    QString folder = m_form.leGeneralManualRemoteFolder->text().trimmed();
    if (!folder.startsWith(QLatin1Char('/')))
        folder.prepend(QLatin1Char('/'));
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder == QLatin1String("/") ? QString() : folder;
}

// Moves the account's data folder to the new name. The order matters: the target must be free,
// then the project is closed, then the folder moves, and the name changes last. A false result at
// any step leaves m_accountName as it was.
bool UIWebSiteProperties::renameAccountFolder(const QString &newName)
{
    // The name is appended directly, so a folder given to setDataFolder has to end with a slash.
    const QString newFolder = m_dataFolder.isEmpty() ? UserSettings::userFolder(newName)
                                                     : m_dataFolder + newName + QLatin1Char('/');
    const QString oldFolder = m_dataFolder.isEmpty() ? UserSettings::userFolder(m_accountName)
                                                     : m_dataFolder + m_accountName + QLatin1Char('/');
    if (QFileInfo::exists(newFolder)) {
        showCheckMessage(m_form.leWebSpaceName, QString(), nameTakenText(newFolder, newName));
        return false;
    }
    // The open site lives in the account's folder: it must be closed, and
    // stay closed, before the folder moves under it.
    if (WebProject *project = WidgetSite::of(this)) {
        if (!project->closeProject(2))
            return false;
    }
    // An account without a data folder is no error: the move is skipped and just the name changes.
    // cleanPath takes off the trailing slash before the rename.
    if (QFileInfo::exists(oldFolder) && !QDir().rename(QDir::cleanPath(oldFolder), QDir::cleanPath(newFolder))) {
        showCheckMessage(nullptr, QString(), QStringLiteral("rename error"));
        return false;
    }
    m_accountName = newName;
    return true;
}

// Works through the form in the order name, access, sub-folders, address, database, mail. The
// checks read m_settings, for example to learn the kind of host, while the new values go into the
// scratch copy. Without renaming, a changed name is still checked, but m_accountName stays.
bool UIWebSiteProperties::storeSettings(bool renameAccount)
{
    UIWebSitePropertiesForm &f = m_form;
    const QString name = f.leWebSpaceName->text().simplified();
    // simplified() has already turned tabs and line breaks into spaces; this catches the control
    // characters it leaves, such as a bell character.
    const bool control = std::any_of(name.cbegin(), name.cend(),
                                     [](QChar c) { return c.category() == QChar::Other_Control; });
    // The name also becomes the name of a folder, hence the file name check.
    const QString newName = webSpaceName();
    if (name.isEmpty() || control || !isSafeFileName(newName)) {
        showCheckMessage(f.leWebSpaceName, windowTitle(), tr("name is not valid"));
        return false;
    }
    // An unchanged name is not looked up, since the account's own folder would make it appear
    // taken.
    if (newName != m_accountName) {
        const QString newFolder = m_dataFolder.isEmpty() ? UserSettings::userFolder(newName)
                                                         : m_dataFolder + newName + QLatin1Char('/');
        if (QFileInfo::exists(newFolder)) {
            showCheckMessage(f.leWebSpaceName, QString(), nameTakenText(newFolder, newName));
            return false;
        }
    }

    // Every field is checked on a scratch copy: a refused form leaves the
    // dialog's settings as they were.
    PublicationSettings edited = m_settings;
    // A reference into the scratch copy: what is set through ftp reaches m_settings only with the
    // assignment at the end.
    ConnectionSettings &ftp = edited.ftpSettings();
    // With another access page in front, the connection settings stay as they were copied.
    if (f.swGeneral->currentWidget() == f.wGeneralManual) {
        bool isNumber = false;
        const int port = f.leGeneralManualHostPort->text().toInt(&isNumber);
        // A port that is no number or out of range falls back to 21, the standard FTP port: "",
        // "abc", "0" and "70000" all give 21, while "2121" is kept.
        ftp.setPort(!isNumber || port < 1 || port > 65535 ? 21 : port);
        ftp.setPassiveMode(f.cbGeneralManualHostPassive->isChecked());
        const QString login = validLogin();
        if (login.isEmpty() && !isLocalPublication())
            return false;
        ftp.setLogin(login);
        ftp.setPassword(enteredPassword());
        ftp.setPath(enteredRemoteFolder());
        if (m_settings.isCustomHost()) {
            const QString host = validHost();
            if (host.isEmpty() && !isLocalPublication())
                return false;
            ftp.setHost(host);
        }
    }

    edited.setMultisiteEnabled(f.gbMultisiteEnabled->isChecked());
    if (f.gbMultisiteEnabled->isChecked() && !checkNotEmpty(f.leMultisitePath))
        return false;
    // Entry 0 of the list stands for one site, so index 2 gives three sites.
    edited.setSiteCount(f.cbMultisiteCount->currentIndex() + 1);
    QString sitePath = f.leMultisitePath->text().trimmed();
    if (hasParentSegment(sitePath)) {
        // A sub-folder is below the account's folder, never beside it.
        showCheckMessage(f.leMultisitePath, QString(), tr("Sub folder name is not valid"));
        return false;
    }
    // Several sites need the placeholder to get different folders. It is added at the end when
    // missing; a path that already contains it, at whatever position, stays as typed.
    if (edited.siteCount() > 1 && !sitePath.contains(PublicationSettings::indexPlaceholder()))
        sitePath += PublicationSettings::indexPlaceholder();
    edited.setExtendedSitePath(sitePath);

    // A local publication skips this block and keeps the address already in the settings.
    // Otherwise there are three cases: a predefined host with a custom path is checked against its
    // forbidden texts, a custom host needs a complete address, and any other address is stored as
    // typed.
    if (m_publicationType == 0) {
        QString address = f.leGeneralManualImposedUrl->text().trimmed();
        const HostDefinition host = currentHostDefinition();
        if (m_settings.hasPredefinedHost() && host.usesCustomPath()) {
            if (!checkNotEmpty(f.leGeneralManualImposedUrl))
                return false;
            for (const QString &forbidden : ruleEntries(host.forbiddenAddressPattern())) {
                if (address.toLower().contains(forbidden)) {
                    showCheckMessage(f.leGeneralManualImposedUrl, QString(),
                                     tr("adress is not valid, can't contains %1").arg(forbidden));
                    return false;
                }
            }
        } else if (m_settings.isCustomHost()) {
            if (!checkNotEmpty(f.leGeneralManualImposedUrl))
                return false;
            // The pre-filled "http://" alone is no address.
            if (!RedirectPage::namesAPlace(address)) {
                showCheckMessage(f.leGeneralManualImposedUrl, QString(),
                                 tr("The Internet address %1 is incomplete: enter the whole address of the site, "
                                    "such as http://www.example.com").arg(address));
                return false;
            }
            if (address.size() > 7 && address.endsWith(QLatin1Char('/')))
                address.chop(1);
        }
        edited.setInternetAddress(address);
    }

    // The database fields are stored even when the box is unchecked, so they are still there when
    // it is checked again.
    SqlServerSettings &sql = edited.sqlSettings();
    sql.setEnabled(f.gbDBEnabled->isChecked());
    sql.setHost(f.leDBHost->text().trimmed());
    // The port is kept as text, but passes through a number: " 3306 " gives "3306", and "abc"
    // gives an empty string.
    bool portIsNumber = false;
    const int sqlPort = f.leDBPort->text().trimmed().toInt(&portIsNumber, 10);
    sql.setPort(portIsNumber ? QString::number(sqlPort) : QString());
    sql.setDatabase(f.leDBDatabase->text().trimmed());
    sql.setLogin(f.leDBLogin->text().trimmed());
    sql.setPassword(f.leDBPassword->text());
    sql.setHtaccessProtection(f.lDBEnableHTAccess->isChecked());

    // These two come from the Advanced dialog through members, not from a widget of this form.
    edited.setPublicationType(m_publicationType);
    edited.setLocalPath(m_localPath);

    // checkNotEmpty takes a QLineEdit, so this multi-line field repeats its steps: open the tab,
    // show the message, set the focus.
    if (f.gbMailEnabled->isChecked() && f.pteMail->toPlainText().trimmed().isEmpty()) {
        f.twProperties->setCurrentWidget(f.wMail);
        showCheckMessage(f.pteMail, QString(), emptyFieldMessage());
        return false;
    }
    edited.setUseCustomMailFunction(f.gbMailEnabled->isChecked());
    edited.setCustomMailFunctionText(f.pteMail->toPlainText());
    edited.setMailEncoding(f.cb_mail_encoding->currentData().toString());
    edited.renewDynamicPageStamp();

    // Last of all, because it closes the project and moves a folder on disk. A check placed after
    // it could refuse the form when the folder has already moved.
    if (renameAccount && newName != m_accountName && !renameAccountFolder(newName))
        return false;
    m_settings = edited;
    return true;
}

// When the form is refused, the base class is not called and the dialog stays open for
// corrections.
void UIWebSiteProperties::accept()
{
    if (storeSettings(true))
        QDialog::accept();
}

// The parameter is the button's new state: down starts a test, up stops the running one. The form
// is stored first, so the test runs with what is typed now; a refused form releases the button
// again. Where the button and the test disagree, as when it is pressed during a run, the button is
// released and the test left alone.
void UIWebSiteProperties::testConnection(bool toggled)
{
    QPushButton *button = m_form.pbGeneralManualConnectionTest;
    if (!storeSettings()) {
        button->setChecked(false);
        return;
    }
    m_form.lGeneralManualConnectionTest->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    const bool running = m_connectionTest->isRunning();
    if (running && !toggled)
        m_connectionTest->stop();
    else if (!running && toggled)
        m_connectionTest->start(webSpaceName(), m_settings, false);
    else
        button->setChecked(false);
}

// Stores first because the connection parameters are read from m_settings, not from the fields.
// The chosen folder is put into the field alone and reaches the settings with the next store.
void UIWebSiteProperties::searchRemoteFolder()
{
    if (!storeSettings())
        return;
    const VFSConnectionParameters parameters = VFSConnectionParameters::fromSettings(m_settings, m_catalogue);
    UIChooseVFSFolder chooser(this, m_settings.accessKind(&catalogue()), parameters, enteredRemoteFolder());
    chooser.setRecommendedFolders(UIChooseVFSFolder::defaultRecommendedFolders());
    if (ModalSeam::exec(&chooser, QStringLiteral("UIChooseVFSFolder")) == QDialog::Accepted)
        m_form.leGeneralManualRemoteFolder->setText(chooser.selectedFolder());
}

// Changes two members and the displayed address, but stores nothing: storeSettings copies type and
// path later. Cancelling leaves both as they were.
void UIWebSiteProperties::on_pbAdvanced_clicked()
{
    UIWebSiteAdvancedProperties advanced(parentWidget(), m_publicationType, m_localPath);
    if (ModalSeam::exec(&advanced, QStringLiteral("UIWebSiteAdvancedProperties")) != QDialog::Accepted)
        return;
    m_publicationType = advanced.isLocalPublication() ? 1 : 0;
    m_localPath = advanced.localPath();
    updatePublicUrl();
}
