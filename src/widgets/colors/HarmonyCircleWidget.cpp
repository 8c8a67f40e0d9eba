/*
 * Paints the colour wheel with a marker for the base colour and each harmony colour, and turns
 * mouse positions into a new base colour. The wheel is drawn once into an image and then only
 * scaled. Drawing, markers and picking must agree on direction: Qt's line angle runs
 * counter-clockwise, the sine and cosine here run clockwise on the screen, and a "1 -" converts
 * between them. The centre and radius come from resizeEvent and are shared by painting and
 * picking.
 */
#include "widgets/colors/HarmonyCircleWidget.h"

#include "core/painting/ImageTones.h"
#include "widgets/colors/Harmony.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

HarmonyCircleWidget::HarmonyCircleWidget(QWidget *parent) : QWidget(parent)
{
    m_wheel = QImage(400, 400, QImage::Format_ARGB32_Premultiplied);
    m_wheel.fill(Qt::transparent);
    {
        // The block ends the painter before the finished image is copied for the grey version.
        QPainter painter(&m_wheel);
        painter.setRenderHint(QPainter::Antialiasing, true);
        auto point = [](double a, double rho) {
            return QPointF(200 + rho * std::cos(a), 200 + rho * std::sin(a));
        };
        for (int r = 1; r <= 50; ++r) {
            const double outer = 4.0 * r;
            const double inner = 4.0 * (r - 1);
            for (int k = 0; k < 150; ++k) {
                const double a1 = 2 * M_PI * k / 150;
                const double a2 = 2 * M_PI * (k + 1) / 150;
                // Each patch takes the colour of its middle: the innermost ring has saturation 2 /
                // 200 = 0.01, the outermost 198 / 200 = 0.99.
                const QColor c = wheelColor(1 - ((a1 + a2) / 2) / (2 * M_PI), (inner + outer) / 2 / 200);
                // A pen of the same colour covers the fine seams that antialiasing would leave
                // between patches.
                painter.setPen(c);
                painter.setBrush(c);
                painter.drawPolygon(QPolygonF({ point(a1, outer), point(a2, outer), point(a2, inner),
                                                point(a1, inner) }));
            }
        }
    }
    m_greyWheel = m_wheel;
    toGrayscale(m_greyWheel);
}

// Expects 0 to 1, since paintEvent multiplies it by 255 for the alpha of a black disc over the
// wheel. Picked colours are not darkened by it.
void HarmonyCircleWidget::setDarkness(double darkness)
{
    m_darkness = darkness;
    update();
}

void HarmonyCircleWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QRect r = contentsRect();
    // The diameter is 90 percent of the shorter side: 200 by 300 pixels gives a radius of 90.
    m_radius = std::floor(qMin(r.width(), r.height()) * 0.9 * 0.5 + 0.5);
    m_center = QPointF((r.left() + r.right()) / 2, (r.top() + r.bottom()) / 2);
}

// The distance from the centre is the saturation, so greys sit in the middle. The value of the
// colour has no influence.
QPointF HarmonyCircleWidget::markerPoint(const QColor &color) const
{
    double angle = 0, saturation = 0;
    wheelPosition(color, angle, saturation);
    return QPointF(m_center.x() + std::cos(2 * M_PI * angle) * saturation * m_radius,
                   m_center.y() + std::sin(2 * M_PI * angle) * saturation * m_radius);
}

void HarmonyCircleWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QRectF square(m_center.x() - m_radius, m_center.y() - m_radius, 2 * m_radius, 2 * m_radius);
    // A disabled widget shows the grey wheel alone, without darkness or markers.
    if (!isEnabled()) {
        painter.drawImage(square, m_greyWheel);
        return;
    }
    painter.drawImage(square, m_wheel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, int(m_darkness * 255)));
    painter.drawEllipse(square);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    auto marker = [&](const QColor &color, double size) {
        const QPointF p = markerPoint(color);
        painter.drawEllipse(p, size, size);
        painter.drawLine(m_center, p);
    };
    marker(m_base, 4);
    for (const QColor &c : std::as_const(m_harmony))
        marker(c, 3);
}

// A click straight above the centre has the angle 90, which wheelColor turns into hue 47;
// markerPoint maps that back to 0.75 of a clockwise turn, straight up again.
void HarmonyCircleWidget::pick(const QPoint &position)
{
    const QLineF line(m_center, position);
    const double theta = line.angle();
    // Dragging beyond the rim keeps following the angle at full saturation.
    const double r = qMin(line.length(), m_radius);
    m_base = wheelColor(theta / 360, m_radius > 0 ? r / m_radius : 0);
    emit colorChanged(m_base);
    update();
}

void HarmonyCircleWidget::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    pick(event->position().toPoint());
}

// Without mouse tracking Qt sends moves only while a button is held, so this is dragging.
void HarmonyCircleWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    pick(event->position().toPoint());
}

#include "moc_HarmonyCircleWidget.cpp"
