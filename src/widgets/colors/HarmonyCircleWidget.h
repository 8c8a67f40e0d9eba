/*
 * Holds what a colour wheel needs between events: the base and harmony colours, a darkness value,
 * two wheel images, and the centre and radius that callers can read back. The inline setters only
 * store their argument, so a caller that wants the new colours on screen must request the repaint
 * itself.
 */
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QWidget>

// A colour wheel on which the base colour of a harmony is picked; it marks
// the base colour and the harmony colours.
class HarmonyCircleWidget : public QWidget
{
    Q_OBJECT

public:
    explicit HarmonyCircleWidget(QWidget *parent = nullptr);

    // Does not emit colorChanged, so a slot on that signal can call it without looping.
    void setColor(const QColor &color) { m_base = color; }
    QColor color() const { return m_base; }
    void setHarmonyColors(const QList<QColor> &colors) { m_harmony = colors; }
    void setDarkness(double darkness);
    QPointF center() const { return m_center; }
    double radius() const { return m_radius; }
    QPointF markerPoint(const QColor &color) const;
    const QImage &wheelImage() const { return m_wheel; }

signals:
    void colorChanged(const QColor &col);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick(const QPoint &position);

    QImage m_wheel;
    QImage m_greyWheel;
    QColor m_base = Qt::red;
    QPointF m_center;
    double m_radius = 0;
    double m_darkness = 0;
    QList<QColor> m_harmony;
};
