#pragma once

// Pictures drawn for each scale. A picture file "save.png" drawn at N pixels
// may have the same picture drawn at 1.5 N and 2 N pixels beside it
// ("save_48.png" and "save_64.png" for 32): an icon made here holds every one
// of them, so that at 150 % and 200 % the screen shows a picture drawn for its
// size rather than an enlarged, jagged one. A picture may instead have a
// vector drawing beside it ("save.svg"): that one is drawn at whatever size
// and scale the screen asks for, fractional scales included, and is preferred
// wherever Qt can draw it. The bitmap stays: other code and stored files name
// it, and it is what shows where Qt's SVG support is not installed.

#include <QIcon>

class QLabel;
class QString;

// The icon of the picture at `path`: its vector drawing when there is one Qt
// can draw, otherwise the picture with the larger drawings found beside it.
QIcon iconAtEveryScale(const QString &path);
// Shows in `label` the picture at `path` at its own size, taken from the
// drawing that suits the label's screen.
void setScaledPixmap(QLabel *label, const QString &path);
