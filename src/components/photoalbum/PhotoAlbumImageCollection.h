#pragma once

#include "components/photoalbum/PhotoAlbumImage.h"
#include "core/xml/XmlRecordList.h"

#include <QStringList>

class TmsrlLanguageDataPhotoAlbum;

// The pictures of an album in display order (stored under "images").
// Names are compared exactly; addImage() refuses a name already present.
class PhotoAlbumImageCollection : public XmlMapping
{
public:
    PhotoAlbumImageCollection() = default;
    PhotoAlbumImageCollection(const PhotoAlbumImageCollection &) = default;
    PhotoAlbumImageCollection &operator=(const PhotoAlbumImageCollection &) = default;
    ~PhotoAlbumImageCollection() override = default;

    int count() const { return m_images.count(); }
    QList<PhotoAlbumImage> images() const { return m_images.records; }
    const PhotoAlbumImage &at(int index) const { return m_images.at(index); }
    PhotoAlbumImage &operator[](int index) { return m_images[index]; }
    QStringList imageNames() const;
    QString imageNameAt(int index) const;
    int indexOf(const QString &name) const;
    bool contains(const QString &name) const { return indexOf(name) >= 0; }
    bool addImage(const QString &name);
    void append(const PhotoAlbumImage &image) { m_images.append(image); }
    bool removeImage(const QString &name);
    void clear() { m_images.clear(); }

    // Texts record i of the language on picture i, while both exist.
    void attachTexts(const TmsrlLanguageDataPhotoAlbum &languageData);
    void setImageFormat(const QSize &size, int quality);
    void setThumbnailFormat(const QSize &size, int quality, const QString &imagesFolder);

    // Published names are made distinct inside the album ("x.png" and
    // "x.png.jpg" would both publish as "x.png.jpg").
    void visit(const QString &albumFolder, ProjectVisitor *visitor, TmsrlDataPhotoAlbum *album);
    void queueImages(GenerationStream *stream, const TmsrlDataPhotoAlbum &album);
    // The "<images id="images">" block of the page data.
    void writeDataXml(GenerationStream *stream) const;

    XmlMapping *copyFrom(const XmlMapping *other) override { return copyAssign(this, other); }
    void map(XmlMappingContext &ctx) override;

private:
    void assignDistinctNames(const QString &albumFolder);

    XmlRecordList<PhotoAlbumImage> m_images;
};
