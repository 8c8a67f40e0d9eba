// The work of a component's image, wrapped to carry what it needs of its
// site as values.
//
// Theme colours resolve against the palette of the thread that draws them
// (ColorPalette::current()), and a worker's thread knows no site: a large
// background, button face or picture composed there would take the built-in
// colours. The wrapped work brings the palette the asking thread resolves
// against when it asks, so an image comes out the same whether it is drawn
// at once or in a worker, and whatever site the worker drew for before.
#pragma once

#include "model/color/ColorPalette.h"

#include <utility>

template <typename Make>
auto siteImageJob(Make make)
{
    return [palette = ColorPalette::current(), make = std::move(make)] {
        const ColorPalette::Scope scope(palette);
        return make();
    };
}
