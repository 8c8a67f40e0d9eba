#include "wysiwyg/canvas/WysiwygScene.h"

#include "core/general/GeometryFunctions.h"
#include "core/modal/ModalSeam.h"
#include "model/component/WysiwygComponentData.h"
#include "widgets/events/QvEventFilter.h"
#include "wysiwyg/canvas/CanvasGeometry.h"
#include "wysiwyg/canvas/EditActionTexts.h"
#include "wysiwyg/canvas/FreeSpot.h"
#include "wysiwyg/canvas/WysiwygComponent.h"
#include "wysiwyg/canvas/WysiwygView.h"
#include "wysiwyg/module/WysiwygModuleGeneric.h"
#include "wysiwyg/undo/WysiwygAddCommand.h"
#include "wysiwyg/undo/WysiwygAdditionsCommand.h"
#include "wysiwyg/undo/WysiwygGeometryCommand.h"
#include "wysiwyg/undo/WysiwygPropertyChangedCommand.h"
#include "wysiwyg/undo/WysiwygRemoveCommand.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGraphicsView>
#include <QToolTip>

#include <algorithm>

namespace {

// The part of the page the view shows, in page coordinates; the whole page
// without a view.
QRectF shownPartOfPage(const WysiwygScene &scene)
{
    const QGraphicsView *view = scene.view();
    if (!view || !view->viewport())
        return scene.pageRect();
    return view->mapToScene(view->viewport()->rect()).boundingRect().intersected(scene.pageRect());
}

} // namespace

WysiwygScene::WysiwygScene(QObject *parent)
    : QGraphicsScene(parent)
{
    setBackgroundBrush(Qt::white);
    // The page's outline and grid are part of the background, which the views
    // keep drawn: when the page grows or shrinks (a component placed or
    // dragged below its end), the old outline and the new must both be drawn
    // again, or a strip of the old page stays on screen.
    connect(this, &QGraphicsScene::sceneRectChanged, this, [this, previous = QRectF()](const QRectF &rect) mutable {
        invalidate(previous.united(rect), QGraphicsScene::BackgroundLayer);
        previous = rect;
    });
    connect(this, &QGraphicsScene::selectionChanged, this, [this] { selectionChange(true); });
    createEditActions();
    connect(&m_undoStack, &QUndoStack::undoTextChanged, this, &WysiwygScene::refreshUndoActionMenuText);
    connect(&m_undoStack, &QUndoStack::redoTextChanged, this, &WysiwygScene::refreshRedoActionMenuText);
    connect(&m_undoStack, &QUndoStack::canUndoChanged, this, &WysiwygScene::refreshUndoActionMenu);
    connect(&m_undoStack, &QUndoStack::canRedoChanged, this, &WysiwygScene::refreshUndoActionMenu);
    m_ensureVisibleTimer.setSingleShot(true);
    connect(&m_ensureVisibleTimer, &QTimer::timeout, this, &WysiwygScene::ensureCurrentItemVisible);
    m_additionTimer.setSingleShot(true);
    connect(&m_additionTimer, &QTimer::timeout, this, &WysiwygScene::addNextBatch);
    refreshUndoRedoTexts();
}

WysiwygScene::~WysiwygScene()
{
    // Commands refer to items by key; the items go before the stack.
    m_selectionBlocked = true;
    m_additionTimer.stop();
    m_adding = false;
    m_redoneStep = nullptr;
    m_additionStep.reset();
    m_undoStack.clear();
    clearComponents();
}

WysiwygView *WysiwygScene::wysiwygView() const
{
    return qobject_cast<WysiwygView *>(m_view.data());
}

void WysiwygScene::setSkinPath(const QString &path)
{
    m_skinPath = path;
    m_moveCursor = QCursor(Qt::SizeAllCursor);
    const QPixmap rotation(path + QStringLiteral("cursors/Rotation.png"));
    const QPixmap diagonal(path + QStringLiteral("cursors/ResizeDiag.png"));
    const QPixmap horizontal(path + QStringLiteral("cursors/ResizeHorz.png"));
    for (int i = 0; i < 8; ++i) {
        m_rotationCursors[i] = rotation.isNull()
                                   ? QPixmap()
                                   : rotation.transformed(QTransform().rotate(45 * i), Qt::SmoothTransformation);
        const QPixmap &source = (i % 2 == 0) ? diagonal : horizontal;
        m_resizeCursors[i] = source.isNull()
                                 ? QPixmap()
                                 : source.transformed(QTransform().rotate(90 * (i / 2)), Qt::SmoothTransformation);
    }
    for (WysiwygComponent *item : std::as_const(m_components)) {
        if (item->isEditable())
            item->setCursor(m_moveCursor);
    }
}

QPixmap WysiwygScene::rotationCursorPixmap(int index) const
{
    return index >= 0 && index < 8 ? m_rotationCursors[index] : QPixmap();
}

QPixmap WysiwygScene::resizeCursorPixmap(int index) const
{
    return index >= 0 && index < 8 ? m_resizeCursors[index] : QPixmap();
}

bool WysiwygScene::updateActions()
{
    return false;
}

void WysiwygScene::attachComponentData(WysiwygComponentData *)
{
}

void WysiwygScene::dropMimeData(QGraphicsSceneDragDropEvent *)
{
}

WysiwygComponent *WysiwygScene::componentItem(const QString &key) const
{
    return m_components.value(key, nullptr);
}

QString WysiwygScene::uniqueKey(const QString &prefix) const
{
    // Every index below the hint is taken: a page of n components is read in
    // linear time, and the key is still the first free one.
    for (qulonglong n = m_keyHints.value(prefix, 0);; ++n) {
        const QString key = prefix + QString::number(n, 16);
        if (!m_components.contains(key)) {
            m_keyHints.insert(prefix, n);
            return key;
        }
    }
}

QString WysiwygScene::createComponent(const QString &className, const QString &dump, bool editable,
                                      const QString &key, bool fromCache)
{
    std::unique_ptr<WysiwygComponentData> data =
        XmlMapping::createInstanceOf<WysiwygComponentData>(className);
    if (!data)
        return QString();
    data->fromXml(dump, QStringLiteral("dump"));
    return createComponent(std::move(data), editable, key, fromCache);
}

QString WysiwygScene::createComponent(std::unique_ptr<WysiwygComponentData> data, bool editable,
                                      const QString &key, bool fromCache, const QString &lookSource)
{
    if (!data)
        return QString();
    const QString className = data->className();
    std::unique_ptr<WysiwygModuleGeneric> module(data->createModule());
    if (!module)
        return QString();
    attachComponentData(data.get());
    module->setData(std::move(data));

    auto *item = new WysiwygComponent(this);
    const QString newKey = key.isEmpty() ? uniqueKey(className.mid(9)) : key;
    item->setUid(newKey);
    m_components.insert(newKey, item);
    // Looked up now: the source may have left the page since the step was
    // recorded. The module holds it only while the item is being made.
    WysiwygModuleGeneric *made = module.get();
    const WysiwygComponent *source = lookSource.isEmpty() ? nullptr : componentItem(lookSource);
    made->setLookSource(source ? source->module() : nullptr);
    item->setModule(std::move(module), editable, fromCache);
    made->setLookSource(nullptr);
    item->updateZValue();
    return newKey;
}

WysiwygComponent *WysiwygScene::addComponentFromData(WysiwygComponentData *data, const QString &text,
                                                     const QPoint *position, bool fromCache)
{
    const bool editable = text != QLatin1String("template");
    action_unselectAllComponents();
    if (!data)
        return nullptr;
    if (position)
        data->geometry().pos = *position;
    // A copy made in memory is what reading the component's dump gives (each
    // kind's copy is that), without writing the whole component out and
    // reading it back: for a page's long text, its whole length twice at
    // every opening of the page.
    auto *command = new WysiwygAddCommand(this, text, data->cloneAs<WysiwygComponentData>(), editable, fromCache);
    m_undoStack.push(command);
    WysiwygComponent *item = componentItem(command->key());
    if (!item)
        return nullptr;
    // A step named after a command (a paste) or as the addition of a kind is
    // named again when the language changes. The page's own loading steps
    // keep their inner names.
    if (editable && text != QLatin1String("new")) {
        std::function<QString()> namer;
        const WysiwygUndoCommand::KindName kind = WysiwygUndoCommand::kindOf(item->module());
        if (const QString action = editActionNamed(text); !action.isEmpty())
            namer = [action] { return editActionText(action); };
        else if (text == tr("Add %1").arg(kind.name))
            namer = [kind] { return tr("Add %1").arg(WysiwygUndoCommand::describeKinds({kind})); };
        else if (text == tr("add New element"))
            namer = [] { return tr("add New element"); };
        // Any other name the caller gave stays as it is.
        if (namer) {
            command->setNamer(std::move(namer));
            refreshUndoRedoTexts();
        }
    }
    emit sceneModified();
    return item;
}

WysiwygComponent *WysiwygScene::addNewComponent(const QString &className, const QString &text)
{
    if (m_insertionPoint.x() == -1)
        m_insertionPoint = QPointF(50, 50);
    m_insertionPoint += QPointF(10, 10);
    const int z = maxZ() + 4;

    action_unselectAllComponents();
    std::unique_ptr<WysiwygComponentData> data = XmlMapping::createInstanceOf<WysiwygComponentData>(className);
    if (!data) {
        ModalSeam::message(m_view, ModalQuestion::Information, QString(),
                           tr("%1 doesn't exists !").arg(className), ModalQuestion::Ok, ModalQuestion::Ok,
                           QStringLiteral("WysiwygScene"));
        return nullptr;
    }
    // Made first where the view starts, then placed: a kind gives its new
    // component its first size (a form, an album) only as it is made.
    const QRectF shown = shownPartOfPage(*this);
    const QPoint start(roundHalfUpToInt(shown.left()), roundHalfUpToInt(shown.top()));
    data->geometry().z = z;
    WysiwygComponent *item = addComponentFromData(data.get(), text.isEmpty() ? tr("add New element") : text,
                                                  &start, true);
    if (item && item->componentData()) {
        // The first free place in the part of the page shown, or the
        // nearest one out of it; never on another component. The undo step
        // records the component where it ends.
        QList<QRectF> taken;
        for (const WysiwygComponent *other : componentItems())
            if (other != item && other->isVisible())
                taken.append(other->mapRectToScene(other->boxRect()));
        const QRectF box = item->mapRectToScene(item->boxRect());
        const QPointF spot = FreeSpot::place(pageRect(), shown, box.size(), taken);
        WysiwygGeometry geometry = item->componentData()->geometry();
        geometry.pos += (spot - box.topLeft()).toPoint();
        item->setGeometry(geometry);
        // A place below the page's content makes the page longer: the view
        // must reach it, as it does when the page is next opened.
        const QRectF placed = item->mapRectToScene(item->boxRect());
        const QRectF needed = placed.adjusted(0, 0, 10, 10);
        if (!sceneRect().contains(needed))
            setSceneRect(sceneRect().united(needed));
        item->setSelected(true);
        // The view scrolls to the component's top left: for one larger than
        // the view, showing its whole box would scroll to its bottom right.
        if (m_view && m_view->viewport()) {
            const QSizeF room = m_view->mapToScene(m_view->viewport()->rect()).boundingRect().size()
                                - QSizeF(100, 100);
            m_view->ensureVisible(QRectF(placed.topLeft(), placed.size().boundedTo(room.expandedTo(QSizeF(1, 1)))),
                                  50, 50);
        }
    }
    return item;
}

void WysiwygScene::removeComponents(const QStringList &keys)
{
    m_selectionBlocked = true;
    m_undoStack.push(new WysiwygRemoveCommand(this, keys));
    m_selectionBlocked = false;
    emit sceneModified();
}

void WysiwygScene::action_removeSelectedComponents()
{
    const QList<WysiwygComponent *> selected = selectedComponents();
    if (selected.isEmpty())
        return;
    QStringList keys;
    for (const WysiwygComponent *item : selected)
        keys.append(item->uid());
    removeComponents(keys);
    selectionChange(true);
}

void WysiwygScene::removeComponentItem(WysiwygComponent *item)
{
    if (!item)
        return;
    const QString key = item->uid();
    item->hideHandlesAndButtons();
    item->setSelected(false);
    removeItem(item);
    m_components.remove(key);
    m_keyHints.clear();
}

void WysiwygScene::restoreComponentData(const QString &key, const QString &dump, const QString &current)
{
    if (WysiwygComponent *item = componentItem(key))
        item->applyDataDump(dump, current);
}

void WysiwygScene::setComponentGeometry(const QString &key, const WysiwygGeometry &geometry)
{
    if (WysiwygComponent *item = componentItem(key))
        item->setGeometry(geometry);
}

void WysiwygScene::restoreComponentState(const QString &key, const WysiwygDataState &state,
                                         const WysiwygDataState &before)
{
    if (WysiwygComponent *item = componentItem(key))
        item->applyDataState(state, before);
}

void WysiwygScene::markSaved()
{
    // The stack merges no command into the one at its clean index.
    m_undoStack.setClean();
}

void WysiwygScene::pushPropertiesChanged(const QList<WysiwygComponent *> &items, const QStringList &newDumps)
{
    QList<WysiwygDataState> states;
    for (const QString &dump : newDumps)
        states.append(WysiwygDataState::fromDump(dump));
    pushPropertiesChanged(items, states);
}

void WysiwygScene::pushPropertiesChanged(const QList<WysiwygComponent *> &items,
                                         const QList<WysiwygDataState> &newStates)
{
    QStringList keys;
    for (const WysiwygComponent *item : items)
        keys.append(item->uid());
    m_undoStack.push(new WysiwygPropertyChangedCommand(this, keys, newStates));
    emit sceneModified();
}

void WysiwygScene::pushGeometryChanged(const QList<WysiwygComponent *> &items, const QString &operation,
                                       const QList<WysiwygGeometry> &geometries, bool refresh)
{
    if (items.size() != geometries.size())
        return;
    if (items.size() == 1) {
        const WysiwygComponentData *data = items.first()->componentData();
        if (data && data->geometry() == geometries.first())
            return;
    }
    QStringList keys;
    for (const WysiwygComponent *item : items)
        keys.append(item->uid());
    // Sizes before the command, to tell which backgrounds need rendering.
    QList<QSize> previousSizes;
    for (const WysiwygComponent *item : items)
        previousSizes.append(item->geometry().size);
    // The step on top takes this change when the stack merges them (never
    // across the point where the page was saved).
    const WysiwygGeometryCommand *top = nullptr;
    if (m_undoStack.index() > 0 && m_undoStack.index() != m_undoStack.cleanIndex()
        && m_undoStack.index() == m_undoStack.count()) {
        const QUndoCommand *last = m_undoStack.command(m_undoStack.index() - 1);
        if (last && last->id() == WysiwygGeometryCommand::Id) {
            const auto *geometry = static_cast<const WysiwygGeometryCommand *>(last);
            if (geometry->takesChangeOf(operation, keys))
                top = geometry;
        }
    }
    m_undoStack.push(new WysiwygGeometryCommand(this, keys, operation, geometries, top));
    if (!items.isEmpty())
        emitSingleSelectionGeometry(items.first());
    if (refresh) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            WysiwygComponent *item = items.at(i);
            item->placeHandlesAndButtons();
            if (previousSizes.at(i) != geometries.at(i).size && item->module())
                item->module()->updateBackground();
        }
    }
    emit sceneModified();
}

void WysiwygScene::pushMove(const QList<WysiwygComponent *> &items, const QList<WysiwygGeometry> &geometries,
                            bool refresh)
{
    pushGeometryChanged(items, QStringLiteral("move"), geometries, refresh);
}

void WysiwygScene::pushResize(WysiwygComponent *item, const WysiwygGeometry &geometry, bool refresh)
{
    pushGeometryChanged({ item }, QStringLiteral("resize"), { geometry }, refresh);
}

QList<WysiwygComponent *> WysiwygScene::selectedComponentsInAnyOrder() const
{
    QList<WysiwygComponent *> result;
    const QList<QGraphicsItem *> selected = selectedItems();
    for (QGraphicsItem *item : selected) {
        if (item->type() != WysiwygComponent::Type)
            continue;
        auto *component = static_cast<WysiwygComponent *>(item);
        if (component->isEditable())
            result.append(component);
    }
    return result;
}

QList<WysiwygComponent *> WysiwygScene::selectedComponents() const
{
    QList<WysiwygComponent *> result = selectedComponentsInAnyOrder();
    // The graphics library lists the selection in no stable order; commands,
    // dumps and the clipboard want the same order every time.
    std::stable_sort(result.begin(), result.end(), [](const WysiwygComponent *a, const WysiwygComponent *b) {
        return a->uid() < b->uid();
    });
    return result;
}

QRectF WysiwygScene::selectionBoundingRect() const
{
    // A union: the order of the items does not matter, and sorting a whole
    // page's selection at each selection change would.
    QRectF united;
    for (const WysiwygComponent *item : selectedComponentsInAnyOrder())
        united = united.united(item->mapRectToScene(item->boxRect()));
    return united.normalized();
}

void WysiwygScene::leaveEditModeAll()
{
    for (WysiwygComponent *item : selectedComponents()) {
        if (item->isInEditMode())
            item->setEditMode(false);
    }
}

QGraphicsItem *WysiwygScene::grabbedComponent() const
{
    QGraphicsItem *grabber = mouseGrabberItem();
    if (grabber && grabber->parentItem())
        return grabber->parentItem();
    return grabber;
}

QRectF WysiwygScene::pageRect() const
{
    const QRectF r = sceneRect();
    return QRectF(r.x() + 10, r.y(), r.width() - 20, r.height() - 10);
}

void WysiwygScene::showToolTip(const QString &text)
{
    m_lastToolTip = text;
    QToolTip::showText(QCursor::pos(), text);
}

void WysiwygScene::emitSingleSelectionGeometry(WysiwygComponent *item)
{
    if (!item || item->type() != WysiwygComponent::Type || !item->isEditable())
        return;
    const WysiwygGeometry &g = item->geometry();
    emit geometryOfSingleSelectionChanged(QRect(g.pos, g.size), g.rot, g.kp_ratio);
}

QRectF WysiwygScene::geometriesBoundingRect(const QList<WysiwygGeometry> &geometries) const
{
    QRectF united;
    for (const WysiwygGeometry &g : geometries) {
        const QRectF box = rotatedBoundingRect(g.size, g.rot);
        united = united.united(QRectF(QPointF(g.pos), box.size()));
    }
    return united;
}

void WysiwygScene::setActionEnabled(const QString &name, bool on)
{
    if (QAction *action = m_editActions.value(name))
        action->setEnabled(on);
}

void WysiwygScene::addActionTo(QWidget *widget, const QString &name)
{
    if (QAction *action = m_editActions.value(name); action && widget)
        widget->addAction(action);
}

void WysiwygScene::clearComponents()
{
    // A step still adding components ends with those it added: they go
    // with the rest, and the step closes on the undo stack.
    const bool wasAdding = m_adding;
    m_queuedDuplicates = 0;
    if (m_adding) {
        m_additionTimer.stop();
        m_adding = false;
        // A page being shown still holds what was not shown: nothing is lost.
        m_showComponent = nullptr;
        m_showCount = 0;
        m_shown = nullptr;
        m_additions.clear();
        m_addedKeys.clear();
        m_nextAddition = 0;
        m_redoneStep = nullptr;
        if (m_additionStep) {
            m_undoStack.push(m_additionStep.release());
            m_undoStack.endMacro();
        }
    }
    const bool hadSelection = !selectedItems().isEmpty();
    m_selectionBlocked = true;
    clearSelection();
    setFocusItem(nullptr);
    const QList<WysiwygComponent *> items = m_components.values();
    m_components.clear();
    m_keyHints.clear();
    for (WysiwygComponent *item : items) {
        removeItem(item);
        delete item;
    }
    // Whatever else the scene holds (tags and the like) goes too.
    const QList<QGraphicsItem *> rest = this->items();
    for (QGraphicsItem *item : rest) {
        if (!item->parentItem() && item->scene() == this) {
            removeItem(item);
            delete item;
        }
    }
    m_selectionBlocked = false;
    m_selectionRect = QRectF();
    // The inspector and the actions learn that nothing is selected any more
    // (the components it showed are gone); the focus stays where it is.
    if (hadSelection || wasAdding)
        updateActions();
    if (hadSelection)
        emit selectionChanged({}, true);
}

void WysiwygScene::selectionChange(bool send_signal_to_inspector)
{
    if (m_selectionBlocked)
        return;
    m_selectionRect = selectionBoundingRect();
    const QList<WysiwygComponent *> selected = selectedComponents();
    updateActions();
    for (WysiwygComponent *item : selected)
        item->setSelectionOffset(item->mapRectToScene(item->boxRect()).topLeft() - m_selectionRect.topLeft());
    // A component restacks itself as its selection changes; a full page is
    // not walked for a click.
    for (WysiwygComponent *item : selected)
        item->updateZValue();
    const bool several = selected.size() > 1;
    for (WysiwygComponent *item : selected) {
        item->setInMultipleSelection(several);
        if (several)
            item->setEditMode(false);
    }
    for (WysiwygComponent *item : selected) {
        if (several)
            item->hideHandlesAndButtons();
        else
            item->placeHandlesAndButtons();
        // Drawn again for its new state; its bounds do not depend on the
        // selection, and telling the scene's index they may have changed
        // cost more than the rest of a whole page's selection change.
        item->update();
    }
    emit selectionChanged(selected, send_signal_to_inspector);
    if (selected.size() == 1)
        emitSingleSelectionGeometry(selected.first());
    if (const WysiwygView *v = wysiwygView(); v && v->hasInspector() && !v->isInspectorClosedByUser())
        showInspector();
    if (!(selected.size() == 1 && selected.first()->isInEditMode()) && m_view)
        m_view->setFocus(Qt::OtherFocusReason);
}

void WysiwygScene::action_selectAllComponents()
{
    m_selectionBlocked = true;
    for (WysiwygComponent *item : std::as_const(m_components)) {
        if (item->isEditable())
            item->setSelected(true);
    }
    m_selectionBlocked = false;
    selectionChange(true);
}

void WysiwygScene::action_unselectAllComponents()
{
    clearSelection();
}

void WysiwygScene::showInspector()
{
    emit inspector_required();
}

QString WysiwygScene::showCommandText(const QString &text) const
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at >= 0 ? text.left(at) : text;
}

void WysiwygScene::refreshUndoActionMenuText(const QString &)
{
    WysiwygUndoCommand::renameSteps(m_undoStack);
    if (m_undoAction) {
        m_undoAction->setText(tr("Undo") + QStringLiteral(" %1")
                                  .arg(showCommandText(m_undoStack.undoText())));
    }
    refreshUndoActionMenu();
}

void WysiwygScene::refreshRedoActionMenuText(const QString &)
{
    WysiwygUndoCommand::renameSteps(m_undoStack);
    if (m_redoAction) {
        m_redoAction->setText(tr("Redo") + QStringLiteral(" %1")
                                  .arg(showCommandText(m_undoStack.redoText())));
    }
    refreshUndoActionMenu();
}

void WysiwygScene::refreshUndoActionMenu()
{
    // While a step still adds its components, Undo completes it and takes
    // it back (see connectEditAction): it is offered.
    if (m_undoAction)
        m_undoAction->setEnabled(m_undoStack.canUndo() || m_adding);
    if (m_redoAction)
        m_redoAction->setEnabled(m_undoStack.canRedo());
}

void WysiwygScene::refreshUndoRedoTexts()
{
    refreshUndoActionMenuText();
    refreshRedoActionMenuText();
}

void WysiwygScene::undo()
{
    if (QvEventFilter::instance()->isRegisteredForFocusWidget(
            QEvent::ShortcutOverride, QVariant::fromValue(QKeySequence(QKeySequence::Undo))))
        return;
    if (!m_undoStack.canUndo())
        return;
    action_unselectAllComponents();
    m_undoStack.undo();
    emit sceneModified();
}

void WysiwygScene::redo()
{
    if (QvEventFilter::instance()->isRegisteredForFocusWidget(
            QEvent::ShortcutOverride, QVariant::fromValue(QKeySequence(QKeySequence::Redo))))
        return;
    if (!m_undoStack.canRedo())
        return;
    action_unselectAllComponents();
    m_undoStack.redo();
    emit sceneModified();
}

void WysiwygScene::indexUndoChanged(const QModelIndex &)
{
    action_unselectAllComponents();
}

void WysiwygScene::ensureCurrentItemVisible()
{
    QGraphicsItem *grabbed = grabbedComponent();
    if (!grabbed || grabbed->type() != WysiwygComponent::Type)
        return;
    auto *component = static_cast<WysiwygComponent *>(grabbed);
    if (!component->isEditable())
        return;
    component->ensureVisible(QRectF(roundHalfUpToInt(m_lastMousePosition.x()),
                                    roundHalfUpToInt(m_lastMousePosition.y()), 10, 10),
                             3, 3);
}

bool WysiwygScene::event(QEvent *event)
{
    if (m_adding) {
        switch (event->type()) {
        case QEvent::GraphicsSceneMouseRelease:
            // A drag begun before the step still ends where the user lets
            // go: the step is completed first.
            if (mouseGrabberItem())
                finishAddingComponents();
            else
                return true;
            break;
        case QEvent::GraphicsSceneMousePress:
        case QEvent::GraphicsSceneMouseDoubleClick:
        case QEvent::GraphicsSceneMouseMove:
        case QEvent::GraphicsSceneContextMenu:
        case QEvent::GraphicsSceneDragEnter:
        case QEvent::GraphicsSceneDragMove:
        case QEvent::GraphicsSceneDrop:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // Nothing is edited while the components of a step are still
            // being added: the input is refused, not kept for later. It is
            // taken, so the view starts no rubber band of its own.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QGraphicsScene::event(event);
}

#include "moc_WysiwygScene.cpp"
