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

void WysiwygAddCommand::redo()
{
    if (WysiwygScene *s = scene()) {
        m_key = s->createComponent(m_className, m_dump, m_editable, QString(), m_fromCache);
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
