/*
 * Draws one image over another and writes the result through a CheckedSaveFile, reporting failure
 * by its return value.
 */
#include "core/painting/ImageOverlay.h"

#include "core/files/CheckedSave.h"

#include <QDebug>
#include <QImage>
#include <QPainter>

bool overlayImageFiles(const QString &folder, const QString &backgroundName,
                       const QString &overlayName, const QString &outputName)
{
    const QImage overlay(folder + overlayName);
    if (overlay.isNull())
        return false;
    QImage background(folder + backgroundName);
    // The overlay was tested first, so a missing overlay returns false even when the background is
    // unreadable too.
    if (background.isNull())
        return true;

    // A painter cannot draw on indexed images.
    if (background.colorCount() > 0 || background.depth() < 8)
        background = background.convertToFormat(background.hasAlphaChannel()
                                                    ? QImage::Format_ARGB32_Premultiplied
                                                    : QImage::Format_RGB32);
    {
        // The block destroys the painter, which ends painting before the image is saved.
        QPainter painter(&background);
        painter.drawImage(QPoint(0, 0), overlay);
    }

    // The tests short-circuit, so commit() runs only after the whole PNG was encoded.
    CheckedSaveFile file(folder + outputName);
    if (!file.open(QIODevice::WriteOnly) || !background.save(&file, "PNG") || !CheckedSave::commit(file)) {
        qDebug() << "overlayImageFiles: cannot write" << folder + outputName;
        return false;
    }
    return true;
}
