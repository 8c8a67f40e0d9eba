// The one switch for benchmark sizes. By default (and in CI) a benchmark runs
// the sizes that show how its time grows, small to middle; the large sizes,
// which take minutes, run only by hand with PAVOLINE_FULL_BENCHMARKS=1.
#pragma once

#include <QtGlobal>

inline bool fullBenchmarks()
{
    return qEnvironmentVariableIsSet("PAVOLINE_FULL_BENCHMARKS");
}
