/*
 * Gives a new zone its starting look, keeps its canvas item large enough, and paints the zone with
 * its link marker. The data object is fetched by a checked cast each time, and the zone's own
 * steps are skipped when the cast fails.
 */
#include "components/colorzone/TmsrlModuleColorZone.h"

#include "components/colorzone/TmsrlDataColorZone.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QPainter>

void TmsrlModuleColorZone::reload(bool newComponent)
{
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(componentData());
    // Only a new zone gets these values; any other reload keeps the stored look. They are set
    // before the base class reloads, so it already works with them.
    if (newComponent && zone) {
        QvGradient &gradient = zone->background().gradient();
        gradient.pt1 = QPointF(0, 0);
        gradient.pt2 = QPointF(0, 100);
        gradient.col1 = TmsrlColor(QColor(0x57, 0x5f, 0x7d));
        gradient.col2 = TmsrlColor(QColor(0xc3, 0xc5, 0xcf));
        gradient.has_gradient = true;
        zone->background().setCornerSize(5);
        zone->setSize(QSize(150, 100));
    }
    TmsrlModuleGeneric::reload(newComponent);
}

void TmsrlModuleColorZone::onDataChanged(const QString &previous)
{
    TmsrlModuleGeneric::onDataChanged(previous);
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(componentData());
    if (item() && zone) {
        // Two borders plus one pixel between them: a border of 5 gives a minimum side of 11.
        const int side = 1 + 2 * zone->background().borderSize();
        item()->setMinimumSize(QSize(side, side));
    }
}

void TmsrlModuleColorZone::paint(QPainter *painter)
{
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(componentData());
    if (!painter || !zone)
        return;
    paintBackground(painter);
    const QSize size = zone->geometry().size;
    QStringList markers;
    if (zone->link().isDefined())
        markers << QStringLiteral("link");
    // The corners are inclusive, so a 150 x 100 zone runs from (0, 0) to (149, 99).
    paintLinkIcons(painter, QRect(QPoint(0, 0), QPoint(size.width() - 1, size.height() - 1)), markers);
}

QStringList TmsrlModuleColorZone::sheetNames() const
{
    return {QStringLiteral("InspectorBackground"), QStringLiteral("InspectorHyperlink"),
            QStringLiteral("InspectorGeometry")};
}

QString TmsrlModuleColorZone::title() const
{
    return tr("Color zone properties");
}

// The link comes from the working copy passed in, not from componentData(), so edits stay in that
// copy.
HyperLink *TmsrlModuleColorZone::linkField(WysiwygComponentData *workingCopy)
{
    auto *zone = dynamic_cast<TmsrlDataColorZone *>(workingCopy);
    return zone ? &zone->link() : nullptr;
}

#include "moc_TmsrlModuleColorZone.cpp"
