// The work of a component's image, wrapped to carry what it needs of its
// site as values.
//
// Theme colours resolve against the palette put in scope where they are
// drawn, and a worker's thread knows no site: a large background, button
// face or picture composed there would take the built-in colours. The
// wrapped work brings the palette of the component's own site, taken when
// it is asked, so an image comes out the same whether it is drawn at once or
// in a worker, and whatever site the worker drew for before.
#pragma once

#include "model/color/ColorPalette.h"

#include <utility>

template <typename Make>
auto siteImageJob(ColorPalette palette, Make make)
{
    return [palette = std::move(palette), make = std::move(make)] {
        const ColorPalette::Scope scope(palette);
        return make();
    };
}
