#pragma once

// Makes the published copies of a build's pictures on several threads at
// once. Decoding, scaling and coding a picture take far longer than the
// rest of the build spends on it, and each copy is made from its own source
// into its own file: a build of a large site was waiting for its pictures
// one after the other while the other processors stood idle.
//
// The results are read in the order of the jobs, so the build records and
// reports them as it did when it made them itself. The thread that reads
// them makes copies too, those no worker has taken yet, rather than wait;
// it waits only for a copy a worker is making. Jobs that write the same
// file are made one after the other, in their order, by one thread: the
// last one's copy stays, as before.
//
// A picture shown in several albums or shops is published once in each
// one's folder: the same source, transformation and format, the same bytes
// under several names. Such a copy is made once per runner and written to
// each job's file; a thread that needs it while another makes it waits for
// it. It is kept only until the last job that needs it is done, and only
// within a byte budget: past it, a copy is made again by the next job that
// needs it rather than kept.

#include "core/files/CheckedSave.h"
#include "generation/build/ImageJob.h"

#include "model/reference/ImageReference.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThreadPool;

class ImageJobRunner
{
public:
    // stopped: asked before each job, from any thread; once it answers true
    // no job starts any more. sync: how the workers push their copies to
    // the disk (empty: the system's own).
    ImageJobRunner(QList<ImageReference> jobs, const QString &imagesFolder, const QString &outputFolder,
                   int defaultQuality, std::function<bool()> stopped,
                   CheckedSave::DiskSync sync = CheckedSave::DiskSync());
    // Waits for the copies in progress; starts no other.
    ~ImageJobRunner();
    ImageJobRunner(const ImageJobRunner &) = delete;
    ImageJobRunner &operator=(const ImageJobRunner &) = delete;

    // The result of the job at index, once made; nothing when the build was
    // stopped before that job started.
    std::optional<ImageJobResult> result(qsizetype index);
    // Waits for every worker to end, its copies pushed to the disk; false,
    // with the reason in error, when the copies of one may not be there.
    // The copies this thread made are its own batch's to wait for.
    bool finishWorkers(QString *error);

private:
    // One copy written by several jobs.
    struct SharedCopy
    {
        int remaining = 0; // its jobs not done yet
        bool making = false; // a thread is making it
        std::shared_ptr<const ImageJobCopy> copy; // kept for the jobs left
    };

    // Which jobs write the same copy as an earlier one.
    void findSharedCopies();
    // Makes the next group no thread took yet; false when none is left.
    bool runNextGroup();
    void work();
    // Runs one job, its copy made or taken from another job's.
    std::optional<ImageJobResult> runJob(qsizetype index);
    // The copy the jobs of shared share, made by this thread unless another
    // thread made it or is making it.
    std::shared_ptr<const ImageJobCopy> sharedCopy(size_t shared, const ImageReference &job);
    // A job of shared is done: the copy goes with the last one.
    void releaseShared(size_t shared);

    const QList<ImageReference> m_jobs;
    const QString m_imagesFolder;
    const QString m_outputFolder;
    const int m_quality;
    const std::function<bool()> m_stopped;
    const CheckedSave::DiskSync m_sync;
    // Jobs by the file they write: each group is made by one thread, in order.
    std::vector<std::vector<qsizetype>> m_groups;
    std::atomic<qsizetype> m_nextGroup{0};
    std::atomic<bool> m_leaving{false};

    QMutex m_mutex;
    QWaitCondition m_done;
    // Guarded by m_mutex: whether each job is finished, and its result
    // (nothing when it was skipped after a stop).
    std::vector<char> m_finished;
    std::vector<std::optional<ImageJobResult>> m_results;
    // The copies written by several jobs, and which one each job writes
    // (none: a copy of its own).
    std::vector<SharedCopy> m_shared;
    std::vector<std::optional<size_t>> m_sharedOf;
    qsizetype m_keptBytes = 0;
    QWaitCondition m_sharedMade;
    QString m_syncFailure; // the first worker's whose copies may not be on the disk

    // Last: destroyed first, waiting for the workers, while what they use
    // is still there.
    std::unique_ptr<QThreadPool> m_pool;
};
