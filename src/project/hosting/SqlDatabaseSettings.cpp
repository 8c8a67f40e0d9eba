/*
 * Binds each setting to its element name, with the same calls for reading and for writing.
 */
#include "project/hosting/SqlDatabaseSettings.h"

void SqlDatabaseSettings::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("enabled"), m_enabled);
    mapBool(ctx, QStringLiteral("sql_enabled"), m_sqlEnabled);
    mapString(ctx, QStringLiteral("sql_login"), m_sqlLogin);
    mapString(ctx, QStringLiteral("sql_password"), m_sqlPassword);
    mapString(ctx, QStringLiteral("sql_host"), m_sqlHost);
    mapString(ctx, QStringLiteral("sql_database"), m_sqlDatabase);
    mapBool(ctx, QStringLiteral("sql_can_create_database"), m_canCreateDatabase);
    // The raw flag is mapped, not hasHtaccessProtection(), so the choice is kept while
    // m_sqlEnabled is false.
    mapBool(ctx, QStringLiteral("database_has_htaccess_protection"), m_htaccessProtection);
}
