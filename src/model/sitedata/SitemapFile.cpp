#include "model/sitedata/SitemapFile.h"

#include "model/site/OpenSite.h"
#include "model/site/SitePage.h"
#include "model/visitor/ProjectVisitor.h"

#include <QSet>

#include <algorithm>
#include <functional>

namespace {

bool strictlyOrdered(const QStringList &names)
{
    return std::adjacent_find(names.cbegin(), names.cend(), std::greater_equal<QString>()) == names.cend();
}

} // namespace

SitemapFile::SitemapFile()
{
    setFileName(QStringLiteral("sitemap.xml"));
}

SitemapFile::~SitemapFile() = default;

SitemapFile &SitemapFile::operator=(const SitemapFile &other)
{
    m_pages = other.m_pages;
    m_inOrder = other.m_inOrder;
    m_base = other.m_base;
    return *this;
}

bool SitemapFile::addPage(const QString &page)
{
    // A list read from an older file may be out of order: it is put in
    // order once, after which each page finds its place by halving.
    if (!m_inOrder) {
        m_pages.sort();
        m_pages.removeDuplicates();
        m_inOrder = true;
    }
    const auto place = std::lower_bound(m_pages.cbegin(), m_pages.cend(), page);
    if (place != m_pages.cend() && *place == page)
        return false;
    m_pages.insert(place - m_pages.cbegin(), page);
    return true;
}

bool SitemapFile::removePage(const QString &page)
{
    if (!m_inOrder)
        return m_pages.removeAll(page) > 0;
    const auto place = std::lower_bound(m_pages.cbegin(), m_pages.cend(), page);
    if (place == m_pages.cend() || *place != page)
        return false;
    m_pages.removeAt(place - m_pages.cbegin());
    return true;
}

bool SitemapFile::operator==(const SitemapFile &other) const
{
    if (m_pages.size() != other.m_pages.size() || m_base != other.m_base)
        return false;
    // Both lists are kept in name order: the same pages are the same list,
    // told without building a set of every page. Only a list read from an
    // older file, in another order, needs the sets.
    if (m_pages == other.m_pages)
        return true;
    if (strictlyOrdered(m_pages) && strictlyOrdered(other.m_pages))
        return false;
    const QSet<QString> mine(m_pages.cbegin(), m_pages.cend());
    const QSet<QString> theirs(other.m_pages.cbegin(), other.m_pages.cend());
    return mine == theirs;
}

void SitemapFile::collectPages(OpenSite *project)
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
    m_inOrder = strictlyOrdered(m_pages);
}

void SitemapFile::setPages(const QStringList &pages)
{
    m_pages = pages;
    m_inOrder = strictlyOrdered(m_pages);
}

bool SitemapFile::build(const PublicationRequest &, const QString &)
{
    return false;
}

void SitemapFile::map(XmlMappingContext &ctx)
{
    SiteDataFile::map(ctx);
    mapStringList(ctx, QStringLiteral("pages"), m_pages);
    mapString(ctx, QStringLiteral("base"), m_base);
    if (!ctx.isWriting())
        m_inOrder = strictlyOrdered(m_pages);
}
