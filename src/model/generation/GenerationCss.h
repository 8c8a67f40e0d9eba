#pragma once

#include <QRect>
#include <QString>

// "left:Xpx;top:Ypx;width:Wpx;height:Hpx;" of a rectangle (W and H inclusive).
QString cssBoxGeometry(const QRect &rect);

// The opacity declarations of a percentage; a null text above 99.
QString cssOpacity(int percent);
