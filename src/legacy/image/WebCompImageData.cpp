/*
 * Converts an old image into the current one and, where it can, replaces the keep-ratio size with
 * the picture's real pixel size. convert fills the base fields first, then the effect, link and
 * pictures. It then looks the picture up through imagesFolder and pictureSize, and carries the
 * tooltips last. A picture that cannot be read does not stop the conversion, but tooltips that
 * cannot be carried do.
 */
#include "legacy/image/WebCompImageData.h"

#include "components/image/TmsrlDataImage.h"
#include "legacy/common/LegacyBounds.h"
#include "legacy/common/LegacyConversion.h"
#include "model/paths/ProjectRelativePath.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QImageReader>

XML_MAPPING_REGISTER(WebCompImageData);

QString WebCompImageData::languageDataClassName() const
{
    return QStringLiteral("LanguageDependantDataImage");
}

void WebCompImageData::mapKind(XmlMappingContext &ctx)
{
    mapObject(ctx, QStringLiteral("link"), link);
    mapObject(ctx, QStringLiteral("roll_over"), roll_over);
    mapBool(ctx, QStringLiteral("freezed_ratio"), freezed_ratio);
    mapBool(ctx, QStringLiteral("display_as_anim_gif"), display_as_anim_gif);
}

// An empty result stands for a page of another class, no project or no folder; pictureSize answers
// it with an invalid size.
QString WebCompImageData::imagesFolder() const
{
    const auto *page = dynamic_cast<const WebPageData *>(this->page());
    // The site whose page is read: a page read on its own has no pictures.
    WebProject *project = page ? page->project() : nullptr;
    if (!project || project->context().folder().isEmpty())
        return QString();
    return project->context().imagesFolder();
}

QSize WebCompImageData::pictureSize(const QString &imagesFolder, const QString &ref)
{
    // The reference is appended to the folder as it stands, so it must be checked before the file
    // is opened, and the folder must already end with its separator.
    if (imagesFolder.isEmpty() || ref.isEmpty() || !ProjectRelativePath::isSafe(ref))
        return QSize();
    QImageReader reader(imagesFolder + ref);
    QSize size = reader.size();
    if (!size.isValid()) {
        // Some formats tell their size only once decoded.
        reader.setFileName(imagesFolder + ref);
        const QImage image = reader.read();
        // A null QImage reports 0 x 0, which QSize counts as valid, so a failed decode has to be
        // turned into an invalid size here.
        size = image.isNull() ? QSize() : image.size();
    }
    return size;
}

std::unique_ptr<XmlMapping> WebCompImageData::convert(double version)
{
    std::unique_ptr<TmsrlDataImage> image
        = LegacyConversion::createCurrent<TmsrlDataImage>(version, QStringLiteral("TmsrlDataImage"));
    if (!image)
        return nullptr;
    LegacyBounds bounds(*this);
    LegacyConversion::fillBase(*this, *image, bounds, LegacyConversion::KeepRatioSize::SizeLessBorder,
                               LegacyConversion::Background::Copy, freezed_ratio);
    image->has_animated_gif = display_as_anim_gif;
    // The effect is reset before the shadow is taken over; the other way round, the reset would
    // undo it. The shadow step also relies on fillBase having copied the background.
    image->type_effect = TmsrlDataImage::NoEffect;
    // The old background's shadow is the image's shadow effect, as the page
    // read back gives it: the page converted and the page saved and opened
    // again show the same box.
    image->takeShadowFromBackground();
    image->link = link;
    image->roll_over = roll_over;

    const QSize picture = pictureSize(imagesFolder(), image->roll_over.image().ref());
    if (picture.isValid()) {
        const QSize kept = bounds.resolution(picture, "picture size");
        // If either side is zero, the keep-ratio size stays as it was after fillBase.
        if (kept.width() > 0 && kept.height() > 0)
            image->geometry().size_kp_ratio = kept;
    }

    // On failure the half-built image is destroyed with its unique_ptr and the caller gets null.
    if (!LegacyConversion::carryLanguageData(*this, *image, QStringLiteral("TmsrlLanguageDataImage")))
        return nullptr;
    return image;
}
