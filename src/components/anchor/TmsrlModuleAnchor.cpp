/*
 * Shows an anchor on the canvas and names the property sheets that edit it. Everything it draws is
 * read afresh from the component data, which is cast to the anchor type on each use; without such
 * data painting is skipped and the caption falls back to a generic text.
 */
#include "components/anchor/TmsrlModuleAnchor.h"

#include "components/anchor/TmsrlDataAnchor.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

void TmsrlModuleAnchor::reload(bool newComponent)
{
    // Replaces the 100 x 30 that the data's constructor sets, which is lower than the minimum
    // height of 35.
    if (newComponent)
        if (auto *anchor = dynamic_cast<TmsrlDataAnchor *>(componentData()))
            anchor->setSize(QSize(140, 35));
}

void TmsrlModuleAnchor::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    if (item())
        item()->setMinimumSize(QSize(100, 35));
}

QString TmsrlModuleAnchor::caption() const
{
    const auto *anchor = dynamic_cast<const TmsrlDataAnchor *>(componentData());
    if (!anchor || anchor->anchorName.isEmpty())
        return tr("Component Name");
    return QStringLiteral("#") + anchor->anchorName;
}

void TmsrlModuleAnchor::paint(QPainter *painter)
{
    const auto *anchor = dynamic_cast<const TmsrlDataAnchor *>(componentData());
    if (!painter || !anchor)
        return;
    const QSize size = anchor->geometry().size;
    paintComponentIcon(painter, QRect(0, 0, size.width(), size.height()), caption());
}

QStringList TmsrlModuleAnchor::sheetNames() const
{
    return {QStringLiteral("InspectorAnchor_general"), QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleAnchor::title() const
{
    return tr("Anchor properties");
}

#include "moc_TmsrlModuleAnchor.cpp"
