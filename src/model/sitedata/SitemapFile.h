#pragma once

#include "model/sitedata/SiteDataFile.h"

#include <QStringList>

class OpenSite;

// The generated site's "sitemap.xml" as the project keeps it: the ids of the
// pages something in the site links to, and the site's published address
// ("base", ending with "/") that every page address starts with. Its stamp is
// renewed whenever either changes; the site build writes the file (the
// writer needs the project's page names).
class SitemapFile : public SiteDataFile
{
public:
    SitemapFile();
    SitemapFile(const SitemapFile &) = default;
    ~SitemapFile() override;
    // Takes the other's page list and base; the stamp stays this file's own.
    SitemapFile &operator=(const SitemapFile &other);
    void assign(const SitemapFile &other) { *this = other; }

    QStringList pages() const { return m_pages; }
    void setPages(const QStringList &pages);
    int pageCount() const { return int(m_pages.size()); }
    // Puts a page in the list, or takes it out, keeping the name order;
    // true when the list changed.
    bool addPage(const QString &page);
    bool removePage(const QString &page);
    QString base() const { return m_base; }
    void setBase(const QString &base) { m_base = base; }

    // The pages some page or template links to, in name order, without
    // templates, pages under construction and password-protected pages.
    void collectPages(OpenSite *project);
    void fill(OpenSite *project) { collectPages(project); }

    // Same base text and the same set of pages (order ignored).
    bool operator==(const SitemapFile &other) const;
    bool operator!=(const SitemapFile &other) const { return !(*this == other); }
    bool differs(const SitemapFile &other) const { return *this != other; }

    int contentVersion() const override { return 3; }
    // The site build writes the file itself; this form has no project to
    // name the pages and reports that nothing was written.
    bool build(const PublicationRequest &request, const QString &path) override;

    void map(XmlMappingContext &ctx) override;

private:
    QStringList m_pages;
    // Whether m_pages is known to be in strict name order (as every list
    // this version makes is; a list read from a file is checked once).
    bool m_inOrder = true;
    QString m_base;
};
