#include "core/image/ImageFileHeader.h"

#include "core/image/ImageLimits.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {

// Qt's GIF reader, chosen by a ".gif" name, decodes the file to tell whether
// it can read it: thirty damaged bytes that claim a large screen made a
// header read allocate and fill half a gigabyte, for seconds. Every GIF
// starts with its signature; a file without one is no GIF, whatever its
// name, and its content alone says what it is (a PNG so named still reads).
bool namedGifWithoutSignature(const QFileInfo &file)
{
    if (file.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
        return false;
    QFile bytes(file.filePath());
    if (!bytes.open(QIODevice::ReadOnly))
        return true;
    const QByteArray head = bytes.read(6);
    return head != "GIF87a" && head != "GIF89a";
}

} // namespace

ImageFileHeader readImageFileHeader(const QString &path)
{
    ImageFileHeader header;
    const QFileInfo file(path);
    header.exists = file.exists();
    if (!header.exists)
        return header;
    ImageLimits::applyReaderLimit();
    QImageReader reader(path);
    if (namedGifWithoutSignature(file))
        reader.setDecideFormatFromContent(true);
    header.readable = reader.canRead();
    if (!header.readable)
        return header;
    header.size = reader.size();
    header.format = reader.format().toLower();
    return header;
}
