/*
 * Keeps a checksum of the site's search words in the project, stored after the base class's
 * version and stamp.
 */
#include "model/sitedata/SearchIndex.h"

#include <QString>

SearchIndex::SearchIndex()
{
    setFileName(QStringLiteral("tmsrl_search_index.xml"));
}

SearchIndex::~SearchIndex() = default;

bool SearchIndex::build(const PublicationRequest &, const QString &)
{
    return false;
}

void SearchIndex::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    mapUInt(ctx, QStringLiteral("index_crc"), m_indexCrc);
}
