#include "wysiwyg/sheets/InspectorPlacement.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace InspectorPlacement {

namespace {

// The space kept between the window and what it stands beside.
constexpr int gap = 12;

} // namespace

QPoint firstPlace(const QSize &window, const Surroundings &around)
{
    const QRect &canvas = around.canvas;
    const QRect &screen = around.screen;
    const QRect &page = around.page;
    const int w = window.width();
    const int h = window.height();
    const int top = canvas.top() + gap;
    const int bottom = std::max(top, canvas.bottom() + 1 - h - gap);
    // Inside the canvas first: its corners (the top right is where the user
    // looks for it), then beside the page where the canvas is wider than it.
    const QList<QPoint> inCanvas = {
        { canvas.right() + 1 - w - 2 * gap, top }, { canvas.right() + 1 - w - 2 * gap, bottom },
        { canvas.left() + 2 * gap, top },          { canvas.left() + 2 * gap, bottom },
        { page.right() + 1 + gap, top },           { page.left() - w - gap, top },
    };
    // Then anywhere on the screen: beside the page over the window's panels
    // (which the user can still reach by moving it), then the screen's
    // corners and beside the canvas.
    const QList<QPoint> onScreen = {
        { page.left() - w - gap, top },                    { page.right() + 1 + gap, top },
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
    const QList<QPoint> everywhere = inCanvas + onScreen;
    const QRect canvasShown = canvas & screen;
    // Clear of the page: inside the canvas, where it hides nothing of the
    // program either, else over the panels beside the page. An empty part of
    // the page is no place for it when the screen has room beside the page:
    // the page fills there as the user inserts.
    for (const QPoint &corner : inCanvas)
        if (const QRect place(kept(corner), window); canvasShown.contains(place) && !place.intersects(page))
            return place.topLeft();
    for (const QPoint &corner : everywhere)
        if (const QRect place(kept(corner), window); !place.intersects(page))
            return place.topLeft();
    // No room beside the page: the place that hides the least of the page's
    // components, then the least of the page; never the selection while a
    // place leaves it whole, else the least of it.
    const auto area = [](const QRect &r) { return qint64(r.width()) * r.height(); };
    const auto hidden = [&](const QRect &place) {
        qint64 components = 0;
        for (const QRect &shown : around.shown)
            components += area(place & shown);
        return std::make_tuple(area(place & around.selected), components, area(place & page));
    };
    std::optional<std::pair<decltype(hidden(QRect())), QPoint>> best;
    for (const QPoint &corner : everywhere) {
        const QRect place(kept(corner), window);
        if (const auto cost = hidden(place); !best || cost < best->first)
            best = std::make_pair(cost, place.topLeft());
    }
    return best->second;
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
    if (around.page.isEmpty())
        return keepingRight;
    if (now.intersects(around.page)) {
        // Over the page, where the user put it or where the screen left no
        // room: it grows to the left, unless it then comes over the
        // selection it left whole.
        if (now.intersects(around.selected) || !QRect(keepingRight, grown).intersects(around.selected))
            return keepingRight;
        return firstPlace(grown, around);
    }
    // Whichever edge stands nearer the page stays where it is.
    for (const QPoint &corner : { keepingRight, kept(now.topLeft()) })
        if (!QRect(corner, grown).intersects(around.page))
            return corner;
    return firstPlace(grown, around);
}

} // namespace InspectorPlacement
