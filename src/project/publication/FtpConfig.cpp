/*
 * Maps the FTP port and the passive flag to XML.
 */
#include "project/publication/FtpConfig.h"

void FtpConfig::map(XmlMappingContext &ctx)
{
    mapInt(ctx, QStringLiteral("port"), m_port, 0, 65535);
    mapBool(ctx, QStringLiteral("pasv"), m_passive);
}
