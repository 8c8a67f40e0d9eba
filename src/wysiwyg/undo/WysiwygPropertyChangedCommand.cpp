/*
 * Gives components new data states and puts the old ones back, finding each by key when the step
 * runs. The constructor must see the components before the change, as it copies their old states.
 * The first redo applies the new states and records what the components then hold; later redos
 * restore that record rather than apply the change again. Merging keeps the old states of the
 * earlier step and takes the new and recorded ones of the later, so one undo crosses both.
 */
#include "wysiwyg/undo/WysiwygPropertyChangedCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

WysiwygPropertyChangedCommand::WysiwygPropertyChangedCommand(WysiwygScene *scene, const QStringList &keys,
                                                             const QList<WysiwygDataState> &newStates,
                                                             QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_keys(keys)
    , m_newStates(newStates)
{
    // Without a scene or a view the language stays empty, and two such steps compare as the same
    // language.
    if (const WysiwygView *view = scene ? scene->wysiwygView() : nullptr)
        m_language = view->pageLanguageCode();
    QList<KindName> kinds;
    for (const QString &key : keys) {
        WysiwygComponent *item = scene ? scene->componentItem(key) : nullptr;
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        // A component that is not found still gets an empty entry, which keeps the list in step
        // with the keys.
        m_oldStates.append(data ? WysiwygDataState::of(*data) : WysiwygDataState());
        if (data)
            kinds.append(kindOf(item->module()));
    }
    setNamer([kinds] {
        QString text = WysiwygScene::tr("Property changed on '%1' !").arg(describeKinds(kinds));
        // The text is cut at the first '@', even one inside a component's name: "Property changed
        // on 'a@b' !" becomes "Property changed on 'a".
        const qsizetype at = text.indexOf(QLatin1Char('@'));
        if (at >= 0)
            text.truncate(at);
        return text;
    });
}

void WysiwygPropertyChangedCommand::redo()
{
    // The first redo runs as the command is pushed, right after the old
    // states were taken: they are the components' states and need not be
    // taken again. Later, other changes may have come between.
    const bool first = !m_applied;
    m_applied = true;
    if (WysiwygScene *s = sceneToChange()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_newStates.size(); ++i) {
            // Empty on the first redo, so the change itself is applied then. A recorded state
            // whose component is not found also falls through to the call below, and its record is
            // then taken anew.
            WysiwygComponent *item = i < m_leftStates.size() && !m_leftStates.at(i).isEmpty()
                                         ? s->componentItem(m_keys.at(i)) : nullptr;
            if (item) {
                item->restoreRecordedState(m_leftStates.at(i));
                continue;
            }
            s->restoreComponentState(m_keys.at(i), m_newStates.at(i),
                                     first && i < m_oldStates.size() ? m_oldStates.at(i) : WysiwygDataState());
            // What the change left, the kind's own additions included (a
            // picture's stamp), taken now: later changes made outside this
            // step are not part of what a redo gives back.
            WysiwygComponent *changed = s->componentItem(m_keys.at(i));
            WysiwygComponentData *data = changed ? changed->componentData() : nullptr;
            if (m_leftStates.size() <= i)
                m_leftStates.resize(i + 1);
            m_leftStates[i] = data ? WysiwygDataState::of(*data) : WysiwygDataState();
        }
    }
}

void WysiwygPropertyChangedCommand::undo()
{
    if (WysiwygScene *s = sceneToChange()) {
        for (qsizetype i = 0; i < m_keys.size() && i < m_oldStates.size(); ++i) {
            WysiwygComponent *item = s->componentItem(m_keys.at(i));
            // An empty entry means there was no data to copy when the step was made, so there is
            // nothing to go back to.
            if (item && !m_oldStates.at(i).isEmpty())
                item->restoreRecordedState(m_oldStates.at(i));
        }
    }
}

bool WysiwygPropertyChangedCommand::mergeWith(const QUndoCommand *next)
{
    if (next->id() != Id)
        return false;
    const auto *other = static_cast<const WysiwygPropertyChangedCommand *>(next);
    if (other->m_keys != m_keys || other->m_language != m_language)
        return false;
    // The later step has been redone by now, so its recorded states are filled and describe the
    // components as they stand. m_oldStates is left alone: it is the state before the first
    // change.
    m_newStates = other->m_newStates;
    m_leftStates = other->m_leftStates;
    return true;
}
