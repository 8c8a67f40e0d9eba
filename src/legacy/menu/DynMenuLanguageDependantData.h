#pragma once

#include "components/dynmenu/DynMenuItem.h"
#include "core/xml/XmlRecordList.h"
#include "model/language/LanguageDependantData.h"

// A dynamic menu of the previous page format in one language: one entry
// record per node of the menu's tree, in pre-order, and the two results of
// its last layout. The current menu's per-language record stores the same
// keys, so the conversion carries them over as they are.
class DynMenuLanguageDependantData : public LanguageDependantData
{
    XML_MAPPING_CLASS(DynMenuLanguageDependantData)
public:
    DynMenuLanguageDependantData() = default;
    DynMenuLanguageDependantData(const DynMenuLanguageDependantData &) = default;
    DynMenuLanguageDependantData &operator=(const DynMenuLanguageDependantData &) = default;

    const QList<DynMenuItem> &items() const { return m_data.records; }
    // Appends a copy of the entry record at the end.
    void appendItem(const DynMenuItem &item) { m_data.append(item); }
    int subExtWidth() const { return m_subExtWidth; }
    int indexVisibleTopMenu() const { return m_indexVisibleTopMenu; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return false; }
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    void visit(ProjectVisitor *) override {}

private:
    XmlRecordList<DynMenuItem> m_data;
    int m_subExtWidth = 0;
    int m_indexVisibleTopMenu = 0;
};
