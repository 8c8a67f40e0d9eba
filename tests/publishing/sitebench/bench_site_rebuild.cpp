// What a site's size costs when it is built again: sites of 200 and 1,000
// pages (5,000 with PAVOLINE_FULL_BENCHMARKS) of every component kind, a
// banner picture on the master page, built once whole beside the floor of
// writing the same files (each file written once, plainly, into an empty
// folder), with the processor time all its threads used and the building
// thread's own (the work no other thread can share); then, after one page's
// edit saved as the editor saves it (a changed word, a moved component, a
// replaced picture) or after nothing, the build again; then a publication
// of the unchanged site to a folder through the publisher's thread, the
// real build included, with the interface thread's longest stall from the
// start of the publication to its end and the processor time that thread
// used meanwhile. Each figure is printed with its growth exponent from the
// size before.

#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "PublicationBuild.h"

#include "generation/build/PublicationRequest.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/publisher/PublisherThread.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <time.h>
#include <valgrind/callgrind.h>

namespace {

// Figures by name, by size, across the rows.
QMap<QString, QMap<int, double>> &figures()
{
    static QMap<QString, QMap<int, double>> all;
    return all;
}

// The figure and its growth from the size before, when there is one.
QString withGrowth(const QString &name, int size, double value)
{
    QMap<int, double> &bySize = figures()[name];
    QString text = QStringLiteral("%1: %2 ms").arg(name).arg(value, 0, 'f', 1);
    auto before = bySize.lowerBound(size);
    if (before != bySize.begin()) {
        --before;
        text += QStringLiteral(" (exponent %1 from %2 pages)")
                    .arg(growthExponent(before.key(), std::max(before.value(), 0.1), size, std::max(value, 0.1)), 0, 'f',
                         2)
                    .arg(before.key());
    }
    bySize.insert(size, value);
    return text;
}

// The processor time the calling thread used so far: beside the longest
// stall, it tells work done on the interface thread from time the thread
// only waited to be given a processor on a busy machine.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The processor time every thread of the program used so far: the work a
// build did on all its threads, whatever the machine's load made it wait.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

// The bytes of the files a build lists as written, as they now are in the
// output: a rebuild's processor time follows these bytes (copied to the
// system and synced) beside the work of making them, and unlike time they
// do not depend on the machine's load. The sitemap, rewritten whole when a
// page's date changes, is not among the files listed.
qint64 bytesWritten(const QString &output, const QStringList &names)
{
    qint64 bytes = 0;
    for (const QString &name : names)
        bytes += QFileInfo(QDir(output).filePath(name)).size();
    return bytes;
}

// Writes every file below from again below to, plainly: the floor of the
// build's writing. The bytes are read first, outside the time.
qint64 writeFloor(const QString &from, const QString &to)
{
    QList<std::pair<QString, QByteArray>> files;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.append({QDir(from).relativeFilePath(path), file.readAll()});
    }
    QElapsedTimer timer;
    timer.start();
    for (const auto &[name, bytes] : files) {
        const QString path = to + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return -1;
    }
    return timer.elapsed();
}

} // namespace

class BenchSiteRebuild : public QObject
{
    Q_OBJECT
private slots:
    void rebuild_data();
    void rebuild();
};

void BenchSiteRebuild::rebuild_data()
{
    QTest::addColumn<int>("pages");
    for (int pages : benchmarkSizes({200, 1000}, {5000}))
        QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << pages;
}

void BenchSiteRebuild::rebuild()
{
    QFETCH(int, pages);
    EveryKindPages site;
    QString error;
    QVERIFY2(site.make(pages, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
    WebProject &project = site.site.project;
    const QString output = site.site.output();

    QElapsedTimer timer;
    const double fullCpuBefore = processCpuMs();
    const double fullThreadCpuBefore = threadCpuMs();
    timer.start();
    const std::optional<QStringList> first = PublicationBuild::run(project, output);
    const qint64 full = timer.elapsed();
    const double fullCpu = processCpuMs() - fullCpuBefore;
    const double fullThreadCpu = threadCpuMs() - fullThreadCpuBefore;
    QVERIFY(first && !first->isEmpty());
    QTemporaryDir floorDir;
    const qint64 floor = writeFloor(output, floorDir.path() + QLatin1Char('/'));
    QVERIFY(floor >= 0);
    qInfo().noquote() << QStringLiteral("%1 pages, %2 files:").arg(pages).arg(first->size());
    qInfo().noquote() << "  " + withGrowth(QStringLiteral("full build"), pages, double(full))
                      << QStringLiteral("; writing the same files: %1 ms (build = %2 x the floor); processor "
                                        "time of all the build's threads %3 ms, of the building thread %4 ms")
                             .arg(floor)
                             .arg(double(full) / std::max<qint64>(floor, 1), 0, 'f', 1)
                             .arg(fullCpu, 0, 'f', 0)
                             .arg(fullThreadCpu, 0, 'f', 0);

    int round = 0;
    for (const EveryKindPages::Edit edit :
         {EveryKindPages::Nothing, EveryKindPages::Word, EveryKindPages::Move, EveryKindPages::Picture}) {
        ++round;
        timer.restart();
        QVERIFY(site.edit(site.ids.at(pages / 2 - round), edit, round));
        const qint64 save = timer.elapsed();
        timer.restart();
        const double cpuBefore = threadCpuMs();
        // Under callgrind (started with --instr-atstart=no) only the
        // rebuilds are counted, each in a dump of its own: instruction
        // counts do not depend on the machine's load.
        CALLGRIND_START_INSTRUMENTATION;
        const std::optional<QStringList> written = PublicationBuild::run(project, output);
        CALLGRIND_STOP_INSTRUMENTATION;
        CALLGRIND_DUMP_STATS_AT(EveryKindPages::name(edit));
        const qint64 build = timer.elapsed();
        const double cpu = threadCpuMs() - cpuBefore;
        QVERIFY(written);
        qInfo().noquote() << "  " + withGrowth(QStringLiteral("rebuild after ") + EveryKindPages::name(edit), pages,
                                               double(build))
                          << QStringLiteral("(%1 files written, %4 kB in them; processor time %3 ms; the page save before it: "
                                            "%2 ms)")
                                 .arg(written->size())
                                 .arg(save)
                                 .arg(cpu, 0, 'f', 1)
                                 .arg(double(bytesWritten(output, *written)) / 1024.0, 0, 'f', 0);
    }

    // A publication of the unchanged site to a folder, as the publishing
    // dialog starts it: the publisher's thread, the real build.
    QTemporaryDir target;
    PublicationSettings account;
    account.setHostCode(QStringLiteral("custom"));
    account.setPublicationType(1);
    account.setLocalPath(target.path());
    PublicationRequest request;
    request.workPath = site.site.folder() + QStringLiteral("$distant/");
    request.project = &project;
    HostConfig none;
    QVERIFY(request.profile.build(account, &none));
    QVERIFY(request.profile.siteAt(0, &request.site));
    for (const char *which : {"first publication", "publication, nothing changed"}) {
        PublisherThread thread(nullptr, &request);
        QSignalSpy finished(&thread, &PublisherThread::publisherFinished);
        InterfaceStallRecorder stall;
        stall.start();
        const double cpuBefore = threadCpuMs();
        timer.restart();
        QVERIFY(thread.startPublication());
        const qint64 start = timer.elapsed();
        QVERIFY(finished.wait(3600 * 1000));
        const qint64 whole = timer.elapsed();
        stall.stop();
        const double cpu = threadCpuMs() - cpuBefore;
        // Where the installation lacks runtime files, the publication ends
        // without success after its build and transfer: said, and timed all
        // the same.
        const QString outcome = finished.first().first().toBool() ? QStringLiteral("success")
                                                                   : thread.errorMessage();
        qInfo().noquote() << "  " + withGrowth(QString::fromLatin1(which), pages, double(whole))
                          << QStringLiteral("; its start on the interface thread %1 ms, the interface thread's "
                                            "longest stall %2 ms, its processor time %3 ms (%4)")
                                 .arg(start)
                                 .arg(stall.longestStallMs())
                                 .arg(cpu, 0, 'f', 1)
                                 .arg(outcome);
        figures()[QStringLiteral("stall ") + QString::fromLatin1(which)].insert(pages, double(stall.longestStallMs()));
    }
}

int main(int argc, char *argv[])
{
    // A site of 5,000 pages takes longer than a test function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchSiteRebuild bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_site_rebuild.moc"
