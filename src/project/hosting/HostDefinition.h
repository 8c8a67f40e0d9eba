/*
 * Holds one catalogue entry that is filled by map() or by copying and otherwise read through
 * getters. Plain getters return the stored value, while those defined in the source file interpret
 * it by splitting, searching or falling back to a default. The nested database settings are the
 * exception to read-only access, since a non-const caller gets a reference to them.
 */
#pragma once

#include "core/xml/XmlMapping.h"
#include "core/xml/XmlRecordList.h"
#include "project/hosting/HostCustomField.h"
#include "project/hosting/SqlDatabaseSettings.h"

#include <QList>
#include <QString>

// One hosting provider of the catalogue: how its FTP access and public address
// are composed from the user's account, what the account dialog asks and
// checks, and what the web space offers for PHP and MySQL.
class HostDefinition : public XmlMapping
{
public:
    HostDefinition() = default;
    HostDefinition(const HostDefinition &) = default;
    HostDefinition &operator=(const HostDefinition &) = default;

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    QString code() const { return m_code; }
    QStringList categories() const;
    // The comma-separated text as stored, which categories() splits.
    QString categoryText() const { return m_categories; }
    QString displayName() const { return m_displayName; }
    bool isEnabled() const { return m_enabled; }

    // The stored pattern, or the provider-independent default when empty.
    QString ftpLoginComposition() const;
    QString ftpPasswordComposition() const;
    QString rootFileName() const;
    QString customPathValidation() const;

    QString publicationServer() const { return m_publicationServer; }
    QString publicationPath() const { return m_publicationPath; }
    QString internetAddressPattern() const { return m_internetAddress; }
    bool usesCustomPath() const;

    // A constant that map() does not touch, so a catalogue entry cannot give another port.
    int ftpPort() const { return 21; }
    bool ftpPassiveMode() const { return m_passiveMode; }
    bool supportsMediaStreaming() const { return m_mediaStreaming; }
    bool hasOnlineHelp() const { return m_onlineHelp; }
    bool isPasswordEntryEnabled() const { return m_passwordEntry; }
    bool isAtSignForbiddenInLogin() const { return m_atSignForbidden; }

    QString forbiddenAddressPattern() const { return m_forbiddenAddress; }
    QString forbiddenLoginSuffix() const { return m_forbiddenLoginSuffix; }
    QString identifierValidation() const { return m_identifierValidation; }
    QString sampleIdentifier() const { return m_sampleIdentifier; }

    // Changes made through this reference alter the definition itself, so a later mapping that
    // writes it includes them; the reference is valid only while the definition lives.
    SqlDatabaseSettings &dynamicPageConfig() { return m_dynamicPage; }
    const SqlDatabaseSettings &dynamicPageConfig() const { return m_dynamicPage; }

    int customFieldCount() const { return m_customFields.count(); }
    // Returns the list by value: changing it leaves the definition's own records as they are.
    QList<HostCustomField> customFields() const { return m_customFields.records; }
    // found may be null; otherwise it is set on both outcomes, so the caller need not initialise
    // it.
    HostCustomField customField(const QString &key, bool *found = nullptr) const;
    bool hasCustomField(const QString &key) const;

private:
    // Until it is mapped, a definition is disabled, yet has media streaming and password entry on.
    bool m_enabled = false;
    QString m_code;
    QString m_categories;
    QString m_displayName;
    bool m_mediaStreaming = true;
    bool m_atSignForbidden = false;
    QString m_ftpLogin;
    QString m_ftpPassword;
    bool m_passwordEntry = true;
    bool m_passiveMode = false;
    QString m_publicationServer;
    QString m_publicationPath;
    QString m_internetAddress;
    QString m_forbiddenAddress;
    XmlRecordList<HostCustomField> m_customFields;
    QString m_customPathValidation;
    QString m_forbiddenLoginSuffix;
    QString m_identifierValidation;
    QString m_sampleIdentifier;
    QString m_rootFileName;
    SqlDatabaseSettings m_dynamicPage;
    bool m_onlineHelp = false;
};
