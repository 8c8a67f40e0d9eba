#include "wysiwyg/canvas/WysiwygComponent.h"

#include "core/general/GeometryFunctions.h"
#include "core/painting/RoundedPaths.h"
#include "model/color/ColorPalette.h"
#include "model/component/WysiwygComponentData.h"
#include "project/core/WebProject.h"
#include "project/settings/ApplicationSettings.h"
#include "wysiwyg/canvas/CanvasGeometry.h"
#include "wysiwyg/canvas/WysiwygCanvasButton.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygSelectionFrame.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/pageview/WidgetSite.h"

#include <QFont>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

WysiwygComponent::WysiwygComponent(WysiwygScene *scene)
{
    if (scene)
        scene->addItem(this);
}

WysiwygComponent::WysiwygComponent(std::unique_ptr<WysiwygModuleGeneric> module, bool editable,
                                   QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
    , m_module(std::move(module))
    , m_editable(editable)
{
    if (m_module) {
        m_module->setItem(this);
        if (const WysiwygComponentData *data = m_module->componentData())
            m_geometry = data->geometry();
    }
    updatePolygon();
}

WysiwygComponent::~WysiwygComponent()
{
    // Handles and buttons point back at this item: they go with it rather than
    // linger in the scene holding a dangling pointer.
    qDeleteAll(m_handles);
    m_handles.clear();
    qDeleteAll(m_buttons);
    m_buttons.clear();
    if (m_module)
        m_module->setItem(nullptr);
}

void WysiwygComponent::setUid(const QString &key)
{
    m_uid = key;
}

WysiwygComponentData *WysiwygComponent::componentData() const
{
    return m_module ? m_module->componentData() : nullptr;
}

WysiwygScene *WysiwygComponent::wysiwygScene() const
{
    return qobject_cast<WysiwygScene *>(scene());
}

void WysiwygComponent::setModule(std::unique_ptr<WysiwygModuleGeneric> module, bool editable,
                                 bool fromCache)
{
    m_inMultipleSelection = false;
    m_moved = false;
    m_resizing = false;
    m_movePending = true;
    qDeleteAll(m_buttons);
    m_buttons.clear();
    if (m_module)
        m_module->setItem(nullptr);
    m_module = std::move(module);
    m_minWidth = 1;
    m_minHeight = 1;
    m_editable = editable;
    if (!m_module)
        return;
    m_module->setItem(this);
    if (m_editable) {
        setAcceptHoverEvents(true);
        setAcceptDrops(true);
        if (WysiwygScene *s = wysiwygScene())
            setCursor(s->moveCursor());
        // Position changes reach itemChange() only with geometry notifications.
        setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsGeometryChanges);
        // The hover buttons are made when the component is first selected
        // alone: a pasted or duplicated page would otherwise load their
        // icons thousands of times for buttons never shown.
    } else {
        setAcceptHoverEvents(false);
        setAcceptDrops(false);
        setFlags({});
    }
    m_module->reload(fromCache);
    m_module->markDataChanged();
    if (const WysiwygComponentData *data = m_module->componentData())
        setGeometry(data->geometry());
}

void WysiwygComponent::applyGeometryToItem()
{
    setPos(m_geometry.pos);
    updatePolygon();
    updateZValue();
}

void WysiwygComponent::setGeometry(const WysiwygGeometry &geometry)
{
    prepareGeometryChange();
    WysiwygComponentData *data = componentData();
    const QSize previousSize = data ? data->geometry().size : QSize();
    m_geometry = geometry;
    if (data)
        data->geometry() = geometry;
    // The sheets edit the working copy and write all of it back: a copy
    // left with the old place would undo this move or resize at the next
    // property edit.
    if (WysiwygComponentData *copy = m_module ? m_module->workingCopyIfMade() : nullptr; copy && copy != data)
        copy->geometry() = geometry;
    applyGeometryToItem();
    if (m_module) {
        m_module->onGeometryChanged(previousSize);
        if (data && data->geometry().size != previousSize && !m_resizing)
            m_module->updateBackground();
        m_module->markDataChanged();
    }
    update();
}

void WysiwygComponent::applyDataDump(const QString &xml, const QString &current)
{
    applyDataState(WysiwygDataState::fromDump(xml),
                   current.isEmpty() ? WysiwygDataState() : WysiwygDataState::fromDump(current));
}

void WysiwygComponent::applyDataState(const WysiwygDataState &state, const WysiwygDataState &before)
{
    applyState(state, before, false);
}

void WysiwygComponent::restoreRecordedState(const WysiwygDataState &state)
{
    applyState(state, WysiwygDataState(), true);
}

void WysiwygComponent::applyState(const WysiwygDataState &state, const WysiwygDataState &before, bool recorded)
{
    WysiwygComponentData *data = componentData();
    if (!data)
        return;
    prepareGeometryChange();
    const QSize previousSize = data->geometry().size;
    const WysiwygDataState was = before.isEmpty() ? WysiwygDataState::of(*data) : before;
    const QString previous = m_module->readsPreviousDump() ? was.dump() : QString();
    state.applyTo(*data);
    m_geometry = data->geometry();
    applyGeometryToItem();
    placeHandlesAndButtons();
    m_module->setPreviousState(was.copy());
    m_module->onDataChanged(previous);
    m_module->setPreviousState(nullptr);
    if (data->geometry().size != previousSize && !m_resizing) {
        if (recorded)
            m_module->redrawForRestoredSize();
        else
            m_module->updateBackground();
    }
    // A recorded state is given back as it was recorded: what the module
    // made again from it (pictures' stamps, a layout) was in it already.
    if (recorded)
        state.applyTo(*data);
    // The sheets write their working copy back whole: it takes the place
    // and size given back, as it does at a move or resize.
    if (WysiwygComponentData *copy = m_module->workingCopyIfMade(); copy && copy != data)
        copy->geometry() = data->geometry();
    m_module->markDataChanged();
    update();
}

void WysiwygComponent::setStackingValue(int z)
{
    m_geometry.z = z;
    if (WysiwygComponentData *data = componentData())
        data->geometry().z = z;
    // The copy is written back whole at the next edit: with the old value it
    // would put the component back in its old place in the stack.
    if (WysiwygComponentData *copy = m_module ? m_module->workingCopyIfMade() : nullptr)
        copy->geometry().z = z;
}

void WysiwygComponent::updatePolygon()
{
    const QSize size(std::max(0, m_geometry.size.width()), std::max(0, m_geometry.size.height()));
    m_polygon = rotatedPolygon(m_matrix, size, m_geometry.rot);
    setRect(boxRect());
}

QRectF WysiwygComponent::boxRect() const
{
    const QRectF bounds = m_polygon.boundingRect();
    return QRectF(0, 0, bounds.width(), bounds.height());
}

QRectF WysiwygComponent::rotatedBoundingRect(int angle) const
{
    return ::rotatedBoundingRect(m_geometry.size, angle);
}

WysiwygGeometry WysiwygComponent::keepRatioGeometry(int handleIndex) const
{
    const WysiwygComponentData *data = componentData();
    if (!m_geometry.kp_ratio || !data || !m_module)
        return WysiwygGeometry();
    const WysiwygGeometry &current = data->geometry();
    const int margin = roundHalfUpToInt(2.0 * m_module->borderWidth(data));
    const QSize inner = current.size - QSize(margin, margin);
    QSize fitted = m_module->keepRatioSize(data);
    if (fitted.width() > 0 && fitted.height() > 0 && inner.width() > 0 && inner.height() > 0)
        fitted = fitted.scaled(inner, Qt::KeepAspectRatio);
    else
        fitted = inner;
    const QSize newSize(std::max(fitted.width() + margin, m_minWidth),
                        std::max(fitted.height() + margin, m_minHeight));

    if (handleIndex == -1)
        handleIndex = pressedHandleIndex();
    int corner = 0; // no handle: the top-left corner stays
    switch (handleIndex) {
    case 0: corner = 2; break;
    case 1: case 2: corner = 3; break;
    case 3: case 4: case 5: corner = 0; break;
    case 6: case 7: corner = 1; break;
    default: break;
    }
    QTransform ignored;
    const QPolygonF before = rotatedPolygon(ignored, current.size, current.rot);
    const QPolygonF after = rotatedPolygon(ignored, newSize, current.rot);
    const QPointF shift = after.at(corner) - before.at(corner);

    WysiwygGeometry result = current;
    result.size = newSize;
    result.pos = current.pos - QPoint(roundHalfUpToInt(shift.x()), roundHalfUpToInt(shift.y()));
    return result;
}

void WysiwygComponent::applyKeepRatio(int handleIndex)
{
    if (!m_geometry.kp_ratio)
        return;
    if (WysiwygScene *s = wysiwygScene())
        s->pushResize(this, keepRatioGeometry(handleIndex), false);
}

void WysiwygComponent::refreshGeometry()
{
    prepareGeometryChange();
    update();
}

void WysiwygComponent::updateZValue()
{
    if (!m_module)
        return;
    setZValue(m_module->displayZValue());
    if (isSelected()) {
        for (WysiwygSelectionFrame *handle : std::as_const(m_handles))
            handle->setZValue(zValue() + 1);
    }
}

bool WysiwygComponent::acceptsMimeData(const QMimeData *data) const
{
    return data && m_module && m_module->acceptsMimeData(data);
}

int WysiwygComponent::pressedHandleIndex() const
{
    for (const WysiwygSelectionFrame *handle : m_handles) {
        if (handle->isPressed())
            return handle->index();
    }
    return -1;
}

void WysiwygComponent::setEditMode(bool on)
{
    if (on == m_editMode)
        return;
    m_editMode = on;
    if (m_module) {
        m_module->setEditMode(on);
        m_module->markDataChanged();
    }
    if (!on)
        placeHandlesAndButtons();
}

void WysiwygComponent::placeHandlesAndButtons()
{
    if (!m_editable)
        return;
    hideHandlesAndButtons();
    if (!isSelected() || m_inMultipleSelection)
        return;

    if (m_buttons.isEmpty() && m_module && scene()) {
        const QList<WysiwygCanvasButton *> buttons = m_module->createCanvasButtons();
        for (WysiwygCanvasButton *button : buttons)
            m_buttons.append(button);
    }
    const QPointF column = buttonColumnPlace();
    double y = 0;
    for (QGraphicsItem *button : std::as_const(m_buttons)) {
        button->setPos(std::trunc(column.x()), std::trunc(column.y() + y));
        button->show();
        y += button->boundingRect().height() + 3;
    }
    if (m_editMode)
        return;
    if (m_handles.isEmpty() && scene()) {
        for (int k = 0; k < 8; ++k)
            m_handles.append(new WysiwygSelectionFrame(scene(), this, k));
    }
    WysiwygSelectionFrame::layout(this, m_handles);
}

QPointF WysiwygComponent::buttonColumnPlace() const
{
    const QRectF box = boxRect().translated(pos());
    const QPointF right(box.right() + 10, box.top() + 5);
    if (m_buttons.isEmpty() || !scene())
        return right;
    double width = 0;
    double height = 0;
    for (const QGraphicsItem *button : m_buttons) {
        width = std::max(width, button->boundingRect().width());
        height += button->boundingRect().height() + 3;
    }
    height -= 3;
    // A button over a neighbour would take the clicks meant for it: the
    // column goes right of the box, else left of it, else inside its top
    // right corner, wherever it covers no other component.
    auto clear = [&](const QPointF &at) {
        const QList<QGraphicsItem *> under = scene()->items(QRectF(at, QSizeF(width, height)));
        for (const QGraphicsItem *item : under) {
            if (item != this && item->type() == Type && item->isVisible()
                && static_cast<const WysiwygComponent *>(item)->isEditable())
                return false;
        }
        return true;
    };
    const QPointF left(box.left() - 10 - width, box.top() + 5);
    const QPointF inside(box.right() - 5 - width, box.top() + 5);
    if (clear(right))
        return right;
    if (clear(left))
        return left;
    if (box.width() >= width + 10 && box.height() >= height + 10 && clear(inside))
        return inside;
    return right;
}

void WysiwygComponent::hideHandlesAndButtons()
{
    for (WysiwygSelectionFrame *handle : std::as_const(m_handles))
        handle->hide();
    hideCanvasButtons();
}

void WysiwygComponent::hideCanvasButtons()
{
    for (QGraphicsItem *button : std::as_const(m_buttons))
        button->hide();
}

void WysiwygComponent::updateHandlesRotationMode()
{
    if (!m_module || !m_module->canRotate())
        return;
    const WysiwygScene *s = wysiwygScene();
    const bool mode = s && s->isRotateMode();
    for (WysiwygSelectionFrame *handle : std::as_const(m_handles)) {
        if (handle->rotationMode() != mode) {
            handle->setRotationMode(mode);
            handle->updateCursor();
            handle->update();
        }
    }
}

void WysiwygComponent::clearHandlesRotationMode()
{
    for (WysiwygSelectionFrame *handle : std::as_const(m_handles))
        handle->setRotationMode(false);
}

QRectF WysiwygComponent::boundingRect() const
{
    const QRectF box = boxRect();
    const double extra = std::trunc(std::max(60.0 - box.height(), 10.0));
    return QRectF(box.x() - 10, box.y() - 10, box.width() + 50,
                  box.height() + extra + 0.33 * box.height() + 10);
}

QPainterPath WysiwygComponent::shape() const
{
    QPainterPath path;
    path.addPolygon(m_polygon);
    path.closeSubpath();
    return path;
}

void WysiwygComponent::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    paintItem(painter, true);
}

void WysiwygComponent::paintItem(QPainter *painter, bool withDecorations)
{
    const QTransform saved = painter->worldTransform();
    painter->setWorldTransform(m_matrix * saved);
    const QRect rect(0, 0, m_geometry.size.width(), m_geometry.size.height());

    if (m_module && m_module->componentData()) {
        // The item draws its theme colours in its own site's palette.
        const WysiwygScene *s = wysiwygScene();
        const WebProject *site = s ? WidgetSite::of(s->wysiwygView()) : nullptr;
        const ColorPalette::Scope palette(site ? site->palette() : ColorPalette());
        painter->setRenderHint(QPainter::Antialiasing, true);
        m_module->paint(painter);
        if (m_editable && withDecorations) {
            const QColor orange(255, 85, 0, 255);
            if (!isSelected() && m_hovered) {
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(orange);
                painter->setBrush(QColor(255, 255, 0, 20));
                drawRoundedRect(*painter, rect, 0);
            } else if (isSelected() && m_inMultipleSelection) {
                painter->setRenderHint(QPainter::Antialiasing, true);
                painter->setPen(orange);
                painter->setBrush(Qt::NoBrush);
                drawRoundedRect(*painter, rect, 0);
            }
            if (isSelected() && (!m_editMode || m_geometry.rot == 0) && rect.width() >= 2
                && rect.height() >= 2) {
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setPen(QPen(QColor(Qt::gray), 1, Qt::DotLine));
                painter->setBrush(Qt::NoBrush);
                drawRoundedRect(*painter, rect, 0);
            }
        }
        painter->setRenderHint(QPainter::Antialiasing, false);
    } else {
        painter->fillRect(rect, QColor(255, 255, 255, 200));
        painter->setPen(Qt::black);
        painter->drawText(rect, QStringLiteral("data no defined\nz=%1\nreal z=%2\n%3\n")
                                    .arg(m_geometry.z)
                                    .arg(zValue(), 0, 'g')
                                    .arg(uid()));
        painter->setBrush(Qt::NoBrush);
        drawRoundedRect(*painter, rect, 0);
    }
    if (ApplicationSettings::isDebugStackingShown()) {
        // Over whatever was drawn: the stored stacking value and the one the
        // scene sorts by, to see why a component shows above another.
        painter->setPen(Qt::black);
        painter->setBrush(QColor(255, 255, 255, 200));
        QFont font = painter->font();
        font.setPixelSize(10);
        painter->setFont(font);
        const QRect label(3, 3, 80, 18);
        drawRoundedRect(*painter, label, 0);
        painter->drawText(label, QStringLiteral("%1 %2").arg(m_geometry.z).arg(zValue(), 0, 'g'));
    }
    painter->setWorldTransform(saved);
    painter->setPen(Qt::black);
}

void WysiwygComponent::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_editable && !isSelected() && !m_hovered) {
        m_hovered = true;
        refreshGeometry();
    }
    QGraphicsRectItem::hoverEnterEvent(event);
}

void WysiwygComponent::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    if (m_editable && m_hovered) {
        m_hovered = false;
        refreshGeometry();
    }
    QGraphicsRectItem::hoverLeaveEvent(event);
}

void WysiwygComponent::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    if (m_editable && acceptsMimeData(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void WysiwygComponent::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    if (m_editable && acceptsMimeData(event->mimeData())) {
        m_module->dropMimeData(event);
        m_module->markDataChanged();
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void WysiwygComponent::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (!m_editable || !m_module)
        return;
    m_module->action_show_inspector();
    if (m_module->canEditInPlace() && !m_editMode)
        setEditMode(true);
    else
        QGraphicsRectItem::mouseDoubleClickEvent(event);
}
