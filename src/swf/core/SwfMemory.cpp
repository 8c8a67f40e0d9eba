#include "swf/core/SwfMemory.h"

#include "swf/core/SwfLayout.h"

namespace swfml {

int64_t SwfMemory::recordCost(const SwfItem &record)
{
    // The object with the records it holds by value, its heap block's
    // overhead, and its slot in a list (vectors grow to twice what they hold).
    return int64_t(record.layout().objectSize) + 16 + 2 * int64_t(sizeof(void *));
}

} // namespace swfml
