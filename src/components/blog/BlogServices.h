#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

// What the blog sheet and the comments dialog need from floors above them:
// the user and site chosen in the main window the asking widget sits in, and
// the HTTP credentials dialog. The program installs both at start-up; tests
// install their own.
namespace BlogServices {

struct CurrentSite
{
    QString login;
    // The site's public address (ending with "/"), empty when none.
    QString address;
};

// The user and site of the window asker sits in; empty outside any.
using SiteSource = std::function<CurrentSite(const QWidget *asker)>;
// Asks credentials for the URL and stores them in the login's store; true
// when the user accepted.
using Authenticator = std::function<bool(QWidget *parent, const QUrl &url, const QString &login)>;

void setSiteSource(SiteSource source);
CurrentSite siteOf(const QWidget *asker);
void setAuthenticator(Authenticator authenticator);
// False (logged) when no dialog is installed.
bool authenticate(QWidget *parent, const QUrl &url, const QString &login);
// Whether both are installed (the program checks it at start-up).
bool installed();

} // namespace BlogServices
