/*
 * Maps the settings to named XML entries through one routine that serves both reading and writing.
 */
#include "project/account/SqlServerSettings.h"

void SqlServerSettings::map(XmlMappingContext &ctx)
{
    // The key has to be in place before mapObject below writes the password.
    if (ctx.isWriting())
        m_password.setKey(EncryptedString::fixedKey());
    mapBool(ctx, QStringLiteral("enabled"), m_enabled);
    mapString(ctx, QStringLiteral("host"), m_host);
    mapString(ctx, QStringLiteral("port"), m_port);
    mapString(ctx, QStringLiteral("database"), m_database);
    mapString(ctx, QStringLiteral("login"), m_login);
    mapObject(ctx, QStringLiteral("password"), m_password);
    mapBool(ctx, QStringLiteral("htaccess_protection"), m_htaccessProtection);
}
