#include "wysiwyg/undo/WysiwygGeometryCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

WysiwygGeometryCommand::WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &keys,
                                               const QString &operation,
                                               const QList<WysiwygGeometry> &newGeometries,
                                               QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_newGeometries(newGeometries)
    , m_keys(keys)
    , m_operation(operation)
{
    QStringList names;
    for (const QString &key : keys) {
        WysiwygComponent *item = scene ? scene->componentItem(key) : nullptr;
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        m_oldGeometries.append(data ? data->geometry() : WysiwygGeometry());
        if (data)
            names.append(item->module()->componentName());
    }
    const QString label = operationLabel(operation);
    setText(operation == QLatin1String("z_index") ? label
                                                  : label + QLatin1Char(' ') + describeComponents(names));
}

QString WysiwygGeometryCommand::operationLabel(const QString &operation)
{
    static const char *const labels[][2] = {
        { "move", QT_TRANSLATE_NOOP("WysiwygScene", "Move") },
        { "resize", QT_TRANSLATE_NOOP("WysiwygScene", "Resize") },
        { "z_index", QT_TRANSLATE_NOOP("WysiwygScene", "Change z index") },
        { "align_left", QT_TRANSLATE_NOOP("WysiwygScene", "Align left") },
        { "align_center", QT_TRANSLATE_NOOP("WysiwygScene", "Align center") },
        { "align_right", QT_TRANSLATE_NOOP("WysiwygScene", "Align right") },
        { "align_top", QT_TRANSLATE_NOOP("WysiwygScene", "Align top") },
        { "align_middle", QT_TRANSLATE_NOOP("WysiwygScene", "Align middle") },
        { "align_bottom", QT_TRANSLATE_NOOP("WysiwygScene", "Align bottom") },
    };
    for (const auto &entry : labels) {
        if (operation == QLatin1String(entry[0]))
            return WysiwygScene::tr(entry[1]);
    }
    return operation;
}

void WysiwygGeometryCommand::redo()
{
    if (WysiwygScene *s = scene()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_newGeometries.size(); ++i)
            s->setComponentGeometry(m_keys.at(i), m_newGeometries.at(i));
    }
}

void WysiwygGeometryCommand::undo()
{
    if (WysiwygScene *s = scene()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_oldGeometries.size(); ++i)
            s->setComponentGeometry(m_keys.at(i), m_oldGeometries.at(i));
    }
}

bool WysiwygGeometryCommand::mergeWith(const QUndoCommand *next)
{
    if (next->id() != Id)
        return false;
    const auto *other = static_cast<const WysiwygGeometryCommand *>(next);
    if (other->m_operation != m_operation || other->m_keys != m_keys)
        return false;
    m_newGeometries = other->m_newGeometries;
    return true;
}
