/*
 * Decodes a picture file on a pool thread and emits the result, with readImage doing the work for
 * run() and for direct callers alike.
 */
#include "components/image/AsynchrounousImageLoader.h"

#include "core/general/ThreadHandOff.h"
#include "core/image/ImageLimits.h"

#include <QImageReader>

AsynchrounousImageLoader::AsynchrounousImageLoader(const QString &path, const QSize &decodedSize)
    : m_path(path)
    , m_decodedSize(decodedSize)
{
    setAutoDelete(true);
}

void AsynchrounousImageLoader::run()
{
    ThreadHandOff::takeOver();
    // An empty path ends the run without any signal, so a receiver must not wait for one.
    if (m_path.isEmpty())
        return;
    emit completedFinal(readImage(m_path, m_decodedSize), QSize(-1, -1));
}

QImage AsynchrounousImageLoader::readImage(const QString &path, const QSize &decodedSize)
{
    ImageLimits::applyReaderLimit();
    QImageReader reader(path);
    // The default QSize() is -1 x -1 and so decodes at the picture's own size.
    if (decodedSize.width() > 0 && decodedSize.height() > 0)
        reader.setScaledSize(decodedSize);
    const QImage image = reader.read();
    if (image.isNull())
        return QImage();
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

#include "moc_AsynchrounousImageLoader.cpp"
#include "core/general/ThreadHandOff.h"
