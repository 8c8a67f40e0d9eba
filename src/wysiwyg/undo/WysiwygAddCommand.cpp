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

// No dump is written here: the first redo takes the data itself, and a redo
// after an undo starts from the state the undo recorded.
WysiwygAddCommand::WysiwygAddCommand(WysiwygScene *scene, const QString &text,
                                     std::unique_ptr<WysiwygComponentData> data, bool editable, bool fromCache,
                                     QUndoCommand *parent)
    : WysiwygAddCommand(scene, text, data ? data->className() : QString(), QString(), editable, fromCache, parent)
{
    m_data = std::move(data);
}

WysiwygAddCommand::~WysiwygAddCommand() = default;

void WysiwygAddCommand::redo()
{
    if (WysiwygScene *s = scene()) {
        if (m_data) {
            m_key = s->createComponent(std::move(m_data), m_editable, QString(), m_fromCache);
        } else if (m_dump.isEmpty() && !m_left.isEmpty()) {
            m_key = s->createComponent(stateCopy(m_left), m_editable, QString(), m_fromCache);
        } else {
            m_key = s->createComponent(m_className, m_dump, m_editable, QString(), m_fromCache);
        }
        WysiwygComponent *item = m_left.isEmpty() ? nullptr : s->componentItem(m_key);
        if (item)
            item->restoreRecordedState(m_left);
    }
    setText(m_text);
}

std::unique_ptr<WysiwygComponentData> WysiwygAddCommand::stateCopy(const WysiwygDataState &state) const
{
    std::unique_ptr<WysiwygComponentData> data = XmlMapping::createInstanceOf<WysiwygComponentData>(m_className);
    if (data)
        state.applyTo(*data);
    return data;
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
