// The entry points every fuzz target defines, as libFuzzer calls them. The
// same target source is linked either with libFuzzer (scripts/fuzz, clang with
// AddressSanitizer and UBSan) or with ReplayMain.cpp, which feeds it the kept
// corpus so the normal build replays every input that once found a fault.
// Targets that fuzz_replay hosts have their entry points renamed by the build
// (tests/fuzz/CMakeLists.txt) and listed in hostedTargets.
#pragma once

#include <cstddef>
#include <cstdint>

class QByteArray;
class QString;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// A command of the target's own in the replay program (the page target
// counts the component kinds of corpora, and writes its seeds): its exit
// status, or -1 when the arguments name none. Optional.
extern "C" int pavolineFuzzReplayCommand(int argc, char **argv) __attribute__((weak));
// Writes the target's seeds, made by the program's own writers, into the
// folder (its corpus). Optional; fuzz_replay --make-seeds calls it.
extern "C" bool pavolineFuzzWriteSeeds(const char *folder) __attribute__((weak));

namespace FuzzSupport {

// The application object the readers need (offscreen, no window shown), made
// once; its settings and data folders in a temporary HOME of the run's own.
void makeApplication(int *argc, char ***argv);
// A folder of the run's own for files the readers must find on disk.
const char *scratchFolder();
// Writes the input as the file of that name in the scratch folder (or the
// file at an absolute path); its path, empty when it could not be written.
QString writeInput(const QString &name, const uint8_t *data, size_t size);
// Writes one seed file into a target's corpus folder; false when it could not.
bool writeSeed(const char *folder, const QString &name, const QByteArray &bytes);

struct HostedTarget
{
    const char *name;
    int (*initialize)(int *argc, char ***argv);
    int (*testOneInput)(const uint8_t *data, size_t size);
    bool (*writeSeeds)(const char *folder); // null when it has none
};
// Ends with an entry without a name.
extern const HostedTarget hostedTargets[];

} // namespace FuzzSupport
