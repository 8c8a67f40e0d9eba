// The one switch for benchmark sizes. The test suite (and CI) runs every
// benchmark at its smallest size: that proves it still runs and its checks
// still hold, for a fraction of the time. The figures that show how time
// grows come from a run by hand:
//   PAVOLINE_BENCHMARKS=growth   the sizes that show the growth, small to middle;
//   PAVOLINE_FULL_BENCHMARKS=1   those and the large sizes, which take minutes
//                                (also PAVOLINE_BENCHMARKS=full).
// PAVOLINE_BENCHMARK_SIZES (sizes separated by commas) keeps only those of the
// sizes of that run: a profile of the smallest and the largest need not pay for
// the middle.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <initializer_list>

inline bool fullBenchmarks()
{
    return qEnvironmentVariableIsSet("PAVOLINE_FULL_BENCHMARKS")
        || qEnvironmentVariable("PAVOLINE_BENCHMARKS") == QLatin1String("full");
}

// True on a run by hand that measures growth (and on a full run); false in
// the suite, where a benchmark keeps its smallest case.
inline bool growthBenchmarks()
{
    return fullBenchmarks() || qEnvironmentVariable("PAVOLINE_BENCHMARKS") == QLatin1String("growth");
}

// The sizes a benchmark runs: the first of `everyRun` in the suite, all of
// them on a growth run, `byHand` too on a full run.
inline QList<int> benchmarkSizes(std::initializer_list<int> everyRun, std::initializer_list<int> byHand)
{
    QList<int> sizes(everyRun);
    if (!growthBenchmarks() && sizes.size() > 1)
        sizes.resize(1);
    if (fullBenchmarks())
        sizes.append(QList<int>(byHand));
    const QStringList kept = qEnvironmentVariable("PAVOLINE_BENCHMARK_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!kept.isEmpty())
        sizes.removeIf([&kept](int size) { return !kept.contains(QString::number(size)); });
    return sizes;
}
