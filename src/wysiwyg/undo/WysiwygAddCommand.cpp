#include "wysiwyg/undo/WysiwygAddCommand.h"

#include "core/xml/CopyConstruction.h"
#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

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
    if (WysiwygScene *s = sceneToChange()) {
        const bool fromLeft = !m_data && m_dump.isEmpty() && !m_left.isEmpty();
        if (m_data) {
            m_key = s->createComponent(std::move(m_data), m_editable, QString(), m_fromCache, m_lookSource);
        } else if (fromLeft) {
            m_key = s->createComponent(stateCopy(m_left), m_editable, QString(), m_fromCache, m_lookSource);
        } else {
            m_key = s->createComponent(m_className, m_dump, m_editable, QString(), m_fromCache);
        }
        WysiwygComponent *item = m_left.isEmpty() ? nullptr : s->componentItem(m_key);
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        const WysiwygComponentData *recorded = m_left.copy();
        if (fromLeft && data && recorded && recorded->geometry() == data->geometry()) {
            // Made from the recorded state, the component shows it already:
            // only what making it stored anew (a picture's stamp) goes back
            // to what was recorded. Showing it all again (a button's picture
            // drawn and blurred once more) would double a redo of a large
            // paste.
            m_left.applyTo(*data);
            item->module()->markDataChanged();
        } else if (item) {
            item->restoreRecordedState(m_left);
        }
    }
    setText(currentName(m_text));
}

std::unique_ptr<WysiwygComponentData> WysiwygAddCommand::stateCopy(const WysiwygDataState &state) const
{
    std::unique_ptr<WysiwygComponentData> data;
    {
        const CopyConstruction copying;
        data = XmlMapping::createInstanceOf<WysiwygComponentData>(m_className);
    }
    if (data)
        state.applyTo(*data);
    return data;
}

void WysiwygAddCommand::undo()
{
    WysiwygScene *s = sceneToChange();
    if (!s)
        return;
    if (WysiwygComponent *item = s->componentItem(m_key)) {
        if (WysiwygComponentData *data = item->componentData())
            m_left = WysiwygDataState::of(*data);
        s->removeComponentItem(item);
        delete item;
    }
}
