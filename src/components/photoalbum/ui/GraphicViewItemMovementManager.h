#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class GraphicViewItemMovementManager;
class GraphicViewItemResizeFrame;
class QGraphicsItem;
class QGraphicsScene;

// Moves and resizes the items of one graphics scene the way the custom layout
// editor wants: a dragged item snaps to a magnetic grid and never leaves the
// area; the selected item is raised and surrounded by the single resize frame.
//
// An item takes part by holding a GraphicViewItemInfo and forwarding its
// selection and position changes to the manager (itemSelectionChanged,
// constrainPosition). Everything runs in the interface thread.

// What the manager knows of one item: its size limits (the limits apply to
// the frame's box, handle bands included) and the z value it had before it
// was raised.
struct GraphicViewItemInfo
{
    GraphicViewItemInfo(GraphicViewItemMovementManager *manager, QGraphicsItem *item);

    GraphicViewItemMovementManager *manager() const { return m_manager; }

    QSize minimumSize{50, 50};
    // Used only when both values are 0 or more.
    QSize maximumSize{-1, -1};
    int savedZ = 0;
    QGraphicsItem *item = nullptr;

private:
    GraphicViewItemMovementManager *m_manager = nullptr;
};

class GraphicViewItemMovementManager : public QObject
{
    Q_OBJECT
public:
    // The frame becomes an item of the scene; the scene is the manager's parent.
    explicit GraphicViewItemMovementManager(QGraphicsScene *scene);

    // The grid is off when either step is negative; the horizontal step snaps
    // both axes.
    void setGridStep(const QSize &step) { m_gridStep = step; }
    QSize gridStep() const { return m_gridStep; }
    int sensitivity() const { return m_sensitivity; }

    // Detaches the frame; the scene gets a 25-pixel margin around the area.
    void setArea(const QRect &area);
    QRect area() const { return m_area; }

    QGraphicsScene *scene() const { return m_scene; }
    GraphicViewItemResizeFrame *frame() const { return m_frame; }

    // Raises a selected item above the others and moves the frame to it;
    // lowers a deselected one back and detaches the frame.
    void itemSelectionChanged(GraphicViewItemInfo *info, bool selected);

    // Corrects a proposed position in place (grid, then area) and returns
    // the item's box there.
    QRect constrainPosition(QGraphicsItem *item, QPoint &position);

    // The grid correction of one coordinate for an item of the given extent.
    static int snapCoordinate(int coordinate, int extent, int step, int sensitivity);

private:
    QGraphicsScene *m_scene = nullptr;
    QRect m_area{0, 0, -1, -1};
    GraphicViewItemResizeFrame *m_frame = nullptr;
    QSize m_gridStep{10, 10};
    int m_sensitivity = 5;
};
