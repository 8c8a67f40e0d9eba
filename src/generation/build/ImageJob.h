#pragma once

// Makes the published copy of one project image: loads the source from the
// project's images folder, applies the reference's transformation (size,
// crop, rotation, quality) and writes it, atomically, under its publication
// name in the output folder. Works on QImage only, so it may run in a worker
// thread.

#include <QString>

class ImageReference;

enum class ImageJobResult {
    Built,
    // The source or publication name could lead out of its folder.
    Refused,
    SourceUnreadable,
    WriteFailed,
};

// defaultQuality is used when the transformation's quality is -1.
ImageJobResult buildImageJob(const ImageReference &image, const QString &imagesFolder,
                             const QString &outputFolder, int defaultQuality);
