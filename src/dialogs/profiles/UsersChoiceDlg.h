#pragma once

#include "project/publication/PublicationProfile.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class StylizedButton;
class StylizedGroupButton;

// The profile (web space) chooser shown at start-up and on request: lists the
// profile folders of the data folder, creates, edits and removes profiles,
// copies the previous major version's data, and returns the chosen login with
// its resolved publication profile. Refusing it clears the caller's
// keep-running flag when no profile exists or no site is open.
class UsersChoiceDlg : public QDialog
{
    Q_OBJECT

public:
    UsersChoiceDlg(QWidget *parent, bool *keepRunning, Qt::WindowFlags flags = Qt::WindowFlags());

    QString selectedLogin() const { return m_selectedLogin; }
    // The publication target resolved for the chosen login by accept().
    const PublicationProfile &publicationProfile() const { return m_profile; }

    // The login to select after a refresh of the list (see refreshLogins).
    QString refreshLogins();
    void selectLogin(const QString &login);
    void updatePages();

    QComboBox *loginBox() const { return m_editLogin; }
    QStackedWidget *pages() const { return m_swPages; }
    QWidget *firstPage() const { return m_wFirst; }
    QWidget *normalPage() const { return m_wNormal; }
    QPushButton *okButton() const;
    QPushButton *migrateButton() const { return m_btMigrate; }
    QLabel *informationLabel() const { return m_lInformations; }

public slots:
    void reject() override;
    void onMigrateV2_WebSites();
    void editCurrentUser();
    void removeCurrentUser();
    void onCreateNewUser();
    void changeLogin(int index);
    void accept() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Copies a folder with the progress dialog; true only for a complete copy
    // that was neither cancelled nor failed.
    virtual bool copyFolderWithProgress(const QString &source, const QString &destination);

private:
    void buildForm();
    void showError(const QString &text);
    // Tells the user and returns true when another editor has the profile open.
    bool refuseWhenOpenElsewhere(const QString &login);
    QString currentLogin() const;

    bool *m_keepRunning = nullptr;
    QString m_selectedLogin;
    PublicationProfile m_profile;

    QStackedWidget *m_swPages = nullptr;
    QWidget *m_wNormal = nullptr;
    QWidget *m_wFirst = nullptr;
    QLabel *m_lLogo = nullptr;
    QLabel *m_lLogoFirst = nullptr;
    QLabel *m_lInformations = nullptr;
    QLabel *m_lSmallInformations = nullptr;
    QComboBox *m_editLogin = nullptr;
    StylizedGroupButton *m_groupButton = nullptr;
    StylizedButton *m_addButton = nullptr;
    StylizedButton *m_removeButton = nullptr;
    QPushButton *m_butEditUser = nullptr;
    QLabel *m_lInformationsEditUser = nullptr;
    QLabel *m_lInformationsFirst = nullptr;
    QPushButton *m_butNewUserFirst = nullptr;
    QLabel *m_lInformationsNewUserFirst = nullptr;
    QLabel *m_labelMigration = nullptr;
    QPushButton *m_btMigrate = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QLabel *m_lVersion = nullptr;
};
