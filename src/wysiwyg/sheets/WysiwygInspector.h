#pragma once

#include <QHash>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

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
// A sheet is made the first time a selection needs it or it is asked for:
// a window that shows a text's sheets never pays for the shop's.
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

    using SheetMaker = std::function<WysiwygInspectorSheet *(QWidget *parent)>;
    // The sheets the window can show, in button order, by class name: each
    // is made when first needed.
    void setSheetMakers(QList<std::pair<QString, SheetMaker>> makers);
    // Registers one sheet per class name; a second one of a class is ignored.
    // Buttons stand in the makers' order, then in the order added.
    void addSheet(WysiwygInspectorSheet *sheet);
    // The sheet of that class, made now if it was not yet.
    WysiwygInspectorSheet *sheet(const QString &className) const;
    WysiwygInspectorSheet *currentSheet() const;
    WysiwygInspectorSheet *geometrySheet() const;
    // The sheet that shows the single selection's geometry: the geometry
    // sheet, or else the first sheet able to.
    WysiwygGeometryDisplay *geometryDisplay() const;
    // Every sheet the window can show (all made now).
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
    // Makes the sheet of that class from its maker, if it has one and was
    // not made yet.
    WysiwygInspectorSheet *internal_makeSheet(const QString &className);
    // Where a sheet of that class stands among the buttons.
    qsizetype internal_rank(const QString &className) const;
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
    QList<std::pair<QString, SheetMaker>> m_makers;
    QList<WysiwygInspectorSheet *> m_sheets; // made, in button order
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
