#pragma once

#include "components/dynmenu/DynMenuItem.h"
#include "core/xml/XmlRecordList.h"
#include "model/component/TmsrlLanguageDataGeneric.h"

// The dynamic menu in one language: one entry record per node of the menu's
// tree, in pre-order, and the two results of the last layout, so that a page
// can be generated without laying the menu out again.
class TmsrlLanguageDataDynMenu : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataDynMenu)
public:
    TmsrlLanguageDataDynMenu() = default;

    const QList<DynMenuItem> &items() const { return m_data.records; }
    QList<DynMenuItem> &items() { return m_data.records; }
    void setItems(const QList<DynMenuItem> &items) { m_data.records = items; }
    void appendItem(const DynMenuItem &item) { m_data.append(item); }
    void clearItems() { m_data.clear(); }
    int subExtWidth() const { return m_subExtWidth; }
    void setSubExtWidth(int width) { m_subExtWidth = width; }
    // -1 when no root entry fits in the bar.
    int indexVisibleTopMenu() const { return m_indexVisibleTopMenu; }
    void setIndexVisibleTopMenu(int index) { m_indexVisibleTopMenu = index; }

    // Fonts and search words of every label, under the entry's language.
    void visit(ProjectVisitor *visitor) override;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    XmlRecordList<DynMenuItem> m_data;
    int m_subExtWidth = 0;
    int m_indexVisibleTopMenu = 0;
};
