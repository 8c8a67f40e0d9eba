#pragma once

#include "model/component/WysiwygGeometry.h"
#include "wysiwyg/canvas/WysiwygComponent.h"

#include <QAction>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QKeySequence>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <vector>

class QActionGroup;

class QMenu;
class QMimeData;

class WysiwygAdditionsCommand;
class WysiwygComponentData;
class WysiwygView;

// The page canvas. It holds the component items by key, owns the page's undo
// stack and turns every operation on components (add, remove, move, resize,
// turn, property change, alignment, stacking, cut, copy, paste, duplicate)
// into undo commands; it arbitrates the standard edit keys between in-place
// editing, the inspector, focused text fields and the canvas, tells the view
// what is selected, draws the grid and the page outline, and keeps the cursor
// pictures of the handles.
//
// Alignment, stacking and rotation live in WysiwygSceneArrange.cpp, the
// mouse, keys, edit actions and snapshot in WysiwygSceneInput.cpp, the grid in
// WysiwygSceneGrid.cpp and the clipboard in WysiwygSceneClipboard.cpp.
class WysiwygScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit WysiwygScene(QObject *parent = nullptr);
    ~WysiwygScene() override;

    // A component key names a component inside one scene.
    virtual WysiwygComponent *addNewComponent(const QString &className, const QString &text = QString());
    virtual bool updateActions();
    virtual void attachComponentData(WysiwygComponentData *data);
    virtual void dropMimeData(QGraphicsSceneDragDropEvent *event);

    QGraphicsView *view() const { return m_view; }
    void setView(QGraphicsView *view) { m_view = view; }
    WysiwygView *wysiwygView() const;
    void setSkinPath(const QString &path);
    QString skinPath() const { return m_skinPath; }
    QCursor moveCursor() const { return m_moveCursor; }
    QPixmap rotationCursorPixmap(int index) const;
    QPixmap resizeCursorPixmap(int index) const;
    QUndoStack *undoStack() { return &m_undoStack; }
    // The page was saved as it stands: the next change starts a step of its
    // own, never merged into one the save wrote.
    void markSaved();

    WysiwygComponent *componentItem(const QString &key) const;
    QList<WysiwygComponent *> componentItems() const { return m_components.values(); }
    QString uniqueKey(const QString &prefix) const;
    QString createComponent(const QString &className, const QString &dump, bool editable,
                            const QString &key, bool fromCache);
    // The same from data in memory, which the component takes. lookSource:
    // the key of the component this one duplicates, whose pictures it takes
    // where they show the same look (see WysiwygModuleGeneric::lookSource).
    QString createComponent(std::unique_ptr<WysiwygComponentData> data, bool editable, const QString &key,
                            bool fromCache, const QString &lookSource = QString());
    WysiwygComponent *addComponentFromData(WysiwygComponentData *data, const QString &text,
                                           const QPoint *position, bool fromCache);
    void removeComponents(const QStringList &keys);
    // Takes the item out of the scene and the table; the caller deletes it.
    void removeComponentItem(WysiwygComponent *item);
    // current: the component's dump as it stands, when the caller has it.
    void restoreComponentData(const QString &key, const QString &dump, const QString &current = QString());
    void setComponentGeometry(const QString &key, const WysiwygGeometry &geometry);
    // The same with the new state of each component (before: its state as
    // it stands, when the caller has it).
    void restoreComponentState(const QString &key, const WysiwygDataState &state,
                               const WysiwygDataState &before = WysiwygDataState());
    void pushPropertiesChanged(const QList<WysiwygComponent *> &items, const QStringList &newDumps);
    // The new states of the components, one per item (their working copies,
    // kept in memory where the kind allows).
    void pushPropertiesChanged(const QList<WysiwygComponent *> &items, const QList<WysiwygDataState> &newStates);
    void pushGeometryChanged(const QList<WysiwygComponent *> &items, const QString &operation,
                             const QList<WysiwygGeometry> &geometries, bool refresh);
    void pushMove(const QList<WysiwygComponent *> &items, const QList<WysiwygGeometry> &geometries,
                  bool refresh);
    void pushResize(WysiwygComponent *item, const WysiwygGeometry &geometry, bool refresh);

    QList<WysiwygComponent *> selectedComponents() const;
    // The same unsorted, for what each step of a drag visits once and in no
    // particular order.
    QList<WysiwygComponent *> selectedComponentsInAnyOrder() const;
    int selectedCount() const { return int(selectedComponents().size()); }
    QRectF selectionBoundingRect() const;
    QRectF selectionRect() const { return m_selectionRect; }
    void leaveEditModeAll();
    QGraphicsItem *grabbedComponent() const;
    QRectF pageRect() const;
    void resetInsertionPoint() { m_insertionPoint = QPointF(-1, -1); }
    QPointF insertionPoint() const { return m_insertionPoint; }
    void showToolTip(const QString &text);
    void emitSingleSelectionGeometry(WysiwygComponent *item);
    void moveSelectionTo(int x, int y);
    void moveSelectionBy(const QPointF &offset);
    QPixmap renderSnapshot(const QSize &size, bool withBackground);
    QRectF geometriesBoundingRect(const QList<WysiwygGeometry> &geometries) const;
    void setActionEnabled(const QString &name, bool on);
    void addActionTo(QWidget *widget, const QString &name);
    QAction *editAction(const QString &name) const { return m_editActions.value(name); }
    bool populateContextMenu(QMenu *menu);
    void clearComponents();
    void refreshUndoRedoTexts();
    bool isSelectionBlocked() const { return m_selectionBlocked; }

    int minZ() const;
    int maxZ() const;
    void refreshZ(bool renumber);
    // Numbers the stacking of these components afresh (0, 4, 8 ...) by
    // rising stored value; equal values keep the order of the list (a page's
    // own list, which is how the page stacks them).
    static void renumberStacking(QList<WysiwygComponent *> items);
    void moveSelectionZ(int delta);
    // Order of stacked components: rising stored stacking value.
    static bool componentZLess(const WysiwygComponent *a, const WysiwygComponent *b);

    void pasteComponents(const QString &text, const QMimeData *mimeData, const QString &key,
                         const QString &pathResources, const QString &keyPage);
    // Adds pasted (or duplicated) components as one undo step, above
    // everything, and selects them. Many are added a batch per turn of the
    // event loop, so the window keeps answering; until the last batch the
    // canvas refuses editing (see isAddingComponents).
    void addPastedComponents(const QString &text, std::vector<std::unique_ptr<WysiwygComponentData>> components);
    // Makes the duplicate of a component (null to leave it out).
    using MakeDuplicate = std::function<std::unique_ptr<WysiwygComponentData>(const WysiwygComponent *)>;
    // Adds duplicates of the items the same way, in their stacking order:
    // each is made by make as its batch is added, so that the first turn
    // does not copy the whole selection, and takes the pictures of its
    // original where they show the same look.
    void addDuplicates(const QString &text, QList<WysiwygComponent *> items, MakeDuplicate make);
    // True while components of one step are still being added a batch at a
    // time: the step is not on the undo stack yet, and the canvas takes no
    // edit, key or click until it is.
    bool isAddingComponents() const { return m_adding; }
    // Adds what is left of such a step at once: what reads or writes the
    // whole page calls it first, and so does every undo step before it
    // changes the page.
    void finishAddingComponents();
    // Gives back the components of a step of many additions that was undone,
    // a batch per turn as the step first added them, the canvas refusing
    // edits until the last batch.
    void redoAdditions(WysiwygAdditionsCommand *step);
    // The step goes (its stack was cleared): what is left of its redo is
    // dropped.
    void forgetRedoneAdditions(const WysiwygAdditionsCommand *step);
    // Components added per batch.
    static constexpr int additionBatchSize = 50;
    // Makes the index-th component of a page being shown.
    using ShowComponent = std::function<void(qsizetype index)>;
    // Shows the count components of a page being opened as a paste adds
    // them, a batch per turn of the event loop, the first batch at once:
    // show makes each, shown is called after the last. Showing a page is no
    // edit: there is no undo step, nothing tells the page modified, and
    // clearComponents() (another page, the site closed) drops what is left,
    // which the page still holds. Until the last batch the canvas refuses
    // edits, and what reads or writes the whole page finishes first, as
    // during a paste (isAddingComponents, finishAddingComponents).
    void showComponents(qsizetype count, ShowComponent show, std::function<void()> shown = {});
    // Offers a standard edit key to in-place editing and to the inspector;
    // true when one of them took it.
    bool offerShortcut(const QKeySequence &keys);

    // Magnetic settings.
    bool gridAttraction() const { return m_gridAttraction; }
    int gridStep() const { return m_gridStep; }
    int attractionSensibility() const { return m_attractionSensibility; }
    bool attractionInterComponents() const { return m_attractionInterComponents; }
    bool isRotateMode() const { return m_rotateMode; }
    QString lastToolTip() const { return m_lastToolTip; }

signals:
    void sceneModified();
    void geometryOfSingleSelectionChanged(const QRect &r, int rot, bool keepRatio);
    void selectionChanged(const QList<WysiwygComponent *> &list, bool init_sheet = true);
    void inspector_required();

public slots:
    void enableGridAttraction(bool b, int grid_step = -1, int sensibility = -1);
    void enableAttractionInterComponents(bool b);
    void undo();
    void redo();
    void ensureCurrentItemVisible();
    void indexUndoChanged(const QModelIndex &index);
    void action_rotateClockwise();
    void action_rotateAnticlockwise();
    void action_toBackZindex();
    void action_toFrontZindex();
    void action_forwardZindex();
    void action_backwardZindex();
    void alignObjects(Qt::AlignmentFlag alignment);
    void action_alignLeft();
    void action_alignCenter();
    void action_alignRight();
    void action_alignTop();
    void action_alignMiddle();
    void action_alignBottom();
    void action_global_selectAll();
    void action_global_unselectAll();
    void action_global_Delete();
    void action_global_Paste();
    void action_global_Copy();
    void action_cutSelection();
    virtual void action_copySelection();
    virtual void action_pasteSelection();
    void action_selectAllComponents();
    void action_removeSelectedComponents();
    void action_unselectAllComponents();
    virtual void action_duplicate();
    void selectionChange(bool send_signal_to_inspector = true);
    void showInspector();

protected slots:
    void refreshUndoActionMenuText(const QString &text = QString());
    void refreshRedoActionMenuText(const QString &text = QString());
    void refreshUndoActionMenu();
    void changeSelectionRotation(int rot_offset);

protected:
    bool event(QEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

    // The text of the action that triggered the running slot, else empty.
    QString triggeringActionText() const;
    // The rotation, stacking and alignment entries, made on first use; a
    // page scene enables them by what the selection allows.
    QActionGroup *rotationActionGroup();
    QActionGroup *stackingActionGroup();
    QActionGroup *alignmentActionGroup();

private:
    void createEditActions();
    void createArrangeActions();
    // Adds the next batch of the step under way, and ends the step after
    // its last one.
    // Opens the undo step of count additions and refuses edits until its
    // last batch is added.
    void beginAdditions(const QString &text, qsizetype count);
    void addNextBatch();
    void endAdditions();
    // Connects an edit entry to its slot; the slot is not run while a step
    // is still adding components.
    void connectEditAction(QAction *action, void (WysiwygScene::*slot)());
    void refreshSelectedHandles();
    WysiwygComponent *editableComponentAt(const QPointF &scenePos) const;
    QString showCommandText(const QString &text) const;

    QUndoStack m_undoStack;
    QPointF m_lastMousePosition;
    QPointF m_insertionPoint{ -1, -1 };
    QRectF m_selectionRect;
    int m_gridStep = 20;
    int m_attractionSensibility = 4;
    bool m_gridAttraction = true;
    bool m_attractionInterComponents = true;
    bool m_selectionBlocked = false;
    QMap<QString, WysiwygComponent *> m_components;
    // Per key prefix, an index below which every key is taken (forgotten
    // whenever a component leaves).
    mutable QHash<QString, qulonglong> m_keyHints;
    QCursor m_moveCursor{ Qt::SizeAllCursor };
    QPixmap m_rotationCursors[8];
    QPixmap m_resizeCursors[8];
    bool m_rotateMode = false;
    QActionGroup *m_rotationActions = nullptr;
    QActionGroup *m_stackingActions = nullptr;
    QActionGroup *m_alignmentActions = nullptr;
    QMenu *m_alignMenu = nullptr;
    QMap<QString, QAction *> m_editActions;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QString m_skinPath;
    QPointer<QGraphicsView> m_view;
    QTimer m_ensureVisibleTimer;
    QString m_lastToolTip;
    // The step adding components a batch at a time: its text, what is left
    // to add from m_nextAddition on, the stacking of the last one added and
    // the keys of those added.
    bool m_adding = false;
    QString m_additionText;
    std::vector<std::unique_ptr<WysiwygComponentData>> m_additions;
    // Or, for duplicates, the keys of their originals and how each is made.
    QStringList m_duplicated;
    MakeDuplicate m_makeDuplicate;
    size_t m_nextAddition = 0;
    int m_additionZ = 0;
    QStringList m_addedKeys;
    QTimer m_additionTimer;
    // Or, for a page being shown, how each component is made, how many
    // there are, and what follows the last.
    ShowComponent m_showComponent;
    qsizetype m_showCount = 0;
    std::function<void()> m_shown;
    // The step that holds the additions as they are made; pushed on the
    // stack with the last one.
    std::unique_ptr<WysiwygAdditionsCommand> m_additionStep;
    // The step being redone a batch at a time (owned by the undo stack,
    // which tells through forgetRedoneAdditions() when it deletes it).
    WysiwygAdditionsCommand *m_redoneStep = nullptr;
    // Inside a batch: the additions' own redos must not finish the step.
    bool m_inBatch = false;
    // Duplicates asked while a step still added its components: made one
    // after the other once it is done, of what is selected then (the
    // copies it made), as if it had ended before. The page's going drops
    // them.
    int m_queuedDuplicates = 0;
    // Makes the next duplicate asked meanwhile, from the event loop (never
    // from inside an undo step that finished the additions).
    void makeQueuedDuplicate();
};
