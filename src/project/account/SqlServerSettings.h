/*
 * Holds the connection values of a database server as plain members behind getters and setters,
 * and hands them to the XML layer through map(). The password alone sits in an EncryptedString,
 * which is mapped as an object of its own.
 */
#pragma once

#include "core/crypto/EncryptedString.h"
#include "core/xml/XmlMapping.h"

#include <QString>

// The MySQL server of a publication account; the password is stored enciphered.
class SqlServerSettings : public XmlMapping
{
public:
    SqlServerSettings() = default;
    SqlServerSettings(const SqlServerSettings &) = default;
    SqlServerSettings &operator=(const SqlServerSettings &) = default;

    void map(XmlMappingContext &ctx) override;
    // Takes the base type so that settings can be copied through an XmlMapping pointer; the work
    // is left to copyAssign.
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    QString port() const { return m_port; }
    void setPort(const QString &port) { m_port = port; }
    QString database() const { return m_database; }
    void setDatabase(const QString &database) { m_database = database; }
    QString login() const { return m_login; }
    void setLogin(const QString &login) { m_login = login; }
    QString password() const { return m_password.text(); }
    void setPassword(const QString &password) { m_password.setText(password); }
    bool hasHtaccessProtection() const { return m_htaccessProtection; }
    void setHtaccessProtection(bool protection) { m_htaccessProtection = protection; }

private:
    bool m_enabled = false;
    QString m_host;
    // Kept as text, so nothing here checks that it is a number or in range.
    QString m_port = QStringLiteral("3306");
    QString m_database;
    QString m_login;
    EncryptedString m_password;
    bool m_htaccessProtection = true;
};
