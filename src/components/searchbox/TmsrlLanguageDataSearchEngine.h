#pragma once

#include "model/component/TmsrlLanguageDataGeneric.h"

// A search box's texts in one language: the label and tooltip of its button.
class TmsrlLanguageDataSearchEngine : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataSearchEngine)
public:
    TmsrlLanguageDataSearchEngine() = default;

    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString &tooltip) { m_tooltip = tooltip; }
    // The label with its line feeds as blanks.
    QString singleLineLabel() const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // "lang", "toolip", "label".
    void map(XmlMappingContext &ctx) override;
    void visit(ProjectVisitor *visitor) override;

private:
    QString m_tooltip;
    QString m_label;
};
