#pragma once

#include "model/language/LanguageDependantData.h"

// The texts of a previous-format advanced button in one language: its tooltip
// (stored under the old misspelt key "toolip") and its label. Read from old
// pages only; the conversion carries both into the current button's texts
// through their common stored keys.
class LanguageDependantDataAdvButton : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataAdvButton)
public:
    LanguageDependantDataAdvButton() = default;

    // The stored texts with line feeds shown as blanks: the old button drew
    // its texts on one line.
    QString toolTip() const;
    QString label() const;
    // Stores the text on one line (line feeds become blanks).
    void setLabel(const QString &label);
    void setToolTip(const QString &toolTip) { m_toolTip = toolTip; }
    // The texts as stored, line feeds included.
    QString storedLabel() const { return m_label; }
    QString storedToolTip() const { return m_toolTip; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // "lang", "toolip", "label".
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override;
    int differsFrom(const LanguageDependantData *other) const override;
    void visit(ProjectVisitor *) override {}

private:
    QString m_toolTip;
    QString m_label;
};
