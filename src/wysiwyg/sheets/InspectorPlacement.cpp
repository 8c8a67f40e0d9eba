#include "wysiwyg/sheets/InspectorPlacement.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace InspectorPlacement {

namespace {

// The space kept between the window and what it stands beside.
constexpr int gap = 12;

bool hidesAny(const QRect &place, const QList<QRect> &areas)
{
    return std::any_of(areas.begin(), areas.end(), [&](const QRect &area) { return place.intersects(area); });
}

} // namespace

QPoint firstPlace(const QSize &window, const Surroundings &around)
{
    const QRect &canvas = around.canvas;
    const QRect &screen = around.screen;
    const int w = window.width();
    const int h = window.height();
    const int top = canvas.top() + gap;
    const int bottom = std::max(top, canvas.bottom() + 1 - h - gap);
    // Inside the canvas first: its corners (the top right is where the user
    // looks for it), then beside the page where the canvas is wider than it.
    const QList<QPoint> inCanvas = {
        { canvas.right() + 1 - w - 2 * gap, top }, { canvas.right() + 1 - w - 2 * gap, bottom },
        { canvas.left() + 2 * gap, top },          { canvas.left() + 2 * gap, bottom },
        { around.page.right() + 1 + gap, top },    { around.page.left() - w - gap, top },
    };
    // Then anywhere on the screen: over the window's panels and tool bars,
    // which the user can still reach by moving it.
    const QList<QPoint> onScreen = {
        { screen.right() + 1 - w, screen.top() },          { screen.right() + 1 - w, screen.bottom() + 1 - h },
        { screen.left(), screen.top() },                   { screen.left(), screen.bottom() + 1 - h },
        { canvas.right() + 1 + gap, top },                 { canvas.left() - w - gap, top },
    };
    // A place is taken as far inside the screen as the window fits: a canvas
    // larger than the screen still offers its corners.
    const auto kept = [&](QPoint corner) {
        corner.setX(std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - w)));
        corner.setY(std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - h)));
        return corner;
    };
    const auto first = [&](const QList<QPoint> &places, const std::function<bool(const QRect &)> &clear)
        -> std::optional<QPoint> {
        for (const QPoint &corner : places)
            if (const QRect place(kept(corner), window); clear(place))
                return place.topLeft();
        return std::nullopt;
    };
    const QList<QPoint> everywhere = inCanvas + onScreen;
    QList<QRect> content = around.shown;
    if (!around.selected.isEmpty())
        content.append(around.selected);
    const QRect canvasShown = canvas & screen;
    if (const auto place =
            first(inCanvas, [&](const QRect &r) { return canvasShown.contains(r) && !r.intersects(around.page); }))
        return *place;
    if (const auto place = first(everywhere, [&](const QRect &r) { return !hidesAny(r, content); }))
        return *place;
    if (const auto place = first(everywhere, [&](const QRect &r) { return !r.intersects(around.selected); }))
        return *place;
    return inCanvas.first();
}

QPoint grownPlace(const QRect &now, const QSize &grown, const Surroundings &around)
{
    const QRect &screen = around.screen;
    const auto kept = [&](QPoint corner) {
        corner.setX(std::max(screen.left(), std::min(corner.x(), screen.right() + 1 - grown.width())));
        corner.setY(std::max(screen.top(), std::min(corner.y(), screen.bottom() + 1 - grown.height())));
        return corner;
    };
    const QPoint keepingRight = kept({ now.right() + 1 - grown.width(), now.top() });
    if (around.page.isEmpty() || now.intersects(around.page))
        return keepingRight;
    // Whichever edge stands nearer the page stays where it is.
    for (const QPoint &corner : { keepingRight, kept(now.topLeft()) })
        if (!QRect(corner, grown).intersects(around.page))
            return corner;
    return firstPlace(grown, around);
}

} // namespace InspectorPlacement
