#pragma once

#include "core/xml/XmlMapping.h"
#include "legacy/media/FlashNavBarProperties.h"
#include "model/link/HyperLink.h"

#include <algorithm>

// The player record of a previous-format Flash sound or video player: the
// media file, start and loop switches, start volume and the navigation bar.
// The sound and the video store the same fields in different orders, hence
// the two classes below.
class FlashPlayerProperties : public XmlMapping
{
public:
    HyperLink file;
    bool optionAutoplay = false;
    bool optionLoop = false;
    int defaultVolume = 100;
    FlashNavBarProperties navbarGraphic;

    // The start volume as a percentage a player can use.
    int clampedVolume() const { return std::clamp(defaultVolume, 0, 100); }

    // Fills the current player record (SoundSettings or VideoSettings, which
    // keep these fields under the same names).
    template <typename Settings>
    void applyTo(Settings &settings) const
    {
        settings.file = file;
        settings.option_autoplay = optionAutoplay;
        settings.option_loop = optionLoop;
        // The old player started at this volume; a converted page should too.
        settings.default_volume = clampedVolume();
        navbarGraphic.applyTo(settings.navbar_graphic);
    }

protected:
    // "file", "option_autoplay", "option_loop", then the volume and the bar in
    // the order the kind stores them.
    void mapFields(XmlMappingContext &ctx, bool volumeBeforeBar);
};

// Stored by the sound player: volume before the bar.
class FlashSoundProperties : public FlashPlayerProperties
{
public:
    void map(XmlMappingContext &ctx) override { mapFields(ctx, true); }
};

// Stored by the video player: the bar before the volume.
class FlashVideoProperties : public FlashPlayerProperties
{
public:
    void map(XmlMappingContext &ctx) override { mapFields(ctx, false); }
};
