#pragma once

#include "model/component/WysiwygDataState.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <QList>

// New states of components' data. Consecutive changes of the same components
// in the same language merge into one step that undoes to the state before
// the first: an undo never takes back, with the text shown, text typed in a
// language the canvas no longer shows. A save ends the merging too (the
// scene's undo stack is marked clean then). States are kept as copies in
// memory where the kind allows, else as dumps.
class WysiwygPropertyChangedCommand : public WysiwygUndoCommand
{
public:
    enum { Id = 2 };

    WysiwygPropertyChangedCommand(WysiwygScene *scene, const QStringList &keys,
                                  const QList<WysiwygDataState> &newStates, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *next) override;

private:
    QStringList m_keys;
    // The language the canvas showed, whose texts the change edited.
    QString m_language;
    QList<WysiwygDataState> m_newStates;
    QList<WysiwygDataState> m_oldStates;
    // The states the change left, taken as it is first done (the kind may
    // have made more of the change, a picture's stamp): what a redo gives back.
    QList<WysiwygDataState> m_leftStates;
    bool m_applied = false; // redone at least once
};
