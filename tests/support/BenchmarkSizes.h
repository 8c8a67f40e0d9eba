// The one switch for benchmark sizes. By default (and in CI) a benchmark runs
// the sizes that show how its time grows, small to middle; the large sizes,
// which take minutes, run only by hand with PAVOLINE_FULL_BENCHMARKS=1.
#pragma once

#include <QList>
#include <QtGlobal>

#include <initializer_list>

inline bool fullBenchmarks()
{
    return qEnvironmentVariableIsSet("PAVOLINE_FULL_BENCHMARKS");
}

// The sizes a benchmark runs: `everyRun` always, `byHand` too on a full run.
inline QList<int> benchmarkSizes(std::initializer_list<int> everyRun, std::initializer_list<int> byHand)
{
    QList<int> sizes(everyRun);
    if (fullBenchmarks())
        sizes.append(QList<int>(byHand));
    return sizes;
}
