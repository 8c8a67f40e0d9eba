// Whether two backgrounds render alike.
//
// A duplicate takes the rendered pictures of its original when they render
// alike. Comparing the backgrounds' stored forms would write both out as
// text for every duplicate (a tenth of duplicating a page); the fields that
// rendering and showing read are compared instead, with the same tests that
// decide whether an edit renders a background again.
#pragma once

#include "model/background/BackgroundProperties.h"

inline bool rendersAlike(const BackgroundProperties &a, const BackgroundProperties &b)
{
    return a.image() == b.image() && a.opacity() == b.opacity() && a.cornerSize() == b.cornerSize()
           && a.borderBlur() == b.borderBlur() && a.borderSize() == b.borderSize()
           && a.borderColor() == b.borderColor() && a.hasShadow() == b.hasShadow()
           && a.gradient() == b.gradient();
}
