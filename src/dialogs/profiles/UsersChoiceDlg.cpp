/*
 * Lets the user choose, create, edit, remove or import profiles, and keeps the chosen one as a
 * login with its built publication profile. The combo box shows display names but carries folder
 * names as item data, and these folder names are what the methods pass around as logins.
 * refreshLogins() rebuilds the list and suggests a login, which selectLogin() makes current, while
 * updatePages() switches between the welcome page for no profiles and the normal page. accept()
 * stores its results only once the settings prove usable. Cancel and closing the window both go
 * through reject(), which may tell the caller to stop running.
 */
#include "dialogs/profiles/UsersChoiceDlg.h"

#include "project/general/SafeFileName.h"

#include "core/files/FileSystemUtil.h"
#include "core/files/FolderSwap.h"
#include "core/installation/VersionInfo.h"
#include "core/modal/ModalSeam.h"
#include "dialogs/profiles/ProfileAccountEditing.h"
#include "core/platform/PlatformFunctions.h"
#include "dialogs/profiles/NewUserDlg.h"
#include "dialogs/profiles/ProfileFolders.h"
#include "dialogs/profiles/UIRemoveUserConfirmation.h"
#include "filecopy/copier/QtFileCopier.h"
#include "filecopy/dialogs/QtCopyDialog.h"
#include "project/account/PublicationSettings.h"
#include "project/core/ProjectContext.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"
#include "widgets/messagebox/StylizedMessageBox.h"
#include "widgets/styled/StylizedButton.h"
#include "widgets/styled/StylizedGroupButton.h"
#include "widgets/styled/WidgetUtils.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const char *const formContext = "UsersChoiceDlgClass";

// The texts of this form, kept in the catalogue under the form's context.
struct UsersChoiceTexts
{
    Q_DECLARE_TR_FUNCTIONS(UsersChoiceDlgClass)
};

// The font is copied, made bold and set again, so the label keeps the family and size it would
// have had anyway.
QLabel *boldLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Drops one trailing slash, so "data/" becomes "data"; a path without one comes back unchanged.
QString withoutSlash(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder.chopped(1) : folder;
}

} // namespace

// The form has to exist before anything else here runs, since the version label, the list and the
// OK button are all used without a check. The pointer keepRunning may be null; otherwise it must
// stay valid as long as the dialog, because reject() writes through it.
UsersChoiceDlg::UsersChoiceDlg(QWidget *parent, bool *keepRunning, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_keepRunning(keepRunning)
{
    buildForm();
    fixDialogSize(this);

    VersionInfo version;
    version.loadInstalled();
    m_lVersion->setText(version.versionText());

    // The list is filled first, and the login it suggests is then made current: the recent user if
    // that profile still exists, otherwise the first one known.
    selectLogin(refreshLogins());
}

// Creates both pages, the button row below them and all connections. It reads no profiles: the
// welcome page is only the starting state until updatePages() decides.
void UsersChoiceDlg::buildForm()
{
    setObjectName(QStringLiteral("UsersChoiceDlgClass"));
    setWindowTitle(QCoreApplication::translate("UsersChoiceDlg", "UsersChoiceDlg"));
    const QPixmap banner(QStringLiteral(":/images/pavoline_banner.png"));
    auto *layout = new QVBoxLayout(this);
    m_swPages = new QStackedWidget(this);
    m_swPages->setObjectName(QStringLiteral("swPages"));
    layout->addWidget(m_swPages);

    m_wNormal = new QWidget;
    m_wNormal->setObjectName(QStringLiteral("wNormal"));
    auto *normal = new QVBoxLayout(m_wNormal);
    m_lLogo = new QLabel(m_wNormal);
    m_lLogo->setObjectName(QStringLiteral("lLogo"));
    m_lLogo->setPixmap(banner);
    normal->addWidget(m_lLogo);
    m_lInformations = boldLabel(UsersChoiceTexts::tr("Welcome"), m_wNormal, "lInformations");
    normal->addWidget(m_lInformations);
    m_lSmallInformations = new QLabel(UsersChoiceTexts::tr("Please choose your webspace."), m_wNormal);
    m_lSmallInformations->setObjectName(QStringLiteral("lSmallInformations"));
    normal->addWidget(m_lSmallInformations);
    auto *loginRow = new QHBoxLayout;
    m_editLogin = new QComboBox(m_wNormal);
    m_editLogin->setObjectName(QStringLiteral("edit_login"));
    m_editLogin->setMaxVisibleItems(20);
    m_editLogin->setMinimumWidth(220);
    loginRow->addWidget(m_editLogin);
    m_groupButton = new StylizedGroupButton(m_wNormal, Qt::Horizontal);
    m_groupButton->setObjectName(QStringLiteral("group_button"));
    loginRow->addWidget(m_groupButton);
    loginRow->addStretch();
    normal->addLayout(loginRow);
    m_butEditUser = new QPushButton(UsersChoiceTexts::tr("Modify publishing information"), m_wNormal);
    m_butEditUser->setObjectName(QStringLiteral("but_edit_user"));
    m_butEditUser->setToolTip(UsersChoiceTexts::tr("Click on this button to fill the neccessaries informations for the "
                                       "publication of your current webspace."));
    normal->addWidget(m_butEditUser, 0, Qt::AlignLeft);
    m_lInformationsEditUser = new QLabel(UsersChoiceTexts::tr("Click on this button to fill the neccessaries informations "
                                                  "for the publication of your current webspace."), m_wNormal);
    m_lInformationsEditUser->setObjectName(QStringLiteral("lInformationsEditUser"));
    m_lInformationsEditUser->setWordWrap(true);
    normal->addWidget(m_lInformationsEditUser);
    normal->addStretch();
    m_swPages->addWidget(m_wNormal);

    m_wFirst = new QWidget;
    m_wFirst->setObjectName(QStringLiteral("wFirst"));
    auto *first = new QVBoxLayout(m_wFirst);
    m_lLogoFirst = new QLabel(m_wFirst);
    m_lLogoFirst->setObjectName(QStringLiteral("lLogoFirst"));
    m_lLogoFirst->setPixmap(banner);
    first->addWidget(m_lLogoFirst);
    m_lInformationsFirst = boldLabel(UsersChoiceTexts::tr("Welcome"), m_wFirst, "lInformationsFirst");
    first->addWidget(m_lInformationsFirst);
    m_butNewUserFirst = new QPushButton(UsersChoiceTexts::tr("Create a new Web space"), m_wFirst);
    m_butNewUserFirst->setObjectName(QStringLiteral("but_new_userFirst"));
    m_butNewUserFirst->setToolTip(UsersChoiceTexts::tr("Tooltip:Create new connexion"));
    first->addWidget(m_butNewUserFirst, 0, Qt::AlignLeft);
    m_lInformationsNewUserFirst = new QLabel(UsersChoiceTexts::tr("Click on this button to create a new Web space. You can "
                                                      "create several sites in a same Web space."), m_wFirst);
    m_lInformationsNewUserFirst->setObjectName(QStringLiteral("lInformationsNewUserFirst"));
    m_lInformationsNewUserFirst->setWordWrap(true);
    first->addWidget(m_lInformationsNewUserFirst);
    auto *migrationRow = new QHBoxLayout;
    // The translated text breaks its line with a newline, which rich text would show as a space,
    // hence the change to <br>.
    m_labelMigration = new QLabel(UsersChoiceTexts::tr("Tamsorel has detected Tamsorel v2 websites\nClick here to migrate them")
                                      .replace(QLatin1Char('\n'), QStringLiteral("<br>")), m_wFirst);
    m_labelMigration->setObjectName(QStringLiteral("label_v2_migration"));
    m_labelMigration->setTextFormat(Qt::RichText);
    m_labelMigration->setFrameShape(QFrame::StyledPanel);
    migrationRow->addWidget(m_labelMigration, 1);
    m_btMigrate = new QPushButton(UsersChoiceTexts::tr("Migrate v2 sites"), m_wFirst);
    m_btMigrate->setObjectName(QStringLiteral("bt_migrate_v2"));
    migrationRow->addWidget(m_btMigrate);
    first->addLayout(migrationRow);
    first->addStretch();
    m_swPages->addWidget(m_wFirst);
    m_swPages->setCurrentWidget(m_wFirst);

    auto *bottom = new QHBoxLayout;
    m_lVersion = boldLabel(QString(), this, "lVersion");
    bottom->addWidget(m_lVersion);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    bottom->addWidget(m_buttonBox);
    layout->addLayout(bottom);
    // Possible only now that both widgets exist: Tab goes from the button box to the list of
    // profiles.
    setTabOrder(m_buttonBox, m_editLogin);
    resize(520, 380);

    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &UsersChoiceDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &UsersChoiceDlg::reject);
    // The signal activated comes only from a choice made by the user, so setCurrentIndex() in
    // selectLogin() does not lead back into changeLogin().
    connect(m_editLogin, &QComboBox::activated, this, &UsersChoiceDlg::changeLogin);
    connect(m_butNewUserFirst, &QPushButton::clicked, this, &UsersChoiceDlg::onCreateNewUser);
    connect(m_butEditUser, &QPushButton::clicked, this, &UsersChoiceDlg::editCurrentUser);
    connect(m_btMigrate, &QPushButton::clicked, this, &UsersChoiceDlg::onMigrateV2_WebSites);

    m_addButton = new StylizedButton(m_groupButton);
    m_addButton->setPicture(QStringLiteral(":/normal_mac_icones/add.png"));
    m_addButton->setToolTip(UsersChoiceTexts::tr("Click on this button to create a new Web space. You can create several "
                                     "sites in a same Web space."));
    m_groupButton->addButton(m_addButton);
    m_removeButton = new StylizedButton(m_groupButton);
    m_removeButton->setPicture(QStringLiteral(":/normal_mac_icones/minus.png"));
    m_removeButton->setToolTip(UsersChoiceTexts::tr("Remove current webspace"));
    m_groupButton->addButton(m_removeButton);
    // Both buttons must be in the group before its layout is updated and its size hint read, as
    // the group is then fixed at that size.
    m_groupButton->updateLayout();
    m_groupButton->setFixedSize(m_groupButton->sizeHint());
    connect(m_addButton, &StylizedButton::clicked, this, &UsersChoiceDlg::onCreateNewUser);
    connect(m_removeButton, &StylizedButton::clicked, this, &UsersChoiceDlg::removeCurrentUser);
}

QPushButton *UsersChoiceDlg::okButton() const
{
    return m_buttonBox->button(QDialogButtonBox::Ok);
}

// Returns the folder name held as item data, not the text shown, which can differ from it. Empty
// when nothing is selected.
QString UsersChoiceDlg::currentLogin() const
{
    const int index = m_editLogin->currentIndex();
    return index < 0 ? QString() : m_editLogin->itemData(index).toString();
}

// Rebuilds the combo box, sets the page to match and returns the login to select, without
// selecting it. Callers that care which profile is current pass the result, or a login of their
// own, to selectLogin(). An empty result means that there are no profiles.
QString UsersChoiceDlg::refreshLogins()
{
    if (!m_editLogin)
        return QString();
    QStringList logins = ApplicationSettings::userLogins();
    const QString documents = standardFolder(0);
    // The folder name is appended directly, so this relies on standardFolder() ending its path
    // with a slash; an empty path counts as no earlier data.
    const bool previousVersion = !documents.isEmpty()
                                 && QFileInfo(documents + QStringLiteral("Tamsorel2")).isDir();
    m_labelMigration->setVisible(!logins.isEmpty() || previousVersion);
    m_btMigrate->setVisible(!logins.isEmpty() || previousVersion);

    logins = ApplicationSettings::userLogins();
    m_editLogin->clear();
    if (!logins.isEmpty()) {
        m_swPages->setCurrentWidget(m_wNormal);
        // Each profile by the name it was given; its folder's name is the
        // item's data.
        for (const QString &login : logins)
            m_editLogin->addItem(profileDisplayName(login), login);
        // Sorted by the names shown, so positions here do not match those in logins. Items have to
        // be found by their data, as selectLogin() does.
        m_editLogin->model()->sort(0, Qt::AscendingOrder);
    }
    updatePages();
    const QString recent = ApplicationSettings::instance().recentUser();
    // The recent user may name a profile that has since been removed or renamed, so it is used
    // only if it is in the list. The fallback is the first login in the order of userLogins(),
    // which need not be the first item shown.
    if (logins.contains(recent))
        return recent;
    return logins.isEmpty() ? QString() : logins.first();
}

// Makes the profile with this folder name current. An unknown or empty login falls back to the
// first item shown, and with an empty list the index stays at -1, which currentLogin() and the
// actions on a profile take as no selection.
void UsersChoiceDlg::selectLogin(const QString &login)
{
    // The comparison is exact and case-sensitive: "Anna" does not select a profile whose folder is
    // "anna".
    int index = m_editLogin->findData(login, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && m_editLogin->count() > 0)
        index = 0;
    m_editLogin->setCurrentIndex(index);
    updatePages();
    if (login.simplified().isEmpty())
        m_editLogin->setFocus();
}

// Reads the profiles from the settings again instead of counting combo items. OK is enabled only
// when there is a profile to open, so a call here also undoes an earlier disabling of that button.
void UsersChoiceDlg::updatePages()
{
    const bool none = ApplicationSettings::userLogins().isEmpty();
    m_swPages->setCurrentWidget(none ? m_wFirst : m_wNormal);
    okButton()->setEnabled(!none);
}

void UsersChoiceDlg::changeLogin(int index)
{
    if (index >= 0 && index < m_editLogin->count())
        selectLogin(m_editLogin->itemData(index).toString());
}

// Shows the text in place of the welcome heading and enables the controls that accept() disabled,
// so that the user can choose another profile or try again.
void UsersChoiceDlg::showError(const QString &text)
{
    m_lInformations->setText(text);
    m_editLogin->setEnabled(true);
    okButton()->setEnabled(true);
}

// Closes the dialog only when the chosen profile gives a usable publication profile. On failure
// the dialog stays open with the reason shown, and the stored profile and login keep their former
// values.
void UsersChoiceDlg::accept()
{
    if (m_editLogin->currentIndex() < 0)
        return;
    const QString login = currentLogin();
    ApplicationSettings &settings = ApplicationSettings::instance();
    // With false the settings are only looked up. A null result leads to the message below and a
    // second call with true, which makes new ones.
    std::shared_ptr<UserSettings> user = settings.userSettings(login, false);
    if (!user) {
        ModalSeam::message(nullptr, ModalQuestion::Information, QString(),
                           tr("The settings of the web space \"%1\" were not found. New settings are made for it: "
                              "check its publishing settings.").arg(profileDisplayName(login)), ModalQuestion::Ok,
                           ModalQuestion::Ok, QStringLiteral("UsersChoiceDlg"));
        user = settings.userSettings(login, true);
    }
    // From here each path has to end in showError() or in QDialog::accept(), or the list and OK
    // would stay disabled.
    m_editLogin->setEnabled(false);
    okButton()->setEnabled(false);

    PublicationProfile profile;
    // The second request may have failed too, so user is checked again before its settings are
    // used.
    if (!user || !profile.build(user->publicationSettings())) {
        showError(tr("The publishing settings of the web space \"%1\" cannot be used: they are incomplete "
                     "or name an unknown provider. Change the publishing settings, then try again.")
                      .arg(profileDisplayName(login)));
        return;
    }
    // Both results are stored before the dialog ends, so they are ready when control returns to
    // the caller.
    m_profile = profile;
    m_selectedLogin = login;
    QDialog::accept();
}

// Cancels the choice. The flag is only ever set to false here, so the caller must start it at
// true. It is cleared when the list is empty, or when there is a project without an open site;
// with a site open and a profile in the list, cancelling just returns to the work.
void UsersChoiceDlg::reject()
{
    if (m_keepRunning) {
        if (m_editLogin->count() == 0)
            *m_keepRunning = false;
        // The window that asks: cancelling its first choice, before it
        // shows a site, ends the program.
        WebProject *project = WidgetSite::of(this);
        if (project && !project->hasOpenSite())
            *m_keepRunning = false;
    }
    QDialog::reject();
}

// The event is ignored and reject() hides the dialog instead, so closing the window updates the
// keepRunning flag just as Cancel does.
void UsersChoiceDlg::closeEvent(QCloseEvent *event)
{
    event->ignore();
    reject();
}

// Creates a profile, first making sure that the settings can be saved. While they cannot, the loop
// offers another data folder and tests again. It ends with a profile created, a failure reported,
// or the user cancelling the name dialog or the offer of another folder.
void UsersChoiceDlg::onCreateNewUser()
{
    ApplicationSettings &settings = ApplicationSettings::instance();
    for (;;) {
        if (settings.ensureSaved()) {
            NewUserDlg dialog(this);
            if (ModalSeam::exec(&dialog, QStringLiteral("NewUserDlg")) != QDialog::Accepted)
                return;
            // The folder name derived from the typed name serves as the login from here on; the
            // typed name itself is used only in the error text.
            const QString name = profileFolderName(dialog.userName());
            std::shared_ptr<UserSettings> user = settings.userSettings(name, true);
            if (!user) {
                StylizedMessageBox::showMessage(this, applicationName(), tr("The web space could not be created."),
                                                dialog.userName(), QString(), QDialogButtonBox::Ok);
                return;
            }
            // The new profile starts with default publishing settings, and saving at once shows
            // whether its folder can be written before the profile is offered in the list.
            user->setPublicationSettings(PublicationSettings());
            QString why;
            if (!user->save(&why)) {
                // The folder made for it holds nothing: it goes, so that no
                // half-made profile keeps the name taken.
                QDir().rmdir(UserSettings::userFolder(name));
                StylizedMessageBox::showMessage(this, applicationName(), tr("The web space could not be created."),
                                                QDir::toNativeSeparators(UserSettings::userFolder(name))
                                                    + QStringLiteral(": ") + why,
                                                QString(), QDialogButtonBox::Ok);
                refreshLogins();
                return;
            }
            settings.save();
            // The list must be rebuilt first, or selectLogin() would not find the new login and
            // would fall back to the first item.
            refreshLogins();
            selectLogin(name);
            return;
        }
        const QString folder = ApplicationSettings::dataFolder();
        if (StylizedMessageBox::showInfo(this, applicationName(), tr("no write access on user path %1").arg(folder),
                                         tr("Choose a new empty data folder"), QString(),
                                         QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok)
            != QDialogButtonBox::Ok)
            return;
        const QString chosen = ModalSeam::existingDirectory(
            this, QCoreApplication::translate("AppPreferencesDialog", "Choose a global data folder"), folder,
            QStringLiteral("UsersChoiceDlg"));
        // Hidden and system entries count as content too. A cancelled choice or a folder that is
        // not empty changes nothing, and the loop then tests the old folder again and repeats the
        // offer.
        if (!chosen.isEmpty()
            && QDir(chosen).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                   .isEmpty())
            ApplicationSettings::setCustomDataFolder(chosen);
    }
}

// Edits the publishing settings of the current profile. The check for another editor comes before
// the dialogs, so that the user does not fill them in for nothing.
void UsersChoiceDlg::editCurrentUser()
{
    if (m_editLogin->currentIndex() < 0)
        return;
    const QString login = currentLogin();
    if (refuseWhenOpenElsewhere(login))
        return;
    ApplicationSettings &settings = ApplicationSettings::instance();
    std::shared_ptr<UserSettings> user = settings.userSettings(login, false);
    if (!user)
        return;
    if (!ProfileAccountEditing::edit(parentWidget(), *user))
        return;
    settings.save();
    // The edit may leave the profile with another login. The list is then rebuilt before the new
    // login is selected, since the old items still carry the former name.
    if (user->login() != login)
        selectLogin(refreshLogins().isEmpty() ? QString() : user->login());
}

// Returns true when the caller must stop, after the user has been told which process on which
// machine holds the profile. False means go on, and nothing is shown.
bool UsersChoiceDlg::refuseWhenOpenElsewhere(const QString &login)
{
    qint64 pid = 0;
    QString host;
    if (!ProfileFolders::openElsewhere(login, &pid, &host))
        return false;
    // That editor writes the profile when it closes and keeps its sites open
    // in the profile's folder: changing or removing it now would be undone,
    // or pull the folder from under it.
    StylizedMessageBox::showMessage(
        this, windowTitle(),
        tr("The web space %1 is open in another Pavoline window (process %2 on %3), so it cannot be changed or "
           "removed here.")
            .arg(profileDisplayName(login).toHtmlEscaped(), QString::number(pid), host.toHtmlEscaped()),
        tr("Close that window first, then try again."), QString(), QDialogButtonBox::Ok);
    return true;
}

// Removes a profile from the list by renaming its folder inside the data folder; its files stay on
// the disk. The settings forget the profile only after the rename has worked, so a failure leaves
// it in the list.
void UsersChoiceDlg::removeCurrentUser()
{
    if (m_editLogin->currentIndex() < 0)
        return;
    const QString login = currentLogin();
    if (refuseWhenOpenElsewhere(login))
        return;
    const QString dataFolder = ApplicationSettings::dataFolder();
    // The message names the folder the profile really goes to, numbered when
    // an earlier removal on the same day took the plain name.
    const QString newName =
        ProfileFolders::freeName(dataFolder, ProfileFolders::removedName(login, ProfileFolders::today()));

    UIRemoveUserConfirmation confirmation(window());
    // All values are escaped because the label shows rich text, and filled in by one arg() call so
    // that a "%2" or "%3" in a name stays as it is.
    confirmation.setMessage(confirmation.message()
                                .arg(profileDisplayName(login).toHtmlEscaped(), newName.toHtmlEscaped(),
                                     QDir::toNativeSeparators(dataFolder).toHtmlEscaped()));
    if (ModalSeam::exec(&confirmation, QStringLiteral("UIRemoveUserConfirmation")) != QDialog::Accepted)
        return;

    // Only the profile's own open site is closed, and it is saved first.
    const QString profileFolder = UserSettings::userFolder(login);
    WebProject *project = WidgetSite::of(this);
    // The slash added to the profile folder keeps similar names apart: a site in
    // "data/annabel/site" starts with "data/anna" but not with "data/anna/". Both paths are
    // cleaned first, so that a doubled or trailing slash does not spoil the comparison.
    if (project && project->hasOpenSite()
        && QDir::cleanPath(project->context().folder()).startsWith(QDir::cleanPath(profileFolder) + QLatin1Char('/')))
        project->closeProject(1);

    // Both names are relative to the data folder. This comes after the site is closed, since
    // closing saves into the folder under its old name.
    if (!QDir(dataFolder).rename(login, newName)) {
        StylizedMessageBox::showMessage(this, windowTitle(), tr("The web space could not be removed."),
                                        QDir::toNativeSeparators(profileFolder), QString(), QDialogButtonBox::Ok);
        return;
    }
    ApplicationSettings &settings = ApplicationSettings::instance();
    settings.forgetProfile(login);
    settings.setRecentUser(QString());
    settings.save();
    const QString next = refreshLogins();
    // With no profile left there is nothing to select, and refreshLogins() has already switched to
    // the welcome page.
    if (!next.isEmpty())
        selectLogin(next);
}

// Runs the copy with its progress dialog and waits until the copier is done:
// true only for a complete copy that was neither cancelled nor failed.
bool UsersChoiceDlg::copyFolderWithProgress(const QString &source, const QString &destination)
{
    // The copier is local, so its connections end with this call and the lambdas cannot reach the
    // flags afterwards.
    QtFileCopier copier(this);
    bool failed = false;
    bool cancelled = false;
    bool finished = false;
    connect(&copier, &QtFileCopier::canceled, this, [&] { cancelled = true; });
    connect(&copier, &QtFileCopier::done, this, [&](bool error) {
        failed = failed || error;
        finished = true;
    });
    // An empty result is taken as a copy that never started, so the method returns without waiting
    // for a done signal.
    if (copier.copyDirectory(source, destination, QtFileCopier::NoQuestions).isEmpty())
        return false;
    {
        QtCopyDialog dialog(&copier, this);
        dialog.setAutoClose(true);
        ModalSeam::exec(&dialog, QStringLiteral("QtCopyDialog"));
        // The progress dialog can end before the copier reports done, for example after a cancel.
        // The local loop then keeps the copier and the flags alive until that signal; it is
        // entered only while done is still to come, as nothing else would quit it.
        if (!finished) {
            QEventLoop loop;
            connect(&copier, &QtFileCopier::done, &loop, &QEventLoop::quit);
            if (!finished)
                loop.exec();
        }
    }
    return finished && !failed && !cancelled;
}

// Imports the older data in two steps: a copy into a work folder beside the source, then a swap of
// that folder with the data folder. Until the swap the data folder is not touched, so a failed or
// cancelled copy costs only the work folder.
void UsersChoiceDlg::onMigrateV2_WebSites()
{
    if (StylizedMessageBox::showInfo(
            this, tr("v2 migration"), tr("v2 migration"),
            tr("All Tamsorel v2 files will be copied to a new v3 folder\nV2 folder won't be changed"), QString(),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel)
        != QDialogButtonBox::Ok)
        return;
    const QString base = standardFolder(0);
    if (base.isEmpty())
        return;
    const QString source = base + QStringLiteral("Tamsorel2");
    if (!QFileInfo(source).isDir())
        return;
    const QString work = base + QStringLiteral("$$_temp_import_Tamsorel_v2");
    // A work folder left by an earlier attempt is cleared first, so that its files do not mix with
    // the new copy.
    if (QFileInfo::exists(work))
        FileSystemUtil::removeFolder(work, true);

    // The copy goes into the data folder in use; whatever is there already is
    // kept beside it under a dated name, and only once the copy is complete.
    // The swap keeps a journal: killed half-way, the next start finishes it.
    const QString target = withoutSlash(ApplicationSettings::dataFolder());
    if (!copyFolderWithProgress(source, work)) {
        FileSystemUtil::removeFolder(work, true);
        StylizedMessageBox::showMessage(this, tr("v2 migration"), tr("The v2 files could not be copied."),
                                        tr("Nothing was changed."), QString(), QDialogButtonBox::Ok);
        refreshLogins();
        return;
    }
    // For a target "data" on 5 March 2024 the name is "~data_2024-03-05", numbered if taken. It
    // stays empty when there is no target to keep.
    const QString kept = QFileInfo::exists(target) ? ProfileFolders::asideName(target, ProfileFolders::today())
                                                   : QString();
    const FolderSwap::Result swapped = FolderSwap::replace(work, target, nullptr, kept);
    // DoneUnconfirmed counts as success along with Done, so the work folder is removed and the
    // error shown only for other results.
    if (swapped != FolderSwap::Done && swapped != FolderSwap::DoneUnconfirmed) {
        FileSystemUtil::removeFolder(work, true);
        StylizedMessageBox::showMessage(this, tr("v2 migration"), tr("The v2 files could not be copied."),
                                        QDir::toNativeSeparators(target), QString(), QDialogButtonBox::Ok);
    }
    refreshLogins();
}

// Paints white behind the pages and leaves the lowest 50 pixels, where the buttons are, in the
// normal background: at a height of 380 the white covers rows 0 to 329.
void UsersChoiceDlg::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), height() - 50), Qt::white);
    // The painter is ended before the base class handles the event, as a widget can have only one
    // active painter at a time.
    painter.end();
    QDialog::paintEvent(event);
}

#include "moc_UsersChoiceDlg.cpp"
