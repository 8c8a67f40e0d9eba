#pragma once

#include "components/video/VideoSettings.h"
#include "model/component/TmsrlDataGeneric.h"

// A video on a page: an online video whose pasted code (or watch-page
// address) becomes HTML filling the component's box, or a Flash video file
// played by the site's own player with its navigation bar. In a current
// browser the site's SWFObject script turns the player call into a <video>
// element or a link (lite/swfobject/pv_swfobject.js).
class TmsrlDataVideo : public TmsrlDataGeneric
{
    XML_MAPPING_CLASS(TmsrlDataVideo)
public:
    TmsrlDataVideo() = default;

    VideoSettings &settings() { return m_settings; }
    const VideoSettings &settings() const { return m_settings; }

    WysiwygModuleGeneric *createModule() override;
    // "data".
    void mapExtra(XmlMappingContext &ctx) override;
    bool assignStoredFields(const WysiwygComponentData &other) override;
    // The generic visit, then the file link.
    void visit(ProjectVisitor *visitor) override;
    bool hasContent() const override;
    void writeDataXml(GenerationStream *stream, int z) override;
    void writeHtml(GenerationStream *stream, int z) override;

    // The HTML the online code stands for: a player for a recognised
    // watch-page address (plain http, https or short form), a pasted embed
    // code (<object>, <embed>, <iframe>, <video>) widened to the box, and
    // anything else escaped: a link for a web address, else text.
    QString onlineVideoHtml() const;
    // The id after a watch-page address prefix; false when the prefix does
    // not occur. The id ends at the first character that cannot belong to
    // an id (anything but letters, digits, "_" and "-"), so what follows can
    // never leave the generated script's strings.
    static bool extractVideoId(const QString &prefix, const QString &text, QString *id);

private:
    VideoSettings m_settings;
};
