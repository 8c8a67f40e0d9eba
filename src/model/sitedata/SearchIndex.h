#pragma once

#include "model/sitedata/SiteDataFile.h"

// The generated site's search index file. The project keeps a checksum of
// every page's words ("index_crc") so that the file is rebuilt only when the
// words changed.
class SearchIndex : public SiteDataFile
{
public:
    SearchIndex();
    SearchIndex(const SearchIndex &) = default;
    SearchIndex &operator=(const SearchIndex &) = default;
    ~SearchIndex() override;

    quint16 indexCrc() const { return m_indexCrc; }
    void setIndexCrc(quint16 crc) { m_indexCrc = crc; }

    int contentVersion() const override { return 1; }
    // The index's content is written by the site build; nothing is written yet.
    bool build(const PublicationRequest &request, const QString &path) override;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    quint16 m_indexCrc = 0;
};
