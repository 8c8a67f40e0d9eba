/*
 * Paints a label by hand, gradient, outline and then the text twice; QLabel's own painting is not
 * called, so text() is drawn as plain characters.
 */
#include "widgets/styled/StylizedLabel.h"

#include "core/general/ColorText.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextOption>

StylizedLabel::StylizedLabel(QWidget *parent) : QLabel(parent)
{
    setMargin(2);
    setIndent(5);
}

void StylizedLabel::paintEvent(QPaintEvent *)
{
    const int w = width();
    const int h = height();
    QPainter painter(this);
    QLinearGradient gradient(QPointF(0, 0.2 * h), QPointF(0, h));
    gradient.setColorAt(0, colorFromString(QStringLiteral("#f6f7fa")));
    gradient.setColorAt(1, colorFromString(QStringLiteral("#959595")));
    painter.fillRect(QRect(0, 0, w, h), gradient);
    painter.setPen(Qt::gray);
    // QRect counts both corners, so this is w - 1 wide and the outline falls on the last pixel
    // column and row.
    const QRect outline(QPoint(0, 0), QPoint(w - 2, h - 2));
    painter.drawRects(&outline, 1);
    const QRect r = rect();
    painter.setPen(Qt::white);
    // The white copy, one pixel lower, goes first so that the text covers it.
    painter.drawText(QRectF(r.translated(indent() + margin(), margin() + 1)), text(), QTextOption());
    painter.setPen(palette().brush(QPalette::Current, QPalette::WindowText).color());
    painter.drawText(QRectF(r.translated(indent() + margin(), margin())), text(), QTextOption());
}

#include "moc_StylizedLabel.cpp"
