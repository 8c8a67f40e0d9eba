/*
 * Ties a field's name, key and password flag to their XML entries.
 */
#include "project/hosting/HostCustomField.h"

void HostCustomField::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("name"), m_name);
    mapString(ctx, QStringLiteral("key"), m_key);
    mapBool(ctx, QStringLiteral("is_password"), m_isPassword);
}
