/*
 * Maps the connection's fields to their XML names, in one routine for both reading and writing.
 */
#include "project/account/ConnectionSettings.h"

void ConnectionSettings::map(XmlMappingContext &ctx)
{
    // The key must be set before the password is mapped below.
    if (ctx.isWriting())
        m_password.setKey(EncryptedString::fixedKey());
    mapString(ctx, QStringLiteral("host"), m_host);
    mapInt(ctx, QStringLiteral("port"), m_port, 0, 65535);
    mapBool(ctx, QStringLiteral("passive_mode"), m_passiveMode);
    mapString(ctx, QStringLiteral("login"), m_login);
    mapObject(ctx, QStringLiteral("password"), m_password);
    mapString(ctx, QStringLiteral("path"), m_path);
}
