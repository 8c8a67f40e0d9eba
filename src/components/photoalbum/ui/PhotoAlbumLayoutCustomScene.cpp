/*
 * Shows the zones of an album layout as boxes that can be moved on a scene, and turns their
 * geometry back into layout zones. setup() removes the previous items and creates an outline and
 * three zones at fixed indexes: 0 selector, 1 preview, 2 text. The zones share one movement
 * manager, which hears of selection changes and can correct a position before it is taken. They
 * paint through the layout and design given to setup() and hold both by pointer, so these must
 * stay alive until the zones are replaced.
 */
#include "components/photoalbum/ui/PhotoAlbumLayoutCustomScene.h"

#include "components/photoalbum/PhotoAlbumDesign.h"
#include "components/photoalbum/PhotoAlbumLayoutSettings.h"
#include "components/photoalbum/ui/GraphicViewItemResizeFrame.h"

#include <QCursor>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace {

// 2.5 becomes 3 and -2.5 becomes -2, where std::round would give -3. Rounding thus behaves the
// same on both sides of zero.
int zoneRounded(qreal value)
{
    // Halves go up, negative ones included.
    return int(std::floor(value + 0.5));
}

} // namespace

PhotoAlbumLayoutZoneItem::PhotoAlbumLayoutZoneItem(GraphicViewItemMovementManager *manager,
                                                   PhotoAlbumLayoutSettings *layout, const PhotoAlbumDesign *design)
    : m_info(manager, this)
    , m_layout(layout)
    , m_design(design)
{
    // The outline is painted inside the box: the bounding rectangle is the box.
    setPen(Qt::NoPen);
    setFlag(ItemIsMovable, true);
    setFlag(ItemIsSelectable, true);
    setFlag(ItemIsFocusable, false);
    // Without this flag Qt does not announce position changes to itemChange(), and the manager
    // could not constrain a move.
    setFlag(ItemSendsGeometryChanges, true);
    setCursor(Qt::SizeAllCursor);
}

QVariant PhotoAlbumLayoutZoneItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Nothing is reported while the item is outside a scene. addZone() places the item before
    // adding it, so its first position is taken as it is.
    if (scene() && change == ItemSelectedHasChanged) {
        m_info.manager()->itemSelectionChanged(&m_info, value.toBool());
        if (value.toBool())
            setCursor(Qt::SizeAllCursor);
    } else if (scene() && change == ItemPositionChange) {
        // The position is cut to whole pixels and offered to the manager for correction; the value
        // returned here is the one the item really takes.
        QPoint position = value.toPointF().toPoint();
        m_info.manager()->constrainPosition(this, position);
        return QPointF(position);
    }
    return QGraphicsRectItem::itemChange(change, value);
}

void PhotoAlbumLayoutZoneItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(Qt::NoBrush);
    const QRectF r = rect();
    const QRect box(zoneRounded(r.x()), zoneRounded(r.y()), zoneRounded(r.width()), zoneRounded(r.height()));
    // The kind is the text addZone() stored under key 0. An unknown kind, or a missing layout or
    // design, ends in the plain grey box.
    const QString kind = data(0).toString();
    // Saved and restored so that pen, brush or clipping set by the layout's painting does not leak
    // into the outline below.
    painter->save();
    if (m_layout && m_design && kind == QLatin1String("selector"))
        m_layout->paintSelector(*painter, *m_design, box);
    else if (m_layout && m_design && kind == QLatin1String("preview"))
        m_layout->paintPreviewZone(*painter, *m_design, box);
    else if (m_layout && m_design && kind == QLatin1String("text"))
        m_layout->paintCommentZone(*painter, *m_design, box);
    else
        painter->fillRect(box, QColor(160, 160, 164));
    painter->restore();
    painter->setBrush(Qt::NoBrush);
    QColor outline(192, 192, 192);
    outline.setAlpha(100);
    QPen pen(outline, isSelected() ? 2 : 1, Qt::DotLine);
    painter->setPen(pen);
    painter->drawRect(box);
}

PhotoAlbumLayoutCustomScene::PhotoAlbumLayoutCustomScene(QObject *parent)
    : QGraphicsScene(parent)
    , m_manager(new GraphicViewItemMovementManager(this))
{
    setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/images/img_transparent_motif.png"))));
}

void PhotoAlbumLayoutCustomScene::setup(const QSize &areaSize, PhotoAlbumLayoutSettings *layout,
                                        const PhotoAlbumDesign *design)
{
    // The frame may surround a zone that goes now.
    m_manager->setArea(QRect(0, 0, areaSize.width(), areaSize.height()));
    // Deleting an item also takes it out of the scene. The slots are set to null because setup()
    // may return without refilling them, and the other methods test for that.
    for (PhotoAlbumLayoutZoneItem *&item : m_items) {
        delete item;
        item = nullptr;
    }
    delete m_outline;
    m_outline = nullptr;

    // An area of 800 by 600 has its corners at (0, 0) and (799, 599), since QRect counts its last
    // pixel as inside.
    m_area = QRect(QPoint(0, 0), QPoint(areaSize.width() - 1, areaSize.height() - 1));
    m_outline = new QGraphicsRectItem(m_area);
    m_outline->setPen(QPen(Qt::black, 1));
    m_outline->setBrush(Qt::NoBrush);
    // With no flags set, the outline can be neither moved nor selected.
    m_outline->setFlags(QGraphicsItem::GraphicsItemFlags());
    m_outline->setCursor(Qt::ArrowCursor);
    addItem(m_outline);

    if (!layout)
        return;
    addZone(0, "selector", layout->conf_rect_selector, layout, design);
    addZone(1, "preview", layout->conf_rect_img, layout, design);
    addZone(2, "text", layout->conf_rect_text, layout, design);
}

void PhotoAlbumLayoutCustomScene::addZone(int index, const char *kind, const PhotoAlbumLayoutZone &zone,
                                          PhotoAlbumLayoutSettings *layout, const PhotoAlbumDesign *design)
{
    m_zones[size_t(index)] = zone;
    auto *item = new PhotoAlbumLayoutZoneItem(m_manager, layout, design);
    // The index is also the stacking order: text lies above preview, and preview above selector.
    item->setZValue(index);
    item->movementInfo().savedZ = index;
    item->setData(0, QString::fromLatin1(kind));
    // A zone reaching past the area is cut to it. If nothing remains, the zone gets a box of 100
    // by 100 in the top left corner, so that there is still something to take hold of.
    QRect box = m_zones[size_t(index)].rect(m_area).intersected(m_area);
    if (box.isEmpty())
        box = QRect(0, 0, 100, 100);
    // The rectangle starts at (0, 0) and the place is held by pos() alone. zoneGeometry() depends
    // on this: it takes the corner from pos() and the size from rect().
    item->setRect(0, 0, box.width(), box.height());
    item->setPos(box.topLeft());
    addItem(item);
    m_items[size_t(index)] = item;
}

void PhotoAlbumLayoutCustomScene::updateZoneVisibility(const PhotoAlbumLayoutSettings &layout)
{
    // Zones are hidden, not deleted, so their geometry can still be read and returns unchanged
    // when they are shown again.
    if (m_items[0])
        m_items[0]->setVisible(layout.has_zone_selector);
    if (m_items[1])
        m_items[1]->setVisible(layout.has_zone_preview);
    if (m_items[2])
        m_items[2]->setVisible(layout.has_zone_comment && !layout.comment_is_included);
}

QRectF PhotoAlbumLayoutCustomScene::zoneGeometry(int index) const
{
    // An index outside 0 to 2, or an empty slot, gives a null rectangle.
    if (index < 0 || index > 2 || !m_items[size_t(index)])
        return QRectF();
    const PhotoAlbumLayoutZoneItem *item = m_items[size_t(index)];
    return QRectF(zoneRounded(item->pos().x()), zoneRounded(item->pos().y()), zoneRounded(item->rect().width()),
                  zoneRounded(item->rect().height()));
}

PhotoAlbumLayoutZone PhotoAlbumLayoutCustomScene::zoneRectFromItem(int index, bool relative, int align, bool alignX,
                                                                   bool alignY, bool widthInPixels,
                                                                   bool heightInPixels) const
{
    const QRect box = zoneGeometry(index).toRect();
    // The values are matched to the members by position, and most are bools, so a swapped pair
    // would compile without complaint.
    const PhotoAlbumZoneTextRequest request{relative, align, alignX, alignY, widthInPixels, heightInPixels};
    PhotoAlbumLayoutZone zone;
    // The zone is built by way of its text form, so the units and alignment asked for are settled
    // in photoAlbumZoneText() and read back by fromString().
    zone.fromString(photoAlbumZoneText(m_area.size(), box, request));
    return zone;
}

PhotoAlbumLayoutCustomWidget::PhotoAlbumLayoutCustomWidget(QWidget *parent)
    : QGraphicsView(parent)
{
}

// A disabled view skips the scene's painting altogether, yet keeps its place in the surrounding
// form.
void PhotoAlbumLayoutCustomWidget::paintEvent(QPaintEvent *event)
{
    // This paints the viewport; the frame around it is the view's own and
    // stays painted while the scene is hidden.
    if (!isEnabled())
        return;
    QGraphicsView::paintEvent(event);
}

#include "moc_PhotoAlbumLayoutCustomScene.cpp"
