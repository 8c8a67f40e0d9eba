#pragma once

// The hosting account dialog: which provider serves the account (or a
// hand-entered FTP account), how the program reaches the web space, the
// site's public address, sub-folders for several sites, the SQL database, a
// custom PHP mail function, local publication, and the account's own name.
//
// The dialog edits a copy of the account settings; its caller takes the copy
// and the name after acceptance. The checks and the storing of the form live
// in UIWebSitePropertiesChecks.cpp. Renaming the account's data folder (which
// first closes the open project) happens only when the dialog is accepted,
// after every check has passed.

#include "project/account/PublicationSettings.h"
#include "project/hosting/HostDefinition.h"
#include "publishing/account/UIWebSitePropertiesForm.h"
#include "publishing/vfs/VFSInformations.h"

#include <QDialog>
#include <QPixmap>
#include <QString>

class AsyncConnectionTest;
class AsyncVFS;
class HostConfig;
class QLineEdit;
class QMovie;

class UIWebSiteProperties : public QDialog
{
    Q_OBJECT

public:
    // The catalogue defaults to the program's.
    UIWebSiteProperties(QWidget *parent, const QString &accountName, const PublicationSettings &settings,
                        const HostConfig *catalogue = nullptr);
    ~UIWebSiteProperties() override;

    PublicationSettings settings() const { return m_settings; }
    QString webSpaceName() const;
    QString accountName() const { return m_accountName; }
    bool isLocalPublication() const { return m_publicationType == 1; }
    int publicationType() const { return m_publicationType; }
    QString localPath() const { return m_localPath; }
    const UIWebSitePropertiesForm &form() const { return m_form; }
    AsyncConnectionTest *connectionTest() const { return m_connectionTest; }

    static QString defaultMailFunction();
    // The data folders of accounts live here (the program's data folder
    // unless a test gives another).
    void setDataFolder(const QString &folder) { m_dataFolder = folder; }

    // Validates the form and writes it into the copy; false at the first
    // failed check. With renaming, a changed account name also renames the
    // account's data folder (OK only).
    bool storeSettings(bool renameAccount = false);
    bool checkNotEmpty(QLineEdit *field);
    QString validLogin();
    QString validHost();
    QString enteredPassword() const;
    QString enteredRemoteFolder() const;
    HostDefinition currentHostDefinition() const;
    void refresh();

public slots:
    void done(int r) override;
    void accept() override;

protected slots:
    void hostHelpClicked(const QString &link);
    void onMultisiteCountChanged(int index);
    void firstShow();
    void infosReceived(const VFSInformations &infos);
    void commandFinished(const QString &command, bool success);
    void updatePublicUrl();
    void chooseHost();
    void aboutHost();
    void on_pbAdvanced_clicked();
    void searchRemoteFolder();
    void testConnection(bool toggled);
    void setTextButton(const QString &text);
    void showHelp();
    void buyMoreSpace();
    void affiliate();

private:
    void buildForm();
    void connectForm();
    const HostConfig &catalogue() const;
    bool renameAccountFolder(const QString &newName);
    QString nameTakenText(const QString &folder, const QString &name) const;
    void showCheckMessage(QWidget *focus, const QString &title, const QString &text);

    UIWebSitePropertiesForm m_form;
    const HostConfig *m_catalogue = nullptr;
    QString m_accountName;
    PublicationSettings m_settings;
    int m_publicationType = 0;
    QString m_localPath;
    QString m_customPathPrefix;
    QString m_customPathSuffix;
    QString m_dataFolder;
    AsyncConnectionTest *m_connectionTest = nullptr; // child
    AsyncVFS *m_diskWorker = nullptr;                // child
    QMovie *m_loading = nullptr;                     // child

    QPixmap m_savedLogo;
    QString m_savedInformations;
    QString m_savedSmallInformations;
    QString m_savedConnectionTestText;
    int m_dbTabIndex = 2;
    QString m_dbTabTitle;
    int m_mailTabIndex = 3;
    QString m_mailTabTitle;
};
