#pragma once

#include <QString>

class PublicationSettings;
class QWidget;

// The hosting-account dialogs as the profile settings use them: the provider
// chooser and the account dialog. The publishing dialogs register the real
// implementation; without one, both questions count as refused.
class AccountDialogs
{
public:
    virtual ~AccountDialogs() = default;

    // The provider chooser, started on the current code; false when refused.
    virtual bool chooseHost(QWidget *parent, const QString &currentCode, QString *chosenCode) = 0;
    // The account dialog for a profile; false when refused. When accepted it has
    // already moved the profile's folder if the connection name changed.
    virtual bool editWebSiteProperties(QWidget *parent, const QString &login,
                                       const PublicationSettings &settings, QString *connectionName,
                                       PublicationSettings *edited) = 0;

    // Not owned; null removes the registration.
    static void setInstance(AccountDialogs *dialogs);
    static AccountDialogs *instance();
};
