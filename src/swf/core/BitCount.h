#pragma once

#include <cstdint>
#include <initializer_list>

namespace swfml {

// How many bits a value needs in the width fields of SWF records.
namespace BitCount {

// 0 for 0, else index of the highest set bit + 1.
int bitsNeeded64(uint64_t v);
// 0 for 0, else the magnitude's bits + 1 (so -1 needs 2, -8 needs 5).
int signedBitsNeeded64(int64_t v);
// Signed: signedBitsNeeded64; unsigned: bitsNeeded64 of v sign-extended (a negative value needs 64).
int bitsNeeded(int32_t v, bool isSigned);
// The rule of 16.16 fields: signedBitsNeeded64(trunc(x * 65536)).
int fixedBitsNeeded(double x);
int maxBitsNeeded(bool isSigned, std::initializer_list<int32_t> values);

} // namespace BitCount

} // namespace swfml
