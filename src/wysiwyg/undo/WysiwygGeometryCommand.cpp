/*
 * Sets new geometries on a list of components and takes them back, finding the components by key
 * each time the step runs. The constructor reads the state before the change, so the step must be
 * made before the change reaches the components. The lists run in parallel: entry i of each
 * belongs to the i-th key. Where an entry holds a whole data state, undo and redo go through that
 * state; elsewhere they set the geometry. Undo records what a later redo gives back, and merging
 * keeps this step's old side while taking the later one's new geometries.
 */
#include "wysiwyg/undo/WysiwygGeometryCommand.h"

#include "model/component/WysiwygComponentData.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygScene.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"

WysiwygGeometryCommand::WysiwygGeometryCommand(WysiwygScene *scene, const QStringList &keys,
                                               const QString &operation,
                                               const QList<WysiwygGeometry> &newGeometries,
                                               const WysiwygGeometryCommand *mergesInto, QUndoCommand *parent)
    : WysiwygUndoCommand(scene, parent)
    , m_newGeometries(newGeometries)
    , m_keys(keys)
    , m_operation(operation)
{
    QList<KindName> kinds;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        WysiwygComponent *item = scene ? scene->componentItem(keys.at(i)) : nullptr;
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        m_oldGeometries.append(data ? data->geometry() : WysiwygGeometry());
        // Both steps can be read at the same index because they merge only when their key lists
        // are equal. The entry left empty here loses nothing: mergeWith() keeps the state the
        // earlier step holds.
        const bool kept = mergesInto && i < mergesInto->m_oldStates.size() && !mergesInto->m_oldStates.at(i).isEmpty();
        const bool sized = data && !kept && i < newGeometries.size()
                           && newGeometries.at(i).size != data->geometry().size;
        m_oldStates.append(sized ? WysiwygDataState::of(*data) : WysiwygDataState());
        // An empty entry per key, so that undo can assign by index.
        m_newStates.append(WysiwygDataState());
        if (data)
            kinds.append(kindOf(item->module()));
    }
    // The kinds are copied into the function, which may run again after the components are gone.
    setNamer([operation, kinds] {
        const QString label = operationLabel(operation);
        return operation == QLatin1String("z_index") ? label : label + QLatin1Char(' ') + describeKinds(kinds);
    });
}

QString WysiwygGeometryCommand::operationLabel(const QString &operation)
{
    // The texts are only marked for translation here; tr() looks them up at each call, so a namer
    // run after a change of language gets the new label.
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
    WysiwygScene *s = sceneToChange();
    if (!s)
        return;
    for (qsizetype i = 0; i < m_keys.size() && i < m_newGeometries.size(); ++i) {
        // Before the first undo there is no recorded state, so the geometry is set. The geometry
        // call also serves when the component of a recorded entry is not found.
        WysiwygComponent *item = m_undone && !m_newStates.at(i).isEmpty() ? s->componentItem(m_keys.at(i)) : nullptr;
        if (item)
            item->restoreRecordedState(m_newStates.at(i));
        else
            s->setComponentGeometry(m_keys.at(i), m_newGeometries.at(i));
    }
}

void WysiwygGeometryCommand::undo()
{
    WysiwygScene *s = sceneToChange();
    if (!s)
        return;
    for (qsizetype i = 0; i < m_keys.size() && i < m_oldGeometries.size(); ++i) {
        WysiwygComponent *item = m_oldStates.at(i).isEmpty() ? nullptr : s->componentItem(m_keys.at(i));
        WysiwygComponentData *data = item ? item->componentData() : nullptr;
        if (!data) {
            s->setComponentGeometry(m_keys.at(i), m_oldGeometries.at(i));
            continue;
        }
        // What the step left is what a redo gives back; the steps above it
        // are undone by now, so the data holds exactly that.
        m_newStates[i] = WysiwygDataState::of(*data);
        // For example, a first change shifts x from 10 to 20 at width 100 and a merged one widens
        // to 120: the state kept has x 20 and width 100, and the check below then puts x back to
        // 10.
        item->restoreRecordedState(m_oldStates.at(i));
        // A state taken by a later change merged into this step stands where
        // the earlier changes left the component.
        if (!(data->geometry() == m_oldGeometries.at(i)))
            s->setComponentGeometry(m_keys.at(i), m_oldGeometries.at(i));
    }
    m_undone = true;
}

bool WysiwygGeometryCommand::mergeWith(const QUndoCommand *next)
{
    if (next->id() != Id)
        return false;
    const auto *other = static_cast<const WysiwygGeometryCommand *>(next);
    if (!takesChangeOf(other->m_operation, other->m_keys))
        return false;
    // Qt has already run the later step's redo when it offers it for merging, so nothing is
    // applied here. m_newStates can stay as it is, since the next undo records it anew.
    m_newGeometries = other->m_newGeometries;
    // A component the earlier changes left at its size but the later one
    // resizes: its state before the whole step is the one the later took.
    for (qsizetype i = 0; i < m_oldStates.size() && i < other->m_oldStates.size(); ++i) {
        if (m_oldStates.at(i).isEmpty())
            m_oldStates[i] = other->m_oldStates.at(i);
    }
    return true;
}
