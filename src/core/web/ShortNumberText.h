#pragma once

// The short number written into generated scripts and styles: the general
// format with six significant digits ("12", "0.5", "1e+06"). Pages write
// tens of thousands of them, nearly all whole pixel counts; those are
// written straight as integers, which is the text the general format gives
// for any whole number below a million, without its costly conversion.

#include <QString>

#include <cmath>

inline QString shortNumberText(double value)
{
    // -0.0 keeps its sign in the general format; a whole number of a million
    // or more switches to an exponent.
    if (value > -1000000.0 && value < 1000000.0 && value == std::trunc(value)
        && !(value == 0.0 && std::signbit(value)))
        return QString::number(static_cast<int>(value));
    return QString::number(value, 'g', 6);
}
