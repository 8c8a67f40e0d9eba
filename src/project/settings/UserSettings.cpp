/*
 * Loads, saves and edits one profile, whose login is also the name of its folder under the data
 * folder. Both the file path and the name in the application's cache depend on the login, so
 * changes to it go through setLogin(), which can refuse. Editing works on copies of the account
 * and stores the result once the dialogs are accepted, then saves.
 */
#include "project/settings/UserSettings.h"

#include "core/crypto/PrivateXmlFile.h"
#include "core/xml/DamagedFiles.h"
#include "project/general/SafeFileName.h"
#include "project/settings/ApplicationSettings.h"
#include "project/account/AccountDialogs.h"

#include <QDebug>
#include <QFileInfo>

// A refused name leaves the login empty; the constructor reports nothing, so check login()
// afterwards.
UserSettings::UserSettings(const QString &login)
{
    setLogin(login);
}

void UserSettings::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("recent_website_index"), m_recentWebsite, -1, 10000);
    mapDateTime(ctx, QStringLiteral("last_successfull_publication"), m_lastPublication);
    mapString(ctx, QStringLiteral("last_fs_image_folder"), m_lastImageFolder);
    mapString(ctx, QStringLiteral("last_fs_file_folder"), m_lastFileFolder);
    mapStringMap(ctx, QStringLiteral("last_fs_site_backup_folder"), m_backupFolders);
    mapObject(ctx, QStringLiteral("custom_connexion_settings"), m_account);
    // The host code again at top level; when read, a non-empty one wins.
    QString hostCode = m_account.hostCode();
    // hostCode starts as the account's own code, so writing repeats that code at the top level. It
    // must follow the account's mapObject(), which would otherwise overwrite the code set here.
    if (mapString(ctx, QStringLiteral("host_code"), hostCode) && ctx.isReading() && !hostCode.isEmpty())
        m_account.setHostCode(hostCode);
}

QString UserSettings::userFolder(const QString &login)
{
    return ApplicationSettings::dataFolder() + login + QLatin1Char('/');
}

QString UserSettings::userFile(const QString &login)
{
    return userFolder(login) + QStringLiteral("user.xml");
}

QString UserSettings::backupFolder() const
{
    return userFolder() + ApplicationSettings::backupFolderName();
}

// The name becomes part of a path, so it is checked before anything changes.
bool UserSettings::setLogin(const QString &login)
{
    if (!isSafeFileName(login)) {
        qWarning() << "profile name refused:" << login;
        return false;
    }
    // The cache is asked only when a set name really changes: a first login or the same name again
    // skips it. It needs the old name, hence the call before m_login is replaced.
    if (!m_login.isEmpty() && m_login != login
        && !ApplicationSettings::instance().changeNameInCache(m_login, login))
        return false;
    m_login = login;
    return true;
}

// The login is taken over before the file is read and stays changed when reading fails.
bool UserSettings::load(const QString &login)
{
    if (!setLogin(login))
        return false;
    const QString path = userFile(m_login);
    QString error;
    if (loadFile(path, rootTag(), &error))
        return true;
    // A profile that is there but cannot be read holds the user's hosting
    // settings: it is kept aside and told, not replaced by defaults unseen.
    if (QFileInfo::exists(path))
        DamagedFiles::keepAside(path, error);
    return false;
}

// The name is checked again because a default-constructed object has an empty login that never
// went through setLogin().
bool UserSettings::save(QString *error)
{
    QString why;
    if (!isSafeFileName(m_login))
        why = QStringLiteral("the profile's name cannot be a folder name");
    else if (savePrivateXmlFile(*this, userFile(m_login), rootTag(), &why))
        return true;
    qWarning() << "profile settings not saved:" << why;
    if (error)
        *error = why;
    return false;
}

bool UserSettings::editPublicationSettings(QWidget *parent, QString *saveError)
{
    AccountDialogs *dialogs = AccountDialogs::instance();
    if (!dialogs)
        return false;
    PublicationSettings copy = m_account;
    // An account without a host code must get one first; cancelling that choice ends the edit with
    // nothing changed.
    if (!copy.hasHostCode()) {
        QString chosen;
        if (!dialogs->chooseHost(parent, copy.hostCode(), &chosen))
            return false;
        // Starts from a blank account, so nothing entered before the host was chosen carries over.
        copy = PublicationSettings();
        copy.setHostCode(chosen);
    }
    QString connectionName;
    PublicationSettings edited;
    if (!dialogs->editWebSiteProperties(parent, m_login, copy, &connectionName, &edited))
        return false;
    // simplified() trims the ends and joins runs of spaces: " My  site " becomes "My site". The
    // login is set before save(), which derives the path from it.
    setLogin(connectionName.simplified());
    setPublicationSettings(edited);
    QString error;
    // A failed save does not turn the result to false: the edited account is already in memory,
    // and the reason goes out through saveError.
    save(&error);
    if (saveError)
        *saveError = error;
    return true;
}
