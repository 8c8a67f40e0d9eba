// The scene's input: mouse (one selection change and one move command per
// press and release), the Ctrl rotation mode, drops, the standard edit
// commands with their arbitration, the named edit actions, the context menu,
// moving the whole selection, and the page snapshot.

#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "model/component/WysiwygComponentData.h"
#include "widgets/events/QvEventFilter.h"
#include "wysiwyg/canvas/EditActionTexts.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/undo/WysiwygUndoCommand.h"

#include <QActionGroup>
#include <QApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include <algorithm>

// Turns input on the canvas into selection changes, undoable moves and edit commands. A press lets
// the base scene select and then blocks selection reports. The release unblocks them, compares
// what the items show with what their data holds, and pushes one move for the difference. Edit and
// arrange actions are built from name-keyed text tables and run through connectEditAction, which
// holds them back while m_adding is set. The clipboard, delete and selection slots first offer
// their keys to a component being edited, the inspector and the focused field. The snapshot paints
// components directly, without a view.
void WysiwygScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsScene::mousePressEvent(event);
    // Set after the base class has handled the press, so the selection made by the press itself is
    // still reported. What follows during the drag waits for the release.
    m_selectionBlocked = true;
}

void WysiwygScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (QGraphicsItem *grabbed = grabbedComponent(); grabbed && grabbed->type() == WysiwygComponent::Type)
        resetInsertionPoint();
    QGraphicsScene::mouseMoveEvent(event);
    m_lastMousePosition = event->pos();
    // Each move starts the 10 ms interval afresh.
    m_ensureVisibleTimer.start(10);
}

void WysiwygScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // Unblocked before the base class handles the release, so the selectionChange at the end is
    // not held back.
    m_selectionBlocked = false;
    // Read before the base class runs: its release handling gives up the mouse grab, and
    // afterwards there would be no telling whether a component was being dragged.
    QGraphicsItem *grabbed = grabbedComponent();
    const bool componentGrabbed = grabbed && grabbed->type() == WysiwygComponent::Type;
    QGraphicsScene::mouseReleaseEvent(event);
    bool changed = false;
    if (componentGrabbed) {
        const QList<WysiwygComponent *> selected = selectedComponents();
        QList<WysiwygGeometry> geometries;
        for (const WysiwygComponent *item : selected) {
            geometries.append(item->geometry());
            const WysiwygComponentData *data = item->componentData();
            // During a drag only the item moves, while its data keeps the old geometry. A
            // difference between the two is therefore what tells a drag or resize from a plain
            // click.
            if (data && data->geometry() != item->geometry())
                changed = true;
        }
        // One differing component is enough to push the whole selection. The two lists run in
        // parallel, geometry i belonging to component i. The items already stand at these
        // geometries, unlike in moveSelectionTo, which passes true with targets not yet applied.
        if (changed)
            pushMove(selected, geometries, false);
    }
    m_lastMousePosition = event->pos();
    // The sheets bind again only when the release changed something (a
    // move, a resize by a handle, a rubber band); a plain click was shown
    // when it pressed.
    selectionChange(!componentGrabbed || changed);
}

// Called after each change of m_rotateMode by the key handlers, so that the handles of the
// selection follow the mode.
void WysiwygScene::refreshSelectedHandles()
{
    for (WysiwygComponent *item : selectedComponents())
        item->updateHandlesRotationMode();
}

void WysiwygScene::keyPressEvent(QKeyEvent *event)
{
    QGraphicsScene::keyPressEvent(event);
    // Any further key press leaves the mode: Ctrl alone turns it on, and an R pressed while Ctrl
    // is held turns it off again. The modifiers must be exactly Ctrl, so Ctrl+Shift does not start
    // it. A key that changes nothing returns before the handles are refreshed.
    if (m_rotateMode)
        m_rotateMode = false;
    else if (event->modifiers() == Qt::ControlModifier)
        m_rotateMode = true;
    else
        return;
    refreshSelectedHandles();
}

void WysiwygScene::keyReleaseEvent(QKeyEvent *event)
{
    QGraphicsScene::keyReleaseEvent(event);
    // The release of any key ends the mode, not just that of Ctrl.
    if (m_rotateMode) {
        m_rotateMode = false;
        refreshSelectedHandles();
    }
}

// Finds the component that would take a drop at this point. items() lists the topmost item first,
// and the first component met decides: if it is not editable the result is null, even when an
// editable one lies beneath. Items of other types, lying above it, are passed over.
WysiwygComponent *WysiwygScene::editableComponentAt(const QPointF &scenePos) const
{
    const QList<QGraphicsItem *> found = items(scenePos);
    for (QGraphicsItem *item : found) {
        if (item->type() == WysiwygComponent::Type) {
            auto *component = static_cast<WysiwygComponent *>(item);
            return component->isEditable() ? component : nullptr;
        }
    }
    return nullptr;
}

void WysiwygScene::dragMoveEvent(QGraphicsSceneDragDropEvent *event)
{
    const WysiwygComponent *item = editableComponentAt(event->scenePos());
    if (item && item->acceptsMimeData(event->mimeData())) {
        QGraphicsScene::dragMoveEvent(event);
        return;
    }
    // Accepted here on behalf of the scene. Without this the view would treat the point as
    // refusing the drag, and dropEvent would not be reached for data the component below does not
    // take.
    event->acceptProposedAction();
}

void WysiwygScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    // The same test as in dragMoveEvent, so that whoever accepted the drag also receives the drop.
    // The two must change together.
    const WysiwygComponent *item = editableComponentAt(event->scenePos());
    if (item && item->acceptsMimeData(event->mimeData())) {
        QGraphicsScene::dropEvent(event);
        return;
    }
    dropMimeData(event);
}

// Offers a shortcut to whoever is editing before the scene uses it. The first editable component
// in edit mode that has a module gets it, and true is returned whatever the module does with the
// keys. Otherwise the view's inspector decides. Without a view the answer is false and the scene
// may act.
bool WysiwygScene::offerShortcut(const QKeySequence &keys)
{
    const QList<QGraphicsItem *> all = items();
    for (QGraphicsItem *item : all) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (component->isEditable() && component->isInEditMode() && component->module()) {
            component->module()->handleShortcut(keys);
            return true;
        }
    }
    if (WysiwygView *v = wysiwygView())
        return v->inspectorHandleShortcut(keys);
    return false;
}

namespace {

// True when the focused text field handles the key itself.
bool focusFieldTakes(const QKeySequence &keys)
{
    return QvEventFilter::instance()->isRegisteredForFocusWidget(QEvent::ShortcutOverride,
                                                                  QVariant::fromValue(keys));
}

} // namespace

void WysiwygScene::action_global_Copy()
{
    const QKeySequence keys(QKeySequence::Copy);
    // The order matters: an edited component or the inspector comes before the focused field,
    // which is not asked once one of them has taken the keys. The other slots with this test work
    // the same way.
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    action_copySelection();
}

void WysiwygScene::action_global_Paste()
{
    const QKeySequence keys(QKeySequence::Paste);
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    action_pasteSelection();
}

void WysiwygScene::action_cutSelection()
{
    const QKeySequence keys(QKeySequence::Cut);
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    // Counted before the removal, since the number goes into the name of the step and decides
    // whether a macro is needed.
    const int n = selectedCount();
    if (n == 0)
        return;
    // Several components are cut as one undo step: cutting 3 gives a single "Cut (3) elements". A
    // single one needs no grouping.
    const bool macro = n > 1;
    if (macro)
        m_undoStack.beginMacro(tr("Cut (%1) elements").arg(n));
    // The copy must come first, as it reads the selection that the removal takes away.
    action_copySelection();
    action_removeSelectedComponents();
    if (!macro)
        return;
    m_undoStack.endMacro();
    // The step Qt made of the cut is named again with the language.
    if (const QUndoCommand *step = m_undoStack.command(m_undoStack.index() - 1)) {
        for (int i = 0; i < step->childCount(); ++i) {
            // The macro itself is a plain QUndoCommand that cannot rename itself, so its first
            // child of the project's own type carries the namer. Qt hands out children as const,
            // hence the cast. The lambda keeps n by value and calls tr() again each time it runs.
            if (auto *part = dynamic_cast<const WysiwygUndoCommand *>(step->child(i))) {
                const_cast<WysiwygUndoCommand *>(part)->setOuterNamer(
                    [n] { return tr("Cut (%1) elements").arg(n); });
                break;
            }
        }
    }
}

void WysiwygScene::action_global_Delete()
{
    const QKeySequence keys(QKeySequence::Delete);
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    action_removeSelectedComponents();
}

void WysiwygScene::action_global_selectAll()
{
    const QKeySequence keys(QKeySequence::SelectAll);
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    action_selectAllComponents();
}

void WysiwygScene::action_global_unselectAll()
{
    const QKeySequence keys(QStringLiteral("SHIFT+CTRL+A"));
    if (offerShortcut(keys) || focusFieldTakes(keys))
        return;
    action_unselectAllComponents();
}

// sender() is set while a signal is being delivered to the scene, which holds for
// connectEditAction because its lambda has the scene as context. When a slot is called directly,
// or by something other than an action, the text is empty.
QString WysiwygScene::triggeringActionText() const
{
    const auto *action = qobject_cast<const QAction *>(sender());
    return action ? action->text() : QString();
}

namespace {

// The texts of the scene's actions by name: asked again whenever the menus
// are rebuilt, so that a language chosen while the program runs renames them.
struct ActionText
{
    // The key that ties a row to its action: it is compared with the action's object name, so it
    // must not be translated.
    const char *name;
    // The source text, only marked for translation here. It goes through tr() at each lookup.
    const char *text;
};

// The names must match those in createEditActions, and the context must stay "WysiwygScene", since
// the lookup uses WysiwygScene::tr. An action whose name has no row here would get an empty text.
const ActionText editActionTexts[] = {
    {"cut", QT_TRANSLATE_NOOP("WysiwygScene", "Cut")},
    {"copy", QT_TRANSLATE_NOOP("WysiwygScene", "Copy")},
    {"paste", QT_TRANSLATE_NOOP("WysiwygScene", "Paste")},
    {"undo", QT_TRANSLATE_NOOP("WysiwygScene", "Undo")},
    {"redo", QT_TRANSLATE_NOOP("WysiwygScene", "Redo")},
    {"select_all", QT_TRANSLATE_NOOP("WysiwygScene", "Select all")},
    {"unselect", QT_TRANSLATE_NOOP("WysiwygScene", "Unselect")},
    {"delete", QT_TRANSLATE_NOOP("WysiwygScene", "Delete")},
    {"duplicate", QT_TRANSLATE_NOOP("WysiwygScene", "Duplicate")},
};

// The names must match those passed to add() in createArrangeActions.
const ActionText arrangeActionTexts[] = {
    {"rotate_clockwise", QT_TRANSLATE_NOOP("WysiwygScene", "Rotate clockwise")},
    {"rotate_anticlockwise", QT_TRANSLATE_NOOP("WysiwygScene", "Rotate Anticlockwise")},
    {"to_back", QT_TRANSLATE_NOOP("WysiwygScene", "Set to Back Zindex")},
    {"to_front", QT_TRANSLATE_NOOP("WysiwygScene", "Set to Front Zindex")},
    {"backward", QT_TRANSLATE_NOOP("WysiwygScene", "backward Zindex")},
    {"forward", QT_TRANSLATE_NOOP("WysiwygScene", "forward Zindex")},
    {"align_left", QT_TRANSLATE_NOOP("WysiwygScene", "Align left")},
    {"align_center", QT_TRANSLATE_NOOP("WysiwygScene", "Align center")},
    {"align_right", QT_TRANSLATE_NOOP("WysiwygScene", "Align right")},
    {"align_top", QT_TRANSLATE_NOOP("WysiwygScene", "Align top")},
    {"align_middle", QT_TRANSLATE_NOOP("WysiwygScene", "Align middle")},
    {"align_bottom", QT_TRANSLATE_NOOP("WysiwygScene", "Align bottom")},
};

// Takes the table by reference so that its length is deduced and both tables can share the search.
// An unknown name gives an empty string, which editActionText uses as its sign to try the other
// table.
template <size_t N>
QString actionText(const ActionText (&table)[N], const QString &name)
{
    for (const ActionText &entry : table)
        if (name == QLatin1String(entry.name))
            return WysiwygScene::tr(entry.text);
    return QString();
}

} // namespace

QString editActionText(const QString &name)
{
    const QString text = actionText(editActionTexts, name);
    return text.isEmpty() ? actionText(arrangeActionTexts, name) : text;
}

// The reverse of editActionText: "Paste" gives "paste" while the program runs in English. The text
// must be in the language now loaded, and if two actions share a translation the first row wins.
// beginAdditions uses it to keep a name instead of a text, so that its step can be named again
// later.
QString editActionNamed(const QString &text)
{
    if (text.isEmpty())
        return QString();
    for (const ActionText &entry : editActionTexts)
        if (WysiwygScene::tr(entry.text) == text)
            return QString::fromLatin1(entry.name);
    for (const ActionText &entry : arrangeActionTexts)
        if (WysiwygScene::tr(entry.text) == text)
            return QString::fromLatin1(entry.name);
    return QString();
}

void WysiwygScene::createEditActions()
{
    m_editActions.clear();
    struct Entry
    {
        const char *name;
        // A list, because a platform can bind several key sequences to one standard command.
        QList<QKeySequence> keys;
        // Also serves as the action's identity: connectEditAction compares it to single out
        // duplicate, undo and redo.
        void (WysiwygScene::*slot)();
    };
    const QList<Entry> entries = {
        { "cut", QKeySequence::keyBindings(QKeySequence::Cut), &WysiwygScene::action_cutSelection },
        { "copy", QKeySequence::keyBindings(QKeySequence::Copy), &WysiwygScene::action_global_Copy },
        { "paste", QKeySequence::keyBindings(QKeySequence::Paste), &WysiwygScene::action_global_Paste },
        { "undo", QKeySequence::keyBindings(QKeySequence::Undo), &WysiwygScene::undo },
        { "redo", QKeySequence::keyBindings(QKeySequence::Redo), &WysiwygScene::redo },
        { "select_all", QKeySequence::keyBindings(QKeySequence::SelectAll), &WysiwygScene::action_global_selectAll },
        { "unselect", { QKeySequence(QStringLiteral("SHIFT+CTRL+A")) }, &WysiwygScene::action_global_unselectAll },
        { "delete", { QKeySequence(QKeySequence::Delete) }, &WysiwygScene::action_global_Delete },
        { "duplicate", { QKeySequence(QStringLiteral("CTRL+D")) }, &WysiwygScene::action_duplicate },
    };
    for (const Entry &entry : entries) {
        const QString name = QString::fromLatin1(entry.name);
        auto *action = new QAction(actionText(editActionTexts, name), this);
        action->setObjectName(name);
        action->setShortcuts(entry.keys);
        connectEditAction(action, entry.slot);
        m_editActions.insert(name, action);
    }
    // Looked up once the loop has filled the map; before that, value() would give null.
    m_undoAction = m_editActions.value(QStringLiteral("undo"));
    m_redoAction = m_editActions.value(QStringLiteral("redo"));
}

// Puts one gate before the slots of both edit and arrange actions. With two duplicates waiting, an
// undo only lowers the count to one and leaves the stack alone.
void WysiwygScene::connectEditAction(QAction *action, void (WysiwygScene::*slot)())
{
    connect(action, &QAction::triggered, this, [this, slot] {
        // Duplicate while a step still adds its components: made once the
        // step is done, rather than lost without a word. Undo first takes
        // back such a duplicate not made yet, the last thing asked.
        if (slot == &WysiwygScene::action_duplicate && m_adding) {
            ++m_queuedDuplicates;
            return;
        }
        if (slot == &WysiwygScene::undo && m_queuedDuplicates > 0) {
            --m_queuedDuplicates;
            return;
        }
        // Undo and redo while a step still adds its components a batch at a
        // time: the step is completed first, then taken back (or the one
        // before it given back), as the user asked; ignoring them would
        // leave the user wondering.
        if (m_adding && (slot == &WysiwygScene::undo || slot == &WysiwygScene::redo))
            finishAddingComponents();
        // Checked again because finishAddingComponents does nothing when called from inside a
        // batch. Other commands, such as paste or align, are dropped while a step is being added.
        if (!m_adding)
            (this->*slot)();
    });
}

// Builds the three groups on first demand, with m_rotationActions as the mark that it has been
// done. The order of the add() calls is the order in the menus.
void WysiwygScene::createArrangeActions()
{
    if (m_rotationActions)
        return;
    auto add = [this](QActionGroup *group, const char *name, const char *keys, void (WysiwygScene::*slot)()) {
        // Giving the group as parent also puts the action into it, so no separate call is needed.
        auto *action = new QAction(actionText(arrangeActionTexts, QString::fromLatin1(name)), group);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        connectEditAction(action, slot);
        return action;
    };
    m_rotationActions = new QActionGroup(this);
    // A QActionGroup is exclusive by default. These are commands rather than choices, so the
    // groups serve only to keep them together.
    m_rotationActions->setExclusive(false);
    add(m_rotationActions, "rotate_clockwise", "CTRL+R", &WysiwygScene::action_rotateClockwise);
    add(m_rotationActions, "rotate_anticlockwise", "ALT+CTRL+R", &WysiwygScene::action_rotateAnticlockwise);
    m_stackingActions = new QActionGroup(this);
    m_stackingActions->setExclusive(false);
    add(m_stackingActions, "to_back", "SHIFT+CTRL+B", &WysiwygScene::action_toBackZindex);
    add(m_stackingActions, "to_front", "SHIFT+CTRL+F", &WysiwygScene::action_toFrontZindex);
    add(m_stackingActions, "backward", "ALT+SHIFT+CTRL+B", &WysiwygScene::action_backwardZindex);
    add(m_stackingActions, "forward", "ALT+SHIFT+CTRL+F", &WysiwygScene::action_forwardZindex);
    m_alignmentActions = new QActionGroup(this);
    m_alignmentActions->setExclusive(false);
    add(m_alignmentActions, "align_left", "META+ALT+L", &WysiwygScene::action_alignLeft);
    add(m_alignmentActions, "align_center", "META+ALT+C", &WysiwygScene::action_alignCenter);
    add(m_alignmentActions, "align_right", "META+ALT+R", &WysiwygScene::action_alignRight);
    add(m_alignmentActions, "align_top", "META+ALT+T", &WysiwygScene::action_alignTop);
    add(m_alignmentActions, "align_middle", "META+ALT+M", &WysiwygScene::action_alignMiddle);
    add(m_alignmentActions, "align_bottom", "META+ALT+B", &WysiwygScene::action_alignBottom);
}

QActionGroup *WysiwygScene::rotationActionGroup()
{
    createArrangeActions();
    return m_rotationActions;
}

QActionGroup *WysiwygScene::stackingActionGroup()
{
    createArrangeActions();
    return m_stackingActions;
}

QActionGroup *WysiwygScene::alignmentActionGroup()
{
    createArrangeActions();
    return m_alignmentActions;
}

// Renames the actions and updates their state, then fills the menu if there is one. With a null
// menu it still does the first two, so it can be used as a plain refresh.
bool WysiwygScene::populateContextMenu(QMenu *menu)
{
    createArrangeActions();
    // Rebuilt menus speak the language now loaded.
    for (auto it = m_editActions.cbegin(); it != m_editActions.cend(); ++it)
        it.value()->setText(actionText(editActionTexts, it.key()));
    for (QActionGroup *group : {m_rotationActions, m_stackingActions, m_alignmentActions})
        for (QAction *action : group->actions())
            action->setText(actionText(arrangeActionTexts, action->objectName()));
    // These come after the loop above, which has just set undo and redo to their bare table texts.
    refreshUndoActionMenuText(QString());
    refreshRedoActionMenuText(QString());
    if (!menu)
        return updateActions();
    menu->addActions(m_rotationActions->actions());
    menu->addSeparator();
    menu->addActions(m_stackingActions->actions());
    menu->addSeparator();
    QMenu *align = menu->addMenu(tr("Align objects"));
    const QList<QAction *> alignment = m_alignmentActions->actions();
    for (qsizetype i = 0; i < alignment.size(); ++i) {
        // Index 3 is "align_top": left, center and right stand above the separator, top, middle
        // and bottom below it. Adding an alignment to the first three moves this boundary.
        if (i == 3)
            align->addSeparator();
        align->addAction(alignment.at(i));
    }
    return updateActions();
}

void WysiwygScene::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // Lives only for this call, as exec() blocks until the menu closes. The scene's actions
    // outlive it, because adding an action to a menu does not give the menu ownership.
    QMenu menu(event->widget());
    // A single component puts its own entries (language masking) first.
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.size() == 1 && selected.first()->module())
        selected.first()->module()->populateContextMenu(&menu);
    populateContextMenu(&menu);
    menu.exec(event->screenPos());
}

// Turns a relative move into an absolute one, so that the page limits are applied in one place. A
// selection with its corner at (10, 20) and an offset of (5, -5) goes to (15, 15).
void WysiwygScene::moveSelectionBy(const QPointF &offset)
{
    const QPointF corner = selectionBoundingRect().topLeft() + offset;
    moveSelectionTo(roundHalfUpToInt(corner.x()), roundHalfUpToInt(corner.y()));
}

// Moves the selection so that the corner of its bounding rectangle lands on (x, y), kept within
// the page. A negative coordinate means that axis stays as it is. The insertion point is reset
// even when nothing is selected.
void WysiwygScene::moveSelectionTo(int x, int y)
{
    resetInsertionPoint();
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    const QRectF page = pageRect();
    const QRectF selection = selectionBoundingRect();
    double tx = x < 0 ? selection.x() : x;
    double ty = y < 0 ? selection.y() : y;
    // With a page from 0 to 800 and a selection 100 wide, an x of 750 becomes 700, so the right
    // edge stays on the page.
    tx = std::min(std::max(tx, page.left()), page.left() + page.width() - selection.width());
    ty = std::min(std::max(ty, page.top()), page.top() + page.height() - selection.height());
    // Nothing would move, so no step is put on the undo stack.
    if (tx == selection.x() && ty == selection.y())
        return;
    // One offset serves the whole selection, which keeps the components' layout among themselves.
    // Moving the corner from 10 to 700 gives 690, and a component at 30 goes to 720.
    const QPointF d(tx - selection.x(), ty - selection.y());
    QList<WysiwygGeometry> geometries;
    for (const WysiwygComponent *item : selected) {
        WysiwygGeometry g = item->geometry();
        g.pos = QPoint(roundHalfUpToInt(g.pos.x() + d.x()), roundHalfUpToInt(g.pos.y() + d.y()));
        geometries.append(g);
    }
    pushMove(selected, geometries, true);
    selectionChange(false);
}

QPixmap WysiwygScene::renderSnapshot(const QSize &size, bool withBackground)
{
    // The picture is the largest square that fits into the size asked for.
    const QSize side = QSize(800, 800).scaled(size, Qt::KeepAspectRatio);
    QPixmap pixmap(side);
    if (!withBackground)
        pixmap.fill(QColor(255, 255, 254, 0));
    else
        pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    // Maps the 800 unit square to pixels: for a size of 200 by 200 the scale is 0.25, and scene x
    // 400 falls on pixel 100.
    const double scale = size.width() / 800.0;
    painter.scale(scale, scale);
    if (withBackground) {
        const QRectF area(0, 0, 800, 800);
        // The plain colour goes first, so that it shows through where a patterned or textured
        // brush leaves gaps.
        painter.fillRect(area, QBrush(backgroundBrush().color()));
        painter.fillRect(area, backgroundBrush());
    }
    // Only what reaches the pictured square is painted: the snapshot follows
    // every change, and on a long page most components lie below it. A
    // component paints inside its bounding rectangle, as the view's own
    // repaints rely on. Components hidden in the edited language are in the
    // picture as before, so the test is made here rather than through the
    // scene's index, which knows only the shown ones.
    const QRectF pictured(0, 0, 800, 800);
    QList<WysiwygComponent *> editable;
    for (WysiwygComponent *item : std::as_const(m_components)) {
        if (item->isEditable() && item->sceneBoundingRect().intersects(pictured))
            editable.append(item);
    }
    // Lowest first, so that higher components paint over lower ones. The stable sort keeps the
    // order of m_components among those that compare equal.
    std::stable_sort(editable.begin(), editable.end(), componentZLess);
    // Kept because setWorldTransform replaces the whole transform: without it the first component
    // would wipe out the scale.
    const QTransform base = painter.worldTransform();
    for (WysiwygComponent *item : std::as_const(editable)) {
        // Qt applies the left factor first: from item to scene, then from scene to pixels.
        // Swapping the two would scale before the item's own position is applied, and components
        // would land in the wrong place.
        painter.setWorldTransform(item->sceneTransform() * base);
        item->paintItem(&painter, false);
    }
    return pixmap;
}
