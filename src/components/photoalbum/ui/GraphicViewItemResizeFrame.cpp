/*
 * Turns mouse drags on a band around the selected item into new sizes for that item. A press
 * records the starting box and the handle hit; each position the toolkit then proposes for the
 * frame goes through itemChange() to resizeTo(), which works out the new box, applies it to
 * handles and item, and returns where the frame really belongs. The release clears the active
 * handle, which also tells the movement manager that ordinary moves are back. Frame boxes include
 * the handle band on all sides, item boxes do not.
 */
#include "components/photoalbum/ui/GraphicViewItemResizeFrame.h"

#include "components/photoalbum/ui/GraphicViewItemMovementManager.h"
#include "core/general/GeometryFunctions.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

Qt::CursorShape resizeFrameCursor(int handle)
{
    switch (handle) {
    case 0:
    case 4:
        return Qt::SizeFDiagCursor;
    case 1:
    case 5:
        return Qt::SizeVerCursor;
    case 2:
    case 6:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::SizeHorCursor;
    }
}

int roundedPixel(qreal value)
{
    return int(std::lround(value));
}

QRect roundedBox(const QRectF &box)
{
    return QRect(roundedPixel(box.x()), roundedPixel(box.y()), roundedPixel(box.width()),
                 roundedPixel(box.height()));
}

// Which edges a handle drags: -1 the left or top edge, 1 the right or
// bottom one, 0 none. The left handle also carries the top edge's corrections.
int draggedHorizontalEdge(int handle)
{
    if (handle == 0 || handle == 6 || handle == 7)
        return -1;
    if (handle == 2 || handle == 3 || handle == 4)
        return 1;
    return 0;
}

int draggedVerticalEdge(int handle)
{
    if (handle == 0 || handle == 1 || handle == 2 || handle == 7)
        return -1;
    if (handle == 4 || handle == 5 || handle == 6)
        return 1;
    return 0;
}

// Moves only the edges the handle drags, so the opposite ones stay and the size changes: dx 5
// makes the box 5 narrower at a left edge and 5 wider at a right one.
void moveDraggedEdges(int handle, QRect &box, int dx, int dy)
{
    if (draggedHorizontalEdge(handle) < 0)
        box.setLeft(box.left() + dx);
    else if (draggedHorizontalEdge(handle) > 0)
        box.setRight(box.right() + dx);
    if (draggedVerticalEdge(handle) < 0)
        box.setTop(box.top() + dy);
    else if (draggedVerticalEdge(handle) > 0)
        box.setBottom(box.bottom() + dy);
}

} // namespace

GraphicViewItemResizeFrame::GraphicViewItemResizeFrame(GraphicViewItemMovementManager *manager)
    : m_manager(manager)
{
    setVisible(false);
    setFlag(ItemIsMovable, true);
    setFlag(ItemIsSelectable, false);
    setFlag(ItemIsFocusable, false);
    // Without this flag the toolkit would not announce position changes to itemChange(), and
    // dragging would move the frame instead of resizing the item.
    setFlag(ItemSendsGeometryChanges, true);
    setPen(Qt::NoPen);
    setBrush(Qt::NoBrush);
    for (int i = 0; i < 8; ++i) {
        auto *handle = new QGraphicsRectItem(0, 0, m_handleSize, m_handleSize, this);
        handle->setVisible(false);
        handle->setPen(Qt::NoPen);
        handle->setBrush(Qt::NoBrush);
        handle->setFlag(ItemIsMovable, false);
        handle->setFlag(ItemIsSelectable, false);
        handle->setFlag(ItemIsFocusable, false);
        // A handle takes no buttons, so the press falls through to the frame, whose mouse handlers
        // do the work.
        handle->setAcceptedMouseButtons(Qt::NoButton);
        handle->setCursor(resizeFrameCursor(i));
        m_handles[size_t(i)] = handle;
    }
}

void GraphicViewItemResizeFrame::attach(GraphicViewItemInfo *info)
{
    if (m_attached && m_attached != info)
        hide();
    m_attached = info;
    const bool shown = info && info->item;
    if (shown) {
        // A rectangle item's bounding box also counts its pen width; its plain rectangle is used
        // so that the frame fits the size that resizeTo() sets.
        QSizeF size = info->item->boundingRect().size();
        if (auto *rectItem = dynamic_cast<QGraphicsRectItem *>(info->item))
            size = rectItem->rect().size();
        followItem(QRectF(info->item->pos(), size));
    }
    for (QGraphicsRectItem *handle : m_handles)
        handle->setVisible(shown);
    setVisible(shown);
}

void GraphicViewItemResizeFrame::followItem(const QRectF &itemBox)
{
    if (!m_attached || !m_attached->item)
        return;
    const int h = m_handleSize;
    // An item of 100x60 at (40, 30) gets a frame of 130x90 at (25, 15) with handles of 15 pixels.
    setRect(0, 0, itemBox.width() + 2 * h, itemBox.height() + 2 * h);
    setPos(itemBox.x() - h, itemBox.y() - h);
    layoutHandles(roundedBox(itemBox));
    // One step below the item, so the item is hit first where the two overlap and the frame mainly
    // answers on its band.
    setZValue(m_attached->item->zValue() - 1);
}

void GraphicViewItemResizeFrame::layoutHandles(const QRect &itemBox)
{
    // The handles are children of the frame, so their places count from its corner and only the
    // size of itemBox matters.
    const int s = m_handleSize;
    const int w = itemBox.width();
    const int h = itemBox.height();
    const QRect places[8] = {
        QRect(0, 0, s, s),         QRect(s, 0, w, s),         QRect(w + s, 0, s, s),
        QRect(w + s, s, s, h),     QRect(w + s, h + s, s, s), QRect(s, h + s, w, s),
        QRect(0, h + s, s, s),     QRect(0, s, s, h),
    };
    for (int i = 0; i < 8; ++i) {
        m_handles[size_t(i)]->setRect(0, 0, places[i].width(), places[i].height());
        m_handles[size_t(i)]->setPos(places[i].topLeft());
    }
}

int GraphicViewItemResizeFrame::handleAt(const QPointF &point) const
{
    const qreal W = rect().width();
    const qreal H = rect().height();
    const qreal h = m_handleSize;
    const qreal x = point.x();
    const qreal y = point.y();
    if (x < 0 || y < 0 || x >= W || y >= H)
        return -1;
    if (y < h)
        return x < h ? 0 : (x > W - h ? 2 : 1);
    if (y > H - h)
        return x < h ? 6 : (x > W - h ? 4 : 5);
    if (x < h)
        return 7;
    if (x > W - h)
        return 3;
    return -1;
}

QPoint GraphicViewItemResizeFrame::checkSizeLimits(const QRect &box) const
{
    if (!m_attached)
        return QPoint(0, 0);
    const QSize minimum = m_attached->minimumSize;
    const QSize maximum = m_attached->maximumSize;
    const bool hasMaximum = maximum.width() >= 0 && maximum.height() >= 0;
    // The limits are compared with the frame's box. With a minimum of 50, a frame 40 wide gives
    // -10, and the smallest item inside the two 15-pixel bands is 20 wide.
    auto excess = [hasMaximum](int size, int low, int high) {
        if (size < low)
            return size - low;
        if (hasMaximum && size > high)
            return size - high;
        return 0;
    };
    return QPoint(excess(box.width(), minimum.width(), maximum.width()),
                  excess(box.height(), minimum.height(), maximum.height()));
}

QRect GraphicViewItemResizeFrame::sceneBox() const
{
    return QRect(pos().toPoint(), QSize(roundedPixel(rect().width()), roundedPixel(rect().height())));
}

void GraphicViewItemResizeFrame::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_attached) {
        // Taken before the base class starts the move, since resizeTo() measures the whole drag
        // from this box.
        m_startBox = sceneBox();
        m_activeHandle = handleAt(QPointF(event->pos().toPoint()));
    }
    QGraphicsRectItem::mousePressEvent(event);
}

void GraphicViewItemResizeFrame::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int handle = handleAt(event->pos());
    if (handle >= 0)
        setCursor(resizeFrameCursor(handle));
    else
        unsetCursor();
    QGraphicsRectItem::mouseMoveEvent(event);
}

void GraphicViewItemResizeFrame::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    m_activeHandle = -1;
    QGraphicsRectItem::mouseReleaseEvent(event);
}

// The returned value replaces the proposed position. Only a drag on a handle is rewritten; the
// setPos() in followItem() passes unchanged while no handle is active.
QVariant GraphicViewItemResizeFrame::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange && scene() && m_activeHandle >= 0 && m_attached)
        return resizeTo(value.toPointF().toPoint());
    return QGraphicsRectItem::itemChange(change, value);
}

// P is the top-left corner the frame would have if it simply followed the mouse, that is, the
// start corner plus the mouse travel. Right and bottom edges are derived from it: a start box at x
// 25 and 130 wide ends at 154, and a travel of 20 makes P.x() 45 and the new right edge 45 + 130 -
// 1 = 174.
QPointF GraphicViewItemResizeFrame::resizeTo(const QPoint &P)
{
    const int h = m_handleSize;
    const QRect S = m_startBox;
    const QRect C = sceneBox();
    int left = S.left(), top = S.top(), right = S.right(), bottom = S.bottom();
    switch (m_activeHandle) {
    case 0:
        left = P.x(); top = P.y(); right = C.right(); bottom = C.bottom();
        break;
    case 1:
        top = P.y();
        break;
    case 2:
        top = P.y(); right = P.x() + S.width() - 1;
        break;
    case 3:
        right = P.x() + S.width() - 1;
        break;
    case 4:
        right = P.x() + S.width() - 1; bottom = P.y() + S.height() - 1;
        break;
    case 5:
        bottom = P.y() + S.height() - 1;
        break;
    case 6:
        left = P.x(); bottom = P.y() + S.height() - 1;
        break;
    default:
        left = P.x(); top = C.top(); right = C.right(); bottom = C.bottom();
        break;
    }
    QRect N(QPoint(left, top), QPoint(right, bottom));

    // The area limits the item, so the frame may reach one handle width beyond it.
    const QRect bound = m_manager->area().adjusted(-h, -h, h, h);
    if (!bound.contains(N)) {
        QPoint shift(0, 0);
        clampMoveInside(bound, N, shift);
        // The correction goes to the dragged edges only: a box pulled 10 too far right is
        // shortened by 10, not pushed left.
        moveDraggedEdges(m_activeHandle, N, shift.x(), shift.y());
    }
    const QPoint excess = checkSizeLimits(N);
    // A frame 10 too narrow has an excess of -10: a dragged left edge moves by -10 and a dragged
    // right edge by 10, both outwards. This comes after the area check, so the size limits have
    // the last word.
    const int dx = draggedHorizontalEdge(m_activeHandle) < 0 ? excess.x() : -excess.x();
    const int dy = draggedVerticalEdge(m_activeHandle) < 0 ? excess.y() : -excess.y();
    moveDraggedEdges(m_activeHandle, N, dx, dy);

    setRect(0, 0, N.width(), N.height());
    const QRect itemBox = N.adjusted(h, h, -h, -h);
    layoutHandles(itemBox);
    if (auto *rectItem = dynamic_cast<QGraphicsRectItem *>(m_attached->item))
        rectItem->setRect(0, 0, itemBox.width(), itemBox.height());
    // If the item passes this move to constrainPosition(), the active handle keeps the grid and
    // the frame update out of it.
    m_attached->item->setPos(itemBox.topLeft());
    // For the right and bottom handles this is the start corner, which holds the frame in place
    // although the mouse has moved.
    return QPointF(N.left(), N.top());
}

void GraphicViewItemResizeFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const qreal h = m_handleSize;
    const QRectF box = rect().adjusted(h, h, -h, -h);
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::black);
    const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()};
    for (const QPointF &corner : corners) {
        QPainterPath mark;
        mark.addRect(QRectF(corner.x() - 4, corner.y() - 4, 8, 8));
        QPainterPath inside;
        inside.addRect(box);
        // Cutting the inside out of the 8x8 square leaves an angle 4 pixels thick outside the
        // item's corner.
        painter->drawPath(mark.subtracted(inside));
    }
    const qreal x = box.x(), y = box.y(), w = box.width(), hh = box.height();
    const qreal mx = x + w / 2, my = y + hh / 2;
    painter->drawRect(QRect(roundedPixel(mx - 4), roundedPixel(y - 4), 8, 4));
    painter->drawRect(QRect(roundedPixel(x + w), roundedPixel(my - 4), 4, 8));
    painter->drawRect(QRect(roundedPixel(mx - 4), roundedPixel(y + hh), 8, 4));
    painter->drawRect(QRect(roundedPixel(x - 4), roundedPixel(my - 4), 4, 8));
    painter->restore();
}
