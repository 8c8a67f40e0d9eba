#pragma once

#include <QColor>
#include <QPixmap>
#include <QRect>

class QPainter;

// The rounded boxes with a vertical gradient that the canvas draws over a
// selected component (its eight handles, the buttons beside it). They are
// painted again at each click and move, and antialiasing their shapes cost
// more than the rest of the canvas's paint of a click: a box of a given
// look and size is drawn once and kept, and later paints copy it.
struct CanvasBoxLook
{
    QColor top;
    QColor bottom;
    QColor outline;
    int radius = 0;
};

// Draws the box (outline and fill, antialiased); the painter keeps the
// brush, pen and antialiasing set here.
void drawCanvasBox(QPainter &painter, const QRect &box, const CanvasBoxLook &look);

// Paints the box where drawCanvasBox() would: from the kept picture when the
// painter moves by whole pixels only, else drawn. The same pixels either way
// but for the rounding of a blend.
void paintCanvasBox(QPainter &painter, const QRect &box, const CanvasBoxLook &look);
