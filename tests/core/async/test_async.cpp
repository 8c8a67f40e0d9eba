#include "core/async/AsyncOperation.h"
#include "core/async/AsynchronousTask.h"
#include "core/async/OperationMessageEvent.h"
#include "core/async/TaskMessageEvent.h"
#include "TestGate.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <functional>

namespace {

// Runs until asked to stop (or at once when told so); records its hooks.
class LoopTask : public AsynchronousTask
{
public:
    explicit LoopTask(bool returnAtOnce = false, bool stopOnTimeOut = false, QObject *parent = nullptr,
                      std::function<void()> onFinished = {})
        : AsynchronousTask(parent, std::move(onFinished)), m_returnAtOnce(returnAtOnce), m_stopOnTimeOut(stopOnTimeOut)
    {
    }
    ~LoopTask() override { stopAndWait(); }

    QRecursiveMutex &lock() { return m_mutex; }

    std::atomic<bool> sawStop {false};
    int stopHooks = 0;
    int timeOutHooks = 0;
    QThread *finishedIn = nullptr;
    std::function<void()> timeOutNotice;

protected:
    void run() override
    {
        if (m_returnAtOnce)
            return;
        while (!isStopRequested())
            msleep(5);
        sawStop = true;
    }
    void onStopTask() override { ++stopHooks; }
    void onTimeOut() override
    {
        ++timeOutHooks;
        if (timeOutNotice)
            timeOutNotice();
        if (m_stopOnTimeOut)
            stopTask();
    }

private:
    bool m_returnAtOnce;
    bool m_stopOnTimeOut;
};

// An owner told of the end through the slot named at construction.
class Owner : public QObject
{
    Q_OBJECT
public:
    int finished = 0;
public slots:
    void onTaskFinished() { ++finished; }
};

// Its run() writes a member of its own: it stops and waits in its own
// destructor, before that member goes.
class LoopOperation : public AsyncOperation
{
public:
    ~LoopOperation() override
    {
        stopTask();
        wait();
    }

    std::atomic<bool> sawStop {false};

protected:
    void run() override
    {
        while (!isStopRequested())
            msleep(5);
        sawStop = true;
    }
};

// Collects the message events it receives.
class EventSink : public QObject
{
public:
    QList<QEvent::Type> types;
    QStringList texts;
    QStringList values;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == TaskMessageEvent::EventType) {
            auto *m = static_cast<TaskMessageEvent *>(e);
            types << e->type();
            texts << m->text();
            values << m->value();
            return true;
        }
        if (e->type() == OperationMessageEvent::EventType) {
            auto *m = static_cast<OperationMessageEvent *>(e);
            types << e->type();
            texts << m->text();
            values << m->value();
            return true;
        }
        return QObject::event(e);
    }
};

class OperationWithInbox : public LoopOperation
{
public:
    QStringList texts;

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == OperationMessageEvent::EventType) {
            texts << static_cast<OperationMessageEvent *>(e)->text();
            return true;
        }
        return LoopOperation::event(e);
    }
};

// A base-only thread (no destructor of its own) deleted while it runs: the
// base destructor's stop request cannot be dropped and it waits. Its run()
// still runs after the derived part's destructor, so it reads no member of
// its own and notes the stop outside the object.
template <typename Base>
class BareLoop : public Base
{
public:
    static inline std::atomic<bool> sawStop {false};

protected:
    void run() override
    {
        while (!this->isStopRequested())
            QThread::msleep(5);
        sawStop = true;
    }
};

template <typename Base>
bool deletedWhileRunningStops()
{
    BareLoop<Base>::sawStop = false;
    auto *thread = new BareLoop<Base>;
    thread->start();
    QTest::qWait(50);
    if (!thread->isRunning())
        return false;
    delete thread; // QThread aborts the process if destroyed while running
    return BareLoop<Base>::sawStop;
}

} // namespace

class TestAsync : public QObject
{
    Q_OBJECT
private slots:
    void finishIsReportedInOwningThreadAfterAPollTick();
    void finishedTaskDeletesItselfWhenAsked();
    void timeOut_data();
    void timeOut();
    void restartTimeOutPostponesIt();
    void stopRequestHoldsWhileAnotherThreadHoldsTheLock();
    void taskMessages_data();
    void taskMessages();
    void operationMessageGoesToItselfWithoutReceiver();
    void destroyingRunningTaskStopsAndWaits();
    void destroyingRunningOperationStopsAndWaits();
};

void TestAsync::finishIsReportedInOwningThreadAfterAPollTick()
{
    LoopTask task(true);
    task.setDeleteWhenFinished(false);
    QThread *reportedIn = nullptr;
    int reports = 0;
    connect(&task, &AsynchronousTask::taskFinished, this, [&] {
        reportedIn = QThread::currentThread();
        ++reports;
    });
    task.start();
    QVERIFY(task.wait(PAVOLINE_TEST_WAIT_MS));
    // The thread has ended, but the report only comes with the next poll tick.
    QCOMPARE(reports, 0);
    QTRY_COMPARE(reports, 1);
    QCOMPARE(reportedIn, QThread::currentThread());

    // A finished task can be started again.
    task.start();
    QTRY_COMPARE(reports, 2);
    QTest::qWait(250);
    QCOMPARE(reports, 2);
}

void TestAsync::finishedTaskDeletesItselfWhenAsked()
{
    Owner owner;
    QPointer<LoopTask> task = new LoopTask(true, false, &owner, [&owner] { owner.onTaskFinished(); });
    task->start();
    QTRY_COMPARE(owner.finished, 1);
    QTRY_VERIFY(task.isNull());
}

void TestAsync::timeOut_data()
{
    QTest::addColumn<int>("timeOutMs");
    QTest::addColumn<bool>("fires");
    QTest::newRow("none (-1)") << -1 << false;
    QTest::newRow("none (0)") << 0 << false;
    QTest::newRow("300 ms") << 300 << true;
}

void TestAsync::timeOut()
{
    QFETCH(int, timeOutMs);
    QFETCH(bool, fires);
    LoopTask task(false, true); // a time-out stops the loop
    task.setDeleteWhenFinished(false);
    QSignalSpy finished(&task, &AsynchronousTask::taskFinished);
    task.setTimeOut(timeOutMs);
    task.start();
    if (fires) {
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(task.timeOutHooks, 1);
        QVERIFY(task.timedOut());
        QVERIFY(task.sawStop);
    } else {
        QTest::qWait(600);
        QCOMPARE(task.timeOutHooks, 0);
        QVERIFY(!task.timedOut());
        QVERIFY(task.isRunning());
        task.stopTask();
        QTRY_COMPARE(finished.count(), 1);
    }
}

void TestAsync::restartTimeOutPostponesIt()
{
    // Restarted before it is due, the time-out fires a whole time-out after the
    // last restart, never before (however slowly the machine runs the loop).
    LoopTask task(false, true);
    task.setDeleteWhenFinished(false);
    QElapsedTimer clock;
    qint64 firedAt = -1;
    task.timeOutNotice = [&] { firedAt = clock.elapsed(); };
    task.setTimeOut(1000);
    clock.start();
    task.start();
    qint64 lastRestart = 0;
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(300);
        if (task.timeOutHooks > 0)
            break;
        task.restartTimeOut();
        lastRestart = clock.elapsed();
    }
    QTRY_COMPARE(task.timeOutHooks, 1);
    // A coarse timer may fire up to 5 % early.
    QVERIFY2(firedAt >= lastRestart + 900, qPrintable(QStringLiteral("fired at %1 ms, last restart at %2 ms").arg(firedAt).arg(lastRestart)));
    QVERIFY(task.wait(PAVOLINE_TEST_WAIT_MS));
}

void TestAsync::stopRequestHoldsWhileAnotherThreadHoldsTheLock()
{
    // A worker holding the task's lock (in a hook, or its own run()) when
    // the user stops the task must not make the stop go unheard: the work
    // would run on to its end.
    LoopTask task(true);
    task.setDeleteWhenFinished(false);

    TestGate held;
    const TestGate::Passer hold = held.passer();
    std::unique_ptr<QThread> holder(QThread::create([&task, hold] {
        task.lock().lock();
        hold();
        task.lock().unlock();
    }));
    // A failed check opens the gate and waits for the holder, which never outlives its QThread.
    const auto joined = qScopeGuard([&] {
        held.open();
        holder->wait();
    });
    holder->start();
    QVERIFY(held.waitArrived());
    task.stopTask();
    QVERIFY(task.isStopRequested()); // seen while the lock is still held
    held.open();
    holder->wait();
    QVERIFY(task.isStopRequested());
    // The hook runs with the lock held, so it could not run then.
    QCOMPARE(task.stopHooks, 0);

    task.stopTask();
    QVERIFY(task.isStopRequested());
    QCOMPARE(task.stopHooks, 1);
}

void TestAsync::taskMessages_data()
{
    QTest::addColumn<bool>("withReceiver");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expectedText");
    QTest::newRow("no receiver") << false << "hello" << QString();
    QTest::newRow("ascii") << true << "hello" << "hello";
    // UTF-8 bytes of "é" are C3 A9, read back as two Latin-1 characters.
    QTest::newRow("accented") << true << QString::fromUtf8("caf\u00e9") << QString::fromLatin1("caf\xc3\xa9");
    QTest::newRow("cut at zero") << true << QString("ab") + QChar(0) + "cd" << "ab";
}

void TestAsync::taskMessages()
{
    QFETCH(bool, withReceiver);
    QFETCH(QString, text);
    QFETCH(QString, expectedText);
    EventSink sink;
    LoopTask task(true);
    if (withReceiver)
        task.setReceiver(&sink);
    task.postMessage(text, "v1");
    QCoreApplication::sendPostedEvents(&sink);
    if (!withReceiver) {
        QVERIFY(sink.types.isEmpty());
        return;
    }
    QCOMPARE(sink.types, QList<QEvent::Type>{QEvent::Type(1100)});
    QCOMPARE(sink.texts, QStringList{expectedText});
    QCOMPARE(sink.values, QStringList{"v1"});
}

void TestAsync::operationMessageGoesToItselfWithoutReceiver()
{
    EventSink sink;
    OperationWithInbox operation;
    operation.postMessage(QString::fromUtf8("caf\u00e9"), "v");
    operation.postMessage("to sink", "w", &sink);
    QCoreApplication::sendPostedEvents();
    QCOMPARE(operation.texts, QStringList{QString::fromUtf8("caf\u00e9")});
    QCOMPARE(sink.types, QList<QEvent::Type>{QEvent::Type(1200)});
    QCOMPARE(sink.values, QStringList{"w"});
}

void TestAsync::destroyingRunningTaskStopsAndWaits()
{
    QVERIFY(deletedWhileRunningStops<AsynchronousTask>());

    auto *loop = new LoopTask;
    loop->start();
    QTest::qWait(50);
    delete loop;
}

void TestAsync::destroyingRunningOperationStopsAndWaits()
{
    QVERIFY(deletedWhileRunningStops<AsyncOperation>());

    LoopOperation again;
    again.start();
    again.stopTask();
    QVERIFY(again.wait(PAVOLINE_TEST_WAIT_MS));
    QVERIFY(again.sawStop);
    again.start(); // start clears the previous request
    QTest::qWait(50);
    QVERIFY(again.isRunning());
    QVERIFY(!again.isStopRequested());
}

QTEST_GUILESS_MAIN(TestAsync)
#include "test_async.moc"
