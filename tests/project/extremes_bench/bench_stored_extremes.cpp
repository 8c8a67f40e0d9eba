// A page whose stored numbers all hold one extreme text (the lowest and
// highest 32-bit numbers, -1, a word), some with every text component holding
// a long text too, taken the way a user takes it: opened on the canvas, the
// window painted, the site built (in a worker, as a publication builds it),
// the page saved. Printed for each: the time of every step and the interface
// thread's longest stall meanwhile (beside the page as made, for comparison). What is aimed at: no stall over 100 ms,
// whatever the page holds; the stored values are clamped when read, so an
// extreme costs what the range's end costs.
#include "EveryKindCanvas.h"
#include "InterfaceStall.h"
#include "PublicationBuild.h"
#include "StoredNumbers.h"

#include "core/general/LongWorkPool.h"
#include "core/painting/LargeImageWork.h"
#include "generation/build/SiteBuild.h"
#include "project/core/WebPageData.h"
#include "project/core/WebProject.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// A stored extreme must never hold the window for long.
constexpr int spinLimitMs = 60000;

struct Step
{
    double ms = -1;
    qint64 stallMs = -1;
};

// The warnings of the values read clamped are expected here: they are
// dropped, so that the figures printed are not lost among them.
QtMessageHandler shownMessages = nullptr;

void dropRangeWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.contains(QLatin1String("outside the range it may take")))
        return;
    shownMessages(type, context, message);
}

// One step on the interface thread, then the events and background work it
// started, with the longest stall over both.
Step measure(WebProject &project, const std::function<bool()> &action)
{
    InterfaceStallRecorder stall;
    QElapsedTimer timer;
    stall.start();
    timer.start();
    const bool ok = action();
    spinInterfaceUntil(
        [&project] {
            return QThreadPool::globalInstance()->activeThreadCount() == 0
                   && longWorkPool()->activeThreadCount() == 0
                   && imageWorkers(&project)->activeThreadCount() == 0;
        },
        spinLimitMs);
    QCoreApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    stall.stop();
    if (!ok)
        return {};
    return {ms, stall.longestStallMs()};
}

} // namespace

class BenchStoredExtremes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void extremePage_data();
    void extremePage();

private:
    std::unique_ptr<EveryKindCanvas> m_canvas;
    int m_pages = 0;
};

void BenchStoredExtremes::initTestCase()
{
    installSiteBuild();   // as the program does at start-up
    shownMessages = qInstallMessageHandler(dropRangeWarnings);
    m_canvas = std::make_unique<EveryKindCanvas>();
}

void BenchStoredExtremes::extremePage_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("textLength");
    QTest::newRow("as made") << QString() << 0;
    QTest::newRow("-2^31") << QStringLiteral("-2147483648") << 0;
    QTest::newRow("-1") << QStringLiteral("-1") << 0;
    QTest::newRow("2^31 - 1") << QStringLiteral("2147483647") << 0;
    QTest::newRow("word") << QStringLiteral("many") << 0;
    QTest::newRow("2^31 - 1, texts of 100,000 characters") << QStringLiteral("2147483647") << 100000;
    QTest::newRow("-2^31, texts of 1,000,000 characters") << QStringLiteral("-2147483648") << 1000000;
}

void BenchStoredExtremes::extremePage()
{
    QFETCH(QString, stored);
    QFETCH(int, textLength);
    EveryKindCanvas &canvas = *m_canvas;
    WebProject &project = canvas.project();
    const QString id = QStringLiteral("extremes%1.wpml").arg(++m_pages);
    QVERIFY(!StoredNumbers::writePageOfExtremes(project, id, stored, textLength).path.isEmpty());

    const Step open = measure(project, [&] { return project.openPage(id, false); });
    const Step paint = measure(project, [&] {
        canvas.window()->repaint();
        return true;
    });

    QTemporaryDir output;
    std::atomic<bool> built{false};
    std::atomic<bool> succeeded{false};
    const Step build = measure(project, [&] {
        QThread *worker = QThread::create([&] {
            succeeded = PublicationBuild::run(project, output.path() + QLatin1Char('/')).has_value();
            built = true;
        });
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        worker->start();
        spinInterfaceUntil([&] { return built.load(); }, spinLimitMs);
        return true;
    });
    QVERIFY(built);
    QVERIFY(succeeded);

    const Step save = measure(project, [&] {
        WebPageData *opened = project.page(id, true);
        if (!opened)
            return false;
        opened->setModified();
        return project.savePage(id);
    });

    const auto line = [](const char *what, const Step &step) {
        return QStringLiteral("%1 %2 ms (stall %3 ms)")
            .arg(QLatin1String(what))
            .arg(step.ms, 0, 'f', 1)
            .arg(step.stallMs);
    };
    qInfo().noquote() << QStringLiteral("numbers \"%1\", texts of %2 characters:").arg(stored).arg(textLength)
                      << line("open", open) << "," << line("paint", paint) << "," << line("build", build) << ","
                      << line("save", save);
    QVERIFY(open.ms >= 0 && paint.ms >= 0 && save.ms >= 0);
}

QTEST_MAIN(BenchStoredExtremes)
#include "bench_stored_extremes.moc"
