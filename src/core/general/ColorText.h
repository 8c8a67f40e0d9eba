#pragma once

#include <QColor>
#include <QString>

// Colour text of the stored and generated formats: "rrggbb" or "rrggbbaa",
// lower-case hexadecimal, without "#" (callers add it where their format has one).

// Six digits of red, green and blue; two more for alpha when asked and the
// colour is not opaque. An invalid colour gives an empty text.
QString colorToString(const QColor &color, bool withAlpha = false);

// Reads an optional "#" and six or eight hexadecimal digits (the last two are
// alpha). A pair that is not hexadecimal reads as 0. Five digits or fewer give
// an invalid colour.
QColor colorFromString(const QString &text);
