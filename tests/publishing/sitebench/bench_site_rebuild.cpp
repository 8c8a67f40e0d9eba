// What a site's size costs when it is built again: sites of 200 and 1,000
// pages (5,000 with PAVOLINE_FULL_BENCHMARKS) of every component kind, a
// banner picture on the master page, built once whole, its time split into
// the work and the final wait for the disk, beside the floor of writing the
// same files (each file written once, plainly, into an empty folder, then
// one sync of the file system as the build's end promises; and the same
// writes into the page cache alone), with the processor time all its
// threads used and the building thread's own (the work no other thread can
// share); then, after one page's edit saved as the editor saves it (a
// changed word, a moved component, a replaced picture) or after nothing,
// the build again; then a publication of the unchanged site to a folder
// through the publisher's thread, the real build included, with the
// interface thread's longest stall from the start of the publication to its
// end and the processor time that thread used meanwhile. Each figure is
// printed with its growth exponent from the size before.

#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "PublicationBuild.h"

#include "core/files/CheckedSave.h"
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

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>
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

// The calling thread's processor time so far in its own code and in the
// system's on its behalf (making files, copying bytes to the system): of
// the two, the system's is the one that can grow with a folder's size.
std::pair<double, double> threadUserSystemMs()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return {ms(usage.ru_utime), ms(usage.ru_stime)};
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
// page's date changes, is among them.
qint64 bytesWritten(const QString &output, const QStringList &names)
{
    qint64 bytes = 0;
    for (const QString &name : names)
        bytes += QFileInfo(QDir(output).filePath(name)).size();
    return bytes;
}

// Waits until what was written to the file system holding path is on the
// disk, so that the next figure does not pay for the write-back of the last.
void syncFileSystemOf(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::syncfs(fd);
    ::close(fd);
}

// The floor of the build's writing: the same files written again, plainly,
// into an empty folder. pageCacheMs is the time until the system holds
// them; syncedMs the time until they are on the disk, one sync of the file
// system at the end, which is what the build promises when it ends.
struct WriteFloor
{
    double pageCacheMs = -1;
    double syncedMs = -1;
};

// The files below from, read once, outside every time.
QList<std::pair<QString, QByteArray>> filesBelow(const QString &from)
{
    QList<std::pair<QString, QByteArray>> files;
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.append({QDir(from).relativeFilePath(path), file.readAll()});
    }
    return files;
}

WriteFloor writeFloorOnce(const QList<std::pair<QString, QByteArray>> &files, const QString &to)
{
    // Whatever earlier writing left for the disk is written back first.
    syncFileSystemOf(to);
    WriteFloor floor;
    QElapsedTimer timer;
    timer.start();
    for (const auto &[name, bytes] : files) {
        const QString path = to + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return floor;
    }
    floor.pageCacheMs = double(timer.nsecsElapsed()) / 1e6;
    syncFileSystemOf(to);
    floor.syncedMs = double(timer.nsecsElapsed()) / 1e6;
    return floor;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

// The floor measured three times, each into a folder of its own, as the
// median of each figure: one run can meet the machine's other writers.
WriteFloor writeFloor(const QString &from)
{
    const QList<std::pair<QString, QByteArray>> files = filesBelow(from);
    QList<double> pageCache;
    QList<double> synced;
    for (int run = 0; run < 3; ++run) {
        QTemporaryDir to;
        const WriteFloor once = writeFloorOnce(files, to.path() + QLatin1Char('/'));
        if (once.syncedMs < 0)
            return once;
        pageCache.append(once.pageCacheMs);
        synced.append(once.syncedMs);
    }
    return {median(pageCache), median(synced)};
}

// Sizes set by hand (PAVOLINE_REBUILD_PAGES="300,1500"), for a profile at
// sizes of one's choosing; otherwise the benchmark's own.
QList<int> pageSizes()
{
    QList<int> sizes;
    for (const QString &size : qEnvironmentVariable("PAVOLINE_REBUILD_PAGES").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const int pages = size.trimmed().toInt(); pages > 0)
            sizes.append(pages);
    }
    return sizes.isEmpty() ? benchmarkSizes({200, 1000}, {5000}) : sizes;
}

// With PAVOLINE_COUNT_FULL_BUILD set, callgrind (started with
// --instr-atstart=no) counts the full build alone, and the rest is skipped.
bool countFullBuild()
{
    return qEnvironmentVariableIsSet("PAVOLINE_COUNT_FULL_BUILD");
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
    for (int pages : pageSizes())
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

    // The build starts with nothing of the site's making left for the disk.
    syncFileSystemOf(site.site.folder());
    QElapsedTimer timer;
    const double fullCpuBefore = processCpuMs();
    const double fullThreadCpuBefore = threadCpuMs();
    const auto [userBefore, systemBefore] = threadUserSystemMs();
    std::optional<QStringList> first;
    double beforeSync = 0;
    // The folder is there before the batch opens: a batch syncs the file
    // system of the folder it opened, and with none it could sync nothing.
    QVERIFY(QDir().mkpath(output));
    QString unsynced;
    timer.start();
    {
        // A batch opened around the build's own leaves its final wait for
        // the disk to this one, timed apart.
        CheckedSave::SyncBatch finalSync(output);
        if (countFullBuild())
            CALLGRIND_START_INSTRUMENTATION;
        first = PublicationBuild::run(project, output);
        if (countFullBuild()) {
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT("full build");
        }
        beforeSync = double(timer.nsecsElapsed()) / 1e6;
        finalSync.finish(&unsynced);
    }
    const double full = double(timer.nsecsElapsed()) / 1e6;
    QVERIFY2(unsynced.isEmpty(), qPrintable(unsynced));
    const double fullCpu = processCpuMs() - fullCpuBefore;
    const double fullThreadCpu = threadCpuMs() - fullThreadCpuBefore;
    const auto [userAfter, systemAfter] = threadUserSystemMs();
    QVERIFY(first && !first->isEmpty());
    const WriteFloor floor = writeFloor(output);
    QVERIFY(floor.syncedMs >= 0);
    qInfo().noquote() << QStringLiteral("%1 pages, %2 files:").arg(pages).arg(first->size());
    qInfo().noquote() << "  " + withGrowth(QStringLiteral("full build"), pages, full)
                      << QStringLiteral("(%1 ms before its final sync, %2 ms in it); processor time of all the "
                                        "build's threads %3 ms, of the building thread %4 ms (%5 ms its own, %6 ms in the system)")
                             .arg(beforeSync, 0, 'f', 0)
                             .arg(full - beforeSync, 0, 'f', 0)
                             .arg(fullCpu, 0, 'f', 0)
                             .arg(fullThreadCpu, 0, 'f', 0)
                             .arg(userAfter - userBefore, 0, 'f', 0)
                             .arg(systemAfter - systemBefore, 0, 'f', 0);
    qInfo().noquote() << QStringLiteral("  writing the same files, median of 3: %1 ms synced at the end (build = %2 x), "
                                        "%3 ms into the page cache (build = %4 x)")
                             .arg(floor.syncedMs, 0, 'f', 0)
                             .arg(full / std::max(floor.syncedMs, 1.0), 0, 'f', 1)
                             .arg(floor.pageCacheMs, 0, 'f', 0)
                             .arg(full / std::max(floor.pageCacheMs, 1.0), 0, 'f', 1);
    if (countFullBuild())
        return;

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
        const bool counted = QByteArray(which) != "first publication";
        if (counted)
            CALLGRIND_START_INSTRUMENTATION;
        QVERIFY(thread.startPublication());
        const qint64 start = timer.elapsed();
        QVERIFY(finished.wait(3600 * 1000));
        const qint64 whole = timer.elapsed();
        if (counted) {
            CALLGRIND_STOP_INSTRUMENTATION;
            CALLGRIND_DUMP_STATS_AT(which);
        }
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
