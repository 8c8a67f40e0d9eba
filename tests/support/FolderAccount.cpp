/*
 * Saves a publication account in a user's profile and, when a window is given, puts the same
 * account into that window's selection. The folder variant only fills in a custom-host account and
 * hands it to the general one, which does the saving and the selecting.
 */
#include "FolderAccount.h"

#include "app/mainwindow/MainWindow.h"
#include "project/account/PublicationSettings.h"
#include "project/publication/PublicationProfile.h"
#include "project/publication/UserWebSite.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QDir>

namespace FolderAccount {

bool publishInto(const QString &login, const QString &folder, MainWindow *selectIn)
{
    if (!QDir().mkpath(folder))
        return false;
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(login, true);
    if (!user)
        return false;
    PublicationSettings account = user->publicationSettings();
    account.setHostCode(PublicationSettings::customHostCode());
    account.setPublicationType(1);
    account.setLocalPath(folder);
    return publishWith(login, account, selectIn);
}

bool publishWith(const QString &login, const PublicationSettings &account, MainWindow *selectIn)
{
    std::shared_ptr<UserSettings> user = ApplicationSettings::instance().userSettings(login, true);
    if (!user)
        return false;
    user->setPublicationSettings(account);
    if (!user->save())
        return false;
    if (!selectIn)
        return true;
    PublicationProfile profile;
    // The chain stops at the first step that fails, so false from here means the account is
    // already saved but not in use by the window.
    return profile.build(account) && selectIn->selection().assign(login, profile)
           && selectIn->selection().selectSite(0);
}

} // namespace FolderAccount
