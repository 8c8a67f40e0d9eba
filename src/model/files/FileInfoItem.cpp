/*
 * Maps a file's name, stamp and import source as three XML strings.
 */
#include "model/files/FileInfoItem.h"

void FileInfoItem::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("key"), m_key);
    mapString(ctx, QStringLiteral("id_modif"), m_idModif);
    mapString(ctx, QStringLiteral("file_source"), m_fileSource);
}
