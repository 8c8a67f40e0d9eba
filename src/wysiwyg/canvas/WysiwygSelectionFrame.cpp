/*
 * Turns mouse drags on the handles around a component into new geometry for it. The static
 * layout() places the handles and stores the offset of each from its polygon point. A press takes
 * a snapshot of the component; from then on the base class moves the handle, itemChange() limits
 * the position and passes it to applyDrag(), and resizeTo() or rotateTo() works out the geometry
 * from that snapshot and pushes it to the scene. The drag maths therefore needs layout() and the
 * press to have run first. The release clears the drag flags and has the handles placed again.
 */
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"

#include "core/general/GeometryFunctions.h"
#include "wysiwyg/canvas/CanvasBoxPicture.h"
#include "wysiwyg/canvas/CanvasGeometry.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>

#include <cmath>

namespace {

struct HandleRule
{
    int anchor;   // polygon corner that stays
    int edge;     // corner at the other end of the anchor's edge
    QPointF a;    // layout offset in handle sizes
    QPointF b;    // centring offset, in half handle sizes, on components above 7 x 7
};

// Indexed by handle, clockwise from the top left: even rows are corners, odd rows edge middles.
// Row 4, the bottom right corner, keeps corner 0 and measures along the edge from 0 to 1.
const HandleRule handleRules[8] = {
    { 2, 3, { -1, -1 }, { 1, 1 } },    { 2, 3, { -0.5, -1 }, { 0, 1 } },
    { 3, 2, { 0, -1 }, { -1, 1 } },    { 3, 0, { 0, -0.5 }, { -1, 0 } },
    { 0, 1, { 0, 0 }, { -1, -1 } },    { 0, 1, { -0.5, 0 }, { 0, -1 } },
    { 1, 0, { -1, 0 }, { 1, -1 } },    { 1, 2, { -1, -0.5 }, { 1, 0 } },
};

bool isCornerHandle(int index)
{
    return index % 2 == 0;
}

// Pulls a side to the nearest grid multiple when it is closer than the sensitivity. With step 10
// and sensitivity 4, 43 is 3 away from 40 and becomes 40, while 45 is 5 away from 50 and stays 45.
int snapHandleSize(int value, int step, int sensitivity)
{
    if (step <= 0)
        return value;
    const int n = qRound(double(value) / step);
    if (static_cast<int>(std::trunc(std::abs(double(n * step - value)))) < sensitivity)
        return n * step;
    return value;
}

} // namespace

WysiwygSelectionFrame::WysiwygSelectionFrame(QGraphicsScene *scene, WysiwygComponent *component,
                                             int index)
    : QGraphicsRectItem(0, 0, handleSize, handleSize)
    , m_component(component)
    , m_index(index)
{
    // ItemIsMovable lets the base class move the handle with the mouse; without
    // ItemSendsGeometryChanges no position would reach itemChange() and a drag would change
    // nothing.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    if (scene)
        scene->addItem(this);
}

// Tells a move by the mouse from a setPos() in code, which must not be taken for a drag.
bool WysiwygSelectionFrame::isGrabbed() const
{
    return scene() && scene()->mouseGrabberItem() == this;
}

void WysiwygSelectionFrame::layout(WysiwygComponent *component,
                                   const QList<WysiwygSelectionFrame *> &handles)
{
    const QPolygonF &polygon = component->polygon();
    if (polygon.size() < 4)
        return;
    QPointF p[4];
    for (int i = 0; i < 4; ++i)
        p[i] = component->mapToScene(polygon.at(i));
    // The order must match the rows of handleRules, since both are read with the handle's index.
    const QPointF points[8] = { p[0], (p[0] + p[1]) / 2, p[1], (p[1] + p[2]) / 2,
                                p[2], (p[2] + p[3]) / 2, p[3], (p[3] + p[0]) / 2 };
    const QSize size = component->geometry().size;
    const bool centred = size.width() > 7 && size.height() > 7;
    for (WysiwygSelectionFrame *handle : handles) {
        const int k = handle->m_index;
        const HandleRule &rule = handleRules[k];
        // On a 100 x 50 component handle 0 gets (-8, -8) + (4, 4) = (-4, -4) and is centred on its
        // corner; on a 6 x 6 one it keeps (-8, -8) and lies wholly outside.
        handle->m_layoutOffset = rule.a * handleSize + (centred ? rule.b * (handleSize / 2) : QPointF());
        handle->updateCursor();
        // Placed while no drag is in progress: the position is taken as is.
        handle->setPos(points[k] + handle->m_layoutOffset);
        // Corners lie above edge handles, so they get the mouse where the two overlap on a small
        // component.
        handle->setZValue(component->zValue() + 1 + (isCornerHandle(k) ? 2 : 0));
        handle->show();
    }
}

void WysiwygSelectionFrame::updateCursor()
{
    const WysiwygScene *s = m_component ? m_component->wysiwygScene() : nullptr;
    if (!s)
        return;
    QPixmap picture = m_rotationMode ? s->rotationCursorPixmap(m_index) : s->resizeCursorPixmap(m_index);
    const int rotation = m_component->geometry().rot;
    const qint64 key = picture.isNull() ? 0 : picture.cacheKey();
    if (hasCursor() && key == m_cursorPicture && rotation == m_cursorRotation
        && m_rotationMode == m_cursorRotationMode)
        return;
    m_cursorPicture = key;
    m_cursorRotation = rotation;
    m_cursorRotationMode = m_rotationMode;
    if (picture.isNull()) {
        setCursor(m_rotationMode ? Qt::CrossCursor : Qt::SizeAllCursor);
        return;
    }
    if (rotation != 0)
        picture = picture.transformed(QTransform().rotate(rotation), Qt::SmoothTransformation);
    // The hot spot is taken after the turn, because a turned picture has a larger bounding box.
    setCursor(QCursor(picture, picture.width() / 2, picture.height() / 2));
}

void WysiwygSelectionFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_pressed || !m_component)
        return;
    const QSize size = m_component->geometry().size;
    // Skips the middle handles of a side no longer than a handle. Only the drawing is skipped; the
    // item still takes the mouse.
    if ((m_index == 1 || m_index == 5) && size.width() <= handleSize)
        return;
    if ((m_index == 3 || m_index == 7) && size.height() <= handleSize)
        return;
    const int inset = (size.width() <= 16 || size.height() <= 16) ? 1 : 0;
    const QRect box = rect().toRect().adjusted(inset, inset, -inset, -inset);

    QColor top = QColor(0xc1, 0xfc, 0xfe).lighter(130);
    top.setAlphaF(0.8f);
    QColor bottom(0x05, 0x5f, 0xc0);
    bottom.setAlphaF(0.8f);
    paintCanvasBox(*painter, box, { top, bottom, QColor(40, 40, 40, 150), 2 });
    if (m_rotationMode || m_rotating) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QColor(0, 0, 255, 150));
        painter->drawRoundedRect(rect().adjusted(2, 2, -2, -2), 25, 25, Qt::RelativeSize);
    }
    painter->setPen(QColor(50, 50, 50, 240));
    painter->setRenderHint(QPainter::Antialiasing, false);
}

void WysiwygSelectionFrame::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_component || !m_component->isEditable()) {
        event->ignore();
        return;
    }
    QGraphicsRectItem::mousePressEvent(event);
    m_pressed = true;
    // Each step of the drag is computed from these press values and not from the step before, so
    // rounding does not add up.
    m_pressPolygon = m_component->polygon();
    m_pressPosition = m_component->pos();
    m_pressPoint = pos() - m_layoutOffset;
    m_pressRotation = m_component->geometry().rot;
    // The middle of a diagonal is the centre at any rotation: corners (0, 0) and (100, 50) on a
    // component at (200, 100) give (250, 125).
    if (m_pressPolygon.size() >= 3)
        m_centre = (m_pressPolygon.at(0) + m_pressPolygon.at(2)) / 2 + QPointF(m_component->geometry().pos);
    const WysiwygScene *s = m_component->wysiwygScene();
    // Decided once per press, so a change of the scene's mode during the drag does not alter this
    // flag.
    m_rotating = s && s->isRotateMode() && m_component->module() && m_component->module()->canRotate();
    for (WysiwygSelectionFrame *other : m_component->handles()) {
        if (other != this)
            other->hide();
    }
    m_component->hideCanvasButtons();
}

void WysiwygSelectionFrame::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class moves the handle, and that move arrives in itemChange(), where the component
    // is resized or turned.
    QGraphicsRectItem::mouseMoveEvent(event);
}

void WysiwygSelectionFrame::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_component || !m_component->isEditable()) {
        event->ignore();
        return;
    }
    QGraphicsRectItem::mouseReleaseEvent(event);
    // Runs before the handles are placed, so that they are laid out on the final size.
    m_component->applyKeepRatio(m_index);
    m_component->placeHandlesAndButtons();
    m_pressed = false;
    m_rotating = false;
    m_component->setResizing(false);
    if (WysiwygModuleGeneric *module = m_component->module()) {
        module->updateBackground();
        module->markDataChanged();
    }
    m_component->refreshGeometry();
    // paint() draws nothing while the handle is pressed, so it has to be asked for again.
    update();
}

QVariant WysiwygSelectionFrame::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange) {
        QPointF p = value.toPointF();
        const WysiwygScene *s = m_component ? m_component->wysiwygScene() : nullptr;
        if (s && !m_rotating && isGrabbed()) {
            const QRectF page = s->pageRect();
            // std::clamp needs its lower bound not above the upper one; the std::max keeps that
            // true for a page rectangle of negative size.
            p.setX(std::clamp(p.x(), page.left(), std::max(page.left(), page.right())));
            p.setY(std::clamp(p.y(), page.top(), std::max(page.top(), page.bottom())));
        }
        if (s && !m_rotating && m_pressed && s->view())
            s->view()->ensureVisible(QRectF(p, QSizeF(handleSize, handleSize)), 2, 2);
        return p;
    }
    if (change == ItemPositionHasChanged) {
        // Subtracting the offset turns the handle's corner back into the point it stands for.
        if (isGrabbed() && m_pressed)
            applyDrag(value.toPointF() - m_layoutOffset);
        return value;
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void WysiwygSelectionFrame::applyDrag(const QPointF &dragged)
{
    if (!m_component)
        return;
    if (m_rotationMode || m_rotating)
        rotateTo(dragged);
    else
        resizeTo(dragged);
}

void WysiwygSelectionFrame::resizeTo(const QPointF &dragged)
{
    WysiwygScene *s = m_component->wysiwygScene();
    if (!s || m_pressPolygon.size() < 4)
        return;
    m_component->setResizing(true);
    const HandleRule &rule = handleRules[m_index];
    // Brings the dragged point into the component's own coordinates, in which the press polygon is
    // held.
    const QPointF d = dragged - m_pressPosition;
    const QPointF anchor = m_pressPolygon.at(rule.anchor);
    const QPointF edge = m_pressPolygon.at(rule.edge);
    const QPointF A = anchor - d;
    const QPointF B = anchor - edge;
    // The sign tells on which side of the anchor's edge the dragged point lies. For handle 4 with
    // anchor (0, 0) and edge corner (100, 0), a drag to (120, 70) gives -7000, and one to (120,
    // -10), past the edge, gives 1000.
    const double cross = B.y() * A.x() - A.y() * B.x();

    const WysiwygGeometry &current = m_component->geometry();
    int width = current.size.width();
    int height = current.size.height();
    if (!isCornerHandle(m_index)) {
        int side = projectOnEdge(anchor, edge, d).second;
        if (cross > 0)
            side = 0;
        if (m_index == 1 || m_index == 5)
            height = side;
        else
            width = side;
    } else {
        const QPair<int, int> projected = projectOnEdge(anchor, edge, d);
        width = projected.first;
        height = projected.second;
        // Handles 2 and 6 measure along their edge in the opposite direction, which reverses the
        // sign. Past the edge the height becomes 0 and is raised to the minimum below.
        if ((m_index == 0 || m_index == 4) ? cross > 0 : cross < 0)
            height = 0;
    }
    if (s->gridAttraction()) {
        width = snapHandleSize(width, s->gridStep(), s->attractionSensibility());
        height = snapHandleSize(height, s->gridStep(), s->attractionSensibility());
    }
    const QSize minimum = m_component->minimumSize();
    // Applied after the snapping, so the minimum wins even when it is off the grid.
    const QSize newSize(std::max(width, minimum.width()), std::max(height, minimum.height()));

    QTransform ignored;
    const QPolygonF after = rotatedPolygon(ignored, newSize, current.rot);
    // How far the anchor would wander with the new size; the position moves back by as much. An
    // anchor going from (100, 50) to (120, 60) sends a component pressed at (200, 100) to (180,
    // 90).
    const QPointF shift = after.at(rule.anchor) - anchor;
    WysiwygGeometry next = current;
    next.size = newSize;
    next.pos = QPoint(qRound(m_pressPosition.x() - shift.x()), qRound(m_pressPosition.y() - shift.y()));
    s->pushResize(m_component, next, false);
    s->showToolTip(WysiwygScene::tr("w : %1 px  h : %2 px").arg(newSize.width()).arg(newSize.height()));
}

void WysiwygSelectionFrame::rotateTo(const QPointF &dragged)
{
    WysiwygScene *s = m_component->wysiwygScene();
    if (!s)
        return;
    // The press is compared through the point the handle stood for, so the
    // first step turns by nothing however far from it the mouse went down.
    double angle = angleBetween(m_centre, dragged, m_pressPoint);
    const QPointF a = m_pressPoint - m_centre;
    const QPointF b = dragged - m_centre;
    // A negative cross product means an anticlockwise turn on screen, as y grows downwards.
    if (b.y() * a.x() - a.y() * b.x() < 0)
        angle = -angle;
    const int r = static_cast<int>(std::trunc(m_pressRotation + angle));
    m_component->refreshGeometry();
    WysiwygGeometry next = m_component->geometry();
    next.setRotation(r);
    s->pushGeometryChanged({ m_component }, QStringLiteral("rotation"), { next }, false);
    // Shows a negative angle as its positive equal: -30 reads as 330.
    s->showToolTip(WysiwygScene::tr("%1 °").arg((r + 360) % 360));
}
