#pragma once

#include <QtGlobal>
#include <cstdint>

namespace swfml {

class SwfItem;

// What reading a SWF file and writing its swfml cost in memory, counted as the
// objects are made (SwfContext::spend). A compressed file of a few kilobytes
// can announce millions of records; counting them as they are made turns that
// into a clear error at a fixed budget instead of an exhausted machine. The
// figures are what the heap gives each object on a 64-bit system, allocation
// overhead included, rounded up.
namespace SwfMemory {

// Default budget of one file: records, byte blocks, the inflated body and the
// swfml document together.
constexpr int64_t kDefaultBudget = int64_t(1) << 30;

// One record made while reading, with its place in its list.
int64_t recordCost(const SwfItem &record);
// A block of bytes (text, raw data) copied out of the body.
constexpr int64_t bytesCost(int64_t size) { return size + 48; }
// libxml2 nodes: an element, an attribute (its node, its text node and the
// two strings), text content.
constexpr int64_t elementCost(int64_t nameLength) { return 192 + nameLength; }
constexpr int64_t attributeCost(int64_t nameLength, int64_t valueLength)
{
    return 288 + nameLength + valueLength;
}
constexpr int64_t textCost(int64_t length) { return 176 + length; }

} // namespace SwfMemory

} // namespace swfml
