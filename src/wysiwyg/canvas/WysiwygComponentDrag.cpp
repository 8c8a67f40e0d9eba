// How a canvas item follows the mouse: selection on press (Shift-click hands
// the selection to the next component below), the start threshold of a move,
// the pull of other components' edges and of the grid, the whole selection
// kept inside the page, the other selected components following.

#include "wysiwyg/canvas/WysiwygComponent.h"

#include "core/general/GeometryFunctions.h"
#include "wysiwyg/canvas/CanvasGeometry.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Gives the perpendicular distance of c from the line through a and b: the cross product of a-b
// and a-c is the area they span, and dividing it by the length of a-b leaves the height. With a
// (0,0), b (10,0) and c (3,4) that is 40 / 10 = 4. If a and b coincide there is no line, so the
// distance from c to a is returned rather than dividing by zero.
double distanceFromLine(const QPointF &a, const QPointF &b, const QPointF &c)
{
    const QPointF e = b - a;
    const QPointF d = c - a;
    const double length = std::hypot(e.x(), e.y());
    return length == 0 ? std::hypot(d.x(), d.y()) : std::abs(d.x() * e.y() - d.y() * e.x()) / length;
}

// Snaps a coordinate onto the grid when it lies closer than the sensitivity.
double snapComponentCoordinate(double c, int step, int sensitivity)
{
    // A step of zero or less means no grid; returning here also avoids the division by zero below.
    if (step <= 0)
        return c;
    const double n = std::floor(c / step + 0.5);
    // The distance is cut to whole pixels and must stay below the sensitivity. With step 20 and
    // sensitivity 5, 44.9 snaps to 40, while 45 stays where it is.
    if (static_cast<int>(std::trunc(std::abs(n * step - c))) < sensitivity)
        return n * step;
    return c;
}

} // namespace

// The scene answers with the parent of the mouse grabber when it has one, so this also holds while
// a child item of the component has the mouse.
bool WysiwygComponent::isGrabbedComponent() const
{
    const WysiwygScene *s = wysiwygScene();
    return s && s->grabbedComponent() == this;
}

void WysiwygComponent::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    WysiwygScene *s = wysiwygScene();
    if (!m_editable || !s) {
        QGraphicsRectItem::mousePressEvent(event);
        return;
    }
    // Cleared at each press on an editable component, so that mouseReleaseEvent sees only what
    // this press did.
    m_cycled = false;

    if (isSelected() && (event->modifiers() & Qt::ShiftModifier)) {
        QList<WysiwygComponent *> stacked;
        const QList<QGraphicsItem *> under = s->items(event->scenePos());
        for (QGraphicsItem *item : under) {
            if (item->type() == Type) {
                auto *component = static_cast<WysiwygComponent *>(item);
                if (component->isEditable())
                    stacked.append(component);
            }
        }
        if (stacked.size() > 1) {
            std::stable_sort(stacked.begin(), stacked.end(), WysiwygScene::componentZLess);
            const qsizetype i = stacked.indexOf(this);
            // Of A, B and C in sorted order, C hands the selection to B, B to A, and A, at index
            // 0, back to C. The same branch covers an index of -1, when this component is not in
            // the list.
            WysiwygComponent *other = i <= 0 ? stacked.last() : stacked.at(i - 1);
            if (other && other != this) {
                m_cycled = true;
                QGraphicsRectItem::mousePressEvent(event);
                setSelected(false);
                other->setSelected(true);
                other->updateZValue();
                other->prepareMove();
                s->selectionChange(false);
                // prepareMove has just made the other component movable. The flag is taken back,
                // since this press only passes the selection on, and the start threshold is armed
                // again for the next one.
                other->setFlag(QGraphicsItem::ItemIsMovable, false);
                other->m_moved = false;
                other->m_movePending = true;
                return;
            }
        }
    }
    if (event->buttons() & Qt::RightButton)
        return;
    QGraphicsRectItem::mousePressEvent(event);
    prepareMove();
    // Measures the selection's rectangle and each component's offset within it again;
    // constrainMove needs both to keep the selection inside the page.
    s->selectionChange(false);
}

void WysiwygComponent::prepareMove()
{
    WysiwygScene *s = wysiwygScene();
    if (!m_editable || !s)
        return;
    // Only the selection moves with the pressed component; the others keep
    // no move of their own (a release takes the flag back).
    for (WysiwygComponent *component : s->selectedComponentsInAnyOrder()) {
        // constrainMove places the followers from this start position, so each selected component
        // needs it before the first move.
        component->m_pressPosition = component->pos();
        component->setFlag(QGraphicsItem::ItemIsMovable, component == this);
    }
    // Repeated for this component because the loop reaches it only when it is selected.
    m_pressPosition = pos();
    setFlag(QGraphicsItem::ItemIsMovable, true);
    setEditMode(false);
    updateZValue();
}

void WysiwygComponent::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    WysiwygScene *s = wysiwygScene();
    if (!m_editable || !s)
        return;
    // The base class sets the new position, which comes back through itemChange and is adjusted
    // there by constrainMove before it takes effect.
    QGraphicsRectItem::mouseMoveEvent(event);
    for (WysiwygComponent *component : s->selectedComponentsInAnyOrder())
        component->hideHandlesAndButtons();
}

void WysiwygComponent::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    WysiwygScene *s = wysiwygScene();
    if (m_editable && s && isSelected()) {
        QGraphicsRectItem::mouseReleaseEvent(event);
        s->selectionChange(false);
        m_moved = false;
        for (WysiwygComponent *component : s->selectedComponents()) {
            // Undoes what prepareMove set up: no component stays movable between presses, and the
            // next drag must pass the start threshold again.
            component->setFlag(QGraphicsItem::ItemIsMovable, false);
            component->m_moved = false;
            component->m_movePending = true;
            component->placeHandlesAndButtons();
        }
        return;
    }
    // The press gave the selection to another component. Qt's release handler selects an item
    // clicked without moving, which would take the selection straight back.
    if (m_editable && m_cycled)
        return;
    QGraphicsRectItem::mouseReleaseEvent(event);
}

QVariant WysiwygComponent::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (!m_editable)
        return QGraphicsRectItem::itemChange(change, value);
    WysiwygScene *s = wysiwygScene();
    switch (change) {
    case ItemPositionChange:
        // Only the component holding the mouse is constrained. The followers, moved by setPos from
        // constrainMove, also arrive here and must keep the position they were given.
        if (s && isGrabbedComponent()) {
            const QPointF p = constrainMove(value.toPointF());
            s->showToolTip(WysiwygScene::tr("x : %1 px  y : %2 px")
                               .arg(roundHalfUpToInt(p.x()))
                               .arg(roundHalfUpToInt(p.y())));
            return p;
        }
        return value;
    case ItemPositionHasChanged:
        if (s) {
            const QGraphicsItem *grabbed = s->grabbedComponent();
            if (grabbed == this)
                s->emitSingleSelectionGeometry(this);
            // While a component holds the mouse, the stored geometry follows the item, for the
            // followers too, in whole pixels: 10.5 is stored as 11. Position changes made without
            // a grabbed component leave it alone.
            if (grabbed && grabbed->type() == Type) {
                const QPointF p = value.toPointF();
                m_geometry.pos = QPoint(roundHalfUpToInt(p.x()), roundHalfUpToInt(p.y()));
            }
        }
        return QGraphicsRectItem::itemChange(change, value);
    case ItemSelectedChange:
        if (!value.toBool()) {
            setEditMode(false);
            hideHandlesAndButtons();
        }
        clearHandlesRotationMode();
        // While the scene selects many at once (select all, a paste), the
        // selection change that follows places the handles of a component
        // left alone; making them for each would cost a full page dearly.
        if (value.toBool() && !(s && s->isSelectionBlocked()))
            placeHandlesAndButtons();
        return QGraphicsRectItem::itemChange(change, value);
    case ItemSelectedHasChanged:
        // A component left goes back to its place in the stacking; the
        // selection change that follows raises the selected ones.
        if (!value.toBool())
            updateZValue();
        return QGraphicsRectItem::itemChange(change, value);
    default:
        return QGraphicsRectItem::itemChange(change, value);
    }
}

// Turns the position the mouse asks for into the one the component gets, and moves the rest of the
// selection along. The order matters: edges come before the grid, and the page limits come last,
// so no pull can carry the selection off the page.
QPointF WysiwygComponent::constrainMove(QPointF p)
{
    m_moved = true;
    if (m_movePending) {
        const QPointF d = p - pos();
        // Returning pos() holds the component still, so the distance keeps being measured from
        // where it was pressed. A shift of (5,6) is 7.8, cut to 7, and does nothing; (6,6) is 8.5,
        // cut to 8, and starts the move.
        if (static_cast<int>(std::trunc(std::hypot(d.x(), d.y()))) > 7) {
            m_movePending = false;
        } else {
            m_moved = false;
            return pos();
        }
    }
    WysiwygScene *s = wysiwygScene();
    if (!s)
        return p;

    int firstSide = -1;
    if (s->attractionInterComponents()) {
        const QList<WysiwygComponent *> candidates = attractionCandidates(p);
        QPointF offset;
        firstSide = attract(candidates, p, offset, { 0, 1, 2, 3 });
        if (firstSide >= 0) {
            // Sides 0 and 2 shift y, sides 1 and 3 shift x. The second search takes only the other
            // axis, so one component can pull vertically and another horizontally without their
            // offsets adding up on one axis.
            const QList<int> otherAxis = (firstSide == 0 || firstSide == 2) ? QList<int>{ 1, 3 }
                                                                            : QList<int>{ 0, 2 };
            attract(candidates, p, offset, otherAxis);
        }
        p += offset;
    }
    if (s->gridAttraction() && firstSide < 0) {
        p.setX(snapComponentCoordinate(p.x(), s->gridStep(), s->attractionSensibility()));
        p.setY(snapComponentCoordinate(p.y(), s->gridStep(), s->attractionSensibility()));
    }

    const QRectF page = s->pageRect();
    const QRectF selection = s->selectionRect();
    const QPointF o = m_selectionOffset;
    // The offset turns the limits of the whole selection into limits for this component. With a
    // page from x 10, 800 wide, and a selection 300 wide in which this component sits 50 from the
    // left, x stays within 60 and 560. For a selection wider than the page the second limit wins
    // and the right edges line up.
    p.setX(std::max(p.x(), page.x() + o.x()));
    p.setX(std::min(p.x(), page.x() + page.width() - selection.width() + o.x()));
    p.setY(std::max(p.y(), page.y() + o.y()));
    p.setY(std::min(p.y(), page.y() + page.height() - selection.height() + o.y()));

    // Followers get the total shift since the press, not the last step, so rounding and snapping
    // cannot change the spacing between them.
    const QPointF d = p - m_pressPosition;
    for (WysiwygComponent *component : s->selectedComponentsInAnyOrder()) {
        if (component != this)
            component->setPos(component->m_pressPosition + d);
    }
    return p;
}

QList<WysiwygComponent *> WysiwygComponent::attractionCandidates(const QPointF &p) const
{
    QList<WysiwygComponent *> result;
    const WysiwygScene *s = wysiwygScene();
    if (!s)
        return result;
    const int sensitivity = s->attractionSensibility();
    // The box at the proposed position, grown by the sensitivity on each side, so that neighbours
    // not yet touched are found as well. Selected components are left out below because they move
    // along.
    const QRectF area = boxRect().translated(p).adjusted(-sensitivity, -sensitivity, sensitivity,
                                                          sensitivity);
    const QList<QGraphicsItem *> found = s->items(area, Qt::IntersectsItemBoundingRect);
    for (QGraphicsItem *item : found) {
        if (item == this || item->type() != Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (!component->isSelected() && component->isEditable() && component->isVisible())
            result.append(component);
    }
    return result;
}

// Takes the first side of the first candidate within reach, not the nearest one, adds the shift to
// offset and returns the side. With no match it returns -1 and leaves offset untouched. A distance
// equal to the sensitivity still attracts, unlike on the grid.
int WysiwygComponent::attract(const QList<WysiwygComponent *> &candidates, const QPointF &p,
                              QPointF &offset, const QList<int> &sides) const
{
    const WysiwygScene *s = wysiwygScene();
    const int sensitivity = s ? s->attractionSensibility() : 0;
    for (const WysiwygComponent *candidate : candidates) {
        for (const int side : sides) {
            const int distance = edgeDistance(candidate, p, side);
            if (std::abs(distance) > sensitivity)
                continue;
            switch (side) {
            case 0: offset.ry() -= distance; break;
            case 1: offset.rx() += distance; break;
            case 2: offset.ry() += distance; break;
            default: offset.rx() -= distance; break;
            }
            return side;
        }
    }
    return -1;
}

// Measures from one side of this component at p to the facing side of the other: 0 top to bottom,
// 1 right to left, 2 bottom to top, 3 left to right. The result is positive across a gap and
// negative for an overlap. With this right edge at 100 and the other's left edge at 104, side 1
// gives 4 and attract adds 4 to x; at 97 it gives -3.
int WysiwygComponent::edgeDistance(const WysiwygComponent *other, const QPointF &p, int side) const
{
    // Corners run clockwise from the top left, so side n goes from corner n to the next, and
    // corner n + 2 of the other box lies on its facing side.
    auto corners = [](const QRectF &r) {
        return std::array<QPointF, 4>{ r.topLeft(), r.topLeft() + QPointF(r.width(), 0),
                                       r.topLeft() + QPointF(r.width(), r.height()),
                                       r.topLeft() + QPointF(0, r.height()) };
    };
    const auto A = corners(boxRect().translated(p));
    const auto O = corners(other->boxRect().translated(other->pos()));
    const QPointF &a = A[side % 4];
    const QPointF &b = A[(side + 1) % 4];
    const QPointF &c = O[(side + 2) % 4];
    // sin t x |a c|: the distance of c from the line through a and b.
    const int distance = roundHalfUpToInt(distanceFromLine(a, b, c));
    const QPointF d = a - c;
    const QPointF e = a - b;
    // The sign of the cross product tells on which side of the edge c lies, which the plain
    // distance has lost.
    return (e.y() * d.x() - d.y() * e.x()) < 0 ? -distance : distance;
}
