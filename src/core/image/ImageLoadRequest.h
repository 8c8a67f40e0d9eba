#pragma once

#include "core/image/ImageProcessingRequest.h"

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// One image file to load and what to do with it once decoded: scale, rotate,
// crop, write a processed copy, compute the file's checksum. Loading is
// synchronous; the background loaders run the same load in their threads.
// JPEG files shown smaller than their size are decoded already reduced.
class ImageLoadRequest
{
public:
    ImageLoadRequest();
    explicit ImageLoadRequest(const QString &path);

    void setPath(const QString &path);
    void resetOptions();

    void setSize(const QSize &size);
    void setTargetArea(const QSize &area);
    void setKeepAspectRatio(bool keep);
    void setNeverEnlarge(bool never);
    void setCopyGifUnchanged(bool copy);
    void setCopyUnchangedSource(bool copy);
    void setOutputFlag(bool flag);
    void setOutput(const QString &path, const char *format, int quality);

    void setComputeChecksum(bool compute);
    void setFastJpeg(bool fast);
    void setMakePixmap(bool make);

    QString path() const { return m_path; }
    QString outputPath() const { return m_processing.outputPath; }
    QSize sourceSize() const { return m_sourceSize; }
    quint16 checksum() const { return m_checksum; }
    bool makePixmap() const { return m_makePixmap; }
    const ImageProcessingRequest &processing() const { return m_processing; }
    ImageProcessingRequest &processing() { return m_processing; }

    // Decodes and processes the file; updates sourceSize and checksum. False,
    // with a null image and pixmap, when the file cannot be decoded or the
    // processing refuses it. The pixmap is made only when asked and only in
    // the user-interface thread (workers hand the image over instead).
    bool load(QImage &image, QPixmap &pixmap);

    // The step after a successful decode: checksum, then processImage.
    bool applyProcessing(QImage &image);

    static bool loadJpegScaled(const QString &path, QImage &image, const QSize &target,
                               QSize &sourceSize, bool keepAspectRatio);

private:
    QString m_path;
    quint16 m_checksum = 0;
    bool m_computeChecksum = false;
    QSize m_sourceSize{-1, -1};
    bool m_fastJpeg = true;
    ImageProcessingRequest m_processing;
    bool m_makePixmap = true;
};

// The image fitted into size (keeping its proportions), as a pixmap; a null
// pixmap when the file cannot be decoded. User-interface thread only.
QPixmap loadImagePixmap(const QString &path, const QSize &size, QSize *sourceSize = nullptr);

// The pixel size of an image file; 0 x 0 when it cannot be decoded.
QSize imageFileSize(const QString &path);
