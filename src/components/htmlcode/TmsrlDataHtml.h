#pragma once

#include "components/htmlcode/HtmlCodeRecord.h"
#include "model/component/TmsrlDataGeneric.h"

// The user's own HTML (and script) code at a place of a page. Placeholders of
// the project's files become the files' published addresses in the generated
// page; the code can be switched off without being lost.
class TmsrlDataHtml : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataHtml)
public:
    TmsrlDataHtml();

    HtmlCodeRecord &record() { return m_record; }
    const HtmlCodeRecord &record() const { return m_record; }
    QString description;
    bool previewEnabled = false;

    // The code as the generated page holds it, between its BEGIN and END
    // comment lines; empty when the code is switched off.
    QString codeHtml(const GenerationStream *stream) const;
    // Characters above 127 as "&#N;".
    static QString numericEntities(const QString &text);

    // In memory, the code shared until one side changes it: typing in a
    // large code keeps each keystroke's undo states this way.
    bool assignStoredFields(const WysiwygComponentData &other) override;
    WysiwygModuleGeneric *createModule() override;
    // "html_data", "html_desc", "enabled_preview"; no background.
    void mapExtra(XmlMappingContext &ctx) override;
    // The shared part, then the attached file links.
    void visit(ProjectVisitor *visitor) override;
    bool hasLiveContent() const override { return true; }
    bool hasContent() const override { return m_record.isActive(); }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    HtmlCodeRecord m_record;
};
