#pragma once

// How a component writer asks for an image of its HTML version.
struct HtmlWriteOptions
{
    bool first = false;
    bool second = false;
    bool third = true;
    int index = -1;
};
