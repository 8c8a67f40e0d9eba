/*
 * Produces the published copy of a picture in two steps: makeImageJobCopy decodes, turns and codes
 * it in memory, and writeImageJobCopy puts the result under the publication name. The decoding
 * size is worked out first from the header and the transformation, and imageJobCanDecode uses the
 * same calculation to judge a job without decoding it. imageJobRecipe gives the key by which jobs
 * can share one copy. Names are checked before any path is built from them, and failures travel as
 * ImageJobResult values.
 */
#include "generation/build/ImageJob.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/general/GeometryFunctions.h"
#include "core/image/ImageFormats.h"
#include "core/image/ImageLimits.h"
#include "core/image/ImageProcessingRequest.h"
#include "core/image/JpegScaledDecoder.h"
#include "model/generation/ProjectGeneration.h"
#include "model/sync/SynchroElement.h"
#include "model/reference/ImageReference.h"

#include <QDebug>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <cmath>

namespace {

QString inFolder(const QString &folder, const QString &name)
{
    // A folder gives the same path with or without its final slash, so recipes built from either
    // form match.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool isQuarterTurn(int rotation)
{
    // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes 270
    // and 450 becomes 90, both quarter turns.
    const int r = ((rotation % 360) + 360) % 360;
    return r == 90 || r == 270;
}

// The source decoded at the size the copy needs; null when it cannot be.
// sourceSize: the picture's size as its header gives it (invalid when the
// header does not say).
QImage loadJobSource(const ImageReference &image, const QString &sourcePath, QSize *sourceSize)
{
    ImageLimits::applyReaderLimit();
    QImageReader reader(sourcePath);
    *sourceSize = reader.size();
    if (!sourceSize->isValid() || sourceSize->isEmpty())
        return QImage(sourcePath); // the header does not say (GIF): read it whole
    // The box is in the source's own orientation, because the rotation is applied only after
    // decoding.
    const QSize box = imageJobDecodeSize(image, *sourceSize);
    if (box == *sourceSize)
        return reader.read();
    if (reader.format().toLower() == "jpeg") {
        // Reduced inside the JPEG library: the full picture is never in memory.
        QImage decoded;
        QSize header;
        if (loadJpegScaled(sourcePath, decoded, box, header, true) && !decoded.isNull())
            return decoded;
    }
    // Also reached by a JPEG whose reduced decoding failed, which gets a second try through Qt's
    // reader.
    reader.setScaledSize(box);
    return reader.read();
}

// The coding quality of the job's copy: the build's default when the
// transformation leaves it, none that matters for PNG.
int jobQuality(const ImageReference &image, const QString &format, int defaultQuality)
{
    // A constant here makes PNG jobs that differ only in quality share one recipe.
    if (format.toLower() == QLatin1String("png"))
        return 0;
    const int quality = image.transformation().quality();
    return quality == -1 ? defaultQuality : quality;
}

} // namespace

QSize imageJobDecodeSize(const ImageReference &image, const QSize &sourceSize)
{
    const ImageTransformation &t = image.transformation();
    const QSize wanted = t.size();
    // A negative side, as in a default QSize, means that no size was asked for, so there is
    // nothing to reduce to.
    if (wanted.width() < 0 || wanted.height() < 0 || sourceSize.isEmpty())
        return sourceSize;
    // The wanted size and the crop refer to the picture after rotation, so the comparison needs
    // its sides swapped for a quarter turn.
    const QSize turned = isQuarterTurn(t.rotation()) ? sourceSize.transposed() : sourceSize;
    // The size the processing scales the whole turned picture to ...
    QSize target = wanted;
    if (t.keepRatio()) {
        target = turned;
        fitSizeInto(target, wanted);
    }
    // One side too large is enough to fall back to the real size on both sides.
    if (t.limitMaxIsRealSize() && (target.width() > turned.width() || target.height() > turned.height()))
        target = turned;
    // ... enlarged so that the cropped part has the size asked for.
    double fx = double(target.width()) / turned.width();
    double fy = double(target.height()) / turned.height();
    const QRectF crop = t.crop();
    if (crop.width() > 0 && crop.height() > 0) {
        // Crop sides are percentages, and the smaller one decides. A 4000 x 3000 source scaled to
        // 1000 x 750 has factor 0.25; a 50 x 40 crop multiplies it by 100 / 40 = 2.5, giving
        // 0.625. The floor of 1 limits the enlargement to 100 times.
        const double m = std::max(1.0, std::min(crop.width(), crop.height()));
        fx *= 100.0 / m;
        fy *= 100.0 / m;
    }
    // One factor for both sides keeps the picture's proportions; a few
    // pixels more leave the final smooth scale something to work from.
    const double factor = std::max(fx, fy);
    // At 1 or above the copy needs all the source's pixels, and decoding larger would add no
    // detail.
    if (!(factor < 1.0))
        return sourceSize;
    // The factor is applied to the unturned sides, and the result never exceeds the source. With
    // factor 0.25, 4000 x 3000 gives 1002 x 752.
    const QSize box(std::min(sourceSize.width(), int(std::ceil(sourceSize.width() * factor)) + 2),
                    std::min(sourceSize.height(), int(std::ceil(sourceSize.height() * factor)) + 2));
    return box.expandedTo(QSize(1, 1));
}

bool imageJobCanDecode(const ImageReference &image, const QString &imagesFolder, ProjectGeneration *build)
{
    if (!SynchroElement::isAcceptableName(image.ref()))
        return false;
    const QString sourcePath = inFolder(imagesFolder, image.ref());
    const ImageFileHeader header = build ? build->imageFileHeader(sourcePath) : readImageFileHeader(sourcePath);
    if (!header.readable)
        return false;
    const QSize sourceSize = header.size;
    if (!sourceSize.isValid())
        return true; // known only once decoded: the build tries
    const QSize box = imageJobDecodeSize(image, sourceSize);
    if (!ImageLimits::allows(box))
        return false;
    if (header.format == "jpeg") {
        // The JPEG library reduces by 2, 4 or 8 at most before the final scale.
        const QSize reduced((sourceSize.width() + 7) / 8, (sourceSize.height() + 7) / 8);
        // Checks the larger of the two sizes on each side, with the eighth rounded up. A 20000 x
        // 20000 source with a 122 x 122 box is judged at 2500 x 2500.
        return ImageLimits::allows(reduced.expandedTo(box));
    }
    // Other formats are judged at full size, since a reader may decode the whole picture before
    // scaling it.
    return ImageLimits::allows(sourceSize);
}

QString imageJobRecipe(const ImageReference &image, const QString &imagesFolder, int defaultQuality)
{
    const QString name = image.synchroPublication();
    // The empty text is no key: all refused jobs give it, so it must not be used to share a copy.
    if (!SynchroElement::isAcceptableName(name) || !SynchroElement::isAcceptableName(image.ref()))
        return QString();
    const ImageTransformation &t = image.transformation();
    // Only the format derived from the publication name enters the recipe, not the name itself, so
    // copies under different names can still match.
    const QString format = imageFormatForExtension(QFileInfo(name).suffix());
    const QRectF crop = t.crop();
    // Every number exactly (two crops a rounding apart are two pictures),
    // and cheaply: the key is made for every job of the build.
    const auto exact = [](double value) { return QString::number(std::bit_cast<quint64>(value), 16); };
    // Whatever makeImageJobCopy reads from the reference has to appear here, or jobs with
    // different pictures would share one copy. The separator keeps neighbouring numbers apart: 12
    // and 3 must not read like 1 and 23.
    return QStringList{inFolder(imagesFolder, image.ref()),
                       format,
                       QString::number(jobQuality(image, format, defaultQuality)),
                       QString::number(t.size().width()),
                       QString::number(t.size().height()),
                       QString::number(int(t.keepRatio())),
                       QString::number(int(t.limitMaxIsRealSize())),
                       exact(crop.left()),
                       exact(crop.top()),
                       exact(crop.width()),
                       exact(crop.height()),
                       QString::number(t.rotation())}
        .join(QLatin1Char('\n'));
}

ImageJobCopy makeImageJobCopy(const ImageReference &image, const QString &imagesFolder, int defaultQuality)
{
    ImageJobCopy copy;
    // Only the source name is checked, because the publication name serves here just for its
    // suffix; writeImageJobCopy checks it before using it as a path.
    if (!SynchroElement::isAcceptableName(image.ref())) {
        copy.result = ImageJobResult::Refused;
        return copy;
    }
    const QString sourcePath = inFolder(imagesFolder, image.ref());
    QSize sourceSize;
    QImage loaded = loadJobSource(image, sourcePath, &sourceSize);
    if (loaded.isNull()) {
        copy.result = ImageJobResult::SourceUnreadable;
        return copy;
    }

    const ImageTransformation &transformation = image.transformation();
    const QString format = imageFormatForExtension(QFileInfo(image.synchroPublication()).suffix());

    ImageProcessingRequest request;
    request.sourcePath = sourcePath;
    // The output path is empty because the coded picture goes to copy.bytes, not to a file.
    request.setOutput(QString(), format.toLatin1().constData(), jobQuality(image, format, defaultQuality));
    request.targetSize = transformation.size();
    request.keepAspectRatio = transformation.keepRatio();
    request.neverEnlarge = transformation.limitMaxIsRealSize();
    request.copyGifUnchanged = true;
    const QRectF crop = transformation.crop();
    request.cropLeft = crop.left();
    request.cropTop = crop.top();
    request.cropWidth = crop.width();
    request.cropHeight = crop.height();
    // The picture is turned below, before processing, so the request must not ask for the rotation
    // again.
    request.rotation = 0;
    // The copy's proportions are the picture's, whatever its decoding.
    if (sourceSize.isValid() && !sourceSize.isEmpty())
        request.sourceSize = isQuarterTurn(transformation.rotation()) ? sourceSize.transposed() : sourceSize;

    if (transformation.rotation() != 0) {
        loaded = loaded.transformed(QTransform().rotate(transformation.rotation()),
                                    Qt::FastTransformation);
        // Only turned pictures of less than 32 bits per pixel, such as palette images, are
        // converted; deeper ones keep their format.
        if (loaded.depth() < 32)
            loaded = loaded.convertToFormat(QImage::Format_RGB32);
    }
    switch (processImageCoded(loaded, request, &copy.bytes)) {
    case ImageOutput::Coded:
        copy.result = ImageJobResult::Built;
        break;
    case ImageOutput::SourceCopy:
        copy.result = ImageJobResult::Built;
        copy.copiesSource = true;
        break;
    // A coding failure is reported as WriteFailed too, although no file has been touched yet.
    case ImageOutput::Failed:
        copy.result = ImageJobResult::WriteFailed;
        break;
    }
    return copy;
}

ImageJobResult writeImageJobCopy(const ImageJobCopy &copy, const ImageReference &image, const QString &imagesFolder,
                                 const QString &outputFolder)
{
    const QString name = image.synchroPublication();
    // Checked before the copy's own result, so a refused name gives Refused even when the source
    // was unreadable.
    if (!SynchroElement::isAcceptableName(name))
        return ImageJobResult::Refused;
    if (copy.result != ImageJobResult::Built)
        return copy.result;
    const QString destination = inFolder(outputFolder, name);
    QString folderError;
    if (!FileSystemUtil::createPathFolders(destination, &folderError)) {
        qWarning().noquote() << "picture copy not written:" << folderError;
        return ImageJobResult::WriteFailed;
    }
    // bytes is empty in this case, so the source file is read again now and must still be in the
    // images folder.
    if (copy.copiesSource) {
        const QString sourcePath = inFolder(imagesFolder, image.ref());
        if (FileSystemUtil::copyFile(sourcePath, destination))
            return ImageJobResult::Built;
        qDebug() << "picture copy: cannot copy" << sourcePath << "to" << destination;
        return ImageJobResult::WriteFailed;
    }
    CheckedSaveFile file(destination);
    // The order matters: commit runs only after a successful open and a complete write, so a short
    // write is never committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(copy.bytes) != copy.bytes.size() || !CheckedSave::commit(file)) {
        qDebug() << "picture copy: cannot write" << destination;
        return ImageJobResult::WriteFailed;
    }
    return ImageJobResult::Built;
}

ImageJobResult buildImageJob(const ImageReference &image, const QString &imagesFolder,
                             const QString &outputFolder, int defaultQuality)
{
    // A refused name is refused before the source is read.
    if (!SynchroElement::isAcceptableName(image.synchroPublication()))
        return ImageJobResult::Refused;
    // The first step's failure needs no test here, since writeImageJobCopy hands back any result
    // other than Built without writing.
    return writeImageJobCopy(makeImageJobCopy(image, imagesFolder, defaultQuality), image, imagesFolder,
                             outputFolder);
}
