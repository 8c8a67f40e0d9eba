// Publication speed against reference tools, each figure a ratio measured in
// one run and printed side by side: a site of mixed file sizes (mostly user
// files) published to a local FTP server against lftp's "mirror -R" into an
// empty folder of the same server, and into a local folder against "cp -r";
// then, on each target, a second publication with nothing changed against
// the first. Then how long an abort takes to end an upload, against a
// throttled server and one that confirms late, and to end a whole
// publication (the dialog's Close enabled again), against a throttled server
// and one that has fallen silent.
// The site is made by a stand-in build that copies ready files: these
// figures are the transfer and the publication state's, with no site
// generation in them. Between its publications the site keeps what the
// program's open site keeps (its output folder's state, its targets' records
// as it last wrote them). The publication of a real site with nothing changed
// (the site build included) is timed by bench_site_rebuild.
// Small by default (50 files, 5 MB); 300 files, 30 MB with
// PAVOLINE_BENCHMARKS=growth, and 500 files, 50 MB with
// PAVOLINE_FULL_BENCHMARKS=1.
// Last, the publishing dialog through a whole first publication of a real
// site (200 and 1,000 pages of every component kind, 5,000 on a full run,
// the real build, to a folder): its wall time, the interface thread's
// longest stall while the dialog takes in a report for every page built and
// every file sent, and their growth exponents. The stall should stay small
// at every size.

#include "BenchmarkSizes.h"
#include "EveryKindComponents.h"
#include "EveryKindPages.h"
#include "InterfaceStall.h"
#include "generation/build/PublicationRequest.h"
#include "model/generation/PageFootprint.h"
#include "model/sync/KeptTargetRecords.h"
#include "project/account/PublicationSettings.h"
#include "project/hosting/HostConfig.h"
#include "publishing/publisher/Publisher.h"
#include "publishing/publisher/PublisherThread.h"
#include "publishing/publisher/UIPublisher.h"
#include "publishing/vfs/VFSFTP.h"
#include "FileFixture.h"
#include "TestTools.h"
#include "../support/FakeSiteBuild.h"
#include "../support/AbortDuringUpload.h"
#include "../support/FtpTestServer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QProgressBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <random>
#include <tuple>

namespace {

// Files of mixed sizes below source: a tenth of them carry most of the bytes.
void writeMixedSite(const QString &source, int files, qint64 bytes)
{
    std::mt19937 random(7);
    qint64 left = bytes;
    for (int i = 0; i < files; ++i) {
        const bool large = i % 10 == 0;
        const qint64 share = large ? bytes * 8 / 10 / ((files + 9) / 10) : bytes * 2 / 10 / files;
        const qint64 size = std::max<qint64>(1, std::min(left, share));
        left -= size;
        QByteArray data(int(size), Qt::Uninitialized);
        for (char &c : data)
            c = char(random());
        const QString name = (i % 3 == 0 ? QString("tamsorel_user/f%1.bin") : QString("pages/p%1.html")).arg(i);
        FileFixture::writeFile(source + "/" + name, data);
    }
}

// One publication: its status and its whole time; transferMs receives the
// time from the end of the build (reference tools build nothing).
std::pair<Publisher::Status, qint64> timedPublication(PublicationRequest &request, qint64 *transferMs)
{
    Publisher publisher(nullptr, &request);
    QElapsedTimer clock;
    clock.start();
    qint64 transferStart = -1;
    QObject::connect(&publisher, &Publisher::stateChanged, [&](const Publisher::State &state) {
        if (state == Publisher::Initializing)
            transferStart = clock.elapsed();
    });
    publisher.doTraitment_1();
    publisher.doTraitment_2();
    const qint64 total = clock.elapsed();
    *transferMs = transferStart < 0 ? total : total - transferStart;
    return std::make_pair(publisher.status(), total);
}

// What the open site keeps between its publications, as the program's site
// keeps it: its output folder's state and its targets' records as it last
// wrote them.
struct KeptBySite
{
    PageFootprints footprints;
    KeptTargetRecords records;
};

// A request publishing the files below source (copied by the fake build into
// folder/out) to the account; false when the account does not resolve.
bool prepareRequest(PublicationRequest &request, const QString &folder, const QString &source,
                    const PublicationSettings &account, KeptBySite *site)
{
    // The build's output and states in a project folder of their own, as the
    // program's are: a target never lies in it.
    request.workPath = folder + "/project/out/";
    Publisher::setBuildFactory([folder, source, site](PublicationRequest *r, WebSiteSynchronizationStatus *s,
                                                       QObject *p) {
        auto *build = new FakeSiteBuild(p, r, s, source, folder + "/project/synchro/", "p1");
        build->keptFootprints = &site->footprints;
        build->keptRecords = &site->records;
        return build;
    });
    HostConfig none;
    return request.profile.build(account, &none) && request.profile.siteAt(0, &request.site);
}

void addSizes()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("50 files, 5 MB") << 50 << qint64(5) * 1000 * 1000;
    if (growthBenchmarks())
        QTest::newRow("300 files, 30 MB") << 300 << qint64(30) * 1000 * 1000;
    if (fullBenchmarks())
        QTest::newRow("500 files, 50 MB") << 500 << qint64(50) * 1000 * 1000;
}

// What one kind of target costs: the first publication (whole, and from the
// end of the stand-in build), the next one with nothing changed, and the
// reference tool doing the first one's transfer.
struct TargetFigures
{
    qint64 first = 0;
    qint64 firstTransfer = 0;
    qint64 again = 0;
    qint64 reference = 0;
};

double ratio(qint64 ours, qint64 theirs)
{
    return double(ours) / double(std::max<qint64>(1, theirs));
}

QString percent(qint64 part, qint64 whole)
{
    return QString::number(100.0 * ratio(part, whole), 'f', 1);
}

} // namespace

class BenchPublisher : public QObject
{
    Q_OBJECT

    // The site below source published twice to a local FTP server, then
    // mirrored by lftp into an empty folder of the same server.
    bool publishToFtp(const QString &folder, const QString &source, TargetFigures *figures)
    {
        FtpTestServer server;
        if (!server.start())
            return false;
        PublicationSettings account;
        account.setHostCode("custom");
        account.ftpSettings().setHost("127.0.0.1");
        account.ftpSettings().setPort(server.port);
        account.ftpSettings().setLogin(server.user);
        account.ftpSettings().setPassword(server.password);
        account.ftpSettings().setPath("/ours/");
        PublicationRequest request;
        KeptBySite site;
        if (!prepareRequest(request, folder, source, account, &site))
            return false;
        QDir(server.root()).mkpath("ours");
        Publisher::Status status = Publisher::NoStatus;
        std::tie(status, figures->first) = timedPublication(request, &figures->firstTransfer);
        if (status != Publisher::Success)
            return false;
        qint64 transferAgain = 0;
        std::tie(status, figures->again) = timedPublication(request, &transferAgain);
        if (status != Publisher::NothingToUpdate)
            return false;

        QDir(server.root()).mkpath("lftp");
        QElapsedTimer clock;
        clock.start();
        const QString script = QString("set ftp:passive-mode on; set net:max-retries 1; "
                                       "open -u %1,%2 -p %3 127.0.0.1; mirror -R --no-perms %4 /lftp; quit")
                                   .arg(server.user, server.password)
                                   .arg(server.port)
                                   .arg(source);
        const TestTools::RunResult lftp = TestTools::run("lftp", {"-c", script}, QByteArray(), 600000);
        figures->reference = clock.elapsed();
        if (lftp.exitCode != 0)
            qWarning().noquote() << lftp.err;
        return lftp.exitCode == 0;
    }

    // The same site published twice into a local folder, then copied by cp -r.
    bool publishToFolder(const QString &folder, const QString &source, TargetFigures *figures)
    {
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(folder + "/target");
        PublicationRequest request;
        KeptBySite site;
        if (!prepareRequest(request, folder, source, account, &site))
            return false;
        QDir().mkpath(folder + "/target");
        Publisher::Status status = Publisher::NoStatus;
        std::tie(status, figures->first) = timedPublication(request, &figures->firstTransfer);
        if (status != Publisher::Success)
            return false;
        qint64 transferAgain = 0;
        std::tie(status, figures->again) = timedPublication(request, &transferAgain);
        if (status != Publisher::NothingToUpdate)
            return false;

        QElapsedTimer clock;
        clock.start();
        const TestTools::RunResult copy = TestTools::run("cp", {"-r", source, folder + "/copy"});
        figures->reference = clock.elapsed();
        return copy.exitCode == 0;
    }

private slots:
    // Both kinds of target in one run, printed side by side: each first
    // publication against its reference tool (the transfer alone: the tools
    // build nothing), and the next publication with nothing changed against
    // the first (whole, the stand-in build in both).
    void publicationAgainstReferenceTools_data() { addSizes(); }
    void publicationAgainstReferenceTools()
    {
        QFETCH(int, files);
        QFETCH(qint64, bytes);
        REQUIRE_TOOL("lftp");
        QTemporaryDir dir;
        const QString source = dir.path() + "/source";
        writeMixedSite(source, files, bytes);

        TargetFigures ftp;
        TargetFigures local;
        QBENCHMARK_ONCE {
            QVERIFY(publishToFtp(dir.path() + "/ftp", source, &ftp));
            QVERIFY(publishToFolder(dir.path() + "/folder", source, &local));
        }
        Publisher::setBuildFactory({});

        // The per-file state write (unsynced, as the publisher makes it after
        // each file), measured alone on the final state.
        WebSiteSynchronizationStatus state;
        for (int i = 0; i < files; ++i)
            state.addElement(QString("pages/p%1.html").arg(i), "id", true);
        QElapsedTimer stateClock;
        stateClock.start();
        for (int i = 0; i < files; ++i)
            QVERIFY(state.saveToFile(dir.path() + "/state.xml", nullptr, WebSiteSynchronizationStatus::Unsynced));
        const qint64 stateMs = stateClock.elapsed();

        const auto line = [](const QString &target, const TargetFigures &f, const QString &tool, double most) {
            return QString("%1 | %2 | %3 | %4 | %5 (target %6 at most) | %7 | %8 (target 5 at most)")
                .arg(target, -6)
                .arg(f.first, 9)
                .arg(f.firstTransfer, 8)
                .arg(QString("%1 %2").arg(tool).arg(f.reference), 19)
                .arg(ratio(f.firstTransfer, f.reference), 0, 'f', 2)
                .arg(most, 0, 'f', 1)
                .arg(f.again, 9)
                .arg(percent(f.again, f.first));
        };
        QString table = QString("%1 files, %2 MB (ms; ratio: transfer to the tool's; again: nothing changed, % of "
                                "the first)\n")
                            .arg(files)
                            .arg(bytes / 1000000);
        table += "target | first (whole) | transfer | tool | ratio | again | %\n";
        table += line("FTP", ftp, "lftp mirror -R", 1.0) + '\n';
        table += line("folder", local, "cp -r", 2.0) + '\n';
        table += QString("state writes, one per file: %1 ms").arg(stateMs);
        qInfo().noquote() << table;
    }

    void abortLatency_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<int>("size");
        QTest::newRow("throttled") << QStringList{"--throttle", "20000"} << 400000;
        QTest::newRow("confirmed late") << QStringList{"--confirm-late", "20"} << 3000;
    }
    // From the abort, called from another thread, to the end of the upload;
    // the ratio is to the 125 ms an abort may take.
    void abortLatency()
    {
        QFETCH(QStringList, switches);
        QFETCH(int, size);
        FtpTestServer server;
        QVERIFY(server.start(switches));
        qint64 latency = 0;
        QBENCHMARK_ONCE {
            VFSFTP fs;
            VFSConnectionParameters parameters(server.user, server.password);
            parameters.setHost("127.0.0.1", server.port);
            fs.setTimeout(60000);
            fs.connect(parameters);
            fs.list("/");
            const AbortedUpload upload = abortDuringUpload(fs, QByteArray(size, 'x'), "/big.bin");
            QVERIFY(!upload.sent);
            latency = upload.latencyMs;
        }
        qInfo().noquote() << QString("abort, %1: %2 ms (ratio to 125 ms: %3)")
                                 .arg(QTest::currentDataTag())
                                 .arg(latency)
                                 .arg(latency / 125.0, 0, 'f', 2);
    }

    void publicationAbortLatency_data()
    {
        QTest::addColumn<QStringList>("switches");
        QTest::addColumn<int>("size"); // of each file
        QTest::newRow("throttled") << QStringList{"--throttle", "60000"} << 150000;
        QTest::newRow("silent server") << QStringList{"--silent-after-stores", "2"} << 30000;
    }
    // From the abort of a publication, two files sent, to its end: what the
    // dialog waits for before Close is enabled again.
    void publicationAbortLatency()
    {
        QFETCH(QStringList, switches);
        QFETCH(int, size);
        FtpTestServer server;
        QVERIFY(server.start(switches));
        QTemporaryDir dir;
        const QString source = dir.path() + "/source";
        for (int i = 0; i < 6; ++i)
            FileFixture::writeFile(source + QString("/f%1.bin").arg(i), QByteArray(size, char('a' + i)));
        PublicationSettings account;
        account.setHostCode("custom");
        account.ftpSettings().setHost("127.0.0.1");
        account.ftpSettings().setPort(server.port);
        account.ftpSettings().setLogin(server.user);
        account.ftpSettings().setPassword(server.password);
        PublicationRequest request;
        KeptBySite site;
        QVERIFY(prepareRequest(request, dir.path(), source, account, &site));
        qint64 latency = 0;
        QBENCHMARK_ONCE {
            PublisherThread thread(nullptr, &request);
            QSignalSpy sent(&thread, &PublisherThread::transfertFinished);
            QElapsedTimer clock;
            std::atomic<qint64> finishedAt{-1};
            QObject::connect(&thread, &PublisherThread::publisherFinished, &thread,
                             [&](bool) { finishedAt = clock.elapsed(); }, Qt::DirectConnection);
            QVERIFY(thread.startPublication());
            QTRY_VERIFY_WITH_TIMEOUT(sent.count() >= 2, 60000);
            QTest::qWait(300); // the third upload under way, or waiting on the silent server
            clock.start();
            thread.abort();
            QTRY_VERIFY_WITH_TIMEOUT(finishedAt >= 0, 60000);
            QCOMPARE(thread.status(), Publisher::AbortByUser);
            latency = finishedAt;
        }
        qInfo().noquote() << QString("publication abort, %1: %2 ms (ratio to 125 ms: %3)")
                                 .arg(QTest::currentDataTag())
                                 .arg(latency)
                                 .arg(latency / 125.0, 0, 'f', 2);
        Publisher::setBuildFactory({});
    }

    void dialogDuringLargePublication_data()
    {
        QTest::addColumn<int>("pages");
        for (int pages : benchmarkSizes({200, 1000}, {5000}))
            QTest::newRow(qPrintable(QStringLiteral("%1 pages").arg(pages))) << pages;
    }
    void dialogDuringLargePublication()
    {
        QFETCH(int, pages);
        // The real build, not the stand-in of the rows above.
        Publisher::setBuildFactory({});
        EveryKindPages site;
        QString error;
        QVERIFY2(site.make(pages, int(EveryKindComponents::kinds().size()), &error), qPrintable(error));
        QTemporaryDir target;
        PublicationSettings account;
        account.setHostCode("custom");
        account.setPublicationType(1);
        account.setLocalPath(target.path());
        PublicationRequest request;
        request.workPath = site.site.folder() + QStringLiteral("$distant/");
        request.project = &site.site.project;
        HostConfig none;
        QVERIFY(request.profile.build(account, &none));
        QVERIFY(request.profile.siteAt(0, &request.site));

        InterfaceStallRecorder stall;
        QElapsedTimer wall;
        stall.start();
        wall.start();
        UIPublisher dialog(nullptr, &request);
        dialog.show();
        // The progress bar's moves, as the user sees the publication advance.
        int progressSteps = 0;
        QObject::connect(dialog.progressBar(), &QProgressBar::valueChanged, [&] { ++progressSteps; });
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isFinished(), 3600 * 1000);
        const qint64 wallMs = wall.elapsed();
        stall.stop();
        const int lines = dialog.console()->document()->blockCount();
        QVERIFY2(lines > pages, qPrintable(QStringLiteral("%1 console lines").arg(lines)));

        static QMap<int, std::pair<qint64, qint64>> earlier;
        QString text = QStringLiteral("publishing dialog, %1 pages: wall %2 ms, longest interface stall %3 ms "
                                      "(%4 console lines, %5 progress steps, %6)")
                           .arg(pages)
                           .arg(wallMs)
                           .arg(stall.longestStallMs())
                           .arg(lines)
                           .arg(progressSteps)
                           .arg(dialog.publisherThread()->status() == Publisher::Success
                                    ? QStringLiteral("success")
                                    : dialog.publisherThread()->errorMessage());
        if (!earlier.isEmpty() && earlier.lastKey() < pages) {
            const int before = earlier.lastKey();
            const auto [beforeWall, beforeStall] = earlier.last();
            text += QStringLiteral("; exponents from %1 pages: wall %2, stall %3")
                        .arg(before)
                        .arg(growthExponent(before, double(qMax<qint64>(1, beforeWall)), pages,
                                            double(qMax<qint64>(1, wallMs))),
                             0, 'f', 2)
                        .arg(growthExponent(before, double(qMax<qint64>(1, beforeStall)), pages,
                                            double(qMax<qint64>(1, stall.longestStallMs()))),
                             0, 'f', 2);
        }
        earlier.insert(pages, {wallMs, stall.longestStallMs()});
        qInfo().noquote() << text;
    }
};

int main(int argc, char *argv[])
{
    // A site of 5,000 pages takes longer than a test function may by default.
    qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    BenchPublisher bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_publisher.moc"
