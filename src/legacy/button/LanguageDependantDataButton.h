#pragma once

#include "model/language/LanguageDependantData.h"

// The text of a previous-format simple button in one language, in the old
// text markup. Read from old pages only; the conversion cleans it into the
// label of the current button.
class LanguageDependantDataButton : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataButton)
public:
    LanguageDependantDataButton() = default;

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // "lang", "text".
    void map(XmlMappingContext &ctx) override;
    // The old format treated every entry as holding something, and every two
    // entries as different.
    bool isEmpty() const override { return false; }
    int differsFrom(const LanguageDependantData *) const override { return 1; }
    void visit(ProjectVisitor *) override {}

private:
    QString m_text;
};
