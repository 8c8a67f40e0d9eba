/*
 * Runs an album's pictures through a build as one ordered list: texts are attached by position,
 * file names are made distinct, and then the copies are queued and the page data written. The
 * PublishImages visit has to come before queueing and writing, since both use the publication
 * names it gives. Pictures whose name is not a plain file name stay in the list but are skipped by
 * these output steps.
 */
#include "components/photoalbum/PhotoAlbumImageCollection.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "components/photoalbum/TmsrlLanguageDataPhotoAlbum.h"
#include "model/generation/GenerationStream.h"
#include "model/generation/ProjectGeneration.h"
#include "core/image/ImageLoadRequest.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"

#include <QCoreApplication>
#include <QSet>

QStringList PhotoAlbumImageCollection::imageNames() const
{
    QStringList names;
    names.reserve(count());
    for (const PhotoAlbumImage &image : m_images)
        names.append(image.img_name);
    return names;
}

QString PhotoAlbumImageCollection::imageNameAt(int index) const
{
    return index >= 0 && index < count() ? m_images.at(index).img_name : QString();
}

// Compares with case, so "A.jpg" and "a.jpg" can both be in the album; assignDistinctNames
// separates their published names later.
int PhotoAlbumImageCollection::indexOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        if (m_images.at(i).img_name == name)
            return i;
    }
    return -1;
}

// A name already in the list is refused, which lets removeImage and indexOf identify a picture by
// name alone.
bool PhotoAlbumImageCollection::addImage(const QString &name)
{
    if (contains(name))
        return false;
    PhotoAlbumImage image;
    image.setImageName(name);
    m_images.append(image);
    return true;
}

bool PhotoAlbumImageCollection::removeImage(const QString &name)
{
    const int at = indexOf(name);
    if (at < 0)
        return false;
    // Later pictures move down one position. As attachTexts pairs by position, each language's
    // text list has to lose the same entry to stay aligned.
    m_images.records.removeAt(at);
    return true;
}

void PhotoAlbumImageCollection::attachTexts(const TmsrlLanguageDataPhotoAlbum &languageData)
{
    const QList<PhotoAlbumImageTexts> texts = languageData.imageTexts();
    const QString code = languageData.lang();
    // The shorter list sets the end: surplus texts are ignored, and pictures beyond the texts keep
    // what they had for this language.
    for (int i = 0; i < count() && i < texts.size(); ++i)
        m_images[i].setTexts(code, texts.at(i));
}

void PhotoAlbumImageCollection::setImageFormat(const QSize &size, int quality)
{
    for (PhotoAlbumImage &image : m_images)
        image.applyImageSettings(size, quality);
}

void PhotoAlbumImageCollection::setThumbnailFormat(const QSize &size, int quality, const QString &imagesFolder)
{
    for (PhotoAlbumImage &image : m_images)
        image.applyThumbnailSettings(size, quality, imagesFolder);
}

void PhotoAlbumImageCollection::assignDistinctNames(const QString &albumFolder)
{
    // Names already given stay as they are; new ones avoid them and each
    // other. Compared without case: the site may be served from a file
    // system that ignores it.
    QSet<QString> taken;
    // All existing names are collected before any new one is given, so a new picture early in the
    // list cannot take the name of a later one.
    for (const PhotoAlbumImage &image : m_images) {
        if (!image.ref_img.synchroPublication().isEmpty())
            taken.insert(image.publishedName().toLower());
    }
    for (PhotoAlbumImage &image : m_images) {
        // A picture that already has its large copy's name only gets a missing thumbnail name
        // here; one without a plain file name gets nothing.
        if (!image.hasSafeName() || !image.ref_img.synchroPublication().isEmpty()) {
            // The thumbnail follows the large copy's name.
            if (image.hasSafeName())
                image.assignPublicationNames(albumFolder, image.publishedName());
            continue;
        }
        const QString wanted = PhotoAlbumImage::publishedFileName(image.img_name);
        QString name = wanted;
        if (taken.contains(name.toLower())) {
            const qsizetype dot = wanted.lastIndexOf(QLatin1Char('.'));
            const QString stem = dot < 0 ? wanted : wanted.left(dot);
            const QString suffix = dot < 0 ? QString() : wanted.mid(dot);
            // The number goes before the extension and starts at 2. If "a.png" has taken
            // "a.png.jpg", a picture called "A.PNG.jpg" matches it without case and is published
            // as "A.PNG-2.jpg".
            for (int n = 2; taken.contains(name.toLower()); ++n)
                name = stem + QLatin1Char('-') + QString::number(n) + suffix;
        }
        taken.insert(name.toLower());
        // assignPublicationNames keeps names that exist, so an old thumbnail name is cleared
        // first; otherwise it would not follow the new name of the large copy.
        image.ref_img_thumb.setSynchroPublication(QString());
        image.assignPublicationNames(albumFolder, name);
    }
}

void PhotoAlbumImageCollection::visit(const QString &albumFolder, ProjectVisitor *visitor,
                                      TmsrlDataPhotoAlbum *album)
{
    if (!visitor)
        return;
    // This must run before the loop: each picture's own visit would otherwise name itself without
    // knowing the others, and two could end up with the same file.
    if (visitor->kind() == ProjectVisitor::PublishImages)
        assignDistinctNames(albumFolder);
    for (int i = 0; i < count(); ++i) {
        // Set before the visit because the search index entry is built from it; additions and
        // removals since the last visit may have moved the picture.
        m_images[i].index = i;
        m_images[i].visit(albumFolder, visitor, album);
    }
}

void PhotoAlbumImageCollection::queueImages(GenerationStream *stream, const TmsrlDataPhotoAlbum &album)
{
    ProjectGeneration *generation = stream ? stream->generation() : nullptr;
    if (!generation)
        return;
    const bool fullPage = album.design.b_has_fullpage_config;
    const bool plugin = album.plugin.isUsed();
    // A copy is made when at least one layout shows its zone. The full-page layout counts only
    // while it is enabled, and a plugin in use asks for both copies.
    const bool large = (fullPage && album.config_fullpage.has_zone_preview) || album.config.has_zone_preview
                       || plugin;
    const bool thumbnails = (fullPage && album.config_fullpage.has_zone_selector)
                            || album.config.has_zone_selector || plugin;
    const auto *project = dynamic_cast<const WebProject *>(stream->project());
    const QString imagesFolder = project ? project->context().imagesFolder() : QString();
    for (const PhotoAlbumImage &image : m_images) {
        if (!image.hasSafeName()) {
            // The key holds the picture's name but not the album, so the same picture in two
            // albums shares one warning.
            generation->warnOnce(QStringLiteral("photo-album-name:") + image.img_name,
                                 QCoreApplication::translate("PhotoAlbumImageCollection",
                                                            "The album picture \"%1\" is not published: its file "
                                                            "name cannot be used on a web server. Rename the file "
                                                            "and add it to the album again.")
                                     .arg(image.img_name));
            continue;
        }
        // A picture that is there but cannot be decoded within the image
        // limits is named once; a missing one fails as a copy, as before.
        if (project && generation->imageFileHeader(imagesFolder + image.img_name).exists
            && !image.canPublish(imagesFolder, generation)) {
            generation->warnOnce(QStringLiteral("photo-album-unreadable:") + image.img_name,
                                 QCoreApplication::translate("PhotoAlbumImageCollection",
                                                            "The album picture \"%1\" is not published: it is too "
                                                            "large to be read. Make it smaller and add it to the "
                                                            "album again.")
                                     .arg(image.img_name));
            continue;
        }
        if (large)
            generation->queueImage(stream, image.ref_img);
        // The exact square is worked out on a temporary reference from the source size before
        // rotation; the stored crop keeps its whole percents.
        if (thumbnails)
            generation->queueImage(
                stream, image.publishedThumbnail(generation->imageFileSize(imagesFolder + image.ref_img_thumb.ref())));
    }
}

// Attach the texts of every language and give the publication names first: toDataXml writes what
// the pictures hold at this moment.
void PhotoAlbumImageCollection::writeDataXml(GenerationStream *stream) const
{
    if (!stream)
        return;
    stream->writeDataLine(QStringLiteral("<images id=\"images\">"));
    for (const PhotoAlbumImage &image : m_images) {
        if (image.hasSafeName())
            stream->writeDataLine(image.toDataXml(stream));
    }
    stream->writeDataLine(QStringLiteral("</images>"));
}

// Only the list is stored here. The texts are not part of a picture's record, so attachTexts is
// needed again after reading.
void PhotoAlbumImageCollection::map(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("images"), m_images);
}
