/*
 * Shows the two end points of a gradient, kept in percent, as handles over a preview rectangle,
 * and turns handle positions back into percent. The scene rectangle must be set before
 * setGradient, since both directions scale by it. setGradient also records where it put the
 * handles, so that getGradient can return the original figures for one that has not moved. Moves
 * with the left button held refresh the preview and emit changed.
 */
#include "widgets/gradient/GradientEditorScene.h"

#include "model/gradient/QvGradient.h"
#include "widgets/gradient/GradientHandleItem.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <cmath>

GradientEditorScene::GradientEditorScene(QObject *parent) : QGraphicsScene(parent)
{
    m_handle1 = new GradientHandleItem(this);
    m_handle2 = new GradientHandleItem(this);
    m_preview = addRect(QRectF());
    // At the origin the preview's own coordinates equal scene coordinates, so updateBrush can use
    // handle positions directly as gradient points.
    m_preview->setPos(0, 0);
    m_preview->setZValue(0);
    m_preview->setPen(Qt::NoPen);
}

int GradientEditorScene::usableWidth() const
{
    return int(sceneRect().width() - 2);
}

int GradientEditorScene::usableHeight() const
{
    return int(sceneRect().height() - 2);
}

void GradientEditorScene::setGradient(const QvGradient *gradient)
{
    if (!gradient)
        return;
    const double W = usableWidth();
    const double H = usableHeight();
    m_preview->setRect(0, 0, sceneRect().width(), sceneRect().height());
    // For a scene 100 wide W is 98, so 50 percent asks for a centre at 49.5.
    m_handle1->setCenter(QPointF(W * gradient->pt1.x() / 100 + 0.5, H * gradient->pt1.y() / 100 + 0.5));
    m_handle2->setCenter(QPointF(W * gradient->pt2.x() / 100 + 0.5, H * gradient->pt2.y() / 100 + 0.5));
    m_placedPercent1 = gradient->pt1;
    m_placedPercent2 = gradient->pt2;
    // Read back from the handle instead of reusing the formula, so the equality test in toPercent
    // compares with what the handle really reports.
    m_placedCentre1 = m_handle1->center();
    m_placedCentre2 = m_handle2->center();
    m_placed = true;
    setHandleColors(gradient);
}

// The exact inverse of the placement: the centre lies at W * p / 100 + 0.5
// (on whole pixels plus a half), so p = (c - 0.5) * 100 / W, halves up.
QPointF GradientEditorScene::toPercent(const QPointF &centre, const QPointF &placedCentre,
                                       const QPointF &placedPercent) const
{
    // An unmoved handle gives back its stored value, because the calculation below yields whole
    // percentages: 33.3 would return as 33.
    if (m_placed && centre.x() == placedCentre.x() && centre.y() == placedCentre.y())
        return placedPercent;
    const int W = usableWidth();
    const int H = usableHeight();
    auto percent = [](double c, int extent) {
        // With W = 98 a centre at 50.5 gives 50 * 100 / 98 = 51.02, so 51. A scene too small to
        // have an extent gives 0 instead of a division by zero.
        return extent > 0 ? std::floor((c - 0.5) * 100.0 / extent + 0.5) : 0.0;
    };
    return QPointF(percent(centre.x(), W), percent(centre.y(), H));
}

void GradientEditorScene::getGradient(QvGradient *gradient) const
{
    if (!gradient)
        return;
    gradient->pt1 = toPercent(m_handle1->center(), m_placedCentre1, m_placedPercent1);
    gradient->pt2 = toPercent(m_handle2->center(), m_placedCentre2, m_placedPercent2);
}

void GradientEditorScene::setHandleColors(const QvGradient *gradient)
{
    if (!gradient)
        return;
    m_handle1->setColor(gradient->col1);
    m_handle2->setColor(gradient->col2);
}

void GradientEditorScene::updateBrush()
{
    // pos() is offset by half the width to reach the handle's middle. The first handle's size
    // serves for both, so they must be equally large.
    const int r = int(m_handle1->rect().width() / 2);
    QLinearGradient linear(m_handle1->pos() + QPointF(r, r), m_handle2->pos() + QPointF(r, r));
    linear.setColorAt(0, m_handle1->color());
    linear.setColorAt(1, m_handle2->color());
    m_preview->setBrush(linear);
}

void GradientEditorScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class moves the grabbed handle, so it has to run before updateBrush reads the
    // positions.
    QGraphicsScene::mouseMoveEvent(event);
    // Tests only the button, so changed can also go out when no handle has moved.
    if (event->buttons() & Qt::LeftButton) {
        updateBrush();
        emit changed();
    }
}

#include "moc_GradientEditorScene.cpp"
