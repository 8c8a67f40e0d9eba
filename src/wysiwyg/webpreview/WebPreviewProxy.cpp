/*
 * Shows an image through a label embedded in the scene that takes no mouse button, hover or focus.
 */
#include "wysiwyg/webpreview/WebPreviewProxy.h"

#include <QLabel>
#include <QPixmap>

WebPreviewProxy::WebPreviewProxy(QGraphicsItem *parent)
    : QGraphicsProxyWidget(parent)
    , m_label(new QLabel)
{
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The proxy owns the label from here and deletes it.
    setWidget(m_label);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptHoverEvents(false);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
}

void WebPreviewProxy::setImage(const QImage &image)
{
    m_image = image;
    m_label->setPixmap(QPixmap::fromImage(image));
}

bool WebPreviewProxy::sceneEvent(QEvent *event)
{
    // Bypasses QGraphicsProxyWidget, whose own handling would forward some events to the label.
    return QGraphicsWidget::sceneEvent(event);
}
