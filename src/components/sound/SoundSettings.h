#pragma once

#include "components/playernavbar/PlayerNavbarSettings.h"
#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

// What one sound component holds: the file, whether it starts with the page
// and loops, its start volume and the look of the player's bar.
class SoundSettings : public XmlMapping
{
public:
    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

    HyperLink file;
    bool option_autoplay = false;
    bool option_loop = false;
    int default_volume = 100;
    PlayerNavbarSettings navbar_graphic;
};
