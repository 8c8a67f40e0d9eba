/*
 * Gives the sitemap data file its fixed name, sitemap.xml, as soon as it is constructed.
 */
#include "generation/sitefiles/SitemapFile.h"

#include <QString>

SitemapFile::SitemapFile()
{
    setFileName(QStringLiteral("sitemap.xml"));
}

SitemapFile::~SitemapFile() = default;

bool SitemapFile::build(const PublicationRequest &, const QString &)
{
    // TODO(owner): write the file's content
    return false;
}
