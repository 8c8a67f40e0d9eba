#pragma once

// What a picture file's header says about it, read without decoding a
// pixel: whether a file is there, whether a reader knows its format, the
// format and the pixel size when the header gives one. A build asks this of
// the same pictures for every page that shows them, so it keeps what it read
// (ProjectGeneration::imageFileHeader); this reads the file each time.

#include <QByteArray>
#include <QSize>
#include <QString>

struct ImageFileHeader
{
    bool exists = false;
    bool readable = false;
    // Invalid when the header does not say (the picture must be decoded).
    QSize size{-1, -1};
    // The reader's format name, in lower case ("jpeg", "png").
    QByteArray format;
};

ImageFileHeader readImageFileHeader(const QString &path);
