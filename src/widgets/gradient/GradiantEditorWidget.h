/*
 * Declares a thin view whose gradient calls all go to the scene it creates and owns as its Qt
 * parent.
 */
#pragma once

#include <QGraphicsView>

class GradientEditorScene;
class QvGradient;

// The square editor of a gradient's two end points.
class GradiantEditorWidget : public QGraphicsView
{
    Q_OBJECT

public:
    explicit GradiantEditorWidget(QWidget *parent = nullptr);

    void setGradient(QvGradient *gradient);
    void getGradient(QvGradient *gradient) const;
    void setColors(QvGradient *gradient);
    GradientEditorScene *editorScene() const { return m_scene; }

signals:
    void changed();

private:
    GradientEditorScene *m_scene = nullptr;
};
