#pragma once

#include "wysiwyg/undo/WysiwygUndoCommand.h"

// New states of components' data, as dumps. Consecutive changes of the same
// components merge into one step that undoes to the state before the first.
class WysiwygPropertyChangedCommand : public WysiwygUndoCommand
{
public:
    enum { Id = 2 };

    WysiwygPropertyChangedCommand(WysiwygScene *scene, const QStringList &keys,
                                  const QStringList &newDumps, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *next) override;

private:
    QStringList m_keys;
    QStringList m_newDumps;
    QStringList m_oldDumps;
    bool m_applied = false; // redone at least once
};
