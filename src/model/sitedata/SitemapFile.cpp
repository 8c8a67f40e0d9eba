#include "model/sitedata/SitemapFile.h"

#include "model/visitor/ProjectVisitor.h"
#include "model/site/SitePage.h"
#include "model/site/OpenSite.h"

#include <QString>

SitemapFile::SitemapFile()
{
    setFileName(QStringLiteral("sitemap.xml"));
}

SitemapFile::~SitemapFile() = default;

SitemapFile &SitemapFile::operator=(const SitemapFile &other)
{
    m_pages = other.m_pages;
    return *this;
}

XmlMapping *SitemapFile::copyFrom(const XmlMapping *other)
{
    if (const auto *sitemap = dynamic_cast<const SitemapFile *>(other))
        *this = *sitemap;
    return this;
}

void SitemapFile::fill(OpenSite *project)
{
    m_pages.clear();
    if (!project)
        return;
    ProjectVisitor visitor;
    visitor.setupCollectReferences();
    project->collectPages(&visitor);
    for (const QString &name : visitor.results()) {
        const SitePage *page = project->sitePage(name);
        if (!page || page->isTemplate() || page->isUnderConstruction() || page->isPasswordProtected())
            continue;
        m_pages.append(name);
    }
}

bool SitemapFile::build(const PublicationRequest &, const QString &)
{
    return false;
}

void SitemapFile::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    mapObject(ctx, QStringLiteral("items"), m_pages);
}
