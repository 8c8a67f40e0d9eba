/*
 * Asks for a user name and password for one address and stores them in the credentials of the
 * profile named by the login. The constructor builds the form and then looks for credentials
 * already known for the address, to fill in the user name. Accepting writes the typed pair back
 * under the same address, while cancelling stores nothing. Both steps look the profile up again
 * and do without it when there is none.
 */
#include "dialogs/http/HttpAuthenticationDlg.h"

#include "core/net/HttpCredentialsStore.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HttpAuthenticationDlg::HttpAuthenticationDlg(QWidget *parent, const QUrl &url, const QString &login)
    : QDialog(parent), m_url(url), m_login(login)
{
    setObjectName(QStringLiteral("HttpAuthenticationDlgClass"));
    setWindowTitle(QCoreApplication::translate("HttpAuthenticationDlgClass", "Http authentication"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(QCoreApplication::translate("HttpAuthenticationDlgClass", "Label authentication"), this);
    m_label->setObjectName(QStringLiteral("label_authentication"));
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    auto *form = new QFormLayout;
    m_editLogin = new QLineEdit(this);
    m_editLogin->setObjectName(QStringLiteral("edit_login"));
    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QStringLiteral("edit_password"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    form->addRow(QCoreApplication::translate("HttpAuthenticationDlgClass", "User name:"), m_editLogin);
    form->addRow(QCoreApplication::translate("HttpAuthenticationDlgClass", "Password:"), m_editPassword);
    layout->addLayout(form);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &HttpAuthenticationDlg::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setTabOrder(m_editLogin, m_editPassword);
    setMinimumWidth(340);

    // The form is complete and connected by now, so returning early without a profile still leaves
    // a working dialog with empty fields.
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(m_login, false);
    if (!user)
        return;
    // The stored password is never shown: the user types it again.
    const HttpCredentials stored = user->httpCredentials().credentialsFor(m_url);
    // With the user name filled in, only the password is left to type, so the focus goes straight
    // to it.
    if (stored.isValid()) {
        m_editLogin->setText(stored.userName());
        m_editPassword->setFocus();
    }
}

void HttpAuthenticationDlg::accept()
{
    // Spaces at both ends are dropped from the name and also from the password: " abc " is stored
    // as "abc". Empty fields are not refused.
    m_userName = m_editLogin->text().trimmed();
    m_password = m_editPassword->text().trimmed();
    // The pair is stored before QDialog::accept() closes the dialog, so a caller that continues on
    // acceptance finds it in the store. Without a profile the dialog still closes as accepted, but
    // nothing is kept.
    if (std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(m_login, false)) {
        HttpCredentials credentials;
        credentials.set(m_userName, m_password);
        user->httpCredentials().setCredentials(m_url, credentials);
    }
    QDialog::accept();
}

#include "moc_HttpAuthenticationDlg.cpp"
