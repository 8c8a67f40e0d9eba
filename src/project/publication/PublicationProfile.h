#pragma once

#include "project/hosting/SqlDatabaseSettings.h"
#include "project/publication/FtpConfig.h"
#include "project/publication/WebSiteEntry.h"

#include <QList>
#include <QString>

class HostConfig;
class PublicationSettings;
class UserSettings;

// The resolved publication target of a profile: the account's data with the
// provider's patterns expanded, and the list of the profile's sites.
class PublicationProfile
{
public:
    // False only when the account names a provider that the catalogue lacks.
    // The catalogue defaults to the program's.
    bool build(const PublicationSettings &account, const HostConfig *catalogue = nullptr);
    // The profile of a user, resolved now from the user's settings, so that
    // a profile edited since is always the one returned; empty without one.
    static PublicationProfile of(const UserSettings *user);

    QString &hostCode() { return m_hostCode; }
    QString &login() { return m_login; }
    QString &password() { return m_password; }
    QString &accountLogin() { return m_accountLogin; }
    QString &internetAddress() { return m_internetAddress; }
    const QString &hostCode() const { return m_hostCode; }
    const QString &login() const { return m_login; }
    const QString &password() const { return m_password; }
    const QString &accountLogin() const { return m_accountLogin; }
    const QString &internetAddress() const { return m_internetAddress; }

    int accessKind() const { return m_accessKind; }
    int publicationType() const { return m_publicationType; }
    bool isLocalPublication() const { return m_publicationType == 1; }
    QString localPath() const { return m_localPath; }

    QString &ftpHost() { return m_server; }
    QString &remotePath() { return m_remotePath; }
    QString &internetRoot() { return m_internetRoot; }
    const QString &ftpHost() const { return m_server; }
    const QString &remotePath() const { return m_remotePath; }
    const QString &internetRoot() const { return m_internetRoot; }
    QString rootFileName() const;

    FtpConfig &ftpConfig() { return m_ftpConfig; }
    const FtpConfig &ftpConfig() const { return m_ftpConfig; }
    SqlDatabaseSettings &sqlDatabaseSettings() { return m_sql; }
    const SqlDatabaseSettings &sqlDatabaseSettings() const { return m_sql; }
    bool supportsMediaStreaming() const { return m_mediaStreaming; }

    int siteCount() const { return int(m_sites.size()); }
    bool siteAt(int index, WebSiteEntry *entry) const;

    // Local publication only (else empty): where the entry's home page goes.
    QString localRootFilePath(const WebSiteEntry &entry) const;
    QString localSiteAddress(int siteNumber) const;

    // Names of a publication target usable in file names.
    QString targetKey(const QString &remoteFolder) const;
    QString shortTargetKey(const QString &remoteFolder) const;

private:
    QString m_hostCode;
    QString m_login;
    QString m_password;
    QString m_accountLogin;
    QString m_internetAddress;
    QList<WebSiteEntry> m_sites;
    bool m_mediaStreaming = true;
    int m_accessKind = 2;
    FtpConfig m_ftpConfig;
    SqlDatabaseSettings m_sql;
    int m_publicationType = 0;
    QString m_localPath;
    QString m_server;
    QString m_remotePath;
    QString m_internetRoot;
    QString m_rootFileName;
};
