/*
 * Keeps the two published copies of one album picture in step with their single source file: it
 * stores turns, crops and formats on two image references, gives them publication names and writes
 * them as page data. A rotation clears the crops, and applyThumbnailSettings then works out a new
 * square one for the thumbnail. Output depends on order: publication names come from the
 * PublishImages visit and texts from setTexts, and toDataXml only reads what these have left.
 * Folder arguments are joined to file names as plain text, so they must end with a separator.
 */
#include "components/photoalbum/PhotoAlbumImage.h"

#include "components/photoalbum/TmsrlDataPhotoAlbum.h"
#include "core/web/HtmlText.h"
#include "generation/build/ImageJob.h"
#include "model/collect/GlyphCollector.h"
#include "model/collect/SearchWords.h"
#include "model/generation/GenerationStream.h"
#include "model/visitor/ProjectVisitor.h"
#include "project/core/WebProject.h"
#include "project/virtualdir/VirtualDir.h"

#include <QImageReader>

#include <cmath>

namespace {

// The size of a source picture without decoding it (GIF readers only know
// the size of the whole image once read); -1 x -1 when unreadable.
QSize albumSourceSize(const QString &path)
{
    QImageReader reader(path);
    if (reader.format().toLower() == "gif") {
        const QImage image = reader.read();
        return image.isNull() ? QSize(-1, -1) : image.size();
    }
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(-1, -1);
}

const WebProject *albumProject(const OpenSite *site)
{
    return dynamic_cast<const WebProject *>(site);
}

} // namespace

// The name and both references must point to the same file: queueing checks the file header
// through img_name but takes the thumbnail's source size through its reference.
void PhotoAlbumImage::setImageName(const QString &name)
{
    img_name = name;
    ref_img.setRef(name);
    ref_img_thumb.setRef(name);
    ref_img_thumb.applyModification();
}

// Reading the thumbnail alone is enough, because rotate() turns both copies by the same angle.
int PhotoAlbumImage::rotation() const
{
    return ref_img_thumb.transformation().rotation();
}

void PhotoAlbumImage::rotate(int angle)
{
    for (ImageReference *reference : {&ref_img, &ref_img_thumb}) {
        ImageTransformation t = reference->transformation();
        // The stored angle runs opposite to the argument: from 0, rotate(90) stores 270 and a
        // second call stores 180. Adding 360 keeps the result from going negative for angles up to
        // 360.
        t.setRotation((t.rotation() - angle + 360) % 360);
        // A crop is in percent of the turned picture, so the old one would cut out another area
        // after the turn. The empty crop also makes applyThumbnailSettings compute a new default.
        t.setCrop(QRectF(0, 0, 0, 0));
        reference->setTransformation(t);
        reference->applyModification();
    }
}

QRectF PhotoAlbumImage::thumbnailCrop() const
{
    return ref_img_thumb.transformation().crop();
}

void PhotoAlbumImage::setThumbnailCrop(const QRectF &crop)
{
    ImageTransformation t = ref_img_thumb.transformation();
    t.setCrop(crop);
    ref_img_thumb.setTransformation(t);
    ref_img_thumb.applyModification();
}

void PhotoAlbumImage::applyImageSettings(const QSize &size, int quality)
{
    ref_img.setSize(size);
    ImageTransformation t = ref_img.transformation();
    t.setKeepRatio(true);
    t.setQuality(quality);
    t.setLimitMaxIsRealSize(true);
    ref_img.setTransformation(t);
    ref_img.applyModification();
}

// For 400 x 300 the square side is 300, giving x = 12 (12.5 cut), y = 0, width 75 and height 100.
// Truncating, not rounding, keeps offset plus size within 100 percent; publishedThumbnail later
// makes up for the lost fractions.
QRectF PhotoAlbumImage::defaultCrop(const QSize &size)
{
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 || h <= 0)
        return QRectF(0, 0, 100, 100);
    const int m = int(std::min(w, h));
    return QRectF(std::trunc((w - m) * 100 / (2 * w)), std::trunc((h - m) * 100 / (2 * h)),
                  std::trunc(m * 100 / w), std::trunc(m * 100 / h));
}

ImageReference PhotoAlbumImage::publishedThumbnail(const QSize &sourceSize) const
{
    ImageReference published = ref_img_thumb;
    ImageTransformation t = published.transformation();
    const QRectF crop = t.crop();
    // Written as "not greater than zero" so that a NaN side also counts as no crop.
    if (!(crop.width() > 0) || !(crop.height() > 0) || sourceSize.width() <= 0 || sourceSize.height() <= 0)
        return published;
    const bool turned = t.rotation() == 90 || t.rotation() == 270 || t.rotation() == -90 || t.rotation() == -270;
    const double w = turned ? sourceSize.height() : sourceSize.width();
    const double h = turned ? sourceSize.width() : sourceSize.height();
    // The crop's sides are converted to pixels and the shorter one is kept, so the square never
    // reaches outside the stored crop. A 1000 x 667 picture with the default crop (16, 0, 66, 100)
    // covers 660 x 667 pixels; side becomes 660, and the new crop is 66 percent wide and about
    // 98.95 high around the same centre (49, 50).
    const double side = std::min(crop.width() * w, crop.height() * h) / 100;
    const double sw = side * 100 / w;
    const double sh = side * 100 / h;
    t.setCrop(QRectF(crop.center().x() - sw / 2, crop.center().y() - sh / 2, sw, sh));
    published.setTransformation(t);
    return published;
}

bool PhotoAlbumImage::canPublish(const QString &imagesFolder, ProjectGeneration *build) const
{
    return imageJobCanDecode(ref_img, imagesFolder, build) && imageJobCanDecode(ref_img_thumb, imagesFolder, build);
}

void PhotoAlbumImage::applyThumbnailSettings(const QSize &size, int quality, const QString &imagesFolder)
{
    ImageTransformation t = ref_img_thumb.transformation();
    // An existing crop is kept, so the source file is read only for a thumbnail without one, such
    // as a new picture or one just turned. An unreadable source gives -1 x -1, for which
    // defaultCrop returns the whole picture.
    if (!(t.crop().width() > 0) || !(t.crop().height() > 0)) {
        QSize source = albumSourceSize(imagesFolder + ref_img_thumb.ref());
        // The crop is in percent of the turned picture: a quarter turn swaps
        // the sides, or a turned picture would get an oblong "square".
        if (t.rotation() == 90 || t.rotation() == 270 || t.rotation() == -90 || t.rotation() == -270)
            source.transpose();
        t.setCrop(defaultCrop(source));
    }
    t.setQuality(quality);
    t.setSize(size);
    t.setKeepRatio(true);
    t.setLimitMaxIsRealSize(true);
    ref_img_thumb.setTransformation(t);
    ref_img_thumb.applyModification();
}

// A language without an entry gives default-constructed texts. The empty code is looked up under
// "#", the same key setTexts uses.
PhotoAlbumImageTexts PhotoAlbumImage::texts(const QString &code) const
{
    return m_texts.value(textKey(code));
}

void PhotoAlbumImage::setTexts(const QString &code, const PhotoAlbumImageTexts &texts)
{
    m_texts.insert(textKey(code), texts);
}

// The name is appended to the images folder and to the album folder, so a separator, a colon or a
// dot entry could lead somewhere else. Control characters are refused too, while spaces, accents
// and inner dots are accepted.
bool PhotoAlbumImage::isSafeImageName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':')
            || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

// The old extension stays in front of the new one: "a.png" becomes "a.png.jpg" and so does not
// clash with "a.jpg". "a.JPEG" is kept as it is, and so is a name without a dot.
QString PhotoAlbumImage::publishedFileName(const QString &imageName)
{
    const qsizetype dot = imageName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return imageName;
    const QString extension = imageName.mid(dot + 1).toLower();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return imageName;
    return imageName + QStringLiteral(".jpg");
}

QString PhotoAlbumImage::publishedName() const
{
    const QString publication = ref_img.synchroPublication();
    // Without a slash lastIndexOf gives -1, so mid(0) returns the whole text; an empty publication
    // name stays empty.
    return publication.mid(publication.lastIndexOf(QLatin1Char('/')) + 1);
}

QString PhotoAlbumImage::virtualName(const OpenSite *site, const QString &imageName)
{
    if (!site)
        return imageName;
    const WebProject *project = albumProject(site);
    if (!project || !project->imagesVirtualDir())
        return QString();
    return project->imagesVirtualDir()->entryForFile(imageName).virtualName();
}

// Only empty names are filled, which makes repeated calls harmless. With folder "album/" and file
// "a.png.jpg" the copies become "album/a.png.jpg" and "album/th_a.png.jpg".
void PhotoAlbumImage::assignPublicationNames(const QString &albumFolder, const QString &publishedFile)
{
    if (!hasSafeName())
        return;
    if (ref_img.synchroPublication().isEmpty())
        ref_img.setSynchroPublication(albumFolder + publishedFile);
    if (ref_img_thumb.synchroPublication().isEmpty())
        ref_img_thumb.setSynchroPublication(albumFolder + QStringLiteral("th_") + publishedFile);
}

void PhotoAlbumImage::visit(const QString &albumFolder, ProjectVisitor *visitor, TmsrlDataPhotoAlbum *album)
{
    if (!visitor)
        return;
    const int kind = visitor->kind();
    const WebProject *project = albumProject(visitor->project());
    // The font pass ends here whether or not glyphs were added, so neither the images nor the link
    // are visited in it.
    if (kind == ProjectVisitor::CollectFonts) {
        // The build runs without a current project: the visitor's is the one built.
        if (album && album->useTextVector() && project && visitor->glyphs()) {
            visitor->glyphs()->add(album->design.comment_font_family.toLower(), false, false,
                                   virtualName(project, img_name) + QStringLiteral("() "));
        }
        return;
    }
    if (kind != ProjectVisitor::PublishImages) {
        // A RegisterImages visit gets the thumbnail reference only; the other kinds that reach
        // this branch get both.
        if (kind != ProjectVisitor::RegisterImages)
            visitor->visitImage(&ref_img, visitor->pageId());
        visitor->visitImage(&ref_img_thumb, visitor->pageId());
    } else {
        // When the collection runs the visit, assignDistinctNames has already filled both names
        // and this call changes nothing. It gives names only when a picture is visited directly.
        assignPublicationNames(albumFolder, publishedFileName(img_name));
    }
    visitor->visitHyperLink(&img_link, visitor->pageId());
    if (kind == ProjectVisitor::CollectSearchIndex && visitor->searchWords() && project && album) {
        const SearchIndexationSettings &settings = project->generalSettings().searchIndexation();
        if (settings.indexImages() && settings.indexImageFileNames()) {
            // The file name is indexed unless the images tree has a node for it, whose name is
            // then used instead. The entry's key joins the album's unid and the position, as in
            // "x-2" for the third picture, so index must be set before the visit.
            QString text = ref_img.ref();
            if (project->imagesVirtualDir()) {
                if (const VirtualDir *node = project->imagesVirtualDir()->findFile(ref_img.ref()))
                    text = node->name();
            }
            SearchWords::addText(visitor->searchWords(), QStringLiteral("all"), text,
                                 album->unid() + QLatin1Char('-') + QString::number(index), 3);
        }
    }
}

QString PhotoAlbumImage::toDataXml(const GenerationStream *stream) const
{
    const OpenSite *site = stream ? stream->project() : nullptr;
    const QString vname = site ? virtualName(site, img_name) : img_name;
    QString xml = QStringLiteral("<img>\n");
    // File names may hold "&" or quotes: escaped like every other value.
    xml += QStringLiteral("<big v=\"") + htmlEntities(ref_img.synchroPublication()) + QStringLiteral("\" />\n");
    xml += QStringLiteral("<mini v=\"") + htmlEntities(ref_img_thumb.synchroPublication())
           + QStringLiteral("\" />\n");
    xml += QStringLiteral("<img_name v=\"") + htmlEntities(img_name) + QStringLiteral("\" />\n");
    xml += QStringLiteral("<img_vname v=\"") + htmlEntities(vname) + QStringLiteral("\" />\n");
    xml += QStringLiteral("<has_custom_tooltip v=\"") + (has_custom_tooltip ? QLatin1Char('1') : QLatin1Char('0'))
           + QStringLiteral("\" />\n");
    const QString link = img_link.toDataXml(stream, QStringLiteral("link"), const_cast<OpenSite *>(site));
    if (!link.isEmpty())
        xml += link + QLatin1Char('\n');
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        // The map cannot show an empty code as such, so "#" is turned back into the empty language
        // code here.
        const QString code = it.key() == QLatin1String("#") ? QString() : it.key();
        // The text is escaped twice because it is markup inside an attribute. "&" goes first, or
        // it would damage the entities made after it, and line breaks go last, or their "<br>"
        // would be escaped as typed text. "A<B", a line break and "C" become "A&lt;B<br>C" before
        // htmlEntities prepares the attribute value.
        const auto escaped = [](QString text) {
            text.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
            text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
            text.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
            text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
            return htmlEntities(text);
        };
        if (!it.value().description().isEmpty())
            xml += QStringLiteral("<desc lang=\"%1\" v=\"%2\" />\n")
                       .arg(htmlEntities(code), escaped(it.value().description()));
        if (!it.value().tooltip().isEmpty())
            xml += QStringLiteral("<tooltip lang=\"%1\" v=\"%2\" />\n")
                       .arg(htmlEntities(code), escaped(it.value().tooltip()));
    }
    xml += QStringLiteral("</img>\n");
    return xml;
}

// Texts and index are not stored here: they have to be set again after reading, by setTexts and by
// the next visit of the collection.
void PhotoAlbumImage::map(XmlMappingContext &ctx)
{
    mapString(ctx, QStringLiteral("img_name"), img_name);
    mapObject(ctx, QStringLiteral("ref_img"), ref_img);
    mapObject(ctx, QStringLiteral("ref_img_thumb"), ref_img_thumb);
    mapBool(ctx, QStringLiteral("has_custom_tooltip"), has_custom_tooltip);
    mapObject(ctx, QStringLiteral("img_link"), img_link);
    if (!ctx.isWriting() && !hasSafeName())
        qWarning("Photo album: the picture name \"%s\" is not a plain file name; nothing is built from it",
                 qPrintable(img_name));
}
