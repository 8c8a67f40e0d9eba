#include "generation/build/ImageJobRunner.h"

#include "core/files/CheckedSave.h"
#include "core/general/ThreadHandOff.h"

#include <QHash>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

// Workers beside the thread that reads the results: the processors the
// program may use, one left for the rest of the desktop.
int workerCount(qsizetype groups)
{
    const int processors = std::max(1, QThread::idealThreadCount());
    return int(std::min<qsizetype>(groups, std::clamp(processors - 2, 0, 7)));
}

// The most the coded copies kept for later jobs may hold at once. A copy is
// kept from its first job to its last, which in a large site can be far
// apart; beyond this, copies are made again rather than kept.
constexpr qsizetype KeptBytesBudget = 64 * 1024 * 1024;

} // namespace

ImageJobRunner::ImageJobRunner(QList<ImageReference> jobs, const QString &imagesFolder,
                               const QString &outputFolder, int defaultQuality, std::function<bool()> stopped,
                               CheckedSave::DiskSync sync)
    : m_jobs(std::move(jobs))
    , m_imagesFolder(imagesFolder)
    , m_outputFolder(outputFolder)
    , m_quality(defaultQuality)
    , m_stopped(std::move(stopped))
    , m_sync(std::move(sync))
    , m_finished(size_t(m_jobs.size()), 0)
    , m_results(size_t(m_jobs.size()))
{
    QHash<QString, size_t> groupOf;
    groupOf.reserve(m_jobs.size());
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        const QString name = m_jobs.at(i).synchroPublication();
        auto at = groupOf.constFind(name);
        if (at == groupOf.constEnd()) {
            at = groupOf.insert(name, m_groups.size());
            m_groups.emplace_back();
        }
        m_groups[*at].push_back(i);
    }
    findSharedCopies();
    const int workers = workerCount(qsizetype(m_groups.size()));
    if (workers == 0)
        return;
    m_pool = std::make_unique<QThreadPool>();
    m_pool->setMaxThreadCount(workers);
    ThreadHandOff::handOver();
    for (int i = 0; i < workers; ++i) {
        m_pool->start([this] {
            ThreadHandOff::takeOver();
            work();
        });
    }
}

ImageJobRunner::~ImageJobRunner()
{
    m_leaving = true;
    if (m_pool)
        m_pool->waitForDone();
}

void ImageJobRunner::work()
{
    // A worker's copies are on the disk before it ends, as the build's own
    // are when the build ends; the disk is waited for once per worker, not
    // after every copy.
    CheckedSave::SyncBatch syncOnce(m_outputFolder, m_sync);
    while (runNextGroup()) {
    }
    QString error;
    if (!syncOnce.finish(&error)) {
        QMutexLocker lock(&m_mutex);
        if (m_syncFailure.isEmpty())
            m_syncFailure = error;
    }
}

bool ImageJobRunner::finishWorkers(QString *error)
{
    m_leaving = true;
    if (m_pool)
        m_pool->waitForDone();
    QMutexLocker lock(&m_mutex);
    if (error)
        *error = m_syncFailure;
    return m_syncFailure.isEmpty();
}

void ImageJobRunner::findSharedCopies()
{
    m_sharedOf.resize(size_t(m_jobs.size()));
    QHash<QString, qsizetype> firstOf;
    firstOf.reserve(m_jobs.size());
    for (qsizetype i = 0; i < m_jobs.size(); ++i) {
        const QString recipe = imageJobRecipe(m_jobs.at(i), m_imagesFolder, m_quality);
        if (recipe.isEmpty())
            continue;
        const auto first = firstOf.constFind(recipe);
        if (first == firstOf.constEnd()) {
            firstOf.insert(recipe, i);
            continue;
        }
        // A second job of the recipe: the first one's copy becomes shared.
        std::optional<size_t> &shared = m_sharedOf[size_t(*first)];
        if (!shared) {
            shared = m_shared.size();
            m_shared.emplace_back().remaining = 1;
        }
        m_sharedOf[size_t(i)] = shared;
        ++m_shared[*shared].remaining;
    }
}

std::optional<ImageJobResult> ImageJobRunner::runJob(qsizetype index)
{
    const ImageReference &job = m_jobs.at(index);
    const std::optional<size_t> shared = m_sharedOf[size_t(index)];
    std::optional<ImageJobResult> result;
    if (!m_leaving && !(m_stopped && m_stopped())) {
        if (!shared) {
            result = buildImageJob(job, m_imagesFolder, m_outputFolder, m_quality);
        } else {
            const std::shared_ptr<const ImageJobCopy> copy = sharedCopy(*shared, job);
            result = writeImageJobCopy(*copy, job, m_imagesFolder, m_outputFolder);
        }
    }
    if (shared)
        releaseShared(*shared);
    return result;
}

std::shared_ptr<const ImageJobCopy> ImageJobRunner::sharedCopy(size_t shared, const ImageReference &job)
{
    {
        QMutexLocker lock(&m_mutex);
        SharedCopy &entry = m_shared[shared];
        // The thread making it is in the middle of one job, which ends
        // whatever happens meanwhile (a stop included): this wait ends.
        while (entry.making)
            ThreadHandOff::wait(m_sharedMade, m_mutex);
        if (entry.copy)
            return entry.copy;
        entry.making = true;
    }
    auto made = std::make_shared<const ImageJobCopy>(makeImageJobCopy(job, m_imagesFolder, m_quality));
    QMutexLocker lock(&m_mutex);
    SharedCopy &entry = m_shared[shared];
    entry.making = false;
    // Kept only for jobs still to come: remaining counts this one too.
    if (entry.remaining > 1 && m_keptBytes + made->bytes.size() <= KeptBytesBudget) {
        entry.copy = made;
        m_keptBytes += made->bytes.size();
    }
    m_sharedMade.wakeAll();
    return made;
}

void ImageJobRunner::releaseShared(size_t shared)
{
    QMutexLocker lock(&m_mutex);
    SharedCopy &entry = m_shared[shared];
    if (--entry.remaining > 0 || !entry.copy)
        return;
    m_keptBytes -= entry.copy->bytes.size();
    entry.copy.reset();
}

bool ImageJobRunner::runNextGroup()
{
    const qsizetype group = m_nextGroup.fetch_add(1);
    if (group >= qsizetype(m_groups.size()))
        return false;
    for (const qsizetype index : m_groups[size_t(group)]) {
        const std::optional<ImageJobResult> result = runJob(index);
        QMutexLocker lock(&m_mutex);
        m_results[size_t(index)] = result;
        m_finished[size_t(index)] = 1;
        m_done.wakeAll();
    }
    return true;
}

std::optional<ImageJobResult> ImageJobRunner::result(qsizetype index)
{
    if (index < 0 || index >= m_jobs.size())
        return std::nullopt;
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_finished[size_t(index)])
                return m_results[size_t(index)];
        }
        // Rather than wait, this thread makes a copy nobody took yet; only
        // when every one is taken does it wait for the one it needs.
        if (!runNextGroup())
            break;
    }
    QMutexLocker lock(&m_mutex);
    while (!m_finished[size_t(index)])
        ThreadHandOff::wait(m_done, m_mutex);
    return m_results[size_t(index)];
}
