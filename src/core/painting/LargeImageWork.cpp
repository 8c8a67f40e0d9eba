#include "core/painting/LargeImageWork.h"

#include <QPainter>

void paintPendingImage(QPainter &painter, const QRect &area)
{
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(QColor(128, 128, 128, 40));
    painter.setPen(QPen(QColor(128, 128, 128, 160), 1, Qt::DashLine));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.restore();
}
