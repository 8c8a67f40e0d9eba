/*
 * Decodes one image file and passes the picture to processImage, which scales, turns, crops and
 * writes it as the request says. load tries the reduced JPEG decoding first when a target size is
 * set; otherwise, or if that fails, it uses Qt's reader. m_sourceSize keeps the size found in the
 * file, not that of the reduced picture. The two functions at the end wrap a request, one to get a
 * pixmap, one to get the size alone.
 */
#include "core/image/ImageLoadRequest.h"

#include "core/files/FileSystemUtil.h"
#include "core/image/ImageLimits.h"
#include "core/image/JpegScaledDecoder.h"
#include "core/modal/ModalSeam.h"

#include <QDebug>
#include <QImageReader>

namespace {

QByteArray contentFormat(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format().toLower();
}

} // namespace

ImageLoadRequest::ImageLoadRequest()
{
    resetOptions();
}

ImageLoadRequest::ImageLoadRequest(const QString &path)
{
    resetOptions();
    setPath(path);
}

void ImageLoadRequest::setPath(const QString &path)
{
    m_path = path;
    m_processing.sourcePath = path;
}

void ImageLoadRequest::resetOptions()
{
    m_makePixmap = true;
    m_checksum = 0;
    m_computeChecksum = false;
    m_fastJpeg = true;
    // This leaves the crop alone but clears the source path, which is therefore put back from
    // m_path.
    m_processing.reset();
    m_processing.sourcePath = m_path;
}

void ImageLoadRequest::setSize(const QSize &size) { m_processing.targetSize = size; }
void ImageLoadRequest::setTargetArea(const QSize &area) { m_processing.targetArea = area; }
void ImageLoadRequest::setKeepAspectRatio(bool keep) { m_processing.keepAspectRatio = keep; }
void ImageLoadRequest::setNeverEnlarge(bool never) { m_processing.neverEnlarge = never; }
void ImageLoadRequest::setCopyGifUnchanged(bool copy) { m_processing.copyGifUnchanged = copy; }
void ImageLoadRequest::setCopyUnchangedSource(bool copy) { m_processing.copyUnchangedSource = copy; }
void ImageLoadRequest::setOutputFlag(bool flag) { m_processing.outputFlag = flag; }

void ImageLoadRequest::setOutput(const QString &path, const char *format, int quality)
{
    m_processing.setOutput(path, format, quality);
}

void ImageLoadRequest::setComputeChecksum(bool compute) { m_computeChecksum = compute; }
void ImageLoadRequest::setFastJpeg(bool fast) { m_fastJpeg = fast; }
void ImageLoadRequest::setMakePixmap(bool make) { m_makePixmap = make; }

bool ImageLoadRequest::load(QImage &image, QPixmap &pixmap)
{
    ImageLimits::applyReaderLimit();
    image = QImage();
    pixmap = QPixmap();

    const QSize target = m_processing.targetSize;
    bool decoded = false;
    // A size never set is -1 x -1 and skips this path. For a 4000 x 2000 JPEG and a 400 x 300
    // target, the library decodes at one eighth, 500 x 250, and the result is scaled to 400 x 200
    // before processing.
    if (m_fastJpeg && target.width() >= 0 && target.height() >= 0
        && contentFormat(m_path) == "jpeg")
        decoded = loadJpegScaled(m_path, image, target, m_sourceSize, true);

    // Also reached by JPEG files the scaled decoder declines, such as four-component ones.
    if (!decoded) {
        QImageReader reader(m_path);
        reader.setDecideFormatFromContent(true);
        image = reader.read();
        m_sourceSize = image.isNull() ? QSize(0, 0) : image.size();
        if (image.isNull())
            return false;
    }

    if (!applyProcessing(image)) {
        image = QImage();
        return false;
    }
    if (m_makePixmap && ModalSeam::onUserInterfaceThread())
        pixmap = QPixmap::fromImage(image);
    return true;
}

bool ImageLoadRequest::applyProcessing(QImage &image)
{
    if (image.isNull())
        return false;
    // A checksum that cannot be computed is logged and does not stop the load.
    if (m_computeChecksum && !FileSystemUtil::fileChecksum(m_path, m_checksum))
        qDebug() << "computeCRC errro";
    processImage(image, m_processing);
    // Judged by the image alone: a failed output write still counts as loaded, with the reason in
    // lastOutputError.
    return !image.isNull();
}

bool ImageLoadRequest::loadJpegScaled(const QString &path, QImage &image, const QSize &target,
                                      QSize &sourceSize, bool keepAspectRatio)
{
    // Without the leading :: this would call itself.
    return ::loadJpegScaled(path, image, target, sourceSize, keepAspectRatio);
}

QPixmap loadImagePixmap(const QString &path, const QSize &size, QSize *sourceSize)
{
    ImageLoadRequest request(path);
    request.setKeepAspectRatio(true);
    request.setSize(size);
    request.setMakePixmap(true);
    QImage image;
    QPixmap pixmap;
    // On failure load leaves the pixmap null, which is what the caller gets.
    request.load(image, pixmap);
    if (sourceSize)
        *sourceSize = request.sourceSize();
    return pixmap;
}

QSize imageFileSize(const QString &path)
{
    ImageLimits::applyReaderLimit();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.width() >= 0 && size.height() >= 0)
        return size;
    // The header does not say: decode once, as small as possible, without a
    // pixmap so that worker threads may ask too.
    ImageLoadRequest request(path);
    // The tiny target does not affect the answer, because sourceSize is taken before scaling.
    request.setSize(QSize(1, 1));
    request.setMakePixmap(false);
    QImage image;
    QPixmap pixmap;
    request.load(image, pixmap);
    return request.sourceSize().isValid() ? request.sourceSize() : QSize(0, 0);
}
