// The entry points every fuzz target defines, as libFuzzer calls them. The
// same target source is linked either with libFuzzer (scripts/fuzz, clang with
// AddressSanitizer and UBSan) or with ReplayMain.cpp, which feeds it the kept
// corpus so the normal build replays every input that once found a fault.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace FuzzSupport {

// The application object the readers need (offscreen, no window shown), made
// once; its settings and data folders in a temporary HOME of the run's own.
void makeApplication(int *argc, char ***argv);
// A folder of the run's own for files the readers must find on disk.
const char *scratchFolder();

} // namespace FuzzSupport
