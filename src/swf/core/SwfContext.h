#pragma once

#include <cstdint>

namespace swfml {

// Travels through every record operation of one pass: the SWF version and the few
// facts that enclosing records hand to nested ones. Operations run in document
// order, parent before children, so the members hold what the enclosing records set.
struct SwfContext
{
    int swfVersion = 0;
    bool writeComputed = false;
    bool trace = false;
    bool lastInList = false;
    int tagVersion = 0;
    bool alpha = false;
    int fillBits = 0;
    int lineBits = 0;
    int glyphBits = 0;
    int advanceBits = 0;
    int glyphBits2 = 0;
    int advanceBits2 = 0;
    bool wideGlyphOffsets = false;
    bool wideMap = false;
    uint16_t glyphCount = 0;
};

} // namespace swfml
