#pragma once

#include "wysiwyg/undo/WysiwygUndoCommand.h"

class WysiwygComponentData;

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

    // The objects the new dumps were written from, one per key (null where
    // there is none), for the first redo only: it runs as the command is
    // pushed, while they are unchanged, and takes them in memory where the
    // kind can. Forgotten after that redo.
    void setFirstStates(const QList<const WysiwygComponentData *> &states) { m_firstStates = states; }

private:
    QStringList m_keys;
    QStringList m_newDumps;
    QStringList m_oldDumps;
    QList<const WysiwygComponentData *> m_firstStates;
    bool m_applied = false; // redone at least once
};
