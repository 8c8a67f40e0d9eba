#pragma once

#include "model/color/ColorPalette.h"

#include <QColor>

// The colour wheel's angle scale: a piecewise-linear warp between wheel
// angles and HSV hues, both as fractions of a turn.
double mapWheelAngle(double x, bool inverse);
// The colour at a place of the wheel (value 1, opaque).
QColor wheelColor(double angle, double saturation);
// Where a colour sits on the wheel; always true.
bool wheelPosition(const QColor &color, double &angle, double &saturation);
// The harmony palette of five colours (the base third) for a rule code:
// 0 none, 1 analogous, 2 monochromatic, 3 triad, 5 complementary,
// 6 compound, 7 shades; other codes give an empty palette.
ColorPalette computeHarmony(int rule, const QColor &base, double coefficient);
