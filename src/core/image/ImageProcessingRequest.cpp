#include "core/image/ImageProcessingRequest.h"

#include "core/files/CheckedSave.h"
#include "core/files/FileSystemUtil.h"
#include "core/general/GeometryFunctions.h"
#include "core/image/ImageLimits.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSizeF>
#include <QTransform>

#include <cerrno>
#include <cmath>

namespace {

// Smallest crop share (percent) used to enlarge the target: a crop of a
// hundredth of a percent would otherwise ask for an image 10000 times larger.
constexpr double MinCropPercent = 1.0;

// Transparent areas of a PNG written in a format without alpha take this pixel value.
constexpr uint FlattenedBackground = 2;

QByteArray formatFromContent(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.format().toLower();
}

bool hasCrop(const ImageProcessingRequest &request)
{
    return request.cropWidth > 0 && request.cropHeight > 0;
}

class Transformer
{
public:
    Transformer(QImage &image, const ImageProcessingRequest &request)
        : m_image(image), m_request(request), m_entrySize(image.size())
    {
    }

    // One sizing step towards target; rotation and crop are applied only by
    // the last step that runs, so a request with both an area and a size does
    // not rotate or crop twice. False when the image cannot be produced.
    bool run(QSize target, bool lastStep)
    {
        if (lastStep && hasCrop(m_request)) {
            // The enlarged size is kept unrounded: the crop is measured on it,
            // so that a square crop of a picture of any proportions gives a
            // square of the side asked for, not one a pixel short.
            const double m = std::max(MinCropPercent, std::min(m_request.cropWidth, m_request.cropHeight));
            QSizeF scaled(std::max(1, target.width()), std::max(1, target.height()));
            const QSize source = m_request.sourceSize;
            const QSize wanted = m_request.targetSize;
            if (m_request.keepAspectRatio && source.width() > 0 && source.height() > 0 && wanted.width() > 0
                && wanted.height() > 0) {
                double f = std::min(double(wanted.width()) / source.width(), double(wanted.height()) / source.height());
                if (m_request.neverEnlarge)
                    f = std::min(f, 1.0);
                scaled = QSizeF(source) * f;
            }
            m_cropBase = scaled * (100.0 / m);
            target = QSize(int(std::ceil(m_cropBase.width())), int(std::ceil(m_cropBase.height())));
        }
        target = QSize(std::max(1, target.width()), std::max(1, target.height()));
        const QSize unclamped = target;
        target = ImageLimits::clamped(target);
        if (target != unclamped)
            m_cropBase = QSizeF();
        // The first step compares with the size at entry; a later one with
        // what the previous step made of it.
        const QSize compared = m_stepsDone == 0 ? m_entrySize : m_image.size();
        ++m_stepsDone;
        if (target != compared) {
            m_image = m_image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_changed = true;
            if (m_image.isNull())
                return false;
        }
        if (!lastStep)
            return true;
        if (m_request.rotation != 0) {
            m_changed = true;
            if (!rotate())
                return false;
        }
        if (hasCrop(m_request)) {
            m_changed = true;
            crop();
        }
        return !m_image.isNull();
    }

    // Whether a step scaled, turned or cut the picture.
    bool changed() const { return m_changed; }

private:
    bool rotate()
    {
        QTransform rotation;
        rotation.rotate(m_request.rotation);
        const QRect bounds = QImage::trueMatrix(rotation, m_image.width(), m_image.height())
                                 .mapRect(m_image.rect());
        if (!ImageLimits::allows(bounds.size()))
            return false;
        m_image = m_image.transformed(rotation, Qt::SmoothTransformation);
        return !m_image.isNull();
    }

    void crop()
    {
        // Measured on the unrounded enlarged size when the image has it
        // (not turned since), and rounded to the nearest pixel.
        const bool exact = m_cropBase.isValid() && m_image.width() == int(std::ceil(m_cropBase.width()))
                           && m_image.height() == int(std::ceil(m_cropBase.height()));
        const double w = exact ? m_cropBase.width() : m_image.width();
        const double h = exact ? m_cropBase.height() : m_image.height();
        double x = w * m_request.cropLeft / 100;
        double y = h * m_request.cropTop / 100;
        double cw = std::min(w * m_request.cropWidth / 100, w - x);
        double ch = std::min(h * m_request.cropHeight / 100, h - y);
        x = std::max(0.0, x);
        y = std::max(0.0, y);
        // Values from a damaged project must still leave at least one pixel.
        const int iw = m_image.width();
        const int ih = m_image.height();
        const int left = std::clamp(int(x), 0, iw - 1);
        const int top = std::clamp(int(y), 0, ih - 1);
        const int width = std::clamp(int(std::floor(cw + 0.5)), 1, iw - left);
        const int height = std::clamp(int(std::floor(ch + 0.5)), 1, ih - top);
        m_image = m_image.copy(left, top, width, height);
    }

    QImage &m_image;
    const ImageProcessingRequest &m_request;
    const QSize m_entrySize;
    QSizeF m_cropBase;
    int m_stepsDone = 0;
    bool m_changed = false;
};

// True when the picture in memory is the whole source at its own size: the
// source may have been decoded at a reduced scale, which is a change too.
bool isWholeSource(const QImage &image, const ImageProcessingRequest &request)
{
    const QSize sourceSize = QImageReader(request.sourcePath).size();
    return sourceSize.isValid() && image.size() == sourceSize;
}

// How the output is made from the processed picture: the source file
// copied as it is, or the picture coded in a format.
struct OutputPlan
{
    bool copySource = false;
    QByteArray format;
    int quality = -1;
    // A PNG's transparency goes in a format without it: painted over the
    // background first.
    bool flatten = false;
};

OutputPlan planOutput(const QImage &image, const ImageProcessingRequest &request, bool transformed)
{
    OutputPlan plan;
    const QByteArray source = formatFromContent(request.sourcePath);
    plan.format = request.outputFormat.isEmpty() ? source : request.outputFormat.toLower().toLatin1();
    const bool writable = !plan.format.isEmpty() && QImageWriter::supportedImageFormats().contains(plan.format);
    // A picture that needs no change is kept as it is, byte for byte: coding
    // a JPEG again at full quality makes it larger and no better.
    const bool unchanged =
        request.copyUnchangedSource && !transformed && plan.format == source && isWholeSource(image, request);
    plan.copySource = (plan.format == "gif" && request.copyGifUnchanged) || !writable || unchanged;
    plan.quality = plan.format == "jpeg" ? request.quality : -1;
    plan.flatten = plan.format != "ico" && source == "png" && plan.format != source;
    return plan;
}

bool codeImage(const QImage &image, const OutputPlan &plan, QIODevice *device)
{
    if (!plan.flatten)
        return image.save(device, plan.format.constData(), plan.quality);
    QImage written(image.size(), QImage::Format_RGB32);
    written.fill(FlattenedBackground);
    {
        QPainter painter(&written);
        painter.drawImage(QPoint(0, 0), image);
    }
    return written.save(device, plan.format.constData(), plan.quality);
}

// Why this thread's last output could not be written.
thread_local QString imageOutputError;

bool writeOutput(const QImage &image, const ImageProcessingRequest &request, bool transformed)
{
    const OutputPlan plan = planOutput(image, request, transformed);
    if (plan.copySource) {
        if (FileSystemUtil::copyFile(request.sourcePath, request.outputPath))
            return true;
        imageOutputError = qt_error_string(errno);
        qDebug() << "processImage: cannot copy" << request.sourcePath << "to" << request.outputPath;
        return false;
    }
    CheckedSaveFile file(request.outputPath);
    if (!file.open(QIODevice::WriteOnly) || !codeImage(image, plan, &file) || !CheckedSave::commit(file)) {
        imageOutputError = file.errorString();
        if (file.isOpen())
            file.cancelWriting();
        qDebug() << "processImage: cannot write" << request.outputPath;
        return false;
    }
    return true;
}

// Scales, rotates and crops the image as the request says; changed tells
// whether any step did.
bool transformImage(QImage &image, const ImageProcessingRequest &request, bool *changed)
{
    if (image.isNull())
        return false;
    const QSize entry = image.size();
    const bool areaStep = request.targetArea.width() >= 0 && request.targetArea.height() >= 0;
    const bool sizeStep = request.targetSize.width() >= 0 && request.targetSize.height() >= 0;

    // A target without pixels would make a null image: refuse it.
    if ((areaStep && request.targetArea.isEmpty()) || (sizeStep && request.targetSize.isEmpty())) {
        image = QImage();
        return false;
    }

    Transformer transformer(image, request);
    auto keepIfLarger = [&](QSize target) {
        if (request.neverEnlarge && (target.width() > entry.width() || target.height() > entry.height()))
            return entry;
        return target;
    };
    if (areaStep) {
        QSize target = request.targetArea;
        if (request.keepAspectRatio) {
            const long double c = std::sqrt((long double)request.targetArea.width()
                                            * request.targetArea.height()
                                            / ((long double)entry.width() * entry.height()));
            target = QSize(int(c * entry.width()), int(c * entry.height()));
        }
        if (!transformer.run(keepIfLarger(target), !sizeStep)) {
            image = QImage();
            return false;
        }
    }
    if (sizeStep) {
        QSize target = request.targetSize;
        if (request.keepAspectRatio) {
            target = entry;
            fitSizeInto(target, request.targetSize);
        }
        if (!transformer.run(keepIfLarger(target), true)) {
            image = QImage();
            return false;
        }
    }
    *changed = transformer.changed();
    return true;
}

} // namespace

ImageProcessingRequest::ImageProcessingRequest()
{
    reset();
}

void ImageProcessingRequest::reset()
{
    sourcePath.clear();
    targetSize = QSize(-1, -1);
    outputPath.clear();
    outputFormat.clear();
    quality = 100;
    outputFlag = false;
    neverEnlarge = true;
    copyGifUnchanged = true;
    copyUnchangedSource = false;
    keepAspectRatio = true;
    targetArea = QSize(-1, -1);
    rotation = 0;
    sourceSize = QSize(-1, -1);
}

void ImageProcessingRequest::setOutput(const QString &path, const char *format, int quality)
{
    outputPath = path;
    outputFormat = QString::fromLatin1(format);
    this->quality = quality;
}

QString lastOutputError()
{
    return imageOutputError;
}

bool processImage(QImage &image, const ImageProcessingRequest &request)
{
    imageOutputError.clear();
    bool changed = false;
    if (!transformImage(image, request, &changed))
        return false;
    if (!request.outputPath.isEmpty())
        return writeOutput(image, request, changed);
    return true;
}

ImageOutput processImageCoded(QImage &image, const ImageProcessingRequest &request, QByteArray *coded)
{
    bool changed = false;
    if (!transformImage(image, request, &changed))
        return ImageOutput::Failed;
    const OutputPlan plan = planOutput(image, request, changed);
    if (plan.copySource)
        return ImageOutput::SourceCopy;
    coded->clear();
    QBuffer buffer(coded);
    if (!buffer.open(QIODevice::WriteOnly) || !codeImage(image, plan, &buffer))
        return ImageOutput::Failed;
    return ImageOutput::Coded;
}
