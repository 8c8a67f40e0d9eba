/*
 * Maps an old video record and writes the HTML that plays it: an object element with an embed
 * element nested inside. Repeat and start are written once as parameters and once as embed
 * attributes, so a change to one has to be made to the other.
 */
#include "legacy/media/VideoProperties.h"

#include "legacy/media/LegacyMediaAddress.h"

void VideoProperties::map(XmlMappingContext &ctx)
{
    mapBool(ctx, QStringLiteral("auto_repeat"), autoRepeat);
    mapBool(ctx, QStringLiteral("auto_start"), autoStart);
    mapBool(ctx, QStringLiteral("display_console"), displayConsole);
    mapObject(ctx, QStringLiteral("link"), link);
}

QString VideoProperties::embedCode() const
{
    // Leaves before any markup is built, so an undefined link does not produce an empty player.
    if (!link.isDefined())
        return QString();
    const QString address = legacyMediaAddress(link);
    QString code = QStringLiteral("<object data='") + address
                   + QStringLiteral("' width='100%' height='100%'>");
    code += QStringLiteral("<param name=filename value=\"") + address + QStringLiteral("\">");
    // Autostart is written as 1 or 0 here, while the sound record writes true or false.
    code += autoStart ? QStringLiteral("<param name=autoplay value=\"true\"><param name=autostart value=\"1\">")
                      : QStringLiteral("<param name=autoplay value=\"false\"><param name=autostart value=\"0\">");
    code += autoRepeat ? QStringLiteral("<param name=loop value=\"true\">")
                       : QStringLiteral("<param name=loop value=\"false\">");
    code += QStringLiteral("<embed src=\"") + address + QStringLiteral("\" width='100%' height='100%' ");
    code += autoRepeat ? QStringLiteral("loop=true ") : QStringLiteral("loop=false ");
    code += autoStart ? QStringLiteral("autoplay='true' autostart='1' ")
                      : QStringLiteral("autoplay='false' autostart='0' ");
    // The console switch goes to the embed element alone; the object element gets no parameter for
    // it.
    code += displayConsole ? QStringLiteral("SHOWCONTROLS='true' controller='true' ")
                           : QStringLiteral("SHOWCONTROLS='false' controller='false' ");
    code += QStringLiteral("></embed></object>");
    return code;
}
