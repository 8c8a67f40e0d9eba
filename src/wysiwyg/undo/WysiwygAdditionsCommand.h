#pragma once

#include "wysiwyg/undo/WysiwygUndoCommand.h"

// Many components added as one step (a paste, a duplicate): its children are
// the additions of each. Made while the scene adds the components a batch
// per turn of the event loop, it is on the stack only once they all are, and
// its first redo does nothing. A redo after an undo hands the children back
// to the scene, which adds them a batch per turn again, so that redoing a
// paste of thousands of components keeps the window answering; an undo first
// lets the scene finish a redo under way.
class WysiwygAdditionsCommand : public WysiwygUndoCommand
{
public:
    explicit WysiwygAdditionsCommand(WysiwygScene *scene, QUndoCommand *parent = nullptr);
    ~WysiwygAdditionsCommand() override;

    void redo() override;
    void undo() override;
    // The scene redoes the additions one by one, in their order.
    int additionCount() const { return childCount(); }
    void redoAddition(int index);

private:
    bool m_done = true;
};
