#pragma once

// Sends bytes with an FTP back-end while another thread aborts it: the abort
// comes once the upload has begun and a little more (long enough for all of a
// small file to be in the socket, so that the client waits for the server's
// final reply). Header-only: the publishing tests include it by path.

#include "publishing/vfs/VFSFTP.h"

#include <QElapsedTimer>

#include <atomic>
#include <chrono>
#include <thread>

struct AbortedUpload
{
    bool sent = true;
    // From the abort to the end of the upload.
    qint64 latencyMs = -1;
};

inline AbortedUpload abortDuringUpload(VirtualFileSystem &fs, const QByteArray &data, const QString &path)
{
    std::atomic<bool> sending{false};
    const QMetaObject::Connection progress =
        QObject::connect(&fs, &VirtualFileSystem::progressUpload, &fs,
                         [&sending](const QString &, qint64 sent, qint64) { sending = sent > 0; },
                         Qt::DirectConnection);
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> abortedAt{-1};
    std::thread aborter([&] {
        while (!sending)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        abortedAt = clock.elapsed();
        fs.abort();
    });
    AbortedUpload outcome;
    outcome.sent = fs.putData(data, path, true);
    const qint64 returnedAt = clock.elapsed();
    aborter.join();
    QObject::disconnect(progress);
    outcome.latencyMs = returnedAt - abortedAt;
    return outcome;
}
