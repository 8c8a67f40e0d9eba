// Picture files from elsewhere (the user's files, a site's images) whose
// header a build reads for their format and size without decoding them.
#include "FuzzTarget.h"

#include "core/image/ImageFileHeader.h"

#include <QBuffer>
#include <QImage>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::makeApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Under the names of the formats sites hold: a reader may go by the name.
    for (const char *name : {"input.jpg", "input.png", "input.gif", "input.bmp", "input"}) {
        const QString path = FuzzSupport::writeInput(QLatin1String(name), data, size);
        if (!path.isEmpty())
            readImageFileHeader(path);
    }
    return 0;
}

// Small pictures in each format Qt writes here.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder)
{
    QImage picture(12, 7, QImage::Format_ARGB32);
    picture.fill(QColor(30, 120, 200, 180));
    for (const char *format : {"png", "jpg", "bmp", "gif", "ico"}) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (picture.save(&buffer, format) && !FuzzSupport::writeSeed(folder, QStringLiteral("seed.%1").arg(QLatin1String(format)), bytes))
            return false;
    }
    return true;
}
