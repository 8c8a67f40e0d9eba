#pragma once

#include "components/text/TextMarkupParser.h"

class ProjectVisitor;

// Hands every link of a text to a project visitor. For the kinds that clear or
// reset links the output is the text's markup written again, each run with
// all its attributes and the link the visit left.
class TextMarkupLinkVisitor : public TextMarkupParser
{
public:
    TextMarkupLinkVisitor(ProjectVisitor *visitor, const QString &markup);

    // After parse(): whether the visitor changed at least one link.
    bool changed() const { return m_changed; }
    bool rewrites() const;

protected:
    QString header() override;
    QString textRun(const QString &text) override;
    QString line(const QString &runs) override;
    QString emptyLines(int count) override;

private:
    ProjectVisitor *m_visitor;
    bool m_changed = false;
};
