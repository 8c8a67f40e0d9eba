#include "core/files/BackgroundFileWriter.h"

#include "core/general/ThreadHandOff.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

#include <algorithm>

BackgroundFileWriter::BackgroundFileWriter(QObject *context)
    : m_context(context)
{
    // One thread: the writes happen in the order they were asked.
    m_pool.setMaxThreadCount(1);
}

BackgroundFileWriter::~BackgroundFileWriter()
{
    // Nothing asked is lost: the writes still waiting are carried out.
    m_pool.waitForDone();
}

quint64 BackgroundFileWriter::write(const QString &path, const QByteArray &bytes, Write write, Done done)
{
    quint64 ticket = 0;
    {
        const QMutexLocker locker(&m_mutex);
        ticket = ++m_lastTicket;
        // An older text of the file that has not begun is never written:
        // the newer one replaces it, and the file goes through one state less.
        // A job without a path writes nothing (afterWrites): each one stays.
        m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                       [&](const Job &job) { return !path.isEmpty() && job.path == path; }),
                        m_waiting.end());
        m_waiting.push_back({path, bytes, ticket, std::move(write), std::move(done)});
    }
    // One task per job asked; a task that finds its job replaced has
    // nothing to do.
    ThreadHandOff::handOver();
    m_pool.start([this] {
        ThreadHandOff::takeOver();
        runNext();
    });
    return ticket;
}

void BackgroundFileWriter::runNext()
{
    Job job;
    {
        const QMutexLocker locker(&m_mutex);
        if (m_waiting.empty())
            return;
        job = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_runningPath = job.path;
        m_runningBytes = job.bytes;
    }
    Outcome outcome{job.path, job.bytes, job.ticket, false, QString()};
    outcome.written = job.write && job.write(job.path, job.bytes, &outcome.error);
    {
        const QMutexLocker locker(&m_mutex);
        m_runningPath.clear();
        m_runningBytes.clear();
    }
    if (!job.done)
        return;
    {
        const QMutexLocker locker(&m_finished->mutex);
        m_finished->outcomes.emplace_back(std::move(job.done), std::move(outcome));
    }
    // Told on the context's thread, unless a wait there told it first.
    if (m_context) {
        ThreadHandOff::post(m_context.data(), [finished = std::weak_ptr<Finished>(m_finished)] {
            if (const std::shared_ptr<Finished> held = finished.lock())
                held->tell();
        });
    }
}

void BackgroundFileWriter::Finished::tell()
{
    for (;;) {
        std::pair<Done, Outcome> next;
        {
            const QMutexLocker locker(&mutex);
            if (outcomes.empty())
                return;
            next = std::move(outcomes.front());
            outcomes.pop_front();
        }
        next.first(next.second);
    }
}

void BackgroundFileWriter::afterWrites(std::function<void()> then)
{
    write(QString(), QByteArray(), [](const QString &, const QByteArray &, QString *) { return true; },
          [then = std::move(then)](const Outcome &) { then(); });
}

bool BackgroundFileWriter::isPending(const QString &path, const QByteArray &bytes) const
{
    const QMutexLocker locker(&m_mutex);
    for (auto it = m_waiting.crbegin(); it != m_waiting.crend(); ++it) {
        if (it->path == path)
            return it->bytes == bytes;
    }
    return m_runningPath == path && m_runningBytes == bytes;
}

bool BackgroundFileWriter::hasPending() const
{
    const QMutexLocker locker(&m_mutex);
    return !m_waiting.empty() || !m_runningPath.isEmpty();
}

bool BackgroundFileWriter::waitForWrites(int timeoutMs)
{
    const bool over = m_pool.waitForDone(timeoutMs);
    if (m_context && m_context->thread() == QThread::currentThread())
        m_finished->tell();
    return over;
}
