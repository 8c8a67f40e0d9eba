/*
 * Turns pointer positions into whole degrees and draws the dial, in colour while pressed and in
 * grey otherwise. A press or move goes through angleAt() and setValueFromPoint(), which stores the
 * angle and signals it; setValue() stores it silently. WheelSpinBox listens to both of its
 * children, and a change in either one runs its setValue(), which updates both and sends one
 * signal of its own.
 */
#include "widgets/misc/Wheel.h"

#include "core/painting/ImageTones.h"
#include "widgets/styled/WidgetUtils.h"

#include <QHBoxLayout>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <cmath>

Wheel::Wheel(QWidget *parent) : QWidget(parent)
{
    m_background = QPixmap(QStringLiteral(":/images/wheel_bg_blue.png"));
    m_anchor = QPixmap(QStringLiteral(":/images/wheel_anchor_active.png"));
    m_backgroundGrey = disabledPixmap(m_background);
    m_anchorGrey = disabledPixmap(m_anchor);
}

QPixmap Wheel::disabledPixmap(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage();
    toGrayscale(image);
    return QPixmap::fromImage(image);
}

QRectF Wheel::wheelRect() const
{
    // The largest centred square, less a small margin: a 30 by 30 widget gives side 28 around (15,
    // 15), so the square starts at (1, 1).
    const int side = qMin(width(), height()) - 2;
    const int cx = (width() - 1) / 2 + 1;
    const int cy = (height() - 1) / 2 + 1;
    return QRectF(cx - side / 2.0, cy - side / 2.0, side, side);
}

int Wheel::angleAt(const QPoint &point) const
{
    const QPointF c = wheelRect().center();
    const double dx = point.x() - c.x();
    const double dy = point.y() - c.y();
    // The unsigned angle between the ray to the right and the ray to the point.
    double between = (dx == 0 && dy == 0) ? 0 : std::atan2(std::abs(dy), dx) * 180 / M_PI;
    // Widget y grows downwards, so a point above the centre gets a negative angle: straight up is
    // -90, which the last line turns into 270, while straight down stays 90.
    if (point.y() < c.y())
        between = -between;
    const int truncated = int(between);
    return (truncated + 360) % 360;
}

void Wheel::setValueFromPoint(const QPoint &point)
{
    const int angle = angleAt(point);
    // Moves within the same degree send no signal.
    if (angle == m_angle)
        return;
    m_angle = angle;
    emit valueChanged(m_angle);
    update();
}

void Wheel::setValue(int angle)
{
    // Wraps one turn either way: 360 becomes 0 and -90 becomes 270. Angles below -360 would stay
    // negative.
    m_angle = (angle + 360) % 360;
    update();
}

QPointF Wheel::anchorCenter() const
{
    const QRectF square = wheelRect();
    const double t = m_angle * 2 * M_PI / 360;
    // The anchor runs 10 pixels inside the rim: for a square of side 28 the radius is 4, so 90
    // degrees puts it at (15, 19), below the centre.
    const double r = square.width() / 2 - 10;
    return square.center() + QPointF(r * std::cos(t), r * std::sin(t));
}

void Wheel::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    setValueFromPoint(event->position().toPoint());
    m_pressed = true;
}

void Wheel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // Without mouse tracking, which is off by default, moves arrive only while a button is held,
    // so this is a drag.
    setValueFromPoint(event->position().toPoint());
}

void Wheel::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    m_pressed = false;
    update();
}

void Wheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QPixmap &background = m_pressed ? m_background : m_backgroundGrey;
    const QPixmap &anchor = m_pressed ? m_anchor : m_anchorGrey;
    painter.drawPixmap(wheelRect().toRect(), background);
    const QPointF centre = anchorCenter();
    painter.drawPixmap(QRectF(centre - QPointF(4, 4), QSizeF(8, 8)).toRect(), anchor);
}

WheelSpinBox::WheelSpinBox(QWidget *parent) : QWidget(parent)
{
    m_wheel = new Wheel(this);
    m_spinBox = new QSpinBox(this);
    m_spinBox->setSuffix(QStringLiteral("\u00b0"));
    m_spinBox->setRange(0, 359);
    m_spinBox->setWrapping(true);
    // Typing 120 reports one change when the entry is finished, not 1, 12 and 120 in turn.
    m_spinBox->setKeyboardTracking(false);
    QFont font = m_spinBox->font();
    font.setPointSizeF(pointsBesideSystemFont(11));
    m_spinBox->setFont(font);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_wheel);
    layout->addWidget(m_spinBox);
    connect(m_wheel, &Wheel::valueChanged, this, &WheelSpinBox::onValueChanged);
    connect(m_spinBox, &QSpinBox::valueChanged, this, &WheelSpinBox::onValueChanged);
}

int WheelSpinBox::value() const
{
    return m_spinBox->value();
}

void WheelSpinBox::setAttribute(Qt::WidgetAttribute attribute, bool on)
{
    // The base function is not virtual, so the spin box has to be given the attribute explicitly.
    QWidget::setAttribute(attribute, on);
    m_spinBox->setAttribute(attribute, on);
}

void WheelSpinBox::onValueChanged(int value)
{
    setValue(value);
}

void WheelSpinBox::setValue(int angle)
{
    const int a = (angle + 360) % 360;
    {
        const QSignalBlocker block(m_wheel);
        m_wheel->setValue(a);
    }
    {
        // Unblocked, the spin box would call back into onValueChanged() and the signal below would
        // go out twice.
        const QSignalBlocker block(m_spinBox);
        m_spinBox->setValue(a);
    }
    emit valueChanged(a);
}

#include "moc_Wheel.cpp"
