/*
 * Declares an angle dial and a compound widget that pairs it with a spin box. The dial holds its
 * own angle and bases its drawing and hit-testing on wheelRect(); the compound stores no angle and
 * reads it from the spin box.
 */
#pragma once

#include <QPixmap>
#include <QWidget>

class QSpinBox;

// A circular dial on which an angle (0..359 degrees, clockwise from the
// right) is set by dragging.
class Wheel : public QWidget
{
    Q_OBJECT

public:
    explicit Wheel(QWidget *parent = nullptr);

    int value() const { return m_angle; }
    QRectF wheelRect() const;
    int angleAt(const QPoint &point) const;
    void setValueFromPoint(const QPoint &point);
    static QPixmap disabledPixmap(const QPixmap &pixmap);
    QPointF anchorCenter() const;
    bool isPressed() const { return m_pressed; }

    QSize sizeHint() const override { return QSize(30, 30); }
    QSize minimumSizeHint() const override { return QSize(30, 30); }

signals:
    // Sent when the pointer changes the angle, not by setValue().
    void valueChanged(int value);

public slots:
    void setValue(int angle);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int m_angle = 0;
    bool m_pressed = false;
    QPixmap m_background;
    QPixmap m_backgroundGrey;
    QPixmap m_anchor;
    QPixmap m_anchorGrey;
};

// A wheel and a degree spin box kept in step.
class WheelSpinBox : public QWidget
{
    Q_OBJECT

public:
    explicit WheelSpinBox(QWidget *parent = nullptr);

    int value() const;
    // Hides the QWidget function: a call through a QWidget pointer reaches the base version and
    // leaves the spin box out.
    void setAttribute(Qt::WidgetAttribute attribute, bool on = true);
    Wheel *wheel() const { return m_wheel; }
    QSpinBox *spinBox() const { return m_spinBox; }

signals:
    // Sent on each setValue(), even when the angle stays the same.
    void valueChanged(int value);

public slots:
    void setValue(int angle);
    void onValueChanged(int value);

private:
    Wheel *m_wheel = nullptr;
    QSpinBox *m_spinBox = nullptr;
};
