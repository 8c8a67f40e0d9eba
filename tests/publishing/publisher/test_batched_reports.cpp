// A worker's reports reach the interface thread in batches: in their order,
// all of them, and in one turn of the event loop however many came while it
// was busy; a report that changes the state is not held back.
#include "publishing/publisher/BatchedReports.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

class TestBatchedReports : public QObject
{
    Q_OBJECT

private slots:
    void floodArrivesInOneBatchInOrder_data();
    void floodArrivesInOneBatchInOrder();
    void reportsWaitForTheInterval();
    void reportAddedWhileDeliveringWaitsForTheNextBatch();
};

void TestBatchedReports::floodArrivesInOneBatchInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("urgentEvery");
    QTest::newRow("one report") << 1 << 0;
    QTest::newRow("a flood") << 20000 << 0;
    QTest::newRow("a flood with state changes") << 20000 << 997;
    QTest::newRow("only state changes") << 500 << 1;
}

// The interface thread is busy while the worker reports: what it then finds
// is one batch (at most one posted delivery however many were urgent).
void TestBatchedReports::floodArrivesInOneBatchInOrder()
{
    QFETCH(int, count);
    QFETCH(int, urgentEvery);
    BatchedReports reports(nullptr, 3600 * 1000); // no delivery by the interval here
    QSignalSpy started(&reports, &BatchedReports::batchStarted);
    QSignalSpy ended(&reports, &BatchedReports::batchEnded);
    QList<int> received;
    bool inBatch = false;
    connect(&reports, &BatchedReports::batchStarted, this, [&] { inBatch = true; });
    connect(&reports, &BatchedReports::batchEnded, this, [&] { inBatch = false; });
    bool outsideBatch = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < count; ++i)
            reports.add([&, i] {
                outsideBatch = outsideBatch || !inBatch;
                received.append(i);
            }, urgentEvery > 0 && i % urgentEvery == 0);
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY(received.isEmpty()); // nothing runs on the worker
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    if (urgentEvery == 0) {
        QCOMPARE(started.count(), 0);
        reports.deliver(); // what the interval would do
    }
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!outsideBatch);
    QCOMPARE(received.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(received.at(i), i);
}

void TestBatchedReports::reportsWaitForTheInterval()
{
    BatchedReports reports(nullptr, 20);
    int received = 0;
    reports.start();
    reports.add([&] { ++received; });
    reports.add([&] { ++received; });
    QCOMPARE(received, 0);
    QTRY_COMPARE(received, 2);
    // Nothing waiting: no empty batch.
    QSignalSpy started(&reports, &BatchedReports::batchStarted);
    QTest::qWait(100);
    QCOMPARE(started.count(), 0);
}

// A report that runs an event loop (a question asked) does not let later
// reports overtake the rest of its batch.
void TestBatchedReports::reportAddedWhileDeliveringWaitsForTheNextBatch()
{
    BatchedReports reports(nullptr, 10);
    reports.start();
    QStringList order;
    reports.add([&] {
        order << "first";
        reports.add([&] { order << "later"; }, true);
        QTest::qWait(60); // the interval passes, a delivery is posted
        order << "first done";
    });
    reports.add([&] { order << "second"; });
    QTRY_COMPARE(order.size(), 4);
    QCOMPARE(order, (QStringList{"first", "first done", "second", "later"}));
}

QTEST_GUILESS_MAIN(TestBatchedReports)
#include "test_batched_reports.moc"
