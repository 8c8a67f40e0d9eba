/*
 * Holds one connection's values behind plain accessors, with map() carrying them to and from XML.
 * The password alone sits in an EncryptedString, so callers pass and receive its text while the
 * object handles the stored form.
 */
#pragma once

#include "core/crypto/EncryptedString.h"
#include "core/xml/XmlMapping.h"

#include <QString>

// The FTP connection of a hand-entered account; its login and password also
// feed the patterns of catalogue providers. The password is stored enciphered.
class ConnectionSettings : public XmlMapping
{
public:
    ConnectionSettings() = default;
    ConnectionSettings(const ConnectionSettings &) = default;
    ConnectionSettings &operator=(const ConnectionSettings &) = default;

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }

    QString host() const { return m_host; }
    void setHost(const QString &host) { m_host = host; }
    int port() const { return m_port; }
    // Takes the number unchecked; the range 0 to 65535 is given only in map().
    void setPort(int port) { m_port = port; }
    bool isPassiveMode() const { return m_passiveMode; }
    void setPassiveMode(bool passive) { m_passiveMode = passive; }
    QString login() const { return m_login; }
    void setLogin(const QString &login) { m_login = login; }
    QString password() const { return m_password.text(); }
    void setPassword(const QString &password) { m_password.setText(password); }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }

private:
    QString m_host;
    // 21 is the standard FTP control port.
    int m_port = 21;
    // In passive mode the client opens the data connection too, which usually works from behind a
    // router or firewall.
    bool m_passiveMode = true;
    QString m_login;
    EncryptedString m_password;
    QString m_path;
};
