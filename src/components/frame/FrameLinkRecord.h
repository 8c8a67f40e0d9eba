#pragma once

#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

class ProjectVisitor;

// The link of a frame component, kept as a record of its own because the
// conversion of pages of the previous format builds it too.
class FrameLinkRecord : public XmlMapping
{
public:
    FrameLinkRecord() = default;

    HyperLink &link() { return m_link; }
    const HyperLink &link() const { return m_link; }
    // Copies type, target text, opening, anchor, frame target and target language.
    void setLink(const HyperLink &link);
    bool visit(ProjectVisitor *visitor);

    // "link".
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    HyperLink m_link;
};
