#pragma once

#include "components/playernavbar/PlayerNavbarSettings.h"
#include "core/xml/XmlMapping.h"
#include "model/link/HyperLink.h"

// What one video component holds: an online video (the code or watch-page
// address the user pasted) or a Flash video file played by the site's own
// player, with the player's start options and the look of its bar.
class VideoSettings : public XmlMapping
{
public:
    enum Type { OnlineVideo = 0, FlashVideo = 1 };

    // A video whose file is set and whose code is empty reads back as a
    // Flash video, whatever type was stored; a copy in memory becomes one too.
    XmlMapping *copyFrom(const XmlMapping *other) override;
    void map(XmlMappingContext &ctx) override;

    int type = OnlineVideo;
    QString online_code;
    bool option_autoplay = false;
    bool option_loop = false;
    int default_volume = 100;
    HyperLink file;
    PlayerNavbarSettings navbar_graphic;

private:
    void takeTypeFromFile();
};
