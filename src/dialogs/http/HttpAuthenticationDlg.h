#pragma once

#include <QDialog>
#include <QUrl>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Asks the user name and password that the published site (or its blog
// script) requires, and keeps them in the profile's in-memory credential
// store under the address's key; the caller then retries its download. The
// credentials are never written to a file nor logged.
class HttpAuthenticationDlg : public QDialog
{
    Q_OBJECT

public:
    HttpAuthenticationDlg(QWidget *parent, const QUrl &url, const QString &login);

    QLineEdit *loginEdit() const { return m_editLogin; }
    QLineEdit *passwordEdit() const { return m_editPassword; }

public slots:
    void accept() override;

private:
    QUrl m_url;
    QString m_login;
    QString m_userName;
    QString m_password;
    QLabel *m_label = nullptr;
    QLineEdit *m_editLogin = nullptr;
    QLineEdit *m_editPassword = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
