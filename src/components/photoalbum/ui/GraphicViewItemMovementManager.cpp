/*
 * Corrects where the items of one scene may go and keeps a single resize frame on the selected
 * one. An item reports its selection, which raises it and attaches the frame, and passes a
 * proposed position through constrainPosition(), which snaps it, clamps it and moves the frame
 * along. While a handle is dragged the frame is in charge: its active handle switches off the
 * snapping and the frame updates here.
 */
#include "components/photoalbum/ui/GraphicViewItemMovementManager.h"

#include "components/photoalbum/ui/GraphicViewItemResizeFrame.h"
#include "core/general/GeometryFunctions.h"

#include <QGraphicsScene>

#include <cmath>

GraphicViewItemInfo::GraphicViewItemInfo(GraphicViewItemMovementManager *manager, QGraphicsItem *item)
    : savedZ(item ? int(item->zValue()) : 0)
    , item(item)
    , m_manager(manager)
{
}

GraphicViewItemMovementManager::GraphicViewItemMovementManager(QGraphicsScene *scene)
    : QObject(scene)
    , m_scene(scene)
{
    m_frame = new GraphicViewItemResizeFrame(this);
    m_frame->setRect(0, 0, 10, 10);
    if (scene)
        scene->addItem(m_frame);
}

void GraphicViewItemMovementManager::setArea(const QRect &area)
{
    m_frame->attach(nullptr);
    m_area = area;
    if (m_scene)
        m_scene->setSceneRect(-25, -25, area.width() + 50, area.height() + 50);
}

void GraphicViewItemMovementManager::itemSelectionChanged(GraphicViewItemInfo *info, bool selected)
{
    if (!info || !info->item)
        return;
    if (selected) {
        info->savedZ = int(info->item->zValue());
        // The z value is read afresh at each selection, so one changed while the item was
        // unselected is kept: 3 becomes 1002 and later returns to 3.
        info->item->setZValue(info->savedZ + 999);
    } else {
        info->item->setZValue(info->savedZ);
    }
    // While a handle is dragged the frame stays on the item it resizes. It
    // leaves only the item being deselected, never another selected one.
    if (m_frame->activeHandle() >= 0)
        return;
    if (selected)
        m_frame->attach(info);
    else if (m_frame->attachedItem() == info)
        m_frame->attach(nullptr);
}

// With step 10 and sensitivity 5, 14 goes to 10 and 16 goes to 20. An item no larger than the
// sensitivity is left where it is.
int GraphicViewItemMovementManager::snapCoordinate(int coordinate, int extent, int step, int sensitivity)
{
    // A step of 0 has no grid lines to snap to.
    if (step <= 0 || extent <= sensitivity)
        return coordinate;
    const int line = (coordinate / step) * step;
    if (coordinate <= line + sensitivity)
        return line;
    if (coordinate >= line + step - sensitivity)
        return line + step;
    return coordinate;
}

QRect GraphicViewItemMovementManager::constrainPosition(QGraphicsItem *item, QPoint &position)
{
    const QRectF bounds = item->boundingRect();
    QRect box(position, QSize(int(std::lround(bounds.width())), int(std::lround(bounds.height()))));
    // During a resize the frame has already settled the item's box; snapping it again would shift
    // an edge that must stay still.
    const bool dragging = m_frame->activeHandle() >= 0;
    if (!dragging && m_gridStep.width() >= 0 && m_gridStep.height() >= 0) {
        position.setX(snapCoordinate(position.x(), box.width(), m_gridStep.width(), m_sensitivity));
        position.setY(snapCoordinate(position.y(), box.height(), m_gridStep.width(), m_sensitivity));
        box.moveTopLeft(position);
    }
    if (m_area.isValid() && !m_area.contains(box)) {
        QPoint shift(0, 0);
        clampMoveInside(m_area, box, shift);
        box.translate(shift);
        // An item larger than the area keeps its left and top edges inside.
        if (box.left() < m_area.left())
            box.moveLeft(m_area.left());
        if (box.top() < m_area.top())
            box.moveTop(m_area.top());
        position = box.topLeft();
    }
    // The frame gets the corrected box, not the proposed one, so it stays around the item after
    // snapping and clamping.
    if (!dragging && m_frame->attachedItem() && m_frame->attachedItem()->item == item)
        m_frame->followItem(QRectF(box));
    return box;
}

#include "moc_GraphicViewItemMovementManager.cpp"
