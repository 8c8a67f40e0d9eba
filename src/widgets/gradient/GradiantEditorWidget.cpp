/*
 * Wraps the gradient scene in a view without scroll bars and passes gradients in and out. Handle
 * placement and preview are the scene's work; its changed signal is relayed as the view's own.
 */
#include "widgets/gradient/GradiantEditorWidget.h"

#include "widgets/gradient/GradientEditorScene.h"

GradiantEditorWidget::GradiantEditorWidget(QWidget *parent) : QGraphicsView(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scene = new GradientEditorScene(this);
    setScene(m_scene);
    m_scene->setBackgroundBrush(QBrush(QPixmap(QStringLiteral(":/images/img_transparent_motif.png"))));
    connect(m_scene, &GradientEditorScene::changed, this, &GradiantEditorWidget::changed);
}

void GradiantEditorWidget::setGradient(QvGradient *gradient)
{
    // Must precede setGradient, which places the handles relative to the scene rectangle. This is
    // the only place that sets it from the view's size.
    m_scene->setSceneRect(0, 0, width() - 2, height() - 2);
    m_scene->setGradient(gradient);
    m_scene->updateBrush();
}

void GradiantEditorWidget::getGradient(QvGradient *gradient) const
{
    m_scene->getGradient(gradient);
}

void GradiantEditorWidget::setColors(QvGradient *gradient)
{
    m_scene->setHandleColors(gradient);
    m_scene->updateBrush();
}

#include "moc_GradiantEditorWidget.cpp"
