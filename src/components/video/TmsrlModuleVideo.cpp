/*
 * Draws a video's placeholder on the canvas and sets its initial and minimum size. Each hook
 * fetches the data or the item afresh and does nothing when it is missing. Painting takes the size
 * from the data's geometry, not from the item.
 */
#include "components/video/TmsrlModuleVideo.h"

#include "components/video/TmsrlDataVideo.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QPainter>

void TmsrlModuleVideo::reload(bool newComponent)
{
    // Only a newly inserted video gets the starting size; a reloaded one keeps its stored size.
    if (newComponent) {
        if (auto *video = dynamic_cast<TmsrlDataVideo *>(componentData()))
            video->setSize(QSize(260, 220));
    }
}

void TmsrlModuleVideo::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(100, 100));
}

void TmsrlModuleVideo::paint(QPainter *painter)
{
    auto *video = dynamic_cast<TmsrlDataVideo *>(componentData());
    if (!painter || !video)
        return;
    const QSize size = video->geometry().size;
    paintComponentIcon(painter, QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)), QString());
    const VideoSettings &settings = video->settings();
    // The bar goes over the icon and fills the bottom 31 rows: at height 220, rows 189 to 219.
    if (settings.type == VideoSettings::FlashVideo && settings.navbar_graphic.is_visible)
        settings.navbar_graphic.paintPreview(painter, QRect(QPoint(0, size.height() - 31),
                                                            QPoint(size.width() - 1, size.height() - 1)));
}

QStringList TmsrlModuleVideo::sheetNames() const
{
    return {QStringLiteral("InspectorVideo_general"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleVideo::title() const
{
    return tr("Video properties");
}

#include "moc_TmsrlModuleVideo.cpp"
