#pragma once

#include "model/language/LanguageDependantData.h"

#include <QStringList>

// The field labels of one language of a form of the previous page format,
// label i belonging to field i. Stored joined by ";" and read back keeping
// empty parts: a field without a label keeps its place, so the labels after
// it stay on their own fields.
class LanguageDependantDataForm : public LanguageDependantData
{
    XML_MAPPING_CLASS(LanguageDependantDataForm)
public:
    LanguageDependantDataForm() = default;
    LanguageDependantDataForm(const LanguageDependantDataForm &) = default;
    LanguageDependantDataForm &operator=(const LanguageDependantDataForm &) = default;

    const QStringList &labels() const { return m_labels; }
    void setLabels(const QStringList &labels) { m_labels = labels; }

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
    bool isEmpty() const override { return false; }
    int differsFrom(const LanguageDependantData *) const override { return -1; }
    void visit(ProjectVisitor *) override {}

private:
    QStringList m_labels;
};
