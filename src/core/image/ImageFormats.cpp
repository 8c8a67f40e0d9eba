/*
 * Maps between image format names and file extensions, narrows a format to gif, jpeg or png, and
 * tests a file for GIF animation.
 */
#include "core/image/ImageFormats.h"

#include <QImageReader>

QString imageFormatExtension(const QString &format)
{
    const QString lower = format.toLower();
    return lower == QLatin1String("jpeg") ? QStringLiteral("jpg") : lower;
}

QString imageFormatForExtension(const QString &extension)
{
    const QString lower = extension.toLower();
    return lower == QLatin1String("jpg") ? QStringLiteral("jpeg") : lower;
}

QString webImageFormat(const QString &format)
{
    const QString lower = format.toLower();
    if (lower == QLatin1String("gif") || lower == QLatin1String("jpeg") || lower == QLatin1String("png"))
        return lower;
    return QStringLiteral("png");
}

bool isAnimatedGif(const QString &path)
{
    QImageReader reader(path);
    // Going by content finds an animated GIF under another extension; a GIF with one frame gives
    // false.
    reader.setDecideFormatFromContent(true);
    return reader.format().toLower() == "gif" && reader.imageCount() > 1;
}
