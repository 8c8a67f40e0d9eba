#include "wysiwyg/undo/WysiwygAdditionsCommand.h"

#include "wysiwyg/canvas/WysiwygScene.h"

WysiwygAdditionsCommand::WysiwygAdditionsCommand(WysiwygScene *scene, QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
{
}

WysiwygAdditionsCommand::~WysiwygAdditionsCommand()
{
    // A stack cleared (another page read) while the scene still redoes this
    // step: the scene must not reach for children that go with it.
    if (WysiwygScene *s = scene())
        s->forgetRedoneAdditions(this);
}

void WysiwygAdditionsCommand::redo()
{
    if (m_done)
        return;
    m_done = true;
    if (WysiwygScene *s = scene())
        s->redoAdditions(this);
    else
        QUndoCommand::redo();
}

void WysiwygAdditionsCommand::undo()
{
    if (WysiwygScene *s = scene())
        s->finishAddingComponents();
    QUndoCommand::undo();
    m_done = false;
}

void WysiwygAdditionsCommand::redoAddition(int index)
{
    // The children are this step's own; the base class lends them out only
    // as constant.
    if (index >= 0 && index < childCount())
        const_cast<QUndoCommand *>(child(index))->redo();
}
