#include "generation/build/ImageJob.h"

#include "core/files/FileSystemUtil.h"
#include "core/image/ImageFormats.h"
#include "core/image/ImageProcessingRequest.h"
#include "model/sync/SynchroElement.h"
#include "model/reference/ImageReference.h"

#include <QFileInfo>
#include <QImage>
#include <QTransform>

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

ImageJobResult buildImageJob(const ImageReference &image, const QString &imagesFolder,
                             const QString &outputFolder, int defaultQuality)
{
    const QString name = image.synchroPublication();
    if (!SynchroElement::isAcceptableName(name) || !SynchroElement::isAcceptableName(image.ref()))
        return ImageJobResult::Refused;
    const QString sourcePath = inFolder(imagesFolder, image.ref());
    QImage loaded(sourcePath);
    if (loaded.isNull())
        return ImageJobResult::SourceUnreadable;

    const ImageTransformation &transformation = image.transformation();
    const QString format = imageFormatForExtension(QFileInfo(name).suffix());
    int quality = transformation.quality() == -1 ? defaultQuality : transformation.quality();
    if (format.toLower() == QLatin1String("png"))
        quality = 0;

    ImageProcessingRequest request;
    request.sourcePath = sourcePath;
    const QString destination = inFolder(outputFolder, name);
    request.setOutput(destination, format.toLatin1().constData(), quality);
    request.targetSize = transformation.size();
    request.keepAspectRatio = transformation.keepRatio();
    request.neverEnlarge = transformation.limitMaxIsRealSize();
    request.copyGifUnchanged = true;
    const QRectF crop = transformation.crop();
    request.cropLeft = crop.left();
    request.cropTop = crop.top();
    request.cropWidth = crop.width();
    request.cropHeight = crop.height();
    request.rotation = 0;

    if (transformation.rotation() != 0) {
        loaded = loaded.transformed(QTransform().rotate(transformation.rotation()),
                                    Qt::FastTransformation);
        if (loaded.depth() < 32)
            loaded = loaded.convertToFormat(QImage::Format_RGB32);
    }
    FileSystemUtil::createPathFolders(destination);
    return processImage(loaded, request) ? ImageJobResult::Built : ImageJobResult::WriteFailed;
}
