#include "widgets/colors/WidgetPalette.h"

#include "model/color/ColorPalette.h"

#include <atomic>

namespace {
// Set once as the canvas's library loads, read on the interface thread.
std::atomic<WidgetPalette::Finder> g_finder{nullptr};
} // namespace

namespace WidgetPalette {

Finder install(Finder finder)
{
    return g_finder.exchange(finder);
}

ColorPalette of(const QWidget *widget)
{
    if (const Finder finder = g_finder.load())
        return finder(widget);
    ColorPalette palette;
    palette.setDefaultColors();
    return palette;
}

} // namespace WidgetPalette
