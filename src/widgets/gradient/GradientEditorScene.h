#pragma once

#include <QGraphicsScene>

class GradientHandleItem;
class QGraphicsRectItem;
class QvGradient;

// Two handles for the ends of a gradient over a preview filled with it.
class GradientEditorScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit GradientEditorScene(QObject *parent = nullptr);

    void setGradient(const QvGradient *gradient);
    void getGradient(QvGradient *gradient) const;
    void setHandleColors(const QvGradient *gradient);
    void updateBrush();

    GradientHandleItem *handle1() const { return m_handle1; }
    GradientHandleItem *handle2() const { return m_handle2; }
    QGraphicsRectItem *preview() const { return m_preview; }

signals:
    void changed();

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int usableWidth() const;
    int usableHeight() const;
    QPointF toPercent(const QPointF &centre, const QPointF &placedCentre,
                      const QPointF &placedPercent) const;

    GradientHandleItem *m_handle1 = nullptr;
    GradientHandleItem *m_handle2 = nullptr;
    QGraphicsRectItem *m_preview = nullptr;

    // Where the last given end points put the handles: a handle still there
    // reads back as the value that placed it.
    QPointF m_placedPercent1, m_placedPercent2;
    QPointF m_placedCentre1, m_placedCentre2;
    bool m_placed = false;
};
