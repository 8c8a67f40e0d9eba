/*
 * Deletes components and builds them again from text. The class names and dumps are taken once, in
 * the constructor, so it must run while the components still exist; every undo uses those same
 * dumps.
 */
#include "wysiwyg/undo/WysiwygRemoveCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

WysiwygRemoveCommand::WysiwygRemoveCommand(WysiwygScene *scene, const QStringList &keys,
                                           QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
{
    QList<KindName> kinds;
    for (const QString &key : keys) {
        WysiwygComponent *item = scene ? scene->componentItem(key) : nullptr;
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        // Keys without data are dropped from all three lists alike, so undo can read them by one
        // index.
        if (!data)
            continue;
        m_keys.append(key);
        m_classNames.append(data->className());
        m_dumps.append(data->toXml(QStringLiteral("dump"), true));
        kinds.append(kindOf(item->module()));
    }
    setNamer([kinds] { return WysiwygScene::tr("Remove '%1' !").arg(describeKinds(kinds)); });
}

void WysiwygRemoveCommand::redo()
{
    WysiwygScene *s = sceneToChange();
    if (!s)
        return;
    for (const QString &key : std::as_const(m_keys)) {
        if (WysiwygComponent *item = s->componentItem(key)) {
            // The item leaves the scene first and is then destroyed here. Pointers to it dangle
            // from now on, which is why undo works from the key.
            s->removeComponentItem(item);
            delete item;
        }
    }
}

void WysiwygRemoveCommand::undo()
{
    WysiwygScene *s = sceneToChange();
    if (!s)
        return;
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        s->createComponent(m_classNames.at(i), m_dumps.at(i), m_editable, m_keys.at(i), false);
}
