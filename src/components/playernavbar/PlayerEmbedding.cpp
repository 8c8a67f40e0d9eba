/*
 * Writes the HTML and script that start the Flash player for one media file. html emits a
 * placeholder element, then a script that creates an SWFObject, adds one variable per setting and
 * writes the player into that element. playOptions and versionedName prepare strings for it and
 * need no instance.
 */
#include "components/playernavbar/PlayerEmbedding.h"

#include "components/playernavbar/PlayerNavbarSettings.h"
#include "core/web/JsText.h"
#include "model/generation/GenerationStream.h"
#include "project/core/WebProject.h"
#include "project/libraries/WebLibraries.h"

#include <QStringBuilder>

namespace {

QString playerVariable(const QString &name, const QString &value)
{
    // Only the value is escaped, so the name has to be a plain literal, as it is at each call in
    // html.
    return QStringLiteral("so.addVariable(\"") % name % QStringLiteral("\",\"") % escapeJsString(value)
           % QStringLiteral("\");\n");
}

} // namespace

QString PlayerEmbedding::playOptions(bool autoplay, bool loop)
{
    // Each option brings its own comma: both switches on give "auto_startup=1,loop_play=1,", both
    // off an empty string.
    QString options;
    if (autoplay)
        options += QStringLiteral("auto_startup=1,");
    if (loop)
        options += QStringLiteral("loop_play=1,");
    return options;
}

QString PlayerEmbedding::versionedName(const GenerationStream *stream, const QString &name)
{
    QString version;
    // A null stream or project makes the cast null as well; the version then stays empty and the
    // result ends in "?t=".
    if (auto *project = dynamic_cast<WebProject *>(stream ? stream->project() : nullptr)) {
        if (WebLibraries *libraries = project->webLibraries())
            version = libraries->fileVersion(name);
    }
    return name % QStringLiteral("?t=") % version;
}

QString PlayerEmbedding::html(const GenerationStream *stream) const
{
    // Used for the placeholder and again in so.write, which finds the element by it, so both must
    // agree.
    const QString id = QStringLiteral("flash-comp-") + unid;
    QString text;
    text.reserve(1024);
    text += QStringLiteral("<div style='width:") % QString::number(rect.width() + 1) % QStringLiteral(";height:")
            % QString::number(rect.height() + 1) % QStringLiteral("' id='") % id % QStringLiteral("'></div>\n")
            % QStringLiteral("<script type=\"text/javascript\">\n<!--\n")
            % QStringLiteral("var so = new SWFObject(\"")
            % escapeJsString(versionedName(stream, QStringLiteral("tmsrl_tamsorel.swf")))
            % QStringLiteral("\", \"\", \"100%\", \"100%\", \"8\", \"\");\n");
    text += playerVariable(QStringLiteral("pv_single_obj"), kind);
    text += playerVariable(QStringLiteral("lx"), QString::number(rect.width()));
    text += playerVariable(QStringLiteral("ly"), QString::number(rect.height()));
    text += playerVariable(QStringLiteral("tmsrl_url"), url);
    text += playerVariable(QStringLiteral("tmsrl_options"), options);
    text += playerVariable(QStringLiteral("default_volume"), QString::number(volume));
    if (navbar)
        text += playerVariable(QStringLiteral("tmsrl_graphic_options"), navbar->optionString(rect));
    if (withLibrary)
        text += playerVariable(QStringLiteral("library_video"),
                               versionedName(stream, QStringLiteral("tmsrl_resources.swf")));
    text += QStringLiteral("so.addParam(\"wmode\", \"transparent\");\n");
    // Comes after the variables and parameters, because SWFObject puts them into the markup it
    // creates here.
    text += QStringLiteral("so.write(\"") % id % QStringLiteral("\");\n");
    text += QStringLiteral("-->\n</script>\n");
    return text;
}
