/*
 * Names, visits, copies and stores the gallery plug-in settings of an album. A forced republish
 * arrives through visit, which shows the references to the visitor first and then gives both
 * generated files new stamps and names in the album folder. Those names carry no language; it is
 * added at the build. takeUnusedFrom is a quick copy for settings without a movie or variables,
 * and map ties the fields to their stored names.
 */
#include "components/photoalbum/PhotoAlbumPluginSettings.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "model/color/TmsrlColor.h"
#include "model/reference/StoredReading.h"
#include "model/visitor/ProjectVisitor.h"

void PhotoAlbumPluginSettings::refreshPublication(const TmsrlDataPhotoAlbum &album)
{
    const QString folder = album.albumFolder();
    for (ResourceReference *reference : {&plugin_gallery_file, &plugin_gallery_file_fullscreen}) {
        reference->setRef(reference == &plugin_gallery_file ? QStringLiteral("plugin-gallery.xml")
                                                            : QStringLiteral("plugin-gallery.html"));
        // The modification is marked first and then applied; together the two calls give the
        // reference its new stamp.
        reference->setModified(true);
        reference->applyModification();
        // The parts are joined without a separator, so albumFolder() has to end in a slash.
        reference->setSynchroPublication(folder + reference->ref());
    }
}

void PhotoAlbumPluginSettings::visit(ProjectVisitor *visitor, const TmsrlDataPhotoAlbum &album)
{
    // Only the type is tested here, so a plug-in that has no movie yet still has its references
    // visited.
    if (!visitor || plugin_gallery_type.isEmpty())
        return;
    visitor->visitElement(&plugin_gallery_file, visitor->pageId());
    visitor->visitHyperLink(&plugin_gallery_swf, visitor->pageId());
    visitor->visitElement(&plugin_gallery_file_fullscreen, visitor->pageId());
    if (visitor->kind() == ProjectVisitor::ForceRepublish)
        refreshPublication(album);
}

bool PhotoAlbumPluginSettings::hasXmlVariable(const QString &name) const
{
    // Case is ignored, so a user's "enablerightclickopen" also counts as given and holds back the
    // default in writeSimpleViewerXml.
    const QString wanted = name.trimmed().toLower();
    for (const FlashVariable &variable : plugin_gallery_xml_vars) {
        if (variable.name.toLower() == wanted)
            return true;
    }
    return false;
}

void PhotoAlbumPluginSettings::setVariable(QMap<QString, QString> &map, const QString &name,
                                           const QString &value)
{
    // insert replaces the value of a name already present, so the last call for a name wins.
    map.insert(name, value);
}

QString PhotoAlbumPluginSettings::flashColor(const TmsrlColor &color)
{
    // name() gives "#rrggbb" without the alpha part, so "#ff8000" becomes "0xff8000".
    return color.toQColor().name().replace(QLatin1Char('#'), QStringLiteral("0x"));
}

bool PhotoAlbumPluginSettings::takeUnusedFrom(const PhotoAlbumPluginSettings &source)
{
    const HyperLink none;
    const bool unused = plugin_gallery_swf == none && source.plugin_gallery_swf == none
                        && plugin_gallery_swfobject_vars.isEmpty() && source.plugin_gallery_swfobject_vars.isEmpty()
                        && plugin_gallery_xml_vars.isEmpty() && source.plugin_gallery_xml_vars.isEmpty();
    // Each test comes before the first assignment, so a refusal leaves this object unchanged.
    if (!unused || !StoredReading::readsBackAsItStands(source.plugin_gallery_type, false)
        || !StoredReading::canTakeReference(plugin_gallery_file, source.plugin_gallery_file)
        || !StoredReading::canTakeReference(plugin_gallery_file_fullscreen, source.plugin_gallery_file_fullscreen))
        return false;
    StoredReading::takeReference(plugin_gallery_file, source.plugin_gallery_file);
    plugin_gallery_type = source.plugin_gallery_type;
    // A link read from an empty one is empty, and not the site's own script.
    plugin_gallery_swf = none;
    StoredReading::takeReference(plugin_gallery_file_fullscreen, source.plugin_gallery_file_fullscreen);
    plugin_gallery_open_in_fullscreen = source.plugin_gallery_open_in_fullscreen;
    return true;
}

void PhotoAlbumPluginSettings::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("plugin_gallery_file"), plugin_gallery_file);
    mapString(ctx, QStringLiteral("plugin_gallery_type"), plugin_gallery_type);
    mapObject(ctx, QStringLiteral("plugin_gallery_swf"), plugin_gallery_swf);
    mapObject(ctx, QStringLiteral("plugin_gallery_file_fullscreen"), plugin_gallery_file_fullscreen);
    mapBool(ctx, QStringLiteral("plugin_gallery_open_in_fullscreen"), plugin_gallery_open_in_fullscreen);
    mapObject(ctx, QStringLiteral("plugin_gallery_swfobject_vars"), plugin_gallery_swfobject_vars);
    mapObject(ctx, QStringLiteral("plugin_gallery_xml_vars"), plugin_gallery_xml_vars);
}
