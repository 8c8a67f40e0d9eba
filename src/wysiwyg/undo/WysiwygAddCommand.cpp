#include "wysiwyg/undo/WysiwygAddCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"

WysiwygAddCommand::WysiwygAddCommand(WysiwygScene *scene, const QString &text, const QString &className,
                                     const QString &dump, bool editable, bool fromCache,
                                     QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_text(text)
    , m_dump(dump)
    , m_className(className)
    , m_fromCache(fromCache)
    , m_editable(editable)
{
    setText(text);
}

WysiwygAddCommand::WysiwygAddCommand(WysiwygScene *scene, const QString &text,
                                     std::unique_ptr<WysiwygComponentData> data, bool editable, bool fromCache,
                                     QUndoCommand *parent)
    : WysiwygAddCommand(scene, text, data ? data->className() : QString(),
                        data ? data->toXml(QStringLiteral("dump"), true) : QString(), editable, fromCache, parent)
{
    m_data = std::move(data);
}

WysiwygAddCommand::~WysiwygAddCommand() = default;

void WysiwygAddCommand::redo()
{
    if (WysiwygScene *s = scene()) {
        m_key = m_data ? s->createComponent(std::move(m_data), m_editable, QString(), m_fromCache)
                       : s->createComponent(m_className, m_dump, m_editable, QString(), m_fromCache);
        WysiwygComponent *item = m_left.isEmpty() ? nullptr : s->componentItem(m_key);
        if (item)
            item->restoreRecordedState(m_left);
    }
    setText(m_text);
}

void WysiwygAddCommand::undo()
{
    WysiwygScene *s = scene();
    if (!s)
        return;
    if (WysiwygComponent *item = s->componentItem(m_key)) {
        if (WysiwygComponentData *data = item->componentData())
            m_left = WysiwygDataState::of(*data);
        s->removeComponentItem(item);
        delete item;
    }
}
