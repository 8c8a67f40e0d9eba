#include "project/settings/FaviconOutput.h"

#include "model/reference/ImageReference.h"

void makeFaviconOutput(ImageReference &favicon)
{
    if (!favicon.hasRef())
        return;
    // Older sites stored the picture without this output: browsers then got
    // an icon of the picture's size (cut down to 256 pixels by the format).
    const QSize side(32, 32);
    const ImageTransformation &now = favicon.transformation();
    if (now.size() != side || now.keepRatio() || now.limitMaxIsRealSize()) {
        ImageTransformation icon = now;
        icon.setSize(side);
        icon.setKeepRatio(false);
        // A picture smaller than an icon is enlarged to it.
        icon.setLimitMaxIsRealSize(false);
        favicon.setTransformation(icon);
    }
    favicon.setPreferedPubFormat(QStringLiteral("ICO"));
    // Another picture chosen, or another output: made again at the next
    // publication.
    if (favicon.isModified())
        favicon.applyModification();
}
