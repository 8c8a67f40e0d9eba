#include "core/painting/StandardIcons.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

namespace {

constexpr int IconSide = 16;

QImage blankIcon()
{
    QImage image(IconSide, IconSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void drawDelete(QPainter &p)
{
    p.setPen(QPen(QColor(200, 30, 30), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
}

void drawRename(QPainter &p)
{
    // A pencil over a text line.
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawLine(QPointF(2, 14.5), QPointF(14, 14.5));
    QPainterPath pencil;
    pencil.moveTo(3, 12);
    pencil.lineTo(4, 9);
    pencil.lineTo(11, 2);
    pencil.lineTo(13, 4);
    pencil.lineTo(6, 11);
    pencil.closeSubpath();
    p.setBrush(QColor(230, 170, 40));
    p.drawPath(pencil);
}

void drawReload(QPainter &p)
{
    const QColor green(40, 140, 60);
    p.setPen(QPen(green, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(3, 3, 10, 10), 60 * 16, 270 * 16);
    QPainterPath head;
    head.moveTo(9, 1);
    head.lineTo(14, 3.5);
    head.lineTo(9.5, 6.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawPath(head);
}

// Four text lines aligned as asked (0 left, 1 centre, 2 right, 3 justified).
void drawAlignment(QPainter &p, int kind)
{
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    const int widths[4] = {12, 8, 12, 6};
    for (int line = 0; line < 4; ++line) {
        const qreal y = 3.5 + line * 3;
        qreal width = widths[line];
        if (kind == 3 && line < 3)
            width = 12;
        qreal x = 2;
        if (kind == 1)
            x = 2 + (12 - width) / 2;
        else if (kind == 2)
            x = 14 - width;
        p.drawLine(QPointF(x, y), QPointF(x + width, y));
    }
}

QIcon drawnIcon(int index)
{
    QImage image = blankIcon();
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        switch (index) {
        case 0: drawDelete(p); break;
        case 1: drawRename(p); break;
        case 2: drawReload(p); break;
        default: drawAlignment(p, index - 3); break;
        }
    }
    return QIcon(QPixmap::fromImage(image));
}

} // namespace

QIcon standardIcon(int index)
{
    if (index >= 0 && index <= 6)
        return drawnIcon(index);
    if (index == 7 && QApplication::style())
        return QIcon(QApplication::style()->standardPixmap(QStyle::SP_FileDialogNewFolder));
    return QIcon();
}
