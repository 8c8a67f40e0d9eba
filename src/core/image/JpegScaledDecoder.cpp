#include "core/image/JpegScaledDecoder.h"

#include "core/image/ImageLimits.h"

#include <QDebug>
#include <QFile>

#include <csetjmp>
#include <cstdio>

extern "C" {
#include <jpeglib.h>
}

// The JPEG library reports fatal errors by calling error_exit, which must not
// return: it jumps back with longjmp. Every function below that calls the
// library therefore sets its own jump point and keeps only plain C data in its
// frame, so that no destructor is ever skipped. The Qt objects live in the
// caller, outside every jump.

namespace {

struct JpegErrorManager
{
    jpeg_error_mgr base;
    jmp_buf jump;
};

struct JpegSession
{
    jpeg_decompress_struct info;
    JpegErrorManager error;
    FILE *file = nullptr;
    bool created = false;
};

extern "C" void onJpegError(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JpegErrorManager *>(info->err)->jump, 1);
}

extern "C" void onJpegMessage(j_common_ptr info)
{
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    qDebug("jpeg: %s", text);
}

struct HeaderResult
{
    int sourceWidth = 0;
    int sourceHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    int components = 0;
    bool headerRead = false;
    bool started = false;
};

int chooseDenominator(int imgW, int imgH, int tW, int tH)
{
    int d = 1;
    if (imgW > tW || imgH > tH) {
        while (d < 8 && (imgW / (2 * d) >= tW || imgH / (2 * d) >= tH))
            d *= 2;
    }
    return d;
}

// Reads the header, chooses the scale and starts decompression.
void startDecompression(JpegSession *session, int targetWidth, int targetHeight, HeaderResult *result)
{
    jpeg_decompress_struct *info = &session->info;
    if (setjmp(session->error.jump))
        return;
    jpeg_create_decompress(info);
    session->created = true;
    // Progressive files keep whole-image coefficient buffers; without a
    // backing store, going beyond this bound is a library error, not a huge malloc.
    info->mem->max_memory_to_use = long(ImageLimits::MaxImageBytes);
    jpeg_stdio_src(info, session->file);
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return;
    result->sourceWidth = int(info->image_width);
    result->sourceHeight = int(info->image_height);
    result->headerRead = true;
    if (result->sourceWidth < 1 || result->sourceHeight < 1
        || result->sourceWidth > ImageLimits::MaxSide || result->sourceHeight > ImageLimits::MaxSide)
        return;

    // Grey and colour files only; four-component files keep their colours
    // only through the ordinary decoder, which converts them.
    if (info->jpeg_color_space == JCS_GRAYSCALE)
        info->out_color_space = JCS_GRAYSCALE;
    else if (info->num_components == 3)
        info->out_color_space = JCS_RGB;
    else
        return;

    info->scale_num = 1;
    info->scale_denom = unsigned(
        chooseDenominator(result->sourceWidth, result->sourceHeight, targetWidth, targetHeight));
    jpeg_calc_output_dimensions(info);
    result->outputWidth = int(info->output_width);
    result->outputHeight = int(info->output_height);
    result->components = info->output_components;
    const int bytesPerPixel = result->components == 1 ? 1 : 4;
    if (!ImageLimits::allows(QSize(result->outputWidth, result->outputHeight), bytesPerPixel))
        return; // checked before the library allocates its own buffers
    jpeg_start_decompress(info);
    result->started = true;
}

// Decodes every scanline straight into the image memory (rows of at least
// output_width x components bytes), then finishes the decompression.
bool readScanlines(JpegSession *session, uchar *bits, qsizetype bytesPerLine, int height)
{
    jpeg_decompress_struct *info = &session->info;
    if (setjmp(session->error.jump))
        return false;
    enum { Batch = 16 };
    JSAMPROW rows[Batch];
    while (int(info->output_scanline) < height) {
        const int first = int(info->output_scanline);
        const int count = height - first < Batch ? height - first : Batch;
        for (int i = 0; i < count; ++i)
            rows[i] = bits + qsizetype(first + i) * bytesPerLine;
        if (jpeg_read_scanlines(info, rows, JDIMENSION(count)) == 0)
            return false; // suspended source: cannot happen with a file, but never loop
    }
    jpeg_finish_decompress(info);
    return true;
}

void closeSession(JpegSession *session)
{
    if (session->created)
        jpeg_destroy_decompress(&session->info);
    session->created = false;
    if (session->file)
        fclose(session->file);
    session->file = nullptr;
}

// 3-byte RGB at the start of each row widened in place into 0xffRRGGBB,
// from the last pixel backwards so that nothing is overwritten before it is read.
void widenRows(QImage &image)
{
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uchar *row = image.scanLine(y);
        auto *pixels = reinterpret_cast<quint32 *>(row);
        for (int x = width - 1; x >= 0; --x) {
            const uchar *rgb = row + 3 * x;
            pixels[x] = 0xff000000u | (quint32(rgb[0]) << 16) | (quint32(rgb[1]) << 8) | rgb[2];
        }
    }
}

} // namespace

bool loadJpegScaled(const QString &path, QImage &image, const QSize &target, QSize &sourceSize,
                    bool keepAspectRatio)
{
    const int targetWidth = target.width();
    const int targetHeight = target.height();

    JpegSession session;
    session.file = std::fopen(QFile::encodeName(path).constData(), "rb");
    if (!session.file)
        return false;
    session.info.err = jpeg_std_error(&session.error.base);
    session.error.base.error_exit = onJpegError;
    session.error.base.output_message = onJpegMessage;

    HeaderResult header;
    startDecompression(&session, targetWidth, targetHeight, &header);
    if (header.headerRead)
        sourceSize = QSize(header.sourceWidth, header.sourceHeight);
    if (!header.started) {
        closeSession(&session);
        return false;
    }

    QImage decoded;
    if (header.components == 1) {
        decoded = QImage(header.outputWidth, header.outputHeight, QImage::Format_Indexed8);
        if (!decoded.isNull()) {
            QList<QRgb> greys(256);
            for (int i = 0; i < 256; ++i)
                greys[i] = qRgb(i, i, i);
            decoded.setColorTable(greys);
        }
    } else {
        decoded = QImage(header.outputWidth, header.outputHeight, QImage::Format_RGB32);
    }
    if (decoded.isNull()) { // allocation refused: never write scanlines into nothing
        closeSession(&session);
        return false;
    }
    if (!readScanlines(&session, decoded.bits(), decoded.bytesPerLine(), decoded.height())) {
        closeSession(&session);
        return false;
    }
    closeSession(&session);
    if (header.components == 3)
        widenRows(decoded);

    if (decoded.width() != targetWidth || decoded.height() != targetHeight) {
        const float rw = float(targetWidth) / float(header.sourceWidth);
        const float rh = float(targetHeight) / float(header.sourceHeight);
        QSize scaleTarget(targetWidth, targetHeight);
        if (std::min(rw, rh) > 2.0f)
            scaleTarget = QSize(2 * header.sourceWidth, 2 * header.sourceHeight);
        // A target without pixels is left to the processing step to refuse.
        if (!scaleTarget.isEmpty() && ImageLimits::allows(scaleTarget)) {
            const QImage scaled = decoded.scaled(scaleTarget, keepAspectRatio ? Qt::KeepAspectRatio
                                                                              : Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
            if (scaled.isNull())
                return false;
            decoded = scaled;
        }
    }
    image = decoded;
    return true;
}
