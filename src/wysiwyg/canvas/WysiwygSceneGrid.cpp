// The magnetic settings of the scene and the page background: the grid's
// points over the whole page and the page's outline.

#include "wysiwyg/canvas/WysiwygScene.h"

#include <QPainter>

#include <cmath>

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
    if (m_gridAttraction && m_gridStep > 0) {
        painter->setPen(QColor(0, 0, 0, 150));
        const int left = static_cast<int>(std::trunc(page.left()));
        const int top = static_cast<int>(std::trunc(page.top()));
        QList<QPointF> points;
        for (int x = left; x < page.right(); x += m_gridStep) {
            for (int y = top; y < page.bottom(); y += m_gridStep)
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
