#pragma once

#include "model/component/WysiwygGeometry.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <QList>

// New geometries of components, named by an operation key ("move", "resize",
// "rotation", "z_index", "align_left" ...). Consecutive changes of the same
// components by the same operation merge into one step.
class WysiwygGeometryCommand : public WysiwygUndoCommand
{
public:
    enum { Id = 1 };

    WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &keys, const QString &operation,
                           const QList<WysiwygGeometry> &newGeometries, QUndoCommand *parent = nullptr);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand *next) override;

    // The label of an operation key; unknown keys are their own label.
    static QString operationLabel(const QString &operation);

private:
    QList<WysiwygGeometry> m_oldGeometries;
    QList<WysiwygGeometry> m_newGeometries;
    QStringList m_keys;
    QString m_operation;
};
