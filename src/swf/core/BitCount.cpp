/*
 * Counts the bits of a magnitude by shifting it right until nothing is left; the signed, 16.16 and
 * list variants all end in that loop.
 */
#include "swf/core/BitCount.h"

#include <cmath>

namespace swfml {

namespace BitCount {

int bitsNeeded64(uint64_t v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

int signedBitsNeeded64(int64_t v)
{
    if (v == 0)
        return 0;
    // Negating as unsigned stays defined even for the lowest int64_t.
    const uint64_t magnitude = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    return bitsNeeded64(magnitude) + 1;
}

int bitsNeeded(int32_t v, bool isSigned)
{
    if (isSigned)
        return signedBitsNeeded64(v);
    return bitsNeeded64(uint64_t(int64_t(v)));
}

int fixedBitsNeeded(double x)
{
    // 1.5 becomes 98304, which has 17 bits, so the result is 18.
    return signedBitsNeeded64(int64_t(std::trunc(x * 65536.0)));
}

int maxBitsNeeded(bool isSigned, std::initializer_list<int32_t> values)
{
    int best = 0;
    for (int32_t v : values) {
        const int n = bitsNeeded(v, isSigned);
        if (n > best)
            best = n;
    }
    return best;
}

} // namespace BitCount

} // namespace swfml
