#pragma once

#include "model/language/LanguageDependantData.h"

// Tooltip of a previous-format image in one language ("toolip", as the format
// spells it). Read only, to be carried into the current image's record.
class LanguageDependantDataImage : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataImage)
public:
    LanguageDependantDataImage() = default;

    QString tooltip;

    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return tooltip.isEmpty(); }
    // Line breaks of the other's tooltip count as spaces.
    int differsFrom(const LanguageDependantData *other) const override;
    void visit(ProjectVisitor *) override {}
};
