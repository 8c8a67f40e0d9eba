// The magnetic settings of the scene and the page background: the grid's
// points over the page and the page's outline.

#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPainter>

#include <cmath>

namespace {

// The closest the grid's points are drawn, in screen pixels.
constexpr double minGridSpacing = 3;

} // namespace

void WysiwygScene::enableGridAttraction(bool b, int grid_step, int sensibility)
{
    m_gridAttraction = b;
    if (grid_step != -1)
        m_gridStep = grid_step;
    if (sensibility != -1)
        m_attractionSensibility = sensibility;
    // Setting the brush again makes every view redraw its cached background.
    setBackgroundBrush(backgroundBrush());
    invalidate(sceneRect(), QGraphicsScene::BackgroundLayer);
}

void WysiwygScene::enableAttractionInterComponents(bool b)
{
    m_attractionInterComponents = b;
}

void WysiwygScene::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsScene::drawBackground(painter, rect);
    const QRectF page = pageRect();
    // Only the points in the part drawn are made: a large page with a fine
    // grid held the canvas for seconds at every paint. Points closer than a
    // few screen pixels would only tint the page, and are not drawn.
    const QRectF area = page.intersected(rect);
    const QTransform &view = painter->worldTransform();
    const double spacing = m_gridStep * std::hypot(view.m11(), view.m12());
    if (m_gridAttraction && m_gridStep > 0 && !area.isEmpty() && spacing >= minGridSpacing) {
        painter->setPen(QColor(0, 0, 0, 150));
        const double left = std::trunc(page.left());
        const double top = std::trunc(page.top());
        // The first points of the page's grid at or after the area's corner.
        const double firstX = left + std::ceil((area.left() - left) / m_gridStep) * m_gridStep;
        const double firstY = top + std::ceil((area.top() - top) / m_gridStep) * m_gridStep;
        QList<QPointF> points;
        for (double x = firstX; x < page.right() && x <= area.right(); x += m_gridStep) {
            for (double y = firstY; y < page.bottom() && y <= area.bottom(); y += m_gridStep)
                points.append(QPointF(x, y));
        }
        painter->drawPoints(points.constData(), int(points.size()));
    }
    if (page.width() > 0 && page.height() > 0) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(page);
    }
}
