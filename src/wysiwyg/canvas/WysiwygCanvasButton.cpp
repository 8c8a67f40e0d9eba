#include "wysiwyg/canvas/WysiwygCanvasButton.h"

#include "wysiwyg/canvas/CanvasBoxPicture.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMetaObject>
#include <QPainter>

WysiwygCanvasButton::WysiwygCanvasButton(QObject *module, const char *slotName, QGraphicsScene *scene)
    : QGraphicsRectItem(0, 0, 25, 25)
    , m_module(module)
    , m_slotName(slotName)
{
    // No outline of the rectangle item itself: the bounding rectangle is then
    // the button's 25 x 25, which painting and placing rely on.
    setPen(Qt::NoPen);
    setZValue(1000000);
    setCursor(Qt::PointingHandCursor);
    setAcceptHoverEvents(true);
    hide();
    if (scene)
        scene->addItem(this);
}

void WysiwygCanvasButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const QRectF r = boundingRect();
    const QPixmap picture = m_icon.pixmap(QSize(qRound(r.width()), qRound(r.height())));
    QColor top(0xc1, 0xfc, 0xfe);
    top.setAlphaF(0.8f);
    QColor bottom(0x05, 0x5f, 0xc0);
    bottom.setAlphaF(0.8f);
    paintCanvasBox(*painter, r.toRect(), { top, bottom, QColor(50, 50, 50, 100), 4 });
    painter->setBrush(Qt::NoBrush);
    const int inset = m_hovered ? 1 : 2;
    if (!picture.isNull())
        painter->drawPixmap(r.adjusted(inset, inset, -inset, -inset), picture, QRectF(picture.rect()));
}

void WysiwygCanvasButton::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverEnterEvent(event);
    m_hovered = true;
    update();
}

void WysiwygCanvasButton::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    QGraphicsRectItem::hoverLeaveEvent(event);
    m_hovered = false;
    update();
}

bool WysiwygCanvasButton::coversOtherComponent(const QPointF &scenePoint) const
{
    const QGraphicsScene *s = scene();
    if (!s)
        return false;
    const auto *module = qobject_cast<const WysiwygModuleGeneric *>(m_module.data());
    const WysiwygComponent *own = module ? module->item() : nullptr;
    const QList<QGraphicsItem *> under = s->items(scenePoint);
    for (const QGraphicsItem *item : under) {
        if (item->type() != WysiwygComponent::Type || item == own || !item->isVisible())
            continue;
        if (static_cast<const WysiwygComponent *>(item)->isEditable())
            return true;
    }
    return false;
}

void WysiwygCanvasButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // A press over another component is meant for that component: the
    // button lets it through (the owner places its buttons clear of its
    // neighbours; this holds where there was no room).
    if (event->button() != Qt::LeftButton || coversOtherComponent(event->scenePos())) {
        event->ignore();
        return;
    }
    // Taken without action, so the button keeps the mouse until the release.
    event->accept();
}

void WysiwygCanvasButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // As a push button: a press dragged off the button and released
    // elsewhere does nothing.
    if (event->button() != Qt::LeftButton || !boundingRect().contains(event->pos()))
        return;
    if (!m_module || !m_slotName)
        return;
    // Queued: the remove slot deletes the component and with it this button,
    // which must not happen inside the button's own event handler.
    QMetaObject::invokeMethod(m_module.data(), m_slotName, Qt::QueuedConnection);
    prepareGeometryChange();
    update();
}
