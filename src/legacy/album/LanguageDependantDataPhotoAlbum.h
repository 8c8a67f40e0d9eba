#pragma once

#include "core/xml/XmlRecordList.h"
#include "components/photoalbum/PhotoAlbumImageTexts.h"
#include "model/language/LanguageDependantData.h"

// The picture texts of a previous-format album in one language, entry i for
// picture i. Also filled in memory by the slide show and gallery conversions,
// which go through a previous-format album.
class LanguageDependantDataPhotoAlbum : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataPhotoAlbum)
public:
    LanguageDependantDataPhotoAlbum() = default;
    LanguageDependantDataPhotoAlbum(const LanguageDependantDataPhotoAlbum &) = default;
    LanguageDependantDataPhotoAlbum &operator=(const LanguageDependantDataPhotoAlbum &) = default;

    const QList<PhotoAlbumImageTexts> &items() const { return m_items.records; }
    void appendItem(const PhotoAlbumImageTexts &texts) { m_items.append(texts); }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return m_items.isEmpty(); }
    // Never compared: always different.
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    void visit(ProjectVisitor *) override {}

private:
    XmlRecordList<PhotoAlbumImageTexts> m_items;
};
