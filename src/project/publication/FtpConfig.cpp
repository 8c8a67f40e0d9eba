#include "project/publication/FtpConfig.h"

void FtpConfig::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("port"), m_port);
    mapBool(ctx, QStringLiteral("pasv"), m_passive);
}
