// A worker's reports reach the interface thread in batches: in their order,
// all of them, a bounded number a turn of the event loop however many came
// while it was busy (the loop runs its other work between them); a report
// that changes the state is not held back.
#include "publishing/publisher/BatchedReports.h"

#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

class TestBatchedReports : public QObject
{
    Q_OBJECT

private slots:
    void floodArrivesInBoundedBatchesInOrder_data();
    void floodArrivesInBoundedBatchesInOrder();
    void reportsWaitForTheInterval();
    void reportAddedWhileDeliveringWaitsForTheNextBatch();
};

void TestBatchedReports::floodArrivesInBoundedBatchesInOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("urgentEvery");
    const int turn = BatchedReports::reportsPerTurn;
    QTest::newRow("one report") << 1 << 0;
    QTest::newRow("a turn's share") << turn << 0;
    QTest::newRow("one more than a turn's share") << turn + 1 << 0;
    QTest::newRow("a flood") << 20000 << 0;
    QTest::newRow("a flood with state changes") << 20000 << 997;
    QTest::newRow("only state changes") << 500 << 1;
}

// The interface thread is busy while the worker reports: what it then finds
// comes in turns of at most reportsPerTurn, and what else the event loop
// has to do (a repaint, a key) runs between them.
void TestBatchedReports::floodArrivesInBoundedBatchesInOrder()
{
    QFETCH(int, count);
    QFETCH(int, urgentEvery);
    const int turn = BatchedReports::reportsPerTurn;
    BatchedReports reports(nullptr, 3600 * 1000); // no delivery by the interval here
    QList<int> received;
    QList<int> batchSizes;
    bool inBatch = false;
    connect(&reports, &BatchedReports::batchStarted, this, [&] {
        inBatch = true;
        batchSizes.append(0);
    });
    connect(&reports, &BatchedReports::batchEnded, this, [&] { inBatch = false; });
    bool outsideBatch = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        for (int i = 0; i < count; ++i)
            reports.add([&, i] {
                outsideBatch = outsideBatch || !inBatch;
                received.append(i);
                ++batchSizes.last();
            }, urgentEvery > 0 && i % urgentEvery == 0);
    }));
    worker->start();
    QVERIFY(worker->wait(60000));
    QVERIFY(received.isEmpty()); // nothing runs on the worker
    if (urgentEvery == 0) {
        QCoreApplication::processEvents();
        QVERIFY(batchSizes.isEmpty());
    }
    // Other work, waiting behind the first delivery.
    int receivedWhenOtherWorkRan = -1;
    QMetaObject::invokeMethod(this, [&] { receivedWhenOtherWorkRan = int(received.size()); }, Qt::QueuedConnection);
    if (urgentEvery == 0)
        reports.deliver(); // what the interval would do
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), count, 60000);
    QCoreApplication::processEvents(); // nothing else is delivered
    QVERIFY(!outsideBatch);
    for (int i = 0; i < count; ++i)
        QCOMPARE(received.at(i), i);
    QCOMPARE(batchSizes.size(), (count + turn - 1) / turn);
    for (int size : std::as_const(batchSizes))
        QVERIFY2(size <= turn, qPrintable(QString::number(size)));
    if (count > turn)
        QVERIFY2(receivedWhenOtherWorkRan < count, qPrintable(QString::number(receivedWhenOtherWorkRan)));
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
