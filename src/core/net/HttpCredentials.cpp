/*
 * Holds a user name and password that are set together, never one alone.
 */
#include "core/net/HttpCredentials.h"

HttpCredentials::HttpCredentials(const QString &userName, const QString &password)
    : m_userName(userName)
    , m_password(password)
{
}

void HttpCredentials::set(const QString &userName, const QString &password)
{
    m_userName = userName;
    m_password = password;
}
