/*
 * Holds six switches for the site's search index, with their defaults and their XML mapping. The
 * accessors work on memory alone; values reach or leave the stored form through map().
 */
#pragma once

#include "core/xml/XmlMapping.h"

// Which page texts go into the site's search index.
class SearchIndexationSettings : public XmlMapping
{
public:
    SearchIndexationSettings() = default;
    SearchIndexationSettings(const SearchIndexationSettings &) = default;
    SearchIndexationSettings &operator=(const SearchIndexationSettings &) = default;

    bool indexImages() const { return m_indexImages; }
    void setIndexImages(bool on) { m_indexImages = on; }
    // Independent of indexImages(): neither setter touches the other switch.
    bool indexImageFileNames() const { return m_indexImageFileNames; }
    void setIndexImageFileNames(bool on) { m_indexImageFileNames = on; }
    // Only the pages that the home page leads to are indexed.
    bool indexOnlyPagesReferencedFromHomePage() const { return m_onlyFromHomePage; }
    void setIndexOnlyPagesReferencedFromHomePage(bool on) { m_onlyFromHomePage = on; }
    bool indexTitle() const { return m_indexTitle; }
    void setIndexTitle(bool on) { m_indexTitle = on; }
    bool indexKeywords() const { return m_indexKeywords; }
    void setIndexKeywords(bool on) { m_indexKeywords = on; }
    bool indexDescription() const { return m_indexDescription; }
    void setIndexDescription(bool on) { m_indexDescription = on; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_indexImages = true;
    bool m_indexImageFileNames = true;
    // The one switch that starts off. It limits which pages are indexed, while the other five
    // choose what is taken from them, so a new object leaves nothing out.
    bool m_onlyFromHomePage = false;
    bool m_indexTitle = true;
    bool m_indexKeywords = true;
    bool m_indexDescription = true;
};
