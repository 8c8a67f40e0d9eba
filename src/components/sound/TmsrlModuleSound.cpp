/*
 * Shows a sound on the canvas and gives it its sizes. A component the user has just inserted gets
 * a start size in reload(), while an existing one keeps its stored size. Painting reads the
 * current settings on each call, so it keeps no state of its own.
 */
#include "components/sound/TmsrlModuleSound.h"

#include "components/sound/TmsrlDataSound.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QPainter>

void TmsrlModuleSound::reload(bool newComponent)
{
    if (newComponent) {
        if (auto *sound = dynamic_cast<TmsrlDataSound *>(componentData()))
            sound->setSize(QSize(290, 25));
    }
}

void TmsrlModuleSound::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(100, 15));
}

void TmsrlModuleSound::paint(QPainter *painter)
{
    auto *sound = dynamic_cast<TmsrlDataSound *>(componentData());
    if (!painter || !sound)
        return;
    const QSize size = sound->geometry().size;
    // QRect's two-point constructor includes both corners, hence the minus one: a size of 290 x 25
    // gives the corners (0, 0) and (289, 24), which is again 290 x 25.
    const QRect whole(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1));
    if (sound->settings().navbar_graphic.is_visible)
        sound->settings().navbar_graphic.paintPreview(painter, whole);
    else
        paintComponentIcon(painter, whole, QString());
}

QStringList TmsrlModuleSound::sheetNames() const
{
    return {QStringLiteral("InspectorSound_general"), QStringLiteral("InspectorSound_design"),
            QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleSound::title() const
{
    return tr("Sound properties");
}

#include "moc_TmsrlModuleSound.cpp"
