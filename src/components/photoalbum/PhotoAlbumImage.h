#pragma once

#include "components/photoalbum/PhotoAlbumImageTexts.h"
#include "model/link/HyperLink.h"
#include "model/reference/ImageReference.h"

#include <QMap>
#include <QRectF>
#include <QSize>

class GenerationStream;
class OpenSite;
class ProjectGeneration;
class ProjectVisitor;
class TmsrlDataPhotoAlbum;

// One picture of an album: a source image of the project's images folder
// with its two published copies (the large image and the "th_" thumbnail),
// the link followed on a click and, unsaved, its texts per language (filled
// from the album's language data before output; "#" holds the empty code).
//
// Crops are in percent of the picture after its rotation; a rotation always
// turns both copies.
class PhotoAlbumImage : public XmlMapping
{
public:
    PhotoAlbumImage() = default;
    PhotoAlbumImage(const PhotoAlbumImage &) = default;
    PhotoAlbumImage &operator=(const PhotoAlbumImage &) = default;
    ~PhotoAlbumImage() override = default;

    ImageReference ref_img;
    ImageReference ref_img_thumb;
    QString img_name;
    HyperLink img_link;
    bool has_custom_tooltip = false;
    // The position in the album, renewed at every visit.
    int index = -1;

    // Names both copies after a picture of the images folder.
    void setImageName(const QString &name);
    QString imageName() const { return img_name; }
    ImageReference &imageReference() { return ref_img; }
    const ImageReference &imageReference() const { return ref_img; }
    ImageReference &thumbnailReference() { return ref_img_thumb; }
    const ImageReference &thumbnailReference() const { return ref_img_thumb; }

    int rotation() const;
    // Turns both copies by angle degrees (counter-clockwise for a positive
    // angle) and forgets their crops.
    void rotate(int angle);
    QRectF thumbnailCrop() const;
    void setThumbnailCrop(const QRectF &crop);

    void applyImageSettings(const QSize &size, int quality);
    // imagesFolder: the album's site's folder, where the source picture
    // lies, for the default crop of a thumbnail that has none.
    void applyThumbnailSettings(const QSize &size, int quality, const QString &imagesFolder);
    // The centred square crop, in percent, of a picture of that size (the
    // size after rotation); the whole picture for an unreadable one.
    static QRectF defaultCrop(const QSize &size);
    // The thumbnail reference as it is published: its crop, stored in whole
    // percents, made an exact square of the picture of sourceSize (before
    // rotation) around the same centre, so that the copy is a square of the
    // full side. Unchanged without a crop or a size.
    ImageReference publishedThumbnail(const QSize &sourceSize) const;
    // Whether both copies can be made from the source in imagesFolder (see
    // imageJobCanDecode): a picture that cannot is neither queued nor listed.
    // The build, when given, answers from the headers it already read.
    bool canPublish(const QString &imagesFolder, ProjectGeneration *build = nullptr) const;

    PhotoAlbumImageTexts texts(const QString &code) const;
    void setTexts(const QString &code, const PhotoAlbumImageTexts &texts);
    const QMap<QString, PhotoAlbumImageTexts> &allTexts() const { return m_texts; }
    void clearTexts() { m_texts.clear(); }

    // Whether the stored name is one plain file name of the images folder.
    // Records read from a page file with another name are kept, but nothing
    // is published or written from them.
    bool hasSafeName() const { return isSafeImageName(img_name); }
    static bool isSafeImageName(const QString &name);
    // The published file name of the large copy without its folder: the
    // picture's name, with ".jpg" after any other extension.
    static QString publishedFileName(const QString &imageName);
    // The file name part of the large copy's publication name.
    QString publishedName() const;

    // The name the images tree shows for the picture, from a project; the
    // file name itself without a project, empty when the tree lacks it.
    static QString virtualName(const OpenSite *project, const QString &imageName);

    void visit(const QString &albumFolder, ProjectVisitor *visitor, TmsrlDataPhotoAlbum *album);
    // Publication names inside the album folder; publishedFile: the large
    // copy's file name to give (keeps existing names).
    void assignPublicationNames(const QString &albumFolder, const QString &publishedFile);
    // The picture's "<img>" block of the album's page data.
    QString toDataXml(const GenerationStream *stream) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    static QString textKey(const QString &code) { return code.isEmpty() ? QStringLiteral("#") : code; }

    QMap<QString, PhotoAlbumImageTexts> m_texts;
};
