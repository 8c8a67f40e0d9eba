#pragma once

// Makes the published copy of one project image: loads the source from the
// project's images folder, applies the reference's transformation (size,
// crop, rotation, quality) and writes it, atomically, under its publication
// name in the output folder. Works on QImage only, so it may run in a worker
// thread.

#include <QByteArray>
#include <QSize>
#include <QString>

class ImageReference;
class ProjectGeneration;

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

// The same job in two steps, for jobs that write one picture under several
// names (a picture shown in several albums): the copy made once, then
// written to each job's file.
struct ImageJobCopy
{
    // Built once made; otherwise what each job that needs it gives.
    ImageJobResult result = ImageJobResult::SourceUnreadable;
    // The copy is the source file as it is (a GIF): bytes stays empty.
    bool copiesSource = false;
    QByteArray bytes;
};
ImageJobCopy makeImageJobCopy(const ImageReference &image, const QString &imagesFolder, int defaultQuality);
// Writes the copy under the job's publication name, atomically, checked.
ImageJobResult writeImageJobCopy(const ImageJobCopy &copy, const ImageReference &image, const QString &imagesFolder,
                                 const QString &outputFolder);
// Everything a job's copy depends on: jobs with the same recipe, in one
// build, write the same bytes. Empty for a job whose names are refused.
QString imageJobRecipe(const ImageReference &image, const QString &imagesFolder, int defaultQuality);

// The source is decoded only as large as the copy needs it: a picture much
// larger than its copy (a 20000 x 20000 photograph for a 120-pixel
// thumbnail) costs the memory of the copy, not of the picture.
// The size to decode a source of sourceSize at (in the source's own
// orientation): sourceSize itself when the copy needs every pixel.
QSize imageJobDecodeSize(const ImageReference &image, const QSize &sourceSize);
// Whether the copy can be made from what the source's header says: a known
// size whose decoding stays within the image limits. Decodes nothing. The
// build, when given, answers from the headers it already read.
bool imageJobCanDecode(const ImageReference &image, const QString &imagesFolder,
                       ProjectGeneration *build = nullptr);
