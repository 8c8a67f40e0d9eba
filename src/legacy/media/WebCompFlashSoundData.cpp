/*
 * Reads an old Flash sound, whose player record sits under a single key, and converts it into the
 * current sound component by filling the base fields and then the player settings.
 */
#include "legacy/media/WebCompFlashSoundData.h"

#include "components/sound/TmsrlDataSound.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompFlashSoundData);

std::unique_ptr<XmlMapping> WebCompFlashSoundData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataSound> sound = LegacyConversion::createCurrent<TmsrlDataSound>(
        sourceVersion, TmsrlDataSound::staticClassName);
    if (!sound)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *sound, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    // Writes straight into the new component's settings, so nothing has to be stored back
    // afterwards.
    m_data.applyTo(sound->settings());
    return sound;
}

void WebCompFlashSoundData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("data"), m_data);
}
