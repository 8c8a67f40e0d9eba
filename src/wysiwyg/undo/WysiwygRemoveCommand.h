#pragma once

#include "wysiwyg/undo/WysiwygUndoCommand.h"

// Components removed from the canvas; undo re-creates each one from its dump
// under its old key.
class WysiwygRemoveCommand : public WysiwygUndoCommand
{
public:
    WysiwygRemoveCommand(WysiwygScene *scene, const QStringList &keys, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;

private:
    QStringList m_classNames;
    QStringList m_keys;
    QStringList m_dumps;
    bool m_editable = true;
};
