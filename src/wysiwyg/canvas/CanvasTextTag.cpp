/*
 * Draws a translucent tag sized to its text, measured in the same font that paint() uses.
 */
#include "wysiwyg/canvas/CanvasTextTag.h"

#include "core/painting/RoundedPaths.h"

#include <QFontMetricsF>
#include <QPainter>

#include <limits>

CanvasTextTag::CanvasTextTag(const QString &text, QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    m_font.setPixelSize(11);
    setZValue(std::numeric_limits<qint32>::max());
    // Comes after the font size, which the measuring needs.
    setText(text);
}

void CanvasTextTag::setText(const QString &text)
{
    m_text = text;
    const QRectF bounds = QFontMetricsF(m_font).boundingRect(text);
    // Leaves 5 on each side of the centred text: bounds of 60 x 14 give a 70 x 24 tag.
    setRect(0, 0, bounds.width() + 10, bounds.height() + 10);
}

void CanvasTextTag::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setFont(m_font);
    painter->setPen(QColor(50, 50, 50, 150));
    painter->setBrush(QColor(255, 255, 255, 150));
    const QRect r = rect().toRect();
    drawRoundedRect(*painter, r, 4);
    painter->setPen(Qt::red);
    painter->drawText(r, Qt::AlignCenter, m_text);
}
