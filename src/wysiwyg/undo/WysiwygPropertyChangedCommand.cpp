#include "wysiwyg/undo/WysiwygPropertyChangedCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

#include <utility>

WysiwygPropertyChangedCommand::WysiwygPropertyChangedCommand(WysiwygScene *scene, const QStringList &keys,
                                                             const QStringList &newDumps,
                                                             QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_keys(keys)
    , m_newDumps(newDumps)
{
    QStringList names;
    for (const QString &key : keys) {
        WysiwygComponent *item = scene ? scene->componentItem(key) : nullptr;
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        m_oldDumps.append(data ? data->toXml(QStringLiteral("dump"), true) : QString());
        if (data)
            names.append(item->module()->componentName());
    }
    QString text = WysiwygScene::tr("Property changed on '%1' !").arg(describeComponents(names));
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    if (at >= 0)
        text.truncate(at);
    setText(text);
}

void WysiwygPropertyChangedCommand::redo()
{
    // The first redo runs as the command is pushed, right after the old dumps
    // were taken: they are the components' states, not to be written again.
    // Later, other changes may have come between.
    const bool first = !m_applied;
    m_applied = true;
    const QList<const WysiwygComponentData *> states = std::exchange(m_firstStates, {});
    if (WysiwygScene *s = scene()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_newDumps.size(); ++i) {
            const QString current = first && i < m_oldDumps.size() ? m_oldDumps.at(i) : QString();
            const WysiwygComponentData *state = first && i < states.size() ? states.at(i) : nullptr;
            WysiwygComponent *item = state ? s->componentItem(m_keys.at(i)) : nullptr;
            if (item)
                item->applyDataState(*state, m_newDumps.at(i), current);
            else
                s->restoreComponentData(m_keys.at(i), m_newDumps.at(i), current);
        }
    }
}

void WysiwygPropertyChangedCommand::undo()
{
    if (WysiwygScene *s = scene()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_oldDumps.size(); ++i) {
            if (!m_oldDumps.at(i).isEmpty())
                s->restoreComponentData(m_keys.at(i), m_oldDumps.at(i));
        }
    }
}

bool WysiwygPropertyChangedCommand::mergeWith(const QUndoCommand *next)
{
    if (next->id() != Id)
        return false;
    const auto *other = static_cast<const WysiwygPropertyChangedCommand *>(next);
    if (other->m_keys != m_keys)
        return false;
    m_newDumps = other->m_newDumps;
    return true;
}
