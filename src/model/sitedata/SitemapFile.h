#pragma once

#include "model/sitedata/SiteDataFile.h"
#include "core/xml/XmlRecordList.h"

#include <QStringList>

class OpenSite;

// The generated site's sitemap data file: the ids of the pages other pages
// link to.
class SitemapFile : public SiteDataFile
{
public:
    SitemapFile();
    SitemapFile(const SitemapFile &) = default;
    ~SitemapFile() override;
    // Takes the other's page list; the stamp stays this file's own.
    SitemapFile &operator=(const SitemapFile &other);

    QStringList pages() const { return m_pages.records; }
    // The pages some page or template links to, in name order, without
    // templates, pages under construction and password-protected pages.
    void fill(OpenSite *project);
    bool differs(const SitemapFile &other) const { return m_pages.records != other.m_pages.records; }
    // The published site's address the sitemap's entries start with; set by
    // the main window on every save, not stored.
    QString baseAddress() const { return m_baseAddress; }
    void setBaseAddress(const QString &address) { m_baseAddress = address; }

    // The sitemap's content is written by the site build; nothing is written yet.
    bool build(const PublicationRequest &request, const QString &path) override;

    XmlMapping *copyFrom(const XmlMapping *other) override;
    void map(XmlMappingContext &ctx) override;

private:
    XmlTextList m_pages;
    QString m_baseAddress;
};
