#include "core/image/ImageFileHeader.h"

#include "core/image/ImageLimits.h"

#include <QFileInfo>
#include <QImageReader>

ImageFileHeader readImageFileHeader(const QString &path)
{
    ImageFileHeader header;
    const QFileInfo file(path);
    header.exists = file.exists();
    if (!header.exists)
        return header;
    ImageLimits::applyReaderLimit();
    QImageReader reader(path);
    header.readable = reader.canRead();
    if (!header.readable)
        return header;
    header.size = reader.size();
    header.format = reader.format().toLower();
    return header;
}
