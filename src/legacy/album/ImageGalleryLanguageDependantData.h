#pragma once

#include "core/xml/XmlRecordList.h"
#include "legacy/album/GalleryRecords.h"
#include "model/language/LanguageDependantData.h"

// The picture texts of a previous-format gallery in one language, entry i
// for picture i.
class ImageGalleryLanguageDependantData : public LanguageDependantData
{
    XML_MAPPING_CLASS(ImageGalleryLanguageDependantData)
public:
    ImageGalleryLanguageDependantData() = default;
    ImageGalleryLanguageDependantData(const ImageGalleryLanguageDependantData &) = default;
    ImageGalleryLanguageDependantData &operator=(const ImageGalleryLanguageDependantData &) = default;

    XmlRecordList<GalleryImageTexts> items;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return false; }
    // Never compared: always different.
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    void visit(ProjectVisitor *) override {}
};
