#pragma once

class QScrollArea;
class QString;
class QWidget;

// Helpers that dialogs call once they are built.

// Gives the widget the system font at the size `pixelSize` had beside the
// 11 px font the dialogs were drawn with: 11 is the system font's size, 9 a
// little smaller, 16 larger. Text so follows the user's font and the scale.
void setWidgetFont(QWidget *widget, int pixelSize, bool bold = false);
// The size in points, beside the system font, of a text drawn at `pixelSize`
// beside that 11 px font: for a QFont that is set on a widget later.
double pointsBesideSystemFont(int pixelSize);
// The style sheet with each "font-size:Npx" turned into the size it is beside
// the system font, as setWidgetFont does: "*{font-size:13px;font-weight:bold}"
// gives a bold text a little larger than the system's.
QString followSystemFont(const QString &styleSheet);
// Keeps a window about to be shown on the usable area of its screen (its
// parent's screen): no larger than that area, as far as its layout allows,
// and moved inside it.
void keepOnScreen(QWidget *window);
// Puts `content` in a frameless scroll area that asks for the content's whole
// size and scrolls it only when the screen leaves less room: a form that a
// large font makes taller than a small screen is still read to its end.
QScrollArea *scrolledWhenShort(QWidget *content);
void centerOnWidget(QWidget *widget, QWidget *reference);
// Fixes a dialog's size: the size it was given, or else its layout's size
// hint, and never less than its layout's minimum.
void fixDialogSize(QWidget *widget, bool unused = false);
void adjustFontSize(QWidget *widget, int pointSize);
