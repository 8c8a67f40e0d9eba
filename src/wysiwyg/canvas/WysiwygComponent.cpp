#include "wysiwyg/canvas/WysiwygComponent.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

WysiwygComponent::WysiwygComponent(std::unique_ptr<WysiwygModuleGeneric> module, bool editable,
                                   QGraphicsItem *parent)
    : QGraphicsItem(parent)
    , m_module(std::move(module))
    , m_editable(editable)
{
    if (m_module)
        m_module->setItem(this);
}

WysiwygComponent::~WysiwygComponent()
{
    if (m_module)
        m_module->setItem(nullptr);
}

int WysiwygComponent::stackingValue() const
{
    const WysiwygComponentData *data = m_module ? m_module->componentData() : nullptr;
    return data ? data->geometry().z : 0;
}

void WysiwygComponent::repaintAll()
{
    prepareGeometryChange();
    update();
}

QRectF WysiwygComponent::boundingRect() const
{
    const WysiwygComponentData *data = m_module ? m_module->componentData() : nullptr;
    if (!data)
        return QRectF();
    return QRectF(QPointF(0, 0), QSizeF(data->geometry().size));
}

void WysiwygComponent::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_module)
        m_module->paint(painter);
}
