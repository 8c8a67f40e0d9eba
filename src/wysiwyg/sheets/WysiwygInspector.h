#pragma once

#include <QHash>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QButtonGroup;
class QGraphicsView;
class QHBoxLayout;
class QStackedLayout;
class QTimeLine;
class QToolButton;
class WysiwygComponent;
class WysiwygGeometryDisplay;
class WysiwygInspectorSheet;
class WysiwygModuleGeneric;
class WysiwygScene;

// The floating tool window in which the user edits the selected components
// of a page canvas: a row of sheet buttons above a stack of sheets. On every
// selection change it finds the sheets every selected module names (for
// several components, only those that accept a multi-selection), shows their
// buttons, picks the sheet to show (the one last chosen for that kind of
// component when it applies) and lets the sheets bind to the working copies.
// It fades in and out with the selection, and is never on screen while
// nothing is selected; once the user closes it, it stays closed until the
// view shows it again on request.
//
// A single click tells of the same selection several times (the canvas's
// press, the component's press and release): a selection already shown is
// not set up again unless the sheets are asked to bind anew.
class WysiwygInspector : public QWidget
{
    Q_OBJECT
public:
    WysiwygInspector(QWidget *parent, WysiwygScene *scene);
    ~WysiwygInspector() override;

    // Registers one sheet per class name; a second one of a class is ignored.
    void addSheet(WysiwygInspectorSheet *sheet);
    WysiwygInspectorSheet *sheet(const QString &className) const;
    WysiwygInspectorSheet *currentSheet() const;
    WysiwygInspectorSheet *geometrySheet() const;
    // The sheet that shows the single selection's geometry: the geometry
    // sheet, or else the first sheet able to.
    WysiwygGeometryDisplay *geometryDisplay() const;
    QList<WysiwygInspectorSheet *> sheets() const;
    QToolButton *sheetButton(const QString &className) const;

    // Shows a sheet; selectSheet() also remembers it for the kind of the one
    // selected component.
    void showSheet(WysiwygInspectorSheet *sheet);
    void selectSheet(WysiwygInspectorSheet *sheet);
    // Binds every active sheet again to the selected modules, to show values
    // changed outside the bindings.
    void refreshSheets();
    void deactivateAllSheets();

    void fadeIn();
    void fadeOut(bool immediately);
    // False marks the window closed by the user, true lifts that mark; the
    // view then fades the window in when something is selected.
    void setUserShown(bool shown);
    bool isClosedByUser() const { return m_closedByUser; }
    QPoint lastPosition() const { return m_lastPosition; }
    QList<WysiwygModuleGeneric *> selectedModules() const;
    // How many modules the sheets are bound to, without listing them: a
    // sheet asks it while it binds each of them.
    int selectedModuleCount() const { return int(m_selectedModules.size()); }

public slots:
    void setOpacityValue(int percent);
    void slot_selectionChanged(const QList<WysiwygComponent *> &components, bool init);
    void slot_selectionChanged(const QList<WysiwygComponent *> &components);
    void geometryChanged(const QRect &rect, int rotation, bool keepRatio);
    void buttonSheetClicked(QWidget *sheet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Drops every sheet's bindings and the module list: nothing may reach the
    // working copies of components that may be gone.
    void releaseSelection();
    // Whether these components, in these modes, are the selection shown.
    bool internal_isShownSelection(const QList<WysiwygComponent *> &components) const;
    void initialiseSheet(WysiwygInspectorSheet *sheet);
    // The width the title bar needs to show the window's title whole, with
    // room for the window manager's buttons: the window is narrow, and a
    // title such as "Dynamic menu properties" would otherwise be cut short.
    // Where the window first shows over the canvas (its top left).
    QPoint firstPlaceOver(const QGraphicsView *canvas) const;
    int widthForTitle() const;
    // Resizes the window; a wider one grows to the left, so a window placed
    // against the canvas's right edge stays inside the canvas.
    void internal_resizeKeepingRightEdge(int width, int height);

    bool m_closedByUser = false;
    // Given its place beside the canvas at its first appearance.
    bool m_placed = false;
    QPoint m_lastPosition;
    QList<QPointer<WysiwygModuleGeneric>> m_selectedModules;
    QList<WysiwygInspectorSheet *> m_sheets;
    QMap<QString, WysiwygInspectorSheet *> m_sheetsByName;
    QButtonGroup *m_buttonGroup;
    QPointer<QHBoxLayout> m_buttonRow;
    QHash<QString, QToolButton *> m_buttonsByName;
    QPointer<QStackedLayout> m_stack;
    QTimeLine *m_fade;
    QPointer<WysiwygScene> m_scene;
    // The window that was active when this one came up on its own: where
    // the activation goes back should the platform activate this window all
    // the same, until the mouse enters it or it hides.
    QPointer<QWidget> m_giveActivationBackTo;
    QHash<QString, QString> m_rememberedSheets;
    // The selection shown: each component's module and whether it was being
    // edited in place (which adds sheets).
    struct ShownComponent
    {
        QPointer<WysiwygModuleGeneric> module;
        bool editing = false;
    };
    QList<ShownComponent> m_shownSelection;
};
