#pragma once

#include "model/component/TmsrlLanguageDataGeneric.h"

#include <QStringList>

// A form's texts in one language, entry i belonging to field i: the labels,
// the default contents of the inputs (or the preselected choice of a list)
// and, for list fields, the choices joined by ",".
//
// Each list is stored as one text with its entries joined by ";" and read
// back keeping empty entries, so an empty label keeps its place. Because ";"
// separates the stored entries, the setters turn it into "," (and drop line
// feeds): otherwise an entry would split at the next load and shift every
// following field.
class TmsrlLanguageDataForm : public TmsrlLanguageDataGeneric
{
    XML_MAPPING_CLASS(TmsrlLanguageDataForm)
public:
    TmsrlLanguageDataForm() = default;
    TmsrlLanguageDataForm(const TmsrlLanguageDataForm &) = default;
    TmsrlLanguageDataForm &operator=(const TmsrlLanguageDataForm &) = default;

    QStringList labels() const { return m_labels; }
    QStringList defaultValues() const { return m_defaultValues; }
    QStringList values() const { return m_values; }
    void setLabels(const QStringList &labels) { m_labels = cleaned(labels); }
    void setDefaultValues(const QStringList &values) { m_defaultValues = cleaned(values); }
    void setValues(const QStringList &values) { m_values = cleaned(values); }

    // Entry i of a list, empty beyond its end.
    static QString entry(const QStringList &list, int i)
    {
        return i >= 0 && i < list.size() ? list.at(i) : QString();
    }

    void map(XmlMappingContext &ctx) override;
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    // Fonts of the labels and captions when the form's text is drawn as
    // vectors; words of the labels and captions for the search index.
    void visit(ProjectVisitor *visitor) override;

private:
    static QStringList cleaned(const QStringList &list);
    static void mapJoinedList(XmlMappingContext &ctx, const QString &name, QStringList &list);

    QStringList m_labels;
    QStringList m_defaultValues;
    QStringList m_values;
};
