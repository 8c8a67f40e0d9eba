#include "widgets/styled/WidgetUtils.h"

#include <QRect>
#include <QSize>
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
    // A dialog not yet given a size has only Qt's default one (100 x 30 for
    // a window with a parent): it takes its layout's size instead. Nothing
    // is fixed smaller than what the layout needs.
    QSize size = widget->testAttribute(Qt::WA_Resized) ? widget->size() : widget->sizeHint();
    size = size.expandedTo(widget->minimumSizeHint());
    widget->setFixedSize(size);
    const int flags = int(widget->windowFlags());
    if (!(flags & 0x1) && !(flags & 0x4))
        widget->setWindowFlags(widget->windowFlags() | Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
}

void adjustFontSize(QWidget *, int)
{
}
