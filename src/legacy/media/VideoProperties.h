#pragma once

#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

// The record of a previous-format video (stored as "html_data"): the media
// file and how the browser's plug-in played it. The current model has no such
// kind; the video becomes an HTML code block holding the equivalent embed code.
class VideoProperties : public XmlMapping
{
public:
    bool autoRepeat = false;
    bool autoStart = false;
    bool displayConsole = true;
    HyperLink link;

    // "auto_repeat", "auto_start", "display_console", "link".
    void map(XmlMappingContext &ctx) override;

    // The object and embed elements that play the file; empty without a link.
    QString embedCode() const;
};
