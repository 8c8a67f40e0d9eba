#pragma once

#include <QString>

// Font sizes in the HTML texts of the previous page format. Those texts give
// sizes as "font-size:<number>pt;" (or "px;" in rich texts); the current text
// component reads them back through Qt's CSS parser, which knows no exponent
// form. So a size is written with two significant digits below 100 ("7.2",
// "9.8", "10") and as a whole number from 100 up ("125"), never as "1e+02".
namespace LegacyFontSizes {

// The size as it is written after "font-size:": two significant digits
// (exact halves to the even digit) below 100, the nearest whole number (halves
// up) from there on; no exponent for any value. A negative or non-finite
// value is written as "0".
QString pointText(double points);

// Every "font-size:<digits><dots><digits><unit>;" of text (case-sensitive,
// nothing between the colon and the number) rewritten as
// "font-size:" + pointText(number × factor) + "pt;". A number that cannot be
// read (such as "1..5") counts as 0. Text without such a size is returned
// unchanged. One pass over the text, without backtracking.
QString rewrite(const QString &text, QStringView unit, double factor);

} // namespace LegacyFontSizes
