/*
 * Maps an old sound record and writes the HTML that plays it. A wave file gets a bare embed
 * element; other files get an object element with parameters, and the embed element nested inside
 * it. The repeat, start and visibility settings are written for both elements, each in its own
 * notation.
 */
#include "legacy/media/SoundProperties.h"

#include "legacy/media/LegacyMediaAddress.h"

void SoundProperties::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("auto_repeat"), autoRepeat);
    mapBool(ctx, QStringLiteral("auto_start"), autoStart);
    mapBool(ctx, QStringLiteral("sound_comp_visible"), soundCompVisible);
    mapObject(ctx, QStringLiteral("link"), link);
}

QString SoundProperties::embedCode() const
{
    if (!link.isDefined())
        return QString();
    // The address comes back escaped for both quote styles used below; escaping it again would
    // garble an & in it.
    const QString address = legacyMediaAddress(link);
    // Case is ignored, so "SONG.WAV" is a wave file, but the ending must come last: "song.wav?x=1"
    // is not one.
    const bool wave = address.toLower().endsWith(QLatin1String(".wav"));
    // Sizes the object element only; the embed element below has a fixed size and is hidden by its
    // own attribute.
    const QString size = soundCompVisible ? QStringLiteral("width='100%' height='100%' ")
                                          : QStringLiteral(" style='width:0px;height:0px' ");
    QString code;
    if (!wave) {
        code += QStringLiteral("<object data='") + address + QStringLiteral("' ") + size + QStringLiteral(">");
        code += QStringLiteral("<param name=filename value=\"") + address + QStringLiteral("\">");
        if (!soundCompVisible)
            code += QStringLiteral("<param name=\"hidden\" value=\"true\"><param name=\"visible\" value=\"false\">");
        code += autoStart ? QStringLiteral("<param name=autoplay value=\"true\"><param name=autostart value=\"true\">")
                          : QStringLiteral("<param name=autoplay value=\"false\"><param name=autostart value=\"false\">");
        code += autoRepeat ? QStringLiteral("<param name=loop value=\"true\">")
                           : QStringLiteral("<param name=loop value=\"false\">");
    }
    code += QStringLiteral("<embed src='") + address + QStringLiteral("' width=100% height=100% ");
    code += autoRepeat ? QStringLiteral("loop=true ") : QStringLiteral("loop=false ");
    code += autoStart ? QStringLiteral("autoplay=\"true\" autostart='true' ")
                      : QStringLiteral("autoplay=\"false\" autostart='false' ");
    if (!soundCompVisible)
        code += QStringLiteral("hidden='true' ");
    code += QStringLiteral("></embed>");
    // Must repeat the test that opened the object element, or the tags no longer pair up.
    if (!wave)
        code += QStringLiteral("</object>");
    return code;
}
