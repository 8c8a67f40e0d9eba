#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

// What is done to an image once decoded: scaling to a size or to a number of
// pixels (keeping proportions, never enlarging by default), rotation, a crop
// in percent, and an optional output file. Plain value type.
class ImageProcessingRequest
{
public:
    ImageProcessingRequest();

    // Every option but the crop back to its default.
    void reset();
    void setOutput(const QString &path, const char *format, int quality);

    QString sourcePath;
    QSize targetSize{-1, -1};
    QString outputPath;
    QString outputFormat;
    int quality = 100;
    bool outputFlag = false;
    bool neverEnlarge = true;
    bool copyGifUnchanged = true;
    // The source file itself is written when no step changed the picture and
    // the format stays: for callers that hand over the picture as decoded
    // from sourcePath (an import), never for one that turned it beforehand.
    bool copyUnchangedSource = false;
    bool keepAspectRatio = true;
    QSize targetArea{-1, -1};
    double cropLeft = 0;
    double cropTop = 0;
    double cropWidth = 0;
    double cropHeight = 0;
    int rotation = 0;
    // The size of the picture the image was decoded from (after any turn
    // made before processing), when it was decoded smaller: the copy's size
    // and crop are measured on the picture's own proportions, not on those
    // of its reduced decoding. Invalid: the image is the picture.
    QSize sourceSize{-1, -1};
};

// Scales, rotates, crops and possibly writes the image as the request says.
// False for a null image, for a sizing target without pixels (the image is
// then made null), and when the output file cannot be written or copied.
bool processImage(QImage &image, const ImageProcessingRequest &request);
// Why the calling thread's last processImage could not write or copy its
// output file (the system's reason); empty when it wrote it, or failed
// before (a picture that cannot be read or sized).
QString lastOutputError();

// What processImage would put in request.outputPath (which is not used),
// kept in memory for a caller that writes one copy to several files: Coded
// with the bytes processImage writes; SourceCopy when the output is the
// source file as it is (a GIF, a format that cannot be written); Failed
// where processImage gives false.
enum class ImageOutput { Failed, Coded, SourceCopy };
ImageOutput processImageCoded(QImage &image, const ImageProcessingRequest &request, QByteArray *coded);
