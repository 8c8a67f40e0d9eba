#pragma once

#include "model/component/WysiwygDataState.h"
#include "model/component/WysiwygGeometry.h"

#include <QGraphicsRectItem>
#include <QList>
#include <QPolygonF>
#include <QTransform>

#include <memory>

class QMimeData;
class WysiwygComponentData;
class WysiwygModuleGeneric;
class WysiwygScene;
class WysiwygSelectionFrame;

// The graphics item that shows one component on the page canvas. It owns the
// module behind it (the module owns the component's data), keeps its own copy
// of the component's geometry, lets the module paint in unturned coordinates,
// draws the hover and selection frames and carries the mouse interaction:
// selection, moves with a start threshold, attraction to other components and
// to the grid, the selection kept inside the page, Shift-click cycling through
// stacked components. Master-page components are shown but never edited.
//
// Handles and hover buttons are items of the scene, not children: the item
// shows and hides them; the scene deletes them with its items.
class WysiwygComponent : public QGraphicsRectItem
{
public:
    enum { Type = QGraphicsItem::UserType + 1 };

    // An item in the scene (when one is given), without module yet.
    explicit WysiwygComponent(WysiwygScene *scene);
    // An item outside any scene that takes the module at once.
    WysiwygComponent(std::unique_ptr<WysiwygModuleGeneric> module, bool editable,
                     QGraphicsItem *parent = nullptr);
    ~WysiwygComponent() override;

    int type() const override { return Type; }

    void setUid(const QString &key);
    // Kept in the item itself: sorting and looking up a page's selection
    // asks for it many times.
    const QString &uid() const { return m_uid; }

    // Binds the item to the module; fromCache reaches the module's reload.
    void setModule(std::unique_ptr<WysiwygModuleGeneric> module, bool editable, bool fromCache);
    WysiwygModuleGeneric *module() const { return m_module.get(); }
    WysiwygComponentData *componentData() const;
    WysiwygScene *wysiwygScene() const;

    // Applies a geometry to the item and to the data.
    void setGeometry(const WysiwygGeometry &geometry);
    const WysiwygGeometry &geometry() const { return m_geometry; }
    // Reloads the data from a dump (undo of a property change). current:
    // the data's dump as it stands when the caller has just taken it, so that
    // it is not written out once more; empty: taken here.
    void applyDataDump(const QString &xml, const QString &current = QString());
    // The same from a kept state, taken in memory where the kind can; before:
    // the data's state as it stands, when the caller has it. The module is
    // given the previous dump only when it reads it.
    void applyDataState(const WysiwygDataState &state, const WysiwygDataState &before = WysiwygDataState());
    // Gives the data back a state an undo step recorded, byte for byte:
    // nothing is derived from the size again and stored over it.
    void restoreRecordedState(const WysiwygDataState &state);
    bool keepRatio() const { return m_geometry.kp_ratio; }
    void setKeepRatio(bool on) { m_geometry.kp_ratio = on; }
    // The component's stacking value (its geometry's z).
    int stackingValue() const { return m_geometry.z; }
    // Gives item and data a new stacking value without anything else.
    void setStackingValue(int z);
    void updatePolygon();
    const QPolygonF &polygon() const { return m_polygon; }
    const QTransform &matrix() const { return m_matrix; }
    QRectF boxRect() const;
    QRectF rotatedBoundingRect(int angle) const;
    // The geometry that fits the size to the reference ratio with the anchor
    // of the handle (-1: the pressed one, none pressed: the top-left corner
    // stays); a default geometry when the ratio is not kept.
    WysiwygGeometry keepRatioGeometry(int handleIndex) const;
    void applyKeepRatio(int handleIndex);
    // Announces a geometry change and repaints the whole item.
    void refreshGeometry();
    void repaintAll() { refreshGeometry(); }
    void updateZValue();
    QSize minimumSize() const { return QSize(m_minWidth, m_minHeight); }
    // The lower bound of interactive resizing; a module raises it when its
    // content needs room (reset to 1 x 1 when the item takes a module).
    void setMinimumSize(const QSize &size)
    {
        m_minWidth = size.width();
        m_minHeight = size.height();
    }

    bool isEditable() const { return m_editable; }
    bool isInEditMode() const { return m_editMode; }
    bool isMoving() const { return m_moved; }
    bool isResizing() const { return m_resizing; }
    void setResizing(bool on) { m_resizing = on; }
    bool isInMultipleSelection() const { return isSelected() && m_inMultipleSelection; }
    bool isSelectedAlone() const { return isSelected() && !m_inMultipleSelection; }
    void setInMultipleSelection(bool on) { m_inMultipleSelection = on; }
    void setSelectionOffset(const QPointF &offset) { m_selectionOffset = offset; }
    QPointF selectionOffset() const { return m_selectionOffset; }
    bool acceptsMimeData(const QMimeData *data) const;
    int pressedHandleIndex() const;
    const QList<WysiwygSelectionFrame *> &handles() const { return m_handles; }
    const QList<QGraphicsItem *> &buttons() const { return m_buttons; }

    void setEditMode(bool on);
    void placeHandlesAndButtons();
    void hideHandlesAndButtons();
    void hideCanvasButtons();
    void updateHandlesRotationMode();
    void clearHandlesRotationMode();
    // Draws the component; the page snapshot leaves the frames out.
    void paintItem(QPainter *painter, bool withDecorations);

    // Dragging: every component records where it stands, the pressed one
    // alone becomes movable.
    void prepareMove();
    // The position a drag proposes, after the threshold, the attraction, the
    // grid and the page bounds; the other selected components follow.
    QPointF constrainMove(QPointF p);
    QList<WysiwygComponent *> attractionCandidates(const QPointF &p) const;
    int attract(const QList<WysiwygComponent *> &candidates, const QPointF &p, QPointF &offset,
                const QList<int> &sides) const;
    int edgeDistance(const WysiwygComponent *other, const QPointF &p, int side) const;
    void setPressPosition(const QPointF &p) { m_pressPosition = p; }
    QPointF pressPosition() const { return m_pressPosition; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    void dragMoveEvent(QGraphicsSceneDragDropEvent *event) override;
    void dropEvent(QGraphicsSceneDragDropEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Where the column of hover buttons starts (scene point of its top left).
    QPointF buttonColumnPlace() const;
    void applyGeometryToItem();
    void applyState(const WysiwygDataState &state, const WysiwygDataState &before, bool recorded);
    bool isGrabbedComponent() const;

    int m_minWidth = -1;
    int m_minHeight = -1;
    WysiwygGeometry m_geometry;
    std::unique_ptr<WysiwygModuleGeneric> m_module;
    QPointF m_pressPosition;
    QPointF m_selectionOffset;
    QString m_uid;
    bool m_moved = false;
    bool m_resizing = false;
    bool m_cycled = false;
    bool m_movePending = false;
    bool m_inMultipleSelection = false;
    QTransform m_matrix;
    QPolygonF m_polygon;
    QList<WysiwygSelectionFrame *> m_handles;
    QList<QGraphicsItem *> m_buttons;
    bool m_editMode = false;
    bool m_hovered = false;
    bool m_editable = true;
};
