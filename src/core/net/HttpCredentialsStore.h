#pragma once

#include "core/net/HttpCredentials.h"

#include <QMap>
#include <QUrl>

// Credentials that the user typed after a refusal, by web folder, for as long
// as the program runs (never written to a file). Credentials stored for one
// page serve every page of the same folder.
class HttpCredentialsStore : public XmlMapping
{
public:
    // The URL without user name and password; a URL ending in "/" is its own
    // key, any other is cut before its last "/".
    static QString keyForUrl(const QUrl &url);

    HttpCredentials credentialsFor(const QUrl &url) const;
    void setCredentials(const QUrl &url, const HttpCredentials &credentials);

    // Nothing is stored: credentials are forgotten when the program ends.
    void map(XmlMappingContext &) override {}

private:
    QMap<QString, HttpCredentials> m_credentials;
};
