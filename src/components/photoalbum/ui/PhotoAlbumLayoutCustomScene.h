#pragma once

#include "components/photoalbum/PhotoAlbumLayoutZone.h"
#include "components/photoalbum/ui/GraphicViewItemMovementManager.h"
#include "components/photoalbum/ui/PhotoAlbumZoneCapture.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <array>

class PhotoAlbumDesign;
class PhotoAlbumLayoutSettings;

// One zone of the custom layout editor (selector, preview or text, in item
// data 0), drawn with a live preview in the album's colours. It moves and
// resizes through the scene's movement manager.
class PhotoAlbumLayoutZoneItem : public QGraphicsRectItem
{
public:
    PhotoAlbumLayoutZoneItem(GraphicViewItemMovementManager *manager, PhotoAlbumLayoutSettings *layout,
                             const PhotoAlbumDesign *design);

    GraphicViewItemInfo &movementInfo() { return m_info; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    GraphicViewItemInfo m_info;
    PhotoAlbumLayoutSettings *m_layout;
    const PhotoAlbumDesign *m_design;
};

// The canvas on which the user places the three zones of an album layout:
// the album's area at its real size on a checkerboard, the zones as items
// that move and resize on a magnetic grid without leaving the area. The
// zones are read back as zone texts only when the host asks.
class PhotoAlbumLayoutCustomScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit PhotoAlbumLayoutCustomScene(QObject *parent = nullptr);

    void setup(const QSize &areaSize, PhotoAlbumLayoutSettings *layout, const PhotoAlbumDesign *design);
    void updateZoneVisibility(const PhotoAlbumLayoutSettings &layout);
    // The zone item's box in scene coordinates, whole pixels.
    QRectF zoneGeometry(int index) const;
    PhotoAlbumLayoutZone zoneRectFromItem(int index, bool relative, int align, bool alignX, bool alignY,
                                          bool widthInPixels, bool heightInPixels) const;
    GraphicViewItemMovementManager *movementManager() const { return m_manager; }

    PhotoAlbumLayoutZoneItem *zoneItem(int index) const { return m_items[size_t(index)]; }
    QRect area() const { return m_area; }

private:
    void addZone(int index, const char *kind, const PhotoAlbumLayoutZone &zone, PhotoAlbumLayoutSettings *layout,
                 const PhotoAlbumDesign *design);

    std::array<PhotoAlbumLayoutZone, 3> m_zones;
    std::array<PhotoAlbumLayoutZoneItem *, 3> m_items{};
    QGraphicsRectItem *m_outline = nullptr;
    QRect m_area{0, 0, -1, -1};
    GraphicViewItemMovementManager *m_manager;
};

// The view of the custom layout editor; disabled, it shows only its frame.
class PhotoAlbumLayoutCustomWidget : public QGraphicsView
{
    Q_OBJECT
public:
    explicit PhotoAlbumLayoutCustomWidget(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
