#pragma once

#include "core/xml/XmlMapping.h"
#include "project/account/ConnectionSettings.h"
#include "project/account/SqlServerSettings.h"

#include <QMap>
#include <QString>

class HostConfig;

// A profile's publication account: the hosting provider (a catalogue code,
// "custom" for a hand-entered FTP account, or none), the user's data for it,
// the number of sites and the PHP mail settings of the site's scripts.
class PublicationSettings : public XmlMapping
{
public:
    PublicationSettings() = default;
    PublicationSettings(const PublicationSettings &) = default;
    PublicationSettings &operator=(const PublicationSettings &) = default;

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    static QString customHostCode() { return QStringLiteral("custom"); }
    static QString indexPlaceholder() { return QStringLiteral("(x)"); }

    QString hostCode() const { return m_hostCode; }
    void setHostCode(const QString &code) { m_hostCode = code; }
    bool hasHostCode() const { return !m_hostCode.isEmpty(); }
    bool hasPredefinedHost() const { return hasHostCode() && m_hostCode != customHostCode(); }
    bool isCustomHost() const { return m_hostCode == customHostCode(); }

    QString internetAddress() const { return m_internetAddress; }
    void setInternetAddress(const QString &address) { m_internetAddress = address; }
    QString extendedSitePath() const { return m_extendedSitePath; }
    void setExtendedSitePath(const QString &path) { m_extendedSitePath = path; }
    // The most sites one account publishes: a larger "nb_sites" read from a
    // file is held at this count.
    static constexpr int maxSiteCount = 1000;
    int siteCount() const { return m_siteCount; }
    void setSiteCount(int count) { m_siteCount = count; }
    bool isMultisiteEnabled() const { return m_multisite; }
    void setMultisiteEnabled(bool enabled) { m_multisite = enabled; }

    int publicationType() const { return m_publicationType; }
    void setPublicationType(int type) { m_publicationType = type; }
    QString localPath() const { return m_localPath; }
    void setLocalPath(const QString &path) { m_localPath = path; }

    bool usesCustomMailFunction() const { return m_useCustomMail; }
    void setUseCustomMailFunction(bool use) { m_useCustomMail = use; }
    void setCustomMailFunctionText(const QString &text) { m_customMail = text; }
    // The mail function's PHP text when the account uses it, else empty.
    QString customMailFunction() const { return m_useCustomMail ? m_customMail : QString(); }
    QString mailEncoding() const { return m_mailEncoding; }
    void setMailEncoding(const QString &encoding) { m_mailEncoding = encoding; }

    // Changes whenever the account is stored from its dialog, so that pages
    // whose server scripts depend on the account are sent again.
    QString dynamicPageStamp() const { return m_dynamicPageStamp; }
    void renewDynamicPageStamp();

    ConnectionSettings &ftpSettings() { return m_ftp; }
    const ConnectionSettings &ftpSettings() const { return m_ftp; }
    SqlServerSettings &sqlSettings() { return m_sql; }
    const SqlServerSettings &sqlSettings() const { return m_sql; }

    // -1 unknown catalogue provider, 0 local web space, 1 member web space,
    // 2 FTP. The catalogue defaults to the program's.
    static int hostAccessKind(const QString &code, const HostConfig *catalogue = nullptr);
    int accessKind(const HostConfig *catalogue = nullptr) const;

    // The account's placeholders replaced in one pass over the pattern, so a
    // value that happens to contain a placeholder name is inserted as it is.
    // Empty for an account whose catalogue provider is unknown.
    QString expand(const QString &pattern, const HostConfig *catalogue = nullptr) const;
    // The login cut before its last "@" unless that "@" is its first character.
    static QString shortLogin(const QString &login);

private:
    void takeLegacySqlFields(const QMap<QString, QString> &values);

    QString m_dynamicPageStamp;
    QString m_hostCode;
    QString m_extendedSitePath = QStringLiteral("pavoline");
    int m_siteCount = 1;
    bool m_multisite = false;
    int m_publicationType = 0;
    QString m_localPath;
    ConnectionSettings m_ftp;
    QString m_internetAddress;
    SqlServerSettings m_sql;
    bool m_useCustomMail = false;
    QString m_customMail;
    QString m_mailEncoding = QStringLiteral("utf8");
};
