#pragma once

#include "core/xml/XmlMapping.h"

#include <QString>

class ProjectVisitor;
class XmlMappingContext;

// One entry of the dynamic menu in one language: its label, its hidden flag
// and the sizes the last layout found for it. A menu keeps one list of these
// per language, in the pre-order of its entry tree, so that the structure is
// stored once and the texts once per language.
class DynMenuItem : public XmlMapping
{
public:
    DynMenuItem() = default;
    explicit DynMenuItem(const QString &label) { setLabel(label); }
    DynMenuItem(const DynMenuItem &) = default;
    DynMenuItem &operator=(const DynMenuItem &) = default;
    ~DynMenuItem() override = default;

    QString label() const { return m_label; }
    // Line feeds are dropped: a menu entry is one line in the bar and in the
    // generated script.
    void setLabel(const QString &label);
    int rootWidth() const { return m_rootWidth; }
    void setRootWidth(int width) { m_rootWidth = width; }
    int subWidth() const { return m_subWidth; }
    void setSubWidth(int width) { m_subWidth = width; }
    int maxVisible() const { return m_maxVisible; }
    void setMaxVisible(int count) { m_maxVisible = count; }
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    void resetSizes();
    void reset();
    // The label as the bar shows it: cut to maxVisible characters when the
    // layout found it too long, whole otherwise.
    QString visibleLabel() const;
    // Fonts (when the component's text is drawn as vectors) and search words.
    void visit(ProjectVisitor *visitor, const QString &languageCode) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    bool m_hidden = false;
    QString m_label;
    int m_subWidth = 0;
    int m_maxVisible = 0;
    int m_rootWidth = 0;
};
