#include "widgets/styled/WidgetUtils.h"

#include <QRect>
#include <QWidget>

void setWidgetFont(QWidget *widget, int pixelSize, bool bold)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPixelSize(pixelSize);
    if (bold)
        font.setWeight(QFont::Bold);
    widget->setFont(font);
}

void centerOnWidget(QWidget *widget, QWidget *reference)
{
    if (!widget || !reference)
        return;
    const QPoint centre = reference->mapToGlobal(
        QPoint((reference->width() - 1) / 2, (reference->height() - 1) / 2));
    QRect r(QPoint(0, 0), widget->size());
    r.moveCenter(centre);
    widget->move(r.topLeft());
}

void fixDialogSize(QWidget *widget, bool)
{
    if (!widget)
        return;
    widget->setFixedSize(widget->size());
    const int flags = int(widget->windowFlags());
    if (!(flags & 0x1) && !(flags & 0x4))
        widget->setWindowFlags(widget->windowFlags() | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
}

void adjustFontSize(QWidget *, int)
{
}
