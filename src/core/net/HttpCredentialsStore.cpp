/*
 * Keeps credentials in a map, with lookup and storage sharing the key from keyForUrl().
 */
#include "core/net/HttpCredentialsStore.h"

QString HttpCredentialsStore::keyForUrl(const QUrl &url)
{
    const QString text = url.toString(QUrl::RemoveUserInfo);
    if (text.endsWith('/'))
        return text;
    const qsizetype slash = text.lastIndexOf('/');
    return slash >= 1 ? text.left(slash) : text;
}

HttpCredentials HttpCredentialsStore::credentialsFor(const QUrl &url) const
{
    // An unknown key gives default credentials, whose isValid() is false.
    return m_credentials.value(keyForUrl(url));
}

void HttpCredentialsStore::setCredentials(const QUrl &url, const HttpCredentials &credentials)
{
    m_credentials.insert(keyForUrl(url), credentials);
}
