#pragma once

#include "model/component/TmsrlLanguageDataGeneric.h"

// A button's texts in one language: its label and its tooltip.
class TmsrlLanguageDataButton : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataButton)
public:
    TmsrlLanguageDataButton() = default;

    QString label() const { return m_label; }
    void setLabel(const QString &label) { m_label = label; }
    QString tooltip() const { return m_tooltip; }
    void setTooltip(const QString &tooltip) { m_tooltip = tooltip; }
    // The label on one line (line feeds as blanks): every generated output
    // shows it so; the canvas shows the label as stored.
    QString singleLineLabel() const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // "lang", "toolip", "label".
    void map(XmlMappingContext &ctx) override;
    // The label's characters for the font library (vector text only) and its
    // words for the search index.
    void visit(ProjectVisitor *visitor) override;

private:
    QString m_tooltip;
    QString m_label;
};
