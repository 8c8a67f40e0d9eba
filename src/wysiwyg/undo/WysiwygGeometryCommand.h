#pragma once

#include "model/component/WysiwygDataState.h"
#include "model/component/WysiwygGeometry.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <QList>

// New geometries of components, named by an operation key ("move", "resize",
// "rotation", "z_index", "align_left" ...). Consecutive changes of the same
// components by the same operation merge into one step.
//
// A size change may change more than the geometry: a kind lays its content
// out again for the new size and stores it (a text's paragraphs), renders
// files again (an image). For the components whose size the step changes it
// keeps their whole data as it was before, and as the change left it when
// it is undone, so undo and redo give back the stored form byte for byte.
class WysiwygGeometryCommand : public WysiwygUndoCommand
{
public:
    enum { Id = 1 };

    // 'mergesInto': the step this one will merge into, if any; components
    // whose state it already keeps are not taken again (a drag by a handle
    // pushes one change per mouse move).
    WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &keys, const QString &operation,
                           const QList<WysiwygGeometry> &newGeometries,
                           const WysiwygGeometryCommand *mergesInto = nullptr, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *next) override;
    // Whether a change of these components by this operation merges into
    // this step.
    bool takesChangeOf(const QString &operation, const QStringList &keys) const
    {
        return operation == m_operation && keys == m_keys;
    }

    // The label of an operation key; unknown keys are their own label.
    static QString operationLabel(const QString &operation);

private:
    QList<WysiwygGeometry> m_oldGeometries;
    // By component: the whole data before the step and after it, for those
    // whose size the step changes (empty for the others, and "after" until
    // the first undo).
    QList<WysiwygDataState> m_oldStates;
    QList<WysiwygDataState> m_newStates;
    bool m_undone = false;
    QList<WysiwygGeometry> m_newGeometries;
    QStringList m_keys;
    QString m_operation;
};
