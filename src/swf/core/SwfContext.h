#pragma once

#include <cstdint>

namespace swfml {

class PrebuiltRecords;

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
    int parseDepth = 0; // lists open while reading SWF bytes or swfml

    // Memory that reading a file and building its swfml may take: every record,
    // byte block and XML node made is counted here (bytes), and the work stops
    // once the budget is spent. 0: no limit.
    int64_t memoryBudget = 0;
    int64_t memoryUsed = 0;
    // Counts bytes against the budget; false once it is spent.
    bool spend(int64_t bytes)
    {
        memoryUsed += bytes;
        return !overBudget();
    }
    bool overBudget() const { return memoryBudget > 0 && memoryUsed > memoryBudget; }

    // Set when swfml describes something the binary form cannot hold (the
    // reason was reported): the movie must not be written.
    bool refused = false;

    // While swfml is read: records built already, taken in place of the
    // elements that name them (see PrebuiltRecords); null for none.
    PrebuiltRecords *prebuilt = nullptr;
};

// Lists nest records in records (sprites in sprites, actions in events): the
// reader refuses input nested deeper, and the compiler refuses to write it.
constexpr int kMaxListDepth = 64;

} // namespace swfml
