#pragma once

#include <QPointer>
#include <QStringList>
#include <QUndoCommand>

class WysiwygScene;

// Base of the canvas's undo commands. Commands name components by their keys
// and keep whole components as XML dumps, so undo and redo rebuild or restore
// a component from text rather than hold pointers to items that come and go.
class WysiwygUndoCommand : public QUndoCommand
{
public:
    WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent = nullptr);

    // One name: that name; otherwise "%1 elements (%2)" with the count and the
    // distinct names in order of appearance (the first four and "..." from
    // four distinct names on).
    static QString describeComponents(const QStringList &names);

protected:
    WysiwygScene *scene() const { return m_scene; }
    // The scene, once it has added what is left of a step that adds many
    // components a batch at a time (a redo of it, or a step the undo
    // history jumps over): an undo or redo changes the page whole.
    WysiwygScene *sceneToChange() const;

private:
    QPointer<WysiwygScene> m_scene;
};
