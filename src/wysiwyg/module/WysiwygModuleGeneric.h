#pragma once

#include <QKeySequence>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QStringList>

#include <memory>

class QGraphicsSceneDragDropEvent;
class QMenu;
class QMimeData;
class QPainter;
class WysiwygCanvasButton;
class WysiwygComponent;
class WysiwygComponentData;

// The object behind a component's canvas item: it owns the component's data
// and a working copy that the inspector sheets edit, paints the content for
// the item and answers the canvas's questions about the component. Component
// kinds derive from TmsrlModuleGeneric, which derives from this class.
class WysiwygModuleGeneric : public QObject
{
    Q_OBJECT
public:
    WysiwygModuleGeneric();
    ~WysiwygModuleGeneric() override;

    // The item that shows the module (not owned); set by the item.
    WysiwygComponent *item() const { return m_item; }
    void setItem(WysiwygComponent *item) { m_item = item; }

    // Takes the data; its working copy is made anew when first asked for.
    void setData(std::unique_ptr<WysiwygComponentData> data);
    WysiwygComponentData *componentData() const { return m_data.get(); }
    // The copy the inspector's sheets edit (none when the data's class is not
    // registered). Made from the data the first time it is asked for, so
    // that components no sheet ever shows (a page opened, a paste) are not
    // copied for nothing.
    WysiwygComponentData *workingCopy() const;
    // The working copy if it was made; never makes one.
    WysiwygComponentData *workingCopyIfMade() const { return m_workingCopy.get(); }
    // The working copy holding the data's values, for a selection to show:
    // made when missing, and compared with the data (and copied again when
    // they differ) only when the data was marked changed since the copy was
    // last brought up to date. A selection of components that did not change
    // thus costs nothing per component but the look at a number.
    WysiwygComponentData *currentWorkingCopy();
    // Said by whatever changes the data other than through the working copy
    // (an undo step, a move, a save naming its files, the module itself).
    void markDataChanged() { ++m_dataRevision; }
    // While the item tells onDataChanged() of a new state: the state before,
    // when it is kept in memory (an undo step's copy); null otherwise. Lets a
    // module compare without reading the previous dump. Set by the item only
    // for the length of that call.
    const WysiwygComponentData *previousState() const { return m_previousState; }
    void setPreviousState(const WysiwygComponentData *state) { m_previousState = state; }
    // While the component is being made as the duplicate of another one on
    // the same canvas: that component's module. A module whose look is the
    // same takes its pictures (implicitly shared) rather than rendering,
    // blurring and loading them again; duplicating a full page would
    // otherwise render every picture of the page once more. Set by the scene
    // only for the length of that making; null otherwise.
    const WysiwygModuleGeneric *lookSource() const { return m_lookSource; }
    void setLookSource(const WysiwygModuleGeneric *source) { m_lookSource = source; }

    // The pixmap of a key, loaded from the file on the first request (scaled
    // into size keeping its ratio unless size is -1 x -1). A file that does
    // not load is kept as a null pixmap and not read again. Shared by every
    // module; emptied when the application is about to quit.
    static QPixmap cachedPixmap(const QString &key, const QString &filePath,
                                const QSize &size = QSize(-1, -1));

    virtual void populateContextMenu(QMenu *menu);
    virtual void releaseCaches();
    // fromCache: render again from what is loaded, rather than reload.
    virtual void reload(bool fromCache);
    // After a change of the data; previous is the data's dump before it
    // (empty for a full refresh).
    virtual void onDataChanged(const QString &previous);
    // After the item was moved, resized or turned (only its geometry
    // changed); previousSize is its size before. By default the same as a
    // change of the data; a module whose content is costly to show again
    // does only what the new place needs.
    virtual void onGeometryChanged(const QSize &previousSize);
    // Whether onDataChanged() reads the previous dump. A module that does not
    // is given an empty one after an edit (previousState() instead), and the
    // whole component is not written out for it at every keystroke.
    virtual bool readsPreviousDump() const { return true; }
    virtual void dropMimeData(QGraphicsSceneDragDropEvent *event);
    virtual bool acceptsMimeData(const QMimeData *data) const;
    // A follow-up of an inspector edit on the working copy; true when the
    // working copy's geometry changed too.
    virtual bool applyPropertyChange(QObject *sender, WysiwygComponentData *data,
                                     WysiwygComponentData *workingCopy);
    virtual void handleShortcut(const QKeySequence &keys);
    // The kind's name as the user reads it (menus, undo texts): the
    // translation of "Component Name" in the module class's context, else the
    // class name.
    virtual QString componentName() const;
    // That translation for a module class; empty when the catalogues have none.
    static QString translatedKindName(const char *moduleClassName);
    virtual void paint(QPainter *painter) = 0;
    virtual void sheetActivated(QWidget *sheet);
    virtual bool canRotate() const { return false; }
    // The item's z value: its stacking value, raised while selected, lowered
    // for a master-page component.
    virtual int displayZValue() const;
    virtual bool canEditInPlace() const { return false; }
    virtual void setEditMode(bool on);
    // The hover buttons shown beside the component while it is selected
    // alone; items of the item's scene, created hidden. None here.
    virtual QList<WysiwygCanvasButton *> createCanvasButtons();
    virtual void prepareRefresh();
    virtual void updateBackground();
    // After the component was given back a recorded state (an undo or redo of
    // a resize): what is shown is rendered again for its size, and nothing
    // is stored, the state holding already what its size made of the data.
    virtual void redrawForRestoredSize() { updateBackground(); }
    virtual QStringList sheetNames() const = 0;
    virtual QStringList editModeSheetNames() const { return {}; }
    virtual QString title() const = 0;
    virtual QSize keepRatioSize(const WysiwygComponentData *data) const;
    virtual int borderWidth(const WysiwygComponentData *data) const;

public slots:
    // Asks the item to announce a geometry change and repaint itself.
    void repaintComponent();
    // Removes the component from its canvas as an undoable step.
    void action_remove();
    // Asks the canvas for the inspector (a tool tip says so when it already
    // shows).
    void action_show_inspector();

private:
    WysiwygComponent *m_item = nullptr;
    std::unique_ptr<WysiwygComponentData> m_data;
    mutable std::unique_ptr<WysiwygComponentData> m_workingCopy;
    // How many times the data was marked changed, and that count when the
    // working copy was last made or compared with the data.
    quint64 m_dataRevision = 0;
    mutable quint64 m_copyRevision = 0;
    const WysiwygComponentData *m_previousState = nullptr;
    const WysiwygModuleGeneric *m_lookSource = nullptr;
};
