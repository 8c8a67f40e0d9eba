#pragma once

// The program's questions at start-up, answered as a newcomer answers them: a
// new profile under the given name, the empty model site, nothing else asked
// or changed. The main-window tests that walk a new user's road install it.

#include "app/services/ShellDialogs.h"

#include <QString>

class NewcomerDialogs : public ShellDialogs
{
public:
    explicit NewcomerDialogs(const QString &login = QStringLiteral("newcomer"))
        : m_login(login)
    {
    }
    bool chooseProfile(QWidget *, bool &, QString &login) override
    {
        login = m_login;
        return true;
    }
    QString chooseModelSite(QWidget *, const QString &, WebProject *, int) override { return QString(); }
    bool authenticate(QWidget *, const QUrl &, const QString &) override { return false; }
    bool editPreferences(QWidget *, bool &) override { return false; }
    bool editSiteProperties(QWidget *, const QString &, ProjectGeneralSettings &, ProjectLanguages &,
                            const QString &) override
    {
        return false;
    }
    void showAbout(QWidget *) override {}

private:
    QString m_login;
};
