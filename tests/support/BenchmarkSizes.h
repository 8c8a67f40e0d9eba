// The one switch for benchmark sizes. By default (and in CI) a benchmark runs
// the sizes that show how its time grows, small to middle; the large sizes,
// which take minutes, run only by hand with PAVOLINE_FULL_BENCHMARKS=1.
// PAVOLINE_BENCHMARK_SIZES (sizes separated by commas) keeps only those of
// them: a profile of the smallest and the largest need not pay for the middle.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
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
    const QStringList kept = qEnvironmentVariable("PAVOLINE_BENCHMARK_SIZES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!kept.isEmpty())
        sizes.removeIf([&kept](int size) { return !kept.contains(QString::number(size)); });
    return sizes;
}
