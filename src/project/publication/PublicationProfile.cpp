/*
 * Resolves an account's publication settings into a concrete target with server, logins, paths,
 * database settings and one entry per site. The build method starts from an empty profile and
 * fills it either from the account's own values, for a custom host, or by expanding the provider's
 * patterns, for a predefined one. The site entries come last because their addresses start with
 * the finished internet root. The path and key methods only read what build stored.
 */
#include "project/publication/PublicationProfile.h"

#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "project/settings/ApplicationSettings.h"
#include "project/settings/UserSettings.h"

#include <QDir>

#include <algorithm>

namespace {

QString fileKey(const QString &text)
{
    QString key = text;
    key.replace(QLatin1Char('/'), QLatin1Char(' '));
    key.replace(QLatin1Char(':'), QLatin1Char(' '));
    key = key.simplified();
    key.replace(QLatin1Char(' '), QLatin1Char('_'));
    return key;
}

// The server part of a target's name. Two servers on one host are two
// targets, so the port is part of it; the default port is left out, so that
// the records kept before the port was named stay those of their servers. A
// folder target has no port.
QString targetServer(const PublicationProfile &profile)
{
    // port() also answers 21 when none is set, so an unset port and an explicit 21 name the same
    // target.
    const int port = profile.ftpConfig().port();
    if (profile.isLocalPublication() || port == 21)
        return profile.ftpHost();
    return profile.ftpHost() + QLatin1Char(':') + QString::number(port);
}

} // namespace

bool PublicationProfile::build(const PublicationSettings &account, const HostConfig *catalogue)
{
    *this = PublicationProfile();
    m_publicationType = account.publicationType();
    m_localPath = account.localPath();

    const HostConfig &hosts = catalogue ? *catalogue : HostConfig::instance();
    HostDefinition host;
    // Leaves before any site is added: after false, the profile holds the publication type and
    // local path but no sites.
    if (account.hasPredefinedHost() && !hosts.findHost(account.hostCode(), &host))
        return false;

    // Without multisite there is one entry with an empty folder, so its address is the internet
    // root itself.
    int count = 1;
    QString pattern;
    if (account.isMultisiteEnabled()) {
        count = std::min(account.siteCount(), PublicationSettings::maxSiteCount);
        pattern = account.extendedSitePath();
    }
    m_accessKind = account.accessKind(&hosts);

    const ConnectionSettings &ftp = account.ftpSettings();
    if (account.isCustomHost()) {
        m_hostCode = account.hostCode();
        m_accountLogin = ftp.login();
        m_login = ftp.login();
        m_password = ftp.password();
        m_rootFileName = QStringLiteral("index.html");
        m_ftpConfig = FtpConfig(ftp.port(), ftp.isPassiveMode());
        m_server = QStringLiteral("ftp://") + ftp.host();
        m_internetRoot = account.internetAddress();
        m_remotePath = ftp.path();

        const SqlServerSettings &sql = account.sqlSettings();
        m_sql.setEnabled(true);
        m_sql.setSqlEnabled(sql.isEnabled());
        // The port travels inside the host text, as in "db:3307", and is left out when the account
        // gives none.
        m_sql.sqlHost() = sql.port().isEmpty() ? sql.host() : sql.host() + QLatin1Char(':') + sql.port();
        m_sql.sqlDatabase() = sql.database();
        m_sql.sqlLogin() = sql.login();
        m_sql.sqlPassword() = sql.password();
        m_sql.setCanCreateDatabase(true);
        m_sql.setHtaccessProtection(sql.isEnabled() && sql.hasHtaccessProtection());
    } else if (account.hasPredefinedHost()) {
        auto expand = [&](const QString &text) { return account.expand(text, &hosts); };
        m_hostCode = host.code();
        m_internetAddress = account.internetAddress();
        m_accountLogin = ftp.login();
        m_login = expand(host.ftpLoginComposition());
        m_password = expand(host.ftpPasswordComposition());
        m_mediaStreaming = host.supportsMediaStreaming();
        m_rootFileName = host.rootFileName();
        m_ftpConfig = FtpConfig(21, host.ftpPassiveMode());
        m_server = expand(host.publicationServer());
        m_remotePath = expand(host.publicationPath());
        // Only access kind 2 has its address pattern expanded; the other kinds keep it as written.
        // m_accessKind must be set before this point.
        m_internetRoot = m_accessKind == 2 ? expand(host.internetAddressPattern())
                                           : host.internetAddressPattern();
        m_sql = host.dynamicPageConfig();
        // The provider's database settings are copied first and their patterns then expanded in
        // place, so the provider's own definition keeps its patterns.
        m_sql.sqlLogin() = expand(m_sql.sqlLogin());
        m_sql.sqlPassword() = expand(m_sql.sqlPassword());
        m_sql.sqlHost() = expand(m_sql.sqlHost());
        m_sql.sqlDatabase() = expand(m_sql.sqlDatabase());
        m_sql.setSqlEnabled(m_sql.isEnabled());
        // Without a database the protection is turned off too, matching the custom branch, where
        // it needs SQL to be enabled.
        if (!m_sql.isEnabled())
            m_sql.setHtaccessProtection(false);
    }
    // Site folders are appended directly to the root below, so it needs a closing slash.
    if (account.hasHostCode() && !m_internetRoot.endsWith(QLatin1Char('/')))
        m_internetRoot += QLatin1Char('/');

    for (int i = 0; i < count; ++i) {
        WebSiteEntry entry;
        entry.m_remoteFolder = pattern;
        // Folder, name and local folder count from 1 while m_number counts from 0: the first entry
        // has number 0, "Site 1" and "site_1".
        entry.m_remoteFolder.replace(PublicationSettings::indexPlaceholder(), QString::number(i + 1));
        if (!entry.m_remoteFolder.isEmpty())
            entry.m_remoteFolder += QLatin1Char('/');
        entry.m_number = i;
        entry.m_name = QStringLiteral("Site %1").arg(i + 1);
        entry.m_folder = QStringLiteral("site_%1").arg(i + 1);
        entry.m_settings = account;
        entry.m_address = m_internetRoot + entry.m_remoteFolder;
        m_sites.append(entry);
    }
    return true;
}

QString PublicationProfile::rootFileName() const
{
    // Also covers a profile that was never built, whose stored name is empty.
    return m_rootFileName.isEmpty() ? QStringLiteral("index.html") : m_rootFileName;
}

bool PublicationProfile::siteAt(int index, WebSiteEntry *entry) const
{
    if (index < 0 || index >= m_sites.size())
        return false;
    // The entry may be null when the caller only wants to test the index; it is left unchanged
    // when the index is out of range.
    if (entry)
        *entry = m_sites.at(index);
    return true;
}

QString PublicationProfile::localRootFilePath(const WebSiteEntry &entry) const
{
    if (!isLocalPublication())
        return QString();
    QString folder = QDir::cleanPath(m_localPath + QLatin1Char('/') + entry.remoteFolder());
    // cleanPath drops a closing slash, so it is put back, except when the folder is the root "/"
    // and still has it.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + rootFileName();
}

QString PublicationProfile::localSiteAddress(int siteNumber) const
{
    if (!isLocalPublication())
        return QString();
    // All three values go into one arg call, so a "%2" inside the local path is not taken for a
    // placeholder.
    QString address = QStringLiteral("%1/tamsorel%2/%3").arg(m_localPath, QString::number(siteNumber), rootFileName());
    return address.replace(QLatin1String("//"), QLatin1String("/"));
}

QString PublicationProfile::targetKey(const QString &remoteFolder) const
{
    // The "~" signs pass through fileKey unchanged and keep server, path and folder apart in the
    // key.
    return fileKey(targetServer(*this) + QLatin1Char('~') + m_remotePath + QLatin1Char('~') + remoteFolder);
}

QString PublicationProfile::shortTargetKey(const QString &remoteFolder) const
{
    // Leaves out the remote path, so targets that differ only in that path share this key.
    return fileKey(targetServer(*this) + QLatin1Char('~') + remoteFolder);
}

PublicationProfile PublicationProfile::of(const UserSettings *user)
{
    PublicationProfile profile;
    // The result of build is not passed on; callers can tell an unresolved provider by a siteCount
    // of 0.
    if (user)
        profile.build(user->publicationSettings());
    return profile;
}
