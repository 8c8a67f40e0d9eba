#pragma once

#include "model/component/TmsrlDataGeneric.h"

#include <QDomDocument>

// A component that this version cannot use: an "OBJECT" of a page whose class
// is not known here (a kind of a newer version, or one not built yet). The
// page keeps it in its place and writes its element back exactly as it was
// read; visits pass it by and the build leaves it out. Its geometry and
// unique id are read, so the canvas can show it as a placeholder.
class ForeignComponentData : public TmsrlDataGeneric
{
public:
    // element: the "OBJECT" element as read; sourceText: that element as the
    // file held it (empty when unknown: the element is then written as the
    // DOM serialises it).
    ForeignComponentData(const QDomElement &element, const QString &sourceText);

    // "ForeignComponentData": never the stored class name, so that nothing
    // takes the stand-in for a component of that kind.
    QString className() const override;
    bool isPlaceholder() const override { return true; }

    // The "type" the element was stored with.
    QString foreignClassName() const;
    // The element, written back as it stands.
    QString elementText() const { return m_text; }
    QDomElement element() const;

    // Writing: the element text, whatever the tag. Reading: the shared fields.
    void writeXml(XmlMappingContext &ctx, const QString &tag, bool withType) override;
    // Reading only: nothing is written field by field.
    void map(XmlMappingContext &ctx) override;
    // Nothing inside is known: no reference, text or language is visited.
    void visit(ProjectVisitor *visitor) override;

private:
    QDomDocument m_document; // holds a copy of the element, not the whole page
    QString m_text;
};
