#pragma once

#include "components/flashvars/FlashVariable.h"
#include "model/link/HyperLink.h"
#include "model/reference/ResourceReference.h"

#include <QMap>

class GenerationStream;
class ProjectVisitor;
class QTextStream;
class TmsrlColor;
class TmsrlDataPhotoAlbum;

// An outside gallery movie (SimpleViewer or TiltViewer) that shows the
// album's pictures in place of its own viewer: the movie, its variables, the
// attributes of its gallery file and whether it opens in a page of its own.
// At a build it writes, per language, the gallery XML the movie reads and,
// for the full-screen variant, the page that embeds the movie.
class PhotoAlbumPluginSettings : public XmlMapping
{
public:
    PhotoAlbumPluginSettings() = default;
    PhotoAlbumPluginSettings(const PhotoAlbumPluginSettings &) = default;
    PhotoAlbumPluginSettings &operator=(const PhotoAlbumPluginSettings &) = default;
    ~PhotoAlbumPluginSettings() override = default;

    static QString simpleViewerType() { return QStringLiteral("simpleviewer"); }
    static QString tiltViewerType() { return QStringLiteral("tiltviewer"); }

    ResourceReference plugin_gallery_file;
    // "simpleviewer", "tiltviewer" or empty for none.
    QString plugin_gallery_type;
    HyperLink plugin_gallery_swf;
    ResourceReference plugin_gallery_file_fullscreen;
    bool plugin_gallery_open_in_fullscreen = true;
    FlashVariableList plugin_gallery_swfobject_vars;
    FlashVariableList plugin_gallery_xml_vars;

    // The movie link names a file or an address. A file link with no
    // target (what choosing a plug-in leaves until the user picks a movie)
    // names nothing.
    bool hasMovie() const { return plugin_gallery_swf.isDefined() && !plugin_gallery_swf.url().isEmpty(); }
    // A type is chosen and a movie named: until then the album keeps its
    // own viewer.
    bool isUsed() const { return !plugin_gallery_type.isEmpty() && hasMovie(); }
    // Shown inside the page rather than in a page of its own.
    bool isShownInPage() const { return isUsed() && !plugin_gallery_open_in_fullscreen; }

    // Names the generated files inside the album folder, with new stamps.
    void refreshPublication(const TmsrlDataPhotoAlbum &album);
    void visit(ProjectVisitor *visitor, const TmsrlDataPhotoAlbum &album);

    // A publication name with the stream's language before its suffix.
    static QString languageFileUrl(const GenerationStream *stream, const ResourceReference &reference);
    QString fullscreenUrl(const GenerationStream *stream) const;
    void writeDataXml(GenerationStream *stream) const;
    // The SWFObject script that embeds the movie into element targetId.
    QString embedScript(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album, bool fullscreen,
                        const QString &targetId, const QMap<QString, QString> &params) const;
    // The movie in the album's place in the page; empty while the stream is
    // disabled or without a movie.
    QString embedMarkup(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album) const;
    // False when a file cannot be written (nothing replaced).
    bool writeGalleryXml(const QString &path, const GenerationStream *stream,
                         const TmsrlDataPhotoAlbum &album) const;
    void writeTiltViewerXml(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                            QTextStream &out) const;
    void writeSimpleViewerXml(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                              QTextStream &out) const;
    bool writeFullscreenPage(const QString &path, const GenerationStream *stream,
                             const TmsrlDataPhotoAlbum &album) const;
    // Writes the files that changed; a file is recorded as written only
    // when it was. False when one could not be written.
    bool writeFiles(GenerationStream *stream, const TmsrlDataPhotoAlbum &album);

    bool hasXmlVariable(const QString &name) const;
    static void setVariable(QMap<QString, QString> &map, const QString &name, const QString &value);
    static QString flashColor(const TmsrlColor &color);
    // The installation's full-screen page template.
    static QString fullscreenTemplatePath();

    bool operator==(const PhotoAlbumPluginSettings &other) const { return isEqual(other); }

    // Without a movie link or variables on either side (most albums use no
    // plug-in), takes what reading source's stored form would give (file
    // stamps kept where source has none) straight from memory; false, and
    // nothing changed, when only a reading gives it exactly.
    bool takeUnusedFrom(const PhotoAlbumPluginSettings &source);

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;
};
