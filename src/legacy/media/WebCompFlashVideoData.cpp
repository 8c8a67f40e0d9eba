#include "legacy/media/WebCompFlashVideoData.h"

#include "components/video/TmsrlDataVideo.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"

XML_MAPPING_REGISTER(WebCompFlashVideoData);

std::unique_ptr<XmlMapping> WebCompFlashVideoData::convert(double sourceVersion)
{
    std::unique_ptr<TmsrlDataVideo> video = LegacyConversion::createCurrent<TmsrlDataVideo>(
        sourceVersion, TmsrlDataVideo::staticClassName);
    if (!video)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *video, bounds, LegacyConversion::KeepRatioSize::Size,
                               LegacyConversion::Background::Drop);
    VideoSettings &settings = video->settings();
    m_data.applyTo(settings);
    // The old player played its file; as an online video with no code the
    // converted one would show nothing until the page is read again.
    if (settings.file.isDefined() && settings.online_code.isEmpty())
        settings.type = VideoSettings::FlashVideo;
    return video;
}

void WebCompFlashVideoData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("data"), m_data);
}
