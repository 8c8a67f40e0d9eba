#pragma once

#include "model/sitedata/DefinitionFile.h"

class PhotoAlbumLayoutSettings;
class QTextStream;
class TmsrlDataPhotoAlbum;

// The per-language script "photo-album-definition.js" in the album's folder:
// the album's layout and its list of pictures, read by the site's album
// script into pv_global_photo_album[id].
class PhotoAlbumDefinitionFile : public DefinitionFile
{
public:
    PhotoAlbumDefinitionFile();

    static QString baseFileName() { return QStringLiteral("photo-album-definition.js"); }

    // The script for the owning album (a TmsrlDataPhotoAlbum) in the
    // stream's data language; nothing for another owner.
    void writeContent(const GenerationStream *stream, QIODevice &file, XmlMapping *owner) override;
    // The same as text.
    static QString content(const GenerationStream *stream, TmsrlDataPhotoAlbum &album);
    static void writeSelectorLayout(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                                    const PhotoAlbumLayoutSettings &layout, QTextStream &out);
    static void writePreviewLayout(const GenerationStream *stream, const TmsrlDataPhotoAlbum &album,
                                   const PhotoAlbumLayoutSettings &layout, QTextStream &out);

};
