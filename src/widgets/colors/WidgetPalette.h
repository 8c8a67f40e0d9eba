#pragma once

class ColorPalette;
class QWidget;

// The theme palette a colour widget shows: that of the site the widget works
// on. Widgets at this level know no site; the canvas, which finds a widget's
// site where it sits, installs how the palette is found. Until then (a widget
// shown outside the editor) the default colours are shown.
namespace WidgetPalette {

using Finder = ColorPalette (*)(const QWidget *widget);
// Returns the finder installed before.
Finder install(Finder finder);

ColorPalette of(const QWidget *widget);

} // namespace WidgetPalette
