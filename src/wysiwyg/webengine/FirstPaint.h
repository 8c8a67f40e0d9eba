#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QVariant>

// When a preview's picture shows the page it was asked for. A web view goes on
// showing the previous page, or a blank frame of its background colour, for a
// while after a new page has loaded: a picture taken then would show the user
// something their component does not draw. The page is asked, from a script
// world of our own that its code cannot see, whether it has painted twice since
// it loaded and whether it draws anything at all; the picture is then checked
// against that answer.
namespace FirstPaint {

// The script run in the loaded page. It answers an object: "painted", true
// once the document is complete and two animation frames have passed since the
// script first ran in it; "draws", true when the page draws something (a
// background that is not white, a visible box with a border, a background or a
// shadow, a picture, a frame, a field or text). It looks at a bounded number of
// elements.
QString probeScript();

// What the probe answered: whether the page has painted, and whether it draws.
struct PageFacts
{
    bool painted = false;
    bool draws = false;
};
PageFacts readProbe(const QVariant &answer);

// The picture is one colour only.
bool isUniform(const QImage &picture, QRgb *colour = nullptr);

// Whether 'picture' can be the page's own: not a blank frame of the view's
// background colour for a page that draws something, and not the picture of
// the previous request unless that request drew the same content.
bool showsPage(const QImage &picture, const PageFacts &facts, const QColor &background, const QImage &previous,
               bool sameContentAsPrevious);

} // namespace FirstPaint
