#pragma once

// The real hosting-account dialogs behind the profile settings' interface:
// the provider chooser and the account dialog, each run modally through the
// modal seam. install() registers them (the program does at start-up).

#include "project/account/AccountDialogs.h"

class PublishingAccountDialogs : public AccountDialogs
{
public:
    bool chooseHost(QWidget *parent, const QString &currentCode, QString *chosenCode) override;
    bool editWebSiteProperties(QWidget *parent, const QString &login, const PublicationSettings &settings,
                               QString *connectionName, PublicationSettings *edited) override;

    // Registers one process-wide instance.
    static void install();
};
