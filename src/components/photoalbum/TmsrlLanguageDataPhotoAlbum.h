#pragma once

#include "components/photoalbum/PhotoAlbumImageTexts.h"
#include "core/xml/XmlRecordList.h"
#include "model/component/TmsrlLanguageDataGeneric.h"

// An album's texts in one language: entry i belongs to picture i of the
// album's collection. The list may be shorter than the collection (missing
// entries read as empty texts).
class TmsrlLanguageDataPhotoAlbum : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataPhotoAlbum)
public:
    TmsrlLanguageDataPhotoAlbum() = default;
    TmsrlLanguageDataPhotoAlbum(const TmsrlLanguageDataPhotoAlbum &) = default;
    TmsrlLanguageDataPhotoAlbum &operator=(const TmsrlLanguageDataPhotoAlbum &) = default;

    QList<PhotoAlbumImageTexts> imageTexts() const { return m_items.records; }
    int imageTextsCount() const { return m_items.count(); }
    // Empty texts outside the list.
    PhotoAlbumImageTexts imageTextsAt(int index) const;
    void appendImageTexts(const PhotoAlbumImageTexts &texts) { m_items.append(texts); }
    void setImageTexts(const QList<PhotoAlbumImageTexts> &texts) { m_items.records = texts; }
    void clearImageTexts() { m_items.clear(); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    // Comment glyphs for vector text; description and tool tip words for the
    // search index.
    void visit(ProjectVisitor *visitor) override;

private:
    XmlRecordList<PhotoAlbumImageTexts> m_items;
};
