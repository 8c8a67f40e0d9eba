#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

// A user name and password for one web folder. Kept in memory only: its field
// list is empty, so it is never written to a file.
class HttpCredentials : public XmlMapping
{
public:
    HttpCredentials() = default;
    HttpCredentials(const QString &userName, const QString &password);

    void set(const QString &userName, const QString &password);
    const QString &userName() const { return m_userName; }
    const QString &password() const { return m_password; }
    bool isValid() const { return !m_userName.isEmpty(); }

    void map(XmlMappingContext &) override {}

private:
    QString m_userName;
    QString m_password;
};
