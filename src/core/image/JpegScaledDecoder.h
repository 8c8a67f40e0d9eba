#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Decodes a JPEG file at 1/1, 1/2, 1/4 or 1/8 of its size inside the JPEG
// library (the smallest reduction that still reaches the target in one
// direction), then corrects the size with a smooth scale towards the target
// (enlarging at most twice). Grey files give an 8-bit indexed image with a
// 256-grey palette, colour files 32-bit RGB. sourceSize receives the size in
// the file's header as soon as it is read. False on any library error, on an
// unsupported colour layout (CMYK files are left to the ordinary decoder) and
// on sizes beyond ImageLimits; nothing is allocated from an unchecked header.
bool loadJpegScaled(const QString &path, QImage &image, const QSize &target, QSize &sourceSize,
                    bool keepAspectRatio);
