#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include "wysiwyg/canvas/WysiwygScene.h"

WysiwygUndoCommand::WysiwygUndoCommand(WysiwygScene *scene, QUndoCommand *parent)
    : QUndoCommand(parent)
    , m_scene(scene)
{
}

WysiwygScene *WysiwygUndoCommand::sceneToChange() const
{
    if (m_scene)
        m_scene->finishAddingComponents();
    return m_scene;
}

QString WysiwygUndoCommand::describeComponents(const QStringList &names)
{
    QStringList distinct;
    for (const QString &name : names) {
        if (!distinct.contains(name))
            distinct.append(name);
    }
    if (names.size() == 1)
        return names.first();
    const QString listed = distinct.size() >= 4
                               ? QStringList(distinct.mid(0, 4)).join(QLatin1Char(',')) + QStringLiteral("...")
                               : distinct.join(QLatin1Char(','));
    return WysiwygScene::tr("%1 elements (%2)").arg(names.size()).arg(listed);
}
