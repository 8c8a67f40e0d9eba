#pragma once

#include <QColor>
#include <QString>

// CSS colour of a colour: "#rrggbb" when opaque, else "rgba(r,g,b,a)" with a
// in at most two significant digits. An invalid colour gives "#".
QString cssColor(const QColor &color);

// The drop shadow of component boxes in generated pages.
QString boxShadowCss();
