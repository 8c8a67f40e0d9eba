#include "project/core/PageReading.h"

#include "core/general/PoolTask.h"
#include "core/general/ThreadHandOff.h"
#include "project/core/SiteWorkerTurn.h"

PageReading::PageReading(QObject &site)
    : m_site(site)
{
    // One at a time: a user going through pages waits for the last one only.
    m_pool.setMaxThreadCount(1);
}

PageReading::~PageReading()
{
    cancel();
    // A reading that began ends in the time its file takes; its result goes
    // unheard.
    m_pool.waitForDone();
    ThreadHandOff::takeOver();
}

void PageReading::start(const QString &id, const QString &path, const QString &rootName, Done done)
{
    const quint64 ticket = ++*m_latest;
    m_pendingId = id;
    // The previous watcher goes, and with it whatever it would have told
    // (its result, which a worker may have written, is destroyed here).
    ThreadHandOff::takeOver();
    m_watcher = std::make_unique<Watcher>();
    Watcher *watcher = m_watcher.get();
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [this, watcher, id, done = std::move(done)] { internal_tell(watcher, id, done); });
    watcher->setFuture(PoolTask::run(&m_pool, [latest = m_latest, ticket, path, rootName] {
        if (latest->load() != ticket)
            return StrictXmlFile::Parsed{};
        return StrictXmlFile::parse(path, rootName);
    }));
}

void PageReading::internal_tell(Watcher *watcher, const QString &id, const Done &done)
{
    if (watcher != m_watcher.get())
        return;
    // Opening the page closes the page shown (saving it) and reads pages a
    // worker may be saving now: it waits for the worker's turn to end. The
    // wait goes with the watcher, so a later reading or a cancel drops it.
    if (SiteWorkerTurn::actAfter(m_site, watcher, [this, watcher, id, done] { internal_tell(watcher, id, done); }))
        return;
    // Told by the watcher: the worker has finished with the result.
    ThreadHandOff::takeOver();
    const StrictXmlFile::Parsed parsed = watcher->result();
    m_pendingId.clear();
    // The watcher may go within done (a new reading): it is let go first.
    std::unique_ptr<Watcher> finished = std::move(m_watcher);
    finished.release()->deleteLater();
    done(id, parsed);
}

void PageReading::cancel()
{
    ++*m_latest;
    m_pendingId.clear();
    // A result a worker wrote goes with the watcher.
    ThreadHandOff::takeOver();
    m_watcher.reset();
}
