#pragma once

#include "components/frame/FrameLinkRecord.h"
#include "model/component/TmsrlDataGeneric.h"

// Another web page shown inside a page of the site: a fixed-size inline frame
// whose source is the component's link (a page of the site, a web address or a
// file of the site). Its element name, made from the description, lets links
// of the site open inside it.
class TmsrlDataFrame : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataFrame)
public:
    TmsrlDataFrame();

    FrameLinkRecord &frameData() { return m_frameData; }
    const FrameLinkRecord &frameData() const { return m_frameData; }
    HyperLink &link() { return m_frameData.link(); }
    const HyperLink &link() const { return m_frameData.link(); }
    QString description;
    bool previewEnabled = true;

    // "frm-" and the description (the unid when it is empty), trimmed, blanks
    // and "#" as "_", characters outside Latin-1 as "?".
    QString elementId() const;
    // The iframe element; rendering 1 is the HTML version, 2 the Flash one.
    // Empty when the stream does not write.
    QString iframeHtml(const GenerationStream *stream, int rendering) const;

    WysiwygModuleGeneric *createModule() override;
    // "comp_desc", "frame_data", "enabled_preview"; no background.
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    void visit(ProjectVisitor *visitor) override;
    bool hasLiveContent() const override { return true; }
    bool hasContent() const override { return link().isDefined(); }
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

private:
    FrameLinkRecord m_frameData;
};
