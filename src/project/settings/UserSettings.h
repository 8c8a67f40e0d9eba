#pragma once

#include "core/net/HttpCredentialsStore.h"
#include "core/xml/XmlMapping.h"
#include "project/account/PublicationSettings.h"

#include <QDateTime>
#include <QMap>
#include <QString>

class QWidget;

// The settings of one profile ("user.xml" in the profile's folder under the
// data folder): the site last chosen, folders last used, backup folders by
// site, HTTP credentials typed during the run, and the publication account.
class UserSettings : public XmlMapping
{
public:
    UserSettings() = default;
    explicit UserSettings(const QString &login);

    QString rootTag() const override { return QStringLiteral("user_settings"); }
    void map(XmlMappingContext &ctx) override;

    static QString userFolder(const QString &login);
    static QString userFile(const QString &login);
    QString userFolder() const { return userFolder(m_login); }
    QString backupFolder() const;

    QString login() const { return m_login; }
    // Refuses (false, login unchanged) a name that is not safe as a folder name
    // and a rename onto a profile that is already cached.
    bool setLogin(const QString &login);
    // False for a missing or malformed file, or an unsafe login.
    bool load(const QString &login);
    // False when the file could not be written (error says why); written
    // private to the owner.
    bool save(QString *error = nullptr);

    int recentWebsiteIndex() const { return m_recentWebsite; }
    void setRecentWebsiteIndex(int index) { m_recentWebsite = index; }
    QDateTime lastSuccessfulPublication() const { return m_lastPublication; }
    void setLastSuccessfulPublication(const QDateTime &time) { m_lastPublication = time; }
    QString lastImageFolder() const { return m_lastImageFolder; }
    void setLastImageFolder(const QString &folder) { m_lastImageFolder = folder; }
    QString lastFileFolder() const { return m_lastFileFolder; }
    void setLastFileFolder(const QString &folder) { m_lastFileFolder = folder; }
    QString siteBackupFolder(const QString &siteKey) const { return m_backupFolders.value(siteKey); }
    void setSiteBackupFolder(const QString &siteKey, const QString &folder) { m_backupFolders.insert(siteKey, folder); }

    HttpCredentialsStore &httpCredentials() { return m_credentials; }
    PublicationSettings &publicationSettings() { return m_account; }
    const PublicationSettings &publicationSettings() const { return m_account; }
    void setPublicationSettings(const PublicationSettings &settings) { m_account = settings; }
    // Lets the user choose a provider (when the account has none) and edit the
    // account; saves and returns true when both dialogs were accepted. A save
    // that failed leaves its reason in saveError (emptied when written).
    bool editPublicationSettings(QWidget *parent, QString *saveError = nullptr);

private:
    QString m_login;
    int m_recentWebsite = -1;
    QDateTime m_lastPublication;
    HttpCredentialsStore m_credentials;
    QString m_lastImageFolder;
    QString m_lastFileFolder;
    QMap<QString, QString> m_backupFolders;
    PublicationSettings m_account;
};
