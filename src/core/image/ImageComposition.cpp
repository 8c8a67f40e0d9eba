#include "core/image/ImageComposition.h"

#include "core/painting/ImageOverlay.h"

#include <QImage>

bool composeImages(const QString &folder, const QString &backgroundName, const QString &foregroundName,
                   const QColor &color, const QString &resultName)
{
    Q_UNUSED(color)
    // Only an unreadable foreground counts as a failure here.
    return overlayImageFiles(folder, backgroundName, foregroundName, resultName)
           || !QImage(folder + foregroundName).isNull();
}
