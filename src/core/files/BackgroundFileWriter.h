// Writes files on a thread of its own, one after another in the order they
// were asked, from bytes the caller took when it asked: the caller's state
// may change at once, and each file ends holding the last text handed over
// for it. A write still waiting when a newer text of the same file comes is
// dropped for the newer one, which takes its turn at the end of the queue.
//
// A file of a site that lists every page (the project file, the pages'
// virtual folder) costs a synced write that grows with the site; written
// here it no longer holds the window. The outcome of each write (written,
// or why not) is told on the thread of the context object, never from the
// writer's thread. Whoever owns the files waits for the writes before the
// files are read back or the state goes (closing a site, quitting), and the
// writer's destruction waits for them too.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

class BackgroundFileWriter
{
public:
    struct Outcome
    {
        QString path;
        QByteArray bytes;
        // The number write() gave back for it.
        quint64 ticket = 0;
        bool written = false;
        QString error;
    };
    // Writes the bytes as the whole file (atomically); false with error set
    // when it could not.
    using Write = std::function<bool(const QString &path, const QByteArray &bytes, QString *error)>;
    using Done = std::function<void(const Outcome &outcome)>;

    explicit BackgroundFileWriter(QObject *context);
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter &) = delete;
    BackgroundFileWriter &operator=(const BackgroundFileWriter &) = delete;

    // Queues the write; done (when given) is called on the context's thread
    // once it is over, unless a newer write of the path replaced it before it
    // began. Returns the write's ticket, growing with each call.
    quint64 write(const QString &path, const QByteArray &bytes, Write write, Done done = {});
    // These bytes are the last asked for the path, and not written yet.
    bool isPending(const QString &path, const QByteArray &bytes) const;
    bool hasPending() const;
    // Returns once every write asked so far is over; false when the time ran
    // out first (a negative time: no limit). Called on the context's thread,
    // it also tells the outcomes known by then, so that the caller acts on a
    // failed write before it goes on (a close that follows writes the file
    // again rather than taking it as written).
    bool waitForWrites(int timeoutMs = -1);
    // Calls then on the context's thread once every write asked so far is
    // over (in the writes' order, after their outcomes): what must follow
    // the disk's answer without the thread waiting for it.
    void afterWrites(std::function<void()> then);

private:
    struct Job
    {
        QString path;
        QByteArray bytes;
        quint64 ticket = 0;
        Write write;
        Done done;
    };
    void runNext();

    // Outcomes over but not told yet, with whom to tell; shared with the
    // calls posted to the context, which may come after the writer is gone.
    struct Finished
    {
        QMutex mutex;
        std::deque<std::pair<Done, Outcome>> outcomes;
        // Tells those finished so far, each once, in the order of the writes.
        void tell();
    };

    QPointer<QObject> m_context;
    mutable QMutex m_mutex;
    std::deque<Job> m_waiting;
    // The job the thread is on (none: an empty path).
    QString m_runningPath;
    QByteArray m_runningBytes;
    quint64 m_lastTicket = 0;
    std::shared_ptr<Finished> m_finished = std::make_shared<Finished>();
    QThreadPool m_pool;
};
