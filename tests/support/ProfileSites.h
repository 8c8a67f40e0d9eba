#pragma once

// A profile with the given number of sites, as its publishing account
// settings hold it, saved: the main window's site selector then offers them.

#include "project/account/PublicationSettings.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QString>

inline void writeProfileSites(const QString &login, int sites)
{
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(login, true);
    PublicationSettings account = user->publicationSettings();
    account.setMultisiteEnabled(sites > 1);
    account.setSiteCount(sites);
    user->setPublicationSettings(account);
    user->save();
}
