#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// PHP and MySQL support of a web space. In a catalogue entry the texts are
// placeholder patterns; in a resolved publication target they hold the values.
class SqlDatabaseSettings : public XmlMapping
{
public:
    SqlDatabaseSettings() = default;
    SqlDatabaseSettings(const SqlDatabaseSettings &) = default;
    SqlDatabaseSettings &operator=(const SqlDatabaseSettings &) = default;

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isSqlEnabled() const { return m_sqlEnabled; }
    void setSqlEnabled(bool enabled) { m_sqlEnabled = enabled; }
    bool canCreateDatabase() const { return m_canCreateDatabase; }
    void setCanCreateDatabase(bool can) { m_canCreateDatabase = can; }

    QString &sqlHost() { return m_sqlHost; }
    QString &sqlDatabase() { return m_sqlDatabase; }
    QString &sqlLogin() { return m_sqlLogin; }
    QString &sqlPassword() { return m_sqlPassword; }
    const QString &sqlHost() const { return m_sqlHost; }
    const QString &sqlDatabase() const { return m_sqlDatabase; }
    const QString &sqlLogin() const { return m_sqlLogin; }
    const QString &sqlPassword() const { return m_sqlPassword; }

    // Only a site that uses the database has a protected private folder.
    bool hasHtaccessProtection() const { return m_sqlEnabled && m_htaccessProtection; }
    void setHtaccessProtection(bool protection) { m_htaccessProtection = protection; }

private:
    bool m_enabled = false;
    bool m_sqlEnabled = false;
    QString m_sqlLogin;
    QString m_sqlPassword;
    QString m_sqlHost;
    QString m_sqlDatabase;
    bool m_canCreateDatabase = false;
    bool m_htaccessProtection = true;
};
