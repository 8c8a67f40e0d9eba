#pragma once

#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

// The record of a previous-format sound (stored as "html_data"): the sound
// file and how the browser's plug-in played it. The current model has no such
// kind; the sound becomes an HTML code block holding the equivalent embed code.
class SoundProperties : public XmlMapping
{
public:
    bool autoRepeat = false;
    bool autoStart = false;
    bool soundCompVisible = true;
    HyperLink link;

    // "auto_repeat", "auto_start", "sound_comp_visible", "link".
    void map(XmlMappingContext &ctx) override;

    // The embed element that plays the file, inside an object element unless
    // the file is a wave file; empty without a link.
    QString embedCode() const;
};
